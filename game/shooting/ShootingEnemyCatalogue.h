#pragma once
// The shooting enemies' creation record and the catalogue: which class and sprite files stand
// behind each enemy type of the enemy-set records.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"

class cWork;
class cShootingEnemy;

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

// The enemy of the record's type, created and started; null for a type without a class.
cShootingEnemy* createShootingEnemy(const cShootingEnemyCreateParam& param);
// Whether the work (an enemy) is ready for the boss battle; true for anything else.
bool isShootingEnemyBattleReady(cWork* enemy);
// Appends the sprite files of the type for variant 0; nothing for other variants and types.
void addShootingEnemyResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
