/*
 * Maps a character id to the class that makes it, handing over a copy of the caller's record so
 * that the original stays unchanged. Ids 0 and 7 share one class; an id with no case gives null.
 */
#include "game/gimmick/ally/AllyParty.h"

#include "game/gimmick/ally/cGmkCharacter_Drevan.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"
#include "game/gimmick/ally/cGmkCharacter_Luvira.h"
#include "game/gimmick/ally/cGmkCharacter_Orvick.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/gimmick/ally/cGmkCharacter_Pumble.h"
#include "game/gimmick/ally/cGmkCharacter_Temrick.h"

namespace GmkAlly {

cGmkCharacter_Base* createPartyMember(uint32_t character, const cGmkCharacter_Base::cCreateParam& param) {
    cGmkCharacter_Base::cCreateParam made = param;
    switch (character) {
        case kPartySwordUser: return cGmkCharacter_Kessrin::create(made);
        case kPartySwordUser2:
            // Id 7 overwrites word 0 with 1 whatever the caller put there, while id 0 passes the
            // caller's own word on unchanged.
            made.work[0] = 1;
            return cGmkCharacter_Kessrin::create(made);
        case kPartyWhipUser: return cGmkCharacter_Luvira::create(&made);
        case kPartyAlchemist: return cGmkCharacter_Temrick::create(&made);
        case kPartyBatUser: return cGmkCharacter_Drevan::create(&made);
        case kPartyExorcist: return cGmkCharacter_Palvena::create(&made);
        case kPartyGunner: return cGmkCharacter_Orvick::create(&made);
        case kPartyMechDog: return cGmkCharacter_Pumble::create(&made, false);
        default: return nullptr;
    }
}

}  // namespace GmkAlly
