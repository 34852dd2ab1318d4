#pragma once
// The input manager's two player records, answering the framework's links while it lives.
#include <cstdint>

#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeInputLinks : public cInputLinks {
public:
    // No input manager from the start.
    bool hasInputManager = false;
    Input::cPlayerRecord input[2];

    const Input::cPlayerRecord* playerInput(uint32_t k) const override {
        return hasInputManager && k < 2 ? &input[k] : nullptr;
    }

private:
    cLinkInstall<cInputLinks> install_{*this};
};
