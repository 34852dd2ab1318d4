/*
 * A mushroom moves by its wave, chosen in coApp. Wave 0 travels out to its own wall, sinks along
 * it, crosses to the other side and clings there until finishRequest is set; waves 1 and 2 drift
 * aside while sinking, and wither near the floor or land. Every ending passes through coDead,
 * which plays the end label and requests the end. The controller shares three flags with wave 0:
 * it reads nearWall, answers with firstAtWall and may set finishRequest.
 */
#include "game/boss/bs02/cEshBs02AshibaShell.h"

#include <algorithm>
#include <cmath>

#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/common/BossDispatch.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kAshibaLife{0.1f, 10};
constexpr HitParam::AttackEntry kAshibaAttack[] = {{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}};
constexpr float kCapBox[4] = {0.0f, 4.0f, 32.0f, 8.0f};
constexpr uint32_t kCapFlags = 0x00010000;
constexpr cLabelWord kFooting{"mushfooting"};
constexpr cLabelWord kCling{"mushfooting_cling"};
constexpr cLabelWord kLand{"mushfooting_land"};
constexpr cLabelWord kEnd{"mushfooting_end"};
constexpr uint32_t kAshibaMapContact = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor |
                                 cHitWork::kMoveCeilingMet;
// Half the mushroom's width: how far its side stands from a wall it meets.
constexpr float kHalfWidth = 16.0f;

}  // namespace

cEshBs02AshibaShell::cEshBs02AshibaShell(const cEshBs02AshibaShellParam& p) : cGmkWork(0, 0, 0, 0, 0, 3), param(p) {
    setPosition(p.pos);
    subKind = kSubKind;
    createObjSeq(Bs02::cBs02::kOsbName, 16, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kAshibaLife;
    params.life = kAshibaLife.maxLife;
    params.setAttackTable(kAshibaAttack, 1);
    params.setDefenceTable(Bs02Record::kAshibaShellDefence);
    movement().body = {0.0f, -0.25f, 32.0f, 12.0f, 2, 2, 0x00030000};
    freezing().sprites = &Bs02Record::kAshibaShellFreeze;
    freezing().spriteCount = 1;
    // The cap is a solid box of its own, beside the body used for movement; it is as wide as the
    // body, 32.
    addObjAdjust(kCapBox, kCapFlags, kSolidKey);
    attachHitParamsToObjSeq(0);
    // Unlike the butterflies, the mushroom meets map and solid boxes from the start: the moves
    // below depend on the contact flags this yields.
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    clearOffsetPoint();
    switchAction<&cEshBs02AshibaShell::coApp>(this);
}

cEshBs02AshibaShell::~cEshBs02AshibaShell() = default;

// Left empty, here and for the frozen state, so that blows take no life: a mushroom goes only by
// its own moves or through startCoDead.
void cEshBs02AshibaShell::onDamage(DamageInfo&) {}

void cEshBs02AshibaShell::onDamageFrozen(DamageInfo&) {}

void cEshBs02AshibaShell::onFreezeEnd() { playObjSeq(kFooting, 0); }

void cEshBs02AshibaShell::startCoDead() { switchAction<&cEshBs02AshibaShell::coDead>(this); }

// Side 1 looks right and any other value left. A negative result counts as no wall, while a wall
// at x 0 is a valid one; without a wall the edge is measured from the camera's present position.
float cEshBs02AshibaShell::wallOrScreenEdge(int32_t wallSide) {
    const float found = wallSide == 1 ? findWallRightX() : findWallLeftX();
    if (found >= 0.0f) return found;
    QorVec3 camera;
    getCameraPosition(camera);
    return wallSide == 1 ? camera.x + kScreenRangeX : camera.x - kScreenRangeX;
}

QorCo cEshBs02AshibaShell::coApp(QorTask::QorCoArgs&) {
    playObjSeq(kFooting, 0);
    // The move of each wave; any other value starts nothing.
    using Self = cEshBs02AshibaShell;
    // The lambdas capture nothing and so turn into plain function pointers, which lets the table
    // be constexpr while a row can still pass its own argument, such as the drift of 32.
    struct Move {
        int32_t value;
        void (*start)(Self*);
    };
    static constexpr Move kMoves[] = {
        {kWaveClimb, [](Self* self) { self->switchAction<&Self::coMoveType01>(self); }},
        {kWaveDrift, [](Self* self) { self->switchAction<&Self::coMoveType02>(self, 32.0f); }},
        {kWaveDriftToWall, [](Self* self) { self->switchAction<&Self::coMoveType03>(self); }},
    };
    static_assert(BossDispatch::isIndexedByValue(kMoves), "the rows are indexed by wave");
    if (const Move* move = BossDispatch::rowAt(kMoves, param.type)) move->start(this);
    co_return;
}

QorCo cEshBs02AshibaShell::coMoveType01(QorTask::QorCoArgs&) {
    // Read before the mushroom moves, so the resting height is based on the floor under its
    // starting point.
    float restY = findFloorY();
    // Runs beside the moves and only raises finishRequest, so the life time counts from here and
    // not from the moment of clinging.
    startCo<&cEshBs02AshibaShell::coDeadTimeChk>(this, 96);
    const float speedX = std::fabs(param.speedX), speedY = std::fabs(param.speedY);

    // Out to the wall on its own side, to stop its width short of it.
    float wallX = wallOrScreenEdge(param.side == 1 ? 1 : 2);
    // Measured from the side that leads, not from the centre. On the right, x 200 and a wall at
    // 400 give 400 - 216 = 184; on the left, a wall at 40 gives 40 + 16 - 200 = -144. At a speed
    // of 2 that takes 92 and 72.
    float dx = param.side == 1 ? wallX - (getPosition().x + kHalfWidth) : wallX + kHalfWidth - getPosition().x;
    float tx = std::fabs(dx / speedX);
    if (tx > 0.0f) motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dx, tx);
    // A mushroom held back by a solid box never nears its wall: it turns once its move is over.
    float dist = wallX - getPosition().x;
    while (std::fabs(dist) > kNearDistance && motion.hasTrack(QorObjMotion::kPositionX) &&
           (movement().flags & (kMoveWallRight | kMoveWallLeft)) == 0) {
        co_await qorNextFrame();
        dist = wallX - getPosition().x;
    }
    // coCheckNearWall watches this flag and may set firstAtWall in reply. The wait for the first
    // drop, below, leaves it time to do so before the flag is read.
    nearWall = true;
    dist = std::clamp(dist, -kNearDistance, kNearDistance);
    float d = std::ceil(dist - kHalfWidth);
    float ty = std::fabs(d / speedY);
    // The drop starts while the sideways move may still be running, so the path bends instead of
    // turning sharply. On the right, a dist of 20 left alone by the clamp gives a d of 4.
    if (ty > 0.0f) motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, -std::fabs(d), ty);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();

    // Down to its resting height, then back across towards the other wall.
    restY += firstAtWall ? 24.0f : 40.0f;
    // With the floor at 100 the first mushroom at its wall rests at 124 and the other at 140,
    // which keeps the two at different heights as they cross. From y 300 the first has -176 to go,
    // or 88 at a speed of 2.
    const float dy = restY - getPosition().y;
    ty = std::fabs(dy / speedY);
    if (ty > 0.0f) motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, dy, ty);
    wallX = wallOrScreenEdge(param.side == 1 ? 2 : 1);
    // The way across, again measured from the leading side: for the right-hand mushroom at x 384
    // and a left wall at 0 it is 0 + 16 - 384 = -368. The move itself starts only when the fall
    // eases off.
    dx = param.side == 1 ? wallX + kHalfWidth - getPosition().x : wallX - (getPosition().x + kHalfWidth);
    // Likewise a mushroom standing on something above its resting height eases off where it is.
    d = getPosition().y - restY;
    while (d > kNearDistance && motion.hasTrack(QorObjMotion::kPositionY) && (movement().flags & kMoveFloor) == 0) {
        co_await qorNextFrame();
        d = getPosition().y - restY;
    }
    // Rounded up to whole units: at y 131.5 over a resting height of 124, the 7.5 left becomes 8.
    d = std::ceil(std::min(d, kNearDistance));
    ty = std::fabs(d / speedY);
    // The steady fall may still have distance left, so it is stopped before the slowing move takes
    // over the same axis.
    motion.stopMove(QorObjMotion::kPositionY);
    co_await qorNextFrame();
    if (ty > 0.0f) motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, -std::fabs(d), ty);
    tx = std::fabs(dx / speedX);
    if (tx > 0.0f) motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dx, tx);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();

    for (;;) {
        // Any contact ends the crossing, floor and ceiling included, and so does running out of
        // distance; the mushroom clings wherever it then is.
        if ((movement().flags & kAshibaMapContact) != 0 || !motion.hasTrack(QorObjMotion::kPositionX)) {
            motion.stopPositionMoves();
            switchAction<&cEshBs02AshibaShell::coMoveSticking>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02AshibaShell::coMoveSticking(QorTask::QorCoArgs&) {
    playObjSeq(kCling, 0);
    movement().directionFlags = param.side == 1 ? 1u : 0u;
    while (!finishRequest) co_await qorNextFrame();
    switchAction<&cEshBs02AshibaShell::coDisappear>(this);
    co_return;
}

QorCo cEshBs02AshibaShell::coMoveType02(QorCoArgscoMoveType02& args) {
    const float d = args.drift;
    const float s = param.side == 1 ? 1.0f : -1.0f;
    // Both speeds must be positive here: speedX gives the length of the move and speedY the
    // downward direction. A drift of 32 at 0.5 takes 64, to the right for side 1 and to the left
    // otherwise.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, d * s, d / param.speedX);
    // The time left until the floor. From y 204 over a floor at 100 with speed 1 it is 100; an end
    // label of length 40 then starts after 60.
    float t = std::fabs(((getPosition().y - 4.0f) - findFloorY()) / param.speedY);
    setSpeed(QorObjMotion::kPositionY, -param.speedY, QorObjMotion::kNeverEnds);
    const float endLength = BossShared::labelLength(*this, 0, kEnd);
    for (;;) {
        // Covers a landing earlier than reckoned; the moves stop and the landing animation plays
        // to its end first.
        if ((movement().flags & kMoveOnGround) != 0) {
            motion.stopPositionMoves();
            playObjSeq(kLand, 0);
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            switchAction<&cEshBs02AshibaShell::coDisappear>(this);
            co_return;
        }
        t -= getDeltaTime();
        // Withering as it sinks, so that the end animation finishes at the floor.
        if (endLength >= t) {
            // Goes straight to coDead, as coDisappear would stop the moves and leave the mushroom
            // withering in the air.
            switchAction<&cEshBs02AshibaShell::coDead>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02AshibaShell::coMoveType03(QorTask::QorCoArgs&) {
    // Without a wall in reach the screen edge stands in; the drift never turns back or runs
    // past the widest.
    const float d = param.side == 1 ? wallOrScreenEdge(1) - kHalfWidth - getPosition().x
                                    : getPosition().x - (wallOrScreenEdge(2) + kHalfWidth);
    switchAction<&cEshBs02AshibaShell::coMoveType02>(this, std::clamp(d, 0.0f, kMaxDrift));
    co_return;
}

QorCo cEshBs02AshibaShell::coDeadTimeChk(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    for (;;) {
        timer += getDeltaTime();
        if (timer > param.lifeTime) {
            finishRequest = true;
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02AshibaShell::coDead(QorCoArgscoDead&) {
    // Hits and collisions go off before the animation, so a withering mushroom neither strikes nor
    // is held up by the map.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    playObjSeq(kEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs02AshibaShell::coDisappear(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    // Awaited as a call, so coDead's whole ending runs inside this action after the moves have
    // stopped.
    co_await qorCall<&cEshBs02AshibaShell::coDead>(this);
    co_return;
}

}  // namespace EshBs02
