/*
 * Burns one piece of ground fire and lets it light its neighbour, so that a line of fire grows by
 * itself. The constructor starts coActionMain, which times the burning, and, if the count is not
 * 0, coActionNext beside it, which tests the floor and calls lightFire with the count reduced by
 * one. Burning out, a guard or damage all lead to coActionDead, which plays the ending and removes
 * the piece. No object oversees the line: its length lives only in the count handed from piece to
 * piece.
 */
#include "game/shell/cEm04FireEsh.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shell/cEm04Esh.h"

namespace Em04Esh {

namespace {

constexpr uint32_t kSubKind = 5;
constexpr const char* kOsbName = "Em_04_c.osb";
constexpr uint32_t kFireRenderPass = 16;
constexpr int32_t kFireLayer = 14;
constexpr uint32_t kFirePutOutCue = 0xcc707df6u;
constexpr uint32_t kFireCueBank = 0x8001u;
// The floor is looked for just below the point, clear of the cell edge it stands on.
constexpr float kFloorProbe = 8.00390625f;

constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
uint32_t burningLabel() {
    static const uint32_t label = hashName("shell2");
    return label;
}
uint32_t goingOutLabel() {
    static const uint32_t label = hashName("shell2_end");
    return label;
}

}  // namespace

cEm04FireEsh::cEm04FireEsh(const QorVec3& pos, uint32_t dirFlags, int32_t count, float burn, float delay,
                           int32_t layer)
    : cEshWork(count, 0, 0, 0, static_cast<uint32_t>(layer)), burnTime(burn), spreadDelay(delay) {
    subKind = kSubKind;
    setPosition(pos);
    movement().directionFlags = dirFlags;
    hits().params->lifeRecord = &shellLife();
    hits().params->life = shellLife().maxLife;
    hits().params->setDefenceTable(&shellDefence(), 1);
    hits().params->setAttackTable(&kAttack, 1);
    if (createObjSeq(kOsbName, kFireRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 8.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    switchAction<&cEm04FireEsh::coActionMain>(this);
    // Started after switchAction, which stops the actions already running. A count of 0 marks the
    // last piece of the line.
    if (count != 0) startCo<&cEm04FireEsh::coActionNext>(this, kGroupAction);
}

// Stops the piece from hitting at once, while its going-out animation still plays. Switching the
// action also drops a pending coActionNext, so a piece put out before its spread delay is over
// ends the line there.
void cEm04FireEsh::goOut() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm04FireEsh::coActionDead>(this);
}

// Gets the base class's guard reaction but keeps burning, unlike a real guard below.
void cEm04FireEsh::onHitInvincible(AttackInfo& info) { cEshWork::onHitGuard(info); }
void cEm04FireEsh::onHitGuard(AttackInfo&) { goOut(); }
void cEm04FireEsh::onBrokenByGuard() { goOut(); }

// Any damage puts the piece out, whatever life is left. damaged is set before goOut because
// coActionDead reads it to decide on the sound; a piece that burns out or is guarded goes
// silently.
void cEm04FireEsh::onDamage(DamageInfo&) {
    damaged = true;
    goOut();
}

QorCo cEm04FireEsh::coActionMain(QorTask::QorCoArgs&) {
    playObjSeq(burningLabel(), 0);
    co_await qorCall<&cEm04FireEsh::waitProc>(this, burnTime);
    switchAction<&cEm04FireEsh::coActionDead>(this);
    co_return;
}

// With a burn time of 15 and a delay of 5, the next piece is lit while this one still has about 10
// frames to burn, so about three pieces of a line burn at once.
QorCo cEm04FireEsh::coActionNext(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm04FireEsh::waitProc>(this, spreadDelay);
    const QorVec3 at = getPosition();
    const QorVec3 p(at.x + ((movement().directionFlags & 1u) != 0 ? -kStep : kStep), at.y, 0.0f);
    const QorVec3 q(p.x, p.y - kFloorProbe, 0.0f);
    QorSScrollEng* engine = QorSScrollEng::instance();
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    // Solid if either the scroll's cell or the map cell flags say so. Without a scroll, the map
    // cell flags decide alone.
    const auto solidAt = [&](const QorVec3& point) {
        const uint32_t cell = scroll != nullptr ? scroll->getChipAttrAt(point) : 0;
        return ((cell | getMapCellFlags(point)) & kCellAnySolid) != 0;
    };
    // The next point must be free and the point below it solid. The height never changes along a
    // line, so a step up blocks it, and so does a drop: a piece 3 above the floor probes only
    // about 5 below floor level.
    if (!solidAt(p) && solidAt(q))
        lightFire(p, movement().directionFlags, count() - 1, burnTime, spreadDelay, static_cast<int32_t>(getGroupLabel()));
    co_return;
}

QorCo cEm04FireEsh::coActionDead(QorTask::QorCoArgs&) {
    if (damaged && isInScreenRange(getPosition())) {
        SePlayer se;
        playSe(se, kFirePutOutCue, kFireCueBank, 0.0f);
    }
    playObjSeq(goingOutLabel(), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

void lightFire(const QorVec3& pos, uint32_t dirFlags, int32_t count, float burnTime, float spreadDelay,
               int32_t layer) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    // Tested before the piece is created, so that none is made without a layer to hold it. The
    // layer argument is something else: the group label that the new work carries and passes on.
    if (contexts == nullptr || contexts->getLayerRoot(kFireLayer) == nullptr) return;
    cEm04FireEsh::SPtr piece(new cEm04FireEsh(pos, dirFlags, count, burnTime, spreadDelay, layer));
    QorWorkBase::addToSceneLayer(piece.get(), kFireLayer, nullptr);
}

}  // namespace Em04Esh
