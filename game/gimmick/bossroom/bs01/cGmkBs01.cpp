/*
 * Polls the players' positions once a frame from a stationary object and, on the first one in
 * range, starts a sequence on the stage's scroll and ends itself.
 */
#include "game/gimmick/bossroom/bs01/cGmkBs01.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace GmkBs01 {

cGmkBs01::cGmkBs01(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer)
    : cGmkWork(variant, p1, p2, p3, layer, 3) {
    subKind = kSubKind;
    setPosition(position);
    movement().flags &= ~static_cast<uint32_t>(kMoveMap);
    startCo<&cGmkBs01::coActStay>(this, kGroupAction);
}

cGmkBs01::~cGmkBs01() = default;

bool cGmkBs01::isPlayerNear() const {
    const QorVec3 here = getPosition();
    for (uint32_t player = 0; player < 2; ++player) {
        // Absent or dead players are skipped, so a position left behind by one of them cannot fire
        // the trigger.
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        const QorVec3 c = GmkQuery::playerCenter(player);
        // With the trigger at (100, 100), a centre at (108, 220) still counts and one at (109,
        // 100) does not.
        if (std::fabs(c.x - here.x) <= kNearX && std::fabs(c.y - here.y) <= kNearY) return true;
    }
    return false;
}

QorCo cGmkBs01::coActStay(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (isPlayerNear()) {
            // Without a scroll no sequence plays, yet the trigger is used up all the same.
            if (QorScroll* scroll = GmkQuery::stageScroll()) scroll->playSequence(hashName("Boss_Dive"));
            // Its placement is not marked finished: the set layer may place it again.
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    // The type id is ignored; the byte becomes the variant and the last value the layer.
    return QorWorkBase::SPtr(new cGmkBs01(position, a, b, c, d, e));
}

}  // namespace GmkBs01
