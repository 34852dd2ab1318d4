// Boss 01's last attacks: the dying reaction, then either rows of bolts and a charge into the
// wall (split in two by a finishing blow during the charge) or the ally's lance.
#include <algorithm>

#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EffFlashLine.h"
#include "game/boss/bs01/cBs01EffOneShot.h"
#include "game/boss/bs01/cBs01EffSpritBody.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs01 {

namespace {

constexpr int32_t kLastAttackEaseInOut = 2;
// Indices for getParam, not frame counts.
constexpr int32_t kDyingWarning = 15, kDyingStrike = 16, kDyingInterval = 17, kChargeWait = 19, kChargeAccel = 20;
constexpr float kRowOfTwoX = 11824.0f;
constexpr float kRowOfThreeX = 11856.0f;
constexpr float kBoltSpacing = 64.0f;
constexpr float kRoarPeriod = 18.0f;
constexpr float kHeadSettle = 10.0f;
constexpr float kSlowRate = 0.1f;
constexpr float kSlowFrames = 60.0f;
constexpr cLabelWord kVibrationRow{"Bs01死に際の一撃落雷"};
constexpr cLabelWord kVibrationCrash{"Bs01壁に激突"};
constexpr cLabelWord kVibrationShock{"Bs01一閃"};
constexpr cLabelWord kDamageEffect{"Damage Effect"};
constexpr cLabelWord kFragments[6] = {"tackle_head_fragment1", "tackle_head_fragment2", "tackle_head_fragment3",
                                      "tackle_head_fragment4", "tackle_head_fragment5", "tackle_head_fragment6"};

// Quadratic ease from b to target for t from 0 to 1, speeding up in the first half and slowing in
// the second. From 0 to 10 it gives 1.25 at t 0.25, 5 at 0.5 and 10 at 1. Past 1 the curve turns
// back, to about 9.8 at 1.1.
float easeInOut(float b, float target, float t) {
    const float c = target - b;
    const float u = 2.0f * t;
    return u < 1.0f ? b + c / 2.0f * u * u : b - c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

// Null when there is no application, so callers test the result on each use.
cScene* currentScene() {
    sApplication* application = sApplication::instance();
    return application != nullptr ? application->getCurrentScene() : nullptr;
}

}  // namespace

// The beat between two rows of bolts in coActLastAttackDefault.
float cBs01::dyingPeriod() { return getParam(kDyingInterval) + getParam(kDyingWarning) + getParam(kDyingStrike); }

// Common start of both endings. It stops the running attacks, plays the dying reaction for 90 and
// the stay pose for 20, brings the head to a set point over 60, and then chooses the action by
// isAllyAssistBattle.
QorCo cBs01::coActLastAttack(QorTask::QorCoArgs&) {
    playDefeatSounds();
    setHeadSway(false);
    breathRestart = 0;
    // The breath polls this flag and the laser control polls arrowFlag, so clearing the two ends
    // those works when they next run.
    flameFlag = 0;
    arrowRestart = 0;
    arrowFlag = 0;
    clearGroundFires();
    setObjSeqVisible(false, 1);
    BossShared::setPartRate(*this, 0, 1.0f);
    playObjSeq(Bs01Label::kDeadBody, 0);
    playHeadAnim(Bs01Label::kDeadHead);
    requestTailEnd();
    co_await qorCall<&cBsWork::coWaitProc>(this, 90.0f);
    playObjSeq(Bs01Label::kStayBody, 0);
    playHeadAnim(Bs01Label::kStayHead);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);

    QorVec3 target;
    if (QorObjSeq* seq = getObjSeq(0)) target = QorVec3(seq->localMatrix.m[3][0], seq->localMatrix.m[3][1], seq->localMatrix.m[3][2]);
    target = target + (isAllyAssistBattle() ? QorVec3(-116.0f, 128.0f, 0.0f) : QorVec3(-96.0f, 128.0f, 0.0f));
    headMoveElapsed = 0.0f;
    QorVec3 h;
    getHeadOffset(&h);
    // The move is given as the way still to go: from an offset of (-40, 100) to a target of (-96,
    // 128) it is (-56, 28).
    co_await qorCall<&cBs01::coActMoveHead>(this, 60.0f, target - h, kLastAttackEaseInOut);
    setBattleState8();
    if (isAllyAssistBattle()) switchAction<&cBs01::coActLastAttackAllyAssist>(this);
    else switchAction<&cBs01::coActLastAttackDefault>(this);
    co_return;
}

// Calls three rows of bolts one dyingPeriod apart while the body gets ready, then charges left
// until the crash. Waits between the rows subtract the time already spent, so a change to one of
// the steps must be carried into the subtraction after it.
QorCo cBs01::coActLastAttackDefault(QorTask::QorCoArgs&) {
    playHeadAnim(Bs01Label::kCallthunderHead);
    BossShared::playFromTime(*this, 0, Bs01Label::kCallthunderBody, 12.0f);
    callThunderRow(kRowOfTwoX, 2);
    co_await qorCall<&cBsWork::coWaitProc>(this, 18.0f);
    playSound(0x5040b5d5u, 0x8001);
    // With a period of 100 this waits 82, so the second row comes 100 after the first. A period
    // under 18 gives 0 and not a negative wait.
    co_await qorCall<&cBsWork::coWaitProc>(this, std::max(dyingPeriod() - 18.0f, 0.0f));

    callThunderRow(kRowOfThreeX, 3);
    const float fifth = dyingPeriod() / 5.0f;
    co_await qorCall<&cBsWork::coWaitProc>(this, fifth);

    playObjSeq(Bs01Label::kTackleStandbyBody, 0);
    startHeadMove(40.0f, QorVec3(-16.0f, -112.0f, 0.0f), kLastAttackEaseInOut);
    playHeadAnim(Bs01Label::kTackleStandbyHead);
    playSound(0x721d0c63u, 0x8002);
    playSound(0x721d0cf0u, 0x8003);
    playSound(0x721e5534u, 0x8004);
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kChargeWait));

    playObjSeq(Bs01Label::kTackleStandbyBackbody, 0);
    motion.startMove(QorObjMotion::kPositionX, 0, 0, 32.0f, 64.0f);
    // Fills up the second beat: with a period of 100 and a charge wait of 30, 20 and 30 have
    // passed and 50 remain. If the steps already exceed the period, the third row simply follows
    // at once.
    co_await qorCall<&cBsWork::coWaitProc>(this, std::max(dyingPeriod() - (fifth + getParam(kChargeWait)), 0.0f));
    callThunderRow(kRowOfTwoX, 2);

    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    while (isHeadMoveRunning()) co_await qorNextFrame();
    // The charge writes the head offset itself on each pass, so the head move has to be over
    // before it begins.
    currentHeadMove = nullptr;
    while (motion.hasTrack(QorObjMotion::kPositionX)) co_await qorNextFrame();
    motion.stopPositionMoves();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kChargeWait));

    // The charge.
    const float a = getParam(kChargeAccel);
    playObjSeq(Bs01Label::kTackleBody, 0);
    playHeadAnim(Bs01Label::kTackleHead);
    setSpeedAccel(QorObjMotion::kPositionX, 0.0f, -a, QorObjMotion::kNeverEnds);
    // Stays up through the charge; the crash below and coActLastAttackSprit both clear it.
    splitWindow = 1;
    enableHeadDamage();
    QorVec3 camera;
    getCameraPosition(camera);
    // The camera is read once before the charge, so the wall stays in place even if the view
    // moves. The body stops 120 to the right of this line.
    const float crashLine = camera.x - kScreenRangeX;
    float clock = 0.0f;
    float roar = 0.0f;
    QorVec3 s;
    getHeadOffset(&s);
    // The offset is mirrored by the direction bits: with directionFlags 1 the head settles 56 to
    // the left and 32 up, with 0 it goes 56 to the right and 32 up.
    const QorVec3 settled = s + QorVec3(56.0f * ((movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f),
                                        32.0f * ((movement().directionFlags & 2u) != 0 ? -1.0f : 1.0f), 0.0f);
    for (;;) {
        if (clock <= kHeadSettle) {
            clock += getDeltaTime();
            const float t = clock / kHeadSettle;
            setHeadOffset(QorVec3(easeInOut(s.x, settled.x, t), easeInOut(s.y, settled.y, t), 0.0f));
        }
        roar -= getDeltaTime();
        if (roar <= 0.0f) {
            playSound(0x6a6ee8d4u, 0x8003);
            playSound(0x6a703118u, 0x8004);
            playSound(0x6a6e5fafu, 0x8001);
            // The timer begins at 0, so the roar starts with the first pass of the charge and
            // repeats after 18.
            roar = kRoarPeriod;
        }
        if (getPosition().x <= crashLine + 120.0f) break;
        co_await qorNextFrame();
    }

    // The crash.
    setBattleState(kStateLastAttackEnd);
    // Written outright because the easing advances in frame steps and the crash can come before it
    // has finished. spawnHeadFragments reads this offset, so it must be set before that call.
    setHeadOffset(settled);
    motion.stopPositionMoves();
    splitWindow = 0;
    spawnNeckBlood();
    spawnHeadFragments();
    setPartsActive(false);
    playObjSeq(Bs01Label::kTackleDeadBody, 0);
    playSound(0x46cf0eb4u, 0x8003);
    playSound(0x46d056f8u, 0x8004);
    playSound(0x46ce858fu, 0x8001);
    // The extra 20 matches the wait after the label, so the shaking covers the time up to the
    // switch to coActDead. A label of 40 gives 60.
    const float shake = BossShared::labelLength(*this, 0, Bs01Label::kTackleDeadBody) + 20.0f;
    vibrate(0.5f, shake, kVibrationCrash);
    shakeCamera(4.0f, shake);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    switchAction<&cBs01::coActDead>(this);
    co_return;
}

// The split ending: it freezes the fight into slow motion, removes the parts, sends one half off
// to the left as its own work and lets the body fall. It goes to coActDead once the half has ended
// and the body has sunk out of view.
QorCo cBs01::coActLastAttackSprit(QorTask::QorCoArgs&) {
    // Cleared before the first wait, so the hits are off during the slow motion.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    splitWindow = 0;
    clearOffsetPoint();
    playSound(0x130b6476u, 0x8002);
    playSound(0x130b6503u, 0x8003);
    playSound(0x130cad47u, 0x8004);
    playSound(0x130adbdeu, 0x8001);
    setBattleState(kStateLastAttackEnd);
    for (uint32_t key : {0u, 1u})
        if (QorObjSeq* seq = getObjSeq(key)) seq->setRenderPass(20);
    const auto passOf = [](cWork* part) {
        if (part == nullptr) return;
        if (QorObjSeq* seq = part->getObjSeq(0)) seq->setRenderPass(20);
    };
    passOf(head.get());
    passOf(necks[0].get());
    passOf(necks[1].get());
    passOf(tail.get());

    // Without a current scene there is no slow motion to wait for: the split goes on at once.
    if (currentScene() != nullptr) {
        // Lets a slow motion that is already running finish before a new one is set. The scene is
        // fetched again on each pass because it may be gone after a wait.
        while (cScene* scene = currentScene()) {
            if (scene->isSlowMotionOver()) break;
            co_await qorNextFrame();
        }
        if (cScene* scene = currentScene()) {
            scene->setSlowMotion(kSlowRate, kSlowFrames);
            while (cScene* now = currentScene()) {
                if (now->isSlowMotionOver()) break;
                co_await qorNextFrame();
            }
            if (cScene* now = currentScene()) now->clearSlowMotion();
        }
    }

    setHeadActive(false);
    setNeckActive(0, false);
    setNeckActive(1, false);
    setTailActive(false);
    spawnHeadBlood();
    // The half takes the body's horizontal speed as it is at this moment; stopping the motion
    // before this line would make it start from rest.
    QorTWeakPointer<cWork> half = spawnSplitBody();
    playObjSeq(Bs01Label::kSplitBody1, 0);
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -0.1f, QorObjMotion::kNeverEnds);
    while (half.get() != nullptr) co_await qorNextFrame();
    for (;;) {
        QorVec3 camera;
        getCameraPosition(camera);
        // The limit is one kScreenRangeY below the lower screen edge. Unlike the half's limit it
        // follows the camera, which is read on each pass.
        if (getPosition().y + kScreenRangeY <= camera.y - kScreenRangeY) break;
        co_await qorNextFrame();
    }
    switchAction<&cBs01::coActDead>(this);
    co_return;
}

// The ally's ending, kept in step through the battle state. This action announces the flash and
// the lance's strike, then holds until kStateAllyReleased and kStateAllyDone are set from outside
// it, so it does not go on to the shock or the end without them.
QorCo cBs01::coActLastAttackAllyAssist(QorTask::QorCoArgs&) {
    BossShared::playFromTime(*this, 0, Bs01Label::kCallthunderBody, 12.0f);
    playHeadAnim(Bs01Label::kCallthunderHead);
    // 150 is the sum of the two waits below, 18 and 132.
    vibrate(0.5f, 150.0f, kVibrationRow);
    shakeCamera(2.0f, 150.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 18.0f);
    playSound(0x5040b5d5u, 0x8001);
    co_await qorCall<&cBsWork::coWaitProc>(this, 132.0f);

    hits().flags &= static_cast<uint8_t>(~kHitActive);
    clearOffsetPoint();
    setPartsActive(false);
    playObjSeq(Bs01Label::kDeadPalvenaDemoSting, 0);
    // If there is no effect layer the pointer is empty, both waits on it pass at once and the
    // states are still set in order.
    QorTWeakPointer<cWork> line = spawnFlashLine();
    const auto flashing = [&]() {
        auto* flash = static_cast<EffBs01::cBs01EffFlashLine*>(line.get());
        return flash != nullptr && flash->flashing;
    };
    while (line.get() != nullptr && !flashing()) co_await qorNextFrame();
    setBattleState9();
    // Started while the sting label is on, which is the condition that coroutine runs on; the
    // shock label further down ends it.
    startCo<&cBs01::coLanceDamageBlood>(this, kGroupWatch);
    while (line.get() != nullptr) co_await qorNextFrame();
    setBattleState(kStateLanceStruck);

    while (!isBattleState(kStateAllyReleased)) co_await qorNextFrame();
    playObjSeq(Bs01Label::kDeadPalvenaDemoShock, 0);
    vibrate(0.5f, BossShared::labelLength(*this, 0, Bs01Label::kDeadPalvenaDemoShock), kVibrationShock);
    while (!isBattleState(kStateAllyDone)) co_await qorNextFrame();
    playObjSeq(Bs01Label::kDeadPalvenaDemoEnd0, 0);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    playObjSeq(Bs01Label::kDeadPalvenaDemoEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    splitWindow = 0;
    setBattleState(kStateLastAttackEnd);
    switchAction<&cBs01::coActDead>(this);
    co_return;
}

// Puts a damage effect near the lance every 10 frames, up to 16 away on either side in x and y.
// The label is tested between waits, so the coroutine stops by itself when the body's label
// changes.
QorCo cBs01::coLanceDamageBlood(QorTask::QorCoArgs&) {
    while (getObjSeqLabel(0) == Bs01Label::kDeadPalvenaDemoSting) {
        QorVec3 p;
        getLancePos(&p);
        const float sx = (randomInt(0) & 1u) != 0 ? -1.0f : 1.0f;
        const float sy = (randomInt(0) & 1u) != 0 ? -1.0f : 1.0f;
        p.x += sx * randomFloat(16.0f);
        p.y += sy * randomFloat(16.0f);
        createCommonEffect(kDamageEffect, p, movement().directionFlags, 0, 2, 20);
        co_await qorCall<&cBsWork::coWaitProc>(this, 10.0f);
    }
    co_return;
}

// Lays a row from right to left, 64 apart. The row of two falls at 11824 and 11760, the row of
// three at 11856, 11792 and 11728, so standing in the gap of one row is standing under a bolt of
// the next. The height is looked up anew after each step to the left.
void cBs01::callThunderRow(float startX, int32_t count) {
    QorVec3 camera;
    getCameraPosition(camera);
    QorVec3 p = findStrikeY(QorVec3(startX, camera.y + kScreenRangeY, 0.0f));
    const float warning = getParam(kDyingWarning);
    const float strike = getParam(kDyingStrike);
    for (int32_t i = 0; i < count; ++i) {
        spawnThunder(p, warning, strike);
        p.x -= kBoltSpacing;
        p = findStrikeY(p);
    }
    vibrate(0.25f, strike, kVibrationRow);
}

void cBs01::spawnHeadFragments() {
    // The crash has just written the settled offset, which may lie left of the screen: the
    // fragments burst from where the head is shown, held inside the left edge.
    QorVec3 h;
    getHeadOffset(&h);
    // The head offset is relative to the body, so shownOffset gets it first and the position is
    // added afterwards to place the fragments in the world.
    h = cBs01Head::shownOffset(getPosition(), h) + getPosition();
    const float dx[6] = {0.0f, 0.0f, 16.0f, 16.0f, 32.0f, 32.0f};
    for (int i = 0; i < 6; ++i) {
        const uint32_t labels[2] = {kFragments[i].word, kFragments[i].word};
        const float r = randomFloat(i == 5 ? 3.0f : 4.0f);
        spawnDebris(kOsbName, QorVec3(h.x + dx[i], h.y, h.z), labels, 2, QorVec3(r, 6.0f, 0.0f), 0);
    }
}

namespace {
// Adds a blood spray at a world position, or nothing when the effect layer is missing. The local
// shared pointer ends with this function, so the layer has to keep the spray alive.
void addOneShot(cBs01& boss, const QorVec3& pos, int32_t pass) {
    if (!BossShared::hasSceneLayer(EffBs01::kEffectLayer)) return;
    EffBs01::cBs01EffOneShotParam param;
    param.owner = &boss;
    param.pos = pos;
    param.label = Bs01Label::kBloodeff;
    param.renderPass = pass;
    EffBs01::cBs01EffOneShot::SPtr shot(new EffBs01::cBs01EffOneShot(param));
    QorWorkBase::addToSceneLayer(shot.get(), EffBs01::kEffectLayer, nullptr);
}
}  // namespace

// The offset is relative to the body, hence the added position; spawnNeckBlood does the same with
// the first neck.
void cBs01::spawnHeadBlood() {
    QorVec3 h;
    getHeadOffset(&h);
    addOneShot(*this, h + getPosition(), 12);
}

void cBs01::spawnNeckBlood() {
    QorVec3 n;
    getNeckPosition(0, &n);
    addOneShot(*this, n + getPosition(), 14);
}

// Returns an empty pointer when the effect layer is missing, which the caller treats like a line
// that has already ended.
QorTWeakPointer<cWork> cBs01::spawnFlashLine() {
    if (!BossShared::hasSceneLayer(EffBs01::kEffectLayer)) return {};
    QorVec3 lance;
    getLancePos(&lance);
    QorVec3 camera;
    getCameraPosition(camera);
    // The flash strikes at the lance's x on the lower screen edge.
    const QorVec3 at(lance.x, camera.y - kScreenRangeY, getPosition().z);
    EffBs01::cBs01EffFlashLine::SPtr line(new EffBs01::cBs01EffFlashLine(QorTWeakPointer<cWork>(this), at, 60.0f));
    addToSceneLayer(line.get(), EffBs01::kEffectLayer, nullptr);
    return QorTWeakPointer<cWork>(line.get());
}

// Hands the body's horizontal motion on to the half. During the charge that is a speed and
// acceleration to the left, which the half keeps; with no speed set it passes 0 and 0, and the
// half then picks its own start to the left.
QorTWeakPointer<cWork> cBs01::spawnSplitBody() {
    if (!BossShared::hasSceneLayer(EffBs01::kEffectLayer)) return {};
    QorVec3 n0, n1, h;
    getNeckPosition(0, &n0);
    getNeckPosition(1, &n1);
    getHeadOffset(&h);
    const bool moving = hasSpeed(QorObjMotion::kPositionX);
    const float speed = moving ? getSpeed(QorObjMotion::kPositionX) : 0.0f;
    const float accel = moving ? getAccel(QorObjMotion::kPositionX) : 0.0f;
    EffBs01::cBs01EffSpritBody::SPtr half(
        new EffBs01::cBs01EffSpritBody(QorTWeakPointer<cWork>(this), getPosition(), n0, n1, h, speed, accel));
    addToSceneLayer(half.get(), EffBs01::kEffectLayer, nullptr);
    // The weak pointer lets the caller wait for the half without keeping it alive.
    return QorTWeakPointer<cWork>(half.get());
}

}  // namespace Bs01
