/*
 * Builds a cWork from four zeros, then marks it as kKindSubScreen.
 */
#include "game/framework/work/cSubWork.h"

cSubWork::cSubWork() : cWork(0, 0, 0, 0) { reservedWord = kKindSubScreen; }

cSubWork::~cSubWork() = default;
