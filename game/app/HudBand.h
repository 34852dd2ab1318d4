#pragma once
// The in-play HUD's band over the picture's top rows and what is drawn there. The map, the backdrop
// and the works that keep to the play area are clipped to the rows below the band while the HUD
// shows; while it is hidden (an event's scene, a death's change to the retry, a stage's ending)
// nothing covers those rows, and a clip kept there would leave them black. The main game lifts the
// clip to the whole picture while the HUD is hidden and gives the play area back when it shows.
#include <array>

class QorSceneContext;

namespace HudBand {

// The clip values (x, y, width, height in target pixels) of what keeps to the rows the HUD leaves
// free: the play area while the band is shown, the whole picture while it is not.
std::array<float, 4> clipValues(bool bandShown);

// Every sprite sequence of the works under the context's layer roots whose clip is `from` takes
// `to`; any other clip (a shown part's own, none) is left as it is.
void reclipWorks(const QorSceneContext& context, const std::array<float, 4>& from, const std::array<float, 4>& to);

}  // namespace HudBand
