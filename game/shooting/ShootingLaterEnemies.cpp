/*
 * Routes enemy types 15 to 24 to the classes that create them and name their sprite files. The two
 * switches have to agree: a type added to the first alone would be created without its files being
 * listed by the second.
 */
#include "game/shooting/ShootingLaterEnemies.h"

#include "game/shooting/cShootingEnemy07.h"
#include "game/shooting/cShootingEnemy08.h"
#include "game/shooting/cShootingEnemy09.h"
#include "game/shooting/cShootingEnemy10.h"
#include "game/shooting/cShootingEnemy12.h"

cShootingEnemy* createLaterShootingEnemy(const cShootingEnemyCreateParam& param) {
    switch (param.type) {
    // Types that share a class are told apart by param.type, which is passed on whole.
    case 15: case 16: case 17: return cShootingEnemy07::create(param);
    case 18: case 19: case 20: return cShootingEnemy08::create(param);
    case 21: return cShootingEnemy09::create(param);
    case 22: return cShootingEnemy10::create(param);
    case 23: return cShootingEnemy11::create(param);
    case 24: return cShootingEnemy12::create(param);
    default: return nullptr;
    }
}

void addLaterShootingEnemyResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    // The resident list asks for variants 0 to 3 of each type; answering only variant 0 lists the
    // files once.
    if (variant != 0) return;
    switch (type) {
    case 15: case 16: case 17: cShootingEnemy07::addResources(sequences, type, variant); break;
    case 18: case 19: case 20: cShootingEnemy08::addResources(sequences, type, variant); break;
    case 21: cShootingEnemy09::addResources(sequences, type, variant); break;
    case 22: cShootingEnemy10::addResources(sequences, type, variant); break;
    case 23: cShootingEnemy11::addResources(sequences, type, variant); break;
    case 24: cShootingEnemy12::addResources(sequences, type, variant); break;
    default: break;
    }
}
