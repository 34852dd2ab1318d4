#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/hud/FontHelpers.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/shell/cEshStd.h"

void installGame() {
    GameBootstrap::install();
    installFontHelperLinks();
    installPlayerLinks();
    installEnemyLinks();
    installStdShellLinks();
}
