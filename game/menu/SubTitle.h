#pragma once
// The title menu: the title layout and a vertical list of six entries (game start, boss rush,
// options, the two pad calibrations, quit) read with player 1's up, down and Decide. The
// decided entry's value is the choice word the title scene reads.
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubTitle {

struct MenuItem {
    const char* text;
    int32_t value;
};

class cSubTitle : public cMenuScreen {
public:
    static constexpr uint32_t kItemCount = 6;
    static constexpr uint32_t kNoChoice = 255;
    static constexpr uint32_t kLayoutPart = 0;
    static constexpr uint32_t kFirstItemPart = 10;

    cSubTitle();
    ~cSubTitle() override;

    static const MenuItem (&items())[kItemCount];

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    uint32_t result = kNoChoice;
    uint32_t cursor = 0;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    // The entries' texts, the current one marked.
    void updateMenuTexts(bool visible);
};

} // namespace SubTitle
