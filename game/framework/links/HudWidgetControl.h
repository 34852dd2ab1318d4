#pragma once
// How the scenes drive the HUD's full-screen widgets, which live above them: a factory, the
// action starters and the busy bit, all through the framework's links. Until the HUD installs
// itself there is no widget (null), starting does nothing and a widget is never busy.
#include <cstdint>

class cHudWork;

namespace HudWidget {

enum Kind : uint32_t {
    kResurrection = 0,  // the party's faces and the lives left; no argument
    kWallPaper = 1,     // the animated background; arguments its kind (0-2) and draw priority
};

enum Action : uint32_t {
    kOpen = 0,
    kResurrect = 1,
    kClose = 2,
};

cHudWork* create(Kind kind, int32_t first = 0, int32_t second = 0);
// Nothing for a null widget.
void start(cHudWork* widget, Action action);
bool isBusy(const cHudWork* widget);

} // namespace HudWidget
