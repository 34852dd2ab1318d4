/*
 * Runs the lance as a chain of actions: it appears, sweeps after a player, falls, and leaves when
 * told to, while a watcher ends it with the boss. The row is divided into zones around homeX, and
 * the zone functions tie an x to the footings under it, so that aiming and falling agree on the
 * target. The inherited footingMask and landed tell how far the fall has come, and leaveRequest is
 * what a landed lance waits for.
 */
#include "game/gimmick/bossroom/bs09/cGmkBs09Lance.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/stage/Gmk12.h"

namespace GmkBs09 {

namespace {

using M = QorObjMotion;

const uint32_t kLanceSheet = hashName("[BS]09_ベルゼブブ第２形態P2");
// Block edges measured from home: the middle three footings end at 24, and each block beyond is 32
// wide.
constexpr float kThresholds[] = {24.0f, 56.0f, 88.0f, 120.0f, 152.0f};
// One bit per footing index, the left side's zones first, then the right's: 0x0003 is footings 0
// and 1, 0x0020 is footing 5.
constexpr uint16_t kMasks[12] = {0x0003, 0x0008, 0x0020, 0x0080, 0x0200, 0x0800,
                                 0x0005, 0x0010, 0x0040, 0x0100, 0x0400, 0x1000};

constexpr HitParam::LifeRecord kLife{1.0f, 0};
constexpr HitParam::AttackEntry kAttack[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.5f, 1.0f)};

float sheetFloatLance(const char* name) { return getParamValue(kLanceSheet, hashName(name)); }

}  // namespace

uint32_t cGmkBs09Lance::zoneOf(float x, float home) {
    // The zone counts the edges passed: d = -60 passes 24 and 56, giving zone 2 over footing 5,
    // and d = 60 gives zone 8 over footing 6. Beyond the last edge the outermost zone goes on
    // without end.
    const float d = x - home;
    uint32_t r = 0;
    for (float t : kThresholds)
        if (std::fabs(d) > t) ++r;
    return d < 0.0f ? r : r + 6;
}

uint16_t cGmkBs09Lance::zoneMask(uint32_t zone) { return zone < 12 ? kMasks[zone] : 0; }

float cGmkBs09Lance::zoneCentre(uint32_t zone, float home) {
    const uint32_t r = zone % 6;
    // Zone 2 gives 72, where footing 5 stands. Zones 0 and 6 give 8, the seam between the centre
    // and its neighbour.
    const float off = 32.0f * static_cast<float>(r) + 8.0f;
    return zone < 6 ? home - off : home + off;
}

uint8_t cGmkBs09Lance::getFootingIndexBelow() const {
    const uint16_t mask = zoneMask(zoneOf(getPosition().x, homeX));
    if ((mask & 1u) != 0) return 0;
    for (uint8_t i = 0; i < 16; ++i)
        if ((mask >> i & 1u) != 0) return i;
    return 0;
}

cGmkBs09Lance::cGmkBs09Lance(const QorVec3& p, cHitWork* owner) : cGmkWork(0, 0, 0, 0, 0, 3), boss(owner) {
    // The zones fit the footings only if this x is the one the row was built around.
    homeX = p.x;
    movement().flags &= ~static_cast<uint32_t>(kMoveMap | kMoveSolidBoxes);
    // coAppear comes down 184 of these 240, so the lance aims from 56 above the given position.
    setPosition(QorVec3(p.x, p.y + 240.0f, p.z));
    createObjSeq("Bs_19.osb", 14, 0);
    playObjSeq(hashName("ef_spear"), 0);
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &kLife;
    hit.life = kLife.maxLife;
    hit.setAttackTable(kAttack);
    hit.setDefenceTable(kDefence);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
    startCo<&cGmkBs09Lance::coCheckMaster>(this, kGroupWatch);
    switchAction<&cGmkBs09Lance::coAppear>(this);
}

void cGmkBs09Lance::startActOut() {
    // A landed lance leaves through leaveRequest instead, which coActFall polls.
    if (!landed) switchAction<&cGmkBs09Lance::coActOut>(this);
}

QorCo cGmkBs09Lance::coCheckMaster(QorTask::QorCoArgs&) {
    for (;;) {
        cHitWork* b = boss.get();
        if (b == nullptr) {
            hits().flags &= static_cast<uint8_t>(~kHitActive);
            requestEnd();
            co_return;
        }
        // A boss without life turns the hits off at once, though the lance itself stays.
        if (b->isLifeZero()) hits().flags &= static_cast<uint8_t>(~kHitActive);
        co_await qorNextFrame();
    }
}

QorCo cGmkBs09Lance::coAppear(QorTask::QorCoArgs&) {
    for (float x : {-32.0f, 32.0f}) {
        // The lanterns ride on the lance: children of its task, placed relative to it.
        QorTSharedPointer<Gmk12::cGmk12> lantern(new Gmk12::cGmk12(QorVec3(x, 178.0f, 0.0f), 1, 0x0F45F421,
                                                                   0x0FFFFFFF, 0, 0));
        lantern->setGroupLabel(getGroupLabel());
        lantern->layerIndex = layerIndex;
        addChildWork(lantern.get(), nullptr);
    }
    motion.startMove(M::kPositionY, M::kDecelerate, 0, -184.0f, 60.0f);
    while (hasSpeed(M::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, sheetFloatLance("足場破壊ランス予兆時間"));
    // A count of 2 makes three sweeps, with turns 2, 1 and 0; the one at 0 picks the place to
    // fall.
    switchAction<&cGmkBs09Lance::coActAiming>(this, static_cast<int32_t>(getParamValueInt(kLanceSheet, hashName("足場破壊ランス追いかける回数"))));
    co_return;
}

float cGmkBs09Lance::targetX() const {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // With nobody in the order, player 0 is followed.
    const uint32_t player = order.count > 0 ? order.player[0] : 0;
    QorVec3 at;
    cWorkLinks::players().playerPosition(at, player);
    return at.x;
}

QorCo cGmkBs09Lance::coActAiming(QorCoArgscoActAiming& args) {
    const float t = sheetFloatLance("足場破壊ランス追いかけ時間");
    // Fixed for the whole sweep: a player who slips behind makes the lance brake, and only the
    // next sweep turns back.
    const float dir = getPosition().x > targetX() ? -1.0f : 1.0f;
    motion.startMove(M::kPositionX, M::kAccelerate, 0, dir * 16.0f, t);
    while (hasSpeed(M::kPositionX)) co_await qorNextFrame();
    // FLT_MAX keeps the glide going until the braking move replaces it.
    setSpeed(M::kPositionX, 2.0f * dir, FLT_MAX);
    float goal = 0.0f;
    for (;;) {
        // Worked out again each frame, as the player may change zones before the lance has passed
        // the goal.
        goal = zoneCentre(zoneOf(targetX(), homeX), homeX);
        const float x = getPosition().x;
        if ((dir < 0.0f && goal > x) || (dir > 0.0f && goal < x)) break;
        co_await qorNextFrame();
    }
    // Earlier sweeps run on by a further 16; the last one goes to the goal itself.
    if (args.turns > 0) motion.startMove(M::kPositionX, M::kDecelerate, 0, dir * 16.0f, t);
    else motion.startMove(M::kPositionX, M::kDecelerate, 1, goal, 4.0f);
    while (hasSpeed(M::kPositionX)) co_await qorNextFrame();
    if (args.turns > 0) {
        switchAction<&cGmkBs09Lance::coActAiming>(this, args.turns - 1);
        co_return;
    }
    const QorVec3 p = getPosition();
    // Puts x exactly on the zone's centre, so coActFall finds the same zone from the position.
    setPosition(QorVec3(goal, p.y, p.z));
    switchAction<&cGmkBs09Lance::coActFall>(this);
    co_return;
}

QorCo cGmkBs09Lance::coActFall(QorTask::QorCoArgs&) {
    // Taken before the drop, so the footings to be hit are known while the lance still falls.
    footingMask = zoneMask(zoneOf(getPosition().x, homeX));
    motion.startMove(M::kPositionY, M::kDecelerate, 0, 48.0f, 20.0f);
    while (hasSpeed(M::kPositionY)) co_await qorNextFrame();
    // Up 48 and down 300 from 56 above leaves it 196 below the given position.
    motion.startMove(M::kPositionY, M::kAccelerate, 0, -300.0f, 60.0f);
    while (hasSpeed(M::kPositionY)) co_await qorNextFrame();
    const float top[4] = {0.0f, 184.0f, 64.0f, 16.0f};
    const float stem[4] = {0.0f, 152.0f, 32.0f, 16.0f};
    // Added only after the fall, so the lance is no platform before it lands.
    addObjAdjust(top, 0x10000, 0);
    addObjAdjust(stem, 0x10000, 1);
    landed = true;
    while (!leaveRequest) co_await qorNextFrame();
    switchAction<&cGmkBs09Lance::coActOut>(this);
    co_return;
}

QorCo cGmkBs09Lance::coActOut(QorTask::QorCoArgs&) {
    const float startY = getPosition().y;
    // The lance can be sent off in mid-sweep, where the x glide has no end of its own, so both
    // axes are stopped first.
    motion.stopMove(M::kPositionX);
    motion.stopMove(M::kPositionY);
    motion.startMove(M::kPositionY, M::kAccelerate, 0, 400.0f, 120.0f);
    while (hasSpeed(M::kPositionY)) {
        // It stays solid for the first 160 of the 400 climb, then lets go of any rider and stops
        // hitting.
        if (getPosition().y - startY > 160.0f) {
            setObjAdjustActive(false, 0);
            setObjAdjustActive(false, 1);
            hits().flags &= static_cast<uint8_t>(~kHitActive);
        }
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

cGmkBs09Lance* createBs09Lance(const QorVec3& position, cHitWork* boss) {
    if (!BossShared::hasSceneLayer(cGmkBs09Lance::kLayer)) return nullptr;
    cGmkBs09Lance::SPtr made(new cGmkBs09Lance(position, boss));
    QorWorkBase::addToSceneLayer(made.get(), cGmkBs09Lance::kLayer, nullptr);
    return made.get();
}

}  // namespace GmkBs09
