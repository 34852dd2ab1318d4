/*
 * Moves, resizes, draws and closes a framed window. The frame's handler serves the border: a press
 * fixes a resize zone and the start rectangle, and later pointer moves recompute the rectangle
 * from these until the release. The contents inside paint the shadow, title bar and lines in
 * onRefresh, and their handler drags the frame by the title bar and docks it on release if a
 * target zone was chosen. Coordinates start at the centre with y up, and a window's position is
 * its centre, so resizing has to shift the position as well.
 */
#include "engine/app/QorWndFrame.h"

#include "engine/app/QorSCursor.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndDockingGuide.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorJSONValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The pointer kept inside the picture.
QorVec3 clampToPicture(const QorVec3& pos) {
    float w = 0.0f, h = 0.0f;
    QorSWndEng::backBufferSize(w, h);
    // The origin is the picture's centre, so a back buffer of 1920 x 1080 allows x from -960 to
    // 960 and y from -540 to 540. A drag that leaves the picture therefore stops at its edge.
    return QorVec3(std::clamp(pos.x, -w / 2.0f, w / 2.0f), std::clamp(pos.y, -h / 2.0f, h / 2.0f), pos.z);
}

void setCursorChoice(uint32_t choice) {
    if (QorSCursor* cursor = QorSCursor::instance()) cursor->setCursorIndex(choice);
}

float evenAtLeast(float size) { return std::max(QorWndFrame::kMinimumSize, 2.0f * std::trunc(size / 2.0f)); }

// Paints the contents and turns a press in the title bar into a drag of the frame. The start
// rectangle and press position are used only while state is 1, from that press to the release.
class QorWndContentsHandler : public QorWnd::QorHandler {
public:
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;
    void onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onDetach(QorWnd* window) override;

    float startX = 0.0f, startY = 0.0f, startWidth = 0.0f, startHeight = 0.0f;
    QorVec3 pressPosition;
    int32_t state = 0;
};

// The docking target under the pointer, outside the dragged frame.
QorWnd* targetUnder(QorWndFrame* frame, const QorVec3& pos) {
    QorSWndEng* engine = QorSWndEng::instance();
    if (engine == nullptr) return nullptr;
    QorVec3 local;
    return QorWndDockingGuide::dockingTargetOf(engine->findWindowAt(pos, local, frame));
}

void QorWndContentsHandler::onRefresh(QorWnd* window) {
    auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(window);
    QorSWndEng* engine = QorSWndEng::instance();
    if (contents == nullptr || engine == nullptr) return;
    const QorWndTheme& theme = engine->theme;
    const float w = contents->width, h = contents->height, a = w / 2.0f, b = h / 2.0f;
    const float T = theme.titleBarHeight;
    if (contents->clientView != nullptr && contents->clientView->renderTarget) {
        const QorColor4& c = theme.colours[8];
        const float clear[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(contents->clientView->renderTarget->clearColor, clear, sizeof clear);
    }
    std::vector<QorWndQuad> quads;
    const auto add = [&](const char* name, float x, float y, float qw, float qh, const QorColor4& colour) {
        // A part name that is not registered is left out without stopping the rest of the drawing.
        if (QorSWndEng::QorPartRect* part = engine->findPart(name)) quads.push_back(QorWndQuad::make(part, x, y, qw, qh, colour));
    };
    // Eight pieces that meet edge to edge, reaching 24 units past the left side, 25 above, 100 to
    // the right and 99 below. The top piece runs from 16 - a to a - 60, where the two corner
    // pieces end. Change one size or centre and its neighbours must follow. A frame at its minimum
    // of 100 leaves contents 76 wide, so w - 76 is then 0 and not negative.
    if (contents->shadow) {
        const QorColor4 black{0, 0, 0, 1};
        add("QorWndPartsShadowLT", -a - 4, b + 5, 40, 40, black);
        add("QorWndPartsShadowT", -22, b + 5, w - 76, 40, black);
        add("QorWndPartsShadowRT", a + 20, b + 5, 160, 40, black);
        add("QorWndPartsShadowR", a + 20, 23, 160, h - 76, black);
        add("QorWndPartsShadowRB", a + 20, -b - 19, 160, 160, black);
        add("QorWndPartsShadowB", -22, -b - 19, w - 76, 160, black);
        add("QorWndPartsShadowLB", -a - 4, -b - 19, 40, 160, black);
        add("QorWndPartsShadowL", -a - 4, 23, 40, h - 76, black);
    }
    add("QorWndPartsFace", 0, b - T / 2.0f - 1.0f, w, T + 2.0f, theme.colours[0]);
    add("QorWndPartsFace", 1 - a, 0, 1, h, theme.colours[7]);
    add("QorWndPartsFace", a, 0, 1, h, theme.colours[7]);
    add("QorWndPartsFace", 0, 1 - b, w, 1, theme.colours[7]);
    add("QorWndPartsFace", 0, b, w, 1, theme.colours[7]);
    float textStart = 4.0f;
    // An empty icon name, or one with no registered part, leaves no gap: the title then starts at
    // 4 instead of 30.
    if (contents->icon.getByteLength() != 0 && engine->findPart(contents->icon.getCStr()) != nullptr) {
        add(contents->icon.getCStr(), 16 - a, b - T / 2.0f - 1.0f, 22, 22, QorColor4{1, 1, 1, 1});
        textStart = 30.0f;
    }
    contents->frameSprite->setQuads(quads, engine->atlasTextureSet.get());
    QorWndText& text = *contents->titleSprite;
    text.textSize = T / 2.0f;
    text.wrapWidth = w - textStart;
    text.layout(contents->title, 0, 0);
    text.setPosition(1 - a + textStart, b - T / 2.0f + text.textSize / 2.0f);
}

void QorWndContentsHandler::onPostUpdate(QorWnd* window) {
    auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(window);
    if (contents == nullptr) return;
    QorSceneGraph* graph = contents->nearestSceneGraph();
    // Puts both sprites on the window's current scene graph and layer, so they follow when either
    // changes.
    contents->frameSprite->moveToLayer(graph, contents->renderLayer);
    contents->titleSprite->moveToLayer(graph, contents->renderLayer);
}

void QorWndContentsHandler::onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) {
    auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(window);
    QorSWndEng* engine = QorSWndEng::instance();
    QorWndFrame* frame = contents != nullptr ? contents->frame() : nullptr;
    if (frame == nullptr || engine == nullptr) return;
    // Decided once per press: with a height of 400 and a title bar of 30, local.y above 170 starts
    // a drag, and a press lower down leaves the frame where it is.
    state = local.y > contents->height / 2.0f - engine->theme.titleBarHeight ? 1 : 0;
    startX = frame->posX();
    startY = frame->posY();
    startWidth = frame->width;
    startHeight = frame->height;
    pressPosition = QorVec3(event.position[0], event.position[1], event.position[2]);
}

void QorWndContentsHandler::onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) {
    auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(window);
    QorSWndEng* engine = QorSWndEng::instance();
    QorWndFrame* frame = contents != nullptr ? contents->frame() : nullptr;
    if (frame == nullptr || engine == nullptr) return;
    const QorVec3 pos = clampToPicture(QorVec3(event.position[0], event.position[1], event.position[2]));
    if (state == 1) {
        float w = 0.0f, h = 0.0f;
        QorSWndEng::backBufferSize(w, h);
        // Measured from the press and not from the previous move, so clamped pointer positions
        // cannot add up to a drift.
        const float x = startX + (pos.x - pressPosition.x);
        // Keeps the top edge, and so the title bar, from going above the picture: 1080 high with a
        // frame of 300 limits y to 390.
        const float y = std::min(startY + (pos.y - pressPosition.y), h / 2.0f - frame->height / 2.0f);
        frame->setRect(x, y, frame->width, frame->height);
        if (frame->dockable) engine->showDockingGuide(targetUnder(frame, pos));
    } else if (local.y > contents->height / 2.0f - engine->theme.titleBarHeight) {
        setCursorChoice(0);
    }
}

void QorWndContentsHandler::onLeftUp(QorWnd* window, const Event& event, const QorVec3&) {
    auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(window);
    QorSWndEng* engine = QorSWndEng::instance();
    QorWndFrame* frame = contents != nullptr ? contents->frame() : nullptr;
    if (state == 1 && frame != nullptr && frame->dockable && engine != nullptr) {
        // Holds the frame until the end of the block, since setRect still uses it after dock has
        // rearranged the windows.
        QorWnd::SPtr hold(frame);
        const QorVec3 pos = clampToPicture(QorVec3(event.position[0], event.position[1], event.position[2]));
        QorWnd* target = targetUnder(frame, pos);
        // The same call as during the drag, here for its result: kNone means that the release just
        // leaves the frame where it was dragged.
        const int32_t zone = engine->showDockingGuide(target);
        if (target != nullptr && zone != QorWndDockingGuide::kNone) {
            QorWndDockingGuide::dock(frame, target, zone);
            // Docked, the frame hides as a page; torn off later, it comes back where it started.
            frame->setRect(startX, startY, startWidth, startHeight);
        }
        engine->showDockingGuide(nullptr);
    }
    // Cleared whether or not the frame docked, or later moves would go on dragging it.
    state = 0;
}

void QorWndContentsHandler::onDetach(QorWnd* window) {
    if (auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(window)) contents->frameSprite->unlink();
}

} // namespace

// ---- frame

QorWndFrame::QorWndFrame(QorWnd* parent, const QorVariant& title, bool shadow) : QorWnd(parent) {
    addHandler(new QorWndFrameHandler());
    contents = new QorWndContents(this, title, shadow);
    // The margins leave the border strip uncovered, so that presses there fall to the frame's own
    // handler instead of the contents.
    contents->setHorizontalMargins(kBorder, kBorder);
    contents->setVerticalMargins(kBorder, kBorder);
}

QorWndFrame::~QorWndFrame() = default;

// Tests the sides first and the corners within them, so a corner wins over the edges that meet
// there. A frame of 400 x 300 gives 6 for x = 195, y = 0 and 5 for x = 195, y = 145. There is no
// outer limit: a point beyond the right edge still counts as that side.
int32_t QorWndFrame::resizeZone(float x, float y) const {
    if (!resizable) return 0;
    const float a = width / 2.0f, b = height / 2.0f;
    if (x > a - kBorder) {
        if (y > b - kBorder) return 5;
        if (y < kBorder - b) return 7;
        return 6;
    }
    if (x < kBorder - a) {
        if (y < kBorder - b) return 1;
        if (y > b - kBorder) return 3;
        return 2;
    }
    if (y > b - kBorder) return 4;
    if (y < kBorder - b) return 8;
    return 0;
}

QorVariant QorWndFrame::getTitle() const { return contents != nullptr ? contents->title : QorVariant(""); }

QorVariant QorWndFrame::getIcon() const { return contents != nullptr ? contents->icon : QorVariant(""); }

QorJSONValue* QorWndFrame::saveLayout(QorJSONValue* parent) {
    QorJSONValue* node = QorWnd::saveLayout(parent);
    // The base class may return no node, and then nothing is added and null is returned. Of this
    // class's own state only the title is written; the icon and the three flags are not.
    if (node != nullptr && contents != nullptr) {
        node->addChild(QorJSONValue::SPtr(new QorJSONValue(QorKEMString("title"), contents->title)));
    }
    return node;
}

void QorWndFrame::loadLayout(const QorJSONValue* node) {
    QorWnd::loadLayout(node);
    if (node != nullptr && contents != nullptr) contents->setTitle(node->getMember("title").getValue());
}

void QorWndFrameHandler::onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) {
    auto* frame = dynamic_cast<QorWndFrame*>(window);
    if (frame == nullptr) return;
    // Fixed for the whole drag, so the grabbed edge stays the same even when the pointer strays
    // over another zone.
    zone = frame->resizeZone(local.x, local.y);
    startX = frame->posX();
    startY = frame->posY();
    startWidth = frame->width;
    startHeight = frame->height;
    pressPosition = QorVec3(event.position[0], event.position[1], event.position[2]);
}

void QorWndFrameHandler::onLeftUp(QorWnd*, const Event&, const QorVec3&) { zone = 0; }

void QorWndFrameHandler::onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) {
    auto* frame = dynamic_cast<QorWndFrame*>(window);
    if (frame == nullptr) return;
    const QorVec3 pos = clampToPicture(QorVec3(event.position[0], event.position[1], event.position[2]));
    if (zone == 0) {
        // No resize is running, so only the cursor changes. Opposite zones share a shape, and zone
        // 0 leaves the cursor as it is.
        switch (frame->resizeZone(local.x, local.y)) {
        case 1: case 5: setCursorChoice(3); break;
        case 2: case 6: setCursorChoice(2); break;
        case 3: case 7: setCursorChoice(5); break;
        case 4: case 8: setCursorChoice(4); break;
        default: break;
        }
        return;
    }
    const float dx = pos.x - pressPosition.x, dy = pos.y - pressPosition.y;
    float x = startX, y = startY, w = startWidth, h = startHeight;
    const bool right = zone == 5 || zone == 6 || zone == 7;
    const bool left = zone == 1 || zone == 2 || zone == 3;
    const bool top = zone == 3 || zone == 4 || zone == 5;
    const bool bottom = zone == 1 || zone == 7 || zone == 8;
    // Half of the growth moves the centre, which keeps the opposite edge in place. A width of 300
    // at x = 0 dragged by 51 becomes 350 and x becomes 25, so the left edge stays at 25 - 175 =
    // -150. The shift uses the size after rounding and the minimum, not dx, or the fixed edge
    // would creep once the frame is 100 wide.
    if (right) {
        w = evenAtLeast(startWidth + dx);
        x += (w - startWidth) / 2.0f;
    } else if (left) {
        w = evenAtLeast(startWidth - dx);
        x -= (w - startWidth) / 2.0f;
    }
    if (top) {
        h = evenAtLeast(startHeight + dy);
        y += (h - startHeight) / 2.0f;
    } else if (bottom) {
        h = evenAtLeast(startHeight - dy);
        y -= (h - startHeight) / 2.0f;
    }
    frame->setRect(x, y, w, h);
}

void QorWndFrameBtnHandler::onClick(QorWnd* window, int) {
    if (window == nullptr || std::strcmp(window->name.getCStr(), "Close") != 0) return;
    // Relies on the nesting built by the constructors: the button's parent is the contents and
    // their parent is the frame.
    QorWnd* contents = window->parentWindow;
    QorWnd* frame = contents != nullptr ? contents->parentWindow : nullptr;
    if (frame != nullptr) frame->close();
}

// ---- contents

QorWndFrame::QorWndContents::QorWndContents(QorWnd* parent, const QorVariant& text, bool withShadow)
    : QorWnd(parent), title(text), titleSprite(new QorWndText(this)), frameSprite(new QorWndSprite(this)), shadow(withShadow) {
    addHandler(new QorWndContentsHandler());
    notifyRefresh();
    QorSWndEng* engine = QorSWndEng::instance();
    const float T = engine != nullptr ? engine->theme.titleBarHeight : 30.0f;
    closeButton = new QorWndButton(this, QorVariant(""));
    closeButton->addHandler(new QorWndFrameBtnHandler());
    closeButton->setRect(0.0f, 0.0f, T - 2.0f, T - 2.0f);
    closeButton->setValue(QorVariant("QorWndPartsClose"), true);
    closeButton->horizontalAnchor = kAnchorRight;
    closeButton->horizontalOffset = 2.0f;
    closeButton->verticalAnchor = kAnchorTop;
    closeButton->verticalOffset = 2.0f;
    closeButton->name = QorVariant("Close");
    clientView = new QorWndView(this);
    clientView->setHorizontalMargins(1.0f, 1.0f);
    // The top margin clears the title bar. Rounding down keeps it whole, so a bar of 30.5 gives 31
    // and not 31.5.
    clientView->setVerticalMargins(1.0f, std::floor(T + 1.0f));
    notifySizeChanged();
}

QorWndFrame::QorWndContents::~QorWndContents() {
    titleSprite.reset();
    frameSprite.reset();
}

void QorWndFrame::QorWndContents::setTitle(const QorVariant& text) {
    title = text;
    // The text is laid out only in onRefresh, so writing to title alone would not update the
    // picture.
    notifyRefresh();
}

QorWndFrame* QorWndFrame::QorWndContents::frame() const { return dynamic_cast<QorWndFrame*>(parentWindow); }
