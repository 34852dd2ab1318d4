#pragma once
// The option screen: a column of five items (the keyboard and pad assignment pages, language,
// resolution, viewing mode) under a title and a help line. Each item applies its own setting the
// moment it is decided; the screen itself only restores the defaults of the language.
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubOption {

class cSubOption : public cMenuScreen {
public:
    cSubOption(int32_t fromPause, int32_t player);
    ~cSubOption() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    int32_t player() const { return createWord1; }

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace SubOption
