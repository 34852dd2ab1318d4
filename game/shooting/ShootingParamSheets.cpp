/*
 * Defines the start-up hook for the sheets with an empty body.
 */
#include "game/shooting/ShootingParamSheets.h"

void registerShootingParamSheets() {}
