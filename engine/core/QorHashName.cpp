/*
 * Folds bytes through one shared step, so a text without inner zero bytes hashes alike by
 * terminator or by length.
 */
#include "engine/core/QorHashName.h"

uint32_t hashName(const char* text) {
    if (text == nullptr) return 0;
    uint32_t h = kHashNameSeed;
    for (; *text != '\0'; ++text) h = hashNameStep(h, *text);
    return h;
}

uint32_t hashName(const char* text, uint32_t length) {
    if (text == nullptr) return 0;
    uint32_t h = kHashNameSeed;
    for (uint32_t i = 0; i < length; ++i) h = hashNameStep(h, text[i]);
    return h;
}
