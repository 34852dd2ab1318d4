#pragma once
// The keyboard input engine: one state record per input device (the keyboard, id 0, and every
// pad found, ids 16 and up), polled once per frame with key-repeat counters, and the three event
// queues that the frame window fills and the window toolkit drains.
#include "engine/app/QorInputEvents.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSingleton.h"
#include "platform/os/RecursiveLock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct QorInputDevice {
    static constexpr uint32_t kCodeCount = 128;
    struct Slot {
        uint8_t data[16] = {};
        float timer = 0.0f;  // advances by the frame-step scale every frame
    };

    uint32_t id = 0;
    uint8_t previous[kCodeCount] = {};
    uint8_t current[kCodeCount] = {};
    uint8_t repeat[kCodeCount] = {};
    // First stick X, second stick X, first stick Y, second stick Y; -1 to 1, up positive.
    float analog[4] = {0, 0, 0, 0};
    QorKEMString name;
    Slot slots[4];
    uint32_t finalWord = 0;

    // Keeps what was held as the previous state and reads everything as released.
    void release();
};

class QorSInputEng : public QorTSingleton<QorSInputEng> {
public:
    static constexpr uint32_t kKeyboardId = 0;
    static constexpr uint32_t kFirstPadId = 16;
    static constexpr uint32_t kKeyboardCodeCount = 83;

    // Reads the top bit (0x8000) of a virtual key's asynchronous state.
    using KeyStateReader = std::function<uint16_t(uint32_t virtualKey)>;

    QorSInputEng();
    ~QorSInputEng() override;

    // The virtual key of keyboard input code 0-82, and the first input code of a virtual key
    // (0 when no code reads it).
    static uint32_t virtualKeyOfCode(uint32_t code);
    static uint32_t codeOfVirtualKey(uint32_t virtualKey);

    void addDevice(uint32_t id, const QorKEMString& name);
    // The record of a device, or the all-zero default record when the id is unknown.
    const QorInputDevice& device(uint32_t id) const;
    QorInputDevice* findDevice(uint32_t id);

    // The per-frame poll: timers, the keyboard (while the window is active), the pads, the
    // repeat counters, and the release of what cannot be read this frame.
    void pollKeyboard();

    void addKeyEvent(const QorKeyEvent& event);
    void addTextEvent(const QorTextEvent& event);
    void addPointerEvent(const QorPointerEvent& event);
    // Hands the queued events over and empties the queues, under the input lock.
    void takeEvents(std::vector<QorPointerEvent>& pointer, std::vector<QorTextEvent>& text,
                    std::vector<QorKeyEvent>& keys);

    os::RecursiveLock& inputLock() { return inputLock_; }

    // Set by the frame window.
    void setActive(bool active) { active_ = active; }
    void setMinimized(bool minimized) { minimized_ = minimized; }
    bool isActive() const { return active_; }
    bool isMinimized() const { return minimized_; }

    void setKeyStateReader(KeyStateReader reader) { keyStateReader_ = std::move(reader); }
    // The application's frame-step scale; the application keeps it current.
    float frameStepScale = 1.0f;

    uint8_t repeatDelay = 16;
    uint8_t repeatInterval = 3;

private:
    os::RecursiveLock inputLock_;
    std::vector<QorPointerEvent> pointerEvents_;
    std::vector<QorTextEvent> textEvents_;
    std::vector<QorKeyEvent> keyEvents_;
    std::map<uint32_t, QorInputDevice> devices_;
    QorInputDevice defaultDevice_;
    bool active_ = true;
    bool minimized_ = false;
    KeyStateReader keyStateReader_;
};
