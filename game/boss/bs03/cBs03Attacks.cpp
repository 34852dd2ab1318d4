// Boss 03's three attacks (the cannon, the flamethrower, the rush) and the soldier that rides it:
// it idles, calls down lava when the cannon tells it to, can be stunned while it attacks and
// knocked down while it idles, and gets up when the next cannon or rush begins.
#include <cmath>

#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/bs03/cEshBs03.h"
#include "game/boss/common/BossDispatch.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs03 {

namespace {

using namespace Bs03Label;

// The flamethrower swaps centerOffset to kFlameCentreOffset while it runs, and its cleanup puts
// this value back.
const QorVec3 kAttackCentreOffset(-32.0f, 144.0f, 0.0f);
const QorVec3 kFlameCentreOffset(8.0f, 48.0f, 0.0f);
constexpr cLabelWord kVibRush{"Bs03 突進"};
constexpr cLabelWord kVibFlame{"Bs03 火炎放射"};
constexpr cLabelWord kVibCannon{"Bs03 破壊不可能弾"};

// By hardMode.
constexpr uint32_t kShellsPerVolley[2] = {4, 7};
// With kFirstDropX and kDropStep this lays out the row of drops relative to the camera's x: 168,
// 104, 40, -24 normally, and 200 down to -56 in steps of 32 in hard mode.
constexpr uint32_t kLavaDrops[2] = {4, 9};
constexpr float kFirstDropX[2] = {168.0f, 200.0f};
constexpr float kDropStep[2] = {64.0f, 32.0f};

// Ids for getParam. kCannonAngle1 is the base of a run, one angle per shell: a volley reads ids 16
// to 19 normally and 16 to 22 in hard mode, so the ids after 16 must stay reserved for angles.
enum Param : uint8_t {
    kCannonWarn = 0, kCannonInterval = 1, kAfterCannon = 2, kFlameWarn = 3, kFlameWarnFirst = 4, kFlameTime = 5,
    kFlameInterval = 6, kFlameExhaust = 7, kAfterFlame = 8, kSoldierRecover = 9, kLavaWait = 10, kLavaWarn = 11,
    kLavaDelay = 12, kLavaSpacing = 13, kAfterLava = 14, kAfterRush = 15, kCannonAngle1 = 16,
};

void fadeOut(cWork::SePlayer& handle) {
    if (handle) handle->stop(12.0f, 0.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cannon

QorCo cBs03::coActBulletShoot(QorTask::QorCoArgs&) {
    // A soldier who is down is not waited for: he returns to idle only through
    // coActDownSoldier_Recover, which is started further down, so waiting here would hold the
    // cannon forever.
    if (soldierRequest != kSoldierDown)
        while (soldierRequest != kSoldierIdle) co_await qorNextFrame();
    playObjSeq(kLead[4], 1);
    playObjSeq(kMainWeakPoint[8], 2);
    playCues(Bs03Cue::kCannonCharge);
    if (soldierRequest == kSoldierDown) {
        // Stop first, then start: both use kGroupSoldier, so the reverse order would stop the
        // recovery as well.
        stopCoroutines(kGroupSoldier);
        startCo<&cBs03::coActDownSoldier_Recover>(this, kGroupSoldier, getParam(kSoldierRecover));
    } else {
        // coActStaySoldier picks this request up and starts the lava attack alongside the volley.
        // A soldier who has to get up first calls no lava this time.
        soldierRequest = kSoldierAttack;
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kCannonWarn));

    const QorVec3 muzzle = getPosition() + QorVec3(3.0f, 90.0f, 0.0f);
    uint32_t counter = 0;
    float timer = 0.0f;
    while (counter < kShellsPerVolley[hardMode != 0 ? 1 : 0]) {
        // The timer starts at 0, so the first shell leaves at once and the interval applies
        // between shells. The counter is still the shell's own index when its angle is read and
        // goes up only afterwards.
        if (timer <= 0.0f) {
            playObjSeq(kLead[5], 1);
            playObjSeq(kMainWeakPoint[9], 2);
            cEshBs03::spawnShell(this, cEshBs03::kKindCannon, hardMode, muzzle,
                                 getParam(static_cast<uint8_t>(kCannonAngle1 + counter)));
            shakeCamera(1.0f, 1.0f);
            timer = getParam(kCannonInterval);
            ++counter;
            vibrate(0.5f, 30.0f, kVibCannon);
        }
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));
    playObjSeq(kLead[0], 1);
    playObjSeq(kMainWeakPoint[10], 2);
    co_await qorNextFrame();
    // The second wait is measured after the first has passed, so together they last as long as the
    // longer animation, not the sum: with 20 and 30 frames left, it waits 20 and then 10.
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(1));
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));
    switchAction<&cBs03::coActStay>(this, uint8_t(1), getParam(kAfterCannon));
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The flamethrower

QorCo cBs03::coActFlamethrower(QorTask::QorCoArgs&) {
    // Declared before the cleanup, which holds a reference to it: locals are destroyed in reverse
    // order, so the handles still exist when the cleanup runs.
    SePlayer charge[2];
    auto cleanup = co_await qorCleanup([this, &charge] {
        movement().centerOffset = kAttackCentreOffset;
        if (charge[0] && charge[0]->isPlaying()) {
            fadeOut(charge[0]);
            fadeOut(charge[1]);
        }
        clearCameraShakes();
        // Set only as the action ends, after the check of kFlameDone near the bottom. That check
        // therefore sees the flag of an earlier flamethrower, not its own.
        setFlag(kFlameDone);
        clearFlag(kFlameActive);
    });
    setFlag(kMouthOpen);
    playObjSeq(kLead[3], 1);
    playObjSeq(kMainWeakPoint[3], 2);
    movement().centerOffset = kFlameCentreOffset;
    playSe(charge[0], Bs03Cue::kFlameCharge[0].label, Bs03Cue::kFlameCharge[0].bank, 0.0f);
    playSe(charge[1], Bs03Cue::kFlameCharge[1].label, Bs03Cue::kFlameCharge[1].bank, 0.0f);
    co_await qorNextFrame();

    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(1));
    playObjSeq(kLead[2], 1);
    // The first flamethrower of the fight has a warning time of its own; later ones use
    // kFlameWarn.
    if (firstFlame) {
        firstFlame = false;
        co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kFlameWarnFirst));
    } else {
        co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kFlameWarn));
    }

    if (charge[0] && charge[0]->isPlaying()) {
        fadeOut(charge[0]);
        fadeOut(charge[1]);
    }
    playObjSeq(kMainWeakPoint[5], 2);
    const float interval = getParam(kFlameInterval);
    float timer = getParam(kFlameTime);
    const QorVec3 nozzle = getPosition() + QorVec3(16.0f, 46.0f, 0.0f);
    shakeCamera(1.0f, timer);
    setFlag(kFlameActive);
    vibrate(0.25f, timer, kVibFlame);
    // A flame is spawned on frames where the remaining time is an exact multiple of the interval.
    // With a time of 60, an interval of 20 and steps of 1, that is at 60, 40 and 20; at 0 the loop
    // has already ended.
    while (timer > 0.0f) {
        // An interval of 0 would make every frame a flame frame; it makes none instead.
        if (interval != 0.0f && std::fmod(timer, interval) == 0.0f)
            cEshBs03::spawnShell(this, cEshBs03::kKindFlame, hardMode, nozzle, 0.0f);
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }

    // The mouth stays flagged open through the exhaust time, so kMouthOpen outlasts the last
    // flame; it is cleared only when the closing animations start.
    playObjSeq(kMainWeakPoint[6], 2);
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kFlameExhaust));
    clearFlag(kMouthOpen);
    playObjSeq(kLead[1], 1);
    playObjSeq(kMainWeakPoint[7], 2);
    clearCameraShakes();
    clearFlag(kFlameActive);
    co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(1));
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));

    playObjSeq(kLead[0], 1);
    playObjSeq(kMainWeakPoint[2], 2);
    movement().centerOffset = kAttackCentreOffset;
    // The first flamethrower finds kFlameDone clear and passes 0 as the next action; the second
    // finds it set and passes 2 for the rush, whose cleanup clears both flags and restarts the
    // count. Once rushCount reaches 10, no further rush is requested.
    if (hasFlag(kFlameDone) && rushCount < kMaxRushes) setFlag(kRushNext);
    const uint8_t next = hasFlag(kRushNext) ? 2 : 0;
    switchAction<&cBs03::coActStay>(this, next, getParam(kAfterFlame));
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The rush

QorCo cBs03::coActRush(QorTask::QorCoArgs&) {
    // Clearing both flags here means two more flamethrowers are needed before the next rush. The
    // normal defence is put back here too, so that an action ended early does not keep the rush
    // defence.
    auto cleanup = co_await qorCleanup([this] {
        clearFlag(kFlameDone | kRushNext);
        installNormalDefence();
    });
    // A soldier who is down has to be brought up here, without the recovery delay, because the
    // rush then waits for him to be idle and he would not get there by himself.
    if (soldierRequest == kSoldierDown) {
        stopCoroutines(kGroupSoldier);
        startCo<&cBs03::coActDownSoldier_Recover>(this, kGroupSoldier, 0.0f);
    }
    installRushDefence();
    while (soldierRequest != kSoldierIdle) co_await qorNextFrame();

    clearFlag(kScatterActive);
    playObjSeq(kLead[3], 1);
    playObjSeq(kMainWeakPoint[11], 2);
    // The machine first backs off 64 to the left over 120 frames. The end point is fixed before
    // the move so that the position can be set to it exactly afterwards.
    float target = getPosition().x - 64.0f;
    motion.startMove(0, QorObjMotion::kLinear, 0, -64.0f, 120.0f);
    co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));
    playObjSeq(kLead[2], 1);
    while (hasSpeed(0)) co_await qorNextFrame();
    setCurrentAndInitialX(target);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);

    playCues(Bs03Cue::kRushStart);
    playSoldierAnim(13);
    playObjSeq(kBody[1], 3);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);

    startCo<&cBs03::coSubFollowWall>(this, kGroupLoops);
    startCo<&cBs03::coSubBreakCell>(this, kGroupLoops);
    startCo<&cBs03::coSubPushOutPlayer>(this, kGroupLoops);
    playObjSeq(kLead[6], 1);
    playObjSeq(kMainWeakPoint[12], 2);
    playObjSeq(kLeadLeg[1], 6);
    playOtherAnim(1);
    ++rushCount;
    // Counted from the arrival point and not from the current position, so neither the 64 of
    // backing off nor any drift adds up over the rushes. The first rush from the arrival point
    // covers 240 + 64 = 304 in about 51 frames, the third ends at arrival + 720.
    target = arrivalX() + float(rushCount) * kRushStep;
    const float distance = target - getPosition().x;
    const float duration = distance / 6.0f;
    // A target at or behind the machine starts no move; the position is still set to the target
    // below.
    if (distance > 0.0f) motion.startMove(0, QorObjMotion::kAccelerate, 0, distance, duration);
    shakeCamera(1.0f, duration);
    vibrate(1.0f, 50.0f, kVibRush);
    co_await qorNextFrame();

    // Keeps the arrival cue to one playing per rush, although the range test is repeated every
    // frame of the move.
    bool heard = false;
    while (hasSpeed(0)) {
        if (!heard && isInScreenRange(getPosition(), kArriveCueMarginX, kArriveCueMarginY)) {
            heard = true;
            playCues(Bs03Cue::kArrive);
        }
        co_await qorNextFrame();
    }
    setCurrentAndInitialX(target);
    // Must follow the setting of the final x, since the chips are cleared around the position the
    // machine has come to rest at.
    clearLavaChips(getPosition());
    playCues(Bs03Cue::kHalt);
    clearFlag(kPushOutActive | kBreakCellsActive | kFollowWallActive);
    startCo<&cBs03::coSubScatteringPiece>(this, kGroupEffects);
    playSoldierAnim(2);
    playObjSeq(kLead[1], 1);
    playObjSeq(kMainWeakPoint[13], 2);
    playObjSeq(kBody[0], 3);
    playObjSeq(kLeadLeg[0], 6);
    playOtherAnim(0);
    shakeCamera(6.0f, 30.0f);
    // Reports the new stop to the fight's event. The action later holds until isBattleState7 is
    // true, so without an answer the machine stays where it is, already back in its normal
    // defence.
    setBattleState(kStateAdvance);
    installNormalDefence();
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));

    playObjSeq(kLead[0], 1);
    playObjSeq(kMainWeakPoint[2], 2);
    while (!isBattleState7()) co_await qorNextFrame();
    switchAction<&cBs03::coActStay>(this, uint8_t(0), getParam(kAfterRush));
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The soldier

QorCo cBs03::coActStaySoldier(QorTask::QorCoArgs&) {
    while (soldierRequest == kSoldierIdle) co_await qorNextFrame();
    // The action of each request; any other value starts nothing.
    struct Start {
        uint8_t value;
        void (*start)(cBs03*);
    };
    // The idle row starts nothing but has to stay, because each row's position must equal its
    // request value; the static_assert below enforces this.
    static constexpr Start kStarts[] = {
        {kSoldierIdle, nullptr},
        {kSoldierReturn, [](cBs03* self) { self->startCo<&cBs03::coActDefSoldier>(self, kGroupSoldier); }},
        {kSoldierAttack, [](cBs03* self) { self->startCo<&cBs03::coActAtkSoldier>(self, kGroupSoldier); }},
        {kSoldierStun, [](cBs03* self) { self->startCo<&cBs03::coActStunSoldier>(self, kGroupSoldier); }},
        {kSoldierDown, [](cBs03* self) { self->startCo<&cBs03::coActDownSoldier>(self, kGroupSoldier); }},
    };
    static_assert(BossDispatch::isIndexedByValue(kStarts), "the rows are indexed by request");
    if (const Start* row = BossDispatch::rowAt(kStarts, soldierRequest); row != nullptr && row->start != nullptr)
        row->start(this);
    // The watcher ends after one request. The action it started must start a new watcher or later
    // requests go unnoticed; coActDownSoldier does not, and leaves that to the recovery.
    co_return;
}

// Brings the soldier back to his idle pose after an attack or a stun. The request becomes idle
// only in the cleanup, which is what the cannon and the rush wait for.
QorCo cBs03::coActDefSoldier(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { soldierRequest = kSoldierIdle; });
    setFlag(kSoldierDefending);
    playObjSeq(kSubWeakPoint[5], 0);
    setObjSeqVisible(false, 7);
    playObjSeq(kSubWeakPoint[5], 7);
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(0));
    playObjSeq(kSubWeakPoint[2], 0);
    setObjSeqVisible(false, 7);
    playObjSeq(kSubWeakPoint[2], 7);
    startCo<&cBs03::coActStaySoldier>(this, kGroupSoldier);
    clearFlag(kSoldierDefending);
    co_return;
}

// Ends by requesting kSoldierReturn, not idle, so the new watcher runs coActDefSoldier next:
// attack, return, idle. kSoldierStunnable is set only after the kLavaWait delay, so the soldier is
// not marked stunnable before he starts to move.
QorCo cBs03::coActAtkSoldier(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { soldierRequest = kSoldierReturn; });
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kLavaWait));
    playObjSeq(kSubWeakPoint[3], 0);
    setObjSeqVisible(false, 7);
    playObjSeq(kSubWeakPoint[3], 7);
    setFlag(kSoldierStunnable);
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(0));
    playSoldierAnim(4);
    // Runs in a group of its own, so stopping kGroupSoldier does not cancel lava already on its
    // way. Its kLavaDelay counts alongside kLavaWarn from this same moment, so the warning cue and
    // the drops are timed independently.
    startCo<&cBs03::coActSoldier_Lag>(this, kGroupSoldierLag);
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kLavaWarn));
    playCues(Bs03Cue::kLavaWarn);
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kAfterLava));
    startCo<&cBs03::coActStaySoldier>(this, kGroupSoldier);
    clearFlag(kSoldierStunnable);
    co_return;
}

QorCo cBs03::coActSoldier_Lag(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(kLavaDelay));
    startCo<&cBs03::coActSoldier_BootBullet>(this, kGroupLavaDrops);
    co_return;
}

// Creates the whole row in one frame, from right to left; only the delay given to each shell
// staggers them. With a spacing of 10 the delays are 10, 20, 30 and so on, so even the first drop
// waits one spacing.
QorCo cBs03::coActSoldier_BootBullet(QorTask::QorCoArgs&) {
    QorVec3 camera;
    getCameraPosition(camera);
    const uint32_t hard = hardMode != 0 ? 1 : 0;
    float x = camera.x + kFirstDropX[hard];
    const float spacing = getParam(kLavaSpacing);
    float delay = spacing;
    for (uint32_t i = 0; i < kLavaDrops[hard]; ++i) {
        cEshBs03::spawnShell(this, cEshBs03::kKindLava, hardMode, QorVec3(x, camera.y + 136.0f, camera.z), delay);
        x -= kDropStep[hard];
        delay += spacing;
    }
    co_return;
}

// Holds the stun for 60 frames and then goes through kSoldierReturn, so the soldier plays the
// return animation before he counts as idle.
QorCo cBs03::coActStunSoldier(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        soldierRequest = kSoldierReturn;
        clearFlag(kSoldierStunned);
    });
    setFlag(kSoldierStunned);
    playObjSeq(kSubWeakPoint[6], 0);
    setObjSeqVisible(false, 7);
    playObjSeq(kSubWeakPoint[6], 7);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    startCo<&cBs03::coActStaySoldier>(this, kGroupSoldier);
    co_return;
}

// Plays the fall and ends with the request still kSoldierDown and no watcher running. He stays
// down until the next cannon or rush starts the recovery. soldierImmune is set only for the length
// of the fall.
QorCo cBs03::coActDownSoldier(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { soldierImmune = false; });
    soldierRequest = kSoldierDown;
    setFlag(kSoldierDownFlag);
    playObjSeq(kSubWeakPoint[7], 0);
    // Part 7 is shown with a sequence of its own here; in the return, attack and stun it is hidden
    // and given the same sequence as part 0. The recovery hides it again.
    setObjSeqVisible(true, 7);
    playObjSeq(kSubWeakPoint[8], 7);
    soldierImmune = true;
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(0));
    co_return;
}

// The cannon passes the kSoldierRecover delay, the rush 0. The cleanup sets the request to idle,
// which releases a rush waiting for the soldier, and the new watcher lets him answer requests
// again.
QorCo cBs03::coActDownSoldier_Recover(QorCoArgscoActDownSoldier_Recover& args) {
    auto cleanup = co_await qorCleanup([this] {
        clearFlag(kSoldierDownFlag);
        soldierRequest = kSoldierIdle;
    });
    co_await qorCall<&cBsWork::coWaitProc>(this, args.recoverFrames);
    playSoldierAnim(11);
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(0));
    clearFlag(kSoldierDownFlag);
    playObjSeq(kSubWeakPoint[2], 0);
    setObjSeqVisible(false, 7);
    playObjSeq(kSubWeakPoint[2], 7);
    startCo<&cBs03::coActStaySoldier>(this, kGroupSoldier);
    co_return;
}

}  // namespace Bs03
