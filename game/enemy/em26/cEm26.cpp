/*
 * Runs the patrolling charger as a chain of coroutine states: appear, stay, walk, find, dash,
 * attack, tantrum, then stay again. Beside the current state run watchers in kGroupWatch that can
 * cut it short when the floor goes, a player comes into reach, the way is blocked or the hunter's
 * time is up. States and watchers share targetPlayer, attackLanded, spawnPos and isDead, and
 * isDead is set before a death state starts so that loops testing it stand down. setUpVariant has
 * to fill the sheet values before onStartAction starts the chain, since they are zero until then.
 */
#include "game/enemy/em26/cEm26.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em26::Common {

namespace {

// These strings are the keys of the sheet items. Registering and reading go through the same
// constants, so a changed spelling stays matched on both sides.
constexpr const char* kWaitItem = "待機時間";
constexpr const char* kSpecialWaitItem = "特殊待機時間";
constexpr const char* kWanderSpeedItem = "徘徊移動速度";
constexpr const char* kWanderDistanceItem = "徘徊移動距離";
constexpr const char* kDashSpeedItem = "疾走移動速度";
constexpr const char* kChargeTimeItem = "攻撃溜め時間";
constexpr const char* kRushTimeItem = "突進移動時間";
constexpr const char* kRushDistanceItem = "突進移動距離";
constexpr const char* kRecoverTimeItem = "攻撃後硬直時間";
constexpr const char* kEmberIntervalItem = "残り火発生間隔";
constexpr const char* kEmberTimeItem = "残り火発生時間";
constexpr const char* kEppyTimeItem = "癇癪時間";

// Sides of the level search without a wall within reach.
constexpr float kOpenSide = 400.0f;
constexpr float kSoundPeriod = 8.0f;
constexpr float kSoundStart = 4.0f;
constexpr int32_t kRushCurve = 2;  // starts at twice the mean speed and slows to rest
constexpr float kTurnPause = 5.0f;
constexpr float kWallPause = 60.0f;
constexpr float kCalmPause = 60.0f;
constexpr uint32_t kDeathEffectPass = 20;

// Hashed once, when labels() is first called, and then shared by every charger.
struct Labels {
    uint32_t appear = hashName("appear");
    uint32_t stay = hashName("stay");
    uint32_t walk = hashName("walk");
    uint32_t dash = hashName("dash");
    uint32_t charge = hashName("charge");
    uint32_t attack = hashName("attack");
    uint32_t zidanda = hashName("zidanda");
    uint32_t back = hashName("return");
    uint32_t found = hashName("found");
    uint32_t fall = hashName("fall");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// Standing and lying ice.
constexpr cHitWork::FreezeBox kIceBoxes[2] = {{8.0f, 24.0f, 24.0f, 48.0f}, {24.0f, 12.0f, 64.0f, 24.0f}};
cHitWork::FreezeSpriteEntry ice(uint32_t box, const char* freeze, const char* blink) {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(&kIceBoxes[box], 1);
    entry.freezeLabel = hashName(freeze);
    entry.blinkLabel = hashName(blink);
    return entry;
}
// The index ties a box to its sprites: 0 is the upright block with frozen0 and frozen1, 1 the
// lying block with frozen2 and frozen3.
const cHitWork::FreezeSpriteEntry kIce[2] = {ice(0, "frozen0", "frozen1"), ice(1, "frozen2", "frozen3")};

// Pad shakes of the tantrum.
VibrationRequest shake(float frames) {
    VibrationRequest request;
    request.power = 0.25f;
    request.frames = frames;
    request.kind = 1;
    request.id = 0;
    request.playerMask = kAlivePlayers;
    return request;
}

}  // namespace

// The three parameters are the items whose defaults differ between variants; the other nine start
// alike for all. Speeds are per second, the times are counted in frames.
void registerEm26Sheet(const char* title, float rushDistance, float emberTime, float eppyTime) {
    EmShared::registerFloatSheet(title, {{kWaitItem, 120.0f},
                                         {kSpecialWaitItem, 120.0f},
                                         {kWanderSpeedItem, 20.0f},
                                         {kWanderDistanceItem, 80.0f},
                                         {kDashSpeedItem, 140.0f},
                                         {kChargeTimeItem, 25.0f},
                                         {kRushTimeItem, 60.0f},
                                         {kRushDistanceItem, rushDistance},
                                         {kRecoverTimeItem, 30.0f},
                                         {kEmberIntervalItem, 10.0f},
                                         {kEmberTimeItem, emberTime},
                                         {kEppyTimeItem, eppyTime}});
}

cEm26::cEm26(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), spawnPos(position) {
    // Shown and hurtable only once it appears.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // The pointer is stored, which is why kIce has static storage; the count must follow the size
    // of that table.
    freezing().sprites = kIce;
    freezing().spriteCount = 2;
}

// Called from the variant's constructor. The title must be the one the sheet was registered under,
// and life has to outlive the charger because its address is kept in lifeRecord.
void cEm26::setUpVariant(uint32_t variantSubKind, const char* title, const char* osbName,
                         const HitParam::LifeRecord& life, const HitParam::AttackEntry& attack,
                         const HitParam::DefenceEntry& defence) {
    subKind = variantSubKind;
    waitTime = EmShared::readSheetFloat(title, kWaitItem);
    specialWaitTime = EmShared::readSheetFloat(title, kSpecialWaitItem);
    wanderSpeed = EmShared::readSheetFloat(title, kWanderSpeedItem);
    wanderDistance = EmShared::readSheetFloat(title, kWanderDistanceItem);
    dashSpeed = EmShared::readSheetFloat(title, kDashSpeedItem);
    chargeTime = EmShared::readSheetFloat(title, kChargeTimeItem);
    rushTime = EmShared::readSheetFloat(title, kRushTimeItem);
    rushDistance = EmShared::readSheetFloat(title, kRushDistanceItem);
    recoverTime = EmShared::readSheetFloat(title, kRecoverTimeItem);
    emberInterval = EmShared::readSheetFloat(title, kEmberIntervalItem);
    emberTime = EmShared::readSheetFloat(title, kEmberTimeItem);
    eppyTime = EmShared::readSheetFloat(title, kEppyTimeItem);
    hits().params->lifeRecord = &life;
    hits().params->life = life.maxLife;
    hits().params->setAttackTable(&attack, 1);
    hits().params->setDefenceTable(&defence, 1);
    createMainPart(osbName);
    setGroundBody(QorVec3(0.0f, 24.0f, 0.0f), 16.0f, 32.0f);
    movement().body.probeColumns = 4;
    movement().body.probeRows = 5;
    OffsetPoint& aim = getOffsetPoint(0);
    // Puts the aim point out of reach while the charger waits unseen. coActApp brings it back with
    // setAimPointAtCentre once the entrance is done.
    aim.x = FLT_MAX;
    aim.y = FLT_MAX;
    aim.extra = 0;
}

// Records the hit for coActEppy, which rests after a hit and rages after a miss.
void cEm26::onHitTarget(AttackInfo&) { attackLanded = true; }

void cEm26::onFreezeEnd() {
    // A charger killed in the ice has its death running already.
    if (isDead) return;
    // Whatever state the ice interrupted is not resumed; the charger begins again from its stay.
    switchAction<&cEm26::coActStay>(this);
}

void cEm26::onDead() {
    // Also covers a self-destruct under way, as coChkDieByMyself sets isDead before it switches.
    if (isDead) return;
    isDead = true;
    switchAction<&cEm26::coActDead>(this, false);
}

void cEm26::onStartAction() {
    startCo<&cEm26::coPostProc>(this, kGroupPost);
    switchAction<&cEm26::coActApp>(this);
}

// Tests a rectangle given by its centre offset and size, relative to the charger's position and
// not mirrored by its facing. The edges count as inside. Without a match targetPlayer keeps its
// earlier value.
bool cEm26::searchPlayer(uint32_t mode) {
    const QorVec3 at = getPosition();
    float cx = 0.0f, cy = 0.0f, width = 0.0f, height = 0.0f;
    switch (mode) {
    case kSearchAppear:
        // Entrance 1 covers x from -268 to -12 and entrance 2 from 112 to 176, while the remaining
        // case covers -156 to -12. The first and last therefore look to the left and entrance 2 to
        // the right.
        if (createWord0 == 1) {
            cx = -140.0f, cy = 32.0f, width = 256.0f, height = 96.0f;
        } else if (createWord0 == 2) {
            cx = 144.0f, cy = 48.0f, width = 64.0f, height = 96.0f;
        } else {
            cx = -84.0f, cy = 32.0f, width = 144.0f, height = 96.0f;
        }
        break;
    case kSearchLevel: {
        float left = findWallLeftX();
        // A result of -1 or less stands for no wall on that side, and the span then reaches 400
        // from the charger.
        if (left <= -1.0f) left = at.x - kOpenSide;
        float right = findWallRightX();
        if (right <= -1.0f) right = at.x + kOpenSide;
        width = right - left;
        // Turns the span between the walls into an offset from the charger. At x 100 with walls at
        // 40 and 300, width is 260 and cx is 130 - 60 = 70, so dx may run from -60 to 200.
        cx = width / 2.0f - (at.x - left);
        cy = 16.0f;
        height = 32.0f;
        break;
    }
    case kSearchNear:
        // Reaches 64 past each side of the body and 120 up and down, with the centre offset left
        // at zero.
        width = movement().body.width + 128.0f;
        height = 240.0f;
        break;
    default:
        break;
    }
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Looks at no more than the first two entries, in the order by life, so the earlier of two
    // players inside wins.
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        QorVec3 centre;
        cWorkLinks::players().playerCenter(centre, player);
        const float dx = centre.x - at.x;
        const float dy = centre.y - at.y;
        if (cx - width / 2.0f <= dx && dx <= cx + width / 2.0f && cy - height / 2.0f <= dy &&
            dy <= cy + height / 2.0f) {
            targetPlayer = player;
            return true;
        }
    }
    return false;
}

// With a delta and step of 1, a sheet speed of 140 gives about 2.33. The result is fixed when the
// move starts, so a later change of time scale does not reach a move already running.
float cEm26::perFrame(float perSecond) {
    const float step = QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
    return perSecond * (getDeltaTime() / (step * 60.0f));
}

// Bit 0 of directionFlags means facing left, so just the wall flag of that side counts. A wall
// behind the charger does not stop a patrol leg.
bool cEm26::isWallAhead() const {
    return (movement().directionFlags & 1u) != 0 ? (movement().flags & kMoveWallLeft) != 0 : (movement().flags & kMoveWallRight) != 0;
}

// The sign follows the facing, so the answer can change as soon as the charger turns.
bool cEm26::isLedgeAhead() { return isMapFreeAtSide(0.5f * facingSign(), -1.0f); }

void cEm26::stopX() { motion.stopMove(QorObjMotion::kPositionX); }

void cEm26::playSound(SoundId id) {
    // An empty id is a valid answer from the sound hooks, as getAttackSeB gives here.
    if (id.isNone()) return;
    SePlayer se;
    playSe(se, id.cue, id.bank, 0.0f);
}

// coChkFall ends itself once it has switched to the fall, so coActStay calls this again to renew
// it.
void cEm26::startFallWatcher() {
    if (fallWatcher && fallWatcher->isEnd == 0) return;
    fallWatcher = startCo<&cEm26::coChkFall>(this, kGroupWatch);
}

// Keeps one handle per mode, so mode must be below 3. The level watcher started in coActStay goes
// on through the walk and its pauses until it finds someone.
void cEm26::startSearchWatcher(uint32_t mode) {
    QorTSharedPointer<QorTask::QorCoArgs>& running = searchWatchers[mode];
    if (running && running->isEnd == 0) return;
    running = startCo<&cEm26::coChkSearchPl>(this, kGroupWatch, mode);
}

QorCo cEm26::coPostProc(QorTask::QorCoArgs&) {
    // On top of the base's own step: unfrozen, the charger moves twice a frame, and a timed move
    // covers its distance in half its frames.
    while (!isDead) {
        if (!isFrozen()) {
            motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
            updateMove();
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm26::coActApp(QorTask::QorCoArgs&) {
    hits().flags |= kHitActive;
    visible = 1;
    // The other entrances snap to the floor, where -1 means none was found, and measure their
    // patrol from there. The hunter keeps its height because it is meant to fall.
    if (createWord0 != kEntranceHunter) {
        const float floor = findFloorY();
        if (floor != -1.0f) {
            QorVec3 at = getPosition();
            at.y = floor;
            setPosition(at);
            spawnPos = at;
        }
    }
    startCo<&cEm26::coChkStop>(this, kGroupWatch);
    movement().directionFlags = 1;
    outwardDir = 1;
    switch (createWord0) {
    case 2:
        // Called just for its choice of targetPlayer, so that the next line can face the right
        // player. With nobody inside, the target remains player 0.
        searchPlayer(kSearchAppear);
        faceTowardsPlayer(targetPlayer);
        outwardDir = movement().directionFlags;
        break;
    case kEntranceHunter:
        startCo<&cEm26::coChkDieByMyself>(this, kGroupWatch);
        movement().directionFlags = 0;
        outwardDir = 0;
        setAimPointAtCentre();
        switchAction<&cEm26::coActFall>(this);
        co_return;
    case 3:
        setAimPointAtCentre();
        switchAction<&cEm26::coActStay>(this);
        co_return;
    default:
        break;
    }
    while (!isOnGround()) co_await qorNextFrame();
    // Awaited as a part of this state, not started as a watcher: in kSearchAppear mode it switches
    // no action and simply returns. It also returns when the charger is off the ground, and the
    // appear animation follows then too.
    co_await qorCall<&cEm26::coChkSearchPl>(this, kSearchAppear);
    playObjSeq(labels().appear, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    movement().flags |= kMoveGravity;
    setAimPointAtCentre();
    switchAction<&cEm26::coActStay>(this);
    co_return;
}

// Runs beside the states for the whole life and cancels horizontal movement at a wall on either
// side or a ledge ahead. Walk, dash and rush rely on it to halt them.
QorCo cEm26::coChkStop(QorTask::QorCoArgs&) {
    while (!isDead) {
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0 || isLedgeAhead()) stopX();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm26::coChkFall(QorTask::QorCoArgs&) {
    while (!isDead) {
        if (!isOnGround()) {
            switchAction<&cEm26::coActFall>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// The player test comes before the wall test, so a near player is attacked even when the charger
// already stands at a wall. Leaving the ground ends the search without a switch and leaves the
// matter to coChkFall.
QorCo cEm26::coChkSearchPl(QorCoArgscoChkSearchPl& args) {
    for (;;) {
        if (!isOnGround() || isDead) co_return;
        if (searchPlayer(args.mode)) {
            if (args.mode == kSearchLevel) switchAction<&cEm26::coActFind>(this);
            if (args.mode == kSearchNear) switchAction<&cEm26::coActAttack>(this);
            co_return;
        }
        if (args.mode == kSearchNear && ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0 || isLedgeAhead())) {
            switchAction<&cEm26::coActWall>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm26::coActStay(QorTask::QorCoArgs&) {
    startFallWatcher();
    stopX();
    playObjSeq(labels().stay, 0);
    startSearchWatcher(kSearchLevel);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), waitTime);
    switchAction<&cEm26::coActWalk>(this);
    co_return;
}

QorCo cEm26::coActWalk(QorTask::QorCoArgs&) {
    playObjSeq(labels().walk, 0);
    // Set once with no end; the loop below just decides when to turn, and coActSpeStay does the
    // stopping.
    setSpeed(QorObjMotion::kPositionX, perFrame(wanderSpeed) * facingSign(), QorObjMotion::kNeverEnds);
    for (;;) {
        const float x = getPosition().x;
        bool turn = isWallAhead() || isLedgeAhead();
        // Heading outward, the leg ends wanderDistance from the spawn point; heading back, it ends
        // on reaching that point. Spawned at x 200 with outwardDir 1 and a distance of 80, it
        // walks left to 120 and then right to 200. A wall or ledge ends either leg early.
        if (!turn && movement().directionFlags == outwardDir) {
            turn = std::fabs(x - spawnPos.x) >= wanderDistance;
        } else if (!turn) {
            turn = (movement().directionFlags & 1u) != 0 ? spawnPos.x >= x : x >= spawnPos.x;
        }
        if (turn) {
            switchAction<&cEm26::coActSpeStay>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm26::coActSpeStay(QorTask::QorCoArgs&) {
    stopX();
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), specialWaitTime);
    // The facing must flip before coActWalk starts again, or the same wall or distance would end
    // the new leg at its first check.
    toggleFacing();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kTurnPause);
    switchAction<&cEm26::coActWalk>(this);
    co_return;
}

QorCo cEm26::coActFind(QorTask::QorCoArgs&) {
    stopX();
    faceTowardsPlayer(targetPlayer);
    playObjSeq(labels().found, 0);
    // Starting at 4 of 8 brings the first sound after 4 frames and the following ones every 8, for
    // as long as the found animation plays.
    float soundTimer = kSoundStart;
    while (isObjSeqPlaying(0)) {
        if (soundTimer >= kSoundPeriod) {
            playSound(getFoundSeA());
            playSound(getFoundSeB());
            soundTimer = 0.0f;
        }
        soundTimer += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEm26::coActDash>(this);
    co_return;
}

QorCo cEm26::coActDash(QorTask::QorCoArgs&) {
    // Faces the player again, who may have crossed over during the pose.
    faceTowardsPlayer(targetPlayer);
    playObjSeq(labels().dash, 0);
    // With the way blocked it does not move at all, and the near watcher then picks the attack or
    // the wall pause.
    if (!isWallAhead() && !isLedgeAhead()) {
        setSpeed(QorObjMotion::kPositionX, perFrame(dashSpeed) * facingSign(), QorObjMotion::kNeverEnds);
    }
    startSearchWatcher(kSearchNear);
    // The dash has no end of its own; it holds until a watcher or a callback switches the action.
    for (;;) co_await qorNextFrame();
}

QorCo cEm26::coActAttack(QorTask::QorCoArgs&) {
    // Taken before the charge wait, as both the ember spacing and the ember height are measured
    // from this point.
    const QorVec3 startPos = getPosition();
    float nextEmber = 0.0f;
    stopX();
    playObjSeq(labels().charge, 0);
    // The method is virtual, so a variant's own charge sounds play here; the wait must still last
    // chargeTime.
    co_await qorCall<&cEm26::coAtkReadySePlay>(this);
    // Cleared right before the rush, so contact made during the dash or the charge does not count
    // as a landed attack.
    attackLanded = false;
    playObjSeq(labels().attack, 0);
    playSound(getAttackSeA());
    playSound(getAttackSeB());
    // When blocked, the attack animation and the recovery still run, without a rush and without
    // embers.
    if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) == 0 && !isLedgeAhead()) {
        const float dir = facingSign();
        motion.startMove(QorObjMotion::kPositionX, kRushCurve, 0, rushDistance * dir, rushTime);
        putEmber(startPos);
        nextEmber = emberInterval;
        for (;;) {
            // Waits a frame before testing, because a move just started has no displacement yet
            // and the loop would end at once.
            co_await qorNextFrame();
            // Ends on a standstill and not on a timer, so a rush halted by coChkStop finishes here
            // as well.
            if (motion.displacement().x == 0.0f) break;
            if (std::fabs(getPosition().x - startPos.x) >= nextEmber) {
                // Placed on the exact multiple of the interval, not at the charger's own position,
                // so the trail stays even: 0, 10, 20 and so on. One ember a frame is enough at the
                // defaults, as a rush of 120 in 60 frames starts at about 8 a frame.
                putEmber(QorVec3(startPos.x + nextEmber * dir, startPos.y, startPos.z));
                nextEmber += emberInterval;
            }
        }
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoverTime);
    switchAction<&cEm26::coActEppy>(this);
    co_return;
}

// With a delta of 1 and a charge time of 25, the sounds fall at frames 4, 12 and 20. A charge time
// of zero returns on the first pass, without a sound.
QorCo cEm26::coAtkReadySePlay(QorTask::QorCoArgs&) {
    float soundTimer = kSoundStart;
    float elapsed = 0.0f;
    for (;;) {
        if (isDead) co_return;
        if (soundTimer >= kSoundPeriod) {
            playSound(getChargeSeA());
            playSound(getChargeSeB());
            soundTimer = 0.0f;
        }
        if (elapsed >= chargeTime) co_return;
        soundTimer += getDeltaTime();
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
}

// Keeps the same length and the same exit on death as coAtkReadySePlay, so coActAttack can await
// either.
QorCo cEm26::coAtkReadySeOnce(QorTask::QorCoArgs&) {
    playSound(getChargeSeA());
    playSound(getChargeSeB());
    float elapsed = 0.0f;
    for (;;) {
        if (isDead || elapsed >= chargeTime) co_return;
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
}

QorCo cEm26::coActEppy(QorTask::QorCoArgs&) {
    QorWorkBase* base = this;
    if (eppyTime == 0.0f) {
        co_await qorCall<&QorWorkBase::waitProc>(base, kCalmPause);
    } else if (attackLanded) {
        co_await qorCall<&QorWorkBase::waitProc>(base, eppyTime * 0.5f);
    } else {
        playObjSeq(getEppyLabel(), 0);
        co_await qorCall<&QorWorkBase::waitProc>(base, 4.0f);
        requestVibration(shake(6.0f));
        co_await qorCall<&QorWorkBase::waitProc>(base, 12.0f);
        requestVibration(shake(6.0f));
        co_await qorCall<&QorWorkBase::waitProc>(base, 24.0f);
        requestVibration(shake(15.0f));
        // Takes off the 4 + 12 + 24 frames already spent, so 70 leaves 30 and the whole rage lasts
        // eppyTime before the return animation.
        co_await qorCall<&QorWorkBase::waitProc>(base, eppyTime - 40.0f);
        playObjSeq(labels().back, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    switchAction<&cEm26::coActStay>(this);
    co_return;
}

// Reached when a dash meets a wall or ledge before a player is near; the tantrum state follows
// although no rush took place.
QorCo cEm26::coActWall(QorTask::QorCoArgs&) {
    stopX();
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kWallPause);
    switchAction<&cEm26::coActEppy>(this);
    co_return;
}

QorCo cEm26::coActFall(QorTask::QorCoArgs&) {
    stopX();
    movement().flags |= kMoveGravity;
    playObjSeq(labels().fall, 0);
    while (!isOnGround()) co_await qorNextFrame();
    playObjSeq(labels().back, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // A hunter goes straight for its target after each landing, without a level search. On its
    // first landing no search has run yet, so that target is player 0.
    if (createWord0 == kEntranceHunter) {
        switchAction<&cEm26::coActFind>(this);
    } else {
        switchAction<&cEm26::coActStay>(this);
    }
    co_return;
}

QorCo cEm26::coChkDieByMyself(QorTask::QorCoArgs&) {
    for (;;) {
        if (isDead) co_return;
        if (!isFrozen()) {
            // Time spent frozen does not count towards the limit.
            selfDestructTimer += getDeltaTime();
            if (selfDestructTimer >= kSelfDestructFrames) {
                hits().flags &= static_cast<uint8_t>(~kHitActive);
                // Set before the switch, so a killing blow arriving later finds isDead in onDead
                // and cannot start a second death.
                isDead = true;
                switchAction<&cEm26::coActDieByMyself>(this);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

// Serves the kill, with frozen telling whether it came in the ice. The hit flag goes off and the
// moves stop before dieNow, so the remains neither hurt nor slide on.
QorCo cEm26::coActDead(QorCoArgscoActDead& args) {
    if (createWord0 == kEntranceHunter && !args.frozen) burstCoins();
    movement().flags &= ~kMoveGravity;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    dieNow();
    co_return;
}

// Makes its own damage effect at the body's centre and leaves through requestEnd, where coActDead
// leaves through dieNow.
QorCo cEm26::coActDieByMyself(QorTask::QorCoArgs&) {
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(damageEffectLabel(), centre, movement().directionFlags, 0, getDeathEffectIndex(), kDeathEffectPass);
    if (createWord0 == kEntranceHunter) burstCoins();
    movement().flags &= ~kMoveGravity;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    requestEnd();
    co_return;
}

// Does nothing by default, so the shared states can call it without asking for the variant;
// burstCoins below works the same way.
void cEm26::putEmber(QorVec3) {}
void cEm26::burstCoins() {}
uint32_t cEm26::getEppyLabel() { return labels().zidanda; }
SoundId cEm26::getFoundSeA() { return {0x4b767208u, 0x8003u}; }
SoundId cEm26::getFoundSeB() { return {0x4b75e8e3u, 0x8001u}; }
SoundId cEm26::getChargeSeA() { return {0x4b767208u, 0x8003u}; }
SoundId cEm26::getChargeSeB() { return {0x4b75e8e3u, 0x8001u}; }
SoundId cEm26::getAttackSeA() { return {0x74a684ffu, 0x8001u}; }
SoundId cEm26::getAttackSeB() { return {}; }

}  // namespace Em26::Common
