/*
 * Maps a character id to its sprite file and builds the effect of a requested type. The effect
 * constructors index their tables unchecked, so the range tests here have to come first.
 */
#include "game/framework/effects/PlayerEffects.h"

#include "game/framework/effects/cDeadEffect.h"
#include "game/framework/effects/cPlayEff.h"

const char* getPlayerOsbName(int32_t character) {
    static const char* const kFiles[kPlayerCharacterCount] = {
        "PlKessrin.osb", "PlLuvira.osb", "PlTemrick.osb", "PlDrevan.osb",
        "PlPalvena.osb", "PlOrvick.osb", "PlPumble.osb",  "PlKessrin2.osb",
    };
    // Null doubles as the test for a valid character in createPlayerEffect.
    return character >= 0 && character < kPlayerCharacterCount ? kFiles[character] : nullptr;
}

cEffWork::SPtr createPlayerEffect(int32_t type, const QorVec3& position, uint32_t dirFlags, int32_t value) {
    // The value indexes the effects' file tables: one outside them makes nothing.
    if (type == 0 && getPlayerOsbName(value) != nullptr) return cEffWork::SPtr(new EffPl::cDeadEffect(position, dirFlags, 0, value));
    // The literal before the value is the type again, kept as the effect's first creation word.
    if (type == 1 && value >= 0 && value < EffPl::cPlayEff::kKindCount)
        return cEffWork::SPtr(new EffPl::cPlayEff(position, dirFlags, 1, value));
    return nullptr;
}
