/*
 * Runs a scroll bar whose thumb position, in units along the track, is the state from which the
 * scrolled distance is derived. Setting the content size derives the range and thumb length;
 * dragging or setScrollPosition moves the thumb and tells the handlers through onScroll. A thumb
 * left outside its track by a size change is only flagged, and the wndMain loop brings it back on
 * a later frame. Positions count from the top or left end, while drawing and pointer input use the
 * window's centre.
 */
#include "engine/app/QorWndScrollBar.h"

#include "engine/app/QorSWndEng.h"

#include <algorithm>

namespace {

QorWndScrollBar* asBar(QorWnd* window) { return dynamic_cast<QorWndScrollBar*>(window); }

} // namespace

QorWndScrollBar::QorWndScrollBar(QorWnd* parent, int32_t dir)
    : QorWnd(parent), trackSprite(new QorWndSprite(this)), direction(dir), timer(QorTimer::create()) {
    // The thumb hangs from the track's object, so its position is relative to the track.
    thumbSprite = new QorWndSprite(trackSprite->object.get());
    timer->setElapsed(100.0f);
    addHandler(new QorWndScrollBarHandler());
    setContentSize(0.0f);
    QorSWndEng* engine = QorSWndEng::instance();
    const float size = engine != nullptr ? engine->theme.secondarySize : 20.0f;
    setRect(0.0f, 0.0f, size, size);
}

QorWndScrollBar::~QorWndScrollBar() {
    // The thumb goes first because it hangs from the track's object.
    thumbSprite.reset();
    trackSprite.reset();
    QorTimer::destroy(timer);
}

float QorWndScrollBar::trackLength() const { return direction == kVertical ? height : width; }

float QorWndScrollBar::thumbTravel() const { return trackLength() - thumbLength; }

bool QorWndScrollBar::thumbFits() const { return thumbPosition >= 0.0f && thumbPosition <= thumbTravel(); }

// Inverse of setScrollPosition. With a track of 200, content of 800 and a thumb of 50, the range
// is 600 and the travel 150, so a thumb position of 75 means 300 scrolled. A thumb that fills its
// track gives 0 instead of a division by zero.
float QorWndScrollBar::scrollAmount() const {
    const float travel = thumbTravel();
    return travel > 0.0f ? thumbPosition * scrollRange / travel : 0.0f;
}

void QorWndScrollBar::setContentSize(float size) {
    contentSize = size;
    const float track = std::max(trackLength(), 0.0f);
    scrollRange = std::max(size - track, 0.0f);
    if (scrollRange > 0.0f) {
        visible = enabled ? 1 : 0;
        // The thumb takes the share of the track that the track takes of the content: 200 * 200 /
        // 800 = 50. Size exceeds the track here, so it cannot be zero.
        thumbLength = track * track / size;
    } else {
        thumbLength = track;
        visible = 0;
    }
    // A thumb easy to grab, but never longer than its track: a longer one would leave it no
    // place to be.
    thumbLength = std::min(std::max(thumbLength, kMinimumThumb), track);
    if (!thumbFits()) outOfRange = true;
    notifyRefresh();
}

void QorWndScrollBar::setScrollPosition(float offset) {
    offset = std::clamp(offset, 0.0f, scrollRange);
    const float position = scrollRange > 0.0f ? thumbTravel() * offset / scrollRange : 0.0f;
    // Only a real change is announced, so a handler that sets the same offset again does not start
    // an endless round of calls.
    if (position != thumbPosition) {
        thumbPosition = position;
        placeThumb();
        notifyScroll();
    }
    if (!thumbFits()) outOfRange = true;
}

// The upper bound is raised to 0 because std::clamp is undefined when it lies below the lower one.
void QorWndScrollBar::clampThumb() { thumbPosition = std::clamp(thumbPosition, 0.0f, std::max(thumbTravel(), 0.0f)); }

void QorWndScrollBar::notifyScroll() {
    // A handler may release the bar or change the handler list, so the bar is held and a copy is
    // walked.
    SPtr self(this);
    const auto list = handlers;
    for (const auto& handler : list) handler->onScroll(this);
}

// Puts the sprite's origin at the thumb's top or left end, from which onRefresh draws its length.
// A height of 200 and a position of 75 give y = 25, and a thumb of 50 then reaches down to -25.
void QorWndScrollBar::placeThumb() {
    const QorVec3 at = direction == kVertical ? QorVec3(0.0f, height / 2.0f - thumbPosition, 0.0f)
                                              : QorVec3(thumbPosition - width / 2.0f, 0.0f, 0.0f);
    thumbSprite->object->localMatrix.setTranslation(at);
}

QorCo QorWndScrollBar::wndMain(QorCoArgswndMain&) {
    for (;;) {
        if (outOfRange) {
            // Corrects the thumb without calling onScroll, so handlers are not told of this shift.
            clampThumb();
            outOfRange = false;
            placeThumb();
        }
        trackSprite->object->modColor.a = 1.0f;
        // Hides a disabled bar but does not show it again once enabled; setContentSize does that.
        if (!enabled) visible = 0;
        co_await qorNextFrame();
    }
}

void QorWndScrollBarHandler::onLayout(QorWnd* window) {
    // The track may have changed length.
    if (QorWndScrollBar* bar = asBar(window)) bar->setContentSize(bar->contentSize);
}

void QorWndScrollBarHandler::onRefresh(QorWnd* window) {
    QorWndScrollBar* bar = asBar(window);
    QorSWndEng* engine = QorSWndEng::instance();
    if (bar == nullptr || engine == nullptr) return;
    QorSWndEng::QorPartRect* face = engine->findPart("QorWndPartsFace");
    std::vector<QorWndQuad> track, thumb;
    if (face != nullptr) {
        const float w = bar->width, h = bar->height, length = bar->thumbLength;
        track.push_back(QorWndQuad::make(face, 0.0f, 0.0f, w, h, engine->theme.colours[8]));
        if (bar->direction == QorWndScrollBar::kVertical) {
            thumb.push_back(QorWndQuad::make(face, 0.0f, -length / 2.0f, w - 8.0f, length, engine->theme.colours[3]));
        } else {
            thumb.push_back(QorWndQuad::make(face, length / 2.0f, 0.0f, length, h - 8.0f, engine->theme.colours[3]));
        }
    }
    bar->trackSprite->setQuads(track, engine->atlasTextureSet.get());
    bar->thumbSprite->setQuads(thumb, engine->atlasTextureSet.get());
    bar->placeThumb();
}

void QorWndScrollBarHandler::onPostUpdate(QorWnd* window) {
    if (QorWndScrollBar* bar = asBar(window)) {
        QorSceneGraph* graph = bar->nearestSceneGraph();
        bar->trackSprite->moveToLayer(graph, bar->renderLayer);
        bar->thumbSprite->moveToLayer(graph, bar->renderLayer);
    }
}

void QorWndScrollBarHandler::onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) {
    QorWndScrollBar* bar = asBar(window);
    if (bar == nullptr) return;
    const float position = bar->thumbPosition, length = bar->thumbLength;
    const bool vertical = bar->direction == QorWndScrollBar::kVertical;
    const bool onThumb = vertical ? bar->height / 2.0f - position - length <= local.y && local.y <= bar->height / 2.0f - position
                                  : position - bar->width / 2.0f <= local.x && local.x <= position - bar->width / 2.0f + length;
    if (onThumb) {
        dragging = true;
        startPosition = position;
        pressPosition = QorVec3(event.position[0], event.position[1], event.position[2]);
    } else {
        // A page step towards the click, told to nobody.
        const float d = vertical ? bar->height / 2.0f - local.y : local.x + bar->width / 2.0f;
        // Compares the click with the thumb's middle. On a track of 200 with a thumb of 50 at 75,
        // a click 20 from the top is before 100 and moves the thumb to 25, while one at 180 moves
        // it to 125. Both steps stop at the ends of the travel.
        if (d < length / 2.0f + position) {
            bar->thumbPosition = std::max(position - length, 0.0f);
        } else {
            bar->thumbPosition = std::min(position + length, bar->thumbTravel());
        }
        bar->placeThumb();
    }
    bar->outOfRange = false;
}

void QorWndScrollBarHandler::onMouseMove(QorWnd* window, const Event& event, const QorVec3&) {
    QorWndScrollBar* bar = asBar(window);
    if (bar == nullptr || !dragging) return;
    // Pointer y grows upwards but the thumb position grows downwards, hence the sign.
    const float moved = bar->direction == QorWndScrollBar::kVertical ? -(event.position[1] - pressPosition.y)
                                                                       : event.position[0] - pressPosition.x;
    bar->thumbPosition = startPosition + moved;
    bar->clampThumb();
    bar->placeThumb();
    bar->notifyScroll();
}

void QorWndScrollBarHandler::onLeftUp(QorWnd* window, const Event&, const QorVec3&) {
    QorWndScrollBar* bar = asBar(window);
    if (bar == nullptr || !dragging) return;
    // Leaves any correction to the wndMain loop, as a size change during the drag may have
    // shortened the travel.
    if (!bar->thumbFits()) bar->outOfRange = true;
    dragging = false;
}

void QorWndScrollBarHandler::onDetach(QorWnd* window) {
    if (QorWndScrollBar* bar = asBar(window)) {
        bar->trackSprite->unlink();
        bar->thumbSprite->unlink();
    }
}
