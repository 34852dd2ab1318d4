/*
 * Resets a parameter block by assigning a default-constructed one over it.
 */
#include "game/framework/cEshStdParam.h"

void cEshStdParam::init(cEshStdParam& param) { param = cEshStdParam(); }
