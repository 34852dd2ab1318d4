#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/event/EventManager.h"
#include "game/hud/FontHelpers.h"
#include "game/hud/cTextSprite.h"
#include "game/framework/cWorkLinks.h"
#include "game/main/MainGameLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerRegistry.h"

void installGame() {
    GameBootstrap::install();
    installFontHelperLinks();
    cTextSprite::installLink();
    installPlayerLinks();
    // The HUD's join notice asks the player registry through the links.
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    answers.canSecondPlayerJoin = [] { return canSecondPlayerJoin(); };
    answers.canPlayerBeRescued = [](uint32_t player) { return canPlayerBeRescued(player); };
    Event::installEventLinks();
    installMainGameLinks();
}
