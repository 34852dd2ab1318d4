#pragma once
// The main game's player bodies as a test makes and watches them, answering the framework's
// links while it lives; an empty member gives the "nothing there" answer.
#include <cstdint>
#include <functional>

#include "game/framework/links/cPlayerBodyLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePlayerBodyLinks : public cPlayerBodyLinks {
public:
    std::function<cPlWork*(uint32_t player)> create;
    std::function<bool(cPlWork& body)> isOut;
    std::function<void(cPlWork& body, const QorVec3& position, uint32_t direction, bool present)> start;
    // Asked only for players 0 and 1 and a positive number of frames.
    std::function<void(uint32_t player, float frames)> setInvincibleTime;

    cPlWork* createPlayerBody(uint32_t player) override { return create && player < 2 ? create(player) : nullptr; }
    bool isPlayerBodyOut(cPlWork& body) const override { return isOut && isOut(body); }
    void startPlayerBody(cPlWork& body, const QorVec3& position, uint32_t direction, bool present) override {
        if (start) start(body, position, direction, present);
    }
    void setPlayerInvincibleTime(uint32_t player, float frames) override {
        if (setInvincibleTime && player < 2 && frames > 0.0f) setInvincibleTime(player, frames);
    }
    void addPlayerOsbNames(std::vector<QorKEMString>&) const override {}

private:
    cLinkInstall<cPlayerBodyLinks> install_{*this};
};
