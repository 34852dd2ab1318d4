#include "game/app/cSceneBossRushMenu.h"

namespace SceneBossRushMenu {

cScene* createSceneBossRushMenu() { return new cSceneBossRushMenu(); }

} // namespace SceneBossRushMenu
