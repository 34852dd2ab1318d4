#pragma once
// Boss 06's tuning, read by the body and its missiles.
#include <span>

#include "game/boss/cBossParamRow.h"

// The one sheet.
std::span<const cBossSheet> bs06ParamSheets();
