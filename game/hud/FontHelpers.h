#pragma once
// What the game keeps in the font engine: the code of the text language, and the texts that
// name the pad button each action is on, so that a text can show the right button glyph.
#include <cstdint>

#include "game/framework/links/cFontLinks.h"
#include "game/framework/links/cWorkLinks.h"

// "ja", "en" ... "ko" for languages 0 to 11; null for any other index.
const char* getFontLanguageCode(uint32_t languageIndex);

class QorSFontEng;

// Prepares the font engine once its singleton exists: the language code (unchanged for an index
// outside the twelve languages), the platform button names and the markup colour names.
void setupFontEngine(uint32_t languageIndex);
// The names texts use for the pad's buttons ("BtnA", "DPadUp" ...) as glyph aliases.
void registerFontPlatformButtons(QorSFontEng* fonts);

// Sets the font engine's language code; nothing without a font engine or for an index outside
// the twelve languages.
void setFontLanguage(uint32_t languageIndex);
// Publishes the glyph names of the pad buttons of player 0 or 1's actions under the actions'
// variable names ("Jump", "Decide" ...); an action on a button without a glyph gets the empty
// text. Nothing without a font engine or an input manager.
void setFontButtonVariables(uint32_t player);

// Lets the game's lower layers reach these through the framework's links while it lives.
class cFontHelperLinks final : public cFontLinks {
public:
    void setupFontEngine(uint32_t languageIndex) override { ::setupFontEngine(languageIndex); }
    void setFontLanguage(uint32_t languageIndex) override { ::setFontLanguage(languageIndex); }
    void setFontButtonVariables(uint32_t player) override { ::setFontButtonVariables(player); }

private:
    cLinkInstall<cFontLinks> install_{*this};
};
