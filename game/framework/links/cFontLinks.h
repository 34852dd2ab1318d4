#pragma once
// The font engine's variables as the HUD's font helpers set them: the language code, the button
// names and colour names. Nothing is set until the helpers install themselves.
#include <cstdint>

class cFontLinks {
public:
    // The language code, button names and colour names, once at start-up.
    virtual void setupFontEngine(uint32_t languageIndex) = 0;
    // The language code alone, and the button texts of one player's assignment.
    virtual void setFontLanguage(uint32_t languageIndex) = 0;
    virtual void setFontButtonVariables(uint32_t player) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cFontLinks() = default;
};

class cNullFontLinks : public cFontLinks {
public:
    void setupFontEngine(uint32_t) override {}
    void setFontLanguage(uint32_t) override {}
    void setFontButtonVariables(uint32_t) override {}
};
