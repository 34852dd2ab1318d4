/*
 * Runs the fifth battle from entrance to death as coroutines that take turns with the fight's
 * event through the battle state: one side sets a state and the other waits for it. In between,
 * selectNextAction chooses each attack from three shared values: activeHeadIndex says which head
 * fights, headAppearPending whether it still has to come out, and patternStep where its pattern
 * stands. Dead or missing heads push the index up until it reaches kBodyIndex and the body attacks
 * alone. The heads are held by weak links only and are reached through liveHead.
 */
#include "game/boss/bs12/cBs12.h"

#include "engine/core/QorObjMotion.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/Bs11Sounds.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/boss/bs12/Bs12Labels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/sheets/cParamSheet.h"

using namespace Bs12Label;

namespace {

// Action kinds of the fifth battle beyond the base's.
// Head commands.

constexpr float kQuakeFrames = 120.0f;
constexpr float kQuakeAmplitude = 1.0f;

constexpr HitParam::LifeRecord kLifeBody = {102.0f, 0};
constexpr HitParam::LifeRecord kLifeHead = {128.0f, 0};

// One power fills all three power slots; the other values are the same for every attack of this
// boss.
constexpr HitParam::AttackEntry attackOf(float power) { return {{power, power, power}, 1, 0, 6.0f}; }
constexpr HitParam::AttackEntry kAttackLight = attackOf(1.0f);
constexpr HitParam::AttackEntry kAttackNormal = attackOf(2.0f);
constexpr HitParam::AttackEntry kAttackHeavy = attackOf(3.0f);
// Index 0 and 10 have none; 17 and above neither.
constexpr const HitParam::AttackEntry* kAttack[cBs11_Base::kRecordCount] = {
    nullptr,        &kAttackNormal, &kAttackNormal, &kAttackNormal, &kAttackNormal, &kAttackNormal,
    &kAttackNormal, &kAttackNormal, &kAttackNormal, &kAttackLight,  nullptr,        &kAttackHeavy,
    &kAttackHeavy,  &kAttackHeavy,  &kAttackNormal, &kAttackNormal, &kAttackNormal,
};

// The death's fly-away: from rest, 256 up in 120 frames.
constexpr float kFlyStartY = 80.0f;
// Rise is half the acceleration times the frames squared: 0.5 * 0.035555556 * 120 * 120 = 256. The
// two constants must change together; doubling the frames alone would make the flight four times
// as high.
constexpr float kFlyAcceleration = 0.035555556f;
constexpr float kFlyFrames = 120.0f;
constexpr float kBloodInterval = 6.0f;
constexpr int32_t kBloodCategory = 5;
constexpr float kBloodMargin = 8.0f;

constexpr cLabelWord kPurges[] = {kPurge1, kPurge2, kPurge3, kPurge4};

// Both tests count: a head with a request still pending is busy even while its state word says
// stay, so a wait begun right after a request does not end too early.
bool headIsIdle(const cEmBs11& head) {
    return (head.requestFlags & cEmBs11::kReqPending) == 0 && head.stateWord == cEmBs11::kStateStay;
}

}  // namespace

cBs12::cBs12(const cCreateParam& param) : cBs11_Base(param) {
    // The base constructor has already run, so these assignments replace whatever it stored.
    subKind = kBossNumber12;
    // The base keys the battle record by the boss id: this fight's event lies in the second slot.
    bossId = kBossSlot;
}

cBs12::~cBs12() {
    for (QorTWeakPointer<cEmBs11>& link : rabbitHeads) link = nullptr;
}

// Accepts an index outside the table and answers null, which lets selectNextAction ask for the
// head above the last one (index 5) without a test of its own.
cEmBs11* cBs12::liveHead(int32_t index) const {
    if (index < 0 || index >= kHeadCount) return nullptr;
    cEmBs11* head = rabbitHeads[index].get();
    // A head that has been asked to end is out of the fight, even while its memory is held.
    return head != nullptr && head->endRequested == 0 ? head : nullptr;
}

// With the links cleared, areHeadsReady answers true and selectNextAction moves up one head per
// call, choosing nothing, until the body's turn comes.
void cBs12::releaseRabbitHeads() {
    for (int32_t i = 0; i < kHeadCount; ++i) {
        if (cEmBs11* head = liveHead(i)) head->requestAction(cEmBs11::kCmdRelease);
        rabbitHeads[i] = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Sheets and records

uint32_t cBs12::getParamSheetMain() { return kSheetMain; }
uint32_t cBs12::getParamSheetRabbitHeadDeadAssault() { return Bs11Label::kSheetDeadAssault; }

// Index 0 is the body and 1 a rabbit head; other indices fall through to the base's records.
const HitParam::LifeRecord* cBs12::getLifeRecord(int32_t index) {
    if (index == 0) return &kLifeBody;
    if (index == 1) return &kLifeHead;
    return cBs11_Base::getLifeRecord(index);
}

const HitParam::AttackEntry* cBs12::getAttackRecord(int32_t index) {
    // Null is also a regular answer inside the range, for the indices without an attack, so
    // callers must expect it.
    if (index < 0 || index >= kRecordCount) return nullptr;
    return kAttack[index];
}

cEshBs11_ShellManager* cBs12::createShellManager() { return new cEshBs12_ShellManager(this); }

// ---------------------------------------------------------------------------------------------
// Entrance

QorCo cBs12::coActApp(QorTask::QorCoArgs&) {
    // Covers an entrance that is cut short during the quake; the normal path stops the group
    // itself further down.
    auto cleanup = co_await qorCleanup([this] { stopCoroutines(kGroupQuake); });
    resetCurrentNextAction(cNextActionData::kKindNone);
    while (!isBattleState(kStateAppear)) co_await qorNextFrame();
    resetCurrentNextAction(cNextActionData::kKindEntrance);
    QorVec3 camera;
    getCameraPosition(camera);
    // The bottom of the screen plus 32, measured once. It must be set before the heads are made,
    // because their places and floorY() build on it, and it stays put when the camera climbs
    // later.
    headBaseY = camera.y - kScreenRangeY + 32.0f;
    startCo<&cBs11_Base::coPlaySound_BS11_QUAKE>(this, kGroupQuake);
    shakeCamera(kQuakeAmplitude, kQuakeFrames);
    co_await qorCall<&cBsWork::coWaitProc>(this, kQuakeFrames);
    stopCoroutines(kGroupQuake);
    // Comes back only after the heads have come out, the event has answered and head 0 has roared.
    co_await qorCall<&cBs11_Base::coCreateEmRabbitHead_App>(this);
    setBattleState(kStateAppeared);
    while (!isBattleState(kStateBattle)) co_await qorNextFrame();
    // Raised only now, so the flag stays off for the part of the entrance that waits on the event.
    hits().flags |= kHitActive;
    // Both groups are emptied first, so that the stay action started next is the only coroutine in
    // the selector group.
    stopCoroutines(kGroupSelector);
    stopCoroutines(kGroupAction2);
    startCo<&cBs11_Base::coActStay>(this, kGroupSelector);
    co_return;
}

QorCo cBs12::coCreateEmRabbitHead_App(QorTask::QorCoArgs&) {
    const uint32_t sheet = getParamSheetAppear();
    QorVec3 camera;
    getCameraPosition(camera);
    for (int32_t i = 0; i < kHeadCount; ++i) {
        cEmBs11::cCreateParam param;
        cEmBs11::initCreateParams(param);
        param.boss = this;
        param.params[0] = 1;
        const bool right = i % 2 == 0;
        // Even heads stand at the right edge of the screen, odd ones at the left. Head i is 32 +
        // 64 * i above headBaseY: 32, 96, 160, 224 and 288.
        param.position = QorVec3(right ? camera.x + kScreenRangeX : camera.x - kScreenRangeX,
                                 headBaseY + kHeadRise + kFloorHeight * static_cast<float>(i), 0.0f);
        param.params[1] = right ? 1 : 0;
        rabbitHeads[i] = cEmBs11::create(param);
        if (cEmBs11* head = liveHead(i)) {
            // Every head starts as stone; only head 0 is freed below, the others when their turn
            // to fight comes.
            head->requestAction(cEmBs11::kCmdKnockBackOnly);
            head->requestAction(cEmBs11::kCmdStoneOn);
        }
    }
    // Head 0 is brought out right here, so selectNextAction must not give it another appearance
    // turn.
    headAppearPending = 0;
    if (cEmBs11* head = liveHead(0)) head->requestAction(cEmBs11::kCmdStoneOff);
    // Head 1 comes out together with head 0 because it serves as its partner and fires from the
    // stone.
    for (int32_t i : {0, 1}) {
        if (cEmBs11* head = liveHead(i)) head->requestAction(cEmBs11::kCmdApp);
    }
    while (!areHeadsReady()) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParamValue(sheet, kHeadsOutWait));
    // The state was kStateAppear on the way in, so it has to change here before the next loop can
    // wait for the event to set it back.
    setBattleState(kStateHeadsOut);
    while (!isBattleState(kStateAppear)) co_await qorNextFrame();
    if (cEmBs11* head = liveHead(0)) head->requestAction(cEmBs11::kCmdRoar);
    while (!areHeadsReady()) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParamValue(sheet, kHeadsRoarWait));
    co_return;
}

// Missing heads and heads asked to end are skipped, so they cannot hold up a wait; with no heads
// at all the answer is true.
bool cBs12::areHeadsReady() {
    for (int32_t i = 0; i < kHeadCount; ++i) {
        const cEmBs11* head = liveHead(i);
        if (head != nullptr && !headIsIdle(*head)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The patterns

int32_t cBs12::getHeadLastAttackKind(const cEmBs11& head) {
    // The subtraction works only while the head's states and the action kinds list these attacks
    // in the same order without gaps: kStateFlameRadiation gives kKindFlame, and each later state
    // the kind equally far on.
    if (head.lastAction >= cEmBs11::kStateFlameRadiation && head.lastAction <= cEmBs11::kStateJavelin)
        return head.lastAction - cEmBs11::kStateFlameRadiation + cNextActionData::kKindFlame;
    return cNextActionData::kKindNone;
}

int32_t cBs12::chooseHeadAttack(const cEmBs11& head, int32_t a, int32_t b) {
    // From a repeat count of 3 the choice is forced and draws no random number. If the last attack
    // was neither a nor b, the answer is a.
    if (head.repeatCount > 2) return getHeadLastAttackKind(head) == a ? b : a;
    return (randomInt(0) & 1u) == 0 ? a : b;
}

void cBs12::selectHeadAction(int32_t index, cEmBs11* head, cEmBs11* next, cNextActionData& out) {
    // The step alternates between the head's own attack and the shot of its partner. It starts at
    // 0 for a new head, so the first choice is an own attack, the second a partner shot, and so
    // on.
    if (patternStep == 1) {
        patternStep = 2;
        if (index == kHeadCount - 1) {
            // The last head has nobody above it: it fires its shock wave or bites itself.
            out.kind = (randomInt(0) & 1u) == 0 ? cNextActionData::kKindShockWave : cNextActionData::kKindBiting;
            out.primaryHead = head;
            return;
        }
        // The next head fires from its stone while this one is its partner.
        out.kind = index == 0 || index == 3 ? cNextActionData::kKindEnergy : cNextActionData::kKindJavelin;
        // The roles are swapped for this turn: the stone head above is the one that acts.
        out.primaryHead = next;
        out.secondaryHead = head;
        return;
    }
    patternStep = 1;
    out.primaryHead = head;
    if (index == kHeadCount - 1) {
        static constexpr int32_t kKinds[4] = {cNextActionData::kKindFlame, cNextActionData::kKindSlam,
                                              cNextActionData::kKindJavelin, cNextActionData::kKindEnergy};
        // The kinds must keep the order of the rates in the sheet row, since the two are matched
        // by position.
        out.kind = pickWeightedAction(kKinds, 4, getParamSheetMain(), kLastHeadRates);
        return;
    }
    // Heads 0 and 2 choose between flame and slam, heads 1 and 3 between shock wave and biting;
    // head 4 has already returned above.
    const bool flames = index % 2 == 0;
    out.kind = chooseHeadAttack(*head, flames ? cNextActionData::kKindFlame : cNextActionData::kKindShockWave,
                                flames ? cNextActionData::kKindSlam : cNextActionData::kKindBiting);
}

bool cBs12::selectBodyAction(cNextActionData& out) {
    // Leaves the kind at none, so a body without life starts no further attack.
    if (isLifeZero()) return false;
    // The body's three attacks follow in a fixed round. The first is always Moonfall, because
    // leaving the last head has set the step to 0.
    if (patternStep == 0) {
        out.kind = cNextActionData::kKindMoonfall;
        patternStep = 1;
    } else if (patternStep == 1) {
        out.kind = cNextActionData::kKindCrescent;
        patternStep = 2;
    } else {
        out.kind = cNextActionData::kKindSatelliteForce;
        patternStep = 0;
    }
    return true;
}

bool cBs12::selectNextAction(cNextActionData& out) {
    out.kind = cNextActionData::kKindNone;
    // Stored before moveOn can raise the index, so a death assault still carries the number of the
    // dying head.
    out.headIndex = activeHeadIndex;
    if (activeHeadIndex >= kBodyIndex) return selectBodyAction(out);
    cEmBs11* head = liveHead(activeHeadIndex);
    cEmBs11* next = liveHead(activeHeadIndex + 1);
    // The step reset belongs to the index change: without it the next head would begin in the
    // middle of the old pattern.
    const auto moveOn = [this] {
        ++activeHeadIndex;
        headAppearPending = 1;
        patternStep = 0;
    };
    // Nothing is chosen in this call; the next one looks at the head above.
    if (head == nullptr) {
        moveOn();
        return false;
    }
    // Tested ahead of the appearance, so a dead head is never brought out. If head 2 dies, the
    // action gets headIndex 2, head 2 as primary and head 3 as secondary, while activeHeadIndex is
    // already 3.
    if ((head->requestFlags & cEmBs11::kReqDead) != 0) {
        moveOn();
        out.kind = cNextActionData::kKindDeadAssault;
        out.primaryHead = head;
        out.secondaryHead = next;
        return true;
    }
    // Spends one turn on bringing the new head out of its stone; its attacks start with the
    // following call.
    if (headAppearPending != 0) {
        headAppearPending = 0;
        head->requestAction(cEmBs11::kCmdStoneOff);
        out.kind = cNextActionData::kKindHeadApp;
        out.primaryHead = head;
        out.secondaryHead = next;
        return true;
    }
    selectHeadAction(activeHeadIndex, head, next, out);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Death

void cBs12::spawnDebrisGroup(const QorVec3& origin, const uint32_t* labels, uint32_t count, float speedX) {
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = Bs11Label::kBossOsb;
    set.labels = labels;
    // The count serves as the number of labels and of pieces, so it must not exceed the length of
    // the label array.
    set.labelCount = count;
    set.blink = 1;
    EffBrokenPiece::BurstParam burst;
    burst.count = count;
    burst.rangeX = 16.0f;
    burst.rangeY = 16.0f;
    burst.speedMin = 0.8f;
    burst.speedMax = 1.0f;
    burst.mapCollision = 0;
    burst.gravity = 1;
    burst.bounce = 0;
    EffBrokenPiece::Origin from;
    initBrokenPieceParam(from);
    from.position = origin;
    from.flags = movement().directionFlags;
    from.velocity = QorVec3(speedX, 3.0f, 0.0f);
    EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, burst, from);
    if (pieces) addToSceneLayer(pieces.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}

void cBs12::spawnChainDebris() {
    // Static, because only the pointers are handed on and the arrays must not end with this call.
    static constexpr uint32_t kAll[4] = {kChainPiece1, kChainPiece2, kChainPiece3, kChainPiece4};
    static constexpr uint32_t kUpper[2] = {kChainPiece1, kChainPiece2};
    static constexpr uint32_t kLower[2] = {kChainPiece3, kChainPiece4};
    const QorVec3 p = getPosition();
    const float y0 = p.y + 236.0f;
    // Every burst draws its own speed, in the order of the bursts.
    const auto burst = [&](float x, float y, const uint32_t* labels, uint32_t count, float sign) {
        // Gives a sideways speed from 0 to 2 in the direction of the sign.
        const float u = randomFloat(1.0f);
        spawnDebrisGroup(QorVec3(x, y, p.z), labels, count, sign * u * 2.0f);
    };
    burst(p.x, y0, kAll, 4, 1.0f);
    burst(p.x - 16.0f, y0 + 30.0f, kUpper, 2, -1.0f);
    burst(p.x - 32.0f, y0 + 60.0f, kLower, 2, -1.0f);
    burst(p.x + 16.0f, y0 + 30.0f, kLower, 2, 1.0f);
    burst(p.x + 32.0f, y0 + 60.0f, kUpper, 2, 1.0f);
    // Six bursts on each side, falling away from the centre: for k = 1 at 16 across and 30 down,
    // then 32 and 60; for k = 3 at 80 and 150, then 96 and 180. With the five above, that makes
    // seventeen.
    for (float sign : {1.0f, -1.0f}) {
        for (int32_t k = 1; k <= 3; ++k) {
            const float step = 32.0f * static_cast<float>(k);
            const float rise = 60.0f * static_cast<float>(k);
            burst(p.x + sign * (step - 16.0f), y0 - rise + 30.0f, kLower, 2, sign);
            burst(p.x + sign * step, y0 - rise, kUpper, 2, sign);
        }
    }
}

QorCo cBs12::coAct_Dead(QorTask::QorCoArgs&) {
    const auto wait = [this](float frames) { return qorCall<&cBsWork::coWaitProc>(this, frames); };
    resetCurrentNextAction(cNextActionData::kKindDead);
    if (shellManager) shellManager->removeAngelRing();
    playObjSeq(kBodyDamage, kPartBody);
    if (QorObjSeq* body = getObjSeq(kPartBody)) {
        if (QorObjSeq::QorNode* node = body->findNode(Bs11Label::kNodeHead)) node->visible = 1;
    }
    // The body sprite now shows a head node of its own, so the separate head part is hidden until
    // it flies off.
    setObjSeqVisible(false, kPartHead);
    startCo<&cBs11_Base::coPlaySound_BS11_OUT_QUAKE>(this, kGroupQuake);

    while (!isBattleState(kStateLastAttack)) co_await qorNextFrame();
    playObjSeq(kWingOpen1, kPartBody);
    co_await wait(80.0f);
    // The wing phase takes 80 + 26 frames and the four purges 60 each, so the flight begins 346
    // frames after the event's signal.
    spawnChainDebris();
    playObjSeq(kWingOpen2, kPartBody);
    playBs12DeadSoundsA(this);
    co_await wait(26.0f);
    for (const cLabelWord& purge : kPurges) {
        playObjSeq(purge, kPartBody);
        playBs12DeadSoundsB(this);
        requestVibration({1.0f, 20.0f, 1, 0, kAlivePlayers});
        co_await wait(60.0f);
    }

    stopCoroutines(kGroupQuake);
    playObjSeq(kPurgeBigFace, kPartBody);
    requestVibration({1.0f, 40.0f, 1, 0, kAlivePlayers});
    setObjSeqVisible(true, kPartHead);
    playObjSeq(kPurgeFly, kPartHead);
    // The head's flight keeps its own motion, stepped with the boss's time.
    QorObjMotion fly;
    fly.initForParams(nullptr);
    // The motion is an offset from the boss, not a place in the world; the boss itself does not
    // move during the flight.
    fly.setPosition(QorVec3(0.0f, kFlyStartY, 0.0f));
    fly.apply();
    if (QorObjMotion::Track* track = fly.insertTrack(QorObjMotion::kPositionY)) {
        track->speed = 0.0f;
        track->acceleration = kFlyAcceleration;
        track->duration = kFlyFrames;
    }
    playBs12DeadSoundsC(this);
    flyAwayStarted = 1;
    startCo<&cBs11_Base::coPlaySound_BS11_BLOOD_SPLASH>(this, kGroupBloodSplash);
    setBattleState(kStateFlyAway);
    // Zero makes the first splash appear in the first pass of the loop.
    float spawnTimer = 0.0f;
    for (;;) {
        fly.update(getDeltaTime());
        // The update only yields the step for this pass; it has to be added to the position by
        // hand.
        fly.setPosition(fly.position() + fly.displacement());
        fly.apply();
        const QorVec3 offset = fly.position();
        if (QorMatrix* m = getObjSeqParams(kPartHead)) m->setTranslation(offset);
        spawnTimer -= getDeltaTime();
        if (spawnTimer <= 0.0f) {
            // Set afresh, not added to, so a long frame yields one splash and never a burst of
            // several. At a delta of 1 the splashes come in passes 1, 7, 13 and so on.
            spawnTimer = kBloodInterval;
            QorVec3 at = getPosition() + offset;
            at.x += randomFloatRange(-48.0f, 48.0f);
            // Between 160 and 208 above the flying offset; at the start, where the offset is 80,
            // that is 240 to 288 above the boss.
            at.y += 192.0f + randomFloatRange(-32.0f, 16.0f);
            // Two independent coin flips give a value from 0 to 3.
            uint32_t direction = 0;
            if ((randomInt(0) & 1u) == 0) direction |= 1u;
            if ((randomInt(0) & 1u) == 0) direction |= 2u;
            // Only the request depends on the screen; the effect below is made in either case.
            if (isPosInScreenRange(kBloodMargin, at)) bloodSplashRequest = 1;
            // Yields 0 or 2, never 1.
            const int32_t index = 2 * static_cast<int32_t>(randomInt(0) & 1u);
            if (BossShared::hasSceneLayer(kEffectLayer)) {
                EffVFX::cEffVfxCmm::SPtr blood =
                    EffVFX::cEffVfxCmm::create(at, direction, kBloodCategory, index, renderPass);
                addToSceneLayer(blood.get(), kEffectLayer, nullptr);
            }
        }
        // The finished track is gone from the motion. Testing here, after the offset was written,
        // keeps the last position and reports the end in the same frame.
        if (!fly.hasTrack(QorObjMotion::kPositionY)) break;
        co_await qorNextFrame();
    }
    setBattleState(kStateFlyAwayOver);

    while (!isBattleState(kStateRoomDemoOver)) co_await qorNextFrame();
    // The parts stay until the event has finished its room demo. After that the coroutine idles
    // for good, so it never returns to the choice of actions.
    for (uint32_t key : {kPartHead, kPartBase, kPartChain}) removeObjSeq(key);
    // The event ends the boss.
    for (;;) co_await qorNextFrame();
    co_return;
}
