/*
 * Turns the shared charger into its five variants by pairing a row of constants with a small
 * class. The constructors made by the macro hand their row to setUpVariant, and the register
 * functions at the end put the same row's defaults into the sheet under the title the constructor
 * reads. Overrides supply what numbers cannot: the ember trail, the single charge sound, another
 * tantrum label and the coin burst. They are reached from the shared states through virtual calls.
 */
#include "game/enemy/em26/cEm26Types.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/work/cEshWork.h"
#include "game/framework/links/cShellLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em26 {

namespace {

// The last three members are sheet defaults, used at registration; the charger itself reads those
// values back from its sheet.
struct Variant {
    uint32_t subKind;
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float rushDistance;
    float emberTime;
    float eppyTime;
};
// Indexes both kVariants and kDefence, so the order here must match the rows of both.
enum : uint32_t { kA, kB, kC, kD, kG };
// Must keep static storage, since the chargers hold the address of their row's life record. kB is
// the one row with an ember time, matching the one class that overrides putEmber.
constexpr Variant kVariants[5] = {
    {51, "Em_26_a.osb", "[EM]26a 殺人理髪師", {9.0f, 400}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 120.0f, 0.0f, 70.0f},
    {52, "Em_26_b.osb", "[EM]26b サブナック", {9.0f, 500}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, 120.0f, 25.0f, 60.0f},
    {53, "Em_26_c.osb", "[EM]26c 髑髏武者", {9.0f, 600}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, 100.0f, 0.0f, 20.0f},
    {54, "Em_26_d.osb", "[EM]26d 殺人理髪師（グラフィック違い）", {9.0f, 400}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     120.0f, 0.0f, 70.0f},
    {55, "Em_26_g.osb", "[EM]26g 殺人理髪師（ボス起動タイプ）", {3.0f, 0}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 120.0f,
     0.0f, 70.0f},
};
// One defence entry per variant, all at the plain values.
const HitParam::DefenceEntry kDefence[5] = {EmShared::plainDefence(), EmShared::plainDefence(),
                                            EmShared::plainDefence(), EmShared::plainDefence(),
                                            EmShared::plainDefence()};

// Lives at file scope because the shell parameters take its address.
constexpr HitParam::AttackEntry kEmberAttack{{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f};
constexpr uint32_t kCoinCue = 0x3a360e67u;
constexpr uint32_t kCoinBank = 0x8001u;
constexpr uint32_t kCoinCount = 5;
constexpr int32_t kEffectLayer = 16;

void registerVariant(uint32_t v) {
    Common::registerEm26Sheet(kVariants[v].sheetTitle, kVariants[v].rushDistance, kVariants[v].emberTime,
                              kVariants[v].eppyTime);
}

}  // namespace

// The row is bound by reference on purpose: setUpVariant stores the address of v.life, and a local
// copy would be gone when the constructor returns.
#define EM26_CONSTRUCTOR(Space, Class, V)                                                                          \
    Space::Class::Class(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer) \
        : cEm26(position, p0, p1, p2, p3, drawLayer) {                                                              \
        const Variant& v = kVariants[V];                                                                            \
        setUpVariant(v.subKind, v.sheetTitle, v.osbName, v.life, v.attack, kDefence[V]);                            \
    }
EM26_CONSTRUCTOR(TypeA, cEm26a, kA)
EM26_CONSTRUCTOR(TypeB, cEm26b, kB)
EM26_CONSTRUCTOR(TypeC, cEm26c, kC)
EM26_CONSTRUCTOR(TypeD, cEm26d, kD)
EM26_CONSTRUCTOR(TypeG, cEm26g, kG)
#undef EM26_CONSTRUCTOR

namespace TypeB {

void cEm26b::putEmber(QorVec3 position) {
    // An ember time of zero in the sheet turns the trail off while the rush stays the same.
    if (emberTime == 0.0f) return;
    if (!EmShared::hasSceneLayer(kShellLayer)) return;
    static const uint32_t fire = hashName("fire");
    static const uint32_t fireEnd = hashName("fire_end");
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kVariants[kB].osbName;
    p.renderPass = 16;
    p.moveAnim = fire;
    p.endAnim = fireEnd;
    p.action = 0;
    // Taken from the sheet, 25 by default, and not from the table row.
    p.lifeTime = emberTime;
    p.lifeRecord = nullptr;
    p.attackRecord = &kEmberAttack;
    p.bodyAnchorX = 0.0f;
    p.bodyAnchorY = 0.0f;
    p.bodyWidth = 8.0f;
    p.bodyHeight = 8.0f;
    p.probeCountX = 1;
    p.probeCountY = 1;
    p.probeMask = kGroundCollisionLayer;
    // The result may be empty, so it is tested before the ember joins the layer. The ember gets
    // the charger's facing of this moment.
    cEshWork::SPtr ember(cWorkLinks::shells().createStdShell(*this, p, position, movement().directionFlags));
    if (ember) addToSceneLayer(ember.get(), kShellLayer, nullptr);
}

QorCo cEm26b::coAtkReadySePlay(QorTask::QorCoArgs&) {
    // Swaps the repeating charge sound for the single one; the wait of chargeTime is the same.
    co_await qorCall<&cEm26b::coAtkReadySeOnce>(this);
    co_return;
}

// Uses the found pose for the rage, where the shared version uses zidanda.
uint32_t cEm26b::getEppyLabel() {
    static const uint32_t found = hashName("found");
    return found;
}

}  // namespace TypeB

namespace TypeC {

QorCo cEm26c::coAtkReadySePlay(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm26c::coAtkReadySeOnce>(this);
    co_return;
}

}  // namespace TypeC

namespace TypeG {

// Death inside the ice. Setting isDead makes a following onFreezeEnd return early, so the stay
// cannot replace the death state, and passing true keeps the coins back.
void cEm26g::onDeadFrozen() {
    if (isDead) return;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    isDead = true;
    switchAction<&cEm26g::coActDead>(this, true);
}

// Differs from the shared death in one condition: the coins do not depend on the entrance, just on
// not having died frozen.
QorCo cEm26g::coActDead(QorCoArgscoActDead& args) {
    if (!args.frozen) burstCoins();
    movement().flags &= ~kMoveGravity;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    dieNow();
    co_return;
}

void cEm26g::burstCoins() {
    SePlayer se;
    playSe(se, kCoinCue, kCoinBank, 0.0f);
    // Static because the piece set refers to the array by pointer. The five entries repeat one
    // label, and kCoinCount sizes both the array and the burst, so they change together.
    static const uint32_t coins[kCoinCount] = {hashName("coineff"), hashName("coineff"), hashName("coineff"),
                                               hashName("coineff"), hashName("coineff")};
    EffBrokenPiece::PieceSet set;
    set.osbName = kVariants[kG].osbName;
    set.labels = coins;
    set.labelCount = kCoinCount;
    set.blink = 1;
    EmShared::burstFromCentre(*this, set, EmShared::fallingBurst(kCoinCount, 0.0f, 16.0f, 16.0f, 0.8f, 1.0f),
                              QorVec3(0.1f, 1.0f, 0.0f), kEffectLayer);
}

}  // namespace TypeG

}  // namespace Em26

// These five have to run before a charger of their variant is built, as its constructor reads the
// sheet.
void registerEm26aParamSheet() { Em26::registerVariant(Em26::kA); }
void registerEm26bParamSheet() { Em26::registerVariant(Em26::kB); }
void registerEm26cParamSheet() { Em26::registerVariant(Em26::kC); }
void registerEm26dParamSheet() { Em26::registerVariant(Em26::kD); }
void registerEm26gParamSheet() { Em26::registerVariant(Em26::kG); }
