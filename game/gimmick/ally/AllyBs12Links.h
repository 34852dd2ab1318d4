#pragma once
// The scripted allies behind the fifth battle's links while this lives: each head's helper made
// of its own class, its walk-in, arrow and end, and the exorcist's entrance, assist and cure.
#include "game/boss/bs12/cBs12AllyLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace GmkAlly {

class cAllyBs12Links final : public cBs12AllyLinks {
public:
    cHitWork* createHelper(const Bs12HelperParam& param) override;
    void queueHelperCommand(cHitWork& ally, const QorVec3& target, float frames, cWork* head) override;
    void setArrowMarker(cHitWork& ally, bool on) override;
    void queueEndCommand(cHitWork& ally) override;
    bool isIdle(cHitWork& ally) override;
    cHitWork* createExorcist(const QorVec3& position) override;
    void queueExorcistEntrance(cHitWork& exorcist, cWork* boss) override;
    void queueExorcistAssist(cHitWork& exorcist, cWork* boss, bool move) override;
    void liftCurse(cHitWork& exorcist) override;

private:
    cLinkInstall<cBs12AllyLinks> install_{*this};
};

}  // namespace GmkAlly
