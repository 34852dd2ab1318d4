/*
 * Covers the screen with one overlay part that fades in and back out once, then ends the effect.
 * The constructor makes the part transparent and starts coActionMain, which from then on changes
 * nothing but the part's alpha, through setAlpha.
 */
#include "game/framework/EffBossDead.h"

#include "engine/core/QorHashName.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/cBsWork.h"

namespace EffBossDead {

cBossDead* cBossDead::create() { return new cBossDead; }

cBossDead::cBossDead() : cEffWork(0, 0, 0, 0) {
    static const uint32_t label = hashName("BlackBg");
    if (QorObjSeq* part = createObjSeq("BlackBg00.osb", kRenderPass, 0)) {
        // Fixed on the screen it covers it wherever the camera goes: below the camera's own
        // parameters it stood at the world's origin.
        part->QorObjParams::parent = getScreenFixedParams();
        part->modColor.a = 0.0f;
        part->addColor.r = 1.0f;
        part->addColor.g = 1.0f;
        part->addColor.b = 1.0f;
    }
    playObjSeq(label, 0);
    switchAction<&cBossDead::coActionMain>(this);
}

void cBossDead::setAlpha(float alpha) {
    // The part may be missing when its creation failed; the fade then runs its full time with
    // nothing to show.
    if (QorObjSeq* part = getObjSeq(0)) part->modColor.a = alpha;
}

QorCo cBossDead::coActionMain(QorTask::QorCoArgs&) {
    playBossDefeatSounds(*this);
    float t = 0.0f;
    while (t < kHalfTime) {
        setAlpha(t / kHalfTime);
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    // The first loop leaves before the ratio reaches 1, so the peak is set here. No frame passes
    // before the second loop, which starts from the same 1.0.
    setAlpha(1.0f);
    t = kHalfTime;
    while (t > 0.0f) {
        setAlpha(t / kHalfTime);
        t -= getDeltaTime();
        co_await qorNextFrame();
    }
    setAlpha(0.0f);
    requestEnd();
    co_return;
}

} // namespace EffBossDead
