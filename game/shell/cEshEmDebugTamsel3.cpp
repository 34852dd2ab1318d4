/*
 * Builds a one-shot burst: the constructor sets up attack, sprite and body, then starts a
 * coroutine that plays one animation and requests the end when it finishes.
 */
#include "game/shell/cEshEmDebugTamsel3.h"

#include "engine/core/QorHashName.h"

namespace EshEmDebugTamsel3 {

namespace {

constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
constexpr const char* kOsbName = "EffCmm.osb";
constexpr uint32_t kRenderPass = 16;

struct Labels {
    uint32_t medium = hashName("bomb_M");
    uint32_t large = hashName("bomb_L");
};
const Labels& labels() {
    // A function-local static hashes the two names once, at the first burst, and not during static
    // initialisation.
    static const Labels table;
    return table;
}

}  // namespace

cEshEmDebugTamsel3::cEshEmDebugTamsel3(const QorVec3& position, int32_t size)
    : cEshWork(size, 0, 0, 0, 0), large(size == 1 ? 1 : 0) {
    setPosition(position);
    hits().params->setAttackTable(&kAttack, 1);
    // The hit parameters follow sequence 0, so they are attached only when that sequence was
    // created.
    if (createObjSeq(kOsbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    movement().centerOffset = QorVec3();
    switchAction<&cEshEmDebugTamsel3::coActionBomb>(this);
}

QorCo cEshEmDebugTamsel3::coActionBomb(QorTask::QorCoArgs&) {
    // Keeps the map movement from pulling the burst off its point.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    playObjSeq(large != 0 ? labels().large : labels().medium, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace EshEmDebugTamsel3
