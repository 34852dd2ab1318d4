#pragma once
// The enemies of the stage's second half: the large aircraft (types 15 to 17), the wall turrets
// (18 to 20), the swaying mine (21), the crevasse riser (22), the lantern (23) and the stage boss
// (24). The catalogue hands these types on here.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/ShootingEnemyCatalogue.h"

class cShootingEnemy;

// The enemy of a type of the second half, created and started; null for any other type.
cShootingEnemy* createLaterShootingEnemy(const cShootingEnemyCreateParam& param);
// The sprite files of such a type for variant 0; nothing for other variants and types.
void addLaterShootingEnemyResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
