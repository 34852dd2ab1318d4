/*
 * Raises a stream of units from one point, each new one launched as soon as the previous has
 * cleared it. The controller replaces the base class's start and attack coroutines, and its
 * variant is passed to every unit as the choice between breaking and plain. A breaking unit runs
 * its own coroutine, which clears the map cells around it every frame and calls the debris
 * function for each one.
 */
#include "game/gimmick/bossroom/bs08/cGmkBs08.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/gimmick/HazardQueries.h"

namespace GmkBs08 {

namespace {

QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

}  // namespace

cGmkBs08Unit::cGmkBs08Unit(const QorVec3& position, Gmk52::cGmk52Controller* owner, uint32_t label, bool b)
    : cGmk52Unit(position, 0, owner, label), breaks(b ? 1 : 0) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(20);
    // A unit that does not break never starts the check, so the map stays untouched along its
    // path.
    if (breaks != 0) startCo<&cGmkBs08Unit::coChk_BreakBlock>(this, 96);
}

cGmkBs08Unit::~cGmkBs08Unit() = default;

QorCo cGmkBs08Unit::coChk_BreakBlock(QorTask::QorCoArgs&) {
    for (;;) {
        const QorVec3 p = getPosition();
        const float half = Gmk52::kUnitSize * 0.5f;
        // The scan starts at the cell under the unit's low corner and covers 3 by 3 cells. A
        // corner x of 100 gives column 6, so columns 6 to 8 are tested, x 96 up to 144. The cast
        // drops the fraction toward zero, which matches the cell index for coordinates from 0 up.
        const int32_t column0 = static_cast<int32_t>(p.x - half) / 16;
        const int32_t row0 = static_cast<int32_t>(p.y - half) / 16;
        if (QorScroll* scroll = currentScroll()) {
            for (int32_t i = 0; i < 3; ++i)
                for (int32_t j = 0; j < 3; ++j)
                    if (scroll->getChip(0, column0 + i, row0 + j) != 0) {
                        // Clearing the cell first means the next scan, by this unit or a following
                        // one, finds it empty, so a cell throws its debris once.
                        scroll->setChip(0, column0 + i, row0 + j, 0);
                        spawnBs08BlockDebris(column0 + i, row0 + j);
                    }
        }
        co_await qorNextFrame();
    }
}

cGmkBs08::cGmkBs08(const QorVec3& position, int32_t variant)
    : cGmk52Controller(position, kControllerType, 0, 0, 0, 0), variantWord(variant) {}

cGmkBs08::~cGmkBs08() = default;

cGmkBs08* cGmkBs08::create(const QorVec3& position, int32_t variant) {
    SPtr column(new cGmkBs08(position, variant));
    // If the layer cannot take the column, the shared pointer releases it on return and the caller
    // gets null.
    if (!GmkQuery::joinSceneLayer(column.get(), kLayer)) return nullptr;
    return column.get();
}

void cGmkBs08::spawnUnit() {
    cGmkBs08Unit::SPtr unit(new cGmkBs08Unit(getPosition(), this, getGroupLabel(), variantWord != 0));
    if (!GmkQuery::joinSceneLayer(unit.get(), kLayer)) return;
    // The unit is recorded only after it has joined the layer, so a failed join leaves currentUnit
    // and the list as they were.
    currentUnit = unit.get();
    units.emplace_back(unit.get());
}

QorCo cGmkBs08::coOnCreate(QorTask::QorCoArgs&) {
    // No waiting for the camera or a warning: the column rises at once.
    switchAction<&cGmkBs08::coAtkLoop>(this);
    co_return;
}

QorCo cGmkBs08::coAtkLoop(QorTask::QorCoArgs&) {
    // The first unit goes out without the launch check; later ones follow at most once a frame.
    // The loop has no exit of its own, so the column keeps rising until its coroutine is stopped.
    spawnUnit();
    for (;;) {
        if (isLaunchPointClear()) spawnUnit();
        co_await qorNextFrame();
    }
}

void spawnBs08BlockDebris(int32_t column, int32_t row) {
    static const uint32_t kLabels[2] = {hashName("Map08_B_01"), hashName("Map08_B_02")};
    EffBrokenPiece::PieceSet set;
    set.osbName = "Set02_01.osb";
    set.labels = kLabels;
    set.labelCount = 2;
    set.blink = 1;
    EffBrokenPiece::BurstParam burst;
    burst.count = 2;
    burst.offsetX = 0.0f;
    burst.offsetY = 0.0f;
    burst.rangeX = 16.0f;
    burst.rangeY = 16.0f;
    burst.speedMin = 0.8f;
    burst.speedMax = 1.0f;
    burst.mapCollision = 0;
    burst.gravity = 1;
    burst.bounce = 0;
    EffBrokenPiece::Origin origin;
    // The reverse of the scan's division by 16: column 6, row 3 gives (96, 48).
    origin.position = QorVec3(static_cast<float>(column) * 16.0f, static_cast<float>(row) * 16.0f, 0.0f);
    origin.flags = 0;
    origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
    EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, burst, origin);
    if (pieces) GmkQuery::joinSceneLayer(pieces.get(), EffBrokenPiece::cManager::kPieceLayer);
}

}  // namespace GmkBs08
