/*
 * Plays the helper's scene as a chain of actions, each handing over to the next with switchAction:
 * leap, shot, recoil, landing. coActMain starts the chain and then stays in its own coroutine
 * group to serve pose requests. The flags poseRequested and shotFired are the link to the fight.
 * Gravity and map collision are switched between the steps, so their order matters.
 */
#include "game/event/cEvBoss02AssistOrvick.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"

namespace EventBoss {

namespace {

constexpr uint32_t kJumpLabel = hashNameConst("trianglejump1");
constexpr uint32_t kShotLabel = hashNameConst("weapon3_jump1");
constexpr uint32_t kLandingLabel = hashNameConst("demo_bs02_landing");
constexpr uint32_t kPoseLabel = hashNameConst("pose3");
constexpr uint32_t kJumpCue = 0xf8d88409u;
constexpr uint32_t kJumpBank = 0x8001;

struct Cue {
    uint32_t label;
    uint32_t bank;
};
constexpr Cue kShotCues[4] = {
    {0x3c494498u, 0x8002}, {0x3c494525u, 0x8003}, {0x3c4a8d69u, 0x8004}, {0x3c48bc00u, 0x8001}};

}  // namespace

AssistOrvick::AssistOrvick(const QorVec3& start, const QorVec3& aim, int32_t p0, int32_t p1, int32_t p2, int32_t p3,
                           uint32_t layer)
    : cGmkBsWork(p0, p1, p2, p3, layer, 3), target(aim) {
    setPosition(start);
    movement().directionFlags = 1;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 20.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x00020000};
    // Map collision is off for the leap, so terrain cannot stop him; coNockBack turns it on again
    // for the landing.
    movement().flags &= ~static_cast<uint32_t>(kMoveMap);
    movement().flags |= kMoveGravity;
    createObjSeq("PlOrvick.osb", kRenderPass, 0);
    startCo<&AssistOrvick::coActMain>(this, kMainGroup);
}

AssistOrvick::~AssistOrvick() = default;

QorCo AssistOrvick::coActMain(QorTask::QorCoArgs&) {
    switchAction<&AssistOrvick::coAppear>(this);
    for (;;) {
        // The request is cleared before the pose plays, so it is served once. Made before the
        // landing, it would be covered by the animations still to come.
        if (poseRequested != 0) {
            poseRequested = 0;
            playObjSeq(kPoseLabel, 0);
        }
        co_await qorNextFrame();
    }
}

QorCo AssistOrvick::coAppear(QorTask::QorCoArgs&) {
    playObjSeq(kJumpLabel, 0);
    SePlayer cue;
    playSe(cue, kJumpCue, kJumpBank, 0.0f);
    // The wait below reads only the height. Starting 16 above target.y, he first rises, falls back
    // under gravity and leaves the loop on the first frame below target.y.
    setSpeed(QorObjMotion::kPositionX, kJumpSpeedX, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, kJumpSpeedY, QorObjMotion::kNeverEnds);
    while (getPosition().y >= target.y) co_await qorNextFrame();
    // He hangs still in the air while firing; coNockBack gives gravity back.
    movement().flags &= ~static_cast<uint32_t>(kMoveGravity);
    motion.stopPositionMoves();
    switchAction<&AssistOrvick::coShotShell>(this);
    co_return;
}

QorCo AssistOrvick::coShotShell(QorTask::QorCoArgs&) {
    playObjSeq(kShotLabel, 0);
    {
        const QorVec3 p = getPosition();
        AssistShell::SPtr made(new AssistShell(QorVec3(p.x + kShotOffsetX, p.y, p.z)));
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        // Without the layer the weak member shell stays null, and the projectile goes with its
        // last shared reference at the end of this block.
        if (contexts != nullptr && contexts->getLayerRoot(kShellLayer) != nullptr) {
            addToSceneLayer(made.get(), kShellLayer, nullptr);
            shell = made;
        }
    }
    for (const Cue& c : kShotCues) {
        SePlayer handle;
        playSe(handle, c.label, c.bank, 0.0f);
    }
    shotFired = 1;
    // Without a shot there is nothing to recoil from; the fight has still heard that he fired.
    if (shell.get() == nullptr) {
        requestEnd();
        co_return;
    }
    switchAction<&AssistOrvick::coNockBack>(this);
    co_return;
}

QorCo AssistOrvick::coNockBack(QorTask::QorCoArgs&) {
    movement().flags |= kMoveMap | kMoveGravity;
    setSpeed(QorObjMotion::kPositionX, kRecoilSpeedX, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, kRecoilSpeedY, QorObjMotion::kNeverEnds);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // The shot animation has to finish before the leap's replaces it. If he is already on the
    // ground by then, the next wait ends at once.
    playObjSeq(kJumpLabel, 0);
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    movement().flags &= ~static_cast<uint32_t>(kMoveGravity);
    motion.stopPositionMoves();
    switchAction<&AssistOrvick::coLanding>(this);
    co_return;
}

QorCo AssistOrvick::coLanding(QorTask::QorCoArgs&) {
    playObjSeq(kLandingLabel, 0);
    co_return;
}

}  // namespace EventBoss
