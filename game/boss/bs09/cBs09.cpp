/*
 * Runs boss 09 through its waiting sway, its choice of attacks, the freezing of its head and its
 * death. coActStay sways the boss for the stay time and then calls startNextAction, which starts
 * the attack for actionIndex and stores the step after it. A pose is split between the boss, which
 * plays the head cell, and its parts, which get the rest. headLabel links poses to the freeze: it
 * holds the plain label, from which the freeze methods work out what to show. Both the sway and
 * the death shake are measured from homePosition.
 */
#include "game/boss/bs09/cBs09.h"

#include <cfloat>
#include <cmath>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/Bs09Sound.h"
#include "game/boss/bs09/cEffBs09OneShot.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"

namespace BS09 {

namespace {

using namespace Bs09Label;
using M = QorObjMotion;

constexpr HitParam::LifeRecord kLife{216.0f, 0};
constexpr HitParam::LifeRecord kLifeHard{256.0f, 0};

}  // namespace

const QorVec3 cBs09::kStartPoint(29160.0f, 1112.0f, 0.0f);

// A flat figure eight of 144 frames, 12 frames a place.
const QorVec3 cBs09::kStaySwayOffsets[12] = {
    {0, 0, 0},  {-11, -3, 0}, {-25, -5, 0}, {-32, 0, 0}, {-25, 5, 0}, {-11, 3, 0},
    {0, 0, 0},  {11, -3, 0},  {25, -5, 0},  {32, 0, 0},  {25, 5, 0},  {11, 3, 0},
};

// The constructor keeps the address of the result in the hit parameters, so the records need
// static lifetime.
const HitParam::LifeRecord& cBs09::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

cBs09::cBs09(const QorVec3& start) : cBsWork(0, 0, 0, 0, 0) {
    subKind = kSubKind;
    bossId = kBossId;
    headKey = kPartKeys[kHead];
    placeAt(start);
    homePosition = start;
    anchorPosition = start;

    parts = cBs09Parts::SPtr(new cBs09Parts(this));
    parts->layerIndex = kSceneLayer;
    addToSceneLayer(parts.get(), kSceneLayer, nullptr);

    // Only the head is a sprite of the boss itself, and it is created under headKey, which
    // therefore has to be set first.
    createObjSeq(kOsb, 12, headKey);
    movement().centerOffset.y += 48.0f;

    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &lifeRecordFor(isHardBossDifficulty());
    hit.life = hit.lifeRecord->maxLife;
}

// These are works of their own, so each is asked to end before its pointer is dropped.
cBs09::~cBs09() {
    if (footingMaster) footingMaster->requestEnd();
    footingMaster = nullptr;
    if (bgCloud) bgCloud->requestEnd();
    if (parts) parts->requestEnd();
    bgCloud = nullptr;
    parts = nullptr;
}

// Without a master the link is not called, which matters because calling an empty std::function
// throws. The link may also answer null, so callers test the result.
Bs09FootingBlock* cBs09::footings() const {
    return footingMaster ? roomLinks().footingBlock(*footingMaster) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Poses

void cBs09::playPose(uint32_t pose) {
    if (pose >= static_cast<uint32_t>(kPoseCount)) return;
    const PoseRow& row = kPoses[pose];
    const auto body = [&](Column c) {
        if (parts) parts->setPartAnim(row[c], kPartKeys[c]);
    };
    // Each column goes out once, the head between the two lists; a new column has to join one of
    // them or no pose will change it.
    for (Column c : {kWing, kHip, kArm, kBody, kHorn}) body(c);
    playHeadPose(pose);
    for (Column c : {kWaist, kCrown, kHand}) body(c);
}

void cBs09::playHeadPose(uint32_t pose) {
    if (pose >= static_cast<uint32_t>(kPoseCount)) return;
    const uint32_t label = kPoses[pose][kHead];
    if (label == kKeep) return;
    // A hidden head leaves headLabel at the last label shown.
    if (label == 0) {
        setObjSeqVisible(false, headKey);
        return;
    }
    setObjSeqVisible(true, headKey);
    headLabel = label;
    playObjSeq(getHeadLabelVariant(label), headKey);
}

uint32_t cBs09::getHeadLabelVariant(uint32_t label) const { return selectHeadLabelVariant(label, frozenPose ? 1 : 0); }

// Column 0 gives the plain label and any other column the frozen one: head_wide with column 1
// gives head_wide_f. An unlisted label comes back unchanged.
uint32_t cBs09::selectHeadLabelVariant(uint32_t label, uint32_t column) {
    for (const FrozenPair& pair : kHeadFrozen)
        if (pair.label.word == label) return column == 0 ? pair.label.word : pair.frozen.word;
    return label;
}

// True means that the frozen label can take over at the plain label's time. It is false for
// unlisted labels and for those that freeze to kFlies0, such as head_fry.
bool cBs09::hasFrozenHeadVariant(uint32_t label) {
    for (const FrozenPair& pair : kHeadFrozen)
        if (pair.label.word == label) return pair.frozen.word != kFlies0.word;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Between actions

void cBs09::startNextAction() {
    HitParam::cHitParams& hit = *getHitParams();
    const float maxLife = hit.lifeRecord != nullptr ? hit.lifeRecord->maxLife : 0.0f;
    // Taken once, at the first choice made with life under 40 percent: below 86.4 of 216, or 102.4
    // of 256 on hard. The normal cycle then resumes at the left fly beam, whatever step was due.
    if (hit.life < 0.4f * maxLife && !deathScytheDone) {
        actionIndex = kStepFlyBeamLeft;
        deathScytheDone = true;
        startAction<&cBs09::coActDeathScythe>();
        return;
    }
    // The action of each step and the step after it; any other value starts nothing.
    struct Step {
        uint8_t value;
        void (*start)(cBs09*);
        uint8_t next;
    };
    // The fly beam runs in the action group, its side's preparations made once the groups stop.
    static constexpr auto startFlyBeam = [](cBs09* self, uint8_t side) {
        self->stopCoroutines(kGroupAction);
        self->stopCoroutines(kGroupStay);
        self->stopCoroutines(kGroupAction2);
        self->prepareFlyBeam(side);
        self->startCo<&cBs09::coActFlyBeamSlaughter>(self, kGroupAction, side);
    };
    // Followed through next, the cycle is rubble right, fly beam left, beam or thunder, rubble
    // left, fly beam right, broken lance, and round again.
    static constexpr Step kSteps[] = {
        {kStepRubbleRight, [](cBs09* self) { self->startAction<&cBs09::coActRubble>(uint8_t{kSideRight}); },
         kStepFlyBeamLeft},
        {kStepFlyBeamLeft, [](cBs09* self) { startFlyBeam(self, kSideLeft); }, kStepBeamOrThunder},
        {kStepBeamOrThunder,
         [](cBs09* self) {
             // The wide beam one time in three, the lower thunder two.
             if (randomRange(0, 2) == 0) self->startAction<&cBs09::coActWideBeamStandBy>();
             else self->startAction<&cBs09::coActLowerThunderStandBy>();
         },
         kStepRubbleLeft},
        {kStepRubbleLeft, [](cBs09* self) { self->startAction<&cBs09::coActRubble>(uint8_t{kSideLeft}); },
         kStepFlyBeamRight},
        {kStepFlyBeamRight, [](cBs09* self) { startFlyBeam(self, kSideRight); }, kStepBrokenLance},
        {kStepBrokenLance, [](cBs09* self) { self->startAction<&cBs09::coActBrokenLance>(); }, kStepRubbleRight},
    };
    static_assert(BossDispatch::isIndexedByValue(kSteps), "the rows are indexed by step");
    const Step* step = BossDispatch::rowAt(kSteps, actionIndex);
    if (step == nullptr) return;
    step->start(this);
    actionIndex = step->next;
}

QorCo cBs09::coActStay(QorTask::QorCoArgs&) {
    cBs09Neck::SPtr neck;
    bool finished = false;
    // If the stay is cut short, finished is still false, and this ends the neck and puts the boss
    // back home. It refers to neck and finished, so both are declared before it.
    auto cleanup = co_await qorCleanup([this, &neck, &finished] {
        if (finished) return;
        if (neck) neck->requestEnd();
        neck = nullptr;
        placeAt(homePosition);
    });
    anchorPosition = homePosition;
    isFlyBeamActive = false;
    attack = kAttackNone;
    playPose(kPoseStay);
    neck = cBs09Neck::SPtr(new cBs09Neck(this));
    neck->layerIndex = kSceneLayer;
    addToSceneLayer(neck.get(), kSceneLayer, nullptr);
    if (Bs09FootingBlock* block = footings()) block->holdMode = 0;

    const float stayTime = getParamValue(kSheetP2, kStayTime);
    float t = 0.0f;
    for (float elapsed = 0.0f; elapsed < stayTime;) {
        // At t = 30 the step is 2, so the offset is (-25, -5); at t = 144 it is 12, which wraps to
        // place 0. Offsets are added to homePosition and so never build up.
        const uint32_t step = static_cast<uint32_t>(std::floor(t / 12.0f));
        neck->swayIndex = static_cast<uint8_t>((step % 256) % 12);
        if (parts) parts->syncTime = t;
        placeAt(homePosition + kStaySwayOffsets[step % 12]);
        t += getDeltaTime();
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    neck->requestEnd();
    neck = nullptr;
    // Set before the next action starts, so that the cleanup cannot move the boss home under it.
    finished = true;
    startNextAction();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The freeze: only the head's labels change

void cBs09::onFreezeStart() {
    // Set first, because getHeadLabelVariant reads it. The time is saved before the frozen label
    // plays, since onFreezeEnd may need to return to it.
    frozenPose = true;
    savedHeadLabel = headLabel;
    savedHeadTime = BossShared::partTime(*this, headKey);
    if (savedHeadLabel != 0) {
        if (hasFrozenHeadVariant(savedHeadLabel))
            BossShared::playFromTime(*this, headKey, getHeadLabelVariant(savedHeadLabel), savedHeadTime);
        else
            playObjSeq(getHeadLabelVariant(savedHeadLabel), headKey);
    }
    stopCoroutines(kGroupBlink);
}

void cBs09::onFreezeBlink() { startCo<&cBs09::coPostFreezeBlink>(this, kGroupBlink); }

QorCo cBs09::coPostFreezeBlink(QorTask::QorCoArgs&) {
    // With a delta of 1, four passes count the timer up and the fifth swaps the label, starting
    // with the plain one. The column is passed directly because frozenPose stays true throughout.
    float timer = 0.0f;
    uint32_t column = 0;
    while (isFrozen()) {
        if (timer < 4.0f) {
            timer += getDeltaTime();
        } else {
            BossShared::playFromTime(*this, headKey, selectHeadLabelVariant(headLabel, column),
                                     BossShared::partTime(*this, headKey));
            column ^= 1u;
            timer = 0.0f;
        }
        co_await qorNextFrame();
    }
    co_return;
}

void cBs09::onFreezeEnd() {
    frozenPose = false;
    // Outside the fly beam the current label carries on from the head's present time, or from 0 if
    // it has no matching variant. During the beam the label and time saved at the start of the
    // freeze come back.
    if (!isFlyBeamActive) {
        if (headLabel == 0) return;
        const float at = hasFrozenHeadVariant(headLabel) ? BossShared::partTime(*this, headKey) : 0.0f;
        BossShared::playFromTime(*this, headKey, getHeadLabelVariant(headLabel), at);
    } else {
        BossShared::playFromTime(*this, headKey, getHeadLabelVariant(savedHeadLabel), savedHeadTime);
    }
}

// ---------------------------------------------------------------------------------------------
// Death

void cBs09::onDead() {
    if (!death_.take()) return;
    cBsWork::onDead();
    startAction<&cBs09::coActDead, kGroupAction>();
}

QorCo cBs09::coActDead(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    float t = 0.0f;
    // Lets the first sound play at t = 0; with a delta of 1 the five fall at 0, 2, 4, 6 and 8.
    float lastBlood = -2.0f;
    uint8_t count = 0;
    playPose(kPoseDeath);
    co_await qorCall<&QorWorkBase::waitProc>(this, 90.0f);

    playObjSeq(kHeadDeath2, headKey);
    for (; t < 65.0f; t += getDeltaTime()) {
        if (t - lastBlood >= 2.0f && count < 5) {
            Bs09Sound::play(*this, 0x09136c03u, 0x8001);
            ++count;
            lastBlood = t;
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);

    t = 0.0f;
    lastBlood = -5.0f;
    count = 0;
    // Starts half full, so the first beat comes after about 10 frames and later ones about 21
    // apart. The timer is shared by both loops below.
    float beatTimer = 10.0f;
    const auto heartBeat = [this, &beatTimer] {
        if (beatTimer < 20.0f) {
            beatTimer += getDeltaTime();
        } else {
            Bs09Sound::play(*this, 0x68db1fcdu, 0x8001);
            beatTimer = 0.0f;
        }
    };
    for (; t < 30.0f; t += getDeltaTime()) {
        if (t - lastBlood >= 3.0f) {
            EffBs09::cEffBs09DieBlood::create(getPosition(), count);
            ++count;
            lastBlood = t;
        }
        heartBeat();
        co_await qorNextFrame();
    }

    setSpeed(M::kPositionY, -0.5f, FLT_MAX);
    shakeCamera(1.0f, 420.0f);
    Bs09Sound::rumble(0.5f, 420.0f, kVibDeath);
    uint8_t jitter = static_cast<uint8_t>(randomRange(0, 10));
    // The test below is strict, so the sounds start on the second pass. As t is not reset, this
    // loop lasts about 390 frames, not 420.
    float lastSound = t - 24.0f;
    for (; t < 420.0f; t += getDeltaTime()) {
        ++jitter;
        const QorVec3 p = getPosition();
        // The shift in x runs from -5 to 4: jitter 1, 2, 3 gives -2, 1, 4. Taking x from
        // homePosition stops drift, while the current y keeps the vertical movement.
        placeAt(QorVec3(homePosition.x + static_cast<float>((3 * jitter) % 10) - 5.0f, p.y, p.z));
        if (t - lastBlood >= 3.0f) {
            EffBs09::cEffBs09DieBlood::create(getPosition(), count);
            if (count % 2 == 1) Bs09Sound::play(*this, 0x68db1fcdu, 0x8001);
            ++count;
            lastBlood = t;
        }
        if (t - lastSound > 24.0f) {
            Bs09Sound::play(*this, {{0xefd56260u, 0x8002}, {0xefd562edu, 0x8003}, {0xefd6ab31u, 0x8004},
                                    {0xefd4d9c8u, 0x8001}});
            lastSound = t;
        }
        heartBeat();
        anchorPosition = getPosition();
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    if (parts) parts->debris = 0;
    requestEnd();
    co_return;
}

}  // namespace BS09
