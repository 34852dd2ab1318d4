#pragma once
// The notice that the system data is being prepared, shown while the boot scene writes it for
// the first time: the message "PREPARE_SYSTEMDATA" of "BootReady.ttb". Until the pop-up family
// is there the message is a text part of its own, and each action ends in its first step.
#include "game/menu/cMenuScreen.h"

namespace SubBoot {

class cSubBoot : public cMenuScreen {
public:
    static constexpr uint32_t kMessagePart = 0;

    cSubBoot();
    ~cSubBoot() override;

    // Shows the message, then opens.
    void startActionOpen();
    void startActionSelect();
    void startActionClose();

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace SubBoot
