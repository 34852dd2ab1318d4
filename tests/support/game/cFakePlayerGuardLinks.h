#pragma once
// One burning power for every guarding body, answering the framework's links while it lives.
#include "game/framework/links/cPlayerGuardLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePlayerGuardLinks : public cPlayerGuardLinks {
public:
    float burningPower = 0.0f;

    float temrickBurningPower(const cWork&) const override { return burningPower; }

private:
    cLinkInstall<cPlayerGuardLinks> install_{*this};
};
