/*
 * Resolves each framework link to a reference, so that callers reach other parts of the game
 * through an interface and need no null test on the link itself. Every accessor passes its
 * interface and the matching do-nothing class to the same template, and they differ only in that
 * pair of types. What a link hands back is another matter: many of the do-nothing classes return
 * null from their factories and lookups, so those results still need a test before use.
 */
#include "game/framework/links/cWorkLinks.h"

#include "game/framework/links/cEnemyLinks.h"
#include "game/framework/links/cEpilogueLinks.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cFontLinks.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/links/cHudWidgetLinks.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/links/cMainHudLinks.h"
#include "game/framework/links/cParamsFadeLinks.h"
#include "game/framework/links/cPlayerBodyLinks.h"
#include "game/framework/links/cPlayerGuardLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cPlayerSheetLinks.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cShellLinks.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cSoundLinks.h"
#include "game/framework/links/cStageTitleLinks.h"
#include "game/framework/links/cSubScreenLinks.h"
#include "game/framework/links/cSyncTimerLinks.h"
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/links/cTextLinks.h"
#include "game/framework/links/cVibrationLinks.h"

// The reference is usable with no slot current, but currentSlot() is then null and has to be
// tested at each use.
cGameDataLinks& cWorkLinks::gameData() { return current<cGameDataLinks, cNullGameDataLinks>(); }
cSystemDataLinks& cWorkLinks::systemData() { return current<cSystemDataLinks, cNullSystemDataLinks>(); }
// The fallback counts 1 player yet has no flag word, so a valid playerCount() does not imply that
// playFlags() can be dereferenced.
cGameManagerLinks& cWorkLinks::gameManager() { return current<cGameManagerLinks, cNullGameManagerLinks>(); }
cSceneLinks& cWorkLinks::scene() { return current<cSceneLinks, cNullSceneLinks>(); }
cListenerLinks& cWorkLinks::listener() { return current<cListenerLinks, cNullListenerLinks>(); }
cSyncTimerLinks& cWorkLinks::syncTimers() { return current<cSyncTimerLinks, cNullSyncTimerLinks>(); }
cInputLinks& cWorkLinks::input() { return current<cInputLinks, cNullInputLinks>(); }
cVibrationLinks& cWorkLinks::vibrations() { return current<cVibrationLinks, cNullVibrationLinks>(); }
cSoundLinks& cWorkLinks::sound() { return current<cSoundLinks, cNullSoundLinks>(); }
cTextLinks& cWorkLinks::text() { return current<cTextLinks, cNullTextLinks>(); }
cFontLinks& cWorkLinks::fonts() { return current<cFontLinks, cNullFontLinks>(); }
cParamsFadeLinks& cWorkLinks::paramsFades() { return current<cParamsFadeLinks, cNullParamsFadeLinks>(); }
cHudWidgetLinks& cWorkLinks::hudWidgets() { return current<cHudWidgetLinks, cNullHudWidgetLinks>(); }
cMainHudLinks& cWorkLinks::mainHud() { return current<cMainHudLinks, cNullMainHudLinks>(); }
cSubScreenLinks& cWorkLinks::subScreens() { return current<cSubScreenLinks, cNullSubScreenLinks>(); }
// The fallback makes no card but reports it done, so that a wait on the title ends instead of
// hanging.
cStageTitleLinks& cWorkLinks::stageTitle() { return current<cStageTitleLinks, cNullStageTitleLinks>(); }
cPlayerBodyLinks& cWorkLinks::playerBodies() { return current<cPlayerBodyLinks, cNullPlayerBodyLinks>(); }
// With the fallback, isPlayerNotAlive() is true, isPlayerActive() is false and
// collectPlayerBodies() appends nothing, since playerBody() is null for both players.
cPlayerLinks& cWorkLinks::players() { return current<cPlayerLinks, cNullPlayerLinks>(); }
cPlayerSheetLinks& cWorkLinks::playerSheets() { return current<cPlayerSheetLinks, cNullPlayerSheetLinks>(); }
cPlayerWorkLinks& cWorkLinks::playerWorks() { return current<cPlayerWorkLinks, cNullPlayerWorkLinks>(); }
cPlayerGuardLinks& cWorkLinks::playerGuard() { return current<cPlayerGuardLinks, cNullPlayerGuardLinks>(); }
cEnemyLinks& cWorkLinks::enemies() { return current<cEnemyLinks, cNullEnemyLinks>(); }
cShellLinks& cWorkLinks::shells() { return current<cShellLinks, cNullShellLinks>(); }
cGimmickLinks& cWorkLinks::gimmicks() { return current<cGimmickLinks, cNullGimmickLinks>(); }
cEventLinks& cWorkLinks::events() { return current<cEventLinks, cNullEventLinks>(); }
// The fallback's talkWindowState() returns true without writing line or answer, so callers must
// initialise both beforehand.
cTalkLinks& cWorkLinks::talk() { return current<cTalkLinks, cNullTalkLinks>(); }
cEpilogueLinks& cWorkLinks::epilogue() { return current<cEpilogueLinks, cNullEpilogueLinks>(); }
// Writes to the fallback are lost: after setShootingPlayState(kShootingCleared),
// shootingPlayState() builds a fresh record and still gives kShootingPlaying, 1 and not 3.
cShootingLinks& cWorkLinks::shooting() { return current<cShootingLinks, cNullShootingLinks>(); }
