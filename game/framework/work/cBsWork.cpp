/*
 * Takes a boss from construction to defeat as a chain of coroutines steered by the stage's boss
 * event. The constructor puts coActMain in place of the enemy's camera wait; it runs coActInit to
 * its end, polls the event once a frame for state 1 and then hands over to coActApp. The event is
 * looked up again by bossId on each access, so nothing here holds a pointer to it between frames.
 * Defeat has two sides: coActCommonDead reports state 16 and freezes the body, while onDead,
 * called by the enemy's damage handling, shows the flash.
 */
#include "game/framework/work/cBsWork.h"

#include "engine/core/QorSSceneContext.h"
#include "game/framework/helpers/GameTrace.h"
#include "game/framework/effects/EffBossDead.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

struct DefeatSound {
    uint32_t cue;
    uint32_t bank;
};

constexpr DefeatSound kDefeatSounds[] = {
    {0x1f319ad1u, 0x8004u}, {0x1f2fc968u, 0x8001u}, {0x1f305200u, 0x8002u},
    {0x1f30528du, 0x8003u}, {0x1f322483u, 0x8006u},
};

} // namespace

// Each pass has its own handle, which goes out of scope with it, so the caller gets nothing to
// stop or fade the sounds with.
void playBossDefeatSounds(cWork& work) {
    for (const DefeatSound& sound : kDefeatSounds) {
        cWork::SePlayer handle;
        work.playSe(handle, sound.cue, sound.bank, 0.0f);
    }
}

void initDefenceRecord(HitParam::DefenceEntry& out, float defence, std::initializer_list<float> multipliers,
                       uint32_t flags, float freezeTime, float hitStopFactor) {
    out = makeDefenceRecord(defence, multipliers, flags, freezeTime, hitStopFactor);
}

cBsWork::cBsWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel)
    : cEmWork(p0, p1, p2, p3, groupLabel) {
    reservedWord = kKindBoss;
    // The enemy constructor swaps a label of 0 for its default, so the label is set again here to
    // keep a given 0.
    setGroupLabel(groupLabel);
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags &= ~kPlayFlagBossDown;
    // Stopping here, before the enemy's wait ever ran, cancels it without onStartAction.
    switchAction<&cBsWork::coActMain>(this);
}

// ---------------------------------------------------------------------------------------------
// Battle states

bool cBsWork::isBattleState(uint32_t state) {
    const cBossEventLink* event = cWorkLinks::events().bossEvent(bossId);
    return event != nullptr && event->getState() == state;
}

void cBsWork::setBattleState(uint32_t state) {
    gametrace::line("boss", "boss %d writes state %u", bossId, state);
    if (cBossEventLink* event = cWorkLinks::events().bossEvent(bossId)) event->setState(state);
}

// Raises the event's first flag along with the state; setBattleState8 lowers it again when the
// battle is over.
void cBsWork::setBattleState6() {
    if (cBossEventLink* event = cWorkLinks::events().bossEvent(bossId)) {
        gametrace::line("boss", "boss %d writes state 6", bossId);
        event->setState(kStateAppeared);
        event->setFirstFlag(1);
    }
}

void cBsWork::setBattleState8() {
    if (cBossEventLink* event = cWorkLinks::events().bossEvent(bossId)) {
        event->setState(kStateBattleOver);
        event->setFirstFlag(0);
    }
}

bool cBsWork::isAllyAssistBattle() {
    const cBossEventLink* event = cWorkLinks::events().bossEvent(bossId);
    return event != nullptr && event->useAllyAssist();
}

// ---------------------------------------------------------------------------------------------
// Coroutines

QorCo cBsWork::coActMain(QorTask::QorCoArgs&) {
    // The wait for state 1 begins after the initialisation has returned, so an appearance
    // requested meanwhile is seen at the first check, provided the event is still in that state.
    co_await qorCall<&cBsWork::coActInit>(this);
    while (!isBattleStateAppear()) co_await qorNextFrame();
    switchAction<&cBsWork::coActApp>(this);
    co_return;
}

QorCo cBsWork::coActInit(QorTask::QorCoArgs&) { co_return; }

QorCo cBsWork::coActApp(QorTask::QorCoArgs&) { co_return; }

QorCo cBsWork::coActCommonDead(QorTask::QorCoArgs&) {
    setBattleStateDead();
    addDefeatScore();
    // With gravity, map adjustment, hits and position moves all off, the body stays where it fell
    // and takes no further part in hits.
    movement().flags &= ~kMoveGravity;
    setObjAdjustActive(false, 0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    co_return;
}

QorCo cBsWork::coWaitProc(QorCoArgscoWaitProc& args) {
    float remaining = args.duration;
    while (remaining > 0.0f) {
        // The step is taken off before the yield, so the current frame counts. A duration of 2.5
        // at a step of 1 leaves 1.5, 0.5 and -0.5, which is three frames.
        remaining -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Difficulty, sounds, the flash

bool cBsWork::isHardBossDifficulty() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    if (slot == nullptr) return false;
    // In the boss rush slot the system data decides, and the slot's own episode and difficulty are
    // not looked at.
    if (slot->getSlotIndex() == kBossRushSlot) {
        const cSystemDataLink* system = cWorkLinks::systemData().current();
        return system != nullptr && system->getBossRushBossDifficulty() == 1;
    }
    const uint32_t episode = slot->getEpisode();
    // Episodes 1 to 3 are hard whatever difficulty the slot holds.
    if (episode >= 1 && episode <= 3) return true;
    return slot->getBossDifficulty() == 1;
}

void cBsWork::playDefeatSounds() { playBossDefeatSounds(*this); }

void cBsWork::onDead() {
    // A flash outside the tree would never step and never end: without the effects' layer
    // nothing is shown.
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr || contexts->getLayerRoot(kEffectLayer) == nullptr) return;
    EffBossDead::cBossDead::SPtr flash(EffBossDead::cBossDead::create());
    addToSceneLayer(flash.get(), kEffectLayer, nullptr);
}
