#pragma once
// The shooting enemies' creation record and the catalogue's create function. The enemy classes
// join the catalogue through its create hook; until one is installed nothing is created.
#include <cstdint>
#include <functional>

#include "engine/core/QorVec3.h"

class cWork;

// Cleared to zero; points in half screens from the camera centre.
struct cShootingEnemyCreateParam {
    int32_t type = 0;
    uint32_t partType = 0;
    QorVec3 entry;
    QorVec3 exit;
    float speedOverride = 0.0f;
    float firstShotFrame = 0.0f;
    float shotSpeedOverride = 0.0f;
    int32_t itemKind = 0;
    uint32_t bossFlag = 0;  // byte 1 for the stage boss of the boss battle
};

struct ShootingEnemyCatalogueHooks {
    // Creates the enemy of the record's type (1 to 24); null when none.
    std::function<cWork*(const cShootingEnemyCreateParam&)> create;
    // Whether the enemy is ready for the boss battle; true when not installed.
    std::function<bool(cWork*)> isBattleReady;
};

void setShootingEnemyCatalogueHooks(ShootingEnemyCatalogueHooks hooks);

// Nothing for a type outside 1 to 24.
cWork* createShootingEnemy(const cShootingEnemyCreateParam& param);
bool isShootingEnemyBattleReady(cWork* enemy);
