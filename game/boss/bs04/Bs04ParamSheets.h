#pragma once
// Boss 04's tuning: the fight and the entrance.
#include <span>

#include "game/boss/cBossParamRow.h"

// The two sheets, in registration order.
std::span<const cBossSheet> bs04ParamSheets();
