/*
 * Records key states by code and combines the sided modifiers when they are read.
 */
#include "platform/window/KeyStateTable.h"

#include "platform/window/VirtualKey.h"

namespace wnd {

void KeyStateTable::setDown(uint32_t key, bool down) {
    if (key < down_.size()) {
        down_[key] = down;
    }
}

bool KeyStateTable::isDown(uint32_t key) const {
    switch (key) {
    case vk::kShift:
        // The generic code has an entry of its own, so an event recorded without a side counts
        // too.
        return down_[vk::kShift] || down_[vk::kLeftShift] || down_[vk::kRightShift];
    case vk::kControl:
        return down_[vk::kControl] || down_[vk::kLeftControl] || down_[vk::kRightControl];
    case vk::kAlt:
        return down_[vk::kAlt] || down_[vk::kLeftAlt] || down_[vk::kRightAlt];
    default:
        // The bound is tested before the array is read; larger codes read as up.
        return key < down_.size() && down_[key];
    }
}

} // namespace wnd
