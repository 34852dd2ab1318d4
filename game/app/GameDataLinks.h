#pragma once
// The entry that the system data names as current, as the framework links' current slot, for as
// long as this lives: the bootstrap holds one from the first frame to the teardown.
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace GameData {

class cCurrentSlotLinks final : public cGameDataLinks {
public:
    cGameSlotLink* currentSlot() override;

private:
    cLinkInstall<cGameDataLinks> install_{*this};
};

} // namespace GameData
