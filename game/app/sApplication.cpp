#include "game/app/sApplication.h"

#include "engine/app/QorSPlatformUtility.h"
#include "game/app/cScene.h"
#include "game/app/cSceneManager.h"

sApplication::sApplication() : localParams(std::make_unique<cLocalParam>()) {
    const bool japanese = QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese;
    localParams->languageKind = japanese ? 0 : 1;
}

sApplication::~sApplication() = default;

void sApplication::applyLanguage(int32_t languageIndex) {
    localParams->languageKind = languageIndex;
    localParams->fallbackLanguage = 0;
}

cScene* sApplication::getCurrentScene() const { return localParams->currentScene.lock().get(); }

void sApplication::setCurrentScene(cScene* scene) { localParams->currentScene = scene; }

cSceneManager* sApplication::getSceneManager(int32_t viewIndex) const {
    if (viewIndex < 0 || viewIndex >= 2) return nullptr;
    return localParams->sceneManagers[viewIndex].get();
}
