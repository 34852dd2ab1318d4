#include "engine/app/QorAppServices.h"


namespace QorAppServices {
void setupSceneGraph() {}
void setupWindowEngine() {}
void createGameSingletons() {}

void updateWindowToolkit() {}
void updateSound() {}
void updateGameMusic() {}
void updateGameInput() {}
void checkCompletionAchievement() {}

void drawRootView() {}

void deleteGameSingletons() {}

bool openCloseQuestion() { return false; }

} // namespace QorAppServices
