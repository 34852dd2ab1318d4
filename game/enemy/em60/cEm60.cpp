/*
 * Runs a larva from construction to removal as a chain of coroutines that hand over with
 * switchAction. The constructor loads the sheet values, onStartAction starts coActionAppear, and
 * that leads to coActionMove, the loop that charges and shoots. Defeat through onDead and a boss
 * larva's spent lifeTime both finish in coActionDead. lifeTime ties the steps together: readParams
 * sets it and coActionMove takes frames and waits off it, but only a boss larva dies of it.
 */
#include "game/enemy/em60/cEm60.h"

#include <cfloat>

#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em60/cEm60Tables.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em60 {

namespace {

constexpr const char* kSheetTitle = "[EM]60 シーマ幼体";
constexpr const char* kWaitItem = "待機時間";
constexpr const char* kHardWaitItem = "高難易度待機時間";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kShotSpeedItem = "弾速";
constexpr const char* kLifeItem = "生存時間";
constexpr const char* kHardLifeItem = "高難易度生存時間";
constexpr const char* kLifeJitterItem = "生存時間のズレ";
constexpr const char* kHalfWidthItem = "索敵範囲範囲横";
constexpr const char* kHalfHeightItem = "索敵範囲範囲縦";

constexpr uint32_t kSubKind = 95;
constexpr HitParam::LifeRecord kLife{5.0f, 250};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr HitParam::LifeRecord kShotLife{0.0f, 0};
constexpr HitParam::AttackEntry kShotAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
// Half size for a search axis that the placement word leaves untuned.
constexpr float kWideBox = 500.0f;
constexpr float kBossDelay = 67.0f;
constexpr float kHardBossDelay = 85.0f;
constexpr float kPause = 60.0f;
constexpr uint32_t kCueBank = 0x8003u;
constexpr uint32_t kChargeCue = 0x69641c7bu;
constexpr uint32_t kShotCue = 0x73edeab3u;

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    const cEm60Tables& t = tables();
    subKind = kSubKind;
    createMainPart("Em_60.osb");
    setHitRecords(kLife, kAttack, t.defence, t.freeze);
    movement().centerOffset = QorVec3(0.0f, -8.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 32.0f, .height = 24.0f,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    // The larva passes through map and solid boxes from the start; gravity and friction are
    // switched off only when coActionAppear begins.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    // No aim point for the players' homing attacks until it has shown itself.
    clearOffsetPoint();
    readParams();
}

// A createWord2 other than 0 picks the hard wait and life items; the warning, shot speed and
// jitter are the same in both cases.
void cBody::readParams() {
    const bool hard = createWord2 != 0;
    waitTime = EmShared::readSheetFloat(kSheetTitle, hard ? kHardWaitItem : kWaitItem);
    warningTime = EmShared::readSheetInt(kSheetTitle, kWarningItem);
    shotSpeed = EmShared::readSheetFloat(kSheetTitle, kShotSpeedItem);
    lifeTime = EmShared::readSheetFloat(kSheetTitle, hard ? kHardLifeItem : kLifeItem);
    // A spread of 0 (or less) adds nothing: drawn unbounded, it would keep a boss larva for ever.
    const int32_t jitter = EmShared::readSheetInt(kSheetTitle, kLifeJitterItem);
    if (jitter > 0) lifeTime += static_cast<float>(randomInt(static_cast<uint32_t>(jitter)));
    // Word 0 tunes the search sideways, 1 tunes it up and down, and 2 leaves both axes wide. Any
    // other word keeps both half sizes at 0, which no position can satisfy; the boss larva's 3
    // gets by with that because coActionMove skips the search for it.
    switch (createWord0) {
    case 0:
        searchHalfWidth = EmShared::readSheetFloat(kSheetTitle, kHalfWidthItem);
        searchHalfHeight = kWideBox;
        break;
    case 1:
        searchHalfWidth = kWideBox;
        searchHalfHeight = EmShared::readSheetFloat(kSheetTitle, kHalfHeightItem);
        break;
    case 2:
        searchHalfWidth = kWideBox;
        searchHalfHeight = kWideBox;
        break;
    default:
        break;
    }
}

// Only the animation is restarted; the action is not switched, so the counter and lifeTime of
// coActionMove are kept.
void cBody::onFreezeEnd() { playObjSeq(tables().shot, 0); }

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

void cBody::onStartAction() { switchAction<&cBody::coActionAppear>(this); }

// The box is open at its edges: with a half width of 160, a larva at x 500 finds a player whose
// centre lies above 340 and below 660, but not one exactly on either value. Only player indices 0
// and 1 are looked up.
bool cBody::isNearestPlayerInBox(const QorVec3& pos, float halfWidth, float halfHeight) const {
    const uint32_t nearest = EmShared::nearestPlayer(pos);
    QorVec3 c;
    if (nearest < 2) cWorkLinks::players().playerCenter(c, nearest);
    return c.y + halfHeight > pos.y && pos.y > c.y - halfHeight && c.x + halfWidth > pos.x && pos.x > c.x - halfWidth;
}

// Counts up from 0 to the first key without a live shot, so keys are used again: with 0 and 2
// alive it returns 1. A new shot therefore never takes the key of one still flying.
uint32_t cBody::lowestFreeShellKey() {
    uint32_t key = 0;
    while (isShellAlive(key)) ++key;
    return key;
}

// The order is sorted anew on each call, so a larva can turn to the other player in the middle of
// a charge when their life totals change places.
void cBody::faceStrongestPlayer() {
    cWorkLinks::players().sortPlayersByLife(playerOrder);
    faceTowardsPlayer(playerOrder.player[0]);
}

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    // The boss delay comes on top of waitTime and is not taken off lifeTime.
    if (isBossLarva()) {
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                 createWord2 != 0 ? kHardBossDelay : kBossDelay);
    }
    playObjSeq(tables().stay, 0);
    faceStrongestPlayer();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), waitTime);
    // Homing attacks get their aim point only here, after the wait, since the constructor cleared
    // it.
    setAimPointAtCentre();
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

// The counter runs in whole frames and starts at the wait value, so the first charge begins at
// once: coActionAppear has already waited. With a wait of 120 and a warning of 90, the charge
// starts at 120 and the shot leaves at 211, the first value above 210. Later rounds start again
// from 0 and wait in full.
QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    const cEm60Tables& t = tables();
    const uint32_t wait = static_cast<uint32_t>(waitTime);
    uint32_t counter = wait;
    // Charges the wait already spent in coActionAppear.
    lifeTime -= waitTime;
    cEshStdParam shot;
    cEshStdParam::init(shot);
    shot.osbName = "Em_60.osb";
    shot.renderPass = 16;
    shot.moveAnim = t.shell;
    shot.endAnim = t.shellEnd;
    shot.action = 1;
    shot.param[0] = shotSpeed;
    shot.param[1] = 0.0f;
    shot.lifeTime = FLT_MAX;
    // The records are passed by address. They are file constants or part of the static table, so
    // they outlive this coroutine and any shot in flight.
    shot.lifeRecord = &kShotLife;
    shot.attackRecord = &kShotAttack;
    shot.defenceRecord = &t.shellDefence;
    shot.deadEffectCategory = 0;
    shot.deadEffectIndex = kDeadSpark;
    for (;;) {
        // The search is made only at the moment a charge would start. Once charging, the larva
        // fires even if the player leaves the box, and while it sleeps here lifeTime stands still.
        if (!isBossLarva() && counter == wait) {
            while (!isNearestPlayerInBox(getPosition(), searchHalfWidth, searchHalfHeight) ||
                   !isInScreenRange(getPosition()))
                co_await qorNextFrame();
        }
        lifeTime -= 1.0f;
        faceStrongestPlayer();
        if (counter == wait) {
            SePlayer se;
            playSe(se, kChargeCue, kCueBank, 0.0f);
            playObjSeq(t.shotCharge, 0);
        }
        if (counter > static_cast<uint32_t>(warningTime) + wait) {
            counter = 0;
            SePlayer se;
            playSe(se, kShotCue, kCueBank, 0.0f);
            playObjSeq(t.shot, 0);
            QorVec3 centre;
            getCenter(centre);
            fireStdShell(lowestFreeShellKey(), shot, centre, movement().directionFlags);
            // The loop's own countdown does not run during the pause, so its 60 frames are paid in
            // advance.
            lifeTime -= kPause;
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPause);
            playObjSeq(t.stay, 0);
        }
        // Tested after the shot and its pause. A boss larva with a life of 500, a wait of 120, a
        // warning of 90 and no jitter starts this loop with 380, has 228 left after the first shot
        // and pause, and -43 after the second, so it dies having fired twice. A stage larva's
        // lifeTime may go below 0 without effect.
        if (lifeTime < 0.0f && isBossLarva()) {
            QorVec3 centre;
            getCenter(centre);
            fireStdShell(lowestFreeShellKey(), t.puff, centre, movement().directionFlags);
            switchAction<&cBody::coActionDead>(this);
            co_return;
        }
        ++counter;
        co_await qorNextFrame();
    }
}

// A boss larva gives no score or item even when a player shoots it down, because the test is on
// its kind and not on how it died.
QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    markDefeated();
    if (!isBossLarva()) {
        addDefeatScore();
        dropItem(0.0f, 0.0f);
    }
    requestEnd();
    co_return;
}

}  // namespace Em60

// The items flagged true are the ones readParams fetches with readSheetInt; keep flag and reader
// in step.
void registerEm60ParamSheet() {
    EmShared::registerSheet(Em60::kSheetTitle, {{Em60::kWaitItem, 120.0f},
                                                {Em60::kHardWaitItem, 120.0f},
                                                {Em60::kWarningItem, 90.0f, true},
                                                {Em60::kShotSpeedItem, 1.5f},
                                                {Em60::kLifeItem, 500.0f},
                                                {Em60::kHardLifeItem, 800.0f},
                                                {Em60::kLifeJitterItem, 10.0f, true},
                                                {Em60::kHalfWidthItem, 160.0f},
                                                {Em60::kHalfHeightItem, 80.0f}});
}
