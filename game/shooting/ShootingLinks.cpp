#include "game/shooting/ShootingLinks.h"

#include "game/framework/cWorkLinks.h"
#include "game/shooting/cSceneShootingPart.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"

void installShootingLinks() {
    // The mode needs no save slot: it reads the current game data itself.
    cWorkLinks::instance().answers.createShootingScene = [](uint32_t) -> QorTask* { return cSceneShootingPart::create(); };
    installShootingManagerLinks();
    cShootingPlayer::installShipFactory();
}
