/*
 * Creates the flash and sees it through one playing of its animation. Params::create checks the
 * layer, builds the work and adds it; the constructor sets up hits and sprite and starts the
 * animation, and coMain then waits for that to finish before switching to coDisappear. The
 * position is set once and no movement is started.
 */
#include "game/shell/cEshEm27.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorSSceneContext.h"

namespace {

constexpr uint32_t kSubKind = 17;
constexpr uint32_t kRenderPass = 16;
constexpr int32_t kLayer = 14;
constexpr HitParam::AttackEntry kAttacks[2] = {
    {{2.0f, 2.0f, 2.0f}, 1, 0, 0.0f},
    {{3.0f, 3.0f, 3.0f}, 1, 0, 0.0f},
};

}  // namespace

cEshEm27* cEshEm27::Params::create() const {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr || contexts->getLayerRoot(kLayer) == nullptr) return nullptr;
    SPtr flash(new cEshEm27(*this));
    // The local pointer is released on return, so the flash then lives by the layer's hold on it.
    // Callers get a plain pointer that does not keep it alive.
    addToSceneLayer(flash.get(), kLayer, nullptr);
    return flash.get();
}

cEshEm27::cEshEm27(const Params& params)
    : cEshWork(0, 0, 0, 0, static_cast<uint32_t>(params.drawLayer)), osbName(params.osbName) {
    subKind = kSubKind;
    // Variants past the table's two hit as the first.
    hits().params->setAttackTable(&kAttacks[params.variant == 1 ? 1 : 0], 1);
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 24.0f, .height = 24.0f,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0x20010};
    if (osbName != nullptr && createObjSeq(osbName, kRenderPass, 0) != nullptr) {
        attachHitParamsToObjSeq(0);
        playObjSeq(hashName("shell"), 0);
    }
    setPosition(params.position);
    movement().directionFlags = params.dirFlags;
    motion.stopPositionMoves();
}

bool cEshEm27::main(QorContext& context, Stack& entry) { return qorCoRun<&cEshEm27::coMain>(this, context, entry); }

QorCo cEshEm27::coMain(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cEshEm27::coDisappear>(this);
    co_return;
}

QorCo cEshEm27::coDisappear(QorTask::QorCoArgs&) {
    // Hidden first, so the last frame of the burst does not linger until the work is removed.
    setObjSeqVisible(false, 0);
    requestEnd();
    co_return;
}
