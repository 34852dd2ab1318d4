/*
 * Builds three variants of one walker from a table of sprite, sheet and sub-kind, then lets the
 * shared appear action lead into coWalk. The walk runs until another action replaces it, keeping
 * its speed in step with the floor, the walls and the facing. Both deaths end in one coroutine,
 * whose argument tells whether the enemy died frozen, and the variant decides on the life, the
 * effects and the coin burst.
 */
#include "game/enemy/em01/cEm01a.h"

#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/effects/EffBrokenPiece.h"

namespace Em01::TypeA {

namespace {

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
};
// Indexed by kVariantA, kVariantD and kVariantGold, so the order of the rows must match those
// constants.
constexpr Variant kVariants[3] = {
    {"Em_01.osb", "[EM]01a モートボーン", 1},
    {"Em_01_d.osb", "[EM]01d 新モートボーン", 117},
    {"Em_01_g.osb", "[EM]01g 金モートボーン", 138},
};
constexpr const char* kWalkSpeedItem = "移動速度";
constexpr float kDefaultWalkSpeed = 1.25f;

constexpr HitParam::LifeRecord kLife{2.0f, 150};
constexpr HitParam::LifeRecord kGoldLife{0.1f, 2500};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 16.0f, 32.0f}};
// Chosen by p0 in setWalkerPlacement. The last entry can be 0 because with p0 3
// isPlayerInAppearRange answers true without reading the distance.
constexpr float kDetectRange[4] = {128.0f, 208.0f, 216.0f, 0.0f};
// With p0 3 the bones may stray this far beyond the screen before they are let go.
constexpr float kFreeMarginX = 32.0f;
constexpr float kFreeMarginY = 64.0f;

constexpr uint32_t kAppearCue = 0x143f6bedu;
constexpr uint32_t kAppearBank = 0x8003u;
constexpr uint32_t kCoinCue = 0x3a360e67u;
constexpr uint32_t kCoinBank = 0x8001u;
constexpr int32_t kEffectLayer = 16;
constexpr uint32_t kCoinCount = 10;

// These records stay at namespace scope because setHitRecords keeps addresses instead of making
// its own copies of the life and ice records.
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const HitParam::DefenceEntry kGoldDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

void registerSheet(uint32_t variant) {
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle, {{kWalkSpeedItem, kDefaultWalkSpeed}});
}

}  // namespace

cEm01a::cEm01a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
               uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    // The index is not checked, so variantIndex must be below 3.
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    createMainPart(v.osbName);
    if (variant == kVariantGold)
        setHitRecords(kGoldLife, kAttack, kGoldDefence, kIce);
    else
        setHitRecords(kLife, kAttack, kDefence, kIce);
    // Title and item must be the same strings that registerSheet uses, since they are the keys of
    // the value.
    walkSpeed = EmShared::readSheetFloat(v.sheetTitle, kWalkSpeedItem);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 16.0f, 32.0f);
    setWalkerPlacement(kDetectRange, kFreeMarginX, kFreeMarginY);
}

void cEm01a::startFirstAction() {
    switchAction<&cEm01a::coAppear>(this, kAppearCue, kAppearBank, EmShared::labels().walk);
}

void cEm01a::startWalk() { switchAction<&cEm01a::coWalk>(this); }

// There is no ledge test here, which is what lets the bones walk off an edge; the speed is set
// without an end and changes only on landing or at a wall.
QorCo cEm01a::coWalk(QorTask::QorCoArgs&) {
    bool walking = true;
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().walk, 0);
    setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), QorObjMotion::kNeverEnds);
    for (;;) {
        // Off the floor it falls with whatever speed it had; back on it, it walks on.
        if (walking && !isOnGround() && !isFrozen()) walking = false;
        // The walking flag makes this run once per landing and not in each frame. Both tests leave
        // the flag alone during a freeze, so a frozen enemy neither counts as falling nor gets a
        // new speed.
        if (!walking && isOnGround() && !isFrozen()) {
            setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), QorObjMotion::kNeverEnds);
            walking = true;
        }
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) {
            // The toggle must come before setSpeed, because the sign is taken from the new facing:
            // 1.25 one way becomes -1.25 the other.
            toggleFacing();
            setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), QorObjMotion::kNeverEnds);
        }
        co_await qorNextFrame();
    }
    co_return;
}

void cEm01a::onFreezeEnd() {
    playObjSeq(EmShared::labels().walk, 0);
    // Gravity is switched on with the walk label, so bones thawed above the floor fall.
    movement().flags |= kMoveGravity;
}

int32_t cEm01a::getHitEffectIndex() { return variant == kVariantGold ? kHitSpark : kHitBlood; }

// The gold one's spark death comes without the spark's own sound: the coins ring instead.
int32_t cEm01a::getDeathEffectIndex() { return variant == kVariantGold ? 36 : kDeadBlood; }

// Replaces the base version so that the death coroutine learns how the enemy died; this path
// passes false, onDeadFrozen passes true.
void cEm01a::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm01a::coOnDestroy>(this, false);
}

void cEm01a::onDeadFrozen() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm01a::coOnDestroy>(this, true);
}

QorCo cEm01a::coOnDestroy(QorCoArgscoOnDestroy& args) {
    // The burst comes before dieNow, as it starts from this work's centre and dieNow requests the
    // work's end.
    if (variant == kVariantGold && !args.diedFrozen) burstIntoCoins();
    dieNow();
    co_return;
}

void cEm01a::burstIntoCoins() {
    SePlayer se;
    playSe(se, kCoinCue, kCoinBank, 0.0f);
    // Static because the piece set holds only a pointer to the array, which thus stays valid after
    // this method returns.
    static const uint32_t coinLabels[1] = {EmShared::labels().coinEff};
    EffBrokenPiece::PieceSet set;
    set.osbName = kVariants[kVariantGold].osbName;
    set.labels = coinLabels;
    set.labelCount = 1;
    set.blink = 1;
    EmShared::burstFromCentre(*this, set, EmShared::fallingBurst(kCoinCount, 8.0f, 16.0f, 16.0f, 1.0f, 1.5f),
                              QorVec3(0.0f, 2.5f, 0.0f), kEffectLayer);
}

}  // namespace Em01::TypeA

using Em01::TypeA::cEm01a;

void registerEm01aParamSheet() { Em01::TypeA::registerSheet(cEm01a::kVariantA); }
void registerEm01dParamSheet() { Em01::TypeA::registerSheet(cEm01a::kVariantD); }
void registerEm01gParamSheet() { Em01::TypeA::registerSheet(cEm01a::kVariantGold); }
