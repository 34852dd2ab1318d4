/*
 * Moves a text that is too wide for its clip by shifting its translation. The constructor starts
 * coMove, which calls update() once a frame; update() refreshes the clip, steps the hold and
 * scroll states and writes base position plus offset to the text. The text is held weakly, and
 * without it update() returns early.
 */
#include "game/hud/TextScrollComponent.h"

#include "engine/render/QorSOSprite.h"
#include "game/framework/helpers/GameGeometry.h"

#include <algorithm>
#include <iterator>

namespace TextScrollComponent {

cBody::cBody(cTextSprite* scrolled) : text(scrolled) { startCo<&cBody::coMove>(this, 0); }

cBody::~cBody() = default;

void cBody::setClipRect(const float rect[4], bool apply) {
    for (int i = 0; i < 4; ++i) clipRect[i] = rect[i];
    clipApplied = apply;
    applyClip();
}

void cBody::applyClip() {
    cTextSprite* shown = text.get();
    if (!clipApplied || shown == nullptr) return;
    // The renderer clips in the picture's pixels; the rectangle is in world units, which the
    // picture enlarges by its scale.
    const cPlayAreaRect clip = toTargetClip({clipRect[0], clipRect[1], clipRect[2], clipRect[3]});
    const float pixels[4] = {clip.x, clip.y, clip.width, clip.height};
    std::copy(std::begin(pixels), std::end(pixels), shown->textSprite->sprite->clipRect);
}

void cBody::setBasePosition(const QorVec3& position) {
    basePosition = position;
    if (cTextSprite* shown = text.get()) shown->localMatrix.setTranslation(position);
}

// Needed after a change of text: update() skips the states for a text that fits, so an offset left
// by a longer one would otherwise stay.
void cBody::restart() {
    scrollOffset = 0.0f;
    scrollState = kHoldStart;
    holdTimer = 0.0f;
    if (cTextSprite* shown = text.get()) shown->localMatrix.setTranslation(basePosition);
}

void cBody::scrollStep() {
    const cTextSprite* shown = text.get();
    if (shown == nullptr) return;
    // The offset at which both right edges meet: a clip 200 wide and a text of 260 give -60,
    // reached after 60 steps from 0.
    const float end = clipRect[2] - shown->textWidth();
    // One unit a call whatever the frame step, which times only the holds.
    scrollOffset -= 1.0f;
    if (end >= scrollOffset) {
        scrollOffset = end;
        holdTimer = 0.0f;
        scrollState = kHoldEnd;
    }
}

void cBody::update() {
    cTextSprite* shown = text.get();
    if (shown == nullptr) return;
    // The window may change its size at any time (the options, the desktop): the cut follows.
    applyClip();
    if (shown->textWidth() > clipRect[2]) {
        switch (scrollState) {
        case kHoldStart:
            scrollOffset = 0.0f;
            if (holdTimer >= kStartHold) {
                scrollState = kScrolling;
                holdTimer = 0.0f;
            }
            break;
        case kScrolling:
            scrollStep();
            break;
        default:
            if (holdTimer >= kEndHold) {
                // The offset is not touched here; the next update sets it to 0, so the text jumps
                // back one frame later.
                scrollState = kHoldStart;
                holdTimer = 0.0f;
            }
            break;
        }
    }
    // Also runs while scrolling, which has no effect because scrollStep() zeroes the timer on
    // entering the end hold.
    holdTimer += frameStep();
    shown->localMatrix.setTranslation(basePosition + QorVec3{scrollOffset, 0.0f, 0.0f});
}

QorCo cBody::coMove(QorCoArgs&) {
    for (;;) {
        update();
        co_await qorNextFrame();
    }
}

} // namespace TextScrollComponent
