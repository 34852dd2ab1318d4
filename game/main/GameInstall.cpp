/*
 * Assembles the game around the engine in one constructor. It first creates the link objects, then
 * fills the shared registration lists with functions from each subsystem, and last runs the
 * bootstrap, gimmick, generator and ship installers. The lists hold function pointers, so filling
 * them registers nothing yet.
 */
#include "game/main/GameInstall.h"

#include "game/app/GameBootstrap.h"
#include "game/app/GameRegistrations.h"
#include "game/boss/BossParamSheets.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/enemy/EnemyParamSheets.h"
#include "game/enemy/gnt/GntManagers.h"
#include "game/event/EpisodeOneEndingParamSheet.h"
#include "game/event/EventLinks.h"
#include "game/event/cEventEpilogue.h"
#include "game/event/effects/Bs11EffectFactory.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/ally/AllyBs12Links.h"
#include "game/gimmick/ally/AllyEventLinks.h"
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"
#include "game/hud/FontHelpers.h"
#include "game/hud/HudTextLinks.h"
#include "game/hud/HudWidgetLinks.h"
#include "game/hud/ParamsFadeFactory.h"
#include "game/main/MainGameLinks.h"
#include "game/main/StageTitleLinks.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/SubMainGameLinks.h"
#include "game/player/ItemParamSheets.h"
#include "game/player/PlayerLinkSet.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/item/ItmStd.h"
#include "game/shell/StdShellLinks.h"
#include "game/shooting/ShootingLinks.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingPlayer.h"

namespace {

// Every subsystem's sheets, in the order the start-up registers them.
void installSheetRegistrations(GameRegistrations::Registrations& installed) {
    // Assigning replaces whatever the list held, so a new subsystem's function has to be added
    // here, at the place where its turn should come.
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
    // This also replaces the whole list; a folder left out of it adds no rows through this table.
    installed.objectTypes = {
        &appendEnemyObjectTypes,
        &ItmStd::appendItemObjectTypes,
        &appendGimmickObjectTypes,
        &appendGeneratorObjectTypes,
    };
}

} // namespace

// Every link by which the game's lower layers reach the upper ones, for the program's run.
struct cGameInstall::Links {
    // Members are built from top to bottom and destroyed in reverse, so a link that needs another
    // while being built or torn down must stand below it.
    cFontHelperLinks fonts;
    cHudTextLinks text;
    cParamsFadeFactory fades;
    cEventEpilogue::cLink epilogue;
    cPlayerLinkSet players;
    cMenuSubScreens subScreens;
    SubMainGame::cSubMainGameLinks mainHud;
    cHudWidgetFactory hudWidgets;
    cStageTitleCard stageTitle;
    Event::cLinks events;
    // Its methods are in MainGameLinks.cpp, where the players' bodies are created and started.
    cMainGamePlayerBodies playerBodies;
    cEnemyCatalogueLinks enemies;
    cStdShellLinks shells;
    cGimmickCatalogueLinks gimmicks;
    cShootingModeLinks shooting;
    FinalEffects::cBs11EffectFactory bs11Effects;
    cBs11RoomGimmicks bs11Room;
    GmkAlly::cAllyBs12Links bs12Allies;
    GmkAlly::cAllyEventLinks finalBattleAllies;
};

// The links are made in the initializer, so all of them exist before any installer in the body
// runs.
cGameInstall::cGameInstall() : links_(std::make_unique<Links>()) {
    // A reference to the shared registrations; a copy here would lose everything the two calls
    // below fill in.
    GameRegistrations::Registrations& installed = GameRegistrations::registrations();
    installSheetRegistrations(installed);
    installObjectTypes(installed);
    GameBootstrap::install();
    installGimmicks();
    installGenerators();
    cShootingPlayer::installShipFactory();
}

// Defined here, where Links is a complete type, because unique_ptr has to see it whole to delete
// it; the header only declares it.
cGameInstall::~cGameInstall() = default;
