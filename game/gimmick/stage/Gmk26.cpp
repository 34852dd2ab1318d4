/*
 * Passes control along a chain: a controller may make a driver, the driver waits for a player and
 * then emits runners one by one, and each runner follows the path by itself. The driver reads its
 * path and both rectangles in its constructor, before its coroutines start. From then on one
 * coroutine waits and emits while another follows the camera and ends the driver. Runners hold a
 * shared pointer to the driver and read its path and rumble budget through it.
 */
#include "game/gimmick/stage/Gmk26.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk26 {

namespace {

constexpr const char* kOsb = "Set26.osb";
constexpr uint32_t kRenderPass = 14;
constexpr int32_t kLayer = 4;
constexpr float kStartDelayUnit = 6.0f;
constexpr float kColumnBudget = 120.0f;
constexpr float kBudgetStep = 5.0f;

const HitParam::LifeRecord kLife = {1.0f, 100};
const HitParam::AttackEntry kAttack = {{6.0f, 6.0f, 6.0f}, 3, 0, 0.0f};

// The driver a controller made; empty once it has died.
QorTWeakPointer<cGmk26>& registeredDriver() {
    static QorTWeakPointer<cGmk26> driver;
    return driver;
}

void readRect(float (&rect)[4], const char* leftTop, const char* rightBottom, uint32_t number) {
    const QorVec3 lt = findGmk26Point(leftTop, number);
    const QorVec3 rb = findGmk26Point(rightBottom, number);
    rect[0] = lt.x;
    rect[1] = lt.y;
    rect[2] = rb.x;
    rect[3] = rb.y;
}

}  // namespace

QorVec3 findGmk26Point(const char* prefix, uint32_t number) {
    const std::string name = prefix + std::to_string(number);
    if (name.size() > 31) return QorVec3();
    QorVec3 out;
    getSetLabelPosition(out, name.c_str());
    return out;
}

void breakCellsAt(int32_t column, int32_t row) {
    QorScroll* scroll = GmkQuery::stageScroll();
    if (scroll == nullptr) return;
    bool cleared = false;
    for (uint32_t layer = 0; layer < 3; ++layer) {
        if (scroll->getChip(layer, column, row) == 0) continue;
        scroll->setChip(layer, column, row, 0);
        cleared = true;
    }
    // Cells that are already empty end here, so the first runner, which covers the same cells for
    // several frames, sets off the shake and the rumble once per cleared cell and not on every
    // frame.
    if (!cleared) return;
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->queueShake(6.0f, QorVec3(4.0f, 4.0f, 4.0f));
    GmkQuery::rumbleAlivePlayers(1.0f, 12.0f, 1);
}

void registerGmk26Driver(cGmk26* driver) { registeredDriver() = driver; }

cGmk26* registeredGmk26Driver() { return registeredDriver().get(); }

cGmk26::cGmk26(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3), home(position) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags &= ~(kMoveGravity | kMoveMap | kMoveSolidBoxes);
    // The low three bytes of c choose the labels: trigger, live and path number, from the lowest
    // byte up. The controller's 0x0443050a gives trigger 10, live 5 and path 67, so its first path
    // point is cGmk26_ANCHOR_67_0.
    const auto words = static_cast<uint32_t>(c);
    const uint32_t t = words & 0xffu, l = (words >> 8) & 0xffu, g = (words >> 16) & 0xffu;
    const std::string anchor = "cGmk26_ANCHOR_" + std::to_string(g) + "_";
    for (uint32_t j = 0;; ++j) {
        const QorVec3 point = findGmk26Point(anchor.c_str(), j);
        // Path points are numbered from 0 without gaps: the first missing one ends the list, and a
        // real point at exactly x 0, y 0 would end it too.
        if (point.x == 0.0f && point.y == 0.0f) break;
        path.push_back(point);
    }
    readRect(trigger, "cGmk26_CHECK_LT_", "cGmk26_CHECK_RB_", t);
    readRect(live, "cGmk26_LIVE_LT_", "cGmk26_LIVE_RB_", l);
    startCo<&cGmk26::coMain>(this, 0);
}

cGmk26::~cGmk26() = default;

QorCo cGmk26::coMain(QorTask::QorCoArgs&) {
    switchAction<&cGmk26::coStayState>(this);
    startCo<&cGmk26::coPostProc>(this, kGroupUpdate);
    co_return;
}

QorCo cGmk26::coPostProc(QorTask::QorCoArgs& args) {
    for (;;) {
        QorVec3 camera;
        getCameraPosition(camera);
        setPosition(camera);
        // y grows upwards here, so being above the top means camera.y > live[1]. A camera exactly
        // on the border still counts as inside.
        if (camera.x < live[0] || camera.y > live[1] || camera.x > live[2] || camera.y < live[3]) {
            requestEnd();
            co_return;
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cGmk26::coStayState(QorTask::QorCoArgs& args) {
    for (;;) {
        cPlayerOrder order;
        cWorkLinks::players().sortPlayersByLife(order);
        for (uint32_t i = 0; i < order.count && i < 2; ++i) {
            const QorVec3 p = GmkQuery::playerPosition(order.player[i]);
            if (p.x > trigger[0] && p.x < trigger[2] && p.y < trigger[1] && p.y > trigger[3]) {
                switchAction<&cGmk26::coAppearState>(this);
                co_return;
            }
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cGmk26::coAppearState(QorTask::QorCoArgs& args) {
    // Only the low 16 bits count, in units of 6: a value of 10 waits 60.
    const float delay = static_cast<float>(static_cast<uint32_t>(createWord1) & 0xffffu) * kStartDelayUnit;
    if (delay > 0.0f) {
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), delay);
        if (args.isEnd != 0) co_return;
    }
    // A zero createWord0 gives a finite column. Otherwise the negative value skips the countdown
    // below, and runners keep coming until the driver is ended.
    float remaining = createWord0 == 0 ? kColumnBudget : -1.0f;
    for (;;) {
        // This falls by 5 per runner: it is 115 when the first one is made and 0 from the 24th on,
        // which stops the runners' pad rumble even in an endless column.
        rumbleBudget = std::max(0.0f, rumbleBudget - kBudgetStep);
        const QorVec3 start = path.empty() ? QorVec3() : path.front();
        {
            // Not held across the wait: the member holds its driver.
            cLegion::SPtr member(new cLegion(this, start, emitted, getGroupLabel()));
            GmkQuery::joinSceneLayer(member.get(), kLayer);
        }
        if (remaining > 0.0f) {
            remaining -= kBudgetStep;
            // 120 / 5 = 24, so the column stops after members 0 to 23. The driver itself lives on
            // until its camera test ends it, and the runners still read its path.
            if (remaining <= 0.0f) co_return;
        }
        ++emitted;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kMemberInterval);
        if (args.isEnd != 0) co_return;
    }
}

cLegion::cLegion(cGmk26* owner, const QorVec3& start, int32_t index, uint32_t label)
    : cGmkWork(index, 0, 0, 0, label, 3), driver(owner), memberIndex(index) {
    subKind = kSubKind;
    movement().flags &= ~(kMoveGravity | kMoveMap | kMoveSolidBoxes);
    setPosition(start);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    playObjSeq(hashName("region"), 0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    // No defence: the runners take no damage.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    startCo<&cLegion::coMain>(this, 0);
}

cLegion::~cLegion() = default;

QorCo cLegion::coMain(QorTask::QorCoArgs& args) {
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    stateMoveBegin();
    startCo<&cLegion::coPostProc>(this, kGroupUpdate);
    for (;;) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        if (std::fabs(p.x - camera.x) < 248.0f && std::fabs(p.y - camera.y) < 152.0f) {
            shakeCamera(1.0f, 2.0f);
            if (driver && driver->rumbleBudget > 0.0f) GmkQuery::rumbleAlivePlayers(0.25f, 60.0f, 0);
        }
    }
}

void cLegion::stateMoveBegin() {
    // nextPoint starts at 1 because the runner is created on point 0. A path with fewer than two
    // points fails this test on the first call, and the runner ends without moving.
    if (driver && nextPoint < driver->path.size()) {
        target = driver->path[nextPoint];
        ++nextPoint;
        startCo<&cLegion::stateMoveTrack>(this, kGroupAction);
        return;
    }
    driver = nullptr;
    requestEnd();
}

QorCo cLegion::stateMoveTrack(QorTask::QorCoArgs& args) {
    motion.stopPositionMoves();
    const QorVec3 p = getPosition();
    const float dx = target.x - p.x, dy = target.y - p.y;
    // Each axis runs at kRunSpeed on its own: a leg with dx 80 and dy 16 takes 10 across and 2
    // upwards, so it is diagonal at first and then level. An axis with no distance gets no track;
    // if both have none, the next point follows at once.
    if (dx != 0.0f) motion.startMove(0, 0, 0, dx, std::fabs(dx) / kRunSpeed);
    if (dy != 0.0f) motion.startMove(1, 0, 0, dy, std::fabs(dy) / kRunSpeed);
    while (motion.hasTrack(0) || motion.hasTrack(1)) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    stateMoveBegin();
    co_return;
}

QorCo cLegion::coPostProc(QorTask::QorCoArgs& args) {
    if (memberIndex != 0) co_return;
    for (;;) {
        if (!driver) {
            requestEnd();
            co_return;
        }
        const QorVec3 p = getPosition();
        // The cast and the division both round towards zero: x 100 gives 76 / 16 = 4, so columns 4
        // to 6 are cleared, and an x above 8 and below 24 still gives column 0.
        const int32_t column = static_cast<int32_t>(p.x - 24.0f) / 16;
        const int32_t row = static_cast<int32_t>(p.y - 24.0f) / 16;
        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 3; ++j) breakCellsAt(column + i, row + j);
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

cController::cController(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // While a registered driver lives, a further controller makes none. The new driver joins the
    // scene layer before the local pointer goes out of scope, and the registered link is weak, so
    // it does not keep the driver alive.
    if (registeredDriver().get() == nullptr) {
        cGmk26::SPtr driver(new cGmk26(position, 1, 0x330000, 0x0443050a, d, e));
        GmkQuery::joinSceneLayer(driver.get(), kLayer);
        registerGmk26Driver(driver.get());
    }
    startCo<&cController::coMain>(this, kGroupAction);
}

cController::~cController() = default;

QorCo cController::coMain(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    // Any other form makes a driver directly and does not register it, so a controller does not
    // count it.
    if (a == kControllerForm) return QorWorkBase::SPtr(new cController(position, a, b, c, d, e));
    return QorWorkBase::SPtr(new cGmk26(position, a, b, c, d, e));
}

}  // namespace Gmk26
