#pragma once
// Makes the room's gimmicks, the exorcist, the hands and the finale's figures that boss 10 and
// its event reach through the room's links, and steers them, for as long as this lives.
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace GmkBs10 {

class cGmkBs10RoomLinks final : public Bs10::cBs10RoomLinks {
public:
    cWork* createAlly(const QorVec3& position) override;
    void startAllyAction(cWork& ally, int32_t kind) override;
    bool isAllyBusy(cWork& ally) override;
    cWork* createRoomGimmick(const QorVec3& position, int32_t variant) override;
    void breakScaffold(cWork& scaffold) override;
    cWork* createHand(const QorVec3& position, uint32_t directionFlags, uint32_t layer) override;
    void startHandAction(cWork& hand, Bs10::HandAction action) override;

    cWork* createSwordUser(int32_t variant, const QorVec3& position, uint32_t directionFlags) override;
    uint8_t swordUserBusy(cWork& figure) override;
    void setSwordUserChosen(cWork& figure, bool chosen) override;
    void startSwordUserSlash(cWork& figure) override;
    void startSwordUserAction(cWork& figure, int32_t kind) override;
    void setSwordUserTarget(cWork& figure, cWork* target) override;

    void createParty(uint32_t episode, const QorVec3& position, cWork* out[3]) override;
    void setPartyCue(cWork& figure, bool cue) override;
    bool isPartyCued(cWork& figure) override;
    void setGunnerTarget(cWork& gunner, cWork* target) override;

private:
    cLinkInstall<Bs10::cBs10RoomLinks> install_{*this};
};

}  // namespace GmkBs10
