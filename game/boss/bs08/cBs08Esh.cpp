/*
 * Builds one fly, runs its moves and ends it. The constructor copies speeds and wave values out of
 * the parameter block and starts coOnCreate, which picks the first move from the mode. The start
 * methods swap that move for another through switchAction, handing values over as coroutine
 * arguments or, for the ellipse, in a member. Moves put tracks on the motion component; those that
 * end the shell watch for it leaving the screen or coming to rest and go on to coOnDestroy. A
 * shared count of live shells rises in the constructor and falls in the destructor.
 */
#include "game/boss/bs08/cBs08Esh.h"

#include <cmath>

#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/Bs08SwarmCount.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs08Esh {

namespace {

using namespace Bs08Label;

// The hit parameters keep the address of this record, so it needs static lifetime; what a shell
// has left is its own copy in hit.life.
constexpr HitParam::LifeRecord kLife{1.0f, 0};
constexpr HitParam::AttackEntry kAttack[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, {{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
// The box the screen test gives the shell.
constexpr float kScreenBox = 16.0f;

QorVec3 cameraPosition() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

}  // namespace

// A null sprite becomes an empty name, because a std::string must not be built from a null
// pointer.
cBs08Esh::cBs08Esh(const QorVec3& pos, int32_t mode, int32_t type, const Bs08ParamBlock& params, float direction,
                   const char* sprite, bool damageBox)
    : cEshWork(mode, type, 0, 0, 0), attackType(type), spriteName(sprite != nullptr ? sprite : "") {
    createWord0 = mode;
    createWord1 = type;
    linearSpeed = params.f(Bs08Param::kShellLinearSpeed);
    waveSpeed = params.f(Bs08Param::kShellWaveSpeed);
    wavePeriod = params.f(Bs08Param::kShellWavePeriod);
    waveApex = params.f(Bs08Param::kShellWaveApex);
    shellDirection = direction;
    setPosition(pos);

    subKind = kSubKind;
    // Standing on the position, as the screen tests measure it.
    movement().body = {0.0f, -0.5f, 16.0f, 16.0f, 1, 1, 0};
    if (createObjSeq(spriteName.c_str(), kRenderPass, 0) != nullptr) setObjSeqVisible(true, 0);
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &kLife;
    hit.life = kLife.maxLife;
    // Each type reads its own entry: the fly shot the first, the swarm the second.
    hit.setAttackTable(&kAttack[type == kSwarm ? 1 : 0], 1);
    hit.setDefenceTable(kDefence);
    attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    setObjAdjustActive(false, 0);

    // A random starting point keeps flies created together from beating in step.
    if (QorObjSeq::QorPlayer* player = playObjSeq(kTable[kShell], 0))
        player->seek(static_cast<float>(randomRange(0, 10)));
    if (damageBox) hits().flags |= kHitActive;
    else hits().flags &= static_cast<uint8_t>(~kHitActive);

    switchAction<&cBs08Esh::coOnCreate>(this);
    // Sticks and fly shots count too, and so does a shell still playing its end sequence, since
    // the destructor takes it off.
    ++Bs08::liveSwarmShellCount;
}

cBs08Esh::~cBs08Esh() { --Bs08::liveSwarmShellCount; }

cBs08Esh* cBs08Esh::create(cWork* owner, const QorVec3& pos, int32_t mode, int32_t type, const Bs08ParamBlock& params,
                           float direction, const char* sprite, bool damageBox) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    // The local pointer gives up its reference on return, so the shell lives on through the layer.
    // A caller that keeps the result across frames needs a weak pointer, as the controller uses.
    SPtr shell(new cBs08Esh(pos, mode, type, params, direction, sprite, damageBox));
    shell->setOwner(owner);
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

void cBs08Esh::becomeStick() {
    QorObjSeq* seq = getObjSeq(0);
    if (seq == nullptr) return;
    // coOnDestroy reads this flag to remove the stick without an end sequence.
    isStick = true;
    seq->setRenderPass(kStickRenderPass);
    playObjSeq(kTable[kStick], 0);
    stopCoroutines(kGroupOwnerCheck);
    if (QorMatrix* local = getObjSeqParams(0)) local->setTranslation(QorVec3());
}

void cBs08Esh::startLinnerMove(const QorVec3& direction) {
    switchAction<&cBs08Esh::coAct_LinnerMove>(this, direction);
}

void cBs08Esh::startManualTargetMove(const QorVec3& target, bool endAtTarget, float frames) {
    switchAction<&cBs08Esh::coAct_ManualTargetMove>(this, target, endAtTarget, frames);
}

void cBs08Esh::startManualEllipseMove(const EllipseMoveParams& params) {
    // Stored before the switch, because the coroutine takes no arguments and reads the member anew
    // on each frame.
    ellipse = params;
    switchAction<&cBs08Esh::coAct_ManualEllipseMove>(this);
}

void cBs08Esh::startManualDeceleMove(const QorVec3& offset, float frames) {
    switchAction<&cBs08Esh::coAct_ManualDeceleMove>(this, offset, frames);
}

void cBs08Esh::startOnDestroy() { switchAction<&cBs08Esh::coOnDestroy>(this); }

bool cBs08Esh::isOnScreen() const {
    const float box[4] = {0.0f, 0.0f, kScreenBox, kScreenBox};
    return isBoxInScreenRange(box);
}

QorVec3 cBs08Esh::calcEllipseVelocity() const { return ellipseVelocity(ellipse, getPosition()); }

QorVec3 cBs08Esh::ellipseVelocity(const EllipseMoveParams& ellipse, const QorVec3& p) {
    const float dx = p.x - ellipse.centre.x;
    const float dy = p.y - ellipse.centre.y;
    // ySide 1 uses the half with dy above 0. Once the shell is level with the centre it goes
    // straight on towards smaller y, and the test also keeps dy = 0 out of the division.
    const float s = ellipse.ySide;
    // Without a width the arc has no tangent: the shell flies straight off as from the axis.
    if (s * dy <= 0.0f || ellipse.radiusX == 0.0f) return QorVec3(0.0f, -s * ellipse.speed, 0.0f);
    // Slope of an ellipse at this place. Radii 100 and 50 with dx -60 and dy 40 give 150000 /
    // 400000 = 0.375, so the tangent is (1, 0.375). A place off the ellipse gets the tangent of a
    // larger or smaller one with the same centre and proportions, so a shell need not start on the
    // curve.
    const QorVec3 tangent(1.0f, -(ellipse.radiusY * ellipse.radiusY * dx) / (ellipse.radiusX * ellipse.radiusX * dy),
                          0.0f);
    // Normalizing keeps the speed constant along the arc; a direction of -1 runs the same curve
    // backwards.
    return tangent.normalized() * (ellipse.direction * ellipse.speed);
}

void cBs08Esh::rumble(float frames) { requestVibration({0.25f, frames, 1, kVibShell, kAlivePlayers}); }

bool cBs08Esh::isMoving(int32_t component) const {
    return motion.hasTrack(component) && getSpeed(component) != 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Moves

QorCo cBs08Esh::coOnCreate(QorTask::QorCoArgs&) {
    // The zero vector makes coAct_LinnerMove fall back on shellDirection.
    if (moveMode() == kLinear) switchAction<&cBs08Esh::coAct_LinnerMove>(this, QorVec3());
    else if (moveMode() == kWave) switchAction<&cBs08Esh::coAct_WaveMove>(this);
    else switchAction<&cBs08Esh::coAct_ManualMove>(this);
    co_return;
}

QorCo cBs08Esh::coAct_ManualMove(QorTask::QorCoArgs&) {
    // Keeps the action occupied without moving the shell, so that its creator can place it until a
    // starter replaces this move.
    for (;;) co_await qorNextFrame();
}

QorCo cBs08Esh::coAct_LinnerMove(QorCoArgscoAct_LinnerMove& args) {
    // A non-zero direction is scaled as given, so linearSpeed is the true speed only for a unit
    // vector. The zero vector means straight along x, on the side fixed at creation:
    // shellDirection -1 and linearSpeed 3 give -3.
    const QorVec3 d = args.direction;
    if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f) {
        setSpeed(QorObjMotion::kPositionX, d.x * linearSpeed, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, d.y * linearSpeed, QorObjMotion::kNeverEnds);
    } else {
        setSpeed(QorObjMotion::kPositionX, shellDirection * linearSpeed, QorObjMotion::kNeverEnds);
    }
    for (;;) {
        // Tested before the first wait, so a shell that starts outside the screen ends without
        // moving.
        if (!isOnScreen()) {
            startOnDestroy();
            co_return;
        }
        rumble(1.0f);
        co_await qorNextFrame();
    }
}

QorCo cBs08Esh::coAct_WaveMove(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionX, shellDirection * waveSpeed, QorObjMotion::kNeverEnds);
    rumble(wavePeriod);
    const float quarter = wavePeriod * 0.25f;
    struct Quarter {
        int32_t curve;
        float sign;
    };
    // The signs add up to zero, so a period ends at the height where it began: apex 20 and period
    // 40 lead from 0 to -20, 0, 20 and 0, ten frames apiece.
    static constexpr Quarter kQuarters[] = {{2, -1.0f}, {1, 1.0f}, {2, 1.0f}, {1, -1.0f}};
    for (;;) {
        // Tested once a period, so a shell that leaves in mid-wave still finishes its four
        // quarters.
        if (!isOnScreen()) {
            startOnDestroy();
            co_return;
        }
        for (const Quarter& q : kQuarters) {
            motion.startMove(QorObjMotion::kPositionY, q.curve, 0, q.sign * waveApex, quarter);
            // A zero quarter ends at once; the wave then waits a frame so that it never spins.
            do co_await qorNextFrame();
            while (motion.hasTrack(QorObjMotion::kPositionY));
        }
    }
}

QorCo cBs08Esh::coAct_ManualTargetMove(QorCoArgscoAct_ManualTargetMove& args) {
    // startMove is given distances, so the target becomes an offset from the present place. z is
    // left alone.
    const QorVec3 d = args.target - getPosition();
    motion.startMove(QorObjMotion::kPositionX, 0, 0, d.x, args.frames);
    motion.startMove(QorObjMotion::kPositionY, 0, 0, d.y, args.frames);
    rumble(args.frames);
    // The tracks belong to the motion, not to this coroutine, so the shell still travels to the
    // target after this return and stays until another move begins.
    if (!args.endAtTarget) co_return;
    for (;;) {
        if (!isMoving(QorObjMotion::kPositionX) && !isMoving(QorObjMotion::kPositionY)) {
            startOnDestroy();
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBs08Esh::coAct_ManualDeceleMove(QorCoArgscoAct_ManualDeceleMove& args) {
    motion.startMove(QorObjMotion::kPositionX, 2, 0, args.offset.x, args.frames);
    motion.startMove(QorObjMotion::kPositionY, 2, 0, args.offset.y, args.frames);
    rumble(args.frames);
    for (;;) {
        // Ends the shell by itself once it rests, so a caller may drop its reference right after
        // starting the move.
        if (!isMoving(QorObjMotion::kPositionX) && !isMoving(QorObjMotion::kPositionY)) {
            startOnDestroy();
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBs08Esh::coAct_ManualEllipseMove(QorTask::QorCoArgs&) {
    for (;;) {
        const QorVec3 camera = cameraPosition();
        const QorVec3 p = getPosition();
        // Tests just the side where the arc comes down. With ySide 1, camera y 0 and a range of
        // 100, the shell ends below y -116; leaving by another side does not end it, as the arc
        // may bring it back.
        const bool gone = ellipse.ySide > 0.0f ? camera.y - kScreenRangeY > p.y + 16.0f
                                               : p.y - 16.0f > camera.y + kScreenRangeY;
        if (gone) {
            startOnDestroy();
            co_return;
        }
        rumble(1.0f);
        const QorVec3 v = calcEllipseVelocity();
        setSpeed(QorObjMotion::kPositionX, v.x, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, v.y, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
}

QorCo cBs08Esh::coOnDestroy(QorTask::QorCoArgs&) {
    // Stopped first, so that the end sequence plays on the spot.
    motion.stopPositionMoves();
    if (isStick) {
        requestEnd();
        co_return;
    }
    // Without a player the wait below is over at once, so the shell is removed all the same.
    playObjSeq(kTable[kShellEnd], 0);
    while (getObjSeqPlayer(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs08Esh
