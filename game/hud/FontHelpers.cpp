/*
 * Fills the font engine's tables so that text can refer to colours, pad buttons and game actions
 * by name. setupFontEngine() loads the language, the fixed button names and the colours, while
 * setFontButtonVariables() adds the action names from one player's bindings and is called again
 * when another player reads. Both kinds of button name share glyphAliases, keyed by name hash, and
 * each function does nothing when the engine does not exist.
 */
#include "game/hud/FontHelpers.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSFontEng.h"
#include "game/app/InputManager.h"

#include <iterator>

namespace {

// The position is the language index, so the order must not change: 0 is ja, 11 is ko, and 12 or
// more has no code.
constexpr const char* kLanguageCodes[] = {"ja", "en", "fr", "it", "de", "es", "pt", "ru", "nl", "zh-cn", "zh-tw", "ko"};

// The variable a text names an action's button by, and the action.
struct ActionVariable {
    const char* name;
    // Indexes the player record's action array; the highest value used is 9.
    int action;
};
constexpr ActionVariable kActionVariables[] = {
    {"Decide", 8}, {"Cancel", 9}, {"Jump", 1}, {"Attack", 2}, {"SubWeapon", 3},
    {"CharaChangeL", 4}, {"CharaChangeR", 5}, {"Dash", 6}, {"Hyoutan", 7},
};

struct NamedGlyph {
    const char* name;
    const char* glyph;
};
// The pad's button positions; the glyphs name A/B and X/Y the other way round.
constexpr NamedGlyph kPlatformButtons[] = {
    {"Select", "Durango_BtnBack"}, {"Start", "Durango_BtnStart"}, {"DPad", "Durango_Key"},
    {"DPadUp", "Durango_KeyUp"}, {"DPadDown", "Durango_KeyDown"}, {"DPadUpDown", "Durango_KeyUpDown"},
    {"DPadLeft", "Durango_KeyLeft"}, {"DPadRight", "Durango_KeyRight"}, {"DPadLeftRight", "Durango_KeyLeftRight"},
    {"BtnA", "Durango_BtnB"}, {"BtnB", "Durango_BtnA"}, {"BtnY", "Durango_BtnX"}, {"BtnX", "Durango_BtnY"},
    {"BtnL", "Durango_BtnLB"}, {"BtnR", "Durango_BtnRB"}, {"BtnZL", "Durango_BtnLT"}, {"BtnZR", "Durango_BtnRT"},
    {"BtnLS", "Durango_StkL"}, {"BtnRS", "Durango_StkR"},
};

struct NamedColor {
    const char* name;
    QorColor4 color;
};
constexpr NamedColor kMarkupColors[] = {
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},      {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},      {"red", {0.678f, 0.0f, 0.062f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},      {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},     {"magenta", {0.741f, 0.0f, 0.741f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},       {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
};

// The glyph of a pad button; buttons without one show nothing.
const char* buttonGlyph(uint32_t button) {
    // The codes have a gap: 4 to 7, like anything above 13, fall to the empty string.
    switch (button) {
    case 0: return "Durango_BtnA";
    case 1: return "Durango_BtnB";
    case 2: return "Durango_BtnX";
    case 3: return "Durango_BtnY";
    case 8: return "Durango_BtnBack";
    case 9: return "Durango_BtnStart";
    case 10: return "Durango_BtnLB";
    case 11: return "Durango_BtnRB";
    case 12: return "Durango_BtnLT";
    case 13: return "Durango_BtnRT";
    default: return "";
    }
}

} // namespace

const char* getFontLanguageCode(uint32_t languageIndex) {
    return languageIndex < std::size(kLanguageCodes) ? kLanguageCodes[languageIndex] : nullptr;
}

// An unknown language index leaves the engine's language as it was, but the buttons and colours
// are still registered.
void setupFontEngine(uint32_t languageIndex) {
    QorSFontEng* fonts = QorSFontEng::instance();
    if (fonts == nullptr) return;
    setFontLanguage(languageIndex);
    registerFontPlatformButtons(fonts);
    for (const NamedColor& named : kMarkupColors) fonts->colorNames[hashName(named.name)] = named.color;
}

void registerFontPlatformButtons(QorSFontEng* fonts) {
    if (fonts == nullptr) return;
    // A text naming BtnA therefore shows Durango_BtnB. Assigning by key makes a repeated call
    // overwrite the same entries instead of adding more.
    for (const NamedGlyph& button : kPlatformButtons) fonts->glyphAliases[hashName(button.name)] = QorKEMString(button.glyph);
}

void setFontLanguage(uint32_t languageIndex) {
    QorSFontEng* fonts = QorSFontEng::instance();
    const char* code = getFontLanguageCode(languageIndex);
    // The code is checked before use because a null pointer marks an index outside the table.
    if (fonts == nullptr || code == nullptr) return;
    fonts->language = QorKEMString(code);
}

void setFontButtonVariables(uint32_t player) {
    QorSFontEng* fonts = QorSFontEng::instance();
    const Input::cManager* input = Input::cManager::instance();
    // The range test comes before the cast to int, so an index such as the talkers' 2 for no
    // player cannot reach the records if it lies outside the player count.
    if (fonts == nullptr || input == nullptr || player >= uint32_t(Input::cManager::kPlayerCount)) return;
    const Input::cPlayerRecord& record = input->player(int(player));
    // The nine aliases are shared by all text, so the last player set here wins, and a binding
    // changed afterwards shows only after another call.
    for (const ActionVariable& variable : kActionVariables) {
        // The third binding of an action is its first pad button.
        const uint32_t button = record.actions[variable.action][2].code;
        // An action whose code has no glyph gets an empty alias, which replaces the glyph left by
        // the previous player.
        fonts->glyphAliases[hashName(variable.name)] = QorKEMString(buttonGlyph(button));
    }
}

