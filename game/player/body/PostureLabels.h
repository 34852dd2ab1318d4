#pragma once
// The characters' posture classifiers read the label playing on the character's part against
// two lists: squatting labels give 1, airborne ones 2, anything else 0.
#include <cstddef>
#include <cstdint>

namespace PlBase {

template <size_t S, size_t A>
uint32_t postureKindOf(uint32_t current, const uint32_t (&squat)[S], const uint32_t (&air)[A]) {
    for (uint32_t l : squat) {
        if (l == current) return 1;
    }
    for (uint32_t l : air) {
        if (l == current) return 2;
    }
    return 0;
}

}  // namespace PlBase
