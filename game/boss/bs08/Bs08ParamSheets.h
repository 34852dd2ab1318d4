#pragma once
// Boss 08's tuning: the main and the fly-move sheet, each in a normal and a hard variant.

// Registers its sheets in table order; called once, by the registration of every boss sheet.
void registerBs08ParamSheets();
