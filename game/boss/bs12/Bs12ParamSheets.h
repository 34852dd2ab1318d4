#pragma once
// The fifth battle's tuning: its action rates, the helper characters, the spear ally and the heads'
// death assault.

// Registers its sheets in table order; called once, by the registration of every boss sheet.
void registerBs12ParamSheets();
