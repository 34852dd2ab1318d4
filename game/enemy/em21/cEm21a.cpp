/*
 * Sets up the type A leaper from its parameter sheet and adds its one attack to the common chain.
 * Standing calls startAttack once the pause is over; the attack winds up, starts one track for
 * each axis and passes to the common landing, which stops both and leads back to standing.
 */
#include "game/enemy/em21/cEm21a.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em21/Em21Shared.h"

namespace Em21::TypeA {

namespace {

constexpr const char* kSheet = "[EM]21a シーマ";
constexpr const char* kRecoveryItem = "ジャンプ硬直時間";
constexpr const char* kHeightItem = "ジャンプ高度";
constexpr const char* kDistanceItem = "ジャンプ水平移動距離";
constexpr uint32_t kSubKind = 43;
constexpr HitParam::LifeRecord kLife{5.0f, 250};
// Rows 3 and 4 have no width, and the search compares strictly, so no player can be inside them.
constexpr float kSearchRects[5][4] = {
    {0.0f, -120.0f, 128.0f, 120.0f}, {0.0f, -120.0f, 184.0f, 120.0f}, {-128.0f, -120.0f, -32.0f, 120.0f},
    {0.0f, -120.0f, 0.0f, 120.0f},   {0.0f, -120.0f, 0.0f, 120.0f},
};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();

}  // namespace

cEm21a::cEm21a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cBase(position, p0, p1, p2, p3, drawLayer) {
    subKind = kSubKind;
    setHitRecords(kLife, Shared::kAttack, kDefence, Shared::ice());
    appearWait = EmShared::readSheetFloat(kSheet, Shared::kAppearWaitItem);
    jumpRecovery = EmShared::readSheetFloat(kSheet, kRecoveryItem);
    jumpHeight = EmShared::readSheetFloat(kSheet, kHeightItem);
    jumpDistance = EmShared::readSheetFloat(kSheet, kDistanceItem);
    actionTimer = appearWait;
    createMainPart("Em_21_a.osb");
    chooseSearchRect(kSearchRects);
}

void cEm21a::startAttack() { switchAction<&cEm21a::coActionAttack>(this); }

QorCo cEm21a::coActionAttack(QorTask::QorCoArgs&) {
    // Set now but counted down only while standing, so the leap and the landing take nothing from
    // the pause.
    actionTimer = jumpRecovery;
    playObjSeq(Shared::labels().jumpStart, 0);
    while (!isActionAnimDone()) co_await qorNextFrame();
    playObjSeq(Shared::labels().jump, 0);
    // A leap of no height ends where it began: no track would ever bring it back down.
    if (jumpHeight > 0.0f) {
        // Up and down take equal times: a height of 48 gives 2 * sqrt(2 * 48 / 0.4), about 31
        // frames, in which 48 sideways is some 1.5 a frame. Both tracks are endless, so a leap
        // over lower ground carries on until it meets the floor.
        const float t = 2.0f * std::sqrt(2.0f * jumpHeight / kPull);
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, jumpDistance * facingSign(), t);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kThereAndBackEndless, 0, jumpHeight, t);
    }
    // Lets the tracks lift the body first; the ground flag still holds from standing and would end
    // the leap at once.
    co_await qorNextFrame();
    while (!isOnGround()) co_await qorNextFrame();
    switchAction<&cEm21a::coActionLanding>(this);
    co_return;
}

}  // namespace Em21::TypeA

// Uses the same item names as the constructor reads, with the defaults for each.
void registerEm21aParamSheet() {
    using namespace Em21::TypeA;
    EmShared::registerFloatSheet(kSheet, {{Em21::Shared::kAppearWaitItem, 30.0f},
                                          {kRecoveryItem, 30.0f},
                                          {kHeightItem, 48.0f},
                                          {kDistanceItem, 48.0f}});
}
