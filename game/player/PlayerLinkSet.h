#pragma once
// Everything the players answer through the framework's links, for as long as this lives: the
// sheets' initial life, the registered bodies, pick-up items and weapon shells.
#include "game/framework/links/cPlayerSheetLinks.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/registry/PlayerRegistry.h"

class cPlayerLinkSet final : public cPlayerSheetLinks, public cPlayerWorkLinks {
public:
    float characterInitialMaxLife(uint32_t character) const override;
    QorWorkBase* createItem(const QorVec3& position, uint32_t kind) override;
    cPshWork* createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags, uint32_t character,
                                int32_t word0, int32_t word1, int32_t flag) override;

private:
    cPlayerRegistryLinks registry_;
    cLinkInstall<cPlayerSheetLinks> sheets_{*this};
    cLinkInstall<cPlayerWorkLinks> works_{*this};
};
