/*
 * Gives one access point per subsystem, each returning a reference to that subsystem's interface,
 * obtained from current with two types: the interface and its null class. The accessors hold no
 * state of their own here and differ only in that pair, so a new subsystem needs its header
 * included and its pair named in an accessor. Because a reference comes back, callers do not test
 * the link itself; they learn from its answers whether the subsystem is there.
 */
#include "game/framework/cWorkLinks.h"

#include "game/framework/cEnemyLinks.h"
#include "game/framework/cEpilogueLinks.h"
#include "game/framework/cEventLinks.h"
#include "game/framework/cFontLinks.h"
#include "game/framework/cGameDataLinks.h"
#include "game/framework/cGameManagerLinks.h"
#include "game/framework/cGimmickLinks.h"
#include "game/framework/cHudWidgetLinks.h"
#include "game/framework/cInputLinks.h"
#include "game/framework/cListenerLinks.h"
#include "game/framework/cMainHudLinks.h"
#include "game/framework/cParamsFadeLinks.h"
#include "game/framework/cPlayerBodyLinks.h"
#include "game/framework/cPlayerGuardLinks.h"
#include "game/framework/cPlayerLinks.h"
#include "game/framework/cPlayerSheetLinks.h"
#include "game/framework/cPlayerWorkLinks.h"
#include "game/framework/cSceneLinks.h"
#include "game/framework/cShellLinks.h"
#include "game/framework/cShootingLinks.h"
#include "game/framework/cSoundLinks.h"
#include "game/framework/cStageTitleLinks.h"
#include "game/framework/cSubScreenLinks.h"
#include "game/framework/cSyncTimerLinks.h"
#include "game/framework/cSystemDataLinks.h"
#include "game/framework/cTalkLinks.h"
#include "game/framework/cTextLinks.h"
#include "game/framework/cVibrationLinks.h"

cGameDataLinks& cWorkLinks::gameData() { return current<cGameDataLinks, cNullGameDataLinks>(); }
// Reaching the data takes two steps: the link is a reference, but its own current() returns a
// pointer, which is null from cNullSystemDataLinks and so has to be tested.
cSystemDataLinks& cWorkLinks::systemData() { return current<cSystemDataLinks, cNullSystemDataLinks>(); }
cGameManagerLinks& cWorkLinks::gameManager() { return current<cGameManagerLinks, cNullGameManagerLinks>(); }
// With cNullSceneLinks, cameraPosition returns false and zeroes its output, pictureScale is 1, and
// screenParams falls back on cameraParams, so both of these give null.
cSceneLinks& cWorkLinks::scene() { return current<cSceneLinks, cNullSceneLinks>(); }
cListenerLinks& cWorkLinks::listener() { return current<cListenerLinks, cNullListenerLinks>(); }
// The pointer from this link's current() can be null and has to be tested before get is called;
// the 0.0 that get returns for a missing entry is a separate case.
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
cStageTitleLinks& cWorkLinks::stageTitle() { return current<cStageTitleLinks, cNullStageTitleLinks>(); }
cPlayerBodyLinks& cWorkLinks::playerBodies() { return current<cPlayerBodyLinks, cNullPlayerBodyLinks>(); }
cPlayerLinks& cWorkLinks::players() { return current<cPlayerLinks, cNullPlayerLinks>(); }
cPlayerSheetLinks& cWorkLinks::playerSheets() { return current<cPlayerSheetLinks, cNullPlayerSheetLinks>(); }
cPlayerWorkLinks& cWorkLinks::playerWorks() { return current<cPlayerWorkLinks, cNullPlayerWorkLinks>(); }
cPlayerGuardLinks& cWorkLinks::playerGuard() { return current<cPlayerGuardLinks, cNullPlayerGuardLinks>(); }
cEnemyLinks& cWorkLinks::enemies() { return current<cEnemyLinks, cNullEnemyLinks>(); }
cShellLinks& cWorkLinks::shells() { return current<cShellLinks, cNullShellLinks>(); }
cGimmickLinks& cWorkLinks::gimmicks() { return current<cGimmickLinks, cNullGimmickLinks>(); }
cEventLinks& cWorkLinks::events() { return current<cEventLinks, cNullEventLinks>(); }
cTalkLinks& cWorkLinks::talk() { return current<cTalkLinks, cNullTalkLinks>(); }
cEpilogueLinks& cWorkLinks::epilogue() { return current<cEpilogueLinks, cNullEpilogueLinks>(); }
// cNullShootingLinks still overwrites both records with empty ones, so a caller that ignores the
// false result reads no living player. Its createShootingScene returns null, which has to be
// tested before the scene is used.
cShootingLinks& cWorkLinks::shooting() { return current<cShootingLinks, cNullShootingLinks>(); }
