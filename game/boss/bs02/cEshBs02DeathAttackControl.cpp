/*
 * Runs the attack as coroutines on three kinds of shell, tied together by weak pointers and flags.
 * The controller stands the walls, calls the waves on a timer, and ends once the last wave is out
 * and no gas is left, or when the boss is gone. A gas plans its flight from the boss's position
 * and ends itself on arrival or when broken, which empties its slot in attackGases. The wave
 * checks and the controller's wait look for those empty slots, while a wall stays until its finish
 * flag is set.
 */
#include "game/boss/bs02/cEshBs02DeathAttackControl.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossDispatch.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/GameGeometry.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kGasLife{0.1f, 10};
constexpr HitParam::AttackEntry kGasAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};
constexpr cLabelWord kInhalePoisonShell{"inhalepoison_shell"};
constexpr cLabelWord kDeathAttackDamageEffect{"Damage Effect"};
constexpr uint32_t kDeathAttackSilentDamage = 0x4;
constexpr uint32_t kLeftWallFlags = 0x18;
constexpr uint32_t kRightWallFlags = 0x1c;
constexpr float kDefaultSpeedX = 1.6f;

// Without a speed a gas would never get there and the boss would wait for it for good: it
// takes the sheet's default pace instead.
float speedOrDefault(float speed) { return speed != 0.0f ? speed : kDefaultSpeedX; }

}  // namespace

// A row shares its index with attackGases, so both need kGasCount entries. Rows are picked by
// their wave number, not their place; the waves hold 4, 4, 4 and 2 gases. With the boss at (500,
// 200), row 0 puts its gas at (260, 250) and row 2 at (740, 250).
const cEshBs02DeathAttackControl::GasSlot cEshBs02DeathAttackControl::kGasTable[kGasCount] = {
    {0, -240.0f, 50.0f, cEshBs02DeathAttackGas::kMoveStraight},
    {0, -240.0f, -50.0f, cEshBs02DeathAttackGas::kMoveStraight},
    {0, 240.0f, 50.0f, cEshBs02DeathAttackGas::kMoveStraight},
    {0, 240.0f, -50.0f, cEshBs02DeathAttackGas::kMoveStraight},
    {1, -240.0f, 0.0f, cEshBs02DeathAttackGas::kMoveFromRest},
    {1, 240.0f, 0.0f, cEshBs02DeathAttackGas::kMoveFromRest},
    {1, -240.0f, -90.0f, cEshBs02DeathAttackGas::kMoveStraight},
    {1, 240.0f, -90.0f, cEshBs02DeathAttackGas::kMoveStraight},
    {2, -240.0f, 50.0f, cEshBs02DeathAttackGas::kMoveStraightAgain},
    {2, -240.0f, -50.0f, cEshBs02DeathAttackGas::kMoveStraightAgain},
    {2, 240.0f, 50.0f, cEshBs02DeathAttackGas::kMoveStraightAgain},
    {2, 240.0f, -50.0f, cEshBs02DeathAttackGas::kMoveStraightAgain},
    {3, -240.0f, -70.0f, cEshBs02DeathAttackGas::kMoveDip},
    {3, 240.0f, -70.0f, cEshBs02DeathAttackGas::kMoveDip},
};

// ---------------------------------------------------------------------------------------------
// The controller

cEshBs02DeathAttackControl::cEshBs02DeathAttackControl(QorTWeakPointer<Bs02::cBs02> boss, bool isHard)
    : cEshBs02ControlBase(0, 0, 0, 0, 0, boss, isHard) {}

cEshBs02DeathAttackControl::~cEshBs02DeathAttackControl() = default;

QorCo cEshBs02DeathAttackControl::coControlBootShell(QorTask::QorCoArgs&) {
    // Started, not awaited: the base could not watch the boss while it waited for the attack to
    // finish. kGroupMain keeps the attack clear of the base's stop of kGroupAction, which follows
    // the boot.
    startCo<&cEshBs02DeathAttackControl::coDeathAttackControlMain>(this, kGroupMain);
    co_return;
}

// Only raises the flags; each wall ends itself when its own coroutine next looks. Both endings of
// the controller may call this, and a second call changes nothing.
void cEshBs02DeathAttackControl::finishWalls() {
    for (QorTWeakPointer<cEshBs02Inhale>& wall : inhales)
        if (cEshBs02Inhale* w = wall.get()) w->finish = true;
}

// The boss is already in its last attack, so the base comes here at once and waits beside the
// attack; the walls must not outlive the controller.
QorCo cEshBs02DeathAttackControl::coControlMasterDead(QorTask::QorCoArgs&) {
    while (master.get() != nullptr) co_await qorNextFrame();
    finishWalls();
    requestEnd();
    co_return;
}

QorCo cEshBs02DeathAttackControl::coDeathAttackControlMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cEshBs02DeathAttackControl::coBootInhale>(this);
    co_await qorCall<&cEshBs02DeathAttackControl::coBootGas>(this);
    // Reached only after all the waves have been called, so a pause in which the players have
    // broken every gas so far does not end the attack early.
    for (;;) {
        bool any = false;
        for (const QorTWeakPointer<cEshBs02DeathAttackGas>& gas : attackGases) any = any || gas.get() != nullptr;
        if (!any) break;
        co_await qorNextFrame();
    }
    finishWalls();
    requestEnd();
    co_return;
}

QorCo cEshBs02DeathAttackControl::coBootInhale(QorTask::QorCoArgs&) {
    const Bs02::cBs02* boss = master.get();
    if (boss == nullptr) co_return;
    for (int32_t side = 0; side < 2; ++side) {
        if (inhales[side].get() != nullptr) continue;
        const QorVec3 at = boss->getPosition() + QorVec3(side == 0 ? -kInhaleOffsetX : kInhaleOffsetX, 0.0f, 0.0f);
        cEshBs02Inhale::SPtr wall(new cEshBs02Inhale(at.x, at.y, at.z, side));
        inhales[side] = wall;
        addToSceneLayer(wall.get(), Bs02::cBs02::kControlLayer, nullptr);
    }
    co_return;
}

// Fills the wave's empty slots around the boss's present position. Without a boss it returns
// before the check is started, and waveDone stays false for that wave.
void cEshBs02DeathAttackControl::bootWave(uint8_t wave) {
    const Bs02::cBs02* boss = master.get();
    if (boss == nullptr) return;
    const QorVec3 b = boss->getPosition();
    for (int32_t slot = 0; slot < kGasCount; ++slot) {
        const GasSlot& g = kGasTable[slot];
        if (g.wave != wave || attackGases[slot].get() != nullptr) continue;
        cEshBs02DeathAttackGas::SPtr gas(
            new cEshBs02DeathAttackGas(g.moveType, b.x + g.x, b.y + g.y, b.z, master, param));
        attackGases[slot] = gas;
        addToSceneLayer(gas.get(), Bs02::cBs02::kControlLayer, nullptr);
    }
    // Started after the loop, because the check takes a wave without a live gas as done.
    startCo<&cEshBs02DeathAttackControl::coGasDeadCheck>(this, kGroupAction, wave);
}

QorCo cEshBs02DeathAttackControl::coBootGas(QorTask::QorCoArgs&) {
    for (uint8_t wave = 0; wave < kWaveCount; ++wave) {
        bootWave(wave);
        // Four waves have three waits between them, so intervals 0 to 2 are read and none follows
        // the last. The wait ignores the gases: a wave can come while the one before is still
        // flying.
        if (wave + 1 < kWaveCount) co_await qorCall<&QorWorkBase::waitProc>(this, param.deathGasInterval[wave]);
    }
    co_return;
}

QorCo cEshBs02DeathAttackControl::coGasDeadCheck(QorCoArgscoGasDeadCheck& args) {
    for (;;) {
        bool any = false;
        for (int32_t slot = 0; slot < kGasCount; ++slot)
            if (kGasTable[slot].wave == args.wave && attackGases[slot].get() != nullptr) any = true;
        if (!any) {
            waveDone[args.wave] = true;
            co_return;
        }
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// A wall

cEshBs02Inhale::cEshBs02Inhale(float x, float y, float z, int32_t side) : cEshWork(0, 0, 0, 0, 0) {
    setPosition(QorVec3(x, y, z));
    const float box[4] = {0.0f, 0.0f, kWidth, kHeight};
    addObjAdjust(box, side == 0 ? kLeftWallFlags : kRightWallFlags, 0);
    movement().flags |= kMoveSolidBoxes;
    clearOffsetPoint();
    startCo<&cEshBs02Inhale::coInhaleMain>(this, kGroupOwnerCheck);
}

cEshBs02Inhale::~cEshBs02Inhale() = default;

QorCo cEshBs02Inhale::coInhaleMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cEshBs02Inhale::coApp>(this);
    while (!finish) co_await qorNextFrame();
    co_await qorCall<&cEshBs02Inhale::coDisappear>(this);
    co_return;
}

QorCo cEshBs02Inhale::coApp(QorTask::QorCoArgs&) { co_return; }

QorCo cEshBs02Inhale::coDisappear(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// A gas

cEshBs02DeathAttackGas::cEshBs02DeathAttackGas(int32_t type, float x, float y, float z,
                                               QorTWeakPointer<Bs02::cBs02> boss, cEshBs02Param record, int32_t p0,
                                               int32_t p1, int32_t p2, int32_t p3, int32_t p4)
    : cEshWork(p0, p1, p2, p3, static_cast<uint32_t>(p4)), moveType(type), master(boss), param(record) {
    setPosition(QorVec3(x, y, z));
    subKind = 45;
    createObjSeq(Bs02::cBs02::kOsbName, 16, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kGasLife;
    params.setAttackTable(kGasAttack, 1);
    params.setDefenceTable(Bs02Record::kDeathAttackGasDefence);
    params.life = kGasLife.maxLife;
    attachHitParamsToObjSeq(0);
    movement().body = {0.0f, -0.5f, 16.0f, 16.0f, 2, 2, 0};
    movement().flags = (movement().flags & ~kMoveMap) | kMoveSolidBoxes;
    clearOffsetPoint();
    startCo<&cEshBs02DeathAttackGas::coDeathAttackGasMain>(this, kGroupOwnerCheck);
}

cEshBs02DeathAttackGas::~cEshBs02DeathAttackGas() = default;

void cEshBs02DeathAttackGas::burst() {
    createCommonEffect(kDeathAttackDamageEffect, getPosition(), movement().directionFlags, 0, 1, 20);
}

void cEshBs02DeathAttackGas::onDamage(DamageInfo& info) {
    cHitWork::onDamage(info);
    // A normal hit shows the effect and ends the gas only when no life is left. A hit of the
    // silent kind skips both the effect and the life test and ends it at once.
    if ((info.attackKind & kDeathAttackSilentDamage) == 0) {
        burst();
        if (getHitParams()->life > 0.0f) return;
    }
    switchAction<&cEshBs02DeathAttackGas::coDisappear>(this);
}

void cEshBs02DeathAttackGas::onBrokenByGuard() {
    burst();
    switchAction<&cEshBs02DeathAttackGas::coDisappear>(this);
}

QorCo cEshBs02DeathAttackGas::coDeathAttackGasMain(QorTask::QorCoArgs&) {
    // The move of each move type; any other value goes straight to the end.
    using Self = cEshBs02DeathAttackGas;
    // qorCall takes its coroutine as a template argument, which cannot be picked at run time. Each
    // row therefore wraps its call in a lambda without captures, which converts to this function
    // pointer.
    struct Move {
        int32_t value;
        QorCoCall (*call)(Self*);
    };
    static constexpr Move kMoves[] = {
        {kMoveStraight, [](Self* self) { return qorCall<&Self::coMoveType01>(self); }},
        {kMoveFromRest, [](Self* self) { return qorCall<&Self::coMoveType02>(self); }},
        {kMoveStraightAgain, [](Self* self) { return qorCall<&Self::coMoveType03>(self); }},
        {kMoveDip, [](Self* self) { return qorCall<&Self::coMoveType04>(self); }},
    };
    static_assert(BossDispatch::isIndexedByValue(kMoves), "the rows are indexed by move type");
    // The moves start after the appearing wait, so they read the boss's position at that moment,
    // not at the gas's creation.
    co_await qorCall<&cEshBs02DeathAttackGas::coApp>(this);
    if (const Move* move = BossDispatch::rowAt(kMoves, moveType)) co_await move->call(this);
    co_await qorCall<&cEshBs02DeathAttackGas::coDisappear>(this);
    co_return;
}

QorCo cEshBs02DeathAttackGas::coApp(QorTask::QorCoArgs&) {
    playObjSeq(kInhalePoisonShell, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, kAppearTime);
    co_return;
}

// From 240 away at speed 1.6, t is 150. A gas 50 above the boss has dy -50, so it flies level
// until 50 is left in x, about 31 before arrival, then bends down and closes both distances
// together.
QorCo cEshBs02DeathAttackGas::coMoveType01(QorTask::QorCoArgs&) {
    const Bs02::cBs02* boss = master.get();
    const QorVec3 p = getPosition();
    float dx = boss != nullptr ? boss->getPosition().x - p.x : 0.0f;
    const float dy = boss != nullptr ? boss->getPosition().y - p.y : 0.0f;
    float t = std::fabs(dx / speedOrDefault(param.deathGasSpeedX[0]));
    motion.startMove(QorObjMotion::kPositionX, 0, 0, dx, t);
    while (motion.hasTrack(QorObjMotion::kPositionX)) {
        t -= getDeltaTime();
        // The distance to the boss where it is now only times the bend. The x track keeps the
        // distance and time it started with, and dy is not measured again.
        if (const Bs02::cBs02* now = master.get()) dx = now->getPosition().x - getPosition().x;
        if (std::fabs(dy) >= std::fabs(dx)) {
            // Covers dy in exactly the time left, starting level: v works out as dy / t - dy / t =
            // 0, and half of a times t squared is dy. With dy -50 and t 31.25, a is -0.1024. The
            // tests for 0 avoid a division by zero.
            const float a = t != 0.0f ? 2.0f * dy / (t * t) : 0.0f;
            const float v = t != 0.0f ? dy / t - 0.5f * a * t : 0.0f;
            setSpeedAccel(QorObjMotion::kPositionY, v, a, t);
            break;
        }
        co_await qorNextFrame();
    }
    while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY))
        co_await qorNextFrame();
    co_return;
}

// The time is distance over speed, as in coMoveType01, so from rest the parameter is the average
// pace. Height is left alone, which fits the table: its rows with this move have a y offset of 0.
QorCo cEshBs02DeathAttackGas::coMoveType02(QorTask::QorCoArgs&) {
    const Bs02::cBs02* boss = master.get();
    const float dx = boss != nullptr ? boss->getPosition().x - getPosition().x : 0.0f;
    const float t = std::fabs(dx / speedOrDefault(param.deathGasSpeedX[1]));
    motion.startMove(QorObjMotion::kPositionX, 1, 0, dx, t);
    while (motion.hasTrack(QorObjMotion::kPositionX)) co_await qorNextFrame();
    co_return;
}

QorCo cEshBs02DeathAttackGas::coMoveType03(QorTask::QorCoArgs&) {
    co_await qorCall<&cEshBs02DeathAttackGas::coMoveType01>(this);
    co_return;
}

QorCo cEshBs02DeathAttackGas::coMoveType04(QorTask::QorCoArgs&) {
    const Bs02::cBs02* boss = master.get();
    // Without the boss there is nothing to fly into: the gas ends.
    if (boss == nullptr) co_return;
    const QorVec3 p0 = getPosition();
    const QorVec3 p2 = boss->getPosition();
    // The middle point lies on the side the gas comes from, 112 out and 112 down. With the boss at
    // (0, 0) and the gas at (-240, -70) it is (-112, -112), and halfway through its time the curve
    // is at (-116, -73.5). The points are fixed here and do not follow the boss.
    const QorVec3 p1 = p2 + QorVec3(p2.x - p0.x >= 0.0f ? -kDip : kDip, -kDip, 0.0f);
    const float total = param.deathGas4MoveTime;
    // A flight of no time arrives at once.
    if (total <= 0.0f) {
        setPosition(p2);
        co_return;
    }
    float e = 0.0f;
    for (;;) {
        if (master.get() == nullptr) co_return;
        const float before = e;
        e += getDeltaTime();
        QorVec3 now;
        QorVec3 then;
        calcQuadBezier(now, p0, p1, p2, e / total);
        calcQuadBezier(then, p0, p1, p2, before / total);
        const QorVec3 d = now - then;
        // The curve's step over this frame is set as a speed, so the motion carries the gas
        // instead of a direct placement. It has no end of its own and is replaced on the next
        // pass.
        setSpeedAccel(QorObjMotion::kPositionX, d.x, 0.0f, QorObjMotion::kNeverEnds);
        setSpeedAccel(QorObjMotion::kPositionY, d.y, 0.0f, QorObjMotion::kNeverEnds);
        if (e >= total) co_return;
        co_await qorNextFrame();
    }
}

// Shared by both endings: awaited after the move, or switched to when a hit or a guard breaks the
// gas on its way.
QorCo cEshBs02DeathAttackGas::coDisappear(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

}  // namespace EshBs02
