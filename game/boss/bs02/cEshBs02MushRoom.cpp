/*
 * Drives the mushroom and its soldiers as chains of actions, each coroutine switching to the next.
 * The mushroom grows, waits, creates its soldiers pair by pair and withers; a soldier drops to the
 * floor, plays its start animation and walks until something ends it. Mushroom and soldiers know
 * each other through weak pointers only. While the mushroom exists it passes the boss's end on to
 * its soldiers, and after that each soldier watches the boss itself. Hits, freezing and death
 * arrive through the overridden handlers, which mostly just switch the action.
 */
#include "game/boss/bs02/cEshBs02MushRoom.h"

#include <cfloat>

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs02/Bs02Labels.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kMushRoomLife{5.0f, 10};
constexpr HitParam::AttackEntry kMushRoomAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}};
constexpr HitParam::LifeRecord kSoldierLife{4.0f, 10};
constexpr HitParam::AttackEntry kSoldierAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};
constexpr HitParam::LifeRecord kSoldierBLife{5.0f, 10};
constexpr HitParam::AttackEntry kSoldierBAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}};

constexpr cLabelWord kMushroomStart{"mushroom_start"};
constexpr cLabelWord kMushroomSpray{"mushroom_spray"};
constexpr cLabelWord kMushroom{"mushroom"};
constexpr cLabelWord kMushroomEnd{"mushroom_end"};
constexpr cLabelWord kSoldierStart{"mushsoldier_start"};
constexpr cLabelWord kSoldierStart2{"mushsoldier_start2"};
constexpr cLabelWord kSoldier{"mushsoldier"};
constexpr cLabelWord kSoldierHard{"mushsoldier_hard"};
constexpr cLabelWord kSoldierEnd{"mushsoldier_end"};
// A soldier is not created where the chip attribute has bit 4 or bit 23 set.
constexpr uint32_t kSolidChipBits = 0x800010u;

bool animPlaying(const cWork& work) {
    const QorObjSeq::QorPlayer* player = work.getObjSeqPlayer(0);
    return player != nullptr && work.isObjSeqPlaying(0);
}

// With no engine or no scroll the result is 0, which reads as an open place, so soldiers are still
// created.
uint32_t chipAt(const QorVec3& p) {
    QorSScrollEng* engine = QorSScrollEng::instance();
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    return scroll != nullptr ? scroll->getChipAttrAt(p) : 0;
}

void playNow(cWork& work, uint32_t cue) {
    cWork::SePlayer handle;
    work.playSe(handle, cue, 0x8001, 0.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The mushroom

cEshBs02MushRoom::cEshBs02MushRoom(const cEshBs02MushRoomParam& p)
    : cEmWork(0, 0, 0, 0, 0),
      soldierInterval(p.soldierInterval),
      soldierSpeedX(p.soldierSpeedX),
      soldierOffsetX(p.soldierOffsetX),
      hard(p.hard),
      soldierCount(p.soldierCount),
      soldierBootWait(p.soldierBootWait),
      master(p.master) {
    setPosition(p.pos);
    homePosition = p.pos;
    subKind = 45;
    createObjSeq(Bs02::cBs02::kOsbName, 16, 0);
    HitParam::cHitParams& params = *getHitParams();
    // The hit parameters keep the address of the record, so it has to outlive the mushroom; a
    // constant at file level does.
    params.lifeRecord = &kMushRoomLife;
    params.life = kMushRoomLife.maxLife;
    params.setAttackTable(kMushRoomAttack, 1);
    params.setDefenceTable(Bs02Record::kMushRoomDefence);
    attachHitParamsToObjSeq(0);
    freezing().sprites = &Bs02Record::kMushRoomFreeze;
    freezing().spriteCount = 1;
    movement().body = {0.0f, -0.5f, 32.0f, 32.0f, 2, 2, 0x00030000};
    movement().flags = (movement().flags & ~kMoveMap) | kMoveSolidBoxes | 0x8u;
    clearOffsetPoint();
    switchAction<&cEshBs02MushRoom::coApp>(this);
}

cEshBs02MushRoom::~cEshBs02MushRoom() = default;

void cEshBs02MushRoom::onDamage(DamageInfo& info) { cEmWork::onDamage(info); }

// After a freeze the mushroom goes to this one animation whatever it was playing before, unlike
// the soldiers, which resume where they stopped.
void cEshBs02MushRoom::onFreezeEnd() { playObjSeq(kMushroom, 0); }

void cEshBs02MushRoom::onDead() {
    switchAction<&cEshBs02MushRoom::coDead>(this);
}

// A mushroom that dies frozen vanishes at once, without the end animation that coDead plays.
void cEshBs02MushRoom::onDeadFrozen() {
    visible = 0;
    requestEnd();
}

// Serves both the boss's death and a landed press. Unlike onDead, it takes the soldiers along.
void cEshBs02MushRoom::startCoMasterDead() {
    switchAction<&cEshBs02MushRoom::coMasterDead>(this);
}

void cEshBs02MushRoom::playAppSe() { playNow(*this, 0xcb503fcau); }

QorCo cEshBs02MushRoom::coApp(QorTask::QorCoArgs&) {
    playObjSeq(kMushroomStart, 0);
    playAppSe();
    while (animPlaying(*this)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, soldierBootWait);
    switchAction<&cEshBs02MushRoom::coBootMushRoomSoldier>(this);
    co_return;
}

QorCo cEshBs02MushRoom::coBootMushRoomSoldier(QorTask::QorCoArgs&) {
    const float interval = soldierInterval;
    // Counted in 32 bits, so that every pair count ends; a negative count reads as a large one.
    const uint32_t pairs = static_cast<uint32_t>(soldierCount) >> 1;
    playObjSeq(kMushroomSpray, 0);
    QorTWeakPointer<cEshBs02MushRoom> self(this);
    // A soldierCount of 5 gives 2 pairs, so at most 4 soldiers. A count of 0 or 1 gives no pair,
    // and the mushroom goes straight on to wither.
    for (uint32_t pair = 0; pair < pairs; ++pair) {
        for (uint32_t i = 0; i < 2; ++i) {
            // With an offset of 4, a mushroom at x 100 puts its soldiers at 112 and then at 88.
            const float dx = soldierOffsetX + 8.0f;
            const QorVec3 at = getPosition() + QorVec3(i == 0 ? dx : -dx, 0.0f, 0.0f);
            // A blocked side loses its soldier for this pair only; the other side is still tried
            // and the interval still runs.
            if ((chipAt(at) & kSolidChipBits) != 0) continue;
            const cEshBs02MushRoomSoldierParam sp{at, i, soldierSpeedX, hard, master, self};
            cEshBs02MushRoomSoldierBase::SPtr soldier(
                hard ? static_cast<cEshBs02MushRoomSoldierBase*>(new cEshBs02MushRoomSoldierB(sp))
                     : static_cast<cEshBs02MushRoomSoldierBase*>(new cEshBs02MushRoomSoldierDefault(sp)));
            playNow(*this, 0x933e9651u);
            addToSceneLayer(soldier.get(), kSoldierLayer, nullptr);
            // The list holds weak pointers, so a soldier that has gone stays in it as a null
            // entry, which coMasterDead skips.
            soldiers.emplace_back(soldier);
        }
        // The wait follows the last pair as well, so withering starts one interval after it.
        co_await qorCall<&QorWorkBase::waitProc>(this, interval);
    }
    switchAction<&cEshBs02MushRoom::coDisappear>(this);
    co_return;
}

QorCo cEshBs02MushRoom::coMasterDead(QorTask::QorCoArgs&) {
    // The soldiers' own coCheck pays no heed to the boss while this mushroom exists, so they have
    // to be told from here before it goes.
    for (const QorTWeakPointer<cEshBs02MushRoomSoldierBase>& soldier : soldiers)
        if (cEshBs02MushRoomSoldierBase* s = soldier.get()) s->onMasterDead();
    co_await qorCall<&cEshBs02MushRoom::coDead>(this);
    requestEnd();
    co_return;
}

QorCo cEshBs02MushRoom::coDead(QorTask::QorCoArgs&) {
    playObjSeq(kMushroomEnd, 0);
    while (animPlaying(*this)) co_await qorNextFrame();
    visible = 0;
    requestEnd();
    co_return;
}

QorCo cEshBs02MushRoom::coDisappear(QorTask::QorCoArgs&) {
    co_await qorCall<&cEshBs02MushRoom::coDead>(this);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The soldiers

cEshBs02MushRoomSoldierBase::cEshBs02MushRoomSoldierBase() : cEmWork(0, 0, 0, 0, 0) {
    clearOffsetPoint();
    // coApp reads the position and hard, which setUp fills in, so every kind of soldier has to
    // call setUp in its own constructor.
    switchAction<&cEshBs02MushRoomSoldierBase::coApp>(this);
}

cEshBs02MushRoomSoldierBase::~cEshBs02MushRoomSoldierBase() = default;

// Keeps the addresses of life and freeze instead of copies. Callers must pass objects that outlive
// the soldier, as the file constants and shared records do, and never a temporary.
void cEshBs02MushRoomSoldierBase::setUp(const cEshBs02MushRoomSoldierParam& p, uint32_t renderPass,
                                        const HitParam::LifeRecord& life, const HitParam::AttackEntry* attack,
                                        const HitParam::DefenceEntry* defence,
                                        const cHitWork::FreezeSpriteEntry* freeze) {
    setPosition(p.pos);
    homePosition = p.pos;
    // Bit 0 set walks right: the right-hand soldier of the pair.
    movement().directionFlags = p.left ^ 1u;
    speedX = p.speedX;
    hard = p.hard;
    master = p.master;
    mushRoom = p.mushRoom;
    subKind = 45;
    createObjSeq(Bs02::cBs02::kOsbName, renderPass, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &life;
    params.life = life.maxLife;
    params.setAttackTable(attack, 1);
    params.setDefenceTable(defence, 1);
    attachHitParamsToObjSeq(0);
    freezing().sprites = freeze;
    freezing().spriteCount = 1;
    movement().body = {0.0f, -0.5f, 16.0f, 32.0f, 2, 2, 0x00030000};
    // The reverse of the mushroom's setting: map on, solid boxes off. coMove reads the wall bits
    // from these same flags to end the walk.
    movement().flags = (movement().flags | kMoveMap) & ~kMoveSolidBoxes;
}

cEshBs02MushRoomSoldierDefault::cEshBs02MushRoomSoldierDefault(const cEshBs02MushRoomSoldierParam& p) {
    setUp(p, 17, kSoldierLife, kSoldierAttack, Bs02Record::kMushRoomSoldierDefaultDefence,
          &Bs02Record::kMushRoomSoldierDefaultFreeze);
}

cEshBs02MushRoomSoldierB::cEshBs02MushRoomSoldierB(const cEshBs02MushRoomSoldierParam& p) {
    setUp(p, 16, kSoldierBLife, kSoldierBAttack, Bs02Record::kMushRoomSoldierBDefence,
          &Bs02Record::kMushRoomSoldierBFreeze);
}

void cEshBs02MushRoomSoldierBase::onDamage(DamageInfo& info) {
    playNow(*this, 0x8f007a8fu);
    cEmWork::onDamage(info);
}

// A freeze can strike during the start, walk or end animation, so both label and time are saved
// for onFreezeEnd to resume from. Without a player, savedTime keeps its earlier value.
void cEshBs02MushRoomSoldierBase::onFreezeStart() {
    savedLabel = getObjSeqLabel(0);
    if (const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0)) savedTime = player->time;
}

void cEshBs02MushRoomSoldierBase::onFreezeEnd() { playObjSeqEx(savedLabel, true, 0, savedTime); }

void cEshBs02MushRoomSoldierBase::onDead() {
    switchAction<&cEshBs02MushRoomSoldierBase::coDead>(this);
}

// The qualified call bypasses virtual dispatch: a kind that overrides onDead still gets this base
// version here unless it overrides onMasterDead too.
void cEshBs02MushRoomSoldierBase::onMasterDead() { cEshBs02MushRoomSoldierBase::onDead(); }

void cEshBs02MushRoomSoldierBase::onDeadFrozen() {
    switchAction<&cEshBs02MushRoomSoldierBase::coFreezeDead>(this);
}

QorCo cEshBs02MushRoomSoldierBase::coApp(QorTask::QorCoArgs&) {
    const QorVec3 p = getPosition();
    // The soldier was created at the mushroom's height; only y changes here, so its offset to the
    // side is kept.
    setPosition(QorVec3(p.x, findFloorY(), p.z));
    playObjSeq(hard ? kSoldierStart2 : kSoldierStart, 0);
    while (animPlaying(*this)) co_await qorNextFrame();
    // The check runs in group 96, beside the actions, so the switch to coMove does not end it.
    startCo<&cEshBs02MushRoomSoldierBase::coCheck>(this, 96);
    switchAction<&cEshBs02MushRoomSoldierBase::coMove>(this);
    co_return;
}

QorCo cEshBs02MushRoomSoldierBase::coMove(QorTask::QorCoArgs&) {
    playObjSeq(hard ? kSoldierHard : kSoldier, 0);
    // With a speedX of 2 the right-hand soldier walks at 2 and the left-hand one at -2, without
    // acceleration.
    setSpeedAccel(0, (movement().directionFlags & 1u) != 0 ? speedX : -speedX, 0.0f, FLT_MAX);
    for (;;) {
        // Contact on either side ends the walk, whichever way the soldier is heading.
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) {
            motion.stopPositionMoves();
            clearSpeeds();
            switchAction<&cEshBs02MushRoomSoldierBase::coDead>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

// Waits for the mushroom to go before looking at the boss, since until then the mushroom reports
// the boss's end. From then on a missing boss or a landed press kills the soldier.
QorCo cEshBs02MushRoomSoldierBase::coCheck(QorTask::QorCoArgs&) {
    while (mushRoom.get() != nullptr) co_await qorNextFrame();
    for (;;) {
        const Bs02::cBs02* boss = master.get();
        if (boss == nullptr || boss->pressLanded != 0) {
            switchAction<&cEshBs02MushRoomSoldierBase::coDead>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02MushRoomSoldierBase::coDead(QorTask::QorCoArgs&) {
    // Stops coCheck first. Left running, it could switch to coDead a second time on a press and
    // start the end animation over.
    stopCoroutines(96);
    motion.stopPositionMoves();
    clearSpeeds();
    playObjSeq(kSoldierEnd, 0);
    while (animPlaying(*this)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Death while frozen skips the end animation and hides the soldier at once.
QorCo cEshBs02MushRoomSoldierBase::coFreezeDead(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    clearSpeeds();
    visible = 0;
    requestEnd();
    co_return;
}

}  // namespace EshBs02
