/*
 * Keeps input in two separate forms: the state of keys and pads, sampled by pollKeyboard, and
 * queues of key, text and pointer events, which wait for takeEvents. kKeyTable serves both: the
 * poll reads it from code to virtual key, and codeOfVirtualKey searches it backwards for key
 * events. inputLock_ guards the queues and not the device records. A poll must read the devices
 * before it counts repeats, and it releases the unread ones last.
 */
#include "engine/app/QorSInputEng.h"

#include "engine/app/QorSDirectInput.h"
#include "engine/core/QorPlatformGlobals.h"
#include "platform/window/VirtualKey.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

namespace vk = wnd::vk;

// Keyboard input code -> virtual key. Code 34 reads the Delete key a second time; no key event
// carries it, since the reverse lookup finds 33 first.
constexpr uint32_t kKeyTable[QorSInputEng::kKeyboardCodeCount] = {
    vk::kNone,
    vk::letter('A'), vk::letter('B'), vk::letter('C'), vk::letter('D'), vk::letter('E'), vk::letter('F'),
    vk::letter('G'), vk::letter('H'), vk::letter('I'), vk::letter('J'), vk::letter('K'), vk::letter('L'),
    vk::letter('M'), vk::letter('N'), vk::letter('O'), vk::letter('P'), vk::letter('Q'), vk::letter('R'),
    vk::letter('S'), vk::letter('T'), vk::letter('U'), vk::letter('V'), vk::letter('W'), vk::letter('X'),
    vk::letter('Y'), vk::letter('Z'),
    vk::kEnter, vk::kLeft, vk::kRight, vk::kUp, vk::kDown, vk::kTab, vk::kDelete, vk::kDelete,
    vk::kBackspace, vk::kEscape,
    vk::function(1), vk::function(2), vk::function(3), vk::function(4), vk::function(5), vk::function(6),
    vk::function(7), vk::function(8), vk::function(9), vk::function(10), vk::function(11), vk::function(12),
    vk::digit(0), vk::digit(1), vk::digit(2), vk::digit(3), vk::digit(4),
    vk::digit(5), vk::digit(6), vk::digit(7), vk::digit(8), vk::digit(9),
    vk::numpad(0), vk::numpad(1), vk::numpad(2), vk::numpad(3), vk::numpad(4),
    vk::numpad(5), vk::numpad(6), vk::numpad(7), vk::numpad(8), vk::numpad(9),
    vk::kSpace,
    vk::kLeftButton, vk::kMiddleButton, vk::kRightButton, vk::kExtraButton1, vk::kExtraButton2,
    vk::kLeftShift, vk::kRightShift, vk::kLeftControl, vk::kRightControl, vk::kLeftAlt, vk::kRightAlt,
    vk::kEnd, vk::kHome,
};

} // namespace

// After one call a held key shows as released just now (previous 1, current 0), after a second as
// plainly up. The copy must come before current is cleared.
void QorInputDevice::release() {
    std::memcpy(previous, current, sizeof previous);
    std::memset(current, 0, sizeof current);
    std::memset(repeat, 0, sizeof repeat);
    std::fill(std::begin(analog), std::end(analog), 0.0f);
    finalWord = 0;
}

QorSInputEng::QorSInputEng() {
    addDevice(kKeyboardId, QorKEMString("Keyboard"));
}

// Ends the pad reader too; deleting a null instance does nothing.
QorSInputEng::~QorSInputEng() {
    delete QorSDirectInput::instance();
}

uint32_t QorSInputEng::virtualKeyOfCode(uint32_t code) {
    return code < kKeyboardCodeCount ? kKeyTable[code] : vk::kNone;
}

uint32_t QorSInputEng::codeOfVirtualKey(uint32_t virtualKey) {
    if (virtualKey == vk::kNone) {
        return 0;
    }
    for (uint32_t code = 1; code < kKeyboardCodeCount; ++code) {
        if (kKeyTable[code] == virtualKey) {
            return code;
        }
    }
    return 0;
}

// Adding a known id again only renames the record; its key state stays.
void QorSInputEng::addDevice(uint32_t id, const QorKEMString& name) {
    QorInputDevice& record = devices_[id];
    record.id = id;
    record.name = name;
}

const QorInputDevice& QorSInputEng::device(uint32_t id) const {
    auto found = devices_.find(id);
    return found == devices_.end() ? defaultDevice_ : found->second;
}

// Null marks an unknown id here, while device() answers with the default record.
QorInputDevice* QorSInputEng::findDevice(uint32_t id) {
    auto found = devices_.find(id);
    return found == devices_.end() ? nullptr : &found->second;
}

void QorSInputEng::pollKeyboard() {
    for (auto& [id, record] : devices_) {
        for (QorInputDevice::Slot& slot : record.slots) {
            slot.timer += frameStepScale;
        }
    }

    QorInputDevice& keyboard = devices_[kKeyboardId];
    // While inactive the arrays stay as they are here; release() at the end moves them on.
    if (active_) {
        for (uint32_t code = 0; code < kKeyboardCodeCount; ++code) {
            keyboard.previous[code] = keyboard.current[code];
            uint32_t key = kKeyTable[code];
            uint16_t state = (key != vk::kNone && keyStateReader_) ? keyStateReader_(key) : 0;
            keyboard.current[code] = (state & 0x8000u) ? 1 : 0;
        }
    }

    QorSDirectInput* pads = QorSDirectInput::instance();
    // Bit value 4 lets pads be read in the background, though not while minimised.
    bool padsPolled = active_ || ((platformFlags & 4u) != 0 && !minimized_);
    if (padsPolled && pads) {
        pads->pollDevices();
    }

    // Counts down while a code is held. With the defaults 16 and 3, the press sets 16, the 16th
    // poll after it reaches 0, the next sets 3, and zeros then follow every 4 polls: 16, 20, 24.
    for (auto& [id, record] : devices_) {
        for (uint32_t code = 0; code < QorInputDevice::kCodeCount; ++code) {
            if (!record.current[code]) {
                continue;
            }
            if (!record.previous[code]) {
                record.repeat[code] = repeatDelay;
            } else if (record.repeat[code] == 0) {
                record.repeat[code] = repeatInterval;
            } else {
                --record.repeat[code];
            }
        }
    }

    // Devices not read this time would otherwise keep their last keys held.
    for (auto& [id, record] : devices_) {
        if (id == kKeyboardId ? !active_ : !padsPolled) {
            record.release();
        }
    }
}

// The recursive lock lets a thread that already holds inputLock() add events.
void QorSInputEng::addKeyEvent(const QorKeyEvent& event) {
    std::lock_guard<os::RecursiveLock> guard(inputLock_);
    keyEvents_.push_back(event);
}

void QorSInputEng::addTextEvent(const QorTextEvent& event) {
    std::lock_guard<os::RecursiveLock> guard(inputLock_);
    textEvents_.push_back(event);
}

void QorSInputEng::addPointerEvent(const QorPointerEvent& event) {
    std::lock_guard<os::RecursiveLock> guard(inputLock_);
    pointerEvents_.push_back(event);
}

void QorSInputEng::takeEvents(std::vector<QorPointerEvent>& pointer, std::vector<QorTextEvent>& text,
                              std::vector<QorKeyEvent>& keys) {
    std::lock_guard<os::RecursiveLock> guard(inputLock_);
    // The caller's old contents are replaced. A moved-from vector has no promised contents, hence
    // the clears below.
    pointer = std::move(pointerEvents_);
    text = std::move(textEvents_);
    keys = std::move(keyEvents_);
    pointerEvents_.clear();
    textEvents_.clear();
    keyEvents_.clear();
}
