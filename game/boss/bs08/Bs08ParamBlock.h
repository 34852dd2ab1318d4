#pragma once
// Boss 08's tuning as its parameter block: 41 raw words read from its sheets when the boss is
// built, which its controller and its shells read by place (Bs08Param).
#include <array>
#include <bit>
#include <cstdint>

#include "game/boss/bs08/Bs08Labels.h"

struct Bs08ParamBlock {
    std::array<uint32_t, Bs08Param::kCount> words{};

    float f(uint32_t index) const { return index < words.size() ? std::bit_cast<float>(words[index]) : 0.0f; }
    int32_t n(uint32_t index) const { return index < words.size() ? static_cast<int32_t>(words[index]) : 0; }

    // From the normal or the hard sheets; the bob's two constants are built in.
    static Bs08ParamBlock read(bool hard);
};
