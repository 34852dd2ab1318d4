#pragma once
// Timed motions of one object-parameter block: each track moves one of seventeen components by a
// distance over a number of frames along one of eight curves. Position tracks do not move the
// position themselves; they yield a per-frame displacement that the owner applies (after its map
// collision, for instance) before the motion writes the block's local matrix and colours.
#include <cstdint>
#include <map>

#include "engine/core/QorVec3.h"

class QorObjParams;

class QorObjMotion {
public:
    static constexpr int32_t kComponentCount = 17;

    enum Component : int32_t {
        kPositionX = 0, kPositionY, kPositionZ,
        kScaleX, kScaleY, kScaleZ,
        kRotationX, kRotationY, kRotationZ,
        kModColorR, kModColorG, kModColorB, kModColorA,
        kAddColorR, kAddColorG, kAddColorB, kAddColorA,
    };

    enum Curve : int32_t {
        kLinear = 0,        // constant speed
        kAccelerate = 1,    // from rest
        kDecelerate = 2,    // to rest
        kThereAndBack = 3,  // out to the distance at half time, back at the end
        kLinearEndless = 4,
        kAccelerateEndless = 5,
        kDecelerateEndless = 6,  // turns back after the duration
        kThereAndBackEndless = 7,
    };

    // The duration of a track that never ends.
    static constexpr float kNeverEnds = 3.4028235e38f;

    struct Track {
        float speed = 0.0f;         // units per frame
        float acceleration = 0.0f;  // units per frame squared
        float elapsed = 0.0f;       // frames
        float duration = 0.0f;      // frames

        // The curve's own description, from which the travelled distance is known exactly
        // while the component's factors stay 1; a track without a curve (exact false) is
        // stepped by the plain sums.
        int32_t curve = 0;
        float curveDuration = 0.0f;
        double distance = 0.0;
        float startValue = 0.0f;
        double travelled = 0.0;
        bool exact = false;
    };

    QorObjMotion();
    ~QorObjMotion();
    // Component pointers refer into the motion itself, so a motion stays where it was built.
    QorObjMotion(const QorObjMotion&) = delete;
    QorObjMotion& operator=(const QorObjMotion&) = delete;

    // Resets to the initial state and binds to the target (not owned; null for none).
    void initForParams(QorObjParams* target);

    // Starts or replaces the track of a component. With the absolute flag the value is a target,
    // otherwise a distance. A duration that is not positive, or one so short that the curve has no
    // finite speed, sets the component to the curve's end value at once and leaves no track.
    // Returns false, changing nothing, for a component or curve outside the tables or a value
    // that is not a number.
    bool startMove(int32_t component, int32_t curve, uint8_t absolute, float value, float duration);
    // The component keeps the value it has reached.
    void stopMove(int32_t component);
    void stopPositionMoves();
    bool hasTrack(int32_t component) const;
    // The component's track, inserted empty when it has none, for owners that set speeds and
    // accelerations themselves: such a track is stepped by plain sums of its speed and
    // acceleration, never by a curve. Null for a component outside the table.
    Track* insertTrack(int32_t component);

    // One frame of every track, scaled by the target's world time scale times the frame step
    // (the application's frame-step scale, 1.0).
    void update(float frameStep = 1.0f);
    // Writes scale, rotation and the position truncated to whole units into the target's local
    // matrix, and the colours into its colours.
    void apply();

    QorObjParams* target() const { return target_; }
    const QorVec3& displacement() const { return displacement_; }
    const QorVec3& previousPosition() const { return previousPosition_; }
    float component(int32_t index) const { return components_[index]; }
    void setComponent(int32_t index, float value) { components_[index] = value; }
    // Sets the accepted position (components 0 to 2).
    void setPosition(const QorVec3& position);
    QorVec3 position() const { return {components_[0], components_[1], components_[2]}; }
    float* componentPointer(int32_t index) const { return componentPointers_[index]; }

    // Per component, initially 1: the rate factor scales the acceleration and the elapsed time,
    // the speed factor scales the speed term.
    float rateFactors[kComponentCount];
    float speedFactors[kComponentCount];

    const std::map<int32_t, Track>& tracks() const { return tracks_; }
    // The share of its distance a track's curve has covered at u = elapsed / curveDuration (0 to
    // 1). Every shape is 1 at u = 1 except the one that returns, which is 0 there.
    static double curveShare(int32_t curve, double u);

private:
    void reset();

    QorObjParams* target_ = nullptr;
    QorVec3 displacement_;
    QorVec3 previousPosition_;
    float components_[kComponentCount];
    float* componentPointers_[kComponentCount];
    std::map<int32_t, Track> tracks_;
};
