#pragma once
// What the main-game scene asks of the player bodies, answered by the players' own classes: the
// scene sits below them and reaches them through the framework's links while this lives.
#include "game/framework/links/cPlayerBodyLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cMainGamePlayerBodies final : public cPlayerBodyLinks {
public:
    cPlWork* createPlayerBody(uint32_t player) override;
    bool isPlayerBodyOut(cPlWork& body) const override;
    void startPlayerBody(cPlWork& body, const QorVec3& position, uint32_t direction, bool present) override;
    void setPlayerInvincibleTime(uint32_t player, float frames) override;
    void addPlayerOsbNames(std::vector<QorKEMString>& names) const override;

private:
    cLinkInstall<cPlayerBodyLinks> install_{*this};
};
