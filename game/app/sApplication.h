#pragma once
// The game's application object: lives from the first frame to the teardown and keeps what the
// whole game shares, among it the language of the texts.
#include "engine/core/QorSingleton.h"

#include <cstdint>
#include <memory>

class sApplication : public QorTSingleton<sApplication> {
public:
    class cLocalParam {
    public:
        // The language index of the game's texts (0 Japanese, 1 English ... 11 Korean).
        int32_t languageKind = 0;
        // The language a text falls back to when the current one lacks it; -1 for none until a
        // language is applied, which makes it 0.
        int32_t fallbackLanguage = -1;
    };

    // The language starts as the platform's: Japanese there, English for any other.
    sApplication();
    ~sApplication() override;

    // Sets the language kind; the fallback becomes 0.
    void applyLanguage(int32_t languageIndex);

    std::unique_ptr<cLocalParam> localParams;
};
