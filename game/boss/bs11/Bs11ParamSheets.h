#pragma once
// The final boss's tuning: its action rates, its body attacks, its rabbit heads and their attacks.

// Registers its sheets in table order; called once, by the registration of every boss sheet.
void registerBs11ParamSheets();
