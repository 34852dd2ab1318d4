/*
 * Maps the type numbers 1 to 24 to twelve enemy classes in two switches, one that creates the
 * enemy and one that lists the sprite files of its class. The two must group the types alike, or
 * an enemy could be created without its own sprites having been listed. Neither keeps any state.
 */
#include "game/shooting/ShootingEnemyCatalogue.h"

#include "game/shooting/cShootingEnemy.h"
#include "game/shooting/cShootingEnemy01.h"
#include "game/shooting/cShootingEnemy04.h"
#include "game/shooting/cShootingEnemy07.h"
#include "game/shooting/cShootingEnemy08.h"
#include "game/shooting/cShootingEnemy09.h"
#include "game/shooting/cShootingEnemy10.h"
#include "game/shooting/cShootingEnemy12.h"

cShootingEnemy* createShootingEnemy(const cShootingEnemyCreateParam& param) {
    // Types that share a class are told apart inside it, since the whole record is passed on: 10,
    // 11 and 12 all reach cShootingEnemy04 with their own number.
    switch (param.type) {
    case 1: case 2: case 3: case 4: return cShootingEnemy01::create(param);
    case 5: case 6: case 7: case 8: return cShootingEnemy02::create(param);
    case 9: return cShootingEnemy03::create(param);
    case 10: case 11: case 12: return cShootingEnemy04::create(param);
    case 13: return cShootingEnemy05::create(param);
    case 14: return cShootingEnemy06::create(param);
    case 15: case 16: case 17: return cShootingEnemy07::create(param);
    case 18: case 19: case 20: return cShootingEnemy08::create(param);
    case 21: return cShootingEnemy09::create(param);
    case 22: return cShootingEnemy10::create(param);
    case 23: return cShootingEnemy11::create(param);
    case 24: return cShootingEnemy12::create(param);
    // The caller must be ready for null here, as the number comes from a record and may lie
    // outside 1 to 24.
    default: return nullptr;
    }
}

bool isShootingEnemyBattleReady(cWork* enemy) {
    // The cast gives null for a null pointer as well as for a work of another class, and both
    // count as ready.
    auto* shooting = dynamic_cast<cShootingEnemy*>(enemy);
    return shooting == nullptr || shooting->isBattleReady();
}

void addShootingEnemyResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    // Past this test the variant handed to each addResources call is 0.
    if (variant != 0) return;
    switch (type) {
    case 1: case 2: case 3: case 4: cShootingEnemy01::addResources(sequences, type, variant); break;
    case 5: case 6: case 7: case 8: cShootingEnemy02::addResources(sequences, type, variant); break;
    case 9: cShootingEnemy03::addResources(sequences, type, variant); break;
    case 10: case 11: case 12: cShootingEnemy04::addResources(sequences, type, variant); break;
    case 13: cShootingEnemy05::addResources(sequences, type, variant); break;
    case 14: cShootingEnemy06::addResources(sequences, type, variant); break;
    case 15: case 16: case 17: cShootingEnemy07::addResources(sequences, type, variant); break;
    case 18: case 19: case 20: cShootingEnemy08::addResources(sequences, type, variant); break;
    case 21: cShootingEnemy09::addResources(sequences, type, variant); break;
    case 22: cShootingEnemy10::addResources(sequences, type, variant); break;
    case 23: cShootingEnemy11::addResources(sequences, type, variant); break;
    case 24: cShootingEnemy12::addResources(sequences, type, variant); break;
    default: break;
    }
}
