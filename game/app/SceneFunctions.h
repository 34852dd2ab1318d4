#pragma once
// The scene functions of game code: they work on the primary scene manager that the application
// object knows, on its stack "main", and do nothing (queries answer false or 0) without one.
#include "engine/core/QorObjParams.h"

#include <cstdint>

class cScene;

// The name hash of the game's one scene stack.
uint32_t mainSceneStackName();

void pushScene(cScene* scene, bool withFade);
void popScene(bool withFade);
void replaceScene(cScene* scene);
// The pop is sent to the manager of view 1; nothing while it has none.
void popSceneOnSubView();
bool isFading();
void queueFade(const QorColor4& rgba, float duration);
void queueFadeDefault(float duration);
void fadeInYoko();
void fadeOutYoko();
void fadeInTateFlipped();
void fadeOutTateFlipped();
void fadeInTate();
void fadeOutTate();
void fadeInCenter();
void fadeOutCenter();
void fadeInTateWhite();
void fadeOutTateWhite();
// Empties the fade queue; the next idle step paints rgba and hides the wipe.
void setFadeColorNow(const QorColor4& rgba);
void requestSaveSystem();
void requestLoadSystem();
void requestSaveGame(int32_t slot);
void requestLoadGame(int32_t slot);
bool isBackupBusy();
int32_t getBackupResult();
void setLoadIndicatorHold(float frames);
bool isLoadIndicatorShown();
void setPlayTimeCounting(bool on);
