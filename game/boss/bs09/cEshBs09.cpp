/*
 * Builds boss 09's attack shells and runs their lives as coroutines. A create function makes the
 * shell and hands it to attachShell; the constructor places it and starts its first phase in the
 * action group, and later phases take over through switchAction until one calls requestEnd. Hits
 * need two steps: installRecords binds the damage data to a sprite part, then setHitsOn opens or
 * closes the window in which they count. The weak link to the boss is polled between frames, so
 * most shells react when it is beaten or gone. Timings come from the boss's P2 sheet.
 */
#include "game/boss/bs09/cEshBs09.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/Bs09Sound.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/sheets/cParamSheet.h"

namespace EshBs09 {

namespace {

using M = QorObjMotion;
using Bs09Label::kOsb;
using Bs09Label::kSheetP2;

// These records sit at namespace scope because installRecords stores the life record's address in
// the hit parameters, so they have to outlive the shells that use them.
constexpr HitParam::LifeRecord kLife1{1.0f, 0};
constexpr HitParam::LifeRecord kLife01{0.1f, 0};
constexpr HitParam::AttackEntry kAttack6[] = {{{6.0f, 6.0f, 6.0f}, 1, 0, 6.0f}};
// The classes that share values still keep records of their own.
constexpr HitParam::AttackEntry kAttack4Thunder[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kAttack4Rubble[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kAttack4Beam[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kAttack4Centre[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kAttack5Lower[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kAttack5Wide[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence1[] = {makeDefenceRecord(1.0f, {1.0f, 1.0f, 1.0f}, 0, 0.5f, 1.0f)};
constexpr HitParam::DefenceEntry kDefence0[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.5f, 1.0f)};
constexpr HitParam::DefenceEntry kDefence01[] = {makeDefenceRecord(0.1f, {1.0f, 1.0f, 1.0f}, 0, 0.5f, 1.0f)};

constexpr cLabelWord kScythe[] = {"ef_Deathscythe1", "ef_Deathscythe2", "ef_Deathscythe3"};
constexpr cLabelWord kThunderBall{"ef_thunder_ball"};
constexpr cLabelWord kThunderStandby{"ef_thunder_standby"};
constexpr cLabelWord kThunder{"ef_thunder"};
constexpr cLabelWord kMagic{"ef_Magic"};
constexpr cLabelWord kMagicAttack{"ef_Magic_atc"};
constexpr cLabelWord kMagicEnd{"ef_Magic_end"};
constexpr cLabelWord kRubbleLabels[] = {"ef_rubble0", "ef_rubble1", "ef_rubble2"};
constexpr cLabelWord kFlyShell{"ef_fry_shell"};
constexpr cLabelWord kFly{"ef_fry"};
constexpr cLabelWord kFlyEnd{"ef_fry_end"};
constexpr cLabelWord kWide{"ef_wide"};
constexpr cLabelWord kWideEnd{"ef_wide_end"};

constexpr cLabelWord kScytheWarn{"デスサイズ予兆時間"};
constexpr cLabelWord kScytheHold{"デスサイズ持続時間"};
constexpr cLabelWord kThunderBefore{"足場破壊雷発生前時間"};
constexpr cLabelWord kThunderWarn{"足場破壊雷予兆時間"};
constexpr cLabelWord kLowerWarn{"下段サンダー予兆時間"};
constexpr cLabelWord kLowerHold{"下段サンダー持続時間"};
constexpr cLabelWord kLowerAfter{"下段サンダー余韻時間"};
constexpr cLabelWord kLowerAfterHard{"下段サンダー余韻時間：難"};
constexpr cLabelWord kRubbleSideTime{"瓦礫着地横移動時間"};
constexpr cLabelWord kRubbleLift{"瓦礫初速倍率"};

constexpr cLabelWord kVibScythe{"Bs09 デスサイズ広がる"};
constexpr cLabelWord kVibLower{"Bs09 下段サンダー"};

// Looks the value up at the moment of the call, so a phase picks up its timing when it reaches
// that step and not when the shell is made.
float p2(uint32_t name) { return getParamValue(kSheetP2, name); }

// The layer number is written even when the scene has no such layer; only the joining is skipped
// then. The pointer comes back either way, so the create functions can return it directly.
template <class T>
T* attachShell(T* made) {
    made->layerIndex = kShellLayer;
    if (BossShared::hasSceneLayer(kShellLayer)) QorWorkBase::addToSceneLayer(made, kShellLayer, nullptr);
    return made;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The shared part

cEshBs09Shell::cEshBs09Shell(int32_t p1, int32_t p2Word, int32_t p3) : cEshWork(0, p1, p2Word, p3, 0) {
    // With map, solid box, gravity and friction handling off, a shell moves only by the speeds and
    // moves its own coroutines set, and passes through the terrain.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    createObjSeq(kOsb, 16, 0);
    // Both action groups are cleared here, before the derived constructor runs, so the coroutine
    // that constructor starts is the only action in its group.
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
}

cEshBs09Shell::~cEshBs09Shell() { boss = nullptr; }

// Touches only the active bit; the attack and damage bits from installRecords stay set, so hits
// can be closed and reopened without installing again. The cast is there because ~ widens its
// operand to int.
void cEshBs09Shell::setHitsOn(bool on) {
    if (on) hits().flags |= kHitActive;
    else hits().flags &= static_cast<uint8_t>(~kHitActive);
}

// A boss that is gone gives false, not true. Loops that must also stop when the boss disappears
// therefore test boss.get() themselves.
bool cEshBs09Shell::isBossLifeZero() const {
    cHitWork* b = boss.get();
    return b != nullptr && b->isLifeZero();
}

// Call it after playObjSeq, since it measures whatever clip the part is playing at that moment. A
// part without a player gives 0.
float cEshBs09Shell::animationLeft(uint32_t key) const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(key);
    return player != nullptr ? player->length - player->time : 0.0f;
}

// Part `key` must already exist, so shells that hit with part 1 create it first. Both tables are
// taken as one entry long. The active bit is left alone: the caller follows up with setHitsOn to
// say whether the shell can hit yet.
void cEshBs09Shell::installRecords(const HitParam::LifeRecord& life, const HitParam::AttackEntry* attack,
                                   const HitParam::DefenceEntry* defence, uint32_t key) {
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &life;
    hit.life = life.maxLife;
    hit.setAttackTable(attack, 1);
    hit.setDefenceTable(defence, 1);
    attachHitParamsToObjSeq(key);
    hits().flags |= kHitAttack | kHitDamage;
}

// ---------------------------------------------------------------------------------------------
// Death scythe

cEshBs09DeathScythe* cEshBs09DeathScythe::create(const QorVec3& position, cHitWork* owner) {
    return attachShell(new cEshBs09DeathScythe(position, owner));
}

cEshBs09DeathScythe::cEshBs09DeathScythe(const QorVec3& position, cHitWork* owner) : cEshBs09Shell(0, 0, 0) {
    boss = owner;
    QorVec3 camera;
    getCameraPosition(camera);
    // Only height and depth come from the caller; the blade starts one view width to the left of
    // the camera, wherever the boss stands.
    setPosition(QorVec3(camera.x - kSceneViewWidth, position.y, position.z));
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(20);
    installRecords(kLife1, kAttack6, kDefence1, 0);
    setHitsOn(false);
    playObjSeq(kScythe[0], 0);
    // The watch has a group of its own, so the phase switches in the action group leave it
    // running.
    startCo<&cEshBs09DeathScythe::coSubPreProc>(this, kGroupWatch);
    startCo<&cEshBs09DeathScythe::coAppear>(this, kGroupAction);
}

QorCo cEshBs09DeathScythe::coSubPreProc(QorTask::QorCoArgs&) {
    while (boss.get() != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs09DeathScythe::coAppear(QorTask::QorCoArgs&) {
    motion.startMove(M::kPositionX, M::kAccelerate, 0, 864.0f, 10.0f);
    // The move started above drives the X speed; the loop waits for it to run out, and only then
    // does the warning time begin.
    Bs09Sound::play(*this, 0x782b397eu, 0x8001);
    while (hasSpeed(M::kPositionX)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kScytheWarn));
    switchAction<&cEshBs09DeathScythe::coExtend>(this);
    co_return;
}

QorCo cEshBs09DeathScythe::coExtend(QorTask::QorCoArgs&) {
    // Hits open before the spreading clip starts, so the blade already hurts while it widens as
    // well as during the hold.
    setHitsOn(true);
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(13);
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 p = getPosition();
    // The blade is centred on the camera as it is now, which may have moved since the sweep began,
    // and drops 16 units.
    setPosition(QorVec3(camera.x, p.y - 16.0f, p.z));
    playObjSeq(kScythe[1], 0);
    Bs09Sound::play(*this, {{0xbad69c22u, 0x8003}, {0xbad612fdu, 0x8001}});
    co_await qorCall<&QorWorkBase::waitProc>(this, animationLeft(0));
    // Read once so that the rumble and the wait last equally long.
    const float hold = p2(kScytheHold);
    Bs09Sound::rumble(1.0f, hold, kVibScythe);
    co_await qorCall<&QorWorkBase::waitProc>(this, hold);
    setHitsOn(false);
    switchAction<&cEshBs09DeathScythe::coShrink>(this);
    co_return;
}

QorCo cEshBs09DeathScythe::coShrink(QorTask::QorCoArgs&) {
    playObjSeq(kScythe[2], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, animationLeft(0));
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Footing-break thunder

cEshBs09FootingBreakThunder* cEshBs09FootingBreakThunder::create(const QorVec3& bossPosition, bool hard,
                                                                 cHitWork* owner) {
    cEshBs09FootingBreakThunder* first = nullptr;
    // The index picks the column's offset, so the normal four use the outer places and hard adds
    // the two inner ones, at -72 and 40.
    for (uint8_t i = 0; i < (hard ? 6 : 4); ++i) {
        cEshBs09FootingBreakThunder* made = attachShell(new cEshBs09FootingBreakThunder(bossPosition, i, hard, owner));
        if (first == nullptr) first = made;
    }
    return first;
}

cEshBs09FootingBreakThunder::cEshBs09FootingBreakThunder(const QorVec3& bossPosition, uint8_t index, bool hard,
                                                         cHitWork* owner)
    : cEshBs09Shell(index, hard ? 1 : 0, 0) {
    boss = owner;
    // Column 2, for example, stands 136 to the left of the given position and 56 above it. An
    // index past the table falls back to the first offset.
    setPosition(bossPosition + QorVec3(kOffsetsX[index < 6 ? index : 0], 56.0f, 0.0f));
    playObjSeq(kThunderBall, 0);
    // Part 0 is the ball and part 1 the column below the cloud of effects; part 1 stays hidden
    // until the warning and is the one that carries the hits.
    createObjSeq(kOsb, 16, 1);
    setObjSeqVisible(false, 1);
    startCo<&cEshBs09FootingBreakThunder::coThunder>(this, kGroupAction);
}

QorCo cEshBs09FootingBreakThunder::coThunder(QorTask::QorCoArgs&) {
    installRecords(kLife1, kAttack4Thunder, kDefence1, 1);
    setHitsOn(false);
    Bs09Sound::play(*this, 0xb7d2116bu, 0x8001);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kThunderBefore));
    setObjSeqVisible(true, 1);
    playObjSeq(kThunderStandby, 1);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kThunderWarn));
    setHitsOn(true);
    playObjSeq(kThunder, 1);
    Bs09Sound::play(*this, 0x111a8f3eu, 0x8001);
    // The test is >= 0, so the body runs at least once: a clip with 10 left and a delta of 1 gives
    // 11 passes. If the boss was beaten during the warning, the first pass closes the hits opened
    // above before a frame goes by.
    for (float remaining = animationLeft(1); remaining >= 0.0f; remaining -= getDeltaTime()) {
        if (isBossLifeZero()) setHitsOn(false);
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Lower thunder

cEshBs09LowerThunder* cEshBs09LowerThunder::create(const QorVec3& position, bool isHard) {
    return attachShell(new cEshBs09LowerThunder(position, isHard));
}

cEshBs09LowerThunder::cEshBs09LowerThunder(const QorVec3& position, bool isHard) : cEshBs09Shell(0, 0, 0) {
    setPosition(position);
    createObjSeq(kOsb, 16, 1);
    hard = isHard ? 1 : 0;
    startCo<&cEshBs09LowerThunder::coThunder>(this, kGroupAction);
}

// Works in either phase. Called during the warning, it replaces coThunder before the strike, so
// the hits never open and `struck` stays false.
void cEshBs09LowerThunder::endThunder() { switchAction<&cEshBs09LowerThunder::coThunderEnd>(this); }

QorCo cEshBs09LowerThunder::coThunder(QorTask::QorCoArgs&) {
    installRecords(kLife1, kAttack5Lower, kDefence1, 1);
    setHitsOn(false);
    playObjSeq(kMagic, 0);
    Bs09Sound::play(*this, 0x9e051e6du, 0x8003);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kLowerWarn));
    setHitsOn(true);
    struck = true;
    playObjSeq(kMagicAttack, 1);
    float soundTimer = 0.0f;
    // The hold time is tested before anything else in the pass, and the rumble is renewed on every
    // pass that goes on.
    for (float elapsed = 0.0f;; elapsed += getDeltaTime()) {
        if (p2(kLowerHold) <= elapsed) {
            switchAction<&cEshBs09LowerThunder::coThunderEnd>(this);
            co_return;
        }
        Bs09Sound::rumble(0.5f, 1.0f, kVibLower);
        // With a delta of 1, 22 passes fill the timer and the 23rd plays the sound and resets it,
        // so it repeats every 23 frames.
        if (soundTimer < 22.0f) {
            soundTimer += getDeltaTime();
        } else {
            Bs09Sound::play(*this, 0x61bf57ddu, 0x8001);
            soundTimer = 0.0f;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs09LowerThunder::coThunderEnd(QorTask::QorCoArgs&) {
    // The closing clip plays on the circle, part 0, while the bolt, part 1, is hidden and its hits
    // closed at once; only the fading time differs on hard.
    playObjSeq(kMagicEnd, 0);
    setObjSeqVisible(false, 1);
    setHitsOn(false);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(hard != 0 ? kLowerAfterHard : kLowerAfter));
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Rubble

cEshBS09Rubble* cEshBS09Rubble::create(const QorVec3& bossPosition, uint8_t index, uint8_t side, bool hard,
                                       float momentum, cHitWork* owner) {
    return attachShell(new cEshBS09Rubble(bossPosition, index, side, hard, momentum, owner));
}

cEshBS09Rubble::cEshBS09Rubble(const QorVec3& bossPosition, uint8_t index, uint8_t side, bool hard, float momentum,
                               cHitWork* owner)
    : cEshBs09Shell(index, side, hard ? 1 : 0), force(momentum) {
    boss = owner;
    // One index decides several things. Index 27 gives m = 7, so the piece starts 7 * 8 = 56 above
    // the boss, is drawn in pass 17, and later takes the second rubble picture because 27 / 20 is
    // 1.
    const uint32_t m = index % 20u;
    setPosition(QorVec3(bossPosition.x + (side == 1 ? 200.0f : -200.0f), bossPosition.y + 8.0f * static_cast<float>(m % 8),
                        bossPosition.z));
    if (index >= 20) {
        if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(17);
    }
    installRecords(kLife01, kAttack4Rubble, kDefence0, 0);
    setHitsOn(true);
    startCo<&cEshBS09Rubble::coActScattering>(this, kGroupAction);
}

QorCo cEshBS09Rubble::coActScattering(QorTask::QorCoArgs&) {
    const uint32_t index = static_cast<uint32_t>(createWord1);
    const uint32_t m = index % 20u;
    // Pieces with a higher m fly harder: with force 1, m = 18 gives 18 / 9 * 0.5 = 1, while m = 0
    // gives 0 and the piece just drops.
    const float f = force * (static_cast<float>(m) / 9.0f) * 0.5f;
    endHeight = getPosition().y - 120.0f;
    playObjSeq(kRubbleLabels[std::min(index / 20u, 2u)], 0);
    const float distance = createWord3 != 0 ? 272.0f : 224.0f;
    const float d = createWord2 == 1 ? 1.0f : -1.0f;
    // Side 1 starts on the right and flies left, the other side the reverse. At f = 1 the speed
    // covers `distance` in the sheet's side time, which must not be 0.
    setSpeed(M::kPositionX, -d * distance / p2(kRubbleSideTime) * f, FLT_MAX);
    // The downward acceleration is not scaled by f, so even a piece with no launch speed falls and
    // reaches endHeight, 120 below its start.
    setSpeedAccel(M::kPositionY, 0.5f * p2(kRubbleLift) * f, -0.5f, FLT_MAX);
    while (getPosition().y > endHeight) {
        if (isBossLifeZero()) setHitsOn(false);
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// Ending through a phase of its own means the switch also takes the place of coActScattering.
QorCo cEshBS09Rubble::coActBreak(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

void cEshBS09Rubble::onHitTarget(AttackInfo& info) {
    cEshBs09Shell::onHitTarget(info);
    switchAction<&cEshBS09Rubble::coActBreak>(this);
}

void cEshBS09Rubble::onBrokenByGuard() { switchAction<&cEshBS09Rubble::coActBreak>(this); }

void cEshBS09Rubble::onDamage(DamageInfo& info) {
    HitParam::cHitParams& hit = *getHitParams();
    // A hit of 4 on a life of 0.1 gives -3.9, held at 0. Without a life record the upper bound is
    // 0 too. The piece breaks whatever life is left.
    hit.life = std::clamp(hit.life - info.damage, 0.0f, hit.lifeRecord != nullptr ? hit.lifeRecord->maxLife : 0.0f);
    switchAction<&cEshBS09Rubble::coActBreak>(this);
}

// ---------------------------------------------------------------------------------------------
// Fly-beam shot

cEshBs09FlieBeam* cEshBs09FlieBeam::create(const QorVec3& bossPosition, uint32_t angle, cHitWork* owner) {
    return attachShell(new cEshBs09FlieBeam(bossPosition, angle, owner));
}

cEshBs09FlieBeam::cEshBs09FlieBeam(const QorVec3& bossPosition, uint32_t angle, cHitWork* owner)
    : cEshBs09Shell(static_cast<int32_t>(angle), 0, 0) {
    boss = owner;
    setPosition(bossPosition + QorVec3(0.0f, 40.0f, 0.0f));
    playObjSeq(kFlyShell, 0);
    installRecords(kLife1, kAttack4Beam, kDefence01, 0);
    setHitsOn(true);
    startCo<&cEshBs09FlieBeam::coActBeam>(this, kGroupAction);
}

QorCo cEshBs09FlieBeam::coActBeam(QorTask::QorCoArgs&) {
    // Kept as the origin for the range test below, which measures travel from here and not from
    // the boss or camera.
    start = getPosition();
    // The angle counts thousandths of a turn, anticlockwise from straight up: 0 gives pi/2 and a
    // speed of (0, 10), 250 gives pi and (-10, 0), 500 points straight down.
    const float theta = static_cast<float>(static_cast<uint32_t>(createWord1)) * 2.0f * std::numbers::pi_v<float> / 1000.0f +
                        std::numbers::pi_v<float> / 2.0f;
    setSpeed(M::kPositionX, 10.0f * std::cos(theta), FLT_MAX);
    setSpeed(M::kPositionY, 10.0f * std::sin(theta), FLT_MAX);
    for (;;) {
        const QorVec3 p = getPosition();
        // Travelling a full view width or height on either axis is enough to end the shot.
        if (std::fabs(p.x - start.x) >= kSceneViewWidth || std::fabs(p.y - start.y) >= kSceneViewHeight) break;
        if (isBossLifeZero()) setHitsOn(false);
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Fly-beam centre

cEshBs09FlieBeamCenter* cEshBs09FlieBeamCenter::create(const QorVec3& bossPosition, cHitWork* owner) {
    return attachShell(new cEshBs09FlieBeamCenter(bossPosition, owner));
}

cEshBs09FlieBeamCenter::cEshBs09FlieBeamCenter(const QorVec3& bossPosition, cHitWork* owner) : cEshBs09Shell(0, 0, 0) {
    boss = owner;
    setPosition(bossPosition + QorVec3(0.0f, 40.0f, 0.0f));
    startCo<&cEshBs09FlieBeamCenter::coActBeamCenter>(this, kGroupAction);
}

void cEshBs09FlieBeamCenter::endBeamCenter() { switchAction<&cEshBs09FlieBeamCenter::coActBeamCenterEnd>(this); }

QorCo cEshBs09FlieBeamCenter::coActBeamCenter(QorTask::QorCoArgs&) {
    playObjSeq(kFly, 0);
    installRecords(kLife01, kAttack4Centre, kDefence01, 0);
    setHitsOn(true);
    for (;;) {
        cHitWork* b = boss.get();
        if (b == nullptr) break;
        // The flag is consumed on each pass: shown if the boss set it since the last one, then
        // cleared, so the glow goes out by itself as soon as the boss stops setting it.
        visible = fired == 1 ? 1 : 0;
        if (b->isLifeZero()) setHitsOn(false);
        fired = 0;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

QorCo cEshBs09FlieBeamCenter::coActBeamCenterEnd(QorTask::QorCoArgs&) {
    playObjSeq(kFlyEnd, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, animationLeft(0));
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Wide beam

cEshBs09WideBeam* cEshBs09WideBeam::create(const QorVec3& bossPosition, cHitWork* owner) {
    return attachShell(new cEshBs09WideBeam(bossPosition, owner));
}

cEshBs09WideBeam::cEshBs09WideBeam(const QorVec3& bossPosition, cHitWork* owner) : cEshBs09Shell(0, 0, 0) {
    boss = owner;
    setPosition(bossPosition);
    startCo<&cEshBs09WideBeam::coActBeam>(this, kGroupAction);
}

// The usual way out: it replaces coActBeam with the closing clip. The loop there leaves only when
// the boss is gone, and then the shell ends without that clip.
void cEshBs09WideBeam::endBeam() { switchAction<&cEshBs09WideBeam::coActBeamEnd>(this); }

QorCo cEshBs09WideBeam::coActBeam(QorTask::QorCoArgs&) {
    playObjSeq(kWide, 0);
    installRecords(kLife1, kAttack5Wide, kDefence1, 0);
    setHitsOn(true);
    Bs09Sound::play(*this, {{0xb41147a4u, 0x8003}, {0xb410be7fu, 0x8001}});
    while (boss.get() != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs09WideBeam::coActBeamEnd(QorTask::QorCoArgs&) {
    playObjSeq(kWideEnd, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, animationLeft(0));
    requestEnd();
    co_return;
}

}  // namespace EshBs09
