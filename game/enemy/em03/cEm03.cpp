#include "game/enemy/em03/cEm03.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/cWorkLinks.h"

namespace Em03 {

namespace {

constexpr const char* kWaitItem = "待機時間";
constexpr const char* kDashDistanceItem = "毎回移動距離";
constexpr const char* kDashSpeedItem = "移動速度";
constexpr const char* kAppearMinItem = "登場最小索敵範囲";
constexpr const char* kAppearMaxItem = "登場最大索敵範囲";
constexpr const char* kStayRangeItem = "待機中水平方向索敵範囲";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    // The sheet's defaults, in its order.
    float defaults[6];
};
constexpr Variant kVariants[2] = {
    {"Em_03.osb", "[EM]03 アルジャーノン", 4, {0.1f, 150}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f},
     {60.0f, 64.0f, 0.75f, 0.0f, 176.0f, 144.0f}},
    {"Em_03_b.osb", "[EM]03b レッドマウス", 128, {0.1f, 200}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     {30.0f, 80.0f, 1.5f, 0.0f, 176.0f, 144.0f}},
};
constexpr const char* kItems[6] = {kWaitItem, kDashDistanceItem, kDashSpeedItem,
                                   kAppearMinItem, kAppearMaxItem, kStayRangeItem};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 16.0f, 16.0f}};
constexpr float kFreeMargin = 32.0f;
// The stand's sight reaches from 16 below the feet to 96 above.
constexpr float kStayBottom = -16.0f;
constexpr float kStayTop = 96.0f;
constexpr uint32_t kAppearCue = 0x47dedc32u;
constexpr uint32_t kAppearBank = 0x8001u;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

void registerSheet(uint32_t variant) {
    const float* d = kVariants[variant].defaults;
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle,
                                 {{kItems[0], d[0]}, {kItems[1], d[1]}, {kItems[2], d[2]},
                                  {kItems[3], d[3]}, {kItems[4], d[4]}, {kItems[5], d[5]}});
}

}  // namespace

cEm03::cEm03(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kDefence, kIce);
    waitTime = EmShared::readSheetFloat(v.sheetTitle, kWaitItem);
    dashDistance = EmShared::readSheetFloat(v.sheetTitle, kDashDistanceItem);
    dashSpeed = EmShared::readSheetFloat(v.sheetTitle, kDashSpeedItem);
    appearRangeMin = EmShared::readSheetFloat(v.sheetTitle, kAppearMinItem);
    appearRangeMax = EmShared::readSheetFloat(v.sheetTitle, kAppearMaxItem);
    stayRangeX = EmShared::readSheetFloat(v.sheetTitle, kStayRangeItem);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 16.0f, 16.0f);
    if (p0 == 1) {
        waitForPlayer = false;
        outOfRangeX = kFreeMargin;
        outOfRangeY = kFreeMargin;
    }
    facesPlayerOnLanding = false;
}

void cEm03::startFirstAction() { switchAction<&cEm03::coAppear>(this); }

bool cEm03::isAppearAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == EmShared::labels().stay || label == EmShared::labels().walk || !isObjSeqPlaying(0);
}

bool cEm03::isPlayerInAppearBand() {
    QorVec3 centre;
    getCenter(centre);
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::instance().playerCenter(c, player);
        const float d = std::fabs(centre.x - c.x);
        if (appearRangeMin < d && d <= appearRangeMax) return true;
    }
    return false;
}

QorCo cEm03::coAppear(QorTask::QorCoArgs&) {
    if (createWord0 != 1) {
        while (!isPlayerInAppearBand()) co_await qorNextFrame();
        co_await qorNextFrame();
    }
    playObjSeq(EmShared::labels().appear, 0);
    SePlayer se;
    playSe(se, kAppearCue, kAppearBank, 0.0f);
    stayRect[0] = -stayRangeX;
    stayRect[1] = kStayBottom;
    stayRect[2] = stayRangeX;
    stayRect[3] = kStayTop;
    setAimPointAtCentre();
    while (!isAppearAnimationDone()) co_await qorNextFrame();
    switchAction<&cEm03::coStay>(this);
    co_return;
}

QorCo cEm03::coStay(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().stay, 0);
    const bool facingLeft = directionFlags == 1u;
    // The first stand lasts until a player is spotted; the dash follows in the next frame.
    float timer = waitForPlayer ? waitTime : 0.0f;
    bool spotted = !waitForPlayer;
    while (!spotted) {
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player) || !isPlayerInRelativeRect(stayRect, facingLeft, player))
                continue;
            waitForPlayer = false;
            faceTowardsPlayer(player);
            spotted = true;
            break;
        }
        co_await qorNextFrame();
    }
    while (waitTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEm03::coWalk>(this);
    co_return;
}

QorCo cEm03::coWalk(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    motion.stopPositionMoves();
    playObjSeq(EmShared::labels().walk, 0);
    float dashTime = dashSpeed != 0.0f ? dashDistance / dashSpeed : 0.0f;
    bool over = dashTime == 0.0f;
    if (over)
        co_await qorNextFrame();
    else
        setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime);
    while (!over) {
        if (dashTime > timer) {
            timer += getDeltaTime();
            if (isWallOrLedgeAhead()) {
                // The time already run is taken off the dash, and the timer runs on.
                toggleFacing();
                dashTime -= timer;
                setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime);
            }
        } else {
            timer = 0.0f;
            motion.stopPositionMoves();
            over = true;
        }
        co_await qorNextFrame();
    }
    switchAction<&cEm03::coStay>(this);
    co_return;
}

void cEm03::onFreezeEnd() { playObjSeq(EmShared::labels().stay, 0); }

}  // namespace Em03

using Em03::cEm03;

cEmWork* createEm03(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                    uint32_t drawLayer) {
    return createEnemy<cEm03, cEm03::kVariantPlain>(position, typeId, p0, p1, p2, p3, drawLayer);
}
cEmWork* createEm03b(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createEnemy<cEm03, cEm03::kVariantRed>(position, typeId, p0, p1, p2, p3, drawLayer);
}

void registerEm03ParamSheet() { Em03::registerSheet(cEm03::kVariantPlain); }
void registerEm03bParamSheet() { Em03::registerSheet(cEm03::kVariantRed); }
