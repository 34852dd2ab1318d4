#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/event/EventManager.h"
#include "game/hud/FontHelpers.h"
#include "game/main/MainGameLinks.h"
#include "game/player/PlayerSheetGetters.h"

void installGame() {
    GameBootstrap::install();
    installFontHelperLinks();
    installPlayerLinks();
    Event::installEventLinks();
    installMainGameLinks();
}
