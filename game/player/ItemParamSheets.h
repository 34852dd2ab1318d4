#pragma once
// The pick-up items' parameter sheets: recovery amounts and maximum increases. Registered once
// by the game's start-up.
void registerItemParamSheets();
