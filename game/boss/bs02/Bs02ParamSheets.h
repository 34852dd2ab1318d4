#pragma once
// Boss 02's tuning: the body, its death, and the five sheets of its shell controller.
#include <span>

#include "game/boss/cBossParamRow.h"

// The seven sheets, in registration order.
std::span<const cBossSheet> bs02ParamSheets();
