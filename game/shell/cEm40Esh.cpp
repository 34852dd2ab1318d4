/*
 * Throws a burning blob in an arc, lets it burn where it lands and then puts it out. The
 * constructor measures the height above the floor, adds the blob to the scene and starts
 * coOnCreate, which leads to coMove, coBurn and coOnDestroy. Beside them coCheck watches the
 * bottom of the screen. Damage, a guard break or leaving the screen cuts the sequence short by
 * switching straight to coOnDestroy.
 */
#include "game/shell/cEm40Esh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEmWork.h"

namespace Em40Esh {

namespace {

constexpr uint32_t kSubKind = 41;
constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 0.0f, 0.0f};
constexpr uint32_t kOutCue = 0x6d5a29afu;
constexpr uint32_t kOutBank = 0x8001u;
constexpr float kCell = 16.0f;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
    uint32_t deadSpark = hashName("deadeff_spark");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

float screenBottom() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera.y - kScreenRangeY;
}

}  // namespace

cEm40Esh::cEm40Esh(const QorVec3& pos, const float* params, const char* osbName, float throwSide)
    : cEshWork(0, 0, 0, 0, 0), side(throwSide) {
    setPosition(pos);
    movement().flags &= ~kMoveGravity;
    flyConst = params[0];
    flyCoeff = params[1];
    riseHeight = params[2];
    burnTime = params[3];
    riseTime = params[4];
    // A result of -1 stands for no floor, and the bottom of the screen takes its place. A blob at
    // y 112 over a floor at y 64 has a heightCells of 3.
    float floor = findFloorY();
    if (floor == -1.0f) floor = screenBottom();
    // Without a floor, a blob that starts below the bottom of the screen would get a negative
    // height and its fall time the root of a negative number: it counts as standing on it.
    heightCells = std::max(0.0f, (pos.y - floor) / kCell);
    subKind = kSubKind;
    if (createObjSeq(osbName, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    addToSceneLayer(this, kLayer, nullptr);
    switchAction<&cEm40Esh::coOnCreate>(this);
}

QorCo cEm40Esh::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    startCo<&cEm40Esh::coCheck>(this, kGroupOwnerCheck);
    switchAction<&cEm40Esh::coMove>(this);
    co_return;
}

// coMove waits only for ground, so a blob over a pit would fall for ever without this check. The
// limit is read each frame because it follows the camera.
QorCo cEm40Esh::coCheck(QorTask::QorCoArgs&) {
    for (;;) {
        if (getPosition().y < screenBottom()) {
            switchAction<&cEm40Esh::coOnDestroy>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm40Esh::coMove(QorTask::QorCoArgs&) {
    const float t1 = riseTime;
    // Under constant acceleration the fall time grows with the root of the height fallen. With
    // riseTime 10, riseHeight 16 and heightCells 3, t2 is 10 * sqrt(64) / sqrt(16) = 20, so the
    // sideways move lasts 30 and ends about when the blob lands. riseHeight must be above 0, as
    // its root is the divisor.
    const float t2 = t1 * std::sqrt(kCell * heightCells + riseHeight) / std::sqrt(riseHeight);
    const float distance = flyCoeff * heightCells + flyConst;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, side * distance, t1 + t2);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerateEndless, 0, riseHeight, t1);
    for (;;) {
        if (isOnGround()) {
            motion.stopPositionMoves();
            switchAction<&cEm40Esh::coBurn>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm40Esh::coBurn(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    while (timer < burnTime) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEm40Esh::coOnDestroy>(this);
    co_return;
}

QorCo cEm40Esh::coOnDestroy(QorTask::QorCoArgs&) {
    // Halts the flight first, so that the end animation plays in place; the object asks for its
    // end only after that animation is over.
    motion.stopPositionMoves();
    playObjSeq(labels().shellEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

void cEm40Esh::goOut() {
    createCommonEffect(labels().deadSpark, getPosition(), movement().directionFlags, 0, cEmWork::kDeadSpark,
                       cEmWork::kSparkRenderPass);
    SePlayer se;
    playSe(se, kOutCue, kOutBank, 0.0f);
    switchAction<&cEm40Esh::coOnDestroy>(this);
}

// Any damage puts the blob out, whatever life is left after the clamp. Score is added here but not
// in onBrokenByGuard, which shares only goOut.
void cEm40Esh::onDamage(DamageInfo& info) {
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    addDefeatScore();
    goOut();
}

void cEm40Esh::onBrokenByGuard() { goOut(); }

}  // namespace Em40Esh
