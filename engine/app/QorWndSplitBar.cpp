/*
 * Splits a rectangle between two windows by giving each margins that stop at a movable bar.
 * setSplitPosition does the work: it clamps the position, moves the bar's sprite and sets both
 * windows' margins; construction, a replaced side, a loaded layout, a resize and a drag end there.
 * The handler keeps the drag state and draws the bar. Positions count from the centre of the
 * rectangle, so 0 is the middle.
 */
#include "engine/app/QorWndSplitBar.h"

#include "engine/app/QorSCursor.h"
#include "engine/app/QorSWndEng.h"
#include "engine/core/QorJSONValue.h"

#include <algorithm>
#include <cmath>

namespace {

QorWndSplitBar* asSplitBar(QorWnd* window) { return dynamic_cast<QorWndSplitBar*>(window); }

void setCursorChoiceSplitBar(uint32_t choice) {
    if (QorSCursor* cursor = QorSCursor::instance()) cursor->setCursorIndex(choice);
}

// Half the bar: the closest the bar's centre comes to an edge.
constexpr float kHalfBar = QorWndSplitBar::kBar / 2.0f;

} // namespace

QorWndSplitBar::QorWndSplitBar(QorWnd* parent, QorWnd* first, QorWnd* second, Direction dir)
    : QorWnd(parent), barSprite(new QorWndSprite(this)), window0(first), window1(second), direction(dir) {
    if (window0 != nullptr) window0->attachTo(this);
    if (window1 != nullptr) window1->attachTo(this);
    addHandler(new QorWndSplitBarHandler());
    notifyRefresh();
    setSplitPosition(0.0f);
}

QorWndSplitBar::~QorWndSplitBar() { barSprite.reset(); }

float QorWndSplitBar::splitExtent() const { return direction == kVertical ? width : height; }

uint32_t QorWndSplitBar::sizingCursor() const { return direction == kVertical ? 2u : 4u; }

void QorWndSplitBar::setSplitPosition(float position) {
    const float half = splitExtent() / 2.0f;
    // An extent of 400 gives -194 to 194. The test below also keeps std::clamp from getting a low
    // bound above the high one, which it does not allow.
    const float low = kHalfBar - half, high = half - kHalfBar;
    // Under 12 pixels there is no place that keeps the bar inside: it waits at 0 for a layout.
    position = low <= high ? std::clamp(position, low, high) : 0.0f;
    const bool vertical = direction == kVertical;
    // The quads are built around 0, so moving the bar is a change of translation and needs no new
    // quads.
    barSprite->object->localMatrix.setTranslation(vertical ? QorVec3(position, 0.0f, 0.0f) : QorVec3(0.0f, position, 0.0f));
    // window0 ends 6 pixels before the bar's centre, window1 starts 6 pixels after it.
    const auto place = [vertical](QorWnd* window, float before, float after) {
        if (window == nullptr) return;
        if (vertical) {
            window->setHorizontalMargins(before, after);
            window->setVerticalMargins(0.0f, 0.0f);
        } else {
            window->setVerticalMargins(before, after);
            window->setHorizontalMargins(0.0f, 0.0f);
        }
    };
    // Half 200 and position 50 give window0 a far margin of 156, so it ends at 44, and window1 a
    // near margin of 256, so it starts at 56. Rounding down lets a window reach under the bar by
    // less than a pixel rather than leave a gap.
    place(window0, 0.0f, std::floor(half - position + kHalfBar));
    place(window1, std::floor(half + position + kHalfBar), 0.0f);
    // The clamped value is what is remembered: a bar at 150 in an extent of 400 goes to 94 when
    // that shrinks to 200 and stays there when it grows again.
    splitPosition = position;
}

void QorWndSplitBar::replaceSide(QorWnd*& side, QorWnd* window) {
    if (window == nullptr) return;
    // The window that was there is kept, under the root window.
    if (side != nullptr && side != window) side->moveUnderRoot();
    side = window;
    window->attachTo(this);
    // Setting the same position again gives the new window its margins.
    setSplitPosition(splitPosition);
}

void QorWndSplitBar::setWindow0(QorWnd* window) { replaceSide(window0, window); }
void QorWndSplitBar::setWindow1(QorWnd* window) { replaceSide(window1, window); }

QorCo QorWndSplitBar::wndMain(QorCoArgswndMain&) {
    for (;;) co_await qorNextFrame();
}

QorJSONValue* QorWndSplitBar::saveLayout(QorJSONValue* parent) {
    QorJSONValue* node = QorWnd::saveLayout(parent);
    if (node == nullptr) return nullptr;
    addLayoutNode(node, "direction", layoutInteger(direction));
    addLayoutNode(node, "splitBarPosition", layoutFloat(splitPosition));
    addLayoutReference(addLayoutNode(node, "window0", QorKEMString("")), window0);
    addLayoutReference(addLayoutNode(node, "window1", QorKEMString("")), window1);
    return node;
}

void QorWndSplitBar::loadLayout(const QorJSONValue* node) {
    // The base class goes first, so the position is clamped against the size as it stands after
    // that.
    QorWnd::loadLayout(node);
    if (node != nullptr) setSplitPosition(layoutNumber(node->getMember("splitBarPosition")));
}

void QorWndSplitBarHandler::onLayout(QorWnd* window) {
    // A resize clamps the bar again and lays the two windows out anew.
    if (QorWndSplitBar* bar = asSplitBar(window)) bar->setSplitPosition(bar->splitPosition);
}

void QorWndSplitBarHandler::onRefresh(QorWnd* window) {
    QorWndSplitBar* bar = asSplitBar(window);
    QorSWndEng* engine = QorSWndEng::instance();
    if (bar == nullptr || engine == nullptr) return;
    std::vector<QorWndQuad> quads;
    if (QorSWndEng::QorPartRect* face = engine->findPart("QorWndPartsFace")) {
        const bool vertical = bar->direction == QorWndSplitBar::kVertical;
        quads.push_back(QorWndQuad::make(face, 0.0f, 0.0f, vertical ? QorWndSplitBar::kBar : bar->width,
                                         vertical ? bar->height : QorWndSplitBar::kBar, engine->theme.colours[9]));
    }
    bar->barSprite->setQuads(quads, engine->atlasTextureSet.get());
}

void QorWndSplitBarHandler::onPostUpdate(QorWnd* window) {
    // Repeated after each update, so the bar follows its window into another graph or layer.
    if (QorWndSplitBar* bar = asSplitBar(window)) bar->barSprite->moveToLayer(bar->nearestSceneGraph(), bar->renderLayer);
}

void QorWndSplitBarHandler::onLeftDown(QorWnd* window, const Event&, const QorVec3& local) {
    QorWndSplitBar* bar = asSplitBar(window);
    if (bar == nullptr) return;
    const float along = bar->direction == QorWndSplitBar::kVertical ? local.x : local.y;
    // The comparison is strict: a bar at 50 is grabbed between 44 and 56, those two excluded.
    if (std::fabs(along - bar->splitPosition) < kHalfBar) {
        dragging = true;
        startPosition = bar->splitPosition;
    }
}

void QorWndSplitBarHandler::onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) {
    QorWndSplitBar* bar = asSplitBar(window);
    if (bar == nullptr) return;
    const bool vertical = bar->direction == QorWndSplitBar::kVertical;
    // Adding to startPosition, not to the current position, keeps movement from being counted
    // twice: a start of 50 with deltas 30 and then 40 gives 80 and then 90. A pointer that goes
    // past the edge and back meets the bar again where it took hold of it.
    if (dragging) {
        // While the button is held the movement is the displacement since the press.
        bar->setSplitPosition(startPosition + (vertical ? event.delta[0] : event.delta[1]));
        setCursorChoiceSplitBar(bar->sizingCursor());
        return;
    }
    const float along = vertical ? local.x : local.y;
    setCursorChoiceSplitBar(std::fabs(along - bar->splitPosition) < kHalfBar ? bar->sizingCursor() : 0u);
}

void QorWndSplitBarHandler::onLeftUp(QorWnd*, const Event&, const QorVec3&) {
    setCursorChoiceSplitBar(0);
    dragging = false;
}

void QorWndSplitBarHandler::onDetach(QorWnd* window) {
    if (QorWndSplitBar* bar = asSplitBar(window)) bar->barSprite->unlink();
}
