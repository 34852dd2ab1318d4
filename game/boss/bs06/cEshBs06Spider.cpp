/*
 * Moves a shell through two arcs set purely by speed and acceleration, with map collision and the
 * framework's own gravity switched off. coActFall finds the floor, flies the leap until it is near
 * it, snaps onto it, and starts the hop from there. As nothing stops the second arc, it carries on
 * down past the floor until it is well below the view, where the shell ends.
 */
#include "game/boss/bs06/cEshBs06Spider.h"

#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs06 {

namespace {
using Bs06Label::kTable;
constexpr uint32_t kLabelSpider = 62, kSpiderLabelJump = 70;
constexpr HitParam::LifeRecord kSpiderLife{0.1f, 0};
constexpr HitParam::AttackEntry kSpiderAttack[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 0.0f}};
constexpr float kGravity = 0.3f;
// Speeds that climb 64 and 16 pixels against the gravity.
const float kLeap = std::sqrt(2.0f * kGravity * 64.0f);
// About 3.1, and kLeap about 6.2, from v = sqrt(2gh).
const float kHop = std::sqrt(2.0f * kGravity * 16.0f);
constexpr float kHopStep = 16.0f;
constexpr float kInner = 48.0f;
constexpr float kBelowScreen = 80.0f;
}  // namespace

// The divisor is the time of an arc back to its starting height, about 41 frames, so a spread of
// 96 gives about -2.3 a frame.
float cEshBs06Spider::leapSpeedX(float spread) { return -spread / (2.0f * kLeap / kGravity); }

// Outer means beyond 48 on either side; 48 itself hops straight up. The hop lasts about 21 frames,
// so its 16 pixels make a speed of about 0.77.
float cEshBs06Spider::hopSpeedX(float spread) {
    const float d = spread > kInner ? -1.0f : spread < -kInner ? 1.0f : 0.0f;
    return d * kHopStep / (2.0f * kHop / kGravity);
}

cEshBs06Spider* cEshBs06Spider::create(SpiderArgs args) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs06Spider(args));
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

cEshBs06Spider::cEshBs06Spider(const SpiderArgs& args) : cEshWork(0, 0, 0, 0, 0), spread(args.spread) {
    setOwner(args.owner);
    subKind = 49;
    hits().params->lifeRecord = &kSpiderLife;
    hits().params->life = kSpiderLife.maxLife;
    hits().params->setAttackTable(kSpiderAttack, 1);
    movement().body = {0.0f, 0.0f, 8.0f, 8.0f, 1, 1, Bs06Record::kBodySkipMask};
    movement().centerOffset = QorVec3();
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    createObjSeq(cBs06::kOsbName, 16, 0);
    playObjSeq(kTable[kLabelSpider], 0);
    attachHitParamsToObjSeq(0);
    visible = 1;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
    setPosition(args.pos);
    switchAction<&cEshBs06Spider::coActFall>(this);
}

cEshBs06Spider::~cEshBs06Spider() { owner = {}; }

QorCo cEshBs06Spider::coActFall(QorTask::QorCoArgs&) {
    QorVec3 camera;
    getCameraPosition(camera);
    float floorY = findFloorY();
    // Without a floor below, the spiders land on the bottom edge of the screen rather than at
    // the stage's origin.
    if (floorY < 0.0f) floorY = camera.y - kScreenRangeY;
    setSpeedAccel(QorObjMotion::kPositionY, kLeap, -kGravity, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionX, leapSpeedX(spread), QorObjMotion::kNeverEnds);
    while (getPosition().y - 32.0f > floorY) co_await qorNextFrame();

    // The leap is cut off at 32 or less above the floor, so y is set to floorY to start the hop
    // exactly from it.
    const QorVec3 p = getPosition();
    setPosition(QorVec3(p.x, floorY, p.z));
    motion.stopMove(QorObjMotion::kPositionY);
    playObjSeq(kTable[kSpiderLabelJump], 0);
    playObjSeq(kTable[kSpiderLabelJump], 0);
    movement().outOfRangeX = kBelowScreen;
    movement().outOfRangeY = kBelowScreen;

    setSpeedAccel(QorObjMotion::kPositionY, kHop, -kGravity, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionX, hopSpeedX(spread), QorObjMotion::kNeverEnds);
    for (;;) {
        // Read again each frame, as the limit moves with the view.
        getCameraPosition(camera);
        if (getPosition().y <= camera.y - kScreenRangeY - kBelowScreen) break;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

}  // namespace Bs06
