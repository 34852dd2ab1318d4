/*
 * Sets up the snake on top of the shared cEmPouncer: the constructor creates its sprite part, hit
 * records and ground body and reads the sheet that registerEm36ParamSheet registers under the same
 * kSheetTitle. The overrides add its appear cue and the side it faces when it shows itself.
 */
#include "game/enemy/em36/cEm36.h"

#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em36 {

namespace {

constexpr HitParam::LifeRecord kLife = {0.1f, 150};
constexpr HitParam::AttackEntry kAttack = {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 16.0f, 16.0f}};
constexpr uint32_t kAppearCue = 0x65b0a3dbu;
constexpr float kDefaults[6] = {60.0f, 64.0f, 1.0f, 80.0f, 176.0f, 144.0f};

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

}  // namespace

cEm36::cEm36(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmPouncer(position, p0, p1, p2, p3, drawLayer) {
    subKind = kKindWord;
    createMainPart("Em_36.osb");
    setHitRecords(kLife, kAttack, kDefence, kIce);
    readPouncerSheet(kSheetTitle);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 16.0f, 16.0f);
}

uint32_t cEm36::appearCue() const { return kAppearCue; }

void cEm36::onSpottedInBand(uint32_t player) { faceTowardsPlayer(player); }

void cEm36::onShownAtOnce() {
    QorVec3 centre;
    getCenter(centre);
    const uint32_t nearest = EmShared::nearestPlayer(centre);
    // Player indices are 0 and 1, so 2 or more names no player; the snake then turns to player 0
    // and no position is asked for.
    if (nearest >= 2) {
        faceTowardsPlayer(0);
        return;
    }
    QorVec3 feet;
    cWorkLinks::players().playerPosition(feet, nearest);
    // An equal x counts as 1: with the centre at 100, feet at 100 give 1 and feet at 101 give 0.
    movement().directionFlags = feet.x <= centre.x ? 1u : 0u;
}

}  // namespace Em36

void registerEm36ParamSheet() { registerPouncerSheet(Em36::cEm36::kSheetTitle, Em36::kDefaults); }
