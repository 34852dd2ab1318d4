#include "engine/app/QorAppServices.h"

#include "engine/render/QorSSceneGraphEng.h"

namespace QorAppServices {
void setupSceneGraph() {
    // The renderers and the default pass exist before anything is drawn.
    if (QorSSceneGraphEng* graphs = QorSSceneGraphEng::instance()) graphs->setup();
}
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
