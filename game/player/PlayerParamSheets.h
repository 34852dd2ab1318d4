#pragma once
// The player characters' parameter sheets: the items common to every player and the damage
// values of each difficulty. Registered once by the game's start-up.
void registerPlayerParamSheets();
