#pragma once
// An owner carrying a file-select layout of its own (the nodes the list, the preview and the
// file select measure from), for the screens of the file select.
#include "game/framework/work/cWork.h"
#include "tests/game/menu/MenuFixture.h"

namespace menutest {

inline constexpr float kRowStep = -16.0f;
inline constexpr float kTabStep = 20.0f;

// "Layout.osb" in the pool; its "Layout_FileSelect" has every node the file select names.
void loadFileSelectLayout(MenuEnvironment& env);

// A plain work with the layout as part 0 and the arrow parts 6 and 7 and the cleared mark 21.
cWork* makeLayoutOwner(MenuEnvironment& env);

// Slot s holds a game of episode 1 when its bit is set in mask; the other slots are empty.
void fillSlots(uint32_t mask);
void clearAllSlots();

} // namespace menutest
