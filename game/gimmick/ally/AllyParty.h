#pragma once
// One factory of the party members, shared by the final battles' events and the last boss's
// helpers: the member of a character id, made from the record in the allies' layer.
#include <cstdint>

#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

// The party's character ids: 0 and 7 are the sword users of players 1 and 2.
enum PartyCharacter : uint32_t {
    kPartySwordUser = 0, kPartyWhipUser = 1, kPartyAlchemist = 2, kPartyBatUser = 3, kPartyExorcist = 4,
    kPartyGunner = 5, kPartyMechDog = 6, kPartySwordUser2 = 7,
};

// A new member (replacing the class's live one), or null for an unknown id or without a scene.
cGmkCharacter_Base* createPartyMember(uint32_t character, const cGmkCharacter_Base::cCreateParam& param);

}  // namespace GmkAlly
