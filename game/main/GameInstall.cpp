#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/hud/FontHelpers.h"

void installGame() {
    GameBootstrap::install();
    installFontHelperLinks();
}
