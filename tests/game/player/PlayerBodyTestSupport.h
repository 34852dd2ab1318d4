#pragma once
// One or two player bodies in the object harness with the player sheets, a slot, scripted pads
// and a map: what every body test starts from.
#include <memory>

#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/support/game/cGameSlotFixture.h"
#include "tests/support/game/cScriptedPad.h"

class PlayerBodyHarness {
public:
    PlayerBodyHarness() : pad{cScriptedPad(h.links.input[0]), cScriptedPad(h.links.input[1])} {
        registerPlayerParamSheets();
        h.links.hasInputManager = true;
        h.setCamera(QorVec3(216.0f, 120.0f, 0.0f));
    }
    ~PlayerBodyHarness() {
        setPlayerBody(nullptr, 0);
        setPlayerBody(nullptr, 1);
        body[0] = body[1] = nullptr;
        h.clearLayers();
    }

    // Player p's body at the position, in layer 6 as the main game hangs it.
    PlBase::cBody& make(uint32_t p, const QorVec3& position) {
        body[p] = new PlBase::cBody(static_cast<int32_t>(p));
        body[p]->setPosition(position);
        h.addToLayer(body[p].get(), 6);
        return *body[p];
    }
    // One frame with the pads' scripted state.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            pad[0].apply();
            pad[1].apply();
            h.step();
        }
    }
    PlBase::cBody& operator[](uint32_t p) { return *body[p]; }

    cGameHarness h;
    cGameSlotFixture slot;
    cScriptedPad pad[2];
    PlBase::cBody::SPtr body[2];
};
