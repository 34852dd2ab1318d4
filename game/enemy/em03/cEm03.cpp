/*
 * Sets up a pouncing enemy in two looks from one table and leaves its behaviour to cEmPouncer. The
 * constructor takes art, hit records and sheet title from the row of its variant, and the register
 * functions hand the defaults of the same rows to the sheets it reads.
 */
#include "game/enemy/em03/cEm03.h"

#include "game/enemy/common/EnemyShared.h"

namespace Em03 {

namespace {

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    // The sheet's defaults, in its order.
    float defaults[6];
};
// The rows are indexed by kVariantPlain (0) and kVariantRed (1), so their order must follow those
// constants. The constructor uses the index as it comes, so no other value is valid.
constexpr Variant kVariants[2] = {
    {"Em_03.osb", "[EM]03 アルジャーノン", 4, {0.1f, 150}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f},
     {60.0f, 64.0f, 0.75f, 0.0f, 176.0f, 144.0f}},
    {"Em_03_b.osb", "[EM]03b レッドマウス", 128, {0.1f, 200}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     {30.0f, 80.0f, 1.5f, 0.0f, 176.0f, 144.0f}},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 16.0f, 16.0f}};
constexpr uint32_t kAppearCue = 0x47dedc32u;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

}  // namespace

cEm03::cEm03(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmPouncer(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kDefence, kIce);
    readPouncerSheet(v.sheetTitle);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 16.0f, 16.0f);
    // It stands in the frame after a dash is over, a dash of length 0 included.
    standsTheFrameAfterTheMove = true;
}

// Both variants share this cue, which is why it is not in the table.
uint32_t cEm03::appearCue() const { return kAppearCue; }

}  // namespace Em03

using Em03::cEm03;

void registerEm03ParamSheet() {
    const auto& v = Em03::kVariants[cEm03::kVariantPlain];
    registerPouncerSheet(v.sheetTitle, v.defaults);
}
void registerEm03bParamSheet() {
    const auto& v = Em03::kVariants[cEm03::kVariantRed];
    registerPouncerSheet(v.sheetTitle, v.defaults);
}
