#pragma once
// Boss 07's tuning: moves, the camel attacks (normal and hard), the appearance and the death.

// Registers its sheets in table order; called once, by the registration of every boss sheet.
void registerBs07ParamSheets();
