#include "game/shooting/ShootingEnemyCatalogue.h"

#include <utility>

namespace {

ShootingEnemyCatalogueHooks& hooks() {
    static ShootingEnemyCatalogueHooks installed;
    return installed;
}

} // namespace

void setShootingEnemyCatalogueHooks(ShootingEnemyCatalogueHooks installed) { hooks() = std::move(installed); }

cWork* createShootingEnemy(const cShootingEnemyCreateParam& param) {
    if (param.type < 1 || param.type > 24 || !hooks().create) return nullptr;
    return hooks().create(param);
}

bool isShootingEnemyBattleReady(cWork* enemy) {
    return !hooks().isBattleReady || hooks().isBattleReady(enemy);
}
