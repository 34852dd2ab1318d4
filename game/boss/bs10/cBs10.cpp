/*
 * Sets up boss 10's body, plays its entrance and chooses which attack comes next. coActMain hands
 * over to coActApp, which trades battle states with the event, and actions then follow one another
 * through switchAction. The first form has a fixed order of javelins, eyes and change of form,
 * while the second form alternates a pause in coActStaySec with the laser or the pillars.
 * attackPhase and the repeat bit of bodyFlags carry the choice from one action to the next.
 */
#include "game/boss/bs10/cBs10.h"

#include <iterator>

#include "engine/render/QorSScrollEng.h"
#include "game/app/sApplication.h"
#include "game/boss/bs10/Bs10Cues.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/Bs10ParamSheets.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs10 {

namespace {

using namespace Bs10Label;

// One static record for the body and the heart: the heart passes every hit on to the body.
constexpr HitParam::LifeRecord kLifeRecord{cBs10Body::kLife, 0};

// Each entry pairs a cue with the bank it is played from; playCues receives a whole table, so one
// moment can sound from several banks.
constexpr Cue kGlassOpenCues[] = {{0xd8887ceau, 0x8004}, {0xd886ab81u, 0x8001}};
constexpr Cue kGlassCloseCues[] = {{0xf36523f6u, 0x8004}, {0xf363528du, 0x8001}};
constexpr Cue kChestCloseCues[] = {{0xa411eb5au, 0x8002}, {0xa411ebe7u, 0x8003}, {0xa413342bu, 0x8004}, {0xa41162c2u, 0x8001}};
constexpr Cue kPoseCues[] = {{0x572ee2ebu, 0x8002}, {0x572ee378u, 0x8003}, {0x57302bbcu, 0x8004}, {0x572e5a53u, 0x8001}};

// Gives null when there is no scroll engine, so callers test the result before touching the map.
QorScroll* firstScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

constexpr int32_t kFloorCells = 17;
constexpr uint32_t kRepeatBelow = 26;     // r mod 100 below this repeats the last attack
constexpr uint32_t kLaserFirstBelow = 51; // r mod 100 below this opens the second form with the laser

}  // namespace

cBs10::cBs10(const QorVec3& pos, int32_t param) : cBsWork(param, 0, 0, 0, 0) {
    subKind = kBossNumber;
    setPosition(pos);  // the previous position too
}

// The body carries the life of 256 and the shared record although its own hits are switched off.
// The wings are created now but stay hidden until coActApp shows them as the chest closes.
cBs10Body::cBs10Body(const QorVec3& pos) : cBs10(pos, 0) {
    createObjSeq(kOsbName, 8, kPartBody);
    createObjSeq(kOsbName, 6, kPartWings);
    createObjSeq(kOsbName, 5, kPartBack);
    movement().centerOffset = QorVec3(0.0f, 20.0f, 0.0f);
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &kLifeRecord;
    hit.life = kLife;
    playObjSeq(kDeadBack, kPartBack);
    playBodyAnim(kDemoStandby);
    setObjSeqVisible(false, kPartWings);
    clearOffsetPoint();
    // The body itself never takes part in hits: its heart takes them for it.
    hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitFlash));
}

// Runs before the base classes are torn down. The links are weak, so emptying them ends none of
// the works they point to.
cBs10Body::~cBs10Body() {
    heart = nullptr;
    poison = nullptr;
    ally = nullptr;
    sofa = nullptr;
    scaffoldA = nullptr;
    scaffoldB = nullptr;
    handLeft = nullptr;
    handRight = nullptr;
}

void cBs10Body::setRoomObjects(cWork* allyWork, EffBs10::cEffBs10Sofa* sofaEffect, cWork* a, cWork* b) {
    ally = allyWork;
    sofa = sofaEffect;
    scaffoldA = a;
    scaffoldB = b;
}

const HitParam::LifeRecord& cBs10Body::lifeRecord() { return kLifeRecord; }

void cBs10Body::playBodyAnim(uint8_t index) {
    // An index past the table leaves the current animation running.
    if (index >= std::size(kBodyTable)) return;
    playObjSeq(kBodyTable[index], kPartBody);
    QorObjSeq* seq = getObjSeq(kPartBody);
    if (seq == nullptr) return;
    // The poses of the fight draw unclipped; the demo and death poses keep to the play area.
    if (index >= kDemoMove && index <= kDead) {
        const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        seq->setClipRect(zero);
    } else {
        seq->setClipRect(getPlayAreaClipValues().data());
    }
}

// The cells are found from the body's present x, so cleaning covers the same cells as poisoning
// only while the body has not moved sideways; the form change and the death move it along y alone.
void cBs10Body::setPoisonFloor(bool poison) {
    QorScroll* scroll = firstScroll();
    if (scroll == nullptr) return;
    // Cells are 16 units wide. With x at 400 the column is 25, so the loop writes columns 17 to
    // 33, eight on either side; a floor at y 64 gives row 3, one below the floor's own index.
    const int32_t column = static_cast<int32_t>(getPosition().x / 16.0f);
    const int32_t row = static_cast<int32_t>(findFloorY() / 16.0f) - 1;
    const uint16_t chip = poison ? kChipPoisonFloor : kChipCleanFloor;
    for (int32_t i = 0; i < kFloorCells; ++i) scroll->setChip(0, column - 8 + i, row, chip);
}

// An attack runs at most twice in a row: a repeat sets the flag, and the next call clears it and
// returns the other attack without looking at raw.
uint8_t cBs10Body::chooseSecondFormAttack(uint32_t raw) {
    const uint8_t other = attackPhase == kPhaseSplitLaser ? kPhasePillar : kPhaseSplitLaser;
    if ((bodyFlags & kFlagRepeated) != 0) {
        bodyFlags &= ~kFlagRepeated;
        return other;
    }
    // A raw value of 125 leaves 25 and repeats the attack; 126 leaves 26 and changes it.
    if (raw % 100u < kRepeatBelow) {
        bodyFlags |= kFlagRepeated;
        return attackPhase;
    }
    return other;
}

// Remainders 0 to 50 give the laser and 51 to 99 the pillars, so the laser is ahead by 51 to 49.
uint8_t cBs10Body::chooseFirstSecondFormAttack(uint32_t raw) {
    return raw % 100u < kLaserFirstBelow ? kPhaseSplitLaser : kPhasePillar;
}

void cBs10Body::startAttack(uint8_t phase) {
    // The action of each phase; any other value starts nothing.
    struct Start {
        uint8_t value;
        void (*start)(cBs10Body*);
    };
    // Rows must stay in the numeric order of AttackPhase, because the lookup uses the phase as an
    // index; a new phase needs its row at the matching place.
    static constexpr Start kStarts[] = {
        {kPhaseJavelin, [](cBs10Body* self) { self->switchAction<&cBs10Body::coActPierceJavelin>(self); }},
        {kPhaseHoming, [](cBs10Body* self) { self->switchAction<&cBs10Body::coActHormingBullet>(self); }},
        {kPhaseSplitLaser, [](cBs10Body* self) { self->switchAction<&cBs10Body::coActSplitLaser>(self); }},
        {kPhasePillar, [](cBs10Body* self) { self->switchAction<&cBs10Body::coActPillarOfLight>(self); }},
        {kPhaseFormChange, [](cBs10Body* self) { self->switchAction<&cBs10Body::coActFormChange>(self); }},
    };
    static_assert(BossDispatch::isIndexedByValue(kStarts), "the rows are indexed by phase");
    if (const Start* row = BossDispatch::rowAt(kStarts, phase)) row->start(this);
}

// An animation of length 60 that stands at 1 after the first frame gives a wait of 59. Without a
// player the wait is 0, so the calling action still goes on.
QorCo cBs10Body::coWaitBodyAnim(QorTask::QorCoArgs&) {
    co_await qorNextFrame();
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(kPartBody);
    const float remaining = player != nullptr ? player->length - player->time : 0.0f;
    co_await qorCall<&QorWorkBase::waitProc>(this, remaining);
    co_return;
}

QorCo cBs10Body::coActMain(QorTask::QorCoArgs&) {
    while (!isBattleStateAppear()) co_await qorNextFrame();
    switchAction<&cBs10Body::coActApp>(this);
    co_return;
}

// The link is read again on each frame, because the ally can disappear during the wait.
QorCo cBs10Body::coWaitAlly(QorTask::QorCoArgs&) {
    while (cWork* a = ally.get()) {
        if (!roomLinks().isAllyBusy(*a)) break;
        co_await qorNextFrame();
    }
    co_return;
}

void cBs10Body::startAllyAction(int32_t kind) {
    if (cWork* a = ally.get()) roomLinks().startAllyAction(*a, kind);
}

// Body and event take turns here: the body reports a state and then holds until the event answers
// with the next one, so dropping or reordering either side stalls the entrance.
QorCo cBs10Body::coActApp(QorTask::QorCoArgs&) {
    playBodyAnim(kDemoStart);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    startAllyAction(kAllyFloat);
    co_await qorCall<&cBs10Body::coWaitAlly>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    playCues(*this, kGlassOpenCues);
    playBodyAnim(kDemoGlassOpen);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    // Reported only after the opening animation has ended, so the event cannot answer with the
    // catch while the glass still moves.
    setBattleState(kStateGlassOpen);
    while (!isBattleState(kStateCatchAlly)) co_await qorNextFrame();
    startAllyAction(kAllyCaptured);
    co_await qorCall<&cBs10Body::coWaitAlly>(this);
    playCues(*this, kGlassCloseCues);
    playBodyAnim(kDemoGlassClose);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playCues(*this, kChestCloseCues);
    playBodyAnim(kDemoChestClose);
    playObjSeq(kWing, kPartWings);
    setObjSeqVisible(true, kPartWings);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    if (sApplication* app = sApplication::instance()) app->stopBGM(30.0f);
    // The same 30 as given to stopBGM, which keeps the pose cues back for that time.
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    playCues(*this, kPoseCues);
    playBodyAnim(kDemoPose);
    co_await qorCall<&QorWorkBase::waitProc>(this, 150.0f);
    playBodyAnim(kSpikeFallEnd);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playBodyAnim(kStayPhase1);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();
    switchAction<&cBs10Body::coActStay>(this, static_cast<uint8_t>(kPhaseJavelin), 120.0f);
    co_return;
}

// Serves the first form only. A phase other than javelin or homing starts nothing, and the body
// would then stay idle.
QorCo cBs10Body::coActStay(QorCoArgscoActStay& args) {
    co_await qorCall<&QorWorkBase::waitProc>(this, args.waitTime);
    if (args.next == kPhaseJavelin || args.next == kPhaseHoming) startAttack(args.next);
    co_return;
}

QorCo cBs10Body::coActStaySec(QorCoArgscoActStaySec& args) {
    co_await qorCall<&QorWorkBase::waitProc>(this, args.waitTime);
    // After a repeat the choice is already settled, so no number is drawn and the generator's
    // sequence is not advanced. The 0 passed instead is never tested, since the flag is checked
    // first.
    const uint32_t raw = (bodyFlags & kFlagRepeated) != 0 ? 0u : randomInt(0);
    startAttack(chooseSecondFormAttack(raw));
    co_return;
}

void stopBs10StageAnimations() {
    QorScroll* scroll = firstScroll();
    if (scroll == nullptr) return;
    scroll->stopSequence(kMapChangePoison);
    scroll->stopSequence(kMapPoisonAnime);
    scroll->stopSequence(kMapChangeClean);
}

}  // namespace Bs10
