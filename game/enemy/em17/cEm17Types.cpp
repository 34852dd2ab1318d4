/*
 * Gives each caster type its values: hit records, freeze sprites, shell descriptors, watch
 * rectangles, sounds and times. The constructors pass the records to setupBody, and the shared
 * strike asks the virtual getters for the rest. C and F replace that strike with a pose held while
 * a player stays, without shells; G replaces it with one that lays two rows. G and H read some of
 * their values from parameter sheets, whose defaults are registered at the end. Records and
 * descriptors have static lifetime, because enemies and shells refer to them by address.
 */
#include "game/enemy/em17/cEm17Types.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em17/cEm17EshGnt.h"
#include "game/framework/work/cEshStdParam.h"

namespace Em17 {

namespace {

using HitParam::AttackEntry;
using HitParam::DefenceEntry;
using HitParam::LifeRecord;

constexpr const char* kSheetG = "[EM]17g マルコシアス";
constexpr const char* kSheetH = "[Em]17h スフィンクス";
// The texts are the keys by which the sheet is both registered and read. Entry 0 is the wait
// between G's two rows, entry 1 its rest after the strike.
constexpr const char* kItemsG[2] = {"1発目発射後に2発目を撃つまでの待機時間", "攻撃後の待機時間"};
// In the order getEm17hParam counts them: standby time, attack time, rest time, shell step, shell
// interval.
constexpr const char* kItemsH[5] = {"攻撃予兆の時間", "攻撃中の時間", "攻撃後の待機時間", "シェル:生成する距離の間隔",
                                    "シェル:生成する時間の間隔"};

struct Labels {
    uint32_t attackBack = hashName("attack_back");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t stay = hashName("stay");
    uint32_t frozenAttack0 = hashName("frozen_attack0");
    uint32_t frozenAttack1 = hashName("frozen_attack1");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
    uint32_t cells[3] = {hashName("shell2cell"), hashName("shell3cell"), hashName("shell4cell")};
    uint32_t cellEnds[3] = {hashName("shell2cell_end"), hashName("shell3cell_end"), hashName("shell4cell_end")};
};
// Built on the first call, since kIceH below already asks for labels while this file's constants
// are being initialised.
const Labels& labels() {
    static const Labels table;
    return table;
}

DefenceEntry defence(float value, float r0, float r1, float r2, float weakness, uint32_t flags, float freezeTime,
                     float hitStop) {
    DefenceEntry entry;
    entry.defence = value;
    entry.resistance[0] = r0;
    entry.resistance[1] = r1;
    entry.resistance[2] = r2;
    entry.weakness = weakness;
    entry.flags = flags;
    entry.freezeTime = freezeTime;
    entry.hitStopFactor = hitStop;
    return entry;
}

const DefenceEntry kPlain = EmShared::plainDefence();
const DefenceEntry kDefenceB = defence(0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0, 0.0f, 1.0f);
// The guards of C and F: guard bits on both sides, no hit-stop.
const DefenceEntry kDefenceC = defence(50.0f, 0.0f, 0.0f, 1.0f, 0.0f, 12, 1.0f, 0.0f);
const DefenceEntry kDefenceF = defence(0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 12, 0.0f, 0.0f);

// The 3 serves both the body and the shells of A and B, the 4 does so for D, E, G and H, and the
// 100 for I, so a change here alters both. C and F lay no shells, so the 8 is for their bodies
// alone.
constexpr AttackEntry kAttack3{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr AttackEntry kAttack4{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
constexpr AttackEntry kAttack8{{8.0f, 8.0f, 8.0f}, 1, 0, 6.0f};
constexpr AttackEntry kAttack100{{100.0f, 100.0f, 100.0f}, 1, 0, 6.0f};

// B shares this record with A, and H shares kLifeE with E, so a change reaches both types.
constexpr LifeRecord kLifeA{17.0f, 400};
constexpr LifeRecord kLifeC{1.0f, 500};
constexpr LifeRecord kLifeD{21.0f, 500};
constexpr LifeRecord kLifeE{21.0f, 600};
constexpr LifeRecord kLifeF{8.0f, 500};
constexpr LifeRecord kLifeG{26.0f, 600};
constexpr LifeRecord kLifeI{0.1f, 20000};
constexpr LifeRecord kShellLife{1.0f, 0};

constexpr cHitWork::FreezeBox kIceBox[1] = {{0.0f, 32.0f, 80.0f, 64.0f}};
constexpr cHitWork::FreezeBox kIceBoxE[1] = {{8.0f, 32.0f, 80.0f, 64.0f}};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBox, 1);
const cHitWork::FreezeSpriteEntry kIceE = EmShared::solidIce(kIceBoxE, 1);
// H's second entry serves the damage boxes of its attack pose.
cHitWork::FreezeSpriteEntry attackPoseIce() {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(kIceBox, 1);
    entry.freezeLabel = labels().frozenAttack0;
    entry.blinkLabel = labels().frozenAttack1;
    return entry;
}
const cHitWork::FreezeSpriteEntry kIceH[2] = {EmShared::solidIce(kIceBox, 1), attackPoseIce()};

// A shell that stands where it is made for its lifetime and goes on through what it hits.
cEshStdParam shell(const char* osb, uint32_t label, uint32_t endLabel, float lifeTime, const AttackEntry& attack,
                   const DefenceEntry& defenceEntry) {
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = osb;
    p.renderPass = 16;
    p.moveAnim = label;
    p.endAnim = endLabel;
    p.action = 0;
    p.lifeTime = lifeTime;
    // The three records are held by address, so callers must pass entries of static lifetime,
    // never temporaries.
    p.lifeRecord = &kShellLife;
    p.attackRecord = &attack;
    p.defenceRecord = &defenceEntry;
    p.bodyWidth = 30.0f;
    p.bodyHeight = 32.0f;
    p.probeCountX = 3;
    p.probeCountY = 3;
    p.probeMask = 0x00020010u;
    p.pierce = true;
    return p;
}

constexpr float kCommonLife = 33.0f;
// This is the shorter of the two in spite of its name: the shells of D, E, G and H last 21, those
// of A, B and I 33.
constexpr float kLongLife = 21.0f;

// The shells' defence: each family of types keeps its own record.
const DefenceEntry shellDefenceA = kPlain;
const DefenceEntry shellDefenceB = kPlain;
const DefenceEntry shellDefenceI = kPlain;
const DefenceEntry shellDefenceDEG = kPlain;
const DefenceEntry shellDefenceH = kPlain;

// Built once on first use and kept for the whole run. The generator holds a pointer to it and may
// outlive its caster, so the descriptor cannot live inside the enemy.
const cEshStdParam& shellA() {
    static const cEshStdParam p = shell("Em_17_a.osb", labels().shell, 0, kCommonLife, kAttack3, shellDefenceA);
    return p;
}
const cEshStdParam& shellB() {
    static const cEshStdParam p = shell("Em_17_b.osb", labels().shell, 0, kCommonLife, kAttack3, shellDefenceB);
    return p;
}
const cEshStdParam& shellI() {
    static const cEshStdParam p = shell("Em_17_i.osb", labels().shell, 0, kCommonLife, kAttack100, shellDefenceI);
    return p;
}
// The long rows' shells of D, E and G: each type keeps its own from its sprite file.
cEshStdParam longRowShell(const char* osb) {
    return shell(osb, labels().shell, labels().shellEnd, kLongLife, kAttack4, shellDefenceDEG);
}
const cEshStdParam* shellsH() {
    // The kind is the index: 0 is the shell of two cells, 1 of three and 2 of four. The kind table
    // below must hold only these three numbers.
    static const cEshStdParam table[3] = {
        shell("Em_17_h.osb", labels().cells[0], labels().cellEnds[0], kLongLife, kAttack4, shellDefenceH),
        shell("Em_17_h.osb", labels().cells[1], labels().cellEnds[1], kLongLife, kAttack4, shellDefenceH),
        shell("Em_17_h.osb", labels().cells[2], labels().cellEnds[2], kLongLife, kAttack4, shellDefenceH)};
    return table;
}
// 4-cell, 3-cell, 2-cell, 2-cell, 2-cell, 3-cell, and again.
constexpr int32_t kKindsH[6] = {2, 1, 0, 0, 0, 1};

// The standby sounds.
constexpr uint32_t kStandbyD = 0x598fff94u, kStandbyE = 0xc67965c1u, kStandbyG = 0xa04ba8f6u;
constexpr uint32_t kFireE0 = 0x0c7501bbu, kFireE1 = 0x0c750248u;
constexpr uint32_t kRowG = 0x64066b8bu;
constexpr uint32_t kStrikeC = 0x16d521f6u, kStrikeF = 0x4d6fbd57u;

constexpr uint32_t kFreezing = 4u;
constexpr int32_t kGuardSpark = 17;
constexpr int32_t kBlood = 0;
constexpr int32_t kBloodDeath = 2;
constexpr int32_t kCoinDeath = 36;
// Reaches 40 behind the enemy, so a player who steps just past its centre still counts. C and F
// use their own rectangles whatever the placement word, so words 3 to 5 do not lengthen their
// reach.
constexpr Common::WatchRect kWatchC{-40.0f, -256.0f, 336.0f, 256.0f};
constexpr Common::WatchRect kWatchF{-40.0f, -256.0f, 176.0f, 256.0f};

}  // namespace

using Common::cEm17;

uint32_t cEm17Holder::getBackLabel() { return labels().attackBack; }

// Both times count from the start of the wind-up: the cue sounds at soundDelay, the pose starts at
// windUp. C passes 90 and 90, so cue and pose come together with no second wait; F passes 90 and
// 20, so the cue comes at 20 and the pose 70 frames later. If windUp were the smaller, the pose
// would start with the cue.
QorCo cEm17Holder::holdAttack(float windUp, float soundDelay, uint32_t cue) {
    playObjSeq(labels().standby, 0);
    co_await waitFrames(soundDelay);
    SePlayer se;
    playSe(se, cue, 0x8001u, 0.0f);
    if (windUp > soundDelay) co_await waitFrames(windUp - soundDelay);
    playObjSeq(labels().attack, 0);
    while (isPlayerInAttackRange()) co_await qorNextFrame();
    // Reached only when no qualifying player is left in the watch, which is tested every frame;
    // with nobody there the pose is left at once.
    playObjSeq(getBackLabel(), 0);
    co_await waitFrames(30.0f);
    playObjSeq(labels().stay, 0);
    co_await waitFrames(getRestTime());
    // Goes to the watch and not through repeatOrStay, so a player who is merely on the faced side
    // does not bring another blow.
    switchAction<&cEm17Holder::coActionStay>(this);
}

uint32_t cEm17Animated::getBackLabel() { return labels().attackEnd; }

// --- A: one row of five, fragments ------------------------------------------------------------

namespace TypeA {
cEm17a::cEm17a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kA, "Em_17_a.osb", kLifeA, kAttack3, kPlain, &kIce, 1);
}
uint32_t cEm17a::getBackLabel() { return labels().attackBack; }
const cEshStdParam* cEm17a::getShellParams() { return &shellA(); }
void cEm17a::onDeadEffect() { burstFragments(osbName, 8, 2.5f); }
}  // namespace TypeA

// --- B: untouched by freezing ----------------------------------------------------------------

namespace TypeB {
cEm17b::cEm17b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kB, "Em_17_b.osb", kLifeA, kAttack3, kDefenceB, nullptr, 0);
}
// A freezing hit is refused with a spark yet still answered: the shared onDamage does not counter
// that kind, so the counter is started here under the same counterReady rule. Other hits take the
// base path.
bool cEm17b::canTakeDamage(DamageInfo& info) {
    if ((info.attackKind & kFreezing) == 0) return cEm17::canTakeDamage(info);
    onGuardSpark(info);
    if (counterReady) switchAction<&cEm17b::coActionAttack>(this);
    return false;
}
uint32_t cEm17b::getBackLabel() { return labels().attackBack; }
const cEshStdParam* cEm17b::getShellParams() { return &shellB(); }
void cEm17b::onDeadEffect() { burstFragments(osbName, 8, 2.5f); }
}  // namespace TypeB

// --- C: guards, holds its blow while a player stays ------------------------------------------

namespace TypeC {
cEm17c::cEm17c(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17Holder(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kC, "Em_17_c.osb", kLifeC, kAttack8, kDefenceC, &kIce, 1);
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    hitEffectIndex = kGuardSpark;
}
bool cEm17c::isPlayerInAttackRange() { return isInRect(kWatchC); }
void cEm17c::onDeadEffect() { burstFragments(osbName, 8, 2.5f); }
QorCo cEm17c::coActionAttack(QorTask::QorCoArgs&) { return holdAttack(90.0f, 90.0f, kStrikeC); }
}  // namespace TypeC

// --- D, E: long rows, a standby sound, a "dead" ----------------------------------------------

namespace TypeD {
cEm17d::cEm17d(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17Animated(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kD, "Em_17_d.osb", kLifeD, kAttack4, kPlain, &kIce, 1);
    hitEffectIndex = kBlood;
    deathEffectIndex = kBloodDeath;
}
const cEshStdParam* cEm17d::getShellParams() {
    static const cEshStdParam p = longRowShell("Em_17_d.osb");
    return &p;
}
void cEm17d::onAttackStandby() { startStandbySound(kStandbyD, 0x8003u); }
}  // namespace TypeD

namespace TypeE {
cEm17e::cEm17e(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17Animated(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kE, "Em_17_e.osb", kLifeE, kAttack4, kPlain, &kIceE, 1);
    hitEffectIndex = kBlood;
    deathEffectIndex = kBloodDeath;
}
const cEshStdParam* cEm17e::getShellParams() {
    static const cEshStdParam p = longRowShell("Em_17_e.osb");
    return &p;
}
void cEm17e::onAttackStandby() { startStandbySound(kStandbyE, 0x8003u); }
void cEm17e::onAttackFire() {
    SePlayer first;
    playSe(first, kFireE0, 0x8002u, 0.0f);
    SePlayer second;
    playSe(second, kFireE1, 0x8003u, 0.0f);
}
}  // namespace TypeE

// --- F: guards and cannot be frozen ----------------------------------------------------------

namespace TypeF {
cEm17f::cEm17f(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17Holder(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kF, "Em_17_f.osb", kLifeF, kAttack8, kDefenceF, nullptr, 0);
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
}
// Refuses freezing hits as B does but does not answer them with a strike. Other hits go to the
// base check and can still bring a counter through the shared onDamage.
bool cEm17f::canTakeDamage(DamageInfo& info) {
    if ((info.attackKind & kFreezing) == 0) return cEm17::canTakeDamage(info);
    onGuardSpark(info);
    return false;
}
bool cEm17f::isPlayerInAttackRange() { return isInRect(kWatchF); }
void cEm17f::onDeadEffect() { burstFragments(osbName, 10, 3.0f); }
QorCo cEm17f::coActionAttack(QorTask::QorCoArgs&) { return holdAttack(90.0f, 20.0f, kStrikeF); }
}  // namespace TypeF

// --- G: two rows ------------------------------------------------------------------------------

namespace TypeG {
cEm17g::cEm17g(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17Animated(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kG, "Em_17_g.osb", kLifeG, kAttack4, kPlain, &kIce, 1);
    hitEffectIndex = kBlood;
    deathEffectIndex = kBloodDeath;
}
float cEm17g::getRestTime() { return getEm17gParam(1); }
const cEshStdParam* cEm17g::getShellParams() {
    static const cEshStdParam p = longRowShell("Em_17_g.osb");
    return &p;
}
void cEm17g::onAttackStandby() { startStandbySound(kStandbyG, 0x8001u); }
// Follows the steps of the shared strike but lays two rows, with a cue for each in place of
// onAttackFire. Both start from where the enemy stands, the second after the wait in sheet entry
// 0, 45 frames by default. A fall during that wait replaces the action, and the second row is not
// made.
QorCo cEm17g::coActionAttack(QorTask::QorCoArgs&) {
    onAttackStandby();
    playObjSeq(labels().standby, 0);
    co_await waitFrames(getStandbyTime());
    playObjSeq(labels().attack, 0);
    for (int row = 0; row < 2; ++row) {
        SePlayer se;
        playSe(se, kRowG, 0x8001u, 0.0f);
        createShellGenerator(makeShellGeneratorParam(), getGroupLabel());
        if (row == 0) co_await waitFrames(getEm17gParam(0));
    }
    co_await waitFrames(getAttackTime());
    playObjSeq(getBackLabel(), 0);
    co_await waitFrames(getBackTime());
    playObjSeq(labels().stay, 0);
    co_await waitFrames(getRestTime());
    repeatOrStay();
}
}  // namespace TypeG

// --- H: shells of three heights, a frozen attack pose ----------------------------------------

namespace TypeH {
cEm17h::cEm17h(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17Animated(position, p0, p1, p2, p3, drawLayer) {
    // Both ice entries are handed over, so the count must match the array. The centre offset is 0
    // instead of the usual 8.
    setupBody(kH, "Em_17_h.osb", kLifeE, kAttack4, kPlain, kIceH, 2, 0.0f);
    hitEffectIndex = kBlood;
    deathEffectIndex = kBloodDeath;
}
void cEm17h::onFreezeEnd() {
    // The label tells which ice the sprite was in, so it is read before an action plays another
    // animation. The ice of the attack pose leads through "attack_end" back to the watch; the
    // ordinary ice goes straight there.
    const uint32_t label = getObjSeqLabel(0);
    if (label == labels().frozenAttack0 || label == labels().frozenAttack1) {
        switchAction<&cEm17h::coActionFreezingReturn>(this);
        return;
    }
    cEm17::onFreezeEnd();
}
float cEm17h::getStandbyTime() { return getEm17hParam(0); }
float cEm17h::getAttackTime() { return getEm17hParam(1); }
float cEm17h::getRestTime() { return getEm17hParam(2); }
float cEm17h::getShellStep() { return getEm17hParam(3); }
float cEm17h::getShellInterval() { return getEm17hParam(4); }
const cEshStdParam* cEm17h::getShellParams() { return shellsH(); }
// The 6 must equal the length of kKindsH, because the generator wraps the shell number by it.
Common::ShellKindTable cEm17h::getShellKindTable() { return {kKindsH, 6}; }
QorCo cEm17h::coActionFreezingReturn(QorTask::QorCoArgs&) {
    playObjSeq(labels().attackEnd, 0);
    co_await waitAnimationEnd();
    switchAction<&cEm17h::coActionStay>(this);
}
}  // namespace TypeH

// --- I: the golden caster --------------------------------------------------------------------

namespace TypeI {
cEm17i::cEm17i(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm17(position, p0, p1, p2, p3, drawLayer) {
    setupBody(kI, "Em_17_i.osb", kLifeI, kAttack100, kPlain, &kIce, 1);
    deathEffectIndex = kCoinDeath;
}
uint32_t cEm17i::getBackLabel() { return labels().attackBack; }
const cEshStdParam* cEm17i::getShellParams() { return &shellI(); }
void cEm17i::onDeadEffect() { burstCoins(osbName); }
}  // namespace TypeI

// An index past the table gives 0 instead of reading beyond it: G has entries 0 and 1, so item 2
// gives 0.
float getEm17gParam(uint32_t item) { return item < 2 ? EmShared::readSheetFloat(kSheetG, kItemsG[item]) : 0.0f; }
float getEm17hParam(uint32_t item) { return item < 5 ? EmShared::readSheetFloat(kSheetH, kItemsH[item]) : 0.0f; }

}  // namespace Em17

void registerEm17gParamSheet() {
    // The defaults are 45 frames between the two rows and 60 of rest.
    EmShared::registerFloatSheet(Em17::kSheetG, {{Em17::kItemsG[0], 45.0f}, {Em17::kItemsG[1], 60.0f}});
}
void registerEm17hParamSheet() {
    // The defaults are 30 frames of standby, 90 of attack, 90 of rest, a step of 20 and an
    // interval of 6. The shells then stand at 48, 68, 88 and so on, six frames apart, until the
    // range or the floor ends.
    EmShared::registerFloatSheet(Em17::kSheetH, {{Em17::kItemsH[0], 30.0f},
                                                {Em17::kItemsH[1], 90.0f},
                                                {Em17::kItemsH[2], 90.0f},
                                                {Em17::kItemsH[3], 20.0f},
                                                {Em17::kItemsH[4], 6.0f}});
}
