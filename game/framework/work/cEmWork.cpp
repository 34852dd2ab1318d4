/*
 * Carries an enemy from its placement through waking, damage and death, and tracks the standard
 * shells it fires. It sleeps in coActionWaitToFloor until the camera is in the scroll area of its
 * home position, and then onStartAction begins its behaviour. Hits arrive through the on...
 * handlers, which draw the sparks and end in onDead or onDeadFrozen, the places where derived
 * enemies put their own death. Shells are kept by key, one per key, and an entry reads null once
 * its shell is gone.
 */
#include "game/framework/work/cEmWork.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cEshWork.h"
#include "game/framework/links/cPlayerGuardLinks.h"
#include "game/framework/links/cShellLinks.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// The character whose guard burns weak enemies and shells away.
constexpr uint32_t kBurningGuardCharacter = 6;
// A player-shell kind that makes no hit spark.
constexpr int32_t kSilentPlayerShell = 34;

} // namespace

// The guard must belong to a player work of that one character, and a power equal to maxLife is
// enough: 30 against 30 passes, 29 does not.
bool isGuardStrongerThan(const cHitWork* guard, float maxLife) {
    if (guard == nullptr || guard->getWorkKind() != cWork::kKindPlayer || guard->subKind != kBurningGuardCharacter)
        return false;
    return cWorkLinks::playerGuard().temrickBurningPower(*guard) >= maxLife;
}

cEmWork::cEmWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel) : cActWork(p0, p1, p2, p3) {
    setEnemyDefaults(kKindEnemy, groupLabel != 0 ? groupLabel : defaultGroupLabel());
    switchAction<&cEmWork::coActionWaitToFloor>(this);
    startCo<&cEmWork::coAddToWorkGroup>(this, kGroupPost);
}

// Drops the entries without asking the shells to end, so shots already fired are not stopped from
// here.
cEmWork::~cEmWork() { stdShells.clear(); }

uint32_t cEmWork::defaultGroupLabel() {
    static const uint32_t label = hashName("EMWORK_DEFAULT");
    return label;
}

uint32_t cEmWork::damageEffectLabel() {
    static const uint32_t label = hashName("Damage Effect");
    return label;
}

// ---------------------------------------------------------------------------------------------
// Waking and the work group

QorCo cEmWork::coActionWaitToFloor(QorTask::QorCoArgs&) {
    // Runs when the wait returns and when the group is stopped after the first step; a stop in
    // a derived constructor comes before that and starts nothing.
    auto cleanup = co_await qorCleanup([this] { onStartAction(); });
    while (!isHomeInCameraRoom()) co_await qorNextFrame();
    co_return;
}

QorCo cEmWork::coAddToWorkGroup(QorTask::QorCoArgs&) {
    addToWorkGroup();
    co_return;
}

bool cEmWork::isHomeInCameraRoom() {
    QorSScrollEng* engine = QorSScrollEng::instance();
    // Without a scroll engine the enemy keeps waiting; with an engine but no scroll there are no
    // areas to compare, and it wakes at once.
    if (engine == nullptr) return false;
    const QorScroll* scroll = engine->getScroll();
    if (scroll == nullptr) return true;
    QorVec3 camera;
    getCameraPosition(camera);
    // Compares the home position, not the current one, so being moved while asleep doesn't change
    // when it wakes.
    return scroll->getAreaAt(homePosition) == scroll->getAreaAt(camera);
}

void cEmWork::addToWorkGroup() { Work::getWorkGroup(Work::cWorkGroup::kEnemies)->add(this); }

int32_t cEmWork::getHitEffectIndex() { return kHitBlood; }
int32_t cEmWork::getDeathEffectIndex() { return kDeadBlood; }
void cEmWork::onDead() {}
void cEmWork::onDeadFrozen() { onDead(); }
void cEmWork::onStartAction() {}

// ---------------------------------------------------------------------------------------------
// Hits

bool cEmWork::isHurtBySpike(uint32_t spikeFlags) { return (spikeFlags & 2u) == 0; }

bool cEmWork::isOnScreen() {
    const float box[4] = {0.0f, 0.0f, movement().body.width, movement().body.height};
    return isBoxInScreenRange(box);
}

void cEmWork::showDeathSpark() {
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(damageEffectLabel(), centre, movement().directionFlags, 0, getDeathEffectIndex(), kSparkRenderPass);
}

void cEmWork::onDamage(DamageInfo& info) {
    // The base handler has to run first, since the life tested next is the life after this hit.
    cHitWork::onDamage(info);
    if (hits().params->life <= 0.0f) {
        // A map hazard kills off screen without a spark, but onDead still runs.
        if (info.mapHazard == 0 || isOnScreen()) showDeathSpark();
        onDead();
        return;
    }
    // This bit of the attack kind suppresses the hit spark; the damage is already done, and a
    // fatal hit has returned above with its death spark.
    if ((info.attackKind & 4u) != 0) return;
    // Map spikes have no attacker.
    const cHitWork* attacker = info.other;
    if (attacker != nullptr && attacker->getWorkKind() == kKindPlayerShell && attacker->createWord1 == kSilentPlayerShell)
        return;
    createCommonEffect(damageEffectLabel(), QorVec3(info.contactX, info.contactY, info.contactZ), info.side, 0,
                       getHitEffectIndex(), kSparkRenderPass);
}

// A frozen enemy loses life as usual but shows neither hit nor death spark from here, and its
// death goes through onDeadFrozen.
void cEmWork::onDamageFrozen(DamageInfo& info) {
    cHitWork::onDamage(info);
    if (hits().params->life <= 0.0f) onDeadFrozen();
}

void cEmWork::onDamageInvincible(DamageInfo& info) { onGuardSpark(info); }

void cEmWork::onGuard(DamageInfo& info) { onGuardSpark(info); }

void cEmWork::onHitGuard(AttackInfo& info) {
    // Without a life record there is no maximum life to measure the guard against.
    const HitParam::LifeRecord* record = hits().params->lifeRecord;
    // A strong enough guard defeats the enemy outright. It is measured against the maximum life,
    // so earlier damage doesn't make the enemy easier to burn.
    if (record == nullptr || !isGuardStrongerThan(info.other, record->maxLife)) return;
    showDeathSpark();
    onDead();
}

// ---------------------------------------------------------------------------------------------
// Placement

bool cEmWork::onSpawnFromSet(bool reset, uint32_t) {
    // An enemy with no placement record, or not yet defeated, appears as normal.
    if (!placement || placement->defeated == 0) return true;
    if (reset) {
        placement->defeated = 0;
        return true;
    }
    // On difficulty 0 a defeated enemy appears again, and its record keeps the defeated mark.
    if (getCurrentDifficulty() == 0) return true;
    // The refused enemy is made inert before its end is requested, so that it neither falls, moves
    // nor hits while it still exists.
    movement().flags &= ~kMoveGravity;
    setObjAdjustActive(false, 0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    requestEnd();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Standard shells

cEshWork* cEmWork::fireStdShell(uint32_t key, const cEshStdParam& params, const QorVec3& position, uint32_t dirFlags) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    // Tested before the previous shell is touched, so a shot that can't be placed leaves the old
    // one running.
    if (contexts == nullptr || contexts->getLayerRoot(kShellLayer) == nullptr) return nullptr;
    auto it = stdShells.find(key);
    if (it != stdShells.end()) {
        // A new shot under the same key ends the earlier one; shells that should live side by side
        // need different keys.
        if (cEshWork* previous = it->second.get()) previous->requestEnd();
    }
    cEshWork::SPtr shell(cWorkLinks::shells().createStdShell(*this, params, position, dirFlags));
    if (!shell) {
        // The old entry goes too, or the key would still lead to the shell that was just told to
        // end.
        stdShells.erase(key);
        return nullptr;
    }
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    stdShells[key] = shell.get();
    return shell.get();
}

bool cEmWork::isShellAlive(uint32_t key) {
    auto it = stdShells.find(key);
    if (it == stdShells.end()) return false;
    // A shell that was asked to end counts as alive until it is really gone; a dead entry is
    // removed by the query itself.
    if (it->second.get() != nullptr) return true;
    eraseShellEntry(key);
    return false;
}

// Forgets the shell without ending it, so a later shot under this key leaves it alone.
void cEmWork::eraseShellEntry(uint32_t key) { stdShells.erase(key); }
