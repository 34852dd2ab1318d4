#pragma once
// The game-pad service: finds attached pads (every two seconds, on the main thread, where the
// pad layer must run) and polls the known pads once per frame into the keyboard engine's device
// records as 48 digital input codes and four analogue values. Pads keep their device id, 16 and
// up in the order found, for the whole run; an unplugged pad reads as released.
#include "engine/core/QorSingleton.h"
#include "platform/input/PadSystem.h"
#include "platform/os/RecursiveLock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class QorSInputEng;

class QorSDirectInput : public QorTSingleton<QorSDirectInput> {
public:
    static constexpr uint32_t kPadCodeCount = 48;
    static constexpr std::chrono::milliseconds kEnumeratePeriod{2000};

    QorSDirectInput();
    ~QorSDirectInput() override;

    // Starts the pad layer and looks for pads at once; without the layer the game has the
    // keyboard only.
    void start(QorSInputEng* inputEngine);
    bool isStarted() const { return padSystem_ != nullptr; }

    // Polls every known pad; looks for new pads first when the period has passed.
    void pollDevices();
    // Looks for newly attached pads now.
    void enumerateDevices();
    bool isKnownDevice(const pad::InstanceId& instance) const;
    size_t padCount() const { return pads_.size(); }

    // The pad input codes of one state record: 0-31 buttons, 32-43 axis thresholds, 44-47 the
    // first hat.
    static void padCodes(const pad::JoyState& state, uint8_t (&codes)[kPadCodeCount]);

private:
    std::unique_ptr<pad::PadSystem> padSystem_;
    std::vector<std::unique_ptr<pad::PadDevice>> pads_;  // index i has device id 16 + i
    QorSInputEng* inputEngine_ = nullptr;
    os::RecursiveLock deviceLock_;
    std::chrono::steady_clock::time_point lastEnumeration_{};
};
