// Boss 09's change of battlefield, once a fight below 40 % of its life: it flies out of the top
// of the screen, returns as a scythe-bearer under a darkened sky and swings a scythe as wide as
// the screen; the camera goes one screen down with the boss's home, the boss drops in again and
// breaks footings with a thunder.
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/Bs09Sound.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/bs09/cEshBs09.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

namespace BS09 {

namespace {

using namespace Bs09Label;
using M = QorObjMotion;

constexpr uint8_t kHoldScythe = 3;
// One bit per footing: 0x6600 sets bits 9, 10, 13 and 14, and the hard mask adds bits 4 and 5.
constexpr uint16_t kBreakMask = 0x6600;
constexpr uint16_t kBreakMaskHard = 0x6630;

constexpr cLabelWord kThunderBefore{"足場破壊雷発生前時間"};
constexpr cLabelWord kThunderWarn{"足場破壊雷予兆時間"};
constexpr cLabelWord kThunderHold{"足場破壊雷持続時間"};
constexpr cLabelWord kThunderAfter{"足場破壊雷余韻時間"};
constexpr cLabelWord kVibRise{"Bs09 デスサイズ上昇"};
constexpr cLabelWord kVibThunder{"Bs09 足場破壊雷"};

float p2Scythe(uint32_t name) { return getParamValue(kSheetP2, name); }

cScene* currentScene() {
    sApplication* app = sApplication::instance();
    return app != nullptr ? app->getCurrentScene() : nullptr;
}

cTaskCamera* sceneCameraScythe() {
    cScene* scene = currentScene();
    return scene != nullptr ? scene->params().camera : nullptr;
}

}  // namespace

// Runs the whole change of battlefield in one go and ends in the footing-break thunder. The boss
// takes no damage from the climb until the camera is down, and the camera's descent runs beside it
// as a coroutine of its own.
QorCo cBs09::coActDeathScythe(QorTask::QorCoArgs&) {
    attack = kAttackDeathScythe;
    isFlyBeamActive = false;
    playPose(kPoseBasic);
    if (Bs09FootingBlock* block = footings()) block->holdMode = kHoldScythe;
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    motion.startMove(M::kPositionY, M::kAccelerate, 0, 650.0f, 120.0f);
    Bs09Sound::play(*this, {{0xa0c548f9u, 0x8002}, {0xa0c54986u, 0x8003}, {0xa0c4c061u, 0x8001}});
    if (currentScene() != nullptr) Bs09Sound::rumble(0.5f, 120.0f, kVibRise);
    float timer = 0.0f;
    // One timer serves both loops: the climb takes 120, the boss then waits out of sight, and the
    // debris stops at 270 of the 300.
    for (; timer < 270.0f; timer += getDeltaTime()) {
        anchorPosition = getPosition();
        co_await qorNextFrame();
    }
    if (parts) parts->debris = 0;
    for (; timer < 300.0f; timer += getDeltaTime()) {
        anchorPosition = getPosition();
        co_await qorNextFrame();
    }

    // The scythe-bearer rises from below.
    if (bgCloud) {
        for (const cLabelWord& cloud : {kClouds[3], kClouds[4]})
            if (QorObjSeq* seq = bgCloud->getObjSeq(cloud)) seq->setRenderPass(9);
    }
    // The scythe-bearer is drawn by the head sprite alone. The parts stay hidden until
    // coActScreenIn shows them again.
    if (parts)
        for (Column c : {kCrown, kWaist, kHorn, kBody, kArm, kWing, kHip, kHand}) parts->setPartVisible(false, kPartKeys[c]);
    playObjSeq(kDeathScytheHead[0], headKey);
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(5);
    Bs09Sound::play(*this, 0x115c0706u, 0x8001);
    {
        const QorVec3 p = getPosition();
        // A boss that left from home height is 650 above it now, so this puts it 250 below, and
        // the rise of 300 brings it to 50 above.
        placeAt(QorVec3(p.x, p.y - 900.0f, p.z));
    }
    motion.startMove(M::kPositionY, M::kDecelerate, 0, 300.0f, 60.0f);
    while (hasSpeed(M::kPositionY)) {
        anchorPosition = getPosition();
        co_await qorNextFrame();
    }
    if (bgCloud) bgCloud->setListedPartsRenderPass();
    co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);

    if (bgCloud) bgCloud->phaseRequest = EffBs09::cEffBs09BgCloud::kWhiteOut;
    if (Bs09FootingBlock* block = footings()) block->deathScytheStage = 1;
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    playObjSeq(kDeathScytheHead[1], headKey);
    Bs09Sound::play(*this, {{0xd2a33c58u, 0x8003}, {0xd2a2b333u, 0x8001}});
    {
        // Waits for what is left of the animation just started, or not at all if the head has no
        // player.
        const QorObjSeq::QorPlayer* standby = getObjSeqPlayer(headKey);
        co_await qorCall<&QorWorkBase::waitProc>(this, standby != nullptr ? standby->length - standby->time : 0.0f);
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);
    if (bgCloud) bgCloud->phaseRequest = EffBs09::cEffBs09BgCloud::kBlackOut;
    // The last four head labels, indices 2 to 5, are shown for 10 each, 40 in all.
    for (int i = 2; i < 6; ++i) {
        playObjSeq(kDeathScytheHead[i], headKey);
        co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);
    }

    // The swing.
    {
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        // The height comes from the camera and not from the boss, so the scythe crosses the same
        // part of the screen wherever the boss hovers.
        EshBs09::cEshBs09DeathScythe::create(QorVec3(p.x, camera.y - kScreenRangeY + 80.0f, p.z), this);
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);

    // One screen down.
    if (Bs09FootingBlock* block = footings()) block->deathScytheStage = 3;
    visible = 0;
    // The sway and the descent both write the camera's focus point, so the sway has to stop first.
    // The descent starts it again when it is done.
    stopCoroutines(kGroupCamera);
    // Cleared before the start and not after it: without a camera the descent can set the flag at
    // once, and clearing it later would leave the wait below without an end.
    cameraMoveDone = false;
    startCo<&cBs09::coActDeathScytheCameraMove>(this, kGroupCamera);
    if (Bs09FootingBlock* block = footings()) block->deathScytheStage = 4;
    if (bgCloud) bgCloud->phaseRequest = EffBs09::cEffBs09BgCloud::kReturn;
    co_await qorCall<&QorWorkBase::waitProc>(this, 6.0f);
    // Home goes down by the same 240 as the camera's target, so whatever is measured from home,
    // such as the drop in coActScreenIn, fits the new screen.
    homePosition.y -= 240.0f;
    placeAt(homePosition);
    anchorPosition = getPosition();
    if (Bs09FootingBlock* block = footings()) block->deathScytheStage = 0;
    while (!cameraMoveDone) co_await qorNextFrame();

    hits().flags |= kHitDamage;
    visible = 1;
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(12);
    if (parts) parts->debris = 1;
    co_await qorCall<&cBs09::coActScreenIn>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    startAction<&cBs09::coActFootingBreakThunder>();
    co_return;
}

// Lowers the camera in two stages: it first follows its focus to within 60 of the target, then is
// led down in fixed steps. The boss is released after the first stage, so the last stretch
// overlaps with its return.
QorCo cBs09::coActDeathScytheCameraMove(QorTask::QorCoArgs&) {
    cTaskCamera* camera = sceneCameraScythe();
    // Without a camera there is nothing to wait for.
    if (camera == nullptr) {
        cameraMoveDone = true;
        co_return;
    }
    const QorVec3 target = camera->getPosition() - QorVec3(0.0f, 240.0f, 0.0f);
    camera->params().focusMode = cTaskCamera::kFocusFollow;
    camera->params().limitsEnabled = true;
    co_await qorNextFrame();
    for (;;) {
        // Fetched anew after each wait, since the scene or its camera may have changed in the
        // meantime.
        camera = sceneCameraScythe();
        if (camera == nullptr || camera->getPosition().y <= target.y + 60.0f) break;
        co_await qorNextFrame();
    }
    // Set even when the camera has gone, because the scythe's action is waiting for it.
    cameraMoveDone = true;
    if (camera == nullptr) co_return;
    QorVec3 moving = camera->getPosition();
    camera->clearFixedPoint();
    for (;;) {
        camera = sceneCameraScythe();
        if (camera == nullptr) co_return;
        if (camera->getPosition().y <= target.y) break;
        // Four units per pass, so the remaining 60 take about 15 passes. The loop ends by where
        // the camera really is, and the focus is then put exactly on the target.
        moving.y -= 4.0f;
        camera->params().focusPoint = moving;
        co_await qorNextFrame();
    }
    camera->params().focusPoint = target;
    // Started only now, because the sway takes the camera's place at its start as its centre.
    startCo<&cBs09::coPostCameraMove>(this, kGroupCamera);
    co_return;
}

// Uses the same poses 9, 10 and 11 as the lance and its thunder: stand-by, hold and end. The
// footings break after the two waits together, when the hold begins.
QorCo cBs09::coActFootingBreakThunder(QorTask::QorCoArgs&) {
    attack = kAttackFootingBreakThunder;
    isFlyBeamActive = false;
    playPose(9);
    const bool hard = isHardBossDifficulty();
    EshBs09::cEshBs09FootingBreakThunder::create(getPosition(), hard, this);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2Scythe(kThunderBefore));
    co_await qorCall<&QorWorkBase::waitProc>(this, p2Scythe(kThunderWarn));
    playPose(10);
    if (Bs09FootingBlock* block = footings()) {
        const uint16_t mask = hard ? kBreakMaskHard : kBreakMask;
        // The same two fields as for the lance, but this action asks for no regrowth afterwards.
        block->brokenBits |= mask;
        block->breakRequestBits |= mask;
    }
    Bs09Sound::rumble(1.0f, p2Scythe(kThunderHold), kVibThunder);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2Scythe(kThunderHold));
    playPose(11);
    co_await qorCall<&QorWorkBase::waitProc>(this, 24.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2Scythe(kThunderAfter));
    goToStay();
    co_return;
}

}  // namespace BS09
