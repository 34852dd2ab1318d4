/*
 * Runs a cannon that can stand alone or as the bottom of a column it builds itself. Each cannon
 * has its own coroutines: coOnCreate drops it to its home height, then coStay and coAttack
 * alternate between resting, watching one side and firing a series of shots. The cannons of a
 * column are joined by linkBelow and linkAbove. A defeat travels along these links from neighbour
 * to neighbour with a delay, while endStack uses them to remove the rest of the column without
 * that chain.
 */
#include "game/enemy/em05/cEm05.h"

#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em05 {

namespace {

constexpr const char* kOsbName = "Em_05.osb";
constexpr const char* kSheetTitle = "[EM]05 モート大砲";
constexpr const char* kRestItem = "待機時間";
constexpr const char* kWarnItem = "予兆時間";
constexpr const char* kIntervalItem = "連射間隔";
constexpr const char* kShotSpeedItem = "シェル弾速";
constexpr const char* kSearchItem = "水平索敵範囲";
constexpr uint32_t kSubKind = 8;
constexpr int32_t kEnemyLayer = 10;
// The defeat flag of the work's state word.
constexpr uint32_t kDefeated = 0x1;
constexpr uint32_t kShotCue = 0xa92d40deu;
constexpr uint32_t kShotBank = 0x8003u;
// The rectangle around the position that must be on screen for a shot to leave.
constexpr float kMuzzleWidth = 16.0f;
constexpr float kMuzzleHeight = 48.0f;
constexpr int32_t kChainEffectPass = 20;

constexpr HitParam::LifeRecord kLife{9.0f, 300};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 16.0f, 16.0f}};
// What others stand on: {x, y, width, height} from the position.
constexpr float kSolidBox[4] = {0.0f, 9.0f, 10.0f, 14.0f};
constexpr uint32_t kSolidBoxFlags = 16;

// fireShell passes the addresses of the shot records on, so they are kept at namespace scope,
// where they outlive any shell.
constexpr HitParam::LifeRecord kShotLife{0.0f, 0};
constexpr HitParam::AttackEntry kShotAttack{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f};

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const HitParam::DefenceEntry kShotDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t standby = hashName("standby");
    uint32_t attack = hashName("attack");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm05::cEm05(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kSubKind;
    setHitRecords(kLife, kAttack, kDefence, kIce);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 16.0f, 16.0f);
    movement().body.skipMask = 0;
    readParams();
    createMainPart(kOsbName);
    addObjAdjust(kSolidBox, kSolidBoxFlags, 0);
    // A negative result means that no floor was found. homePos must be set before buildStack,
    // which places the other cannons relative to it.
    const float floor = findFloorY();
    // With no floor below it the cannon stays where it was placed.
    homePos = floor >= 0.0f ? QorVec3(position.x, floor, position.z) : position;
    // p0 holds two choices at once: odd or even gives the facing, and readParams takes the number
    // of shots from the pair. So 0 and 1 fire one shot, 2 and 3 fire three, and 3 means three
    // shots with direction 1. Other values leave the facing as the base class set it.
    if (p0 == 0 || p0 == 2) movement().directionFlags = 0;
    else if (p0 == 1 || p0 == 3) movement().directionFlags = 1;
    // Heights 0 and 1 mean a single cannon. Seen as unsigned, a negative p1 becomes a very large
    // number and is cut to kMaxColumn like any other excess.
    const uint32_t height = static_cast<uint32_t>(p1);
    if (height >= 2) {
        stackIndex = 0;
        buildStack(position, height < kMaxColumn ? height : kMaxColumn);
    }
}

void cEm05::readParams() {
    restTime = EmShared::readSheetFloat(kSheetTitle, kRestItem);
    warnTime = EmShared::readSheetFloat(kSheetTitle, kWarnItem);
    fireInterval = EmShared::readSheetFloat(kSheetTitle, kIntervalItem);
    shotSpeed = EmShared::readSheetFloat(kSheetTitle, kShotSpeedItem);
    searchRange = EmShared::readSheetFloat(kSheetTitle, kSearchItem);
    switch (createWord0) {
    case 0:
    case 1: shotsPerAttack = 1; break;
    case 2:
    case 3: shotsPerAttack = 3; break;
    default: shotsPerAttack = 0; break;
    }
}

void cEm05::buildStack(const QorVec3& position, uint32_t count) {
    // The extra cannons live in the enemies' layer; without it the placed one stands alone.
    if (!EmShared::hasSceneLayer(kEnemyLayer)) {
        // -1 marks a cannon without a column, which endStack then leaves alone.
        stackIndex = -1;
        return;
    }
    // The layer holds the extra cannons from their creation on, so plain pointers stay good here.
    std::vector<cEm05*> column{this};
    for (uint32_t i = 1; i < count; ++i) {
        const float up = kStackStep * static_cast<float>(i);
        // The height is passed as 0, so that an extra cannon does not build a column of its own.
        cEm05::SPtr cannon(new cEm05(QorVec3(position.x, position.y + up, position.z), createWord0, 0, 0, 0, 0));
        cannon->stackIndex = static_cast<int32_t>(i);
        // Replaces the home that the cannon's own constructor worked out, which would put the
        // whole column at floor level. Each one now comes to rest kStackStep above the one below.
        cannon->homePos = QorVec3(homePos.x, homePos.y + up, homePos.z);
        // Facings alternate upwards: even positions look the same way as the placed cannon, odd
        // ones the opposite way.
        cannon->movement().directionFlags = i % 2 == 0 ? movement().directionFlags : movement().directionFlags ^ 1u;
        cannon->linkBelow = column.back();
        if (i == 1) linkAbove = cannon.get();
        addToSceneLayer(cannon.get(), kEnemyLayer, nullptr);
        column.push_back(cannon.get());
    }
    // Gives each extra cannon the link to the one above it, which did not exist when it was
    // created. In a column of 3, index 2 gets null and index 1 gets cannon 2. Stopping at 1 also
    // keeps the unsigned index from wrapping.
    for (size_t i = column.size() - 1; i >= 1; --i)
        column[i]->linkAbove = i + 1 < column.size() ? column[i + 1] : nullptr;
}

// Asks all the others that the links reach to end, in both directions, but not this cannon itself.
// They get no score, item or delay, as coOnDestroy is not started here.
void cEm05::endStack() {
    if (stackIndex < 0) return;
    for (cEm05* c = linkBelow.get(); c != nullptr; c = c->linkBelow.get()) c->requestEnd();
    for (cEm05* c = linkAbove.get(); c != nullptr; c = c->linkAbove.get()) c->requestEnd();
}

bool cEm05::isDefeated() const { return (workFlags & kDefeated) != 0; }

void cEm05::onStartAction() { switchAction<&cEm05::coOnCreate>(this); }

void cEm05::onFreezeEnd() { playObjSeq(EmShared::labels().stay, 0); }

void cEm05::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm05::coOnDestroy>(this);
}

bool cEm05::onSpawnFromSet(bool reset, uint32_t word) {
    const bool kept = cEmWork::onSpawnFromSet(reset, word);
    // The extra cannons were added by buildStack, so when the base call does not keep this one
    // they have to be ended here as well.
    if (!kept) endStack();
    return kept;
}

bool cEm05::onReleaseFromSet(bool, uint32_t) {
    endStack();
    return false;
}

// A stay or standby label also counts as done. onFreezeEnd puts stay on even in the middle of an
// attack, and coAttack can then move on to standby without waiting for an animation that is gone.
bool cEm05::isAttackAnimDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == EmShared::labels().stay || label == labels().standby || getObjSeq(0) == nullptr ||
           !isObjSeqPlaying(0);
}

QorCo cEm05::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(EmShared::labels().stay, 0);
    co_await qorCall<&cEm05::coFall>(this);
    switchAction<&cEm05::coStay>(this);
    co_return;
}

// Gravity is switched on only for this drop. The last step may pass the home height, so the
// position is set to homePos exactly; a cannon that starts at or below it is placed there at once.
QorCo cEm05::coFall(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    movement().flags |= kMoveGravity;
    while (getPosition().y > homePos.y) co_await qorNextFrame();
    motion.stopPositionMoves();
    setPosition(homePos);
    movement().flags &= ~kMoveGravity;
    co_return;
}

QorCo cEm05::coStay(QorTask::QorCoArgs&) {
    playObjSeq(EmShared::labels().stay, 0);
    bool found = false;
    float timer = 0.0f;
    while (restTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    // The rest above always runs in full first, so a player in range during it is noticed only
    // afterwards.
    while (!found) {
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player)) continue;
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, player);
            const float dx = c.x - getPosition().x;
            // Looks only to the side it faces, at any height. With a range of 192 and direction 0,
            // a player at dx 192 is seen, but one at dx 0 or behind is not.
            const bool seen = movement().directionFlags == 0   ? 0.0f < dx && dx <= searchRange
                              : movement().directionFlags == 1 ? -searchRange <= dx && dx < 0.0f
                                                    : false;
            if (seen) {
                found = true;
                break;
            }
        }
        co_await qorNextFrame();
    }
    switchAction<&cEm05::coAttack>(this);
    co_return;
}

QorCo cEm05::coAttack(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    uint32_t shots = 0;
    playObjSeq(labels().standby, 0);
    while (warnTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    playObjSeq(labels().attack, 0);
    bool attackPose = true;
    bool done = false;
    // The first shot comes at once; a frame either runs the interval's timer or fires, so each
    // later shot follows the one before by the interval and the frame of the shot itself.
    timer = fireInterval;
    // With an interval of 20 and a timer step of 1, shots leave in frames 0, 21 and 42. The number
    // of shots is tested only in the timer branch, so the attack ends one frame after the last
    // shot.
    while (!done) {
        if (timer < fireInterval) {
            timer += getDeltaTime();
            if (shots >= shotsPerAttack) {
                done = true;
            } else if (attackPose && isAttackAnimDone()) {
                playObjSeq(labels().standby, 0);
                attackPose = false;
            }
        } else {
            timer = 0.0f;
            // The attack animation is started again only if it had already given way to standby.
            // With a short interval it simply runs on across shots.
            if (!attackPose) {
                playObjSeq(labels().attack, 0);
                attackPose = true;
            }
            const QorVec3 at = getPosition();
            const float rect[4] = {at.x, at.y, kMuzzleWidth, kMuzzleHeight};
            if (isRectInScreenRange(rect)) {
                fireShell(shots);
                SePlayer se;
                playSe(se, kShotCue, kShotBank, 0.0f);
            }
            // Counted whether or not it left: a cannon off screen keeps its rhythm.
            ++shots;
        }
        co_await qorNextFrame();
    }
    switchAction<&cEm05::coStay>(this);
    co_return;
}

void cEm05::fireShell(uint32_t key) {
    // The shot's art comes from the cannon's own file, with one label for its flight and one for
    // its end.
    const cEshStdParam param = EmShared::makeStraightShot(kOsbName, labels().shell, labels().shellEnd, shotSpeed,
                                                          &kShotLife, &kShotAttack, &kShotDefence, 3);
    QorVec3 centre;
    getCenter(centre);
    fireStdShell(key, param, centre, movement().directionFlags);
}

void cEm05::destroyByChain() {
    // coOnDestroy calls both neighbours, including the one that passed the chain on. This test
    // stops it from running back.
    if (isDefeated()) return;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // The chain does not go through onDamage, so life is set to zero and the death effect is
    // created here by hand.
    hits().params->life = 0.0f;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(damageEffectLabel(), centre, movement().directionFlags, 0, getDeathEffectIndex(), kChainEffectPass);
    // The post group: a freeze does not hold the chain up.
    startCo<&cEm05::coOnDestroy>(this, kGroupPost);
}

QorCo cEm05::coOnDestroy(QorTask::QorCoArgs&) {
    // Set before the first wait, so that a neighbour's call during the delay is turned away and
    // score and item are given once.
    workFlags |= kDefeated;
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    float timer = 0.0f;
    while (kChainDelay > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    // The links are read only after the delay and tested for null, as a neighbour may be absent.
    // If the bottom of three is defeated, the middle one follows after one kChainDelay and the top
    // one after two.
    if (cEm05* below = linkBelow.get()) below->destroyByChain();
    if (cEm05* above = linkAbove.get()) above->destroyByChain();
    requestEnd();
    co_return;
}

}  // namespace Em05

void registerEm05ParamSheet() {
    // The constructor looks the values up by these same item names, so a renamed item must change
    // through its constant.
    EmShared::registerFloatSheet(Em05::kSheetTitle, {{Em05::kRestItem, 120.0f},
                                                     {Em05::kWarnItem, 60.0f},
                                                     {Em05::kIntervalItem, 20.0f},
                                                     {Em05::kShotSpeedItem, 3.8f},
                                                     {Em05::kSearchItem, 192.0f}});
}
