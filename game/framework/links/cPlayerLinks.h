#pragma once
// The registered player bodies as the framework asks about them. The players' registry installs
// itself; until then both players are absent: never alive, at the zero vector, facing 0, with no
// body, in no order, and nobody may join or be rescued.
#include <cstdint>
#include <vector>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"

class cHitWork;

// Players in an order: player[0 .. count - 1].
struct cPlayerOrder {
    uint32_t player[2] = {0, 0};
    uint32_t count = 0;
};

class cPlayerLinks {
public:
    // Player indices of 2 or more are absent, never alive, never in the gourd.
    virtual bool isPlayerAbsent(uint32_t player) const = 0;
    virtual bool isPlayerAlive(uint32_t player) const = 0;
    virtual bool isPlayerInHyoutan(uint32_t player) const = 0;
    // The registered body's position, centre and direction flags: the zero vector, and 0, for
    // an empty entry or a player of 2 or more. The vectors return out.
    virtual QorVec3& playerPosition(QorVec3& out, uint32_t player) const = 0;
    virtual QorVec3& playerCenter(QorVec3& out, uint32_t player) const = 0;
    virtual uint32_t playerDirection(uint32_t player) const = 0;
    // The present players, the one who has lost more life first; and the players that are
    // alive and not waiting for rescue, most life first. Never more than two.
    virtual void sortPlayersByLostLife(cPlayerOrder& out) const = 0;
    virtual void sortPlayersByLife(cPlayerOrder& out) const = 0;
    // The registered body of player 0 or 1; null for an empty entry.
    virtual cHitWork* playerBody(uint32_t player) const = 0;
    // Whether a second player may join the play now, and whether player 0 or 1 waits for the
    // partner's rescue.
    virtual bool canSecondPlayerJoin() const = 0;
    virtual bool canPlayerBeRescued(uint32_t player) const = 0;

    // The player is absent or not alive.
    bool isPlayerNotAlive(uint32_t player) const { return isPlayerAbsent(player) || !isPlayerAlive(player); }
    // The player is present, alive and not in the gourd.
    bool isPlayerActive(uint32_t player) const {
        return !isPlayerAbsent(player) && isPlayerAlive(player) && !isPlayerInHyoutan(player);
    }
    // A weak reference to each registered body (player 1, then player 2) that skip, when given,
    // does not refuse. (A template only so that this header need not know the body's class.)
    template <class Body>
    void collectPlayerBodies(std::vector<QorTWeakPointer<Body>>& out, bool (*skip)(uint32_t player)) const {
        for (uint32_t player = 0; player < 2; ++player) {
            Body* body = playerBody(player);
            if (body == nullptr || (skip != nullptr && skip(player))) continue;
            out.emplace_back(body);
        }
    }

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cPlayerLinks() = default;
};

class cNullPlayerLinks : public cPlayerLinks {
public:
    bool isPlayerAbsent(uint32_t) const override { return true; }
    bool isPlayerAlive(uint32_t) const override { return false; }
    bool isPlayerInHyoutan(uint32_t) const override { return false; }
    QorVec3& playerPosition(QorVec3& out, uint32_t) const override { return out = QorVec3(); }
    QorVec3& playerCenter(QorVec3& out, uint32_t) const override { return out = QorVec3(); }
    uint32_t playerDirection(uint32_t) const override { return 0; }
    void sortPlayersByLostLife(cPlayerOrder& out) const override { out = cPlayerOrder(); }
    void sortPlayersByLife(cPlayerOrder& out) const override { out = cPlayerOrder(); }
    cHitWork* playerBody(uint32_t) const override { return nullptr; }
    bool canSecondPlayerJoin() const override { return false; }
    bool canPlayerBeRescued(uint32_t) const override { return false; }
};
