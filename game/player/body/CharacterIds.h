#pragma once
// The character ids that a body plays.
#include <cstdint>

namespace PlBase {

enum CharacterId : uint32_t {
    kKessrin = 0, kLuvira = 1, kTemrick = 2, kDrevan = 3, kPalvena = 4, kOrvick = 5, kPumble = 6, kSecondForm = 7,
};

// The sword user plays as himself and as his second form.
constexpr bool isSwordUser(uint32_t character) { return character == kKessrin || character == kSecondForm; }

} // namespace PlBase
