/*
 * Keeps one timed wave per colour channel and turns it into a level between two bounds. update()
 * advances the waves and stores the levels in values_, and apply() then copies them into the
 * work's parameters, so update() has to come first in a frame. Channels without an entry are left
 * alone by both.
 */
#include "game/framework/work/cColorCycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorObjMotion.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorWorkBase.h"

namespace {

constexpr float kDefaults[cColorCycle::kChannelCount] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kPi = std::numbers::pi_v<float>;
// Periods shorter than a float's resolution would give an infinite angular speed.
constexpr float kSmallestPeriod = 1.1920929e-7f;

float& channelOf(QorObjParams& params, uint32_t channel) {
    switch (channel) {
    case 0: return params.modColor.r;
    case 1: return params.modColor.g;
    case 2: return params.modColor.b;
    case 3: return params.modColor.a;
    case 4: return params.addColor.r;
    case 5: return params.addColor.g;
    case 6: return params.addColor.b;
    default: return params.addColor.a;
    }
}

}  // namespace

cColorCycle::cColorCycle(QorObjParams* params) : params_(params) { std::copy(std::begin(kDefaults), std::end(kDefaults), values_); }

cColorCycle::~cColorCycle() = default;

void cColorCycle::reset() {
    std::copy(std::begin(kDefaults), std::end(kDefaults), values_);
    entries_.clear();
}

// Replaces a running pulse and restarts its phase and time. The wave repeats every pi radians, so
// a period of 20 advances pi/20 a frame and comes round after 20 frames.
void cColorCycle::setPulse(float period, float duration, float from, float to) {
    if (std::fabs(period) < kSmallestPeriod) period = 0.1f;
    CycleEntry entry;
    entry.angularSpeed = kPi / period;
    entry.minimum = std::clamp(from, 0.0f, 1.0f);
    entry.maximum = std::clamp(to, 0.0f, 1.0f);
    if (entry.minimum > entry.maximum) std::swap(entry.minimum, entry.maximum);
    entry.duration = duration;
    entry.squareWave = 1;
    entries_[kModulateAlpha] = entry;
}

void cColorCycle::update() {
    if (entries_.empty()) return;
    const float scale = QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
    // The cycle follows the work's own time scale as well as the global frame step; either one
    // missing counts as 1.
    const float dt = (params_ != nullptr ? params_->getTimeScale() : 1.0f) * scale;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const uint32_t channel = it->first;
        CycleEntry& entry = it->second;
        entry.elapsed += dt;
        entry.phase += entry.angularSpeed * dt;
        if (entry.phase >= kPi) entry.phase -= kPi;
        // Cosine starts the modulate channels at their maximum and sine starts the add channels at
        // their minimum.
        const float wave = channel < 4 ? std::fabs(std::cos(entry.phase)) : std::fabs(std::sin(entry.phase));
        float& value = values_[channel];
        value = wave * (entry.maximum - entry.minimum) + entry.minimum;
        // The threshold is the midpoint of the two levels, so that a blink between two visible
        // levels switches too.
        if (entry.squareWave != 0) value = value > (entry.maximum + entry.minimum) * 0.5f ? entry.maximum : entry.minimum;
        // The comparison is strict: at a step of 1 a duration of 10 shows ten updates and ends in
        // the eleventh.
        if (entry.duration >= 0.0f && entry.elapsed > entry.duration) {
            value = kDefaults[channel];
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void cColorCycle::apply(const QorObjMotion* motion) {
    if (params_ == nullptr) return;
    for (const auto& [channel, entry] : entries_) {
        // Relies on the motion's colour components following kModColorR in the same order as the
        // channels.
        if (motion != nullptr && motion->hasTrack(QorObjMotion::kModColorR + static_cast<int32_t>(channel))) continue;
        channelOf(*params_, channel) = values_[channel];
    }
}
