/*
 * Flies a bat that hangs until a player passes below, dives, then alternates hovering and swoops.
 * mainLoop starts the first state and runs beside the states to end the bat when it leaves. The
 * states start motion tracks and wait on waitForMoveY, while updateMove turns the tracks' steps
 * into a smoothed velocity, so the real path trails the planned one. flyStayState is the hub: it
 * steps phase, picks an attack, and the attacks return to it. strongAttackCount, spawnPosition and
 * targetPlayer carry over between states.
 */
#include "game/enemy/em14/cEm14.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em14 {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 200};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
HitParam::DefenceEntry defence() {
    HitParam::DefenceEntry entry = EmShared::plainDefence();
    entry.hitStopFactor = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kDefence = defence();

constexpr cHitWork::FreezeBox kIceBoxes[2] = {{0.0f, 0.0f, 16.0f, 16.0f}, {0.0f, 0.0f, 48.0f, 24.0f}};
cHitWork::FreezeSpriteEntry flyingIce() {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(&kIceBoxes[1], 1);
    entry.freezeLabel = hashName("frozen2");
    entry.blinkLabel = hashName("frozen3");
    return entry;
}
// Hanging, then flying: once it has taken flight the table starts at the second entry.
const cHitWork::FreezeSpriteEntry kIce[2] = {EmShared::solidIce(&kIceBoxes[0], 1), flyingIce()};

constexpr uint32_t kPhaseCount = 16;
// This table and kAttackKinds are read with the same phase, so their entries belong together:
// phase 5 hovers for 45 frames and then swoops strongly. No entry is kUpper; that attack comes
// from the player's height in flyStayState.
constexpr float kHoverFrames[kPhaseCount] = {0, 0, 30, 30, 15, 45, 15, 45, 30, 30, 60, 30, 45, 15, 15, 45};
enum AttackKind : uint32_t { kLittle = 0, kStrong = 1, kUpper = 2 };
constexpr uint32_t kAttackKinds[kPhaseCount] = {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};

// {x from, x to, y from, y to} of the player's centre from the bat, by p0.
constexpr float kDetectRects[6][4] = {{0, 96, -240, -48},  {-96, 0, -240, -48},  {-64, 64, -240, -48},
                                      {64, 96, -240, -48}, {0, 128, -240, -48}, {-128, 0, -240, -48}};

constexpr float kSwoopAccel = 0.1f;
constexpr float kMaxSpeed = 8.0f;
constexpr float kSmoothing = 0.9f;
constexpr float kStrongRange = 160.0f;
constexpr float kTooClose = 32.0f;
constexpr float kMaxGlide = 128.0f;
constexpr float kLeaveMargin = 32.0f;
constexpr uint32_t kStrongSwoopsBeforeLeaving = 3;
constexpr int32_t kRenderPass = 23;
constexpr uint32_t kFlapCue = 0xf4e4c6beu;
constexpr uint32_t kFlapBank = 0x8001u;
constexpr uint32_t kCryCue = 0xf4e54fe3u;
constexpr uint32_t kCryBank = 0x8003u;

struct Labels {
    uint32_t hang = hashName("stay1");
    uint32_t fly = hashName("stay2");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// The time to cover depth from rest at an acceleration of 0.1, from depth = a * t * t / 2: 80
// gives the root of 1600, 40 frames. The sign of depth is dropped, and the floor of 1 keeps
// callers from dividing by 0 when depth is 0.
float cEm14::swoopTime(float depth) { return std::max(1.0f, std::sqrt(2.0f * std::fabs(depth) / kSwoopAccel)); }

cEm14::cEm14(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), spawnPosition(position) {
    subKind = 27;
    if (createObjSeq("Em_14.osb", kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    playObjSeq(labels().hang, 0);
    setHitRecords(kLife, kAttack, kDefence, kIce[0]);
    freezing().sprites = kIce;
    freezing().spriteCount = 2;
    setGroundBody(QorVec3(), 32.0f, 32.0f);
    movement().body.anchorY = 0.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().directionFlags = 0;
    // The bat can be neither hit nor seen until appearState turns both back on.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    movement().flags &= ~kMoveGravity;
    // The mask keeps the random value within 0 to 15, which works because kPhaseCount is a power
    // of two. flyStayState steps before it reads, so a start of 15 uses entry 0 first.
    phase = randomInt(0) & (kPhaseCount - 1);
}

// mainLoop is started as a coroutine of its own and not as an action, since it switches to the
// first action itself and has to outlive the changes of state.
void cEm14::onStartAction() { startCo<&cEm14::mainLoop>(this, 96); }

void cEm14::onFreezeEnd() { playObjSeq(hanging ? labels().hang : labels().fly, 0); }

void cEm14::onDead() {
    if (dead) return;
    dieNow();
    dead = true;
}

// Each update keeps 0.9 of the old velocity and takes 0.1 of the track's step: from rest, steps of
// 4 give 0.4, then 0.76, then 1.084. x and y are limited separately to 8 times the delta time,
// while z follows its track unsmoothed.
void cEm14::updateMove() {
    const QorVec3 m = motion.displacement();
    const float limit = kMaxSpeed * getDeltaTime();
    velocity.x = std::clamp(kSmoothing * velocity.x + (1.0f - kSmoothing) * m.x, -limit, limit);
    velocity.y = std::clamp(kSmoothing * velocity.y + (1.0f - kSmoothing) * m.y, -limit, limit);
    velocity.z = m.z;
    motion.setPosition(getPosition() + velocity);
    movement().carried = QorVec3();
}

QorVec3 cEm14::getTargetCenter() {
    const cPlayerOrder order = EmShared::playersByLife();
    QorVec3 c;
    if (order.count == 0) return c;
    // Takes the first living player in the order. targetPlayer changes only when one is found, so
    // a caller that needs a living target must check it after this call; the fallback position
    // below does not tell.
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        targetPlayer = player;
        cWorkLinks::players().playerCenter(c, player);
        return c;
    }
    cWorkLinks::players().playerCenter(c, 0);
    return c;
}

QorCo cEm14::waitForMoveY(QorTask::QorCoArgs&) {
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_return;
}

QorCo cEm14::mainLoop(QorTask::QorCoArgs&) {
    switchAction<&cEm14::appearState>(this);
    for (;;) {
        QorVec3 camera;
        getCameraPosition(camera);
        // The height is needed as well as the count: the third strong swoop begins with the count
        // already at 3, and the bat must still dive and climb out above the view.
        if ((strongAttackCount >= kStrongSwoopsBeforeLeaving || leavesEarly()) &&
            getPosition().y > camera.y + kScreenRangeY + kLeaveMargin) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm14::appearState(QorTask::QorCoArgs&) {
    hits().flags |= kHitActive;
    visible = 1;
    switchAction<&cEm14::stayState>(this);
    co_return;
}

QorCo cEm14::stayState(QorTask::QorCoArgs&) {
    hanging = true;
    playObjSeq(labels().hang, 0);
    // Placements beyond the table watch as the first row does.
    const float(&rect)[4] = kDetectRects[createWord0 >= 0 && createWord0 <= 5 ? createWord0 : 0];
    for (;;) {
        const QorVec3 p = getPosition();
        for (uint32_t player : {0u, 1u}) {
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, player);
            // The offset is not mirrored, so the rows mean world left and right. With row 3, a
            // player 80 to the right and 100 below rouses the bat, and one 50 to the right does
            // not.
            const float dx = c.x - p.x, dy = c.y - p.y;
            if (dx < rect[0] || dx > rect[1] || dy < rect[2] || dy > rect[3]) continue;
            hanging = false;
            switchAction<&cEm14::findPlayerState>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm14::findPlayerState(QorTask::QorCoArgs&) {
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, -16.0f, 5.0f);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 5.0f);
    SePlayer se;
    playSe(se, kFlapCue, kFlapBank, 0.0f);
    playSe(se, kCryCue, kCryBank, 0.0f);
    playObjSeq(labels().fly, 0);
    freezing().sprites = &kIce[1];
    freezing().spriteCount = 1;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 4.0f);
    // The wings hold still a moment before the dive.
    if (QorObjSeq* seq = getObjSeq(0)) seq->timeScale = 0.0f;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 11.0f);
    if (QorObjSeq* seq = getObjSeq(0)) seq->timeScale = 1.0f;

    const float depthSteps = static_cast<float>(static_cast<uint32_t>(createWord1));
    const QorVec3 c = getTargetCenter();
    const float dx = c.x - getPosition().x;
    // The bat has already dropped 16, so this plans a low point 16 * depthSteps below the start: 6
    // steps give -80 and 40 frames. With 0 or 1 steps the dive is still 16 deep, by the limit
    // below.
    const float depth = 16.0f - 16.0f * depthSteps;
    const float t = swoopTime(depth);
    // The speed at the end of an even acceleration over dx: 80 in 40 frames ends at 4. The climb
    // starts from this speed and runs it down to 0 over t2, so the sideways motion carries on from
    // the dive.
    const float v = 2.0f * dx / t;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, dx, t);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, std::min(-16.0f, depth), t);
    co_await qorCall<&cEm14::waitForMoveY>(this);

    // The climb aims a third of the depth below the spawn point: 6 steps end 32 under it.
    const float dy = (spawnPosition.y - 16.0f * depthSteps / 3.0f) - getPosition().y;
    const float t2 = swoopTime(dy);
    setSpeedAccel(QorObjMotion::kPositionX, v, -v / t2, t2);
    motion.startMove(QorObjMotion::kPositionY, leavesEarly() ? QorObjMotion::kAccelerateEndless : QorObjMotion::kAccelerate,
                     0, std::max(16.0f, dy), t2);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    switchAction<&cEm14::flyStayState>(this);
    co_return;
}

QorCo cEm14::flyStayState(QorTask::QorCoArgs&) {
    phase = (phase + 1) % kPhaseCount;
    float timer = kHoverFrames[phase];
    while (timer > 0.0f) {
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    for (;;) {
        const uint32_t kind = kAttackKinds[phase];
        const QorVec3 c = getTargetCenter();
        // Asked after getTargetCenter, which sets targetPlayer. With no living target the bat
        // stays here and looks again each frame, without stepping phase or hovering anew.
        if (!cWorkLinks::players().isPlayerAlive(targetPlayer)) {
            co_await qorNextFrame();
            continue;
        }
        const QorVec3 p = getPosition();
        // The order of the tests decides: a player 160 or more to the side gets the strong swoop
        // even when above the bat. Only nearer does the height count, and after it the table.
        if (std::fabs(p.x - c.x) >= kStrongRange) {
            ++strongAttackCount;
            switchAction<&cEm14::strongAttackState>(this);
        } else if (c.y > p.y || kind == kUpper) {
            switchAction<&cEm14::upperAttackState>(this);
        } else if (kind == kStrong) {
            ++strongAttackCount;
            switchAction<&cEm14::strongAttackState>(this);
        } else {
            switchAction<&cEm14::littleAttackState>(this);
        }
        co_return;
    }
}

QorCo cEm14::littleAttackState(QorTask::QorCoArgs&) {
    // The times are about 21.9 and 12.6 frames. The two halves are planned to go 64 sideways
    // together and to end 16 lower than they began.
    static const float t1 = swoopTime(24.0f);
    static const float t2 = swoopTime(8.0f);
    const QorVec3 c = getTargetCenter();
    const QorVec3 p = getPosition();
    float side = p.x > c.x ? -1.0f : 1.0f;
    // Too close: it dips away from the player.
    if (std::fabs(c.x - p.x) < kTooClose) side = -side;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, 48.0f * side, t1);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, -24.0f, t1);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, 16.0f * side, t2);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, 8.0f, t2);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    switchAction<&cEm14::flyStayState>(this);
    co_return;
}

QorCo cEm14::strongAttackState(QorTask::QorCoArgs&) {
    const QorVec3 c = getTargetCenter();
    QorVec3 p = getPosition();
    const float dx = c.x - p.x;
    const float dy = c.y - p.y;
    const float t = swoopTime(dy);
    const float v = 2.0f * dx / t;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, dx, t);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, std::min(-16.0f, dy), t);
    co_await qorCall<&cEm14::waitForMoveY>(this);

    // Measured afresh, since the smoothed flight need not end exactly where the tracks aimed.
    p = getPosition();
    const float up = spawnPosition.y - p.y;
    const float t2 = swoopTime(up);
    // The glide after the swoop is cut to 128 at most.
    const float s = v * t2 / 2.0f;
    // A shorter time shortens the glide, which covers v * t3 / 2. With v 8 and t2 40, s is 160,
    // which is 32 too far; t3 becomes 40 - 64 / 8 = 32 and the glide 128. signOf makes this hold
    // for swoops to the left too. v cannot be 0 in the division, as s would then be 0 as well.
    const float t3 = std::fabs(s) > kMaxGlide ? t2 - 2.0f * (s - kMaxGlide * signOf(s)) / v : t2;
    setSpeedAccel(QorObjMotion::kPositionX, v, -v / t3, t3);
    const bool leaving = strongAttackCount >= kStrongSwoopsBeforeLeaving;
    // A leaving bat gets the endless climb, and mainLoop ends it above the view.
    motion.startMove(QorObjMotion::kPositionY, leaving ? QorObjMotion::kAccelerateEndless : QorObjMotion::kAccelerate, 0,
                     std::max(16.0f, up), t2);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    switchAction<&cEm14::flyStayState>(this);
    co_return;
}

QorCo cEm14::upperAttackState(QorTask::QorCoArgs&) {
    const QorVec3 c = getTargetCenter();
    const float side = getPosition().x > c.x ? -1.0f : 1.0f;
    // The plan covers 96 sideways in 60 frames, dipping 16 in the first half and regaining it in
    // the second, so the bat keeps its height.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, 48.0f * side, 30.0f);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, -16.0f, 30.0f);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, 48.0f * side, 30.0f);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, 16.0f, 30.0f);
    co_await qorCall<&cEm14::waitForMoveY>(this);
    switchAction<&cEm14::flyStayState>(this);
    co_return;
}

}  // namespace Em14

// The sheet is registered with a title and no entries; the bat's numbers are constants in this
// file.
void registerEm14ParamSheet() { registerParamSheet({}, "[EM]14 オオコウモリ"); }
