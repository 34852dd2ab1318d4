/*
 * Feeds game-pad state into the input engine's device records. start() creates the pad layer and
 * runs the first enumeration, which opens pads and appends them to a list that is emptied only at
 * destruction, so a pad's place in it fixes its device id. pollDevices() enumerates again when
 * due, then reads each pad, turns its state into digital codes and writes them to its record with
 * the analogue values. Enumeration and polling share one lock.
 */
#include "engine/app/QorSDirectInput.h"

#include "engine/app/QorSInputEng.h"

#include <algorithm>
#include <mutex>

QorSDirectInput::QorSDirectInput() = default;

QorSDirectInput::~QorSDirectInput() {
    std::lock_guard<os::RecursiveLock> guard(deviceLock_);
    // The devices were created by the pad system, so they are released before it.
    pads_.clear();
    padSystem_.reset();
}

void QorSDirectInput::start(QorSInputEng* inputEngine) {
    inputEngine_ = inputEngine;
    padSystem_ = pad::PadSystem::create();
    if (padSystem_) {
        enumerateDevices();
    }
}

bool QorSDirectInput::isKnownDevice(const pad::InstanceId& instance) const {
    for (const auto& device : pads_) {
        if (device->info().instance == instance) {
            return true;
        }
    }
    return false;
}

void QorSDirectInput::enumerateDevices() {
    std::lock_guard<os::RecursiveLock> guard(deviceLock_);
    lastEnumeration_ = std::chrono::steady_clock::now();
    if (!padSystem_) {
        return;
    }
    for (const pad::PadInstance& found : padSystem_->attachedPads()) {
        if (isKnownDevice(found.instance)) {
            continue;
        }
        // A pad that cannot be opened now is tried again at the next enumeration.
        std::unique_ptr<pad::PadDevice> device = padSystem_->createDevice(found.instance);
        if (!device || !device->acquire()) {
            continue;
        }
        if (inputEngine_) {
            // The id uses the list size before the push below, so it matches the index this pad is
            // about to take: the first gets 16, the second 17.
            inputEngine_->addDevice(QorSInputEng::kFirstPadId + static_cast<uint32_t>(pads_.size()),
                                    QorKEMString(found.productName.c_str()));
        }
        pads_.push_back(std::move(device));
    }
}

void QorSDirectInput::padCodes(const pad::JoyState& s, uint8_t (&codes)[kPadCodeCount]) {
    for (uint32_t i = 0; i < 32; ++i) {
        codes[i] = (s.buttons[i] & 0x80) ? 1 : 0;
    }
    // The comparisons are strict: x = -64 sets neither direction, -65 sets code 32.
    codes[32] = s.x < -64;
    codes[33] = s.x > 64;
    codes[34] = s.y < -64;
    codes[35] = s.y > 64;
    codes[36] = s.z >= 120;
    codes[37] = s.z <= -120;
    codes[38] = s.rotationX < -64;
    codes[39] = s.rotationX > 64;
    codes[40] = s.rotationY < -64;
    codes[41] = s.rotationY > 64;
    codes[42] = s.rotationZ == -127;
    codes[43] = s.rotationZ == 127;
    uint32_t hat = s.pov[0];
    // A diagonal sets two neighbouring codes: 4500 sets 44 and 45. A value outside the eight
    // listed sets none.
    codes[44] = hat == 0 || hat == 4500 || hat == 31500;
    codes[45] = hat == 4500 || hat == 9000 || hat == 13500;
    codes[46] = hat == 13500 || hat == 18000 || hat == 22500;
    codes[47] = hat == 22500 || hat == 27000 || hat == 31500;
}

void QorSDirectInput::pollDevices() {
    if (padSystem_ && std::chrono::steady_clock::now() - lastEnumeration_ >= kEnumeratePeriod) {
        enumerateDevices();
    }
    std::lock_guard<os::RecursiveLock> guard(deviceLock_);
    if (!inputEngine_) {
        return;
    }
    for (size_t i = 0; i < pads_.size(); ++i) {
        uint32_t id = QorSInputEng::kFirstPadId + static_cast<uint32_t>(i);
        // Every known pad has its record; writing through a missing one would dirty the shared
        // default record that readers of unknown ids see.
        QorInputDevice* record = inputEngine_->findDevice(id);
        if (!record) {
            inputEngine_->addDevice(id, QorKEMString(pads_[i]->info().productName.c_str()));
            record = inputEngine_->findDevice(id);
        }
        pad::PadDevice& device = *pads_[i];
        pad::JoyState state;
        device.poll();
        bool read = device.getState(state);
        // A failed read gets one new acquire and one retry; if that fails too, the codes stay
        // zero.
        if (!read && device.acquire()) {
            read = device.getState(state);
        }
        uint8_t codes[kPadCodeCount] = {};
        if (read) {
            padCodes(state, codes);
        }
        for (uint32_t code = 0; code < kPadCodeCount; ++code) {
            // The old value must be saved before it is overwritten. A button held when reading
            // fails thus ends with previous 1 and current 0, a release.
            record->previous[code] = record->current[code];
            record->current[code] = codes[code];
        }
        if (read) {
            record->analog[0] = static_cast<float>(state.x) / 127.0f;
            record->analog[1] = static_cast<float>(state.rotationX) / 127.0f;
            // The negative divisor flips the vertical axes: y = -127 gives 1.0, while x = -127
            // gives -1.0.
            record->analog[2] = static_cast<float>(state.y) / -127.0f;
            record->analog[3] = static_cast<float>(state.rotationY) / -127.0f;
        } else {
            std::fill(std::begin(record->analog), std::end(record->analog), 0.0f);
        }
    }
}
