/*
 * Lays a ground wave as a row of separate pieces. Each frame cEsh35Base places itself on the next
 * point, asks canSpawnAt whether the wave may go on, and makes a cEsh35 there once its counter has
 * run out. The first refused point ends the row, and the spawner then waits until its latest piece
 * is gone or has asked to end.
 */
#include "game/shell/Esh35.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Esh35 {

namespace {

constexpr HitParam::LifeRecord kLife{5.0f, 0};
constexpr HitParam::AttackEntry kAttacks[2] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr const char* kOsbNames[2] = {"Em_35_a.osb", "Em_35_b.osb"};
constexpr uint32_t kRenderPass = 16;
constexpr uint32_t kWaveCue = 0x22432a25u, kCueBank = 0x8001u;
constexpr float kWallGap = 16.0f;
constexpr uint32_t kSolidBits = 0x800010u;

// The map's width in pixels; 0 without a map.
float mapWidth() {
    QorSScrollEng* engine = QorSScrollEng::instance();
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    const QorScroll::QorLayer* layer = scroll != nullptr ? scroll->layerAt(0) : nullptr;
    // A width of 0 makes canSpawnAt refuse every x, so without a map the spawner ends without a
    // piece.
    return layer != nullptr ? static_cast<float>(layer->columns * scroll->chipWidth) : 0.0f;
}

uint32_t chipAt(const QorVec3& point) { return QorSScrollEng::chipAttrAt(point); }

}  // namespace

cEsh35Base::cEsh35Base(const QorVec3& position, float frames, uint32_t dirFlags, int32_t variantIndex, int32_t layer)
    : cEshWork(variantIndex, 0, 0, 0, static_cast<uint32_t>(layer)), variant(variantIndex), interval(frames) {
    setPosition(position);
    movement().directionFlags = dirFlags;
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().flags &= static_cast<uint8_t>(~(kHitAttack | kHitDamage));
    movement().flags |= kMoveMap;
    startCo<&cEsh35Base::coMain>(this, kGroupOwnerCheck);
}

// The floor and wall searches take no point and go by the spawner's own position, so it must
// already stand at p, as coMain sees to with setPosition.
bool cEsh35Base::canSpawnAt(const QorVec3& p) {
    // Chip queries clamp to the map's edge: a floor that reaches it would carry the wave on for
    // ever beyond it.
    if (p.x < 0.0f || p.x >= mapWidth()) return false;
    // y grows upward: a point above the floor is refused, and the chip one pixel below must have
    // at least one of the solid bits, so the row stops at a gap.
    if (p.y > findFloorY()) return false;
    if ((chipAt(QorVec3(p.x, p.y - 1.0f, p.z)) & kSolidBits) == 0) return false;
    // Facing left at x 100, a wall at 90 is past the limit of 84 and stops the wave; one at 80
    // does not.
    if (movement().directionFlags == 1u && findWallLeftX() > p.x - kWallGap) return false;
    if (movement().directionFlags == 0u) {
        const float wall = findWallRightX();
        // A result of -1 or less counts as no wall; without that test it would lie below p.x +
        // kWallGap and stop every wave to the right.
        if (wall > -1.0f && p.x + kWallGap > wall) return false;
    }
    return true;
}

QorCo cEsh35Base::coMain(QorTask::QorCoArgs&) {
    QorVec3 point = getPosition();
    float counter = 0.0f;
    QorTWeakPointer<cEsh35> last;
    for (;;) {
        setPosition(point);
        if (!canSpawnAt(point)) break;
        // The counter runs down in the frame it reaches 0 in, so pieces come an interval apart.
        if (counter > 0.0f) counter -= getDeltaTime();
        if (counter <= 0.0f) {
            counter = interval;
            cEsh35::SPtr piece(new cEsh35(point, this, movement().directionFlags, variant, static_cast<int32_t>(getGroupLabel())));
            addToSceneLayer(piece.get(), kPieceLayer, nullptr);
            last.assign(piece.get());
            ++pieces;
            // The new point is checked from the next frame on, not after the interval, so a
            // blocked row ends at once. With an interval of 8 and a delta of 1, pieces come in
            // frames 0, 8 and 16.
            point.x += (movement().directionFlags & 1u) != 0 ? -kStep : kStep;
        }
        co_await qorNextFrame();
    }
    while (last.get() != nullptr && last.get()->endRequested == 0) co_await qorNextFrame();
    requestEnd();
    co_return;
}

cEsh35::cEsh35(const QorVec3& position, cEsh35Base* spawner, uint32_t dirFlags, int32_t variant, int32_t layer)
    : cEshWork(variant, 0, 0, 0, static_cast<uint32_t>(layer)) {
    // Every variant but 0 takes the second entry, which keeps the index inside the two-entry
    // tables.
    const int32_t v = variant == 0 ? 0 : 1;
    link.assign(spawner);
    setPosition(position);
    movement().directionFlags = dirFlags;
    subKind = kSubKind;
    if (createObjSeq(kOsbNames[v], kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->setAttackTable(&kAttacks[v], 1);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    // As wide as kStep, so the bodies of neighbouring pieces meet edge to edge.
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 32.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags = (movement().flags | kMoveMap) & ~kMoveGravity;
    startCo<&cEsh35::coMain>(this, kGroupOwnerCheck);
}

QorCo cEsh35::coMain(QorTask::QorCoArgs&) {
    playObjSeq(hashName("shell"), 0);
    if (isInScreenRange(getPosition())) {
        SePlayer se;
        playSe(se, kWaveCue, kCueBank, 0.0f);
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Esh35
