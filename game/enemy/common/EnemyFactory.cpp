/*
 * Gives empty catalogue places a callable factory that yields null.
 */
#include "game/enemy/common/EnemyFactory.h"

cEmWork* returnZero(const QorVec3*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return nullptr; }
