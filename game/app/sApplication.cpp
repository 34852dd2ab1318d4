#include "game/app/sApplication.h"

#include "engine/app/QorSPlatformUtility.h"

sApplication::sApplication() : localParams(std::make_unique<cLocalParam>()) {
    const bool japanese = QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese;
    localParams->languageKind = japanese ? 0 : 1;
}

sApplication::~sApplication() = default;

void sApplication::applyLanguage(int32_t languageIndex) {
    localParams->languageKind = languageIndex;
    localParams->fallbackLanguage = 0;
}
