#pragma once
// The player bodies as the main-game scene makes, starts and watches them. The program installs
// the players' own classes; until then no body is made, one never dies and nothing is asked of
// it.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"

class cPlWork;

class cPlayerBodyLinks {
public:
    // A new body of player 0 or 1, not yet in the task tree; null for a player of 2 or more.
    virtual cPlWork* createPlayerBody(uint32_t player) = 0;
    // Whether the body's death has run its course (or it has no living character).
    virtual bool isPlayerBodyOut(cPlWork& body) const = 0;
    // The body's own part of a (re)start at the position, facing the direction flags; an absent
    // player's body stays asleep.
    virtual void startPlayerBody(cPlWork& body, const QorVec3& position, uint32_t direction, bool present) = 0;
    // Nothing for a player of 2 or more, or not a positive number of frames.
    virtual void setPlayerInvincibleTime(uint32_t player, float frames) = 0;
    // Appends the sprite files of every playable character.
    virtual void addPlayerOsbNames(std::vector<QorKEMString>& names) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cPlayerBodyLinks() = default;
};

class cNullPlayerBodyLinks : public cPlayerBodyLinks {
public:
    cPlWork* createPlayerBody(uint32_t) override { return nullptr; }
    bool isPlayerBodyOut(cPlWork&) const override { return false; }
    void startPlayerBody(cPlWork&, const QorVec3&, uint32_t, bool) override {}
    void setPlayerInvincibleTime(uint32_t, float) override {}
    void addPlayerOsbNames(std::vector<QorKEMString>&) const override {}
};
