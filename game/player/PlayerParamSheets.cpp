#include "game/player/PlayerParamSheets.h"

void registerPlayerParamSheets() {}
