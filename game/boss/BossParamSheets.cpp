#include "game/boss/BossParamSheets.h"

void registerBossParamSheets() {}
