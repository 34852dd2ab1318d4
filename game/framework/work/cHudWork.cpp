/*
 * Builds a cWork from four zero words, marked kKindHud.
 */
#include "game/framework/work/cHudWork.h"

cHudWork::cHudWork() : cWork(0, 0, 0, 0) { reservedWord = kKindHud; }

cHudWork::~cHudWork() = default;
