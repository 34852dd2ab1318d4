/*
 * Runs the sky behind the fight as a cycle of cloud actions: stay, white-out, black-out, return
 * and back to stay, advanced by phaseRequest. The cloud background follows the camera, makes the
 * thunder and the black screen, and shares flashActive with the thunder to hide it. Thunder and
 * black screen watch the cloud as their owner and the cloud watches the boss, so the loss of the
 * boss ends them in turn. The priority cloud stands apart from this and ends by itself.
 */
#include "game/boss/bs09/cEffBs09Sky.h"

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/Bs09Sound.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

namespace EffBs09 {

namespace {

using namespace Bs09Label;
using M = QorObjMotion;

QorVec3 camera() {
    QorVec3 c;
    return getCameraPosition(c);
}



}  // namespace

// ---------------------------------------------------------------------------------------------
// Cloud background

cEffBs09BgCloud* cEffBs09BgCloud::create(cHitWork* boss) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    cEffBs09BgCloud* made = addToEffects(new cEffBs09BgCloud());
    // The owner has to be set before the action first runs, because the coroutines end the work as
    // soon as they find it null.
    made->owner = boss;
    return made;
}

cEffBs09BgCloud::cEffBs09BgCloud() : cEffWork(0, 0, 0, 0) {
    subKind = kSkySubKind;
    setPosition(QorVec3(0.0f, 0.0f, 0.0f));
    // Each cloud's label doubles as its sequence key, which is how the two render pass setters
    // find it again.
    for (const cLabelWord& cloud : kClouds) {
        createObjSeq(kSkyOsb, 3, cloud);
        playObjSeq(cloud, cloud);
    }
    switchAction<&cEffBs09BgCloud::cActStay>(this);
}

cEffBs09BgCloud::~cEffBs09BgCloud() { owner = nullptr; }

void cEffBs09BgCloud::setListedPartsRenderPassStaggered() {
    // Paired with kClouds by index. Pass 7 is left out: the thunder and the black screen are
    // created on it, so four clouds fall below it and the fifth above.
    static constexpr uint32_t kPasses[] = {3, 4, 5, 6, 8};
    for (int i = 0; i < 5; ++i)
        if (QorObjSeq* seq = getObjSeq(kClouds[i])) seq->setRenderPass(kPasses[i]);
}

void cEffBs09BgCloud::setListedPartsRenderPass() {
    for (const cLabelWord& cloud : kClouds)
        if (QorObjSeq* seq = getObjSeq(cloud)) seq->setRenderPass(3);
}

// Each of the four cloud actions calls this on entry, so the camera following and the owner check
// run beside whichever action is current.
void cEffBs09BgCloud::enterPhase() { startCo<&cEffBs09BgCloud::coPostProc>(this, kGroupAction2); }

QorCo cEffBs09BgCloud::coPostProc(QorTask::QorCoArgs&) {
    for (;;) {
        if (owner.get() == nullptr) {
            requestEnd();
            co_return;
        }
        const QorVec3 c = camera();
        setPosition(QorVec3(c.x, c.y + getParamValue(kSheetP2, kCloudOffset), c.z));
        co_await qorNextFrame();
    }
}

QorCo cEffBs09BgCloud::cActStay(QorTask::QorCoArgs&) {
    enterPhase();
    cEffBs09Thunder::create(getPosition(), this);
    for (;;) {
        if (owner.get() == nullptr) {
            requestEnd();
            co_return;
        }
        // The comparison is >= so that a request already beyond white-out still enters here;
        // cActWhiteOut then tests it against kBlackOut, and the phases are passed through in
        // order.
        if (phaseRequest >= kWhiteOut) {
            switchAction<&cEffBs09BgCloud::cActWhiteOut>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEffBs09BgCloud::cActWhiteOut(QorTask::QorCoArgs&) {
    // Thunder stays invisible from here until cActReturn clears the flag.
    flashActive = 1;
    enterPhase();
    // Raising all three added colours to 1 turns the clouds white; cActReturn brings them back to
    // 0.
    for (int32_t c : {M::kAddColorR, M::kAddColorG, M::kAddColorB}) motion.startMove(c, M::kAccelerate, 1, 1.0f, 2.0f);
    Bs09Sound::play(*this, {{0x54638cf9u, 0x8003}, {0x5464d53du, 0x8004}, {0x546303d4u, 0x8001}});
    for (;;) {
        if (owner.get() == nullptr) {
            requestEnd();
            co_return;
        }
        if (phaseRequest >= kBlackOut) {
            switchAction<&cEffBs09BgCloud::cActBlackOut>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEffBs09BgCloud::cActBlackOut(QorTask::QorCoArgs&) {
    enterPhase();
    // Held in a shared pointer so that cActReturn can be handed the same screen to fade. It may be
    // null when the effect layer is absent, hence the test there.
    cEffectBs09BlackScreen::SPtr screen(cEffectBs09BlackScreen::create(this));
    for (;;) {
        if (owner.get() == nullptr) {
            requestEnd();
            co_return;
        }
        if (phaseRequest >= kReturn) {
            // Cleared before leaving, or cActStay would find the old request still at or above
            // kWhiteOut and start the cycle again.
            phaseRequest = kStay;
            switchAction<&cEffBs09BgCloud::cActReturn>(this, screen);
            co_return;
        }
        co_await qorNextFrame();
    }
}

// The three colour tracks start together with the same length, so waiting for red covers them all.
// This wait does not test the owner itself; coPostProc does so meanwhile.
QorCo cEffBs09BgCloud::cActReturn(QorCoArgscActReturn& args) {
    flashActive = 0;
    enterPhase();
    for (int32_t c : {M::kAddColorR, M::kAddColorG, M::kAddColorB}) motion.startMove(c, M::kAccelerate, 1, 0.0f, 1.0f);
    if (args.screen) args.screen->startFadeIn();
    while (motion.hasTrack(M::kAddColorR)) co_await qorNextFrame();
    switchAction<&cEffBs09BgCloud::cActStay>(this);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Thunder

cEffBs09Thunder* cEffBs09Thunder::create(const QorVec3& pos, cEffBs09BgCloud* cloud) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    cEffBs09Thunder* first = nullptr;
    for (uint8_t i = 0; i < kCount; ++i) {
        cEffBs09Thunder* made = addToEffects(new cEffBs09Thunder(pos, i));
        made->owner = cloud;
        if (i == 0) first = made;
    }
    return first;
}

cEffBs09Thunder::cEffBs09Thunder(const QorVec3& pos, uint8_t index) : cEffWork(0, index, 0, 0) {
    createObjSeq(kSkyOsb, 7, 0);
    setPosition(pos);
    switchAction<&cEffBs09Thunder::cActThunder>(this);
}

cEffBs09Thunder::~cEffBs09Thunder() { owner = nullptr; }

QorCo cEffBs09Thunder::cActThunder(QorTask::QorCoArgs&) {
    const int32_t index = createWord1;
    playObjSeq(labelAt(kThunders, static_cast<uint32_t>(index)), 0);
    for (;;) {
        cEffBs09BgCloud* cloud = owner.get();
        if (cloud == nullptr) {
            requestEnd();
            co_return;
        }
        visible = cloud->flashActive == 1 ? 0 : 1;
        const QorVec3 c = camera();
        // Spreads the bolts evenly from the left edge of the range: index 0 stands 43.2 in from
        // it, index 1 86.4.
        setPosition(QorVec3(c.x - kScreenRangeX + 43.2f * static_cast<float>(index + 1), c.y - 16.0f, c.z));
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Black screen

cEffectBs09BlackScreen* cEffectBs09BlackScreen::create(cEffBs09BgCloud* cloud) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    cEffectBs09BlackScreen* made = addToEffects(new cEffectBs09BlackScreen());
    made->owner = cloud;
    return made;
}

cEffectBs09BlackScreen::cEffectBs09BlackScreen() : cEffWork(0, 0, 0, 0) {
    subKind = kSkySubKind;
    placeBelowCamera();
    switchAction<&cEffectBs09BlackScreen::coActAppear>(this);
}

cEffectBs09BlackScreen::~cEffectBs09BlackScreen() { owner = nullptr; }

void cEffectBs09BlackScreen::placeBelowCamera() {
    const QorVec3 c = camera();
    setPosition(QorVec3(c.x, c.y - 240.0f, c.z));
}

void cEffectBs09BlackScreen::startFadeIn() { switchAction<&cEffectBs09BlackScreen::coActFadeIn>(this); }

QorCo cEffectBs09BlackScreen::coActAppear(QorTask::QorCoArgs&) {
    // Following the camera needs its own coroutine, since this one sleeps in waitProc between the
    // alpha steps.
    startCo<&cEffectBs09BlackScreen::coSubMove>(this, kGroupAction2);
    createObjSeq(kSkyOsb, 7, 0);
    playObjSeq(kCloudFront, 0);
    for (int32_t c : {M::kModColorR, M::kModColorG, M::kModColorB}) motion.startMove(c, M::kLinear, 1, 0.0f, 1.0f);
    motion.startMove(M::kModColorA, M::kLinear, 1, 0.25f, 1.0f);
    // Darkens in steps, not smoothly: alpha 0.25 at the start, then 0.5, 0.75 and 1 at intervals
    // of 10, so it is fully opaque after about 30. The work outlives this coroutine and stays
    // until startFadeIn or the loss of its owner.
    for (float alpha : {0.5f, 0.75f, 1.0f}) {
        co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);
        motion.startMove(M::kModColorA, M::kLinear, 1, alpha, 1.0f);
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);
    co_return;
}

QorCo cEffectBs09BlackScreen::coSubMove(QorTask::QorCoArgs&) {
    for (;;) {
        if (owner.get() == nullptr) {
            requestEnd();
            co_return;
        }
        placeBelowCamera();
        co_await qorNextFrame();
    }
}

// Places the screen and tests the owner itself, without relying on coSubMove. The work ends when
// alpha has reached 0 or the cloud is gone, whichever comes first.
QorCo cEffectBs09BlackScreen::coActFadeIn(QorTask::QorCoArgs&) {
    motion.startMove(M::kModColorA, M::kAccelerate, 1, 0.0f, 10.0f);
    while (owner.get() != nullptr && motion.hasTrack(M::kModColorA)) {
        placeBelowCamera();
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Priority cloud

cEffBs09PrioCloud* cEffBs09PrioCloud::create() {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    return addToEffects(new cEffBs09PrioCloud());
}

cEffBs09PrioCloud::cEffBs09PrioCloud() : cEffWork(0, 0, 0, 0) {
    subKind = kSkySubKind;
    setPosition(QorVec3(0.0f, 0.0f, 0.0f));
    switchAction<&cEffBs09PrioCloud::cActAppear>(this);
}

QorCo cEffBs09PrioCloud::cActAppear(QorTask::QorCoArgs&) {
    createObjSeq(kSkyOsb, 20, 0);
    playObjSeq(kCloudFront, 0);
    // Counts in scaled time: 60 frames at a time scale of 1, 120 at 0.5. The cloud is held 128
    // below the camera meanwhile.
    for (float countdown = 60.0f; countdown > 0.0f;) {
        const QorVec3 c = camera();
        setPosition(QorVec3(c.x, c.y - 128.0f, c.z));
        countdown -= getTimeScale();
        co_await qorNextFrame();
    }
    // From here the Y track moves the cloud and the camera is no longer followed; the end of that
    // track ends the work.
    motion.startMove(M::kPositionY, M::kAccelerate, 0, 368.0f, 60.0f);
    while (motion.hasTrack(M::kPositionY)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace EffBs09
