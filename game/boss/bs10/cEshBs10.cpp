/*
 * Runs the boss's shells from creation to removal. createEshBs10Dir builds a shell, fills in
 * position, owner, extra and direction flags, adds it to the scene layer and then starts the
 * coroutine for its kind. The constructor sets the hit and movement rules by kind; the coroutines
 * steer through motion, pictures and timed waits. An early end goes through disappear, which
 * switches the action to coActDisappear. The owner ties shells together: a sphere owns the lasers
 * it fires, and a javelin reports its landing to the body, then waits for the body's flag before
 * it breaks.
 */
#include "game/boss/bs10/cEshBs10.h"

#include <cmath>
#include <iterator>
#include <string>

#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs10 {

namespace {

// The order is fixed, because the enum below indexes by number. Fire and ice blocks run in the
// same order, so an offset swaps them: 8 + 5 = 13 gives "ice_eff_start", and 18 + 6 = 24 gives
// "laser_ice_0".
constexpr cLabelWord kLabels[] = {
    "javelin_a", "javelin_a_transform", "javelin_b", "javelin_b_transform", "eye_shell", "eye_shell_end",
    "poison", "poison_end", "fire_eff_start", "fire_eff_stay", "fire_eff_shot", "fire_eff_shot_end",
    "fire_eff_end", "ice_eff_start", "ice_eff_stay", "ice_eff_shot", "ice_eff_shot_end", "ice_eff_end",
    "laser_fire_0", "laser_fire_18", "laser_fire_36", "laser_fire_54", "laser_fire_72", "laser_fire_90",
    "laser_ice_0", "laser_ice_18", "laser_ice_36", "laser_ice_54", "laser_ice_72", "laser_ice_90",
    "light_pillar_omen", "light_pillar", "light_pillar_end",
};
// This checks the count alone; two swapped labels still build and show the wrong picture.
static_assert(std::size(kLabels) == 33);
enum : uint32_t {
    kJavelinA = 0,
    kEyeShell = 4,
    kEyeShellEnd = 5,
    kPoisonLabel = 6,
    kPoisonEnd = 7,
    kSphereStart = 8,
    kSphereStay = 9,
    kSphereShot = 10,
    kSphereShotEnd = 11,
    kSphereEnd = 12,
    kIceOffset = 5,
    kIceLaserOffset = 6,
    kPillarOmen = 30,
    kPillarLabel = 31,
    kPillarEnd = 32,
};
// Indexed by laser number. The pictures cover 0 to 90 degrees, so the row climbs to 23 at number 5
// and runs back down; the direction flags set in coActLaser mirror them for the other side.
constexpr uint32_t kLaserPicture[12] = {18, 19, 20, 21, 22, 23, 22, 21, 20, 19, 18, 19};

constexpr cLabelWord kShellParams[] = {
    Bs10Label::kHomingMoveTime, Bs10Label::kHomingMoveDistance, Bs10Label::kHomingTurnDelay,
    Bs10Label::kLaserShotInterval, Bs10Label::kIceLaserDelay, Bs10Label::kLaserSpeed,
    Bs10Label::kLaserFireWait, Bs10Label::kPillarSign, Bs10Label::kPillarStay,
};
// Positions in kShellParams, so both lists must change together: getParam(kFireWait) reads entry
// 6, Bs10Label::kLaserFireWait.
enum : uint32_t {
    kMoveTime = 0, kMoveDistance = 1, kTurnDelay = 2, kShotInterval = 3, kIceDelay = 4,
    kLaserSpeedParam = 5, kFireWait = 6, kSignTime = 7, kStayTime = 8,
};

constexpr cLabelWord kVibJavelin{"Bs010：槍接地"};
constexpr cLabelWord kVibPillar{"Bs010：光の柱"};
constexpr cLabelWord kVibPoison{"Bs010：毒ブレス"};

// The hit parameters keep a pointer to the life record, so these have to outlive the shells.
constexpr HitParam::LifeRecord kLife1{1.0f, 0};
constexpr HitParam::LifeRecord kLife01{0.1f, 0};
constexpr HitParam::AttackEntry kAttack4[] = {{{4.0f, 4.0f, 4.0f}, 2, 0, 0.0f}};
constexpr HitParam::AttackEntry kAttack5[] = {{{5.0f, 5.0f, 5.0f}, 2, 0, 0.0f}};
const HitParam::DefenceEntry kDefence0[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};

constexpr float kPi = 3.14159265358979f;
// Multiply to turn degrees into radians, divide to go back; startLeg and coActHoming use it in
// opposite directions.
constexpr float kDegrees = kPi / 180.0f;
// Beyond the clamp the drop to the floor goes on at the clamp.
constexpr float kFallClamp = 8.0f;

// The player handle is a local that is gone on return, so callers have no means to stop the cue
// later.
void playCue(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer dropped;
    work.playSe(dropped, cue, bank, 0.0f);
}

// Throws one burst of pieces into the piece layer. It does nothing when the scene lacks that layer
// or no pieces could be made, so callers need no check.
void burst(cWork& work, const uint32_t* labels, uint32_t count, const EffBrokenPiece::BurstParam& param,
           const QorVec3& at, uint32_t flags, const QorVec3& drift) {
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    const EffBrokenPiece::PieceSet set{cEshBs10::kOsbName, labels, count, 0};
    EffBrokenPiece::Origin origin;
    origin.position = at;
    origin.flags = flags;
    origin.velocity = drift;
    EffBrokenPiece::cManager::SPtr made = createBrokenPieces(set, param, origin);
    if (made) work.addToSceneLayer(made.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}

EffBrokenPiece::BurstParam burstParam(uint32_t count, float range) {
    EffBrokenPiece::BurstParam param;
    param.count = count;
    param.rangeX = range;
    param.rangeY = range;
    param.speedMin = 1.0f;
    param.speedMax = 2.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    return param;
}

}  // namespace

// A number past the end of the list reads as 0, which makes a wait or distance built on it zero.
float cEshBs10::getParam(uint32_t number) {
    if (number >= std::size(kShellParams)) return 0.0f;
    return getParamValue(Bs10Label::kSheet, kShellParams[number]);
}

// Sets what the kinds share, then lets the switch adjust it. Sphere, laser and pillar get no
// picture here; their coroutines choose one.
cEshBs10::cEshBs10(int32_t k, int32_t v, int32_t i) : cEshWork(k, v, i, 0, 0), kind(k), variant(v), index(i) {
    createObjSeq(kOsbName, 16, 0);
    HitParam::cHitParams& hit = *hits().params;
    hit.lifeRecord = &kLife1;
    // Shells start free of map, boxes, gravity and friction, so motion alone moves them. The
    // javelin takes kMoveMap back below, since its fall ends on isOnGround.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    // Starts with attack and damage both on. The homing shell alone keeps kHitDamage; the other
    // cases clear it.
    hits().flags = static_cast<uint8_t>(hits().flags | kHitActive | kHitAttack | kHitDamage);
    switch (kind) {
    case kJavelin:
        speedClamp = 32.0f;
        if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(12);
        playObjSeq(kLabels[kJavelinA + (variant != 0 ? 2 : 0)], 0);
        hit.setAttackTable(kAttack5, 1);
        hits().flags &= static_cast<uint8_t>(~kHitDamage);
        movement().flags |= kMoveMap;
        movement().body = {0.0f, -0.5f, 32.0f, 32.0f, 4, 4, 0};
        break;
    case kHoming:
        playObjSeq(kLabels[kEyeShell], 0);
        hit.lifeRecord = &kLife01;
        hit.setAttackTable(kAttack4, 1);
        hit.setDefenceTable(kDefence0);
        break;
    case kPoison:
        playObjSeq(kLabels[kPoisonLabel], 0);
        hit.setAttackTable(kAttack4, 1);
        hits().flags &= static_cast<uint8_t>(~kHitDamage);
        break;
    case kSphere:
        if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(7);
        // The sphere itself neither hits nor can be hit; its lasers do the harm.
        hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitAttack | kHitDamage));
        break;
    default:
        hit.setAttackTable(kAttack5, 1);
        hits().flags &= static_cast<uint8_t>(~kHitDamage);
        break;
    }
    // Must follow the switch, because the homing case swaps in the record with 0.1 life.
    hit.life = hit.lifeRecord->maxLife;
    attachHitParamsToObjSeq(0);
}

cEshBs10::~cEshBs10() { owner = {}; }

// Spheres, lasers and pillars are exempt from the play area clip; lasers instead end themselves by
// their distance from the camera.
bool cEshBs10::isClipToPlayArea() { return kind != kSphere && kind != kLaser && kind != kPillar; }

// The common early exit: it replaces the running behaviour with the ending one.
void cEshBs10::disappear() { switchAction<&cEshBs10::coActDisappear>(this); }

void cEshBs10::onDamage(DamageInfo&) { disappear(); }

void cEshBs10::onBrokenByGuard() { disappear(); }

void cEshBs10::onOwnerLost() {
    // A javelin stays planted; it breaks when it sees its owner gone.
    if (kind != kJavelin) disappear();
}

// Needs a fully set up shell: homing takes its first angle from extra, poison its duration, and a
// laser its mirroring from the direction flags.
void cEshBs10::startBehaviour() {
    switch (kind) {
    case kJavelin: switchAction<&cEshBs10::coActJavelin>(this); break;
    case kHoming: switchAction<&cEshBs10::coActHoming>(this); break;
    case kPoison: switchAction<&cEshBs10::coActPoison>(this); break;
    case kSphere: switchAction<&cEshBs10::coActSphere>(this); break;
    case kLaser: switchAction<&cEshBs10::coActLaser>(this); break;
    case kPillar: switchAction<&cEshBs10::coActPillarOfLight>(this); break;
    default: break;
    }
}

// Remaining time is length minus time, so a picture of length 40 at time 1 waits 39 more. Without
// a player the wait is 0.
QorCo cEshBs10::coWaitAnim(QorTask::QorCoArgs&) {
    co_await qorNextFrame();
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    const float remaining = player != nullptr ? player->length - player->time : 0.0f;
    co_await qorCall<&QorWorkBase::waitProc>(this, remaining);
    co_return;
}

// Waits until both axes have stopped, which suits startLeg as it starts X and Y together.
QorCo cEshBs10::coWaitMoves(QorTask::QorCoArgs&) {
    while (hasSpeed(QorObjMotion::kPositionX) || hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_return;
}

// Angles count from straight up towards +X, hence sine for X and cosine for Y. With a distance of
// 64, 0 degrees moves Y by 64 and 90 degrees moves X by 64.
void cEshBs10::startLeg(float angleDegrees, int32_t curve) {
    const float a = angleDegrees * kDegrees;
    const float length = getParam(kMoveDistance);
    const float time = getParam(kMoveTime);
    motion.startMove(QorObjMotion::kPositionX, curve, 0, std::sin(a) * length, time);
    motion.startMove(QorObjMotion::kPositionY, curve, 0, std::cos(a) * length, time);
}

// ---------------------------------------------------------------------------------------------
// Javelin

QorCo cEshBs10::coActJavelin(QorTask::QorCoArgs&) {
    cEshBs10* self = this;
    // The body below has no requestEnd of its own, so the shell's removal hangs on this cleanup.
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    playCue(*this, 0xc59bde4cu, 0x8003);
    // Negative Y is down: the javelin sinks 64, waits, lifts 16 as a wind-up, then drops.
    motion.startMove(QorObjMotion::kPositionY, 2, 0, -64.0f, 30.0f);
    while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    motion.startMove(QorObjMotion::kPositionY, 2, 0, 16.0f, 20.0f);
    while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // A negative height means no floor was found; the javelin then skips the drop and plants where
    // it hangs. A floor at exactly 0 counts as found.
    const float floor = findFloorY();
    const bool hasFloor = floor >= 0.0f;
    if (hasFloor) {
        // Aims to cover the whole gap in 20 frames. A gap of 200 would average 10 a frame; at the
        // clamp of 8 it covers 160, and the loop below handles the last 40.
        motion.startMove(QorObjMotion::kPositionY, 0, 0, floor - getPosition().y, 20.0f);
        // The drop is clamped per frame: a far floor is reached by falling on at the clamp.
        while (!isOnGround()) {
            // The timed move has run out above the floor, so a new fall at the clamp speed takes
            // over.
            if (!hasSpeed(QorObjMotion::kPositionY))
                motion.startMove(QorObjMotion::kPositionY, 4, 0, -kFallClamp, 1.0f);
            co_await qorNextFrame();
        }
    }
    requestVibration({0.5f, 2.0f, 1, kVibJavelin, kAlivePlayers});
    playCue(*this, 0x2bad27f9u, 0x8004);
    playCue(*this, 0x2bab5690u, 0x8001);
    // Ground contact can come before the move's time is up; stopping it drops the rest so the
    // planted javelin stays put.
    motion.stopMove(QorObjMotion::kPositionY);
    spawnFloorFragments();
    // Counted once per javelin, at landing, and skipped when the owner is gone or is not the body.
    if (cBs10Body* body = dynamic_cast<cBs10Body*>(getOwner())) ++body->landedJavelinCount;
    // The transform label sits right after its base label: 1 for variant 0, 3 for the other.
    playObjSeq(kLabels[kJavelinA + 1 + (variant != 0 ? 2 : 0)], 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Footholds are added after the transform has played out, so the javelin is not solid while it
    // changes. Variant 0 takes two keys, the other variant just kFootholdLow.
    if (variant == 0) {
        const float low[4] = {0.0f, 28.0f, 32.0f, 8.0f};
        const float high[4] = {0.0f, 92.0f, 32.0f, 8.0f};
        addObjAdjust(low, 0x10010u, kFootholdLow);
        addObjAdjust(high, 0x10010u, kFootholdHigh);
    } else {
        const float mid[4] = {0.0f, 60.0f, 32.0f, 8.0f};
        addObjAdjust(mid, 0x10010u, kFootholdLow);
    }
    for (;;) {
        // Looked up afresh each frame, because the owner may vanish while the javelin stands; a
        // null result breaks it as the body's flag does.
        const cBs10Body* body = dynamic_cast<cBs10Body*>(getOwner());
        if (body == nullptr || (body->bodyFlags & cBs10Body::kFlagJavelinsGo) != 0) break;
        co_await qorNextFrame();
    }
    spawnJavelinFragments();
    playCue(*this, 0x3e887effu, 0x8004);
    playCue(*this, 0x3e86ad96u, 0x8001);
    // Hidden at once, since the fragments now stand in for it. The removals below must match the
    // boxes added for the variant.
    visible = 0;
    removeObjAdjust(kFootholdLow);
    if (variant == 0) removeObjAdjust(kFootholdHigh);
    co_return;
}

// Two bursts from the same spot with mirrored X drift, so debris flies to both sides.
void cEshBs10::spawnFloorFragments() {
    const uint32_t labels[] = {hashName("floor_hahen00"), hashName("floor_hahen00"), hashName("floor_hahen01")};
    const EffBrokenPiece::BurstParam param = burstParam(2, 16.0f);
    burst(*this, labels, 3, param, getPosition(), 0, QorVec3(1.0f, 2.0f, 0.0f));
    burst(*this, labels, 3, param, getPosition(), 0, QorVec3(-1.0f, 2.0f, 0.0f));
}

// Rebuilds the javelin from fragments stacked upwards from its position; offsets and piece numbers
// are read in pairs.
void cEshBs10::spawnJavelinFragments() {
    static constexpr float kOffsetsA[] = {0, 27, 40, 56, 72, 84, 91, 106, 128};
    static constexpr int kPiecesA[] = {8, 7, 6, 6, 6, 4, 3, 2, 1};
    static constexpr float kOffsetsB[] = {0, 28, 40, 52, 59, 74, 96};
    static constexpr int kPiecesB[] = {8, 5, 6, 4, 3, 2, 1};
    const float* offsets = variant == 0 ? kOffsetsA : kOffsetsB;
    const int* pieces = variant == 0 ? kPiecesA : kPiecesB;
    // Must equal the length of the chosen tables, or the loop reads past them.
    const uint32_t count = variant == 0 ? 9 : 7;
    const EffBrokenPiece::BurstParam param = burstParam(1, 1.0f);
    const QorVec3 p = getPosition();
    for (uint32_t i = 0; i < count; ++i) {
        // Piece numbers become label names: variant 0 starts with "javelin_fragment8" at offset 0
        // and ends with "javelin_fragment1" at 128.
        const uint32_t label = hashName(("javelin_fragment" + std::to_string(pieces[i])).c_str());
        const float sign = (randomInt(0) & 1u) != 0 ? 1.0f : -1.0f;
        // The origin flags alternate 0 and 1 along the shaft, while the sideways drift is picked
        // at random.
        burst(*this, &label, 1, param, QorVec3(p.x, p.y + offsets[i], p.z), i % 2, QorVec3(sign, 1.0f, 0.0f));
    }
}

// ---------------------------------------------------------------------------------------------
// Homing eye shell

QorCo cEshBs10::coActHoming(QorTask::QorCoArgs&) {
    const int32_t legs =
        static_cast<int32_t>(getParamValueInt(Bs10Label::kSheet, Bs10Label::kHomingTurns));
    int32_t curve = 0;
    // The first leg is not aimed; the creator gives its angle in extra.
    startLeg(extra, curve);
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // The target is picked once and kept for the shell's life; later legs read just that player's
    // new position.
    const uint32_t target = order.player[0];
    co_await qorCall<&cEshBs10::coWaitMoves>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kTurnDelay));
    for (int32_t count = 0; curve != 4;) {
        ++count;
        // Curve 4 marks the last leg. With 3 turns, counts 1 and 2 are ordinary aimed legs and
        // count 3 flies off; with 1 or fewer, the first aimed leg is already the last.
        if (count >= legs) curve = 4;
        QorVec3 centre;
        cWorkLinks::players().playerCenter(centre, target);
        const QorVec3 d = centre - getPosition();
        // X comes first in atan2 to match startLeg's angle from straight up.
        startLeg(std::atan2(d.x, d.y) / kDegrees, curve);
        if (curve == 4) break;
        co_await qorCall<&cEshBs10::coWaitMoves>(this);
        co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kTurnDelay));
    }
    for (;;) {
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        // Past these distances from the camera on either axis the shell is dropped.
        if (std::fabs(p.x - camera.x) >= 280.0f || std::fabs(p.y - camera.y) >= 184.0f) break;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Poison breath

QorCo cEshBs10::coActPoison(QorTask::QorCoArgs&) {
    cEshBs10* self = this;
    auto cleanup = co_await qorCleanup([self] {
        self->flags &= ~kFlagVibrating;
        self->requestEnd();
    });
    // Set before the rumble starts, because coActVibration stops at its first check if the bit is
    // clear.
    flags |= kFlagVibrating;
    startCo<&cEshBs10::coActVibration>(this, kGroupOwnerCheck, kVibPoison.word, 0.5f);
    playCue(*this, 0xc00bbfb0u, 0x8003);
    playCue(*this, 0xc00d07f4u, 0x8004);
    playCue(*this, 0xc00b368bu, 0x8001);
    // Here extra is how long the breath lasts.
    co_await qorCall<&QorWorkBase::waitProc>(this, extra);
    playObjSeq(kLabels[kPoisonEnd], 0);
    co_await qorCall<&cEshBs10::coWaitAnim>(this);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Spheres and lasers

QorCo cEshBs10::coActSphere(QorTask::QorCoArgs&) {
    const uint32_t e = variant != 0 ? static_cast<uint32_t>(kIceOffset) : 0u;
    // Runs beside the action, so the sphere can leave in the middle of its volley.
    startCo<&cEshBs10::coChkOwnerDead>(this, kGroupOwnerCheck);
    if (variant != 0) playCue(*this, 0x745f4716u, 0x8003);
    else playCue(*this, 0x3e0beb26u, 0x8001);
    playObjSeq(kLabels[kSphereStart + e], 0);
    co_await qorCall<&cEshBs10::coWaitAnim>(this);
    playObjSeq(kLabels[kSphereStay + e], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kFireWait));
    if (variant != 0) co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kIceDelay));
    playObjSeq(kLabels[kSphereShot + e], 0);
    for (int32_t count = 0; count < 10; ++count) {
        // Ten lasers numbered 2 to 11, spread from 126 to 288 degrees. They belong to the sphere,
        // not the boss, and take its direction flags so a mirrored sphere fires a mirrored fan.
        createEshBs10Dir(this, kLaser, variant, count + 2, movement().directionFlags, getPosition(), 0.0f);
        co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kShotInterval));
    }
    playObjSeq(kLabels[kSphereShotEnd + e], 0);
    co_await qorCall<&cEshBs10::coWaitAnim>(this);
    playObjSeq(kLabels[kSphereStay + e], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    // Marks the volley as finished for whoever reads flags. No end is requested here; the sphere
    // stays until it is made to disappear.
    flags |= kFlagFired;
    co_return;
}

QorCo cEshBs10::coActLaser(QorTask::QorCoArgs&) {
    cEshBs10* self = this;
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    const int32_t n = index;
    // Read before the flags are toggled below; afterwards, lasers from number 5 on would have
    // their path mirrored as well as their picture.
    const float s = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    // From number 5 the picture flips sideways, and from 10 the second flag bit flips too, as the
    // fan passes straight down and then level.
    if (n >= 5) movement().directionFlags ^= 1u;
    if (n >= 10) movement().directionFlags ^= 2u;
    if (variant != 0) playCue(*this, 0x6f2439abu, 0x8003);
    else playCue(*this, 0x47b21333u, 0x8001);
    const uint32_t picture = n >= 0 && n < 12 ? kLaserPicture[n] : kLaserPicture[0];
    playObjSeq(kLabels[picture + (variant != 0 ? static_cast<uint32_t>(kIceLaserOffset) : 0u)], 0);
    // Number 5 gives 180 degrees: sine 0 and cosine -1, straight down, with picture 23,
    // "laser_fire_90". A negative s mirrors X and leaves Y alone.
    const float a = (18.0f * static_cast<float>(n) + 90.0f) * s * kDegrees;
    const float speed = getParam(kLaserSpeedParam);
    // Started once and not renewed, so leaving the screen relies on curve 4 carrying the speed on.
    motion.startMove(QorObjMotion::kPositionX, 4, 0, std::sin(a) * speed, 1.0f);
    motion.startMove(QorObjMotion::kPositionY, 4, 0, std::cos(a) * speed, 1.0f);
    for (;;) {
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        if (std::fabs(p.x - camera.x) >= 288.0f || std::fabs(p.y - camera.y) >= 192.0f) break;
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Pillar of light

QorCo cEshBs10::coActPillarOfLight(QorTask::QorCoArgs&) {
    startCo<&cEshBs10::coChkOwnerDead>(this, kGroupOwnerCheck);
    const float floor = findFloorY();
    const QorVec3 p = getPosition();
    setPosition(QorVec3(p.x, floor, p.z));
    // Harmless during the warning; the hit comes back on together with the pillar picture.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    playObjSeq(kLabels[kPillarOmen], 0);
    playCue(*this, 0x7c608085u, 0x8002);
    playCue(*this, 0x7c608112u, 0x8003);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kSignTime));
    hits().flags |= kHitActive;
    playObjSeq(kLabels[kPillarLabel], 0);
    playCue(*this, 0x401c8bebu, 0x8004);
    playCue(*this, 0x401aba82u, 0x8001);
    flags |= kFlagVibrating;
    startCo<&cEshBs10::coActVibration>(this, kGroupOwnerCheck, kVibPillar.word, 0.5f);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParam(kStayTime));
    playObjSeq(kLabels[kPillarEnd], 0);
    // Hands over to the ending action, which turns the hit off and waits out the closing picture.
    disappear();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Leaving, the owner watch and the pad rumble

QorCo cEshBs10::coActDisappear(QorTask::QorCoArgs&) {
    cEshBs10* self = this;
    auto cleanup = co_await qorCleanup([self] {
        // Cleared in the cleanup, so a rumble begun by the earlier action lasts through the
        // closing picture.
        self->flags &= ~kFlagVibrating;
        self->requestEnd();
    });
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    if (kind == kHoming) {
        playObjSeq(kLabels[kEyeShellEnd], 0);
        playCue(*this, 0xcc707df6u, 0x8001);
    } else if (kind == kSphere) {
        if (variant != 0) {
            playObjSeq(kLabels[kSphereEnd + kIceOffset], 0);
            playCue(*this, 0x6479fbd2u, 0x8003);
        } else {
            playObjSeq(kLabels[kSphereEnd], 0);
            playCue(*this, 0x2e269fe2u, 0x8001);
        }
    } else if (kind == kPillar && getObjSeqLabel(0) != kLabels[kPillarOmen].word) {
        // Skipped while the omen still shows, so a pillar cut short in its warning does not play
        // the end of a light that never appeared.
        playObjSeq(kLabels[kPillarEnd], 0);
    }
    co_await qorCall<&cEshBs10::coWaitAnim>(this);
    co_return;
}

// Polls the owner and leaves when it is gone or its life is zero. An owner that is not a cHitWork
// has no life to test and is watched for null alone.
QorCo cEshBs10::coChkOwnerDead(QorTask::QorCoArgs&) {
    for (;;) {
        cWork* o = getOwner();
        cHitWork* hit = dynamic_cast<cHitWork*>(o);
        if (o == nullptr || (hit != nullptr && hit->isLifeZero())) {
            disappear();
            co_return;
        }
        co_await qorNextFrame();
    }
}

// Renews the rumble request each frame until kFlagVibrating is cleared, so that bit is the switch
// to stop it.
QorCo cEshBs10::coActVibration(QorCoArgscoActVibration& args) {
    while ((flags & kFlagVibrating) != 0) {
        requestVibration({args.power, 1.0f, 1, args.id, kAlivePlayers});
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Creation

cEshBs10* createEshBs10Dir(cWork* owner, int32_t kind, int32_t variant, int32_t index, uint32_t directionFlags,
                           const QorVec3& pos, float extra) {
    if (!BossShared::hasSceneLayer(cEshBs10::kShellLayer)) return nullptr;
    cEshBs10::SPtr shell(new cEshBs10(kind, variant, index));
    shell->setPosition(pos);
    shell->setOwner(owner);
    shell->extra = extra;
    shell->movement().directionFlags = directionFlags;
    // The local shared pointer ends with this function, so the raw pointer returned relies on the
    // layer to keep the shell.
    cWork::addToSceneLayer(shell.get(), cEshBs10::kShellLayer, nullptr);
    shell->startBehaviour();
    return shell.get();
}

// For shells without a number or mirroring: index and direction flags are both 0.
cEshBs10* createEshBs10(cWork* owner, int32_t kind, int32_t variant, const QorVec3& pos, float extra) {
    return createEshBs10Dir(owner, kind, variant, 0, 0, pos, extra);
}

}  // namespace Bs10
