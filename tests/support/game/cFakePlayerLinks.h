#pragma once
// Both players' registered bodies in plain fields, answering the framework's links while it
// lives.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePlayerLinks : public cPlayerLinks {
public:
    static constexpr uint32_t kPlayers = 2;

    struct Player {
        bool registered = false;
        bool alive = true;
        bool inHyoutan = false;
        QorVec3 position;
        QorVec3 center;
        uint32_t direction = 0;
        // The body the framework sees while the player is registered.
        cHitWork* body = nullptr;
        // Whether the player waits for the partner's rescue.
        bool rescuable = false;
    };

    // No players from the start.
    Player player[kPlayers];
    // The players' orders by lost life and by life.
    cPlayerOrder lostLifeOrder;
    cPlayerOrder lifeOrder;
    // Whether a second player may join now.
    bool secondPlayerMayJoin = false;

    bool isPlayerAbsent(uint32_t k) const override { return k >= kPlayers || !player[k].registered; }
    bool isPlayerAlive(uint32_t k) const override { return k < kPlayers && player[k].registered && player[k].alive; }
    bool isPlayerInHyoutan(uint32_t k) const override {
        return k < kPlayers && player[k].registered && player[k].inHyoutan;
    }
    QorVec3& playerPosition(QorVec3& out, uint32_t k) const override {
        return out = isPlayerAbsent(k) ? QorVec3() : player[k].position;
    }
    QorVec3& playerCenter(QorVec3& out, uint32_t k) const override {
        return out = isPlayerAbsent(k) ? QorVec3() : player[k].center;
    }
    uint32_t playerDirection(uint32_t k) const override { return isPlayerAbsent(k) ? 0 : player[k].direction; }
    void sortPlayersByLostLife(cPlayerOrder& out) const override { out = capped(lostLifeOrder); }
    void sortPlayersByLife(cPlayerOrder& out) const override { out = capped(lifeOrder); }
    cHitWork* playerBody(uint32_t k) const override { return isPlayerAbsent(k) ? nullptr : player[k].body; }
    bool canSecondPlayerJoin() const override { return secondPlayerMayJoin; }
    bool canPlayerBeRescued(uint32_t k) const override { return k < kPlayers && player[k].rescuable; }

private:
    // An order never names more than both players.
    static cPlayerOrder capped(cPlayerOrder order) {
        if (order.count > kPlayers) order.count = kPlayers;
        return order;
    }

    cLinkInstall<cPlayerLinks> install_{*this};
};
