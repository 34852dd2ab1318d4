// Boss 09's way into its room: the sky and the clouds, the opening procession with the boss as
// a shadow among the figures, the silhouette rising through the screen and the drop from far
// above; and the camera's slow sway for the whole fight.
#include <cfloat>
#include <cmath>
#include <numbers>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/Bs09Sound.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/bs09/cEffBs09OneShot.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

namespace BS09 {

namespace {

using namespace Bs09Label;
using M = QorObjMotion;

constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.5f, 1.0f)};
constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 48.0f, 64.0f, 48.0f}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, hashNameConst("head"), 0, 0, 0x1010010, 0};

constexpr std::pair<uint32_t, uint32_t> kJumpCues[] = {
    {0x45ff170au, 0x8002}, {0x45ff1797u, 0x8003}, {0x46005fdbu, 0x8004}, {0x45fe8e72u, 0x8001}};

// Both hops of the opening use this one set of cues, so they sound alike.
void playJumpCues(cWork& work) {
    for (const auto& [cue, bank] : kJumpCues) Bs09Sound::play(work, cue, bank);
}

// Walks from application to scene to camera and gives null as soon as one link is missing, so
// callers have to test the result.
cTaskCamera* sceneCamera() {
    sApplication* app = sApplication::instance();
    cScene* scene = app != nullptr ? app->getCurrentScene() : nullptr;
    return scene != nullptr ? scene->params().camera : nullptr;
}

// The test for a motion comes first, so a boss with no vertical motion counts as not rising and a
// wait on this ends.
bool isRising(const cWork& work) { return work.hasSpeed(M::kPositionY) && work.getSpeed(M::kPositionY) > 0.0f; }

}  // namespace

// Gives the boss and its parts one brightness: 0 turns them into a black silhouette, 1 brings
// their colours back. A null parts pointer is skipped.
void cBs09::setBodyColour(float value) {
    for (cWork* w : {static_cast<cWork*>(this), static_cast<cWork*>(parts.get())}) {
        if (w == nullptr) continue;
        for (int32_t c : {M::kModColorR, M::kModColorG, M::kModColorB}) w->motion.startMove(c, M::kLinear, 1, value, 1.0f);
    }
}

QorCo cBs09::coActApp(QorTask::QorCoArgs&) {
    bgCloud = EffBs09::cEffBs09BgCloud::SPtr(EffBs09::cEffBs09BgCloud::create(this));
    // Held weakly, so this cloud decides its own end; the wait below lasts until the pointer reads
    // null.
    QorTWeakPointer<EffBs09::cEffBs09PrioCloud> prioCloud(EffBs09::cEffBs09PrioCloud::create());

    visible = 0;
    HitParam::cHitParams& hit = *getHitParams();
    hit.setDefenceTable(kDefence);
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;
    attachHitParamsToObjSeq(headKey);
    // The boss takes no part in hits until the footings stand. After that it is active with attack
    // and damage masked out, and damage is let in only after the drop into the room.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    footingMaster = QorTSharedPointer<cWork>(roomLinks().createFootingMaster(isHardBossDifficulty(), getPosition(), this));
    roomLinks().createCeil(this);

    while (prioCloud.get() != nullptr) co_await qorNextFrame();
    // Without footings there is nothing to wait for.
    if (Bs09FootingBlock* block = footings()) block->appearSignal = 1;
    // The block is fetched anew on each pass, so a master that goes away ends the wait instead of
    // leaving a dead pointer. With hardFlag set 13 standing footings are enough, otherwise it
    // takes 15.
    for (;;) {
        const Bs09FootingBlock* block = footings();
        if (block == nullptr || block->standingCount == (block->hardFlag != 0 ? 13 : 15)) break;
        co_await qorNextFrame();
    }

    // The sway runs in its own group, which startAction leaves alone, so it lasts across the
    // attacks.
    startCo<&cBs09::coPostCameraMove>(this, kGroupCamera);
    hits().flags |= kHitActive;
    hits().flags &= static_cast<uint8_t>(~(kHitAttack | kHitDamage));

    while (!isBattleState(kStateOpening)) co_await qorNextFrame();

    // The opening: the boss is one of the procession's shadows.
    visible = 1;
    playPose(kPoseOpeningSmall);
    if (bgCloud) bgCloud->setListedPartsRenderPassStaggered();
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(6);
    {
        const QorVec3 p = getPosition();
        // The first hop starts 64 to the right of home and moves 128 left, so it ends 64 to the
        // left. The second covers 160 and ends 96 to the right.
        placeAt(QorVec3(homePosition.x + 64.0f, homePosition.y - 32.0f, p.z));
    }
    for (uint8_t i = 0; i < EffBs09::cEffBs09Chase::kWave; ++i) EffBs09::cEffBs09Chase::create(getPosition(), i, 0);
    setSpeedAccel(M::kPositionY, 2.5f, getGravity() * 0.5f, FLT_MAX);
    motion.startMove(M::kPositionX, M::kLinear, 0, -128.0f, 62.0f);
    playJumpCues(*this);
    while (hasSpeed(M::kPositionX)) co_await qorNextFrame();
    // The vertical motion does not end with the horizontal one and would go on falling, so it is
    // stopped by hand before the boss is placed for the next hop.
    motion.stopMove(M::kPositionY);
    placeAt(getPosition() - QorVec3(0.0f, 40.0f, 0.0f));
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);

    for (uint8_t i = 0; i < EffBs09::cEffBs09Chase::kWave; ++i) EffBs09::cEffBs09Chase::create(getPosition(), i, 1);
    playPose(kPoseOpeningBig);
    setSpeedAccel(M::kPositionY, 7.0f, getGravity(), FLT_MAX);
    motion.startMove(M::kPositionX, M::kLinear, 0, 160.0f, 100.0f);
    playJumpCues(*this);
    while (isRising(*this)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(8);
    while (hasSpeed(M::kPositionX)) co_await qorNextFrame();
    motion.stopMove(M::kPositionY);
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(12);
    if (bgCloud) bgCloud->setListedPartsRenderPass();

    co_await qorCall<&cBs09::coActScreenIn>(this);
    hits().flags |= kHitDamage;
    // The fight does not begin here at once: state 6 is announced, and the first action waits
    // until state 7 has been set from elsewhere.
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();
    startNextAction();
    co_return;
}

// The caller owns the counter. Started at 24 it beats on the first call; after a beat it climbs
// from 0 again, so with a delta of 1 the next beat falls on the 25th call.
void cBs09::beat(float& counter) {
    if (counter < 24.0f) {
        counter += getDeltaTime();
        return;
    }
    Bs09Sound::rumble(0.5f, 24.0f, 0);
    Bs09Sound::play(*this, {{0x49458be6u, 0x8002}, {0x49458c73u, 0x8003}, {0x4946d4b7u, 0x8004}, {0x4945034eu, 0x8001}});
    counter = 0.0f;
}

// Serves both the opening and the return after the death scythe. All heights are measured from
// homePosition, so that has to be final before the call. On return the boss stands exactly at home
// with anchorPosition equal to it.
QorCo cBs09::coActScreenIn(QorTask::QorCoArgs&) {
    placeAt(homePosition - QorVec3(0.0f, 240.0f, 0.0f));
    if (parts) parts->slowDebris = 1;
    co_await qorCall<&QorWorkBase::waitProc>(this, 2.0f);

    visible = 1;
    if (parts) {
        for (Column c : {kCrown, kWaist, kHorn, kBody, kArm, kWing, kHip, kHand}) parts->setPartVisible(true, kPartKeys[c]);
        parts->debris = 0;
    }
    playPose(kPoseBasic);

    // The silhouette rises behind the clouds.
    setBodyColour(0.0f);
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(10);
    if (parts) parts->setRenderPasses(true);
    // getMaxSpeedY returns this value. The drop covers 620 units in 30 frames, about 20.7 a frame,
    // which the usual limit of 8 would not allow; the limit goes back to 8 for the last climb.
    verticalSpeedLimit = 64.0f;
    motion.startMove(M::kPositionY, M::kAccelerate, 0, 128.0f, 24.0f);
    Bs09Sound::play(*this, {{0xa0c548f9u, 0x8002}, {0xa0c54986u, 0x8003}, {0xa0c4c061u, 0x8001}}, 30.0f);
    // The flight on keeps the speed the rise last had and covers 960 units.
    float speed = 0.0f;
    // The speed is noted while the move is still running, since it can't be read back once the
    // move has ended.
    while (hasSpeed(M::kPositionY)) {
        anchorPosition = getPosition();
        speed = getSpeed(M::kPositionY);
        co_await qorNextFrame();
    }
    // Time is distance over speed: at a speed of 10 the 960 units take 96 frames. The test keeps a
    // zero speed out of the division, and the next loop then ends at once.
    if (speed > 0.0f) setSpeed(M::kPositionY, speed, 960.0f / speed);
    while (hasSpeed(M::kPositionY)) {
        Bs09Sound::rumble(0.25f, 1.0f, kVibComing);
        anchorPosition = getPosition();
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);

    // The drop from far above.
    placeAt(homePosition + QorVec3(0.0f, 620.0f, 0.0f));
    setBodyColour(1.0f);
    if (QorObjSeq* head = getObjSeq(headKey)) head->setRenderPass(12);
    if (parts) {
        parts->setRenderPasses(false);
        parts->debris = 1;
    }
    motion.startMove(M::kPositionY, M::kLinear, 0, -620.0f, 30.0f);
    // Starting full makes the first beat fall together with the start of the drop.
    float beatCounter = 24.0f;
    float amplitude = 0.0f;
    while (hasSpeed(M::kPositionY)) {
        anchorPosition = getPosition();
        beat(beatCounter);
        shakeCamera(amplitude, 1.0f);
        // The shake grows with the fall, reaching about 0.25 after 30 passes.
        amplitude += 1.0f / 120.0f;
        co_await qorNextFrame();
    }
    // The boss sinks 32 below home before it climbs back, which softens the landing.
    motion.startMove(M::kPositionY, M::kDecelerate, 0, -32.0f, 45.0f);
    while (hasSpeed(M::kPositionY)) {
        anchorPosition = getPosition();
        beat(beatCounter);
        co_await qorNextFrame();
    }
    if (parts) parts->slowDebris = 0;
    verticalSpeedLimit = 8.0f;
    // The distance is taken from where the boss really is, and the placement after the loop
    // removes any remainder.
    motion.startMove(M::kPositionY, M::kAccelerate, 0, homePosition.y - getPosition().y, 60.0f);
    while (hasSpeed(M::kPositionY)) {
        anchorPosition = getPosition();
        beat(beatCounter);
        co_await qorNextFrame();
    }
    placeAt(homePosition);
    anchorPosition = homePosition;
    co_return;
}

// Has no end of its own; stopping kGroupCamera ends it. The centre of the sway is read once at the
// start, so after the camera has moved to another place this has to be started again.
QorCo cBs09::coPostCameraMove(QorTask::QorCoArgs&) {
    // The camera task's own place: the sway holds around where the camera stands now.
    QorVec3 base;
    if (cTaskCamera* camera = sceneCamera()) base = camera->params().position;
    else getCameraPosition(base);
    for (float t = 0.0f;; t += getDeltaTime()) {
        const float period = getParamValue(kSheetP3, kCameraPeriod);
        const float width = getParamValue(kSheetP3, kCameraWidth);
        // A period of 0 gives no sway instead of a division by zero. With a period of 120 and a
        // width of 8, the camera is 8 up at t = 30 and 8 down at t = 90.
        const float dy = period != 0.0f ? std::sin(2.0f * std::numbers::pi_v<float> * t / period) * width : 0.0f;
        if (cTaskCamera* camera = sceneCamera()) camera->params().focusPoint = base + QorVec3(0.0f, dy, 0.0f);
        co_await qorNextFrame();
    }
}

}  // namespace BS09
