/*
 * Resets a description for reuse by assigning a freshly built one over it.
 */
#include "game/framework/work/cEshStdParam.h"

void cEshStdParam::init(cEshStdParam& param) { param = cEshStdParam(); }
