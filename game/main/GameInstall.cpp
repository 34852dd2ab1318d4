#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/app/GameRegistrations.h"
#include "game/boss/BossParamSheets.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/enemy/EnemyParamSheets.h"
#include "game/enemy/gnt/GntManagers.h"
#include "game/event/EpisodeOneEndingParamSheet.h"
#include "game/event/EventManager.h"
#include "game/event/cEventEpilogue.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/CommonParamSheets.h"
#include "game/framework/GimmickParamSheets.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/hud/FontHelpers.h"
#include "game/hud/HudWidgetLinks.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/cTextScroll.h"
#include "game/hud/cTextSprite.h"
#include "game/main/MainGameLinks.h"
#include "game/main/StageTitleLinks.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/SubMainGame.h"
#include "game/player/ItemParamSheets.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/item/ItmStd.h"
#include "game/shell/cEshStd.h"
#include "game/shooting/ShootingLinks.h"
#include "game/shooting/ShootingParamSheets.h"

namespace {

// Every subsystem's sheets, in the order the start-up registers them.
void installSheetRegistrations(GameRegistrations::Registrations& installed) {
    installed.sheets = {
        &registerCommonParamSheets,
        &registerPlayerParamSheets,
        &registerEnemyParamSheets,
        &registerGimmickParamSheets,
        &registerItemParamSheets,
        &registerBossParamSheets,
        &registerEpisodeOneEndingEventParamSheet,
        &registerShootingParamSheets,
    };
}

// Every object folder's rows of the set engine's type table, one line per folder.
void installObjectTypes(GameRegistrations::Registrations& installed) {
    installed.objectTypes = {
        &appendEnemyObjectTypes,
        &ItmStd::appendItemObjectTypes,
        &appendGimmickObjectTypes,
        &appendGeneratorObjectTypes,
    };
}

} // namespace

void installGame() {
    GameRegistrations::Registrations& installed = GameRegistrations::registrations();
    installSheetRegistrations(installed);
    installObjectTypes(installed);
    GameBootstrap::install();
    installFontHelperLinks();
    cTextSprite::installLink();
    cTextScroll::installLink();
    PaletteAnimLikeFadeComponent::installLink();
    cEventEpilogue::installLink();
    installPlayerLinks();
    installMenuLinks();
    SubMainGame::installSubMainGameLinks();
    installHudWidgetLinks();
    installStageTitleLinks();
    Event::installEventLinks();
    FinalEffects::installBs11EffectLinks();
    installMainGameLinks();
    installEnemyLinks();
    installStdShellLinks();
    installGimmicks();
    installGenerators();
    installShootingLinks();
}
