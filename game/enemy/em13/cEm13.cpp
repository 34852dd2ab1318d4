/*
 * Drives the cycle that the ambush enemies share. coActionAppear leads to coActionStay, which
 * watches through the variant's isPlayerInAttackRange and then calls startAttack. The variant's
 * attack has to finish with switchToClose, and coActionClose goes back to coActionStay with a
 * rest. Beside the current action runs coCheckGround, which can replace that action with
 * coActionFall. Variants call buildBody from their constructors, while their solid box is first
 * set when coActionStay or coActionFall begins.
 */
#include "game/enemy/em13/cEm13.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em13::Common {

namespace {

// A freezing attack takes the solid box away until the ice melts.
constexpr uint32_t kFreezingAttack = 0x4;
constexpr uint32_t kGroupWatch = 96;

constexpr cHitWork::FreezeBox kIceBoxes[2] = {{0.0f, 16.0f, 32.0f, 32.0f}, {0.0f, 12.0f, 32.0f, 24.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
cHitWork::FreezeSpriteEntry tallIce() {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(&kIceBoxes[0], 1);
    entry.freezeLabel = hashName("frozen2");
    entry.blinkLabel = hashName("frozen3");
    return entry;
}
// Entry 0 stands over the open body, entry 1 over the closed one.
const cHitWork::FreezeSpriteEntry kIce[2] = {tallIce(), EmShared::solidIce(&kIceBoxes[1], 1)};

struct Labels {
    uint32_t stay0 = hashName("stay0");
    uint32_t close = hashName("close");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm13::cEm13(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {}

void cEm13::buildBody(uint32_t subKindWord, const char* osbName, const HitParam::LifeRecord& life,
                      const HitParam::AttackEntry& attack) {
    subKind = subKindWord;
    setHitRecords(life, attack, kDefence, kIce[0]);
    freezing().sprites = kIce;
    freezing().spriteCount = 2;
    createMainPart(osbName);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 31.0f, 32.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    playObjSeq(labels().stay0, 0);
}

void cEm13::faceFirstPlayer() {
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        faceTowardsPlayer(player);
        return;
    }
}

bool cEm13::isPlayerInRect(const float (&rect)[4], bool awayOnly) {
    const QorVec3 p = getPosition();
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        // The mirror signs make a positive dx mean ahead, whichever way the enemy faces. A player
        // 50 to the left of an enemy with mirrorX -1 gives dx 50, which is inside {0, -48, 96,
        // 64}. Values on the border count as inside.
        const float dx = (c.x - p.x) * mirrorX();
        const float dy = (c.y - p.y) * mirrorY();
        if (dx < rect[0] || dy < rect[1] || dx > rect[2] || dy > rect[3]) continue;
        if (awayOnly && cWorkLinks::players().playerDirection(player) != movement().directionFlags) continue;
        return true;
    }
    return false;
}

void cEm13::onStartAction() { switchAction<&cEm13::coActionAppear>(this); }

void cEm13::onDead() {
    // The floor watcher ends with the life: a floor lost in the frame of the kill would have the
    // fall replace the death, and the enemy would stand on, unhittable, for ever.
    stopCoroutines(kGroupWatch);
    cEmStdWork::onDead();
}

void cEm13::onDamage(DamageInfo& info) {
    if ((info.attackKind & kFreezingAttack) != 0) disableSolidBox();
    cEmWork::onDamage(info);
}

void cEm13::onFreezeEnd() {
    enableSolidBox();
    // The label still shown tells which ice was used. The closed body's frozen0 or frozen1 goes
    // straight back to watching, while the open body's frozen2 or frozen3 closes first. An attack
    // cut short by the ice is not resumed.
    const uint32_t label = getObjSeqLabel(0);
    if (label == EmShared::labels().frozen0 || label == EmShared::labels().frozen1)
        switchToStay(false);
    else
        switchToClose();
}

void cEm13::switchToStay(bool waitFirst) { switchAction<&cEm13::coActionStay>(this, waitFirst); }

void cEm13::switchToClose() { switchAction<&cEm13::coActionClose>(this); }

// Returns only when the sequence stops playing, so it must be used with sequences that come to an
// end.
QorCo cEm13::coWaitAnimation(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cEm13::coActionAppear(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity;
    // The watcher has a group of its own so that it lives on when switchAction changes the action.
    startCo<&cEm13::coCheckGround>(this, kGroupWatch);
    switchToStay(false);
    co_return;
}

QorCo cEm13::coActionStay(QorCoArgscoActionStay& args) {
    // Puts back the resting box, which an attack may have replaced.
    setStaySolidBox();
    playObjSeq(labels().stay0, 0);
    // Only coActionClose asks for this rest. After appearing, falling or thawing in the closed
    // pose, the watch starts at once.
    if (args.waitFirst) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), getStayWaitTime());
    while (!isPlayerInAttackRange()) co_await qorNextFrame();
    startAttack();
    co_return;
}

QorCo cEm13::coActionClose(QorTask::QorCoArgs&) {
    playObjSeq(labels().close, 0);
    co_await qorCall<&cEm13::coWaitAnimation>(this);
    switchToStay(true);
    co_return;
}

QorCo cEm13::coActionFall(QorTask::QorCoArgs&) {
    setStaySolidBox();
    playObjSeq(labels().stay0, 0);
    while (!isOnGround()) co_await qorNextFrame();
    switchToStay(false);
    co_return;
}

QorCo cEm13::coCheckGround(QorTask::QorCoArgs&) {
    for (;;) {
        while (isOnGround()) co_await qorNextFrame();
        // There is one switch for each loss of the floor: the wait below holds the watcher until
        // the landing, or it would restart the fall every frame.
        switchAction<&cEm13::coActionFall>(this);
        while (!isOnGround()) co_await qorNextFrame();
    }
}

}  // namespace Em13::Common
