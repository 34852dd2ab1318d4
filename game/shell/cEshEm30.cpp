/*
 * Creates the shot, flies it at a constant speed and breaks it on contact. The constructor queues
 * coMove as the action and main runs coMove as well, so two watches of the screen range exist
 * until a break replaces the action with coDisappear. Landed hits, damage and guard breaks all
 * meet in onBrokenByGuard, where broken_ lets the first one through and drops the rest.
 */
#include "game/shell/cEshEm30.h"


#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shell/EshFragile.h"

namespace {

constexpr uint32_t kEm30SubKind = 18;
constexpr uint32_t kEm30RenderPass = 24;
constexpr int32_t kEm30Layer = 14;
constexpr uint32_t kBreakCue = 0xcc707df6u;
constexpr uint32_t kCueBank = 0x8001u;
struct Variant {
    const char* osbName;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {"Em_30_a.osb", {{4.0f, 4.0f, 4.0f}, 2, 0, 0.0f}},
    {"Em_30_b.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 0.0f}},
};

}  // namespace

cEshEm30* createEshEm30(int32_t variant, int32_t layer, const QorVec3& pos, float vx, float vy) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr || contexts->getLayerRoot(kEm30Layer) == nullptr) return nullptr;
    cEshEm30::SPtr shot(new cEshEm30(variant, layer));
    // The constructor has already queued coMove, which reads the speeds when it starts, so speeds
    // and position are filled in before the shot joins the layer.
    shot->speedX = vx;
    shot->speedY = vy;
    shot->setPosition(pos);
    QorWorkBase::addToSceneLayer(shot.get(), kEm30Layer, nullptr);
    return shot.get();
}

cEshEm30::cEshEm30(int32_t variant, int32_t layer) : cEshWork(variant, 0, 0, 0, static_cast<uint32_t>(layer)) {
    subKind = kEm30SubKind;
    // Any variant other than 0 takes the second entry, so the index stays inside the table.
    const Variant& v = kVariants[variant == 0 ? 0 : 1];
    hits().params->setAttackTable(&v.attack, 1);
    EshFragile::setRecords(*this);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20010};
    if (createObjSeq(v.osbName, kEm30RenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    playObjSeq(EshFragile::shellLabel(), 0);
    switchAction<&cEshEm30::coMove>(this);
}

// Neither the owner watch nor the shells' work group: the shot lives by its own flight, which
// this second watch of the screen range ends even after a break has stopped the first.
bool cEshEm30::main(QorContext& context, Stack& entry) { return qorCoRun<&cEshEm30::coMove>(this, context, entry); }

void cEshEm30::onHitTarget(AttackInfo&) { onBrokenByGuard(); }

void cEshEm30::onDamage(DamageInfo& info) {
    EshFragile::takeDamage(*this, info);
    onBrokenByGuard();
}

void cEshEm30::onBrokenByGuard() {
    // One break only: a second hit in the end animation would start it again.
    if (broken_) return;
    broken_ = true;
    motion.stopPositionMoves();
    // Without this the shot could still land hits while its end animation plays.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEshEm30::coDisappear>(this);
}

QorCo cEshEm30::coMove(QorTask::QorCoArgs&) {
    // The speeds are set once, ahead of the loop. The watch run by main goes on after a break, and
    // setting them on each pass would undo the stop made in onBrokenByGuard.
    setSpeed(QorObjMotion::kPositionX, speedX, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, speedY, QorObjMotion::kNeverEnds);
    for (;;) {
        QorVec3 centre;
        getCenter(centre);
        const float rect[4] = {centre.x, centre.y, kRangeBox, kRangeBox};
        if (!isRectInScreenRange(rect)) {
            // Leaving the range skips coDisappear, so neither the break sound nor the end
            // animation plays.
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshEm30::coDisappear(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kBreakCue, kCueBank, 0.0f);
    playObjSeq(EshFragile::shellEndLabel(), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}
