#pragma once
// Boss 01's tuning: the main sheet and the death-throes sheet.
#include <span>

#include "game/boss/cBossParamRow.h"

// The two sheets, in registration order.
std::span<const cBossSheet> bs01ParamSheets();
