#include "game/player/ItemParamSheets.h"

void registerItemParamSheets() {}
