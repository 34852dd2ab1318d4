/*
 * Advances timed tracks over a table of components and hands the results to a parameter block. A
 * frame runs in a fixed order: update steps the tracks, turns the change of position into a
 * displacement and puts the old position back; the owner then sets the position it accepts; apply
 * records that position as the base of the next displacement and writes the block's matrix and
 * colours.
 */
#include "engine/core/QorObjMotion.h"

#include <cmath>

#include "engine/core/QorObjParams.h"

namespace {

constexpr float kInitialValues[QorObjMotion::kComponentCount] = {
    0.0f, 0.0f, 0.0f,              // position
    1.0f, 1.0f, 1.0f,              // scale
    0.0f, 0.0f, 0.0f,              // rotation
    1.0f, 1.0f, 1.0f, 1.0f,        // modulate colour
    0.0f, 0.0f, 0.0f, 0.0f,        // add colour
};

}  // namespace

double QorObjMotion::curveShare(int32_t curve, double u) {
    // The low two bits pick the shape, so an endless curve shares the formula of its finite twin
    // and may pass u = 1. Curve 6 is back at its start at u = 2, where 2 * 2 - 2 * 2 = 0.
    switch (curve & 3) {
    case 0: return u;
    case 1: return u * u;
    case 2: return 2.0 * u - u * u;
    default: return 4.0 * u - 4.0 * u * u;
    }
}

QorObjMotion::QorObjMotion() { reset(); }

QorObjMotion::~QorObjMotion() = default;

void QorObjMotion::reset() {
    displacement_ = {};
    previousPosition_ = {};
    for (int32_t i = 0; i < kComponentCount; ++i) {
        components_[i] = kInitialValues[i];
        componentPointers_[i] = &components_[i];
        rateFactors[i] = 1.0f;
        speedFactors[i] = 1.0f;
    }
    tracks_.clear();
}

void QorObjMotion::initForParams(QorObjParams* target) {
    reset();
    target_ = target;
}

bool QorObjMotion::startMove(int32_t component, int32_t curve, uint8_t absolute, float value, float duration) {
    if (component < 0 || component >= kComponentCount) return false;
    if (curve < kLinear || curve > kThereAndBackEndless) return false;
    if (!std::isfinite(value)) return false;

    float& c = components_[component];
    const float d = absolute != 0 ? value - c : value;
    // Taken in double so that start value plus distance comes back to the requested target.
    const double distance = absolute != 0 ? static_cast<double>(value) - c : static_cast<double>(value);
    const float t = duration;

    Track track;
    // The pairs solve distance = speed * t + acceleration * t * t / 2. For 100 units in 10 frames
    // they are 10 and 0, 0 and 2, 20 and -2, or 40 and -8; the last reaches 200 - 100 = 100 at
    // frame 5 and 400 - 400 = 0 at frame 10.
    switch (curve & 3) {
    case 0:
        track.speed = d / t;
        track.acceleration = 0.0f;
        break;
    case 1:
        track.speed = 0.0f;
        track.acceleration = 2.0f * d / (t * t);
        break;
    case 2:
        track.speed = 2.0f * d / t;
        track.acceleration = -2.0f * d / (t * t);
        break;
    default:
        track.speed = 4.0f * d / t;
        track.acceleration = -8.0f * d / (t * t);
        break;
    }

    // Durations of 0 come from callers and from data; a curve without a finite speed has no
    // steps to take, so its end is reached at once.
    if (!(t > 0.0f) || !std::isfinite(track.speed) || !std::isfinite(track.acceleration)) {
        // A track already running is dropped too, or the next update would carry the component
        // past the value set here.
        tracks_.erase(component);
        c = static_cast<float>(c + distance * curveShare(curve, 1.0));
        return true;
    }

    track.elapsed = 0.0f;
    // Only the lifetime becomes endless; curveDuration keeps t, which the closed form divides by.
    track.duration = curve <= kThereAndBack ? t : kNeverEnds;
    track.curve = curve;
    track.curveDuration = t;
    track.distance = distance;
    track.startValue = c;
    track.travelled = 0.0;
    track.exact = true;
    tracks_[component] = track;
    return true;
}

void QorObjMotion::stopMove(int32_t component) { tracks_.erase(component); }

void QorObjMotion::stopPositionMoves() {
    tracks_.erase(kPositionX);
    tracks_.erase(kPositionY);
    tracks_.erase(kPositionZ);
}

bool QorObjMotion::hasTrack(int32_t component) const { return tracks_.count(component) != 0; }

QorObjMotion::Track* QorObjMotion::insertTrack(int32_t component) {
    if (component < 0 || component >= kComponentCount) return nullptr;
    // An existing track keeps its current speed and acceleration. A new one has duration 0, so
    // unless the owner sets a duration, the next update steps it once and erases it.
    Track& track = tracks_[component];
    track.exact = false;
    return &track;
}

void QorObjMotion::setPosition(const QorVec3& position) {
    components_[kPositionX] = position.x;
    components_[kPositionY] = position.y;
    components_[kPositionZ] = position.z;
}

void QorObjMotion::update(float frameStep) {
    const float timeScale = target_ != nullptr ? target_->getTimeScale() : 1.0f;
    const float dt = timeScale * frameStep;

    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const int32_t index = it->first;
        Track& track = it->second;
        float& c = components_[index];
        const float rate = rateFactors[index];
        const float speedFactor = speedFactors[index];

        // Uses the speed from before this frame's acceleration. From rest with acceleration 2, the
        // frames move 1 and then 2 + 1 = 3, in total 4 = 2 * 2 * 2 / 2.
        const float speedStep = speedFactor * track.speed * dt;
        const float acceleration = track.acceleration * rate;
        float accelerationStep = 0.0f;
        if (acceleration != 0.0f) {
            accelerationStep = 0.5f * acceleration * dt * dt;
            // Kept current on exact tracks as well, so the plain sums can take over when a factor
            // changes.
            track.speed = track.speed + acceleration * dt;
        }
        track.elapsed = track.elapsed + rate * dt;

        // While both factors stay 1 the curve's closed form gives the same path without the
        // rounding that frame-by-frame sums collect, so a move ends on its end value.
        if (rate != 1.0f || speedFactor != 1.0f) track.exact = false;
        if (track.exact) {
            const double travelled =
                track.distance * curveShare(track.curve, static_cast<double>(track.elapsed) / track.curveDuration);
            // The value the curve left last frame. If the component still holds it, the new value
            // is set from the start; otherwise only this frame's share is added. A component
            // expected at 110 but held at 105 goes to 115 on a step of 10, not to 120.
            const float onCurve = static_cast<float>(track.startValue + track.travelled);
            if (c == onCurve) c = static_cast<float>(track.startValue + travelled);
            else c = c + static_cast<float>(travelled - track.travelled);  // the owner moved it meanwhile
            track.travelled = travelled;
        } else {
            c = c + speedStep;
            c = c + accelerationStep;
        }

        if (track.elapsed >= track.duration) it = tracks_.erase(it);
        else ++it;
    }

    // With a previous position of 10 and a track that moved it to 13, the displacement is 3 and
    // the position returns to 10 until the owner accepts a new one.
    const QorVec3 now = position();
    displacement_ = now - previousPosition_;
    setPosition(previousPosition_);
}

void QorObjMotion::apply() {
    previousPosition_ = position();
    if (target_ == nullptr) return;

    // With row vectors each call applies after the ones before it: scale, turns about X, Y and Z,
    // then the move. Translating last keeps the turns from swinging the position. Truncation
    // touches only the matrix, so fractions of slow moves still add up in the components.
    QorMatrix& local = target_->localMatrix;
    local.setScaling({components_[kScaleX], components_[kScaleY], components_[kScaleZ]});
    local.rotateX(components_[kRotationX]);
    local.rotateY(components_[kRotationY]);
    local.rotateZ(components_[kRotationZ]);
    // Whole units keep sprites on the pixel grid.
    local.translate({std::trunc(components_[kPositionX]), std::trunc(components_[kPositionY]),
                     std::trunc(components_[kPositionZ])});

    target_->modColor = {components_[kModColorR], components_[kModColorG], components_[kModColorB],
                         components_[kModColorA]};
    target_->addColor = {components_[kAddColorR], components_[kAddColorG], components_[kAddColorB],
                         components_[kAddColorA]};
}
