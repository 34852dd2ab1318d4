#pragma once
// Lets boss 09 and its event make the room's footings, ceiling, player figures and lance, and
// steer them, for as long as this lives.
#include "game/boss/bs09/cBs09RoomLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace GmkBs09 {

class cGmkBs09RoomLinks final : public BS09::cBs09RoomLinks {
public:
    cWork* createFootingMaster(bool hard, const QorVec3& bossPosition, BS09::cBs09* boss) override;
    BS09::Bs09FootingBlock* footingBlock(cWork& master) override;
    cWork* createCeil(BS09::cBs09* boss) override;
    cWork* createAppearPl(uint8_t character, int32_t player) override;
    bool isAppearPlLanded(cWork& figure) override;
    cWork* createLance(const QorVec3& position, BS09::cBs09* boss) override;
    BS09::Bs09LanceState* lanceState(cWork& lance) override;
    uint8_t lanceFootingBelow(cWork& lance) override;
    void startLanceOut(cWork& lance) override;

private:
    cLinkInstall<BS09::cBs09RoomLinks> install_{*this};
};

}  // namespace GmkBs09
