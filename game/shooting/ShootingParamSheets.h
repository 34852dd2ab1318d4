#pragma once
// The shooting mode's parameter sheets and the sheet of the items scattered at a player's death,
// registered once by the game's start-up, last of all.
void registerShootingParamSheets();
