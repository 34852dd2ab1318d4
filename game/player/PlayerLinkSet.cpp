/*
 * Answers the link calls by passing them straight to the player code's own functions, adding no
 * checks or state.
 */
#include "game/player/PlayerLinkSet.h"

#include "game/player/PlayerSheetGetters.h"
#include "game/player/item/ItmStd.h"
#include "game/player/shell/PlayerShellFactory.h"

float cPlayerLinkSet::characterInitialMaxLife(uint32_t character) const {
    return getCharacterInitialMaxLife(character);
}

QorWorkBase* cPlayerLinkSet::createItem(const QorVec3& position, uint32_t kind) {
    return ItmStd::createDroppedItem(&position, kind);
}

// Both words and the flag pass through unread, so their meaning and valid range are settled by the
// shell factory.
cPshWork* cPlayerLinkSet::createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                            uint32_t character, int32_t word0, int32_t word1, int32_t flag) {
    return PshStd::createPlayerShellFromLink(owner, position, directionFlags, character, word0, word1, flag);
}
