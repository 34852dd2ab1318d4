#pragma once
// Lets boss 05 make the stand and its debris, for as long as this lives.
#include "game/boss/bs05/cBs05StandLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace GmkBs05 {

class cGmkBs05StandLinks final : public Bs05::cBs05StandLinks {
public:
    cWork* createStand(const QorVec3& position) override;
    void setShaking(cWork& stand, bool shaking) override;
    void requestBreak(cWork& stand) override;
    void spawnDebris(const QorVec3& position) override;

private:
    cLinkInstall<Bs05::cBs05StandLinks> install_{*this};
};

}  // namespace GmkBs05
