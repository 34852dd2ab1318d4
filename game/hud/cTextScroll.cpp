/*
 * Scrolls a text vertically by driving its position through a motion. setupScroll() works out
 * start, end and clip window and inserts a constant-speed track; coUpdate, started in the
 * constructor, advances the motion each frame and applies it to the text.
 */
#include "game/hud/cTextScroll.h"

#include "engine/render/QorSOSprite.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/cTaskComponent.h"

#include <algorithm>
#include <cmath>

cTextScroll::cTextScroll() : cTextSprite(kRaisedFont) {
    motion.initForParams(this);
    startCo<&cTextScroll::coUpdate>(this, 0);
}

cTextScroll::~cTextScroll() = default;

void cTextScroll::setupScroll(float fromY, float toY, float speed, bool scrollOut) {
    // The positions are those of the text's centre, so half its height puts it just outside an
    // edge. From 100 to -100 with a height of 40 it starts at 120; it ends at -120 with scrollOut,
    // else at 80, where it spans 60 to 100.
    const float half = textHeight() * 0.5f;
    const float distance = std::fabs(fromY - toY);
    float start = 0.0f;
    float end = 0.0f;
    if (fromY > toY) {
        start = fromY + half;
        end = scrollOut ? toY - half : toY - half + distance;
    } else {
        start = fromY - half;
        end = scrollOut ? toY + half : toY + half - distance;
    }
    motion.stopMove(QorObjMotion::kPositionY);
    // Not applied here, unlike in placeText(): the start reaches the text with the next apply() in
    // coUpdate.
    motion.setPosition({0.0f, start, 0.0f});
    const float travel = std::fabs(end - start);
    // Without a distance or a speed the duration would be 0/0.
    if (travel > 0.0f && speed > 0.0f) {
        const float duration = travel / speed;
        QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kPositionY);
        // This is the given speed with the sign of the direction: 120 to -120 at speed 2 lasts 120
        // frames and gives -2.
        track->speed = (end - start) / duration;
        track->acceleration = 0.0f;
        track->elapsed = 0.0f;
        track->duration = duration;
    }
    // The window is a scissor of the picture, which is the world enlarged by the picture scale.
    const float scale = cWorkLinks::scene().pictureScale();
    const float width = textWidth();
    // Centred on x = 0 and starting at the smaller edge. Edges 100 and -100, a width of 300 and a
    // scale of 2 give -300, -200, 600, 400.
    const float clip[4] = {-width * 0.5f * scale, std::min(fromY, toY) * scale, width * scale, distance * scale};
    std::copy(std::begin(clip), std::end(clip), textSprite->sprite->clipRect);
}

void cTextScroll::placeText(const QorVec3& position) {
    // Applied at once, so that the previous position is the new one too and the next frame's
    // displacement starts from here.
    motion.setPosition(position);
    motion.apply();
}

// The values are stored as given, without the picture scale that setupScroll() applies, and the
// next setupScroll() replaces them.
void cTextScroll::setTextClip(float x, float y, float width, float height) {
    const float clip[4] = {x, y, width, height};
    std::copy(std::begin(clip), std::end(clip), textSprite->sprite->clipRect);
}

QorCo cTextScroll::coUpdate(QorCoArgs&) {
    for (;;) {
        const QorColor4 mod = modColor;
        const QorColor4 add = addColor;
        const float colors[8] = {mod.r, mod.g, mod.b, mod.a, add.r, add.g, add.b, add.a};
        // Colours set on the text since the last frame must enter the motion before apply(). The
        // array follows the component order from kModColorR on: four modulation values, then four
        // additive ones.
        for (int i = 0; i < 8; ++i) motion.setComponent(QorObjMotion::kModColorR + i, colors[i]);
        motion.update(cTaskComponent::frameStep());
        motion.setPosition(motion.position() + motion.displacement());
        motion.apply();
        co_await qorNextFrame();
    }
}
