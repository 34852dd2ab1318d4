/*
 * Runs the boss from its entrance into its fight. The constructor places it below its spot with
 * hits off; coActApp raises it, cracks the face, waits for the battle to start and creates the
 * missile and relief controllers. From then on coSetAct picks each action, and coActMove returns
 * to it through coActStay. The controllers are held by weak pointers, so each access checks that
 * they still exist.
 */
#include "game/boss/bs06/cBs06.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/boss/bs06/cBs06EffOneShot.h"
#include "game/boss/bs06/cBs06EffSand.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06ReliefCtrl.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs06 {

namespace {

using Bs06Label::kTable;

constexpr HitParam::LifeRecord kLife{196.0f, 4500};
constexpr HitParam::LifeRecord kLifeHard{208.0f, 4500};

constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 164.0f, 48.0f, 32.0f}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, 0, kTable[Bs06Label::kBodyFrozen],
                                              kTable[Bs06Label::kBodyFrozen + 1], 0x01010010u, 0};

// Each cue is a sound word and the second number that playCues hands to playSe.
constexpr uint32_t kRiseCues[][2] = {{0xd98fcb4cu, 0x8002}, {0xd98fcbd9u, 0x8003}, {0xd991141du, 0x8004}, {0xd98f42b4u, 0x8001}};
constexpr uint32_t kCrackCues[][2] = {{0xc7c10112u, 0x8002}, {0xc7c1019fu, 0x8003}, {0xc7c249e3u, 0x8004}, {0xc7c0787au, 0x8001}};
constexpr uint32_t kShakeCue[][2] = {{0x68244deeu, 0x8001}};
constexpr uint32_t kMoveStartCue[][2] = {{0x54ae1633u, 0x8003}};
constexpr uint32_t kMoveGoCue[][2] = {{0xd0ec844eu, 0x8001}};

constexpr uint32_t kLabelDemoAppear = 12, kLabelDemoCrash = 13, kLabelStay = 14, kLabelMove = 15, kLabelSmoke = 71;

// A raw draw's bit 0: 0 gives +1.
int32_t randomSign() { return (randomInt(0) & 1u) == 0 ? 1 : -1; }

bool animationEnded(const cWork& work) { return !work.isObjSeqPlaying(0); }

}  // namespace

const HitParam::LifeRecord& cBs06::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

cBs06::cBs06(const CreateArgs& args)
    : cBsWork(args.work[0], args.work[1], args.work[2], args.work[3], args.layerWord) {
    lane = 0;
    actionCounter = -1;
    subKind = kSubKind;
    // Starts kRise below the requested spot; coActApp later moves it up by the same amount, so the
    // two must stay equal.
    setPosition(QorVec3(args.pos.x, args.pos.y - kRise, args.pos.z));
    // The lane is only a number kept beside the real x position. The boss must therefore be
    // created at the x of lane 3 for later moves to match.
    lane = 3;

    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &lifeRecordFor(isHardBossDifficulty());
    params.life = params.lifeRecord->maxLife;
    params.setDefenceTable(Bs06Record::kDefence);
    // Holds the point at FLT_MAX during the entrance; coActApp replaces it with the centre offset
    // when the fight begins.
    getOffsetPoint(0) = {FLT_MAX, FLT_MAX, 0};

    createObjSeq(kOsbName, 10, 0);
    playObjSeq(kTable[kLabelDemoAppear], 0);
    attachHitParamsToObjSeq(0);
    // The body has to come up from below its spot, so map and solid-box movement are off.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    movement().body = {0.0f, -0.5f, 32.0f, 193.0f, 4, 32, Bs06Record::kBodySkipMask};
    movement().centerOffset = QorVec3();
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;

    stateFlags.assign(1, 0);
    // No hits during the entrance; coActApp sets the flag again once the battle state allows it.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
}

cBs06::~cBs06() {
    laserBomb = nullptr;
    stateFlags.clear();
    missileCtrl = {};
    reliefCtrl = {};
}

int32_t cBs06::getFrozenRenderPass() { return 10; }
int32_t cBs06::getHitEffectIndex() { return 1; }
int32_t cBs06::getDeathEffectIndex() { return 3; }

// Keeps the label and its time so that onFreezeEnd can resume the animation where the ice stopped
// it.
void cBs06::onFreezeStart() {
    savedLabel = getObjSeqLabel(0);
    savedTime = BossShared::partTime(*this, 0);
}

void cBs06::onFreezeEnd() { BossShared::playFromTime(*this, 0, savedLabel, savedTime); }

float cBs06::getParam(int32_t id) {
    // An id outside 1 to 17 reads pair 0, the waiting time, which keeps the lookup inside the 18
    // pairs.
    if (id < 1 || id > 17) id = 0;
    return getParamEntry(id);
}

float cBs06::getParamEntry(int32_t id) {
    return Bs06Param::read(static_cast<uint32_t>(id), isHardBossDifficulty());
}

QorVec3 cBs06::getAimPoint() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Looks at no more than the first two players of the sorted order and takes the first one
    // alive. With nobody alive the boss's own position is the answer.
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        return c;
    }
    return getPosition();
}

bool cBs06::isMissileSetReady() {
    cEmBs06MissileAllCtrl* ctrl = missileCtrl.get();
    // A missing controller counts as ready, so coSetAct then chooses the laser instead of waiting
    // for missiles that cannot come.
    return ctrl == nullptr || (ctrl->stateFlags & cEmBs06MissileAllCtrl::kAllUp) != 0;
}

void cBs06::clearMissileSetReady() {
    if (cEmBs06MissileAllCtrl* ctrl = missileCtrl.get()) ctrl->stateFlags &= static_cast<uint8_t>(~cEmBs06MissileAllCtrl::kAllUp);
}

void cBs06::requestReliefWave() {
    // Does nothing without a controller, so the request has to come after reliefCtrl is assigned.
    if (cEmBs06ReliefCtrl* ctrl = reliefCtrl.get()) ctrl->stateFlags |= 0x01u;
}

void cBs06::playCues(const uint32_t (*cues)[2], uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        // Each cue gets its own SePlayer, so one cue's handle is not reused for the next.
        SePlayer se;
        playSe(se, cues[i][0], cues[i][1], 0.0f);
    }
}

void cBs06::vibrate(float power, float frames, const char* id) {
    requestVibration({power, frames, 1, hashName(id), kAlivePlayers});
}

// ---------------------------------------------------------------------------------------------
// Debris

void cBs06::spawnDebris(const QorVec3& pos, const uint32_t* labels, uint32_t count, float vx, float vy) {
    // Without the piece layer there is nowhere to put the debris, so nothing is created.
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    // labels must hold at least count entries, because count serves both as the number of labels
    // and as the number of pieces.
    const EffBrokenPiece::PieceSet set{kOsbName, labels, count, 1};
    EffBrokenPiece::BurstParam param;
    param.count = count;
    param.rangeX = 16.0f;
    param.rangeY = 16.0f;
    param.speedMin = 0.8f;
    param.speedMax = 1.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    origin.position = pos;
    origin.flags = movement().directionFlags;
    origin.velocity = QorVec3(vx, vy, 0.0f);
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    if (burst) addToSceneLayer(burst.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}

namespace {

// The six calls of one burst: head fragments (first = position 0 or 6), body fragments.
void burst(cBs06& boss, uint32_t head, uint32_t bodyFirst, float h, float b) {
    const uint32_t h01[] = {kTable[head], kTable[head + 1]};
    const uint32_t h21[] = {kTable[head + 2], kTable[head + 1]};
    const uint32_t h012[] = {kTable[head], kTable[head + 1], kTable[head + 2]};
    const uint32_t b012[] = {kTable[bodyFirst], kTable[bodyFirst + 1], kTable[bodyFirst + 2]};
    const QorVec3 p = boss.getPosition();
    const auto at = [&p](float dx, float dy) { return QorVec3(p.x + dx, p.y + dy, p.z); };
    // One draw serves both top bursts, so they fly apart evenly: r = 0.5 gives x speeds of 1 and
    // -1. The bottom pair shares a draw too, while the two side bursts draw separately and may
    // differ.
    float r = randomFloat(1.0f);
    boss.spawnDebris(at(0.0f, h), h01, 2, 2.0f * r, 3.0f);
    boss.spawnDebris(at(0.0f, h), h21, 2, -2.0f * r, 3.0f);
    r = randomFloat(1.0f);
    boss.spawnDebris(at(32.0f, 112.0f), h012, 3, 2.0f * r, 3.0f);
    r = randomFloat(1.0f);
    boss.spawnDebris(at(-32.0f, 112.0f), h012, 3, -2.0f * r, 3.0f);
    r = randomFloat(1.0f);
    boss.spawnDebris(at(0.0f, b), b012, 3, 2.0f * r, 3.0f);
    boss.spawnDebris(at(0.0f, b), b012, 3, -2.0f * r, 3.0f);
}

}  // namespace

// Uses the S fragments, with the head burst at 160 and the body burst at 64 above the position.
void cBs06::spawnCrackDebris() { burst(*this, 0, 3, 160.0f, 64.0f); }
void cBs06::spawnBreakDebris() { burst(*this, 0, 3, 176.0f, 128.0f); }
// Same heights as spawnBreakDebris, but with the L fragments, which start at positions 6 and 9 of
// the table.
void cBs06::spawnShatterDebris() { burst(*this, 6, 9, 176.0f, 128.0f); }

// ---------------------------------------------------------------------------------------------
// Appearance

QorCo cBs06::coShake(QorTask::QorCoArgs&) {
    // The offsets are taken from this fixed base and not from the current position, so the shake
    // cannot drift.
    const QorVec3 base = getPosition();
    int32_t sign = randomSign();
    float step = 0.0f;
    float elapsed = 0.0f;
    float soundTimer = 0.0f;
    while (elapsed < 60.0f) {
        const float dt = getDeltaTime();
        soundTimer -= dt;
        // The timer starts at 0, so the sound plays on the first frame. At one unit a frame it
        // repeats on frames 29 and 57.
        if (soundTimer <= 0.0f) {
            playCues(kShakeCue, 1);
            soundTimer = 28.0f;
        }
        step += dt;
        if (step >= 3.0f) {
            // Every 3 units of time the body jumps to the other side, 2 units from the base.
            setPosition(QorVec3(base.x + 2.0f * static_cast<float>(sign), base.y, base.z));
            sign = -sign;
            step = 0.0f;
        }
        elapsed += dt;
        co_await qorNextFrame();
    }
    // The loop may stop on either side, so the body is put back.
    setPosition(base);
    co_return;
}

QorCo cBs06::coActApp(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);

    Bs06EffArgs sandArgs;
    sandArgs.owner = QorTWeakPointer<cHitWork>(this);
    const QorVec3 p = getPosition();
    // The body is still kRise too low here, so the sand is placed at the height where it will end
    // up.
    sandArgs.pos = QorVec3(p.x, p.y + kRise, p.z);
    QorTWeakPointer<cBs06EffSand> sand(cBs06EffSand::create(sandArgs));
    // The 240 covers the 60 of waiting and the 180 of the rise that follow.
    shakeCamera(2.0f, 240.0f);
    vibrate(0.5f, 240.0f, "Bs06 登場");
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);

    motion.startMove(QorObjMotion::kPositionY, 0, 0, kRise, 180.0f);
    float riseTimer = 0.0f;
    // The track disappears when the move is over, which is what ends this loop. The rise cues play
    // on its first frame and then about every 20.
    while (motion.hasTrack(QorObjMotion::kPositionY)) {
        riseTimer -= getDeltaTime();
        if (riseTimer <= 0.0f) {
            riseTimer = 20.0f;
            playCues(kRiseCues, 4);
        }
        co_await qorNextFrame();
    }

    // Only asks the sand to stop. The effect ends in its own time, and the entrance goes on once
    // the weak pointer is empty.
    if (cBs06EffSand* s = sand.get()) s->stopRequested = 1;
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    while (sand.get() != nullptr) co_await qorNextFrame();

    co_await qorCall<&cBs06::coShake>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 45.0f);

    vibrate(0.5f, 30.0f, "Bs06 顔が割れる");
    setBattleState(kStateEntranceDone);
    playCues(kCrackCues, 4);
    spawnCrackDebris();
    playObjSeq(kTable[kLabelDemoCrash], 0);
    while (!animationEnded(*this)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);

    // Hands over to the battle flow and waits for state 7, which is set elsewhere; until then the
    // boss stays without hits or controllers.
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();

    hits().flags |= kHitActive;
    const bool hard = isHardBossDifficulty();
    const QorVec3 at = getPosition();
    missileCtrl = QorTWeakPointer<cEmBs06MissileAllCtrl>(
        cEmBs06MissileAllCtrl::create(QorTWeakPointer<cWork>(this), at, hard));
    reliefCtrl = QorTWeakPointer<cEmBs06ReliefCtrl>(
        cEmBs06ReliefCtrl::create(QorTWeakPointer<cWork>(this), QorVec3(at.x, at.y + 120.0f, at.z), hard));
    // Must follow the assignment above, because a request without a controller is dropped.
    requestReliefWave();
    getOffsetPoint(0) = {movement().centerOffset.x, movement().centerOffset.y, 0};
    switchAction<&cBs06::coSetAct>(this);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The action loop

QorCo cBs06::coSetAct(QorTask::QorCoArgs&) {
    // The laser takes priority whenever the missile set is ready, and it leaves actionCounter
    // alone, so the alternation resumes where it was.
    if (isMissileSetReady()) {
        switchAction<&cBs06::coActPharaohLaser>(this);
        co_return;
    }
    // From the initial -1 the first step gives 0, a move, the next gives 1, a saucer, and so on in
    // turn.
    actionCounter = (actionCounter + 1) % 2;
    if (actionCounter == 0) switchAction<&cBs06::coActMove>(this);
    else switchAction<&cBs06::coActSaucer>(this);
    co_return;
}

QorCo cBs06::coActStay(QorTask::QorCoArgs&) {
    playObjSeq(kTable[kLabelStay], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamEntry(0));
    // coSetAct switches the action itself, so the stay is replaced by whatever it picks.
    co_await qorCall<&cBs06::coSetAct>(this);
    co_return;
}

cBs06::MoveTarget cBs06::pickMoveTarget(int32_t from) {
    // At either end the only way is back inward, so lane and direction are fixed there.
    if (from <= 0) return {4, 1};
    if (from >= kLaneCount - 1) return {2, -1};
    const int32_t direction = randomSign();
    int32_t target = from + static_cast<int32_t>(randomRange(1, 3)) * direction;
    // From lane 1 a draw of 2 to the left gives -1, which becomes lane 0. The start is an inner
    // lane here, so the clamped target is still at least one lane away in the chosen direction.
    if (target < 0) target = 0;
    if (target > kLaneCount - 1) target = kLaneCount - 1;
    return {target, direction};
}

QorCo cBs06::coActMove(QorTask::QorCoArgs&) {
    const MoveTarget move = pickMoveTarget(lane);
    playCues(kMoveStartCue, 1);
    playObjSeq(kTable[kLabelMove], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);

    playCues(kMoveGoCue, 1);
    const float direction = static_cast<float>(move.direction);
    // Measured from the current x: going from lane 3 to lane 5 means two lane widths in the
    // positive direction.
    const float targetX =
        getPosition().x + static_cast<float>(std::abs(lane - move.lane)) * direction * kLaneWidth;
    // Set before the boss arrives, so during the move lane already names the destination.
    lane = move.lane;
    setSpeedAccel(QorObjMotion::kPositionX, 0.0f, direction * getParam(1), QorObjMotion::kNeverEnds);
    // Started after the speed is set, because the smoke runs only while an x track exists.
    startCo<&cBs06::coActMoveSandSmoke>(this, kGroupAction2);
    for (;;) {
        vibrate(0.25f, 1.0f, "Bs06 移動");
        const float x = getPosition().x;
        // The boss speeds up from rest and its last step can pass the target, so this tests for
        // reached or passed on the side it is heading for.
        if ((direction <= 0.0f && x <= targetX) || (direction >= 0.0f && x >= targetX)) {
            motion.stopPositionMoves();
            const QorVec3 p = getPosition();
            // Snapping to the exact x keeps overshoot from adding up over many moves and pulling
            // the body off its lanes.
            setPosition(QorVec3(targetX, p.y, p.z));
            switchAction<&cBs06::coActStay>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBs06::coActMoveSandSmoke(QorTask::QorCoArgs&) {
    // coActMove removes the x track on arrival, which also ends the smoke after its current wait.
    while (motion.hasTrack(QorObjMotion::kPositionX)) {
        const QorVec3 p = getPosition();
        Bs06EffArgs puff;
        puff.owner = QorTWeakPointer<cHitWork>(this);
        puff.pos = p;
        puff.label = kTable[kLabelSmoke];
        puff.renderPass = 10;
        puff.directionFlags = randomInt(0) & 1u;
        cBs06EffOneShot::create(puff);
        for (float dx : {24.0f, 8.0f, -8.0f, -24.0f}) {
            const int32_t sign = randomSign();
            // The sign times a random bit gives -1, 0 or 1, so the four outer puffs do not sit at
            // fixed distances.
            const float jitter = static_cast<float>(sign * static_cast<int32_t>(randomInt(0) & 1u));
            puff.pos = QorVec3(p.x + dx + jitter, p.y, p.z);
            puff.directionFlags = randomInt(0) & 1u;
            cBs06EffOneShot::create(puff);
        }
        // Each pass leaves five puffs, one in the centre and four around it, then pauses for 8.
        co_await qorCall<&cBsWork::coWaitProc>(this, 8.0f);
    }
    co_return;
}

}  // namespace Bs06
