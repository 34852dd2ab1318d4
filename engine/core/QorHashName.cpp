#include "engine/core/QorHashName.h"

namespace {
inline uint32_t step(uint32_t h, char c) {
    return (h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)))) * 141u;
}
} // namespace

uint32_t hashName(const char* text) {
    if (text == nullptr) return 0;
    uint32_t h = kHashNameSeed;
    for (; *text != '\0'; ++text) h = step(h, *text);
    return h;
}

uint32_t hashName(const char* text, uint32_t length) {
    if (text == nullptr) return 0;
    uint32_t h = kHashNameSeed;
    for (uint32_t i = 0; i < length; ++i) h = step(h, text[i]);
    return h;
}
