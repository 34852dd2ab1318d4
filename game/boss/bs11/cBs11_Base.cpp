/*
 * Supplies what the final boss's battles share: set-up, hit records, sheet choice, default
 * actions, damage and death handling, and sound loops. Much of it is a default that a battle
 * replaces, so shared code goes through the getters and hooks and not straight to the tables.
 * Death runs in two steps: the hit handler raises an event flag, and a watching coroutine then
 * switches the selector group to the death action. Flashes, one-shot parts and loops run as
 * coroutines, the first two with cleanups that undo their changes.
 */
#include "game/boss/bs11/cBs11_Base.h"

#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/Bs11Sounds.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

QOR_DEFINE_ABSTRACT_DTI(cBs11_Base::cNextActionData, QorObject, "cBs11_Base::cNextActionData")

namespace {

using namespace Bs11Label;

constexpr HitParam::LifeRecord kLife[cBs11_Base::kRecordCount] = {
    {300.0f, 0}, {96.0f, 0}, {1.0f, 0}, {0.1f, 0}, {1.0f, 0}, {1.0f, 0}, {1.0f, 0}, {1.0f, 0}, {1.0f, 0},
    {1.0f, 0},   {1.0f, 0},  {1.0f, 0}, {1.0f, 0}, {1.0f, 0}, {0.1f, 0}, {1.0f, 0}, {1.0f, 0},
};

// The same power fills all three slots of the entry.
constexpr HitParam::AttackEntry attackOf(float power) { return {{power, power, power}, 1, 0, 6.0f}; }
// Index 0 has none; 9 and 10 are the very records of 1 and 2.
constexpr HitParam::AttackEntry kAttack[cBs11_Base::kRecordCount] = {
    attackOf(0.0f), attackOf(4.0f), attackOf(4.0f), attackOf(5.0f), attackOf(4.0f), attackOf(4.0f),
    attackOf(4.0f), attackOf(5.0f), attackOf(5.0f), attackOf(4.0f), attackOf(4.0f), attackOf(6.0f),
    attackOf(5.0f), attackOf(5.0f), attackOf(4.0f), attackOf(4.0f), attackOf(4.0f),
};
// Maps a record index to its row in kAttack, with -1 for none. Index 9 maps to row 1, so asking
// for 9 or 1 returns the same address, not just equal values.
constexpr int32_t kAttackSource[cBs11_Base::kRecordCount] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 11, 12, 13, 14, 15, 16};

const HitParam::DefenceEntry kDefenceA = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.5f, 1.0f);
const HitParam::DefenceEntry kDefenceB = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);
// 0 none, 1 record A, 2 record B.
constexpr uint8_t kDefenceKind[cBs11_Base::kRecordCount] = {1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0};

constexpr cHitWork::FreezeBox kFreezeBox{0.0f, 368.0f, 64.0f, 80.0f};
const cHitWork::FreezeSpriteEntry kFreezeSprites[] = {
    {&kFreezeBox, 1, cBs11_Base::kPartHead, kHeadFrozen1.word, kHeadFrozen0.word, 0x01010010u, 0},
};

// The part's animation has played out, or the part has none.
bool isPartAnimOver(const cWork& work, uint32_t key) {
    // Having no player counts as over, so a wait on a missing part ends at once and does not hang.
    const QorObjSeq::QorPlayer* player = work.getObjSeqPlayer(key);
    return player == nullptr || player->ended != 0;
}

constexpr cLabelWord kSatelliteStartWait{"サテライトフォース：シェル_起動後の待機時間"};
constexpr cLabelWord kSatelliteOmenWait{"サテライトフォース：シェル_発射予兆時間"};
constexpr cLabelWord kSatelliteEndWait{"サテライトフォース：行動終了後の待機時間"};

bool inRecords(int32_t index) { return index >= 0 && index < cBs11_Base::kRecordCount; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The next-action record

void cBs11_Base::cNextActionData::requestHeadAction(int32_t command) {
    // Without a primary head the command is dropped silently; an action may have been chosen
    // without one.
    if (cEmBs11* head = primaryHead.get()) head->requestAction(command);
}

bool cBs11_Base::cNextActionData::isHeadBusy() {
    cEmBs11* head = primaryHead.get();
    // No head means not busy, so an action that waits for its head goes straight on.
    return head != nullptr && !head->isWaitingState();
}

bool cBs11_Base::cNextActionData::isSecondaryHeadDead() {
    cEmBs11* head = secondaryHead.get();
    // An absent secondary head is not reported as dead; that takes a head that still exists with
    // no life left.
    return head != nullptr && head->isLifeZero();
}

// ---------------------------------------------------------------------------------------------
// Construction and set-up

cBs11_Base::cBs11_Base(const cCreateParam& param)
    : cBsWork(param.params[0], param.params[1], param.params[2], param.params[3],
              static_cast<uint32_t>(param.drawLayer)) {
    nextAction = new cNextActionData();
    subKind = kBossNumber;
    setPosition(param.position);
    // The base's flash bit is cleared; onDamage starts this class's own flash on the head part.
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
}

cBs11_Base::~cBs11_Base() {
    shellManager = nullptr;
    nextAction = nullptr;
}

void cBs11_Base::setupBoss() {
    // Done here and not in the constructor, where a virtual call would not reach a derived
    // battle's own shell manager.
    shellManager = createShellManager();
    movement().centerOffset = QorVec3(0.0f, 360.0f, 0.0f);
    // Offset point 0 repeats the centre, 360 above the origin, so the two must be changed
    // together.
    OffsetPoint& point = getOffsetPoint(0);
    point.x = movement().centerOffset.x;
    point.y = movement().centerOffset.y;
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = getLifeRecord(0);
    // Life starts full from the record, 300 for index 0; without a record it keeps the value it
    // had.
    if (hit.lifeRecord != nullptr) hit.life = hit.lifeRecord->maxLife;
    hit.setAttackTable(getAttackRecord(0), 1);
    hit.setDefenceTable(getDefenceRecord(0), 1);
    // No damage until the battle starts, and the body has no attack.
    hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitAttack));
    freezing().sprites = kFreezeSprites;
    // Must match the number of entries in kFreezeSprites.
    freezing().spriteCount = 1;
}

// ---------------------------------------------------------------------------------------------
// Sheets and records

uint32_t cBs11_Base::getParamSheetMain() { return kSheetMain; }
// Goes through the main sheet's getter, so another choice of main sheet carries over to the
// entrance.
uint32_t cBs11_Base::getParamSheetAppear() { return getParamSheetMain(); }
uint32_t cBs11_Base::getParamSheetBody() { return kSheetBody; }
uint32_t cBs11_Base::getParamSheetCrescentSize() { return getParamSheetBody(); }
uint32_t cBs11_Base::getParamSheetSatelliteForce() { return getParamSheetBody(); }
uint32_t cBs11_Base::getParamSheetRabbitHead() { return kSheetRabbitHead; }
// Names the sheet directly, so a change in getParamSheetRabbitHead() does not carry over to the
// death assault.
uint32_t cBs11_Base::getParamSheetRabbitHeadDeadAssault() { return kSheetRabbitHead; }
uint32_t cBs11_Base::getParamSheetRabbitHeadAttack00() { return kSheetAttack00; }
uint32_t cBs11_Base::getParamSheetRabbitHeadAttack01() { return kSheetAttack01; }
uint32_t cBs11_Base::getParamSheetRabbitHeadAttack02() { return kSheetAttack02; }

const HitParam::LifeRecord* cBs11_Base::getLifeRecord(int32_t index) {
    return inRecords(index) ? &kLife[index] : nullptr;
}

const HitParam::AttackEntry* cBs11_Base::getAttackRecord(int32_t index) {
    // The range test must come first, as it guards the table access after it.
    if (!inRecords(index) || kAttackSource[index] < 0) return nullptr;
    return &kAttack[kAttackSource[index]];
}

const HitParam::DefenceEntry* cBs11_Base::getDefenceRecord(int32_t index) {
    if (!inRecords(index)) return nullptr;
    switch (kDefenceKind[index]) {
        case 1: return &kDefenceA;
        case 2: return &kDefenceB;
        default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Virtual operations the battles replace

QorCo cBs11_Base::coAct_Dead(QorTask::QorCoArgs&) {
    // The plain death: hidden at once, with the battle state set before the work asks to end.
    // Battles with a staged death replace it.
    visible = 0;
    setBattleStateDead();
    requestEnd();
    co_return;
}

QorCo cBs11_Base::coCreateEmRabbitHead_App(QorTask::QorCoArgs&) { co_return; }
QorCo cBs11_Base::coSub_Event_HelperApp(QorTask::QorCoArgs&) { co_return; }
QorCo cBs11_Base::coUpdate_Event_HelperSupportWait(QorTask::QorCoArgs&) { co_return; }
QorCo cBs11_Base::coUpdate_Event_CameraMove(QorTask::QorCoArgs&) { co_return; }
QorCo cBs11_Base::coCrescentSize_SubStart(QorTask::QorCoArgs&) { co_return; }
QorCo cBs11_Base::coCrescentSize_SubEnd(QorTask::QorCoArgs&) { co_return; }

QorCo cBs11_Base::coSatelliteForce_ShotWait(QorTask::QorCoArgs&) {
    // The countdown runs as a coroutine of its own, so it can also be ended early through its stop
    // argument; either way isEnd releases this loop.
    const auto updater = startCo<&cBs11_Base::coUpdate_SatelliteForce_ShotWait>(this, kGroupSelector);
    while (updater->isEnd == 0) co_await qorNextFrame();
    co_return;
}

QorCo cBs11_Base::coSatelliteForce_EndWait(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamValue(getParamSheetSatelliteForce(), kSatelliteEndWait));
    co_return;
}

cEshBs11_ShellManager* cBs11_Base::createShellManager() { return new cEshBs11_ShellManager(this); }

bool cBs11_Base::selectNextAction(cNextActionData& out) {
    out.kind = cNextActionData::kKindMoonfall;
    return true;
}

bool cBs11_Base::areHeadsReady() { return true; }

QorCo cBs11_Base::coUpdate_SatelliteForce_ShotWait(QorCoArgscoUpdate_SatelliteForce_ShotWait& args) {
    const uint32_t sheet = getParamSheetSatelliteForce();
    // Two countdowns in a row, the wait after the start and then the omen. The shells' standby
    // begins between them, just before the omen time is counted.
    for (uint32_t entry : {kSatelliteStartWait.word, kSatelliteOmenWait.word}) {
        if (entry == kSatelliteOmenWait.word && shellManager) shellManager->playSatelliteForceStandby();
        float timer = getParamValue(sheet, entry);
        for (;;) {
            if (args.stop != 0) co_return;
            // Time is taken off before the test, so a wait of 0 passes without losing a frame.
            // With a delta of 1, a wait of 30 yields 29 times and ends on the 30th subtraction.
            timer -= getDeltaTime();
            if (timer <= 0.0f) break;
            co_await qorNextFrame();
        }
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Hits, death and freezing

void cBs11_Base::onDamage(DamageInfo& info) {
    cEmWork::onDamage(info);
    // Every hit flashes, the killing one too; a running flash goes on beside the new one.
    startCo<&cBs11_Base::coDamageFlash>(this, kGroupPost, kPartHead);
}

void cBs11_Base::onDead() {
    cBsWork::onDead();
    // This flag releases coCheck, which starts the death action; the hit handler itself does not
    // switch coroutines.
    eventFlags |= kEventDead;
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    // The final battles end in scripted blows: the event's last-attack flag stays as the event set it.
    setBattleState(kStateBattleOver);
}

// Puts the standing picture back on the head part, the one the freeze sprites are set up for.
void cBs11_Base::onFreezeEnd() { playObjSeq(kHeadStay, kPartHead); }

QorCo cBs11_Base::coCheck(QorTask::QorCoArgs&) {
    while ((eventFlags & kEventDead) == 0) co_await qorNextFrame();
    // Started in the selector group, where it replaces the running action. The member is virtual,
    // so a battle's own coAct_Dead is the one that runs.
    switchAction<&cBs11_Base::coAct_Dead, kGroupSelector>(this);
    co_return;
}

QorCo cBs11_Base::coDamageFlash(QorCoArgscoDamageFlash& args) {
    // The strong pointer keeps the sprite alive until the cleanup has reset its colour, even if
    // the part is removed during the flash.
    QorObjSeq::SPtr held(getObjSeq(args.partKey));
    // Runs however the coroutine ends, so a stopped flash does not leave the part white. When two
    // flashes overlap, the first to end clears the colour for both.
    auto cleanup = co_await qorCleanup([&held] {
        if (held) held->addColor.r = held->addColor.g = held->addColor.b = 0.0f;
    });
    if (held) held->addColor.r = held->addColor.g = held->addColor.b = 1.0f;
    // Yields twice, with counter at 2 and at 1, then stops at 0.
    for (int32_t counter = 3; --counter > 0;) co_await qorNextFrame();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Next action, head start and one-shot parts

void cBs11_Base::setCurrentNextAction(cNextActionData* record) { nextAction = record; }

void cBs11_Base::resetCurrentNextAction(int32_t kind) {
    // Keeps the record object and changes its contents, so holders of the record see the new kind.
    if (!nextAction) return;
    nextAction->kind = kind;
    nextAction->primaryHead = nullptr;
    nextAction->secondaryHead = nullptr;
}

void cBs11_Base::startUpdateHeadStart() { startCo<&cBs11_Base::coUpdate_HeadStart>(this, kGroupPost); }

QorCo cBs11_Base::coUpdate_HeadStart(QorTask::QorCoArgs&) {
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (shellManager) shellManager->setAngelRingShaderParam(zero);
    for (uint32_t key : {kPartBody, kPartHead, kPartChain}) {
        // Parts that do not exist are skipped, so this works whichever of the three the battle has
        // made.
        if (QorObjSeq* seq = getObjSeq(key)) seq->setClipRect(zero);
    }
    playBs11HeadStartSounds(this);
    playObjSeq(kHeadStart, kPartHead);
    while (!isPartAnimOver(*this, kPartHead)) co_await qorNextFrame();
    // The start animation must have played out first, as both use the head part and this one
    // replaces it.
    playObjSeq(kHeadStay, kPartHead);
    co_return;
}

QorCo cBs11_Base::coObjSeq_OneShot(QorCoArgscoObjSeq_OneShot& args) {
    const uint32_t key = args.partKey;
    // Registered before the part is made, so it is removed whether the animation finishes or the
    // coroutine is stopped. The key is captured by value and does not depend on the arguments.
    auto cleanup = co_await qorCleanup([this, key] { removeObjSeq(key); });
    createObjSeq(args.osbName, static_cast<uint32_t>(renderPass), key);
    playObjSeq(args.animLabel, key);
    if (QorMatrix* m = getObjSeqParams(key)) m->setTranslation(args.offset);
    while (!isPartAnimOver(*this, key)) co_await qorNextFrame();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Sound loops

QorCo cBs11_Base::coSoundLoop(QorCoArgscoSoundLoop& args) {
    // Plays first and waits afterwards: with a wait of 28 the cue sounds at 0, 28, 56 and so on.
    // The loop ends only when its coroutine is stopped from outside, as by stopping its group.
    for (;;) {
        args.play(this);
        co_await qorCall<&QorWorkBase::waitProc>(this, args.wait);
    }
    co_return;
}

QorCo cBs11_Base::coPlaySound_BS11_QUAKE(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs11_Base::coSoundLoop>(this, &playBs11QuakeSound, 28.0f);
    co_return;
}

QorCo cBs11_Base::coPlaySound_BS11_SF_SIGN(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs11_Base::coSoundLoop>(this, &playBs11SatelliteSignSound, 10.0f);
    co_return;
}

QorCo cBs11_Base::coPlaySound_BS11_OUT_QUAKE(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs11_Base::coSoundLoop>(this, &playBs11OutQuakeSound, 28.0f);
    co_return;
}

QorCo cBs11_Base::coPlaySound_BS11_BLOOD_SPLASH(QorTask::QorCoArgs&) {
    // Forgets a request left from before the loop started, which would otherwise sound at once.
    bloodSplashRequest = 0;
    for (;;) {
        if (bloodSplashRequest != 0) {
            // Cleared before the wait, so a request made during it is kept and answered
            // afterwards. Several requests within one wait merge into a single splash.
            bloodSplashRequest = 0;
            playBs11BloodSplashSounds(this);
            co_await qorCall<&QorWorkBase::waitProc>(this, 25.0f);
        }
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Small services

bool areAllPlayersGroundedAbove(float y) {
    // The sorted order merely serves as the list of players here; the result does not depend on
    // who comes first. With an empty list the answer is true.
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        const cHitWork* body = cWorkLinks::players().playerBody(player);
        // A player without a body fails the whole test, as does one in the air.
        if (body == nullptr || !body->isOnGround()) return false;
        QorVec3 centre;
        cWorkLinks::players().playerCenter(centre, player);
        // Measured at the player's centre, not the feet; a centre exactly at y passes.
        if (centre.y < y) return false;
    }
    return true;
}
