#pragma once
// Pulses or blinks the colour channels of one work without a coroutine of its own: the work's
// per-frame step advances the cycle and applies it after the motion has written the colours.
// Channels 0-3 are the modulate colour (r, g, b, a), 4-7 the add colour.
#include <cstdint>
#include <map>

class QorObjMotion;
class QorObjParams;

class cColorCycle {
public:
    static constexpr uint32_t kChannelCount = 8;
    static constexpr uint32_t kModulateAlpha = 3;

    struct CycleEntry {
        float angularSpeed = 0.0f;  // radians per frame
        float minimum = 0.0f;
        float maximum = 1.0f;
        float duration = -1.0f;  // frames; negative never ends
        float phase = 0.0f;      // radians
        float elapsed = 0.0f;    // frames
        uint8_t squareWave = 0;
    };

    explicit cColorCycle(QorObjParams* params);
    virtual ~cColorCycle();

    // Every channel back to its default and every entry gone.
    void reset();
    // Blinks the modulate alpha between from and to (clamped to [0, 1], the smaller one the
    // minimum): one on-off cycle per period frames, for duration frames.
    void setPulse(float period, float duration, float from, float to);

    void update();
    // Writes the channels with an entry into the parameters' colours, except those whose colour
    // component the motion is moving by a track of its own.
    void apply(const QorObjMotion* motion);

    float value(uint32_t channel) const { return values_[channel]; }
    const std::map<uint32_t, CycleEntry>& entries() const { return entries_; }

private:
    QorObjParams* params_;
    std::map<uint32_t, CycleEntry> entries_;
    float values_[kChannelCount];
};
