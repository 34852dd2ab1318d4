#pragma once
// The boot notice shown while the system data is first written: a message with the text
// "PREPARE_SYSTEMDATA" of "BootReady.ttb". It has no pop-up of its own yet, so its actions end
// at once.
#include "game/menu/cMenuScreen.h"

namespace SubBoot {

class cSubBoot : public cMenuScreen {
public:
    static constexpr uint32_t kMessagePart = 0;

    cSubBoot();
    ~cSubBoot() override;

    // Shows the message.
    void open();
    void select();
    // Hides the message.
    void close();

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace SubBoot
