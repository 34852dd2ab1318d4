/*
 * Runs the shared life of the stationary casters as action coroutines that replace one another
 * through switchAction. The start action turns gravity on, launches a floor watcher in a group of
 * its own and goes to the watch; the watch leads to the strike, which repeats or returns to the
 * watch. The watcher can cut in with a fall, a hit can turn the watch into a strike through
 * counterReady, and both deaths stop the watcher first. Concrete types call setupBody in their
 * constructors, since the actions rely on the sprite part and hit tables set there.
 */
#include "game/enemy/em17/cEm17.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em17/cEm17EshGnt.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em17::Common {

namespace {

constexpr uint32_t kDefeated = 0x1;
// The floor watcher's group: it keeps running beside the main action.
constexpr uint32_t kGroupWatch = 96;
constexpr int32_t kEnemyLayer = 10;
constexpr int32_t kPieceLayer = 16;
constexpr uint32_t kCoinCue = 0x3a360e67u;
constexpr uint32_t kCoinBank = 0x8001u;
constexpr uint32_t kCoinCount = 10;
// The watch of the common form: straight ahead, far with placement words 3-5.
constexpr WatchRect kNearWatch{0.0f, -256.0f, 176.0f, 256.0f};
constexpr WatchRect kFarWatch{0.0f, -256.0f, 336.0f, 256.0f};

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t dead = hashName("dead");
    uint32_t coinEff = hashName("coineff");
    uint32_t fragments[10] = {hashName("fragment1"), hashName("fragment2"), hashName("fragment3"),
                              hashName("fragment4"), hashName("fragment5"), hashName("fragment6"),
                              hashName("fragment7"), hashName("fragment8"), hashName("fragment9"),
                              hashName("fragment10")};
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm17::cEm17(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmWork(p0, p1, p2, p3, drawLayer) {
    setPosition(position);
    homePosition = position;
    // Words 1 and 4 fix the direction flags at 1, words 2 and 5 at 0, while 0 and 3 turn to the
    // first qualifying player, player 0 before player 1. With no such player the facing stays as
    // it was. Word 4, for example, means flags 1 and the far watch of 336.
    switch (p0) {
    case 1:
    case 4:
        movement().directionFlags = 1;
        break;
    case 2:
    case 5:
        movement().directionFlags = 0;
        break;
    case 0:
    case 3:
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player)) continue;
            faceTowardsPlayer(player);
            break;
        }
        break;
    default:
        break;
    }
}

cEm17::~cEm17() = default;

void cEm17::setupBody(int32_t kind, const char* osb, const HitParam::LifeRecord& life,
                      const HitParam::AttackEntry& attack, const HitParam::DefenceEntry& defence,
                      const FreezeSpriteEntry* freeze, uint32_t freezeCount, float centreX) {
    subKind = static_cast<uint32_t>(kind);
    osbName = osb;
    // The record is kept by address, so it must outlive the enemy; the types pass constants of
    // static lifetime.
    hits().params->lifeRecord = &life;
    hits().params->life = life.maxLife;
    hits().params->setAttackTable(&attack, 1);
    hits().params->setDefenceTable(&defence, 1);
    freezing().sprites = freeze;
    freezing().spriteCount = freeze != nullptr ? freezeCount : 0;
    if (createObjSeq(osb, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 48.0f, .height = 64.0f,
                       .probeColumns = 4, .probeRows = 5, .skipMask = 0x20000};
    movement().centerOffset = QorVec3(centreX, 24.0f, 0.0f);
    clearOffsetPoint();
    playObjSeq(labels().stay, 0);
}

void cEm17::onStartAction() { switchAction<&cEm17::coActionAppear>(this); }

void cEm17::onDamage(DamageInfo& info) {
    // A freezing hit silences the wind-up and does not counter here. Another hit counters only
    // while the watch has counterReady set, so hits during a strike do not restart it. The counter
    // is switched to before the base handles the hit, so an action the base starts for the same
    // hit comes later and replaces it.
    if ((info.attackKind & 4u) != 0) {
        stopStandbySound();
    } else if (counterReady) {
        switchAction<&cEm17::coActionAttack>(this);
    }
    cEmWork::onDamage(info);
}

void cEm17::onFreezeEnd() { switchAction<&cEm17::coActionStay>(this); }

void cEm17::onDead() {
    // The floor watcher ends with the life: a floor lost while "dead" plays would have the fall
    // replace the death, and the enemy would stand on, unhittable, for ever.
    stopCoroutines(kGroupWatch);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm17::coActionDead>(this, false);
}

void cEm17::onDeadFrozen() {
    stopCoroutines(kGroupWatch);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm17::coActionDead>(this, true);
}

bool cEm17::isInRect(const WatchRect& rect) {
    const QorVec3 at = getPosition();
    const float ySign = (movement().directionFlags & 2u) != 0 ? -1.0f : 1.0f;
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        // The mirror factor turns the offset into a distance ahead. With a factor of -1, an enemy
        // at x 1000 and a player at 824 give -176 * -1 = 176, the last distance still inside the
        // near watch.
        const float dx = (c.x - at.x) * mirrorX();
        const float dy = (c.y - at.y) * ySign;
        if (rect.xMin <= dx && dx <= rect.xMax && rect.yMin <= dy && dy <= rect.yMax) return true;
    }
    return false;
}

bool cEm17::isPlayerInAttackRange() {
    const bool far = createWord0 == 3 || createWord0 == 4 || createWord0 == 5;
    return isInRect(far ? kFarWatch : kNearWatch);
}

// Asks the virtual getters at the moment of the strike and copies the answers, so the row needs
// nothing from the caster afterwards. The descriptors and the kind table go by pointer and must
// stay valid for as long as the row runs.
cEm17EshGntParam cEm17::makeShellGeneratorParam() {
    cEm17EshGntParam p;
    p.position = getPosition();
    p.directionFlags = movement().directionFlags;
    p.shellParams = getShellParams();
    p.shellParamCount = getShellParamCount();
    p.interval = getShellInterval();
    p.step = getShellStep();
    p.range = getShellRange();
    p.shake = isShellShakeOn();
    p.ownerKind = static_cast<int32_t>(subKind);
    const ShellKindTable kinds = getShellKindTable();
    p.kindTable = kinds.table;
    p.kindCount = kinds.count;
    return p;
}

void cEm17::createShellGenerator(const cEm17EshGntParam& param, uint32_t drawLayer) {
    // Outside a scene the row would stand nowhere and never end: the strike goes on without it.
    if (!EmShared::hasSceneLayer(kEnemyLayer)) return;
    cEm17EshGnt::SPtr generator(new cEm17EshGnt(param, drawLayer));
    addToSceneLayer(generator.get(), kEnemyLayer, nullptr);
}

void cEm17::startStandbySound(uint32_t cue, uint32_t bank) {
    standbySoundOn = true;
    SePlayer se;
    playSe(se, cue, bank, 0.0f);
    // Held weakly, so the sound may end on its own; stopStandbySound then finds nothing to lock.
    standbySound = se.get();
}

void cEm17::stopStandbySound() {
    if (!standbySoundOn) return;
    SePlayer se = standbySound.lock();
    if (!se) return;
    const bool stopping = (se->flags.load() & QorSSoundEng::QorPlayer::kFlagStopRequested) != 0;
    if (se->isPlaying() && !stopping) se->stopNow();
}

void cEm17::markDefeated() { workFlags |= kDefeated; }

// The count must not exceed the ten entries of the label table. Each turn makes a burst of its own
// with one piece, so a count of 8 throws fragment1 to fragment8 once each.
void cEm17::burstFragments(const char* osb, uint32_t labelCount, float offsetY) {
    for (uint32_t n = 0; n < labelCount; ++n) {
        EffBrokenPiece::PieceSet set;
        set.osbName = osb;
        set.labels = &labels().fragments[n];
        set.labelCount = 1;
        set.blink = 1;
        EmShared::burstFromCentre(*this, set, EmShared::fallingBurst(1, 12.0f, 48.0f, 24.0f, 1.0f, 1.5f),
                                  QorVec3(0.0f, offsetY, 0.0f), kPieceLayer);
    }
}

void cEm17::burstCoins(const char* osb) {
    SePlayer se;
    playSe(se, kCoinCue, kCoinBank, 0.0f);
    EffBrokenPiece::PieceSet set;
    set.osbName = osb;
    set.labels = &labels().coinEff;
    set.labelCount = 1;
    set.blink = 1;
    EmShared::burstFromCentre(*this, set, EmShared::fallingBurst(kCoinCount, 12.0f, 48.0f, 24.0f, 1.0f, 1.5f),
                              QorVec3(0.0f, 2.5f, 0.0f), kPieceLayer);
}

QorCoCall cEm17::waitFrames(float frames) {
    return qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), frames);
}

QorCoCall cEm17::waitAnimationEnd() { return qorCall<&cEm17::coWaitAnimation>(this); }

QorCo cEm17::coWaitAnimation(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cEm17::coActionAppear(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity;
    // Started once here and not by the later actions: they replace one another while the watcher
    // keeps running in its own group.
    startCo<&cEm17::coCheckGround>(this, kGroupWatch);
    switchAction<&cEm17::coActionStay>(this);
    co_return;
}

QorCo cEm17::coCheckGround(QorTask::QorCoArgs&) {
    for (;;) {
        if (!isOnGround()) {
            switchAction<&cEm17::coActionFall>(this);
            // Waiting here until the landing keeps one fall from being started again every frame.
            // The fall leads back to the watch, so a strike cut off by a lost floor is not
            // resumed.
            do {
                co_await qorNextFrame();
            } while (!isOnGround());
        }
        co_await qorNextFrame();
    }
}

QorCo cEm17::coActionFall(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    while (!isOnGround()) co_await qorNextFrame();
    switchAction<&cEm17::coActionStay>(this);
    co_return;
}

QorCo cEm17::coActionStay(QorTask::QorCoArgs&) {
    // Cleared again whenever the watch is left, by its own end or by a stop.
    struct Ready {
        bool& flag;
        ~Ready() { flag = false; }
    } ready{counterReady};
    counterReady = true;
    // After a finished strike the stay animation already runs, and playing it again would restart
    // it.
    if (getObjSeqLabel(0) != labels().stay) playObjSeq(labels().stay, 0);
    while (!isPlayerInAttackRange()) co_await qorNextFrame();
    counterReady = false;
    switchAction<&cEm17::coActionAttack>(this);
    co_return;
}

// Tests only the side, not the watch rectangle: a qualifying player far beyond the reach but on
// the faced side still brings another strike. Either player is enough.
void cEm17::repeatOrStay() {
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        uint32_t side = 0;
        getDirectionToPlayer(side, player);
        if (side == movement().directionFlags) {
            switchAction<&cEm17::coActionAttack>(this);
            return;
        }
    }
    switchAction<&cEm17::coActionStay>(this);
}

// With the default times a strike lasts 90 + 60 + 30 + 30 = 210 frames. The generator is made as
// the attack pose begins and runs on its own, so the row grows during the waits that follow. If a
// fall replaces the action during the wind-up, no row is made.
QorCo cEm17::coActionAttack(QorTask::QorCoArgs&) {
    onAttackStandby();
    playObjSeq(labels().standby, 0);
    co_await waitFrames(getStandbyTime());
    onAttackFire();
    playObjSeq(labels().attack, 0);
    createShellGenerator(makeShellGeneratorParam(), getGroupLabel());
    co_await waitFrames(getAttackTime());
    playObjSeq(getBackLabel(), 0);
    co_await waitFrames(getBackTime());
    playObjSeq(labels().stay, 0);
    co_await waitFrames(getRestTime());
    repeatOrStay();
    co_return;
}

QorCo cEm17::coActionDead(QorCoArgscoActionDead& args) {
    if (!args.frozen) onDeadEffect();
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
    co_return;
}

// The defeat is marked before the animation, so it is on record even if the work ends while "dead"
// plays; score and item follow afterwards. When frozen there is no wait and all of it happens at
// once.
QorCo cEm17::coActionDeadAnimated(QorCoArgscoActionDead& args) {
    markDefeated();
    stopStandbySound();
    if (!args.frozen) {
        playObjSeq(labels().dead, 0);
        co_await waitAnimationEnd();
    }
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
    co_return;
}

}  // namespace Em17::Common
