/*
 * Builds a push button from two sprites, one for the background, image and focus frame and one for
 * the caption, and turns pointer and key input into clicks. The handler stores input as hover,
 * pressed and highlight state on the button, and the per-frame coroutine reads that state to fade
 * the highlight and dim a disabled button. Changes of look go through notifyRefresh to the
 * handler's onRefresh, which rebuilds both sprites in updateLook. Each post-update puts the
 * sprites into the nearest scene graph, and detaching takes them out.
 */
#include "engine/app/QorWndButton.h"

#include "engine/app/QorSWndEng.h"
#include "engine/render/QorSceneGraph.h"

#include <algorithm>
#include <limits>

namespace {

// Marks a background colour as not set; updateLook tests only the first component and then takes
// the theme's colour.
constexpr float kUnset = std::numeric_limits<float>::max();
// The engine key code of Enter.
constexpr uint32_t kEnterKey = 27;

// Null for a window of another type, in which case the handler methods using it do nothing.
QorWndButton* asButton(QorWnd* window) { return dynamic_cast<QorWndButton*>(window); }

} // namespace

QorWndButton::QorWndButton(QorWnd* parent, const QorVariant& text)
    : QorWnd(parent), caption(text), captionSprite(new QorWndText(this)), imageSprite(new QorWndSprite(this)) {
    std::fill(backgroundColour, backgroundColour + 4, kUnset);
    // Must come before notifyRefresh, because the first look is built by this handler's onRefresh.
    addHandler(new QorWndButtonHandler());
    notifyRefresh();
}

QorWndButton::~QorWndButton() {
    captionSprite.reset();
    imageSprite.reset();
}

void QorWndButton::setValue(const QorVariant& part, bool stretch) {
    value = part;
    stretchImage = stretch;
    notifyRefresh();
}

void QorWndButton::resetBackgroundColour() {
    std::fill(backgroundColour, backgroundColour + 4, kUnset);
    notifyRefresh();
}

// Adds the same amount to red, green and blue, and keeps the alpha.
void QorWndButton::setHighlight(float v) { addColor = {v, v, v, addColor.a}; }

// local is measured from the button's centre, so a width of 100 accepts x from -50 to 50, widened
// by kClickSlack on both sides.
bool QorWndButton::nearButton(const QorVec3& local) const {
    const float a = width / 2.0f + kClickSlack, b = height / 2.0f + kClickSlack;
    return local.x >= -a && local.x <= a && local.y >= -b && local.y <= b;
}

void QorWndButton::updateLook() {
    QorSWndEng* engine = QorSWndEng::instance();
    if (engine == nullptr) return;
    const float w = width, h = height;
    std::vector<QorWndQuad> quads;
    QorSWndEng::QorPartRect* face = engine->findPart("QorWndPartsFace");
    const QorColor4 background = backgroundColour[0] == kUnset
                                     ? engine->theme.colours[2]
                                     : QorColor4{backgroundColour[0], backgroundColour[1], backgroundColour[2], backgroundColour[3]};
    if (face != nullptr) quads.push_back(QorWndQuad::make(face, 0.0f, 0.0f, w, h, background));
    QorSWndEng::QorPartRect* image = value.getByteLength() != 0 ? engine->findPart(value.getCStr()) : nullptr;
    if (image != nullptr) {
        const QorColor4 white{1, 1, 1, 1};
        if (stretchImage) {
            quads.push_back(QorWndQuad::make(image, 0.0f, 0.0f, w, h, white));
        } else {
            // A size of 0 means the part's own size less 2, so a part 34 wide is drawn 32 wide.
            const float iw = imageWidth != 0.0f ? imageWidth : static_cast<float>(image->width) - 2.0f;
            const float ih = imageHeight != 0.0f ? imageHeight : static_cast<float>(image->height) - 2.0f;
            float x = 0.0f, y = 0.0f;
            // Positions are centres. With w 100, iw 20 and margin 4, alignment 1 gives 4 + 10 - 50
            // = -36, so the image's left edge is 4 inside the button's; alignment 3 gives 36.
            // Other values leave it centred.
            if (imageAlignX == 1) x = imageMargin + iw / 2.0f - w / 2.0f;
            if (imageAlignX == 3) x = w / 2.0f - iw / 2.0f - imageMargin;
            if (imageAlignY == 1) y = imageMargin + ih / 2.0f - h / 2.0f;
            if (imageAlignY == 3) y = h / 2.0f - ih / 2.0f - imageMargin;
            quads.push_back(QorWndQuad::make(image, x, y, iw, ih, white));
        }
    }
    if (engine->focusWindow == this && face != nullptr) {
        const QorColor4 line = engine->theme.colours[7];
        // Four strips one pixel thick lie just inside the edges: with w 100 the left one is
        // centred at -49.5 and covers -50 to -49.
        quads.push_back(QorWndQuad::make(face, 0.5f - w / 2.0f, 0.0f, 1.0f, h, line));
        quads.push_back(QorWndQuad::make(face, w / 2.0f - 0.5f, 0.0f, 1.0f, h, line));
        quads.push_back(QorWndQuad::make(face, 0.0f, 0.5f - h / 2.0f, w, 1.0f, line));
        quads.push_back(QorWndQuad::make(face, 0.0f, h / 2.0f - 0.5f, w, 1.0f, line));
    }
    imageSprite->setQuads(quads, engine->atlasTextureSet.get());
    captionSprite->textSize = scale * engine->theme.fontSize;
    // The text size has to be set before the layout, and the width and height read after it, as
    // the placement below depends on them.
    captionSprite->layout(caption, 1, 1);
    const float tw = captionSprite->width, th = captionSprite->height;
    float x = 0.0f, y = 0.0f;
    if (captionAlignX == 1) x = captionMargin + tw / 2.0f - w / 2.0f;
    if (captionAlignX == 3) x = w / 2.0f - tw / 2.0f - captionMargin;
    if (captionAlignY == 1) y = captionMargin + th / 2.0f - h / 2.0f;
    if (captionAlignY == 3) y = h / 2.0f - th / 2.0f - captionMargin;
    captionSprite->setPosition(x, y);
}

void QorWndButton::attachSprites(QorSceneGraph* graph) {
    imageSprite->moveToLayer(graph, renderLayer);
    // One layer above the image sprite, which keeps the caption apart from the background.
    captionSprite->moveToLayer(graph, renderLayer + 1);
}

QorCo QorWndButton::wndMain(QorCoArgswndMain&) {
    for (;;) {
        // A highlight of 0.2 fades out in about ten frames; it holds while the pointer is over the
        // button or the press lasts.
        if (!hover && !pressed) {
            addColor.r = std::max(0.0f, addColor.r - 0.02f);
            addColor.g = std::max(0.0f, addColor.g - 0.02f);
            addColor.b = std::max(0.0f, addColor.b - 0.02f);
        }
        if (enabled) {
            modColor = {1.0f, 1.0f, 1.0f, 1.0f};
        } else {
            modColor = {0.6f, 0.6f, 0.6f, 1.0f};
            // Runs every frame, so a highlight set by onMouseEnter on a disabled button does not
            // last.
            setHighlight(0.0f);
        }
        co_await qorNextFrame();
    }
}

void QorWndButtonHandler::onMouseEnter(QorWnd* window, const Event&, const QorVec3&) {
    if (QorWndButton* button = asButton(window)) {
        button->hover = true;
        button->setHighlight(0.2f);
    }
}

void QorWndButtonHandler::onMouseLeave(QorWnd* window, const Event&, const QorVec3&) {
    // The highlight is left alone here; wndMain fades it once the button is not pressed either.
    if (QorWndButton* button = asButton(window)) button->hover = false;
}

void QorWndButtonHandler::onLeftDown(QorWnd* window, const Event&, const QorVec3&) {
    QorWndButton* button = asButton(window);
    if (button == nullptr) return;
    // Set even when disabled, since onLeftUp checks enabled again at release before it clicks.
    button->pressed = true;
    if (button->enabled) button->setHighlight(0.4f);
}

void QorWndButtonHandler::onMouseMove(QorWnd* window, const Event&, const QorVec3& local) {
    QorWndButton* button = asButton(window);
    if (button == nullptr || !button->pressed) return;
    // Dragging off the button drops the highlight and dragging back restores it, which shows
    // whether a release would click.
    button->setHighlight(button->nearButton(local) && button->enabled ? 0.4f : 0.0f);
}

void QorWndButtonHandler::onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) {
    QorWndButton* button = asButton(window);
    if (button == nullptr || !button->pressed) return;
    // Cleared before notifyClick, so click handlers already see the button released.
    button->pressed = false;
    if (button->nearButton(local) && button->enabled) {
        button->setHighlight(0.2f);
        button->notifyClick(static_cast<int>(event.modifiers));
    } else {
        button->setHighlight(0.0f);
    }
}

void QorWndButtonHandler::onKeyDown(QorWnd* window, const QorKeyEvent& event) {
    QorWndButton* button = asButton(window);
    if (button == nullptr || event.code != kEnterKey || !button->enabled) return;
    // Holds a reference so that the button outlives notifyClick even if a click handler gives up
    // the others.
    QorWnd::SPtr hold(button);
    button->setHighlight(0.2f);
    button->notifyClick(static_cast<int>(event.modifiers));
}

void QorWndButtonHandler::acceptsFocus(QorWnd*, bool& result) { result = true; }
// The focus frame is part of the quads, so gaining or losing focus needs them rebuilt.
void QorWndButtonHandler::onFocus(QorWnd* window) { window->notifyRefresh(); }
void QorWndButtonHandler::onUnfocus(QorWnd* window) { window->notifyRefresh(); }

void QorWndButtonHandler::onRefresh(QorWnd* window) {
    if (QorWndButton* button = asButton(window)) button->updateLook();
}

void QorWndButtonHandler::onPostUpdate(QorWnd* window) {
    // Repeated on each post-update, so the sprites follow the button into another scene graph or a
    // changed renderLayer.
    if (QorWndButton* button = asButton(window)) button->attachSprites(window->nearestSceneGraph());
}

void QorWndButtonHandler::onDetach(QorWnd* window) {
    if (QorWndButton* button = asButton(window)) {
        button->imageSprite->unlink();
        button->captionSprite->moveToLayer(nullptr, 0);
    }
}
