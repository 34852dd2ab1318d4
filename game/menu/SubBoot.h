#pragma once
// The notice that the system data is being prepared, shown while the boot scene writes it for
// the first time: a message pop-up with "PREPARE_SYSTEMDATA" of "BootReady.ttb". Each action
// drives the pop-up and ends once it is idle; without the pop-up it ends in its first step.
#include "game/hud/popup/HudPopupSelect.h"
#include "game/menu/cMenuScreen.h"

namespace SubBoot {

class cSubBoot : public cMenuScreen {
public:
    static constexpr int32_t kPopupPass = 21;

    cSubBoot();
    ~cSubBoot() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    HudPopup::cInitializeSystemData* popup() const { return popup_.get(); }

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coWhilePopupBusy(QorCoArgs& args);

    QorTWeakPointer<HudPopup::cInitializeSystemData> popup_;
};

} // namespace SubBoot
