/*
 * Moves a lift by working out where it should be and setting the speed that takes it there. The
 * constructor reads the cycle's shape from the parameter sheet, syncCycleTime takes the starting
 * phase from the shared timer, and move then advances that phase each frame. Alongside them
 * postProc turns the phase into a position through Cycle::offsetAt. The cycle length has to be
 * known before the phase can advance, so move is started only by syncCycleTime.
 */
#include "game/gimmick/stage/Gmk04.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/stage/GmkSync.h"

namespace Gmk04 {

namespace {

constexpr const char* kOsb = "Set04_01.osb";
constexpr uint32_t kSolidFlags = 0x10000;
const float kSolidBox[4] = {0.0f, -8.0f, 32.0f, 16.0f};
constexpr float kPi = std::numbers::pi_v<float>;

// Sheet entries: normal, then fast.
const char* const kEntries[8] = {"移動速度", "ターンにかける時間", "ターン中待機時間", "ターンする距離",
                                 "移動速度(速い)", "ターンにかける時間(速い)", "ターン中待機時間(速い)",
                                 "ターンする距離(速い)"};
// Paired by index with kEntries: the first four belong to variants 0-3, the last four to the fast
// variants 4-7.
const float kDefaults[8] = {60.0f, 0.8f, 0.6f, 12.0f, 160.0f, 0.6f, 0.1f, 16.0f};

const char* restLabel(uint32_t variant) { return (variant & 2u) != 0 ? "32_Vertical_Wait" : "32_Horizontal_Wait"; }

const char* moveLabel(uint32_t variant) {
    static const char* const labels[4] = {"32_Horizontal_Move_Slow", "32_Vertical_Move_Slow",
                                          "32_Horizontal_Move_Fast", "32_Vertical_Move_Fast"};
    // The upper half of the table is for fast lifts and the odd places for vertical ones: variant
    // 6 gives 2 + 1 = 3, the fast vertical label.
    return labels[(variant >= 4 ? 2 : 0) + ((variant & 2u) != 0 ? 1 : 0)];
}

}  // namespace

void Cycle::durations(float (&out)[8]) const {
    // The straight stretch is what remains after a turn distance at each end. With the normal
    // defaults and a distance of 32 that is 8 pixels, or 0.13 seconds.
    const float travel = (distance - 2.0f * turnDistance) / speed;
    const float values[8] = {turnTime / 2, travel, turnTime / 2, pause, turnTime / 2, travel, turnTime / 2, pause};
    std::copy(std::begin(values), std::end(values), out);
}

float Cycle::length() const {
    // Must stay equal to the sum of the eight durations, since the phase is wrapped by this and
    // split up by those. The defaults at distance 32 give 0.27 + 1.6 + 1.2, about 3.07 seconds.
    return 2.0f * (distance - 2.0f * turnDistance) / speed + 2.0f * turnTime + 2.0f * pause;
}

float Cycle::offsetAt(float phase) const {
    float lengths[8];
    durations(lengths);
    const float D = distance, Dt = turnDistance, run = distance - 2.0f * turnDistance;
    int segment = 6;
    float s = 0.0f;
    float left = phase;
    for (int i = 0; i < 8; ++i) {
        // A segment of no length (a fast lift of the shortest distance travels no straight
        // stretch) is passed over rather than divided by.
        if (!(lengths[i] > 0.0f)) continue;
        // A phase exactly on a border belongs to the next segment. With the defaults at distance
        // 32, phase 0.5 uses up the first 0.4 and leaves 0.1 in segment 1, three quarters of its
        // 0.133, so the offset is 12 + 8 * 0.75 = 18.
        if (left < lengths[i]) {
            segment = i;
            s = left;
            break;
        }
        left -= lengths[i];
    }
    const float L = lengths[segment];
    switch (segment) {
        // The segment lasts half of turnTime, so the sine runs from -1 to 0 and the offset from 0
        // to Dt. Each later case starts at the value where the one before it ended, which keeps
        // the lift from jumping.
        case 0: return Dt * (1.0f + std::sin(s * kPi / turnTime - kPi / 2.0f));
        case 1: return Dt + run * s / L;
        case 2: return (D - Dt) + Dt * std::sin(s * (kPi / 2.0f) / L);
        case 3: return D;
        case 4: return (D - Dt) + Dt * std::cos(s * (kPi / 2.0f) / L);
        case 5: return (D - Dt) - run * s / L;
        case 6: return L > 0.0f ? Dt - Dt * std::sin(s * (kPi / 2.0f) / L) : Dt;
        default: return 0.0f;
    }
}

cGmk04::cGmk04(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    if (a >= kVariantCount) {
        requestEnd();
        return;
    }
    variant_ = a;
    home = position;
    const int first = variant_ >= 4 ? 4 : 0;
    cycle.speed = GmkSync::sheetValue(kSheetTitle, kEntries[first]);
    cycle.turnTime = GmkSync::sheetValue(kSheetTitle, kEntries[first + 1]);
    cycle.pause = GmkSync::sheetValue(kSheetTitle, kEntries[first + 2]);
    cycle.turnDistance = GmkSync::sheetValue(kSheetTitle, kEntries[first + 3]);
    // At least 32, so that two turns of up to 16 fit and the straight stretch isn't negative; a b
    // of 0 also ends up here.
    cycle.distance = std::max(32.0f, static_cast<float>(b));
    createObjSeq(kOsb, 14, 0);
    playObjSeq(hashName(restLabel(variant_)), 0);
    addObjAdjust(kSolidBox, kSolidFlags, 0);
    startCo<&cGmk04::postProc>(this, kGroupUpdate);
    switchAction<&cGmk04::syncCycleTime>(this);
}

cGmk04::~cGmk04() = default;

QorVec3 cGmk04::target() const {
    const float g = cycle.offsetAt(phase);
    // The low two bits choose axis and direction, and the speed bit is masked off: variant 5 moves
    // like variant 1, towards smaller x.
    switch (variant_ & 3u) {
        case 0: return QorVec3(home.x + g, home.y, home.z);
        case 1: return QorVec3(home.x - g, home.y, home.z);
        case 2: return QorVec3(home.x, home.y + g, home.z);
        default: return QorVec3(home.x, home.y - g, home.z);
    }
}

void cGmk04::applyPathPosition(bool snap) {
    const QorVec3 to = target();
    if (snap) {
        setPosition(to);
        return;
    }
    const QorVec3 at = getPosition();
    // The whole gap to the target becomes the speed for one frame. As it is measured from the
    // actual position each time, a small error is made good on the next call instead of adding up.
    setSpeed(0, to.x - at.x, QorObjMotion::kNeverEnds);
    setSpeed(1, to.y - at.y, QorObjMotion::kNeverEnds);
}

void cGmk04::advancePhase() {
    // The phase is in seconds: at a step scale of 1, a delta of 1 adds 1/60.
    phase += getDeltaTime() / (60.0f * GmkSync::frameStepScale());
    if (phase >= cycleLength) phase = GmkSync::phaseWithin(phase, cycleLength);
}

QorCo cGmk04::syncCycleTime(QorTask::QorCoArgs&) {
    const uint32_t timer = hashName(kSyncTimer);
    // The first lift to get here starts the timer, and later ones join it at its present time. A
    // timer at 120 with a step scale of 1 means 2 seconds into the cycle. After this the lift
    // counts on by itself.
    if (!hasSyncTimer(timer)) resetSyncTimer(timer);
    cycleLength = cycle.length();
    phase = GmkSync::phaseWithin(getSyncTimer(timer) / (60.0f * GmkSync::frameStepScale()), cycleLength);
    playObjSeq(hashName(moveLabel(variant_)), 0);
    switchAction<&cGmk04::move>(this);
    co_return;
}

QorCo cGmk04::move(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        advancePhase();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk04::postProc(QorTask::QorCoArgs& args) {
    // Only the start is a jump; from then on the lift is moved by speeds.
    applyPathPosition(true);
    applyPathPosition(false);
    while (args.isEnd == 0) {
        co_await qorNextFrame();
        if (args.isEnd != 0) co_return;
        applyPathPosition(false);
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk04(position, a, b, c, d, e));
}

void registerGmk04ParamSheet() {
    std::vector<cParamEntry> entries(8);
    for (size_t i = 0; i < entries.size(); ++i) cParamEntry::initFloat(entries[i], kEntries[i], kDefaults[i]);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk04
