#include "game/shooting/ShootingEnemyCatalogue.h"

#include "game/shooting/cShootingEnemy.h"
#include "game/shooting/cShootingEnemy01.h"
#include "game/shooting/cShootingEnemy04.h"

cShootingEnemy* createShootingEnemy(const cShootingEnemyCreateParam& param) {
    switch (param.type) {
    case 1: case 2: case 3: case 4: return cShootingEnemy01::create(param);
    case 5: case 6: case 7: case 8: return cShootingEnemy02::create(param);
    case 9: return cShootingEnemy03::create(param);
    case 10: case 11: case 12: return cShootingEnemy04::create(param);
    case 13: return cShootingEnemy05::create(param);
    case 14: return cShootingEnemy06::create(param);
    default: return nullptr;
    }
}

bool isShootingEnemyBattleReady(cWork* enemy) {
    auto* shooting = dynamic_cast<cShootingEnemy*>(enemy);
    return shooting == nullptr || shooting->isBattleReady();
}

void addShootingEnemyResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant != 0) return;
    switch (type) {
    case 1: case 2: case 3: case 4: cShootingEnemy01::addResources(sequences, type, variant); break;
    case 5: case 6: case 7: case 8: cShootingEnemy02::addResources(sequences, type, variant); break;
    case 9: cShootingEnemy03::addResources(sequences, type, variant); break;
    case 10: case 11: case 12: cShootingEnemy04::addResources(sequences, type, variant); break;
    case 13: cShootingEnemy05::addResources(sequences, type, variant); break;
    case 14: cShootingEnemy06::addResources(sequences, type, variant); break;
    default: break;
    }
}
