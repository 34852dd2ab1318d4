#include "game/player/PlayerSheetGetters.h"

#include "engine/core/QorHashName.h"
#include "game/framework/cParamSheet.h"
#include "game/framework/cWorkLinks.h"

namespace {

constexpr uint32_t kSheetCharacters = 8;

// Each character's sheet title, which also names its items in the shared player sheets.
const char* const kPlayerSheetTitles[kSheetCharacters] = {
    "PL:ケスリン", "PL:ルヴィラ", "PL:テムリック", "PL:ドレヴァン",
    "PL:パルヴェナ", "PL:オルヴィック", "PL:パンブル", "PL:ケスリン",
};

uint32_t playerSheetHash(uint32_t character) {
    static const struct Hashes {
        uint32_t values[kSheetCharacters];
        Hashes() {
            for (uint32_t i = 0; i < kSheetCharacters; ++i) values[i] = hashName(kPlayerSheetTitles[i]);
        }
    } hashes;
    return hashes.values[character];
}

} // namespace

float getCharacterInitialMaxLife(uint32_t character) {
    if (character >= kSheetCharacters) return 0.0f;
    static const uint32_t sheet = hashName("PL:HP初期最大値");
    return getParamValue(sheet, playerSheetHash(character));
}

void installPlayerLinks() {
    cWorkLinks::instance().answers.characterInitialMaxLife = &getCharacterInitialMaxLife;
}
