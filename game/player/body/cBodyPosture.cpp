// What the playing label says about the body's stance, for the parts and effects that follow
// it.
#include "game/player/body/cBody.h"

#include "engine/core/QorHashName.h"

namespace PlBase {

// Turns the label now playing into a small number: 1 for squat, 2 for either jump label, 4 for
// dead. These shared labels are tested before the character's own function, so that function need
// not list them. A character without a case gets 0.
int cBody::getPostureKind() {
    const uint32_t character = getCharacter();
    // The id is checked before it serves as a key for the label lookup.
    if (character >= kCharacterCount) return 0;
    static const uint32_t squat = hashName("squat"), jump0 = hashName("jump0"), jump1 = hashName("jump1"),
                          dead = hashName("dead");
    const uint32_t current = getObjSeqLabel(character);
    if (current == squat) return 1;
    if (current == jump0 || current == jump1) return 2;
    if (current == dead) return 4;
    switch (character) {
        case kKessrin:
        case kSecondForm: return static_cast<int>(getKessrinPostureKind());
        case kLuvira: return static_cast<int>(getLuviraPostureKind());
        case kTemrick: return static_cast<int>(getTemrickPostureKind());
        case kDrevan: return getDrevanPostureKind();
        case kPalvena: return getPalvenaPostureKind();
        case kOrvick: return getOrvickPostureKind();
        case kPumble: return getPumblePostureKind();
        default: return 0;
    }
}

} // namespace PlBase
