/*
 * Runs the life both robots share, as coroutines that replace one another in the action group. The
 * entrance leads to the derived class's startStay(), and its cleanup starts the ground watcher,
 * which swaps in the fall when the floor is gone; the fall leads back to startStay(). Breaking out
 * of ice sets heat, which selects the second label of each pair until countHeatAttack() clears it.
 * die() sets dying first, because the entrance cleanup and the ground watcher both read it. The
 * tables() used here is Em67's for either robot.
 */
#include "game/enemy/em67/cEm67Common.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em67/cEm67Tables.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em67::Common {

namespace {

constexpr uint32_t kBurstCue = 0x2711d452u;
constexpr uint32_t kStepCues[2][2] = {{0x1d803ca0u, 0x8004u}, {0x1d7e6b37u, 0x8001u}};
constexpr uint32_t kDeathCues[2][2] = {{0xa3132adcu, 0x8004u}, {0xa3115973u, 0x8001u}};
constexpr uint32_t kHeatCues[2][2] = {{0x5fe8efdbu, 0x8003u}, {0x5fe866b6u, 0x8001u}};
constexpr uint32_t kHeatEndCues[2][2] = {{0xba54c621u, 0x8003u}, {0xba543cfcu, 0x8001u}};
constexpr float kDebrisSpeeds[6] = {2.5f, 2.5f, 3.5f, 3.5f, 4.0f, 4.0f};
constexpr int32_t kDebrisLayer = 16;
constexpr float kAfterBurstFrames = 10.0f;
constexpr float kHeatFrames = 30.0f;
constexpr float kCell = 16.0f;
constexpr int32_t kGuardEffectIndex = 27;

}  // namespace

// Word a picks the starting side: 1 and 3 set the facing bit (left), 2 and 4 clear it, and 0 turns
// towards the first qualifying player, trying player 0 before 1.
cEm67Common::cEm67Common(const QorVec3& pos, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cEmStdWork(pos, a, b, c, d, e), layerWord(e) {
    setGroundBody(QorVec3(0.0f, 24.0f, 0.0f), 32.0f, 48.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    switch (a) {
    case 0:
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player)) continue;
            faceTowardsPlayer(player);
            break;
        }
        break;
    case 1:
    case 3:
        movement().directionFlags = 1;
        break;
    case 2:
    case 4:
        movement().directionFlags = 0;
        break;
    default:
        break;
    }
}

void cEm67Common::onGuard(DamageInfo& info) {
    // The robots' guard shows the heavier spark of the set, where the blow met the armour.
    createCommonEffect(damageEffectLabel(), QorVec3(info.contactX, info.contactY, info.contactZ), info.side, 0,
                       kGuardEffectIndex, 20);
}

// The old watch is stopped first, so a second freeze gets its full time instead of being broken by
// an earlier countdown.
void cEm67Common::onFreezeStart() {
    stopCoroutines(kGroupFreezeWatch);
    startCo<&cEm67Common::coCheckFreezingEnd>(this, kGroupFreezeWatch);
}

void cEm67Common::onFreezeEnd() { switchAction<&cEm67Common::coActionFreezingEnd>(this); }

void cEm67Common::onDead() { die(false); }

void cEm67Common::onDeadFrozen() { die(true); }

// dying has to be set before switchAction(): if that ends the entrance, the entrance's cleanup
// would otherwise start the ground watcher and footsteps on a dead robot.
void cEm67Common::die(bool frozen) {
    // The ground watcher ends with the life: a fall must not replace the death.
    dying = true;
    stopCoroutines(kGroupGround);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm67Common::coActionDead>(this, frozen);
    stopCoroutines(kGroupGround);
}

void cEm67Common::onStartAction() { switchAction<&cEm67Common::coActionAppear>(this); }

// The cells form a 3 by 3 block. At (100, 50) the robot's cell is column 6, row 3, so offset 0 is
// cell (5, 5), where 640 becomes 641, and offset 8 is cell (7, 3), where it becomes 649. The way
// back accepts the whole range 641 to 649 in each cell, whatever its offset.
void cEm67Common::markAppearCells(bool on) {
    QorSScrollEng* engine = QorSScrollEng::instance();
    QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    if (scroll == nullptr) return;
    const QorVec3 p = getPosition();
    const int32_t column = static_cast<int32_t>(p.x) / static_cast<int32_t>(kCell);
    const int32_t row = static_cast<int32_t>(p.y) / static_cast<int32_t>(kCell);
    for (int32_t i = 0; i < 9; ++i) {
        const int32_t cellColumn = column + kAppearCellOffsets[i][0];
        const int32_t cellRow = row + kAppearCellOffsets[i][1];
        const uint16_t chip = scroll->getChip(kHatchLayer, cellColumn, cellRow);
        const auto open = static_cast<uint16_t>(kOpenHatchChip + i);
        if (on && chip == kHatchChip) scroll->setChip(kHatchLayer, cellColumn, cellRow, open);
        if (!on && chip >= kOpenHatchChip && chip < kOpenHatchChip + 9)
            scroll->setChip(kHatchLayer, cellColumn, cellRow, kHatchChip);
    }
}

// Positive dx lies in front, whichever way the robot faces. Words 1 and 2 trigger on a player from
// 0 to forward ahead. Words 3 and 4 trigger on one behind and farther off than backward: with 56,
// a player at dx -40 is passed over and one at -60 triggers. Both need dy within -16 to 80, which
// direction bit 1 turns upside down.
bool cEm67Common::isTriggeredWithin(float forward, float backward) {
    const int32_t a = createWord0;
    if (a < 1 || a > 4) return false;
    const QorVec3 p = getPosition();
    const float s = facingSign();
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const float dx = (c.x - p.x) * s;
        float dy = c.y - p.y;
        if ((movement().directionFlags & 2u) != 0) dy = -dy;
        const bool level = -16.0f <= dy && dy <= 80.0f;
        if (a <= 2) {
            if (0.0f <= dx && dx <= forward && level) return true;
            continue;
        }
        if (-backward <= dx && dx <= 0.0f && level) continue;
        uint32_t towards = 0;
        getDirectionToPlayer(towards, player);
        if (level && towards != (movement().directionFlags & 1u)) return true;
    }
    return false;
}

bool cEm67Common::isWallStopping() const {
    const float moved = motion.displacement().x;
    return (moved > 0.0f && (movement().flags & kMoveWallRight) != 0) || (moved < 0.0f && (movement().flags & kMoveWallLeft) != 0);
}

// Time is wrapped by the length, so time 52.7 in an animation of 48 gives frame 4. The zero test
// must stay ahead of the remainder, which would divide by zero.
bool cEm67Common::footFrame(uint32_t& frame) const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    if (player == nullptr) return false;
    const auto length = static_cast<uint32_t>(player->length);
    if (length == 0) return false;
    frame = static_cast<uint32_t>(player->time) % length;
    return true;
}

void cEm67Common::playFootstepPair() {
    for (const auto& cue : kStepCues) {
        SePlayer se;
        playSe(se, cue[0], cue[1], 0.0f);
    }
}

// With a release count of 2, the first attack returns false and the second clears heat and returns
// true. Pair labels are therefore back to normal before the caller plays coHeatEnd().
bool cEm67Common::countHeatAttack(uint32_t releaseCount) {
    if (heat != 1) return false;
    heatAttackCount += 1;
    if (heatAttackCount != releaseCount) return false;
    heat = 0;
    heatAttackCount = 0;
    return true;
}

// Returns how many entries of out were written; the rest stay untouched, so callers must loop by
// the count. A nearest index of 2 or more means nobody qualifies.
uint32_t cEm67Common::playersByDistance(uint32_t (&out)[2]) {
    const uint32_t nearest = EmShared::nearestPlayer(getPosition());
    if (nearest >= 2) return 0;
    out[0] = nearest;
    const uint32_t other = 1 - nearest;
    if (!EmShared::isQualifyingPlayer(other)) return 1;
    out[1] = other;
    return 2;
}

QorCo cEm67Common::coActionAppear(QorTask::QorCoArgs&) {
    // The ground watcher waits for this cleanup so that a robot still hidden in the wall is not
    // sent falling. The dying test denies these followers to a robot killed during its entrance.
    auto cleanup = co_await qorCleanup([this] {
        if (dying) return;
        startPostFootSE();
        startCo<&cEm67Common::coCheckGround>(this, kGroupGround);
        setAimPointAtCentre();
        onAppearEnd();
    });
    movement().flags |= kMoveGravity;
    if (createWord0 != 0) {
        markAppearCells(true);
        bool out = false;
        while (!out) {
            if (createWord0 == 0) break;
            if (isAppearTriggered()) {
                out = true;
                break;
            }
            co_await qorNextFrame();
        }
        if (out) {
            markAppearCells(false);
            setAimPointAtCentre();
            SePlayer se;
            playSe(se, kBurstCue, 0x8003u, 0.0f);
            playObjSeq(tables().scrambe, 0);
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAfterBurstFrames);
        }
    }
    // Both groups are cleared before startStay(), not after it, since the idle action starts in
    // the action group and would be stopped too.
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    startStay();
    co_return;
}

QorCo cEm67Common::coActionFall(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    movement().flags |= kMoveGravity;
    playPair(tables().fall);
    while (!isOnGround()) co_await qorNextFrame();
    playFootstepPair();
    playPair(tables().landing);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    startStay();
    co_return;
}

// The inner wait holds until the robot lands or dies; without it the fall would be started anew
// each frame.
QorCo cEm67Common::coCheckGround(QorTask::QorCoArgs&) {
    while (!dying) {
        if (!isOnGround()) {
            switchAction<&cEm67Common::coActionFall>(this);
            while (!isOnGround() && !dying) co_await qorNextFrame();
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Runs in its own group, apart from the kGroupFreeze it stops. The robot breaks its own ice with a
// hit along its facing, and the ice is tested because it may be gone by the time the wait ends.
QorCo cEm67Common::coCheckFreezingEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), getFreezeTime());
    if (freezing().ice.get() != nullptr) hitFrozenBody((movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f);
    stopCoroutines(kGroupFreeze);
    co_return;
}

// The count restarts at 0, so a robot frozen again while heated owes the full number of attacks
// once more.
QorCo cEm67Common::coActionFreezingEnd(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    heat = 1;
    heatAttackCount = 0;
    for (const auto& cue : kHeatCues) {
        SePlayer se;
        playSe(se, cue[0], cue[1], 0.0f);
    }
    playObjSeq(tables().heat, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kHeatFrames);
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    startStay();
    co_return;
}

// Does not start a next action: the attack that calls this goes on to startStay() itself.
QorCo cEm67Common::coHeatEnd(QorTask::QorCoArgs&) {
    for (const auto& cue : kHeatEndCues) {
        SePlayer se;
        playSe(se, cue[0], cue[1], 0.0f);
    }
    playObjSeq(tables().heatEnd, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kHeatFrames);
    co_return;
}

// A frozen death skips the sounds, animation and debris and goes straight to score, item and end;
// otherwise those wait until the animation has finished.
QorCo cEm67Common::coActionDead(QorCoArgscoActionDead& args) {
    stopCoroutines(kGroupGround);
    motion.stopPositionMoves();
    markDefeated();
    if (!args.frozen) {
        for (const auto& cue : kDeathCues) {
            SePlayer se;
            playSe(se, cue[0], cue[1], 0.0f);
        }
        playObjSeq(tables().dead, 0);
        if (EmShared::hasSceneLayer(kDebrisLayer)) {
            // Each label gets a burst of its own with a single piece, so speeds can differ: pieces
            // 0 and 1 use 2.5, 2 and 3 use 3.5, 4 and 5 use 4.0.
            for (int i = 0; i < 6; ++i) {
                EffBrokenPiece::PieceSet set;
                set.osbName = getOsbName();
                set.labels = &tables().debris[i];
                set.labelCount = 1;
                set.blink = 1;
                const float r = kDebrisSpeeds[i];
                const EffBrokenPiece::BurstParam param = EmShared::fallingBurst(1, 4.0f, 8.0f, 8.0f, r, r);
                EffBrokenPiece::Origin origin;
                initBrokenPieceParam(origin);
                origin.position = getPosition();
                origin.flags = movement().directionFlags;
                origin.velocity = QorVec3(0.0f, 4.0f, 0.0f);
                EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
                addToSceneLayer(burst.get(), kDebrisLayer, nullptr);
            }
        }
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
    co_return;
}

}  // namespace Em67::Common
