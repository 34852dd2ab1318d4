/*
 * Builds two variants of a walker that paces to and fro: the shared appear action leads into
 * coWalk, which turns after a leg of fixed length, or earlier at a wall or ledge. The leg is
 * measured as time, derived from the sheet's length and speed, and not from the position.
 */
#include "game/enemy/em01/cEm01b.h"

#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"

namespace Em01::TypeB {

namespace {

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
};
// Em01b shares its sub-kind with Em01d.
constexpr Variant kVariants[2] = {
    {"Em_01_b.osb", "[EM]01b モートボーン亜種", 117},
    {"Em_01_e.osb", "[EM]01e 新モートボーン亜種", 118},
};
constexpr const char* kLegItem = "移動距離(一回)";
constexpr const char* kWalkSpeedItem = "移動速度";

constexpr HitParam::LifeRecord kLife{5.0f, 200};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 16.0f, 32.0f}};
// The third distance applies with p0 2, where the player must be more than 128 behind; the fourth
// is not read, since p0 3 accepts a player at any distance.
constexpr float kDetectRange[4] = {128.0f, 208.0f, 128.0f, 0.0f};
constexpr float kFreeMarginX = 32.0f;
constexpr float kFreeMarginY = 64.0f;
constexpr uint32_t kAppearCue = 0x143f6bedu;
constexpr uint32_t kAppearBank = 0x8003u;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

void registerSheet(uint32_t variant) {
    // The constructor reads the items back by the same title and names, so these must change
    // together.
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle, {{kLegItem, 192.0f}, {kWalkSpeedItem, 0.75f}});
}

}  // namespace

cEm01b::cEm01b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
               uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    const Variant& v = kVariants[variantIndex];
    subKind = v.subKind;
    createMainPart(v.osbName);
    setHitRecords(kLife, kAttack, kDefence, kIce);
    legLength = EmShared::readSheetFloat(v.sheetTitle, kLegItem);
    walkSpeed = EmShared::readSheetFloat(v.sheetTitle, kWalkSpeedItem);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 16.0f, 32.0f);
    setWalkerPlacement(kDetectRange, kFreeMarginX, kFreeMarginY);
}

void cEm01b::startFirstAction() {
    switchAction<&cEm01b::coAppear>(this, kAppearCue, kAppearBank, EmShared::labels().walk);
}

void cEm01b::startWalk() { switchAction<&cEm01b::coWalk>(this); }

// With the defaults a leg of 192 at speed 0.75 lasts 256. The speed itself never ends by time; the
// loop's timer alone decides when a leg is over.
QorCo cEm01b::coWalk(QorTask::QorCoArgs&) {
    // Without a speed a leg never ends: such bones turn only at walls and ledges.
    const float legTime = walkSpeed != 0.0f ? legLength / walkSpeed : 0.0f;
    float timer = 0.0f;
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().walk, 0);
    setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), QorObjMotion::kNeverEnds);
    for (;;) {
        bool turn = false;
        if (legTime > timer) {
            timer += getDeltaTime();
            turn = isWallOrLedgeAhead();
        } else {
            timer = 0.0f;
            // With a real leg time this branch means the leg is over, so it turns even on open
            // floor. With a leg time of 0 it is reached in each frame and only the wall and ledge
            // test can turn the enemy.
            turn = legTime != 0.0f || isWallOrLedgeAhead();
        }
        if (turn) {
            // An early turn starts a full new leg: turned by a wall at 100 of 256, it walks up to
            // 256 the other way.
            timer = 0.0f;
            toggleFacing();
            setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), QorObjMotion::kNeverEnds);
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Only the label is restored; the leg timer belongs to coWalk and is not reset here.
void cEm01b::onFreezeEnd() { playObjSeq(EmShared::labels().walk, 0); }

}  // namespace Em01::TypeB

using Em01::TypeB::cEm01b;

void registerEm01bParamSheet() { Em01::TypeB::registerSheet(cEm01b::kVariantB); }
void registerEm01eParamSheet() { Em01::TypeB::registerSheet(cEm01b::kVariantE); }
