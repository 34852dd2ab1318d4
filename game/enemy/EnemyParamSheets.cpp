#include "game/enemy/EnemyParamSheets.h"

void registerEnemyParamSheets() {}
