/*
 * Holds the idle state, launch gate and hit handling shared by the lanterns built on this class.
 * launch refuses while active is set, then hands over to the derived startFlight, whose coroutine
 * calls beginFlight first and, after its burst, endFlight and returnHome. A hit makes the spark
 * and clears active; the coroutine sees that on a later pass, stops the movement and plays the
 * ending.
 */
#include "game/shell/cEm42LanternEsh.h"

#include "engine/core/QorHashName.h"
#include "game/framework/work/cEmWork.h"

namespace Em42Esh {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 0.0f, 0.0f};
constexpr uint32_t kCueBank = 0x8001u;

}  // namespace

cEm42LanternEsh::cEm42LanternEsh(const QorVec3& pos, bool flip, const char* osbName, uint32_t workSubKind)
    : cEshWork(0, 0, 0, 0, 0) {
    subKind = workSubKind;
    if (createObjSeq(osbName, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    setPosition(pos);
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    // Toggles bit 0, so flip is relative to the facing the base class starts with.
    if (flip) movement().directionFlags ^= 1u;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    visible = 0;
}

uint32_t cEm42LanternEsh::shellLabel() const {
    static const uint32_t label = hashName("shell");
    return label;
}

uint32_t cEm42LanternEsh::shellEndLabel() const {
    static const uint32_t label = hashName("shell_end");
    return label;
}

bool cEm42LanternEsh::launch() {
    if (active != 0) return false;
    // A struck lantern has active at 0 while its burst still plays, so the old coroutine must be
    // stopped here; otherwise its endFlight would hide the lantern in the middle of the new
    // flight.
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    startFlight();
    return true;
}

void cEm42LanternEsh::setHome(const QorVec3& start) {
    home = start;
    setPosition(start);
}

void cEm42LanternEsh::beginFlight(uint32_t launchCue) {
    SePlayer se;
    playSe(se, launchCue, kCueBank, 0.0f);
    playObjSeq(shellLabel(), 0);
    hits().params->life = kLife.maxLife;
    hits().flags |= kHitActive;
    visible = 1;
    active = 1;
}

void cEm42LanternEsh::endFlight() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    active = 0;
}

void cEm42LanternEsh::returnHome() { setPosition(home); }

void cEm42LanternEsh::strike() {
    // Several hits can arrive in one flight; clearing active below lets only the first make a
    // spark.
    if (active == 0) return;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(cEmWork::damageEffectLabel(), centre, movement().directionFlags, 0, 1, cEmWork::kSparkRenderPass);
    active = 0;
}

void cEm42LanternEsh::onHitTarget(AttackInfo&) { strike(); }
void cEm42LanternEsh::onDamage(DamageInfo&) { strike(); }
void cEm42LanternEsh::onBrokenByGuard() { strike(); }

}  // namespace Em42Esh
