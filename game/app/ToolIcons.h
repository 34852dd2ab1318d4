#pragma once
// The icons of the engine-drawn tool windows (sequence viewers and the like): reset position,
// hit-box view, reset, pause and play. The game registers them with the window engine at its
// start; the engine's own part images do not include them.
class QorSWndEng;

namespace ToolIcons {

// Paints the five icons and registers each under its part name.
void registerAll(QorSWndEng& windows);

}  // namespace ToolIcons
