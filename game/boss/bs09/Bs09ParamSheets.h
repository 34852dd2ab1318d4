#pragma once
// Boss 09's tuning: the footing layout, the attack timings, and the camera sway with the rubble
// momentum.

// Registers its sheets in table order; called once, by the registration of every boss sheet.
void registerBs09ParamSheets();
