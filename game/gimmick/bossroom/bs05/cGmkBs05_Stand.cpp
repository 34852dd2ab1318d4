/*
 * Runs a platform as a per-frame loop over two public flags: one makes the drawn picture tremble,
 * the other ends the loop, throws the debris and removes the work. The debris burst is a free
 * function that needs just a position, so it can also be thrown without a stand.
 */
#include "game/gimmick/bossroom/bs05/cGmkBs05_Stand.h"

#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSceneContext.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"

cGmkBs05_Stand::cGmkBs05_Stand(const QorVec3& position) : cGmkWork(0, 0, 0, 0, 0, 3) {
    setPosition(position);
    createObjSeq(kOsbName, 14, 0);
    movement().flags &= ~static_cast<uint32_t>(kMoveMap | kMoveSolidBoxes);
    const float box[4] = {0.0f, 0.0f, 80.0f, 16.0f};
    addObjAdjust(box, 0x10, 0);
    visible = 1;
    startCo<&cGmkBs05_Stand::coAction>(this, kGroupAction);
}

cGmkBs05_Stand::~cGmkBs05_Stand() = default;

QorCo cGmkBs05_Stand::coAction(QorTask::QorCoArgs&) {
    playObjSeq(hashName("Ashiba"), 0);
    while (!broken) {
        QorVec3 offset;
        if (shaking) {
            // A random angle picks a point on an ellipse 1 wide and 2 high to each side: angle 0
            // gives (1, 0) and a quarter turn gives (0, 2). The offset goes into the sequence's
            // matrix, and the work's own position stays as it was.
            const float a = randomFloat(1.0f) * 2.0f * std::numbers::pi_v<float>;
            offset = QorVec3(std::cos(a), 2.0f * std::sin(a), 0.0f);
        }
        // Written on still frames too, so the last tremble offset does not remain when shaking is
        // switched off.
        if (QorMatrix* m = getObjSeqParams(0)) m->setTranslation(offset);
        co_await qorNextFrame();
    }
    spawnBs05StandDebris(getPosition());
    requestEnd();
    co_return;
}

void spawnBs05StandDebris(const QorVec3& position) {
    // Static, so the names are hashed once and the array outlives the call. Three shapes appear
    // twice each, which makes six labels for six pieces.
    static const uint32_t labels[6] = {hashName("Hahen01"), hashName("Hahen02"), hashName("Hahen03"),
                                       hashName("Hahen01"), hashName("Hahen03"), hashName("Hahen02")};
    EffBrokenPiece::PieceSet set;
    set.osbName = cGmkBs05_Stand::kOsbName;
    set.labels = labels;
    set.labelCount = 6;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    param.count = 6;
    param.rangeX = 64.0f;
    param.rangeY = 16.0f;
    param.speedMin = 0.8f;
    param.speedMax = 1.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    origin.position = position;
    origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    if (burst) QorWorkBase::addToSceneLayer(burst.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}
