#pragma once
// The base of the file select's inner screens: the file select whose layout nodes and arrow
// parts they use, and the help line they write to. The help line's widget belongs to the pop-up
// family; until the file select has one, the last key written stays here for it to show.
#include "game/menu/cMenuScreen.h"

#include <string>

namespace SubFileSelect {

class cSubPartsBase : public cMenuScreen {
public:
    // The owner carries the file select's layout as its part 0 and outlives this screen.
    explicit cSubPartsBase(cWork& layoutOwner) : owner(&layoutOwner) {}
    ~cSubPartsBase() override;

    void setGuideKey(const char* key) { guideKey = key; }

    cWork* owner;
    std::string guideKey;
};

} // namespace SubFileSelect
