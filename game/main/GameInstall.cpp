#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/hud/FontHelpers.h"
#include "game/hud/cTextSprite.h"
#include "game/player/PlayerSheetGetters.h"

void installGame() {
    GameBootstrap::install();
    installFontHelperLinks();
    cTextSprite::installLink();
    installPlayerLinks();
}
