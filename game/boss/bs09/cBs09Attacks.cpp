// Boss 09's regular attacks between its sways: rubble torn up at one side and thrown across the
// room, the fly beam sweeping from one side to the other and back, the wide beam and the low
// thunder of the magic circle in either order, and the lance that breaks footings.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/Bs09Sound.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/bs09/cEffBs09OneShot.h"
#include "game/boss/bs09/cEshBs09.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"

namespace BS09 {

namespace {

using namespace Bs09Label;
using EshBs09::cEshBs09FlieBeam;
using EshBs09::cEshBs09FlieBeamCenter;
using EshBs09::cEshBs09LowerThunder;
using EshBs09::cEshBs09WideBeam;
using EshBs09::cEshBS09Rubble;

constexpr uint32_t kGroupSound = cBs09::kGroupCompanion;

enum : uint32_t {
    kPoseWideStandBy = 4,
    kPoseWide = 5,
    kPoseWideEnd = 6,
    kPoseBreakLeft = 7,
    kPoseBreakRight = 8,
    kPoseMagicStandBy = 9,
    kPoseMagic = 10,
    kPoseMagicEnd = 11,
    kPoseLowerStandBy = 12,
    kPoseLower = 13,
    kPoseLowerEnd = 14,
    kPoseThrowLeft = 18,
    kPoseThrowRight = 19,
};

constexpr cLabelWord kRubbleWindUp{"瓦礫飛ばし予兆時間"};
constexpr cLabelWord kRubbleMomentum{"瓦礫飛ばし勢い初期値"};
constexpr cLabelWord kRubbleMomentumGrowth{"瓦礫飛ばし時間経過で増える勢い倍率"};
constexpr cLabelWord kRubbleTime{"瓦礫飛ばし持続時間"};
constexpr cLabelWord kRubbleAfter{"瓦礫飛ばし余韻時間"};
constexpr cLabelWord kBeamTurn{"ハエビーム薙ぎ払い回転速度"};
constexpr cLabelWord kBeamStart{"ハエビーム薙ぎ払い初期角度"};
constexpr cLabelWord kBeamEnd{"ハエビーム薙ぎ払い終わり角度(普／難)"};
constexpr cLabelWord kBeamWarn{"ハエビーム薙ぎ払い予兆時間"};
constexpr cLabelWord kBeamGap{"ハエビーム次の薙ぎ払いまでの時間"};
constexpr cLabelWord kBeamAfter{"ハエビーム薙ぎ払い余韻時間"};
constexpr cLabelWord kBeamStraight{"ハエビームまっすぐ伸ばす時間"};
constexpr cLabelWord kBeamSweeps{"ハエビーム回数"};
constexpr cLabelWord kWideWarn{"ワイドビーム予兆時間"};
constexpr cLabelWord kWideTime{"ワイドビーム持続時間"};
constexpr cLabelWord kWideAfter{"ワイドビーム余韻時間"};
constexpr cLabelWord kWideAfterHard{"ワイドビーム余韻時間：難"};
constexpr cLabelWord kLanceAfter{"足場破壊ランス余韻時間"};

constexpr cLabelWord kVibRubble{"Bs09 瓦礫飛ばし"};
constexpr cLabelWord kVibBeam{"Bs09 ハエビーム"};
constexpr cLabelWord kVibWide{"Bs09 ワイドビーム"};
constexpr cLabelWord kVibLance{"Bs09 足場破壊ランス"};

constexpr std::pair<uint32_t, uint32_t> kWindUp{0xec9a46abu, 0x8001};
constexpr std::pair<uint32_t, uint32_t> kWindDown{0xff3c4875u, 0x8001};

// The sheet is read at each call, so loops with p2 or p3 in their condition look the value up
// again on every pass.
float p2(uint32_t name) { return getParamValue(kSheetP2, name); }
float p3(uint32_t name) { return getParamValue(kSheetP3, name); }

// The closing cues of a beam or thunder: one now, the other after `delay`.
void playPair(cWork& work, std::pair<uint32_t, uint32_t> first, std::pair<uint32_t, uint32_t> second, float delay) {
    Bs09Sound::play(work, first.first, first.second);
    Bs09Sound::play(work, second.first, second.second, delay);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rubble

QorCo cBs09::coActRubble(QorCoArgsSide& args) {
    // The sound coroutine is in a group that startAction does not stop. Without this cleanup, a
    // rubble attack cut short would leave it rumbling into the next action.
    auto cleanup = co_await qorCleanup([this] { stopCoroutines(kGroupSound); });
    const uint8_t side = args.side;
    attack = kAttackRubble;
    // This clock runs on from the wind-up into the throw, so the throwing time includes the first
    // 37 frames: a setting of 300 leaves about 263 for throwing. The wait between the two is not
    // counted.
    float elapsed = 0.0f;
    float lastVolley = 0.0f;
    // With the clock already at 37 or more when throwing begins, both the first volley and the
    // first piece come on the first pass.
    float lastPiece = -10.0f;
    uint8_t r = static_cast<uint8_t>(randomRange(0, 9));
    uint8_t k = 0;
    isFlyBeamActive = false;
    playPose(side == 1 ? kPoseBreakRight : kPoseBreakLeft);
    // The wind-up paces the break pose frame by frame.
    for (; elapsed < 37.0f; elapsed += getDeltaTime()) {
        // The parts get the same clock as the wind-up, which keeps the body in step with it.
        if (parts) parts->syncTime = elapsed;
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, p3(kRubbleWindUp));

    playPose(side == 1 ? kPoseThrowRight : kPoseThrowLeft);
    startCo<&cBs09::coPostRubbleSound>(this, kGroupSound);
    const float sign = side == 1 ? 1.0f : -1.0f;
    const bool hard = isHardBossDifficulty();
    while (elapsed < p2(kRubbleTime)) {
        if (elapsed - lastVolley > 2.0f) {
            // Strength rises in a straight line with time and is capped at 1. With a start of 0.4
            // and a growth of 0.5, halfway through gives 0.4 + 0.25 = 0.65.
            const float momentum =
                std::min(1.0f, p3(kRubbleMomentum) + p3(kRubbleMomentumGrowth) * elapsed / p2(kRubbleTime));
            // One rock from each of three bands of twenty: 0 to 19, 20 to 39 and 40 to 59. For r =
            // 5 the indices are 5, 32 and 59.
            for (uint8_t index : {r, static_cast<uint8_t>((r + 7) % 20 + 20), static_cast<uint8_t>((r + 14) % 20 + 40)})
                cEshBS09Rubble::create(getPosition(), index, side, hard, momentum, this);
            lastVolley = elapsed;
            // Steps of 3 share no factor with 20, so r passes through all twenty values before one
            // comes again.
            r = static_cast<uint8_t>((r + 3) % 20);
        }
        if (elapsed - lastPiece > 10.0f) {
            // Scatters the debris by a fixed pattern instead of chance. For k = 0, 1, 2 the value
            // d1 is -5, -2, 1, which puts the smoke at heights 14, 20 and 26.
            const int32_t d1 = static_cast<int8_t>(3 * k) % 10 - 5;
            const int32_t d2 = static_cast<int8_t>(6 * k) % 10 - 5;
            const QorVec3 offset(sign * 200.0f, 2.0f * static_cast<float>(d1) + 24.0f, 0.0f);
            EffBs09::cEffBs09Smoke::create(offset, this, 1);
            EffBs09::cEffBs09Piece::create(getPosition() + offset + QorVec3(static_cast<float>(d2), 0.0f, 0.0f),
                                           static_cast<uint8_t>(k & 1u));
            ++k;
            lastPiece = elapsed;
        }
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    // Stopped here so that the rumble ends with the throwing; the cleanup would let it last
    // through the closing wait.
    stopCoroutines(kGroupSound);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kRubbleAfter));
    startNextAction();
    co_return;
}

// Runs until its group is stopped. The frame wait sits in the loop's step, so the early continue
// waits a frame too, and the timer starts full so that the first rumble comes at once.
QorCo cBs09::coPostRubbleSound(QorTask::QorCoArgs&) {
    shakeCamera(2.0f, 24.0f);
    for (float timer = 24.0f;; co_await qorNextFrame()) {
        if (timer < 24.0f) {
            timer += getDeltaTime();
            continue;
        }
        Bs09Sound::rumble(0.5f, 24.0f, kVibRubble);
        shakeCamera(1.0f, 24.0f);
        Bs09Sound::play(*this, {{0xfe3e6f0bu, 0x8003}, {0xfe3de5e6u, 0x8001}});
        timer = 0.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// Fly beam

uint32_t cBs09::getFlyBeamStartAngle(uint8_t side) {
    // The two sides mirror each other around 500: a setting of 120 gives 620 on side 1 and 380 on
    // side 0. A setting above 500 wraps below zero here, and the caller's cast to a signed value
    // brings back the negative angle.
    const uint32_t start = getParamValueInt(kSheetP2, kBeamStart);
    return side == 1 ? 500u + start : 500u - start;
}

// Side 1 sweeps downwards and side 0 upwards, so the comparison turns round with the side. The end
// value is signed: with -100, side 1 is done below 400 and side 0 above 600. Column 1 of the sheet
// holds the hard value.
bool cBs09::isFlyBeamSweepDone(int32_t angle, uint8_t side) {
    const int32_t e = getParamValueShort(kSheetP2, kBeamEnd, isHardBossDifficulty() ? 1 : 0);
    return side == 1 ? angle < 500 + e : angle > 500 - e;
}

// Sets up the pose and the flags but starts no beam. The head's label and time are noted so that
// they can be taken up again later, with time 0 if the head has no player, and the footings are
// told which side is coming.
void cBs09::prepareFlyBeam(uint8_t side) {
    attack = kAttackFlyBeam;
    isFlyBeamActive = true;
    playPose(kPoseFly);
    savedHeadLabel = kPoses[kPoseFly][kHead];
    const QorObjSeq::QorPlayer* head = getObjSeqPlayer(headKey);
    savedHeadTime = head != nullptr ? head->time : 0.0f;
    if (Bs09FootingBlock* block = footings()) block->holdMode = side == 1 ? 1 : 2;
}

// The warning before the sweeps. It creates the beam's centre, shows it for the warning time and
// hands it to the first sweep.
QorCo cBs09::coActFlyBeamSlaughter(QorCoArgsSide& args) {
    const uint8_t side = args.side;
    attack = kAttackFlyBeam;
    isFlyBeamActive = true;
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    cEshBs09FlieBeamCenter::SPtr centre(cEshBs09FlieBeamCenter::create(getPosition(), this));
    float soundTimer = 0.0f;
    // The count starts at 19, so a warning time of 60 lasts 41 here.
    for (float elapsed = 19.0f; elapsed < p2(kBeamWarn); elapsed += getDeltaTime()) {
        if (soundTimer < 19.0f) {
            soundTimer += getDeltaTime();
        } else {
            Bs09Sound::play(*this, 0x712a59e3u, 0x8003);
            soundTimer = 0.0f;
        }
        if (centre) centre->fired = 1;
        co_await qorNextFrame();
    }
    // From here the sweeps hold the centre weakly, so they do not keep it alive and have to check
    // for it at each use.
    QorTWeakPointer<cWork> weak(centre.get());
    centre = nullptr;
    switchAction<&cBs09::coActFlyBeamSlaughterOnce>(this, side, weak, uint8_t{0});
    co_return;
}

// One sweep from one side. It fires straight for a while, then turns until isFlyBeamSweepDone, and
// either switches to a new run of itself from the other side or closes the attack.
QorCo cBs09::coActFlyBeamSlaughterOnce(QorCoArgscoActFlyBeamSlaughterOnce& args) {
    // Tells a regular end from a stop halfway. Only a stop clears isFlyBeamActive; on a handover
    // the cleanup must not reset the flag under the sweep that follows. It is declared before the
    // cleanup because the cleanup refers to it.
    bool handedOn = false;
    auto cleanup = co_await qorCleanup([this, &handedOn] {
        stopCoroutines(kGroupSound);
        if (!handedOn) isFlyBeamActive = false;
    });
    const uint8_t side = args.side;
    const auto showCentre = [&args] {
        if (auto* centre = dynamic_cast<cEshBs09FlieBeamCenter*>(args.centre.get())) centre->fired = 1;
    };
    attack = kAttackFlyBeam;
    isFlyBeamActive = true;
    float t = 0.0f;
    // The gap has to be more than 3, so the first beam leaves once t has moved past 0, not on the
    // very first pass.
    float lastBeam = -3.0f;
    int32_t angle = static_cast<int32_t>(getFlyBeamStartAngle(side));
    int32_t step = static_cast<int32_t>(getParamValueInt(kSheetP2, kBeamTurn));
    // The sign has to agree with isFlyBeamSweepDone; turning the other way, the angle would move
    // away from its end.
    if (side == 1) step = -step;
    startCo<&cBs09::coPostFlyBewamSound>(this, kGroupSound);

    for (; t < p2(kBeamStraight); t += getDeltaTime()) {
        if (t - lastBeam > 3.0f) {
            Bs09Sound::play(*this, 0xb60e0046u, 0x8001);
            cEshBs09FlieBeam::create(getPosition(), static_cast<uint32_t>(angle), this);
            lastBeam = t;
        }
        showCentre();
        co_await qorNextFrame();
    }
    // The clock carries over from the straight phase, so the rhythm of the beams does not break.
    // The angle turns per beam and not per frame: from 620 in steps of 10 with the end at 400,
    // side 1 fires 23 beams, the last at 400, and stops when the angle reaches 390.
    for (;;) {
        if (t - lastBeam > 3.0f) {
            cEshBs09FlieBeam::create(getPosition(), static_cast<uint32_t>(angle), this);
            lastBeam = t;
            angle += step;
        }
        showCentre();
        if (isFlyBeamSweepDone(angle, side)) break;
        t += getDeltaTime();
        co_await qorNextFrame();
    }
    stopCoroutines(kGroupSound);

    // With two sweeps set, count 0 leads to another and count 1 ends the attack. A setting of 0 or
    // 1 gives a single sweep.
    if (static_cast<uint32_t>(args.count) + 1 < getParamValueInt(kSheetP2, kBeamSweeps)) {
        for (t = 0.0f; t < p2(kBeamGap); t += getDeltaTime()) {
            showCentre();
            co_await qorNextFrame();
        }
        handedOn = true;
        // Copied out first, as args belongs to this coroutine and the switch brings in another
        // one.
        const QorTWeakPointer<cWork> centre = args.centre;
        const uint8_t count = static_cast<uint8_t>(args.count + 1);
        switchAction<&cBs09::coActFlyBeamSlaughterOnce>(this, static_cast<uint8_t>(1 - side), centre, count);
        co_return;
    }
    // The centre is shared by all sweeps, so it is closed only after the last one. The cast gives
    // null if it has already gone.
    if (auto* centre = dynamic_cast<cEshBs09FlieBeamCenter*>(args.centre.get())) centre->endBeamCenter();
    args.centre = nullptr;
    co_await qorCall<&QorWorkBase::waitProc>(this, 10.0f);
    playPose(kPoseFlyEnd);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kBeamAfter));
    handedOn = true;
    goToStay();
    co_return;
}

// The rumble is renewed on each pass for one frame, so it dies down as soon as the group is
// stopped. The timer starts empty because the sweep plays the same cue itself with its straight
// beams.
QorCo cBs09::coPostFlyBewamSound(QorTask::QorCoArgs&) {
    for (float timer = 0.0f;; co_await qorNextFrame()) {
        Bs09Sound::rumble(0.5f, 1.0f, kVibBeam);
        if (timer < 19.0f) {
            timer += getDeltaTime();
        } else {
            Bs09Sound::play(*this, 0xb60e0046u, 0x8001);
            timer = 0.0f;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Wide beam and lower thunder

QorCo cBs09::coActWideBeamStandBy(QorTask::QorCoArgs&) {
    attack = kAttackWideBeamStandBy;
    isFlyBeamActive = false;
    playPose(kPoseWideStandBy);
    playPair(*this, kWindUp, kWindDown, 30.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, 66.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kWideWarn));
    // Passing 0 means the wide beam comes first and the lower thunder follows it.
    startAction<&cBs09::coActWideBeam>(uint8_t{0});
    co_return;
}

// Either half of a pair. With followUp 0 it goes on to the thunder in mode 2; with 1 the thunder
// has already been, so it plays the closing pose and returns to the sway.
QorCo cBs09::coActWideBeam(QorCoArgscoActWideBeam& args) {
    cEshBs09WideBeam::SPtr beam;
    // Closes the beam if the action is stopped while it is out. After a regular end the pointer is
    // already null, so the beam is not ended twice.
    auto cleanup = co_await qorCleanup([&beam] {
        if (beam) beam->endBeam();
        beam = nullptr;
    });
    attack = kAttackWideBeam;
    playPose(kPoseWide);
    beam = cEshBs09WideBeam::SPtr(cEshBs09WideBeam::create(getPosition(), this));
    Bs09Sound::rumble(0.5f, p2(kWideTime), kVibWide);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kWideTime));
    if (beam) beam->endBeam();
    beam = nullptr;
    if (args.followUp == 0) {
        startAction<&cBs09::coActLowerThunder>(uint8_t{2}, QorTSharedPointer<cWork>());
        co_return;
    }
    playPose(kPoseWideEnd);
    playPair(*this, kWindDown, kWindUp, 38.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, 66.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(isHardBossDifficulty() ? kWideAfterHard : kWideAfter));
    goToStay();
    co_return;
}

QorCo cBs09::coActLowerThunderStandBy(QorTask::QorCoArgs&) {
    attack = kAttackLowerThunderStandBy;
    isFlyBeamActive = false;
    playPose(kPoseLowerStandBy);
    playPair(*this, kWindUp, kWindDown, 30.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, 66.0f);
    // The pair in the other order: mode 0 makes the thunder lead on to the wide beam.
    startAction<&cBs09::coActLowerThunder>(uint8_t{0}, QorTSharedPointer<cWork>());
    co_return;
}

// The mode tells where the thunder came from: 0 opens a pair and leads to the wide beam, 2 closes
// a pair, and 1 follows the broken lance, with the magic poses and a lance to send away.
QorCo cBs09::coActLowerThunder(QorCoArgscoActLowerThunder& args) {
    QorTWeakPointer<cEshBs09LowerThunder> thunder;
    // The thunder normally ends by itself and the action waits for that. This ends it early when
    // the action is stopped first.
    auto cleanup = co_await qorCleanup([&thunder] {
        if (cEshBs09LowerThunder* t = thunder.get()) t->endThunder();
    });
    const uint8_t mode = args.mode;
    attack = kAttackLowerThunder;
    playPose(mode == 1 ? kPoseMagic : kPoseLower);
    co_await qorCall<&QorWorkBase::waitProc>(this, 20.0f);
    thunder = cEshBs09LowerThunder::create(getPosition(), isHardBossDifficulty());
    while (thunder.get() != nullptr) co_await qorNextFrame();
    if (mode == 0) {
        startAction<&cBs09::coActWideBeam>(uint8_t{1});
        co_return;
    }
    playPose(mode == 1 ? kPoseMagicEnd : kPoseLowerEnd);
    if (mode != 1) playPair(*this, kWindDown, kWindUp, 38.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, mode == 1 ? 24.0f : 66.0f);
    if (mode == 1 && args.lance) {
        if (Bs09LanceState* lance = roomLinks().lanceState(*args.lance)) {
            // The broken footings may grow back only now, after the thunder. The mask comes from
            // the lance, so it is read before the lance is let go.
            if (Bs09FootingBlock* block = footings()) block->regrowBits |= lance->footingMask;
            lance->leaveRequest = true;
        }
        args.lance = nullptr;
    }
    goToStay();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Broken lance

QorCo cBs09::coActBrokenLance(QorTask::QorCoArgs&) {
    QorTSharedPointer<cWork> lance;
    bool handedOn = false;
    // Until the lance is handed on, this action has to see it out; afterwards the thunder action
    // does, and the cleanup must leave it alone.
    auto cleanup = co_await qorCleanup([&lance, &handedOn] {
        if (!handedOn && lance) roomLinks().startLanceOut(*lance);
        lance = nullptr;
    });
    attack = kAttackBrokenLance;
    isFlyBeamActive = false;
    playPose(kPoseMagicStandBy);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    lance = QorTSharedPointer<cWork>(roomLinks().createLance(getPosition(), this));
    // Without a lance or its state the break is skipped, and the thunder still follows, with an
    // empty pointer that it checks for.
    Bs09LanceState* state = lance ? roomLinks().lanceState(*lance) : nullptr;
    if (state != nullptr) {
        for (;;) {
            Bs09FootingBlock* block = footings();
            // The footing under the lance is looked up again on each pass, and the lance is
            // compared with the height tracked for it. The loop ends when the lance is down to
            // that height, or when there are no footings.
            if (block != nullptr) block->trackedIndex = roomLinks().lanceFootingBelow(*lance);
            if (block == nullptr || lance->getPosition().y <= block->trackedHeight) break;
            co_await qorNextFrame();
        }
        if (Bs09FootingBlock* block = footings()) {
            block->brokenBits |= state->footingMask;
            block->breakRequestBits |= state->footingMask;
        }
        Bs09Sound::play(*this, 0xe0b89336u, 0x8001);
        Bs09Sound::rumble(1.0f, 30.0f, kVibLance);
        while (!state->landed) co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, p2(kLanceAfter));
    handedOn = true;
    // A second reference keeps the lance alive while the local one is cleared and the next action
    // takes it over.
    QorTSharedPointer<cWork> held = lance;
    lance = nullptr;
    startAction<&cBs09::coActLowerThunder>(uint8_t{1}, held);
    co_return;
}

}  // namespace BS09
