#include "game/app/cSceneMainGame.h"

namespace SceneMainGame {

cScene* createSceneMainGame() { return new cSceneMainGame(); }

} // namespace SceneMainGame
