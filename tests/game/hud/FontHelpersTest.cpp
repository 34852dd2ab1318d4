// The font engine's language code and the button texts of a player's actions.
#include "engine/core/QorHashName.h"
#include "engine/render/QorSFontEng.h"
#include "game/app/InputManager.h"
#include "game/hud/FontHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Aliases are keyed by the hash of their name. "(none)" keeps a name that was never set apart from
// one set to an empty text, which the tests below expect for a button without a glyph.
std::string alias(const QorSFontEng& fonts, const char* name) {
    auto found = fonts.glyphAliases.find(hashName(name));
    return found == fonts.glyphAliases.end() ? "(none)" : found->second.getCStr();
}

TEST(FontHelpers, ButtonVariablesNameTheGlyphOfEachActionsFirstPadButton) {
    QorSFontEng fonts;
    Input::cManager input;
    // Slot 2 of an action is its first pad button and slot 3 the second. The codes are changed for
    // player 1 only, so player 0 keeps the defaults.
    input.players[1].actions[1][2].code = 12;   // Jump on "LT"
    input.players[1].actions[8][2].code = 127;  // Decide on no button
    input.players[1].actions[2][2].code = 4;    // Attack on a button without a glyph
    input.players[1].actions[2][3].code = 0;    // the second pad button is not what a text shows

    // The call gets just the player index, so the font engine and the input manager must both
    // exist before it.
    setFontButtonVariables(1);
    EXPECT_EQ(alias(fonts, "Jump"), "Durango_BtnLT");
    EXPECT_EQ(alias(fonts, "Decide"), "");
    EXPECT_EQ(alias(fonts, "Attack"), "");
    EXPECT_EQ(alias(fonts, "Cancel"), "Durango_BtnB");
    EXPECT_EQ(alias(fonts, "Dash"), "Durango_BtnB");
    EXPECT_EQ(alias(fonts, "SubWeapon"), "Durango_BtnY");
    EXPECT_EQ(alias(fonts, "CharaChangeR"), "Durango_BtnLB");
    EXPECT_EQ(alias(fonts, "Pause"), "(none)") << "the pause action has no variable";

    // Setting another player overwrites the same nine names, so the count does not grow.
    setFontButtonVariables(0);
    EXPECT_EQ(alias(fonts, "Jump"), "Durango_BtnA");
    EXPECT_EQ(fonts.glyphAliases.size(), 9u);
    // An index past the players leaves the aliases of the last good call in place.
    setFontButtonVariables(2);
    EXPECT_EQ(alias(fonts, "Jump"), "Durango_BtnA") << "no third player";
}

TEST(FontHelpers, TheLanguageCodeFollowsTheLanguageIndex) {
    QorSFontEng fonts;
    const char* codes[] = {"ja", "en", "fr", "it", "de", "es", "pt", "ru", "nl", "zh-cn", "zh-tw", "ko"};
    for (uint32_t index = 0; index < 12; ++index) {
        setFontLanguage(index);
        EXPECT_EQ(std::string(fonts.language.getCStr()), codes[index]);
    }
    // The twelve codes have indices 0 to 11. The loop ended on 11, so "ko" is what must survive.
    setFontLanguage(12);
    EXPECT_EQ(std::string(fonts.language.getCStr()), "ko") << "an index past the table changes nothing";
}

TEST(FontHelpers, NothingHappensWithoutTheFontEngine) {
    Input::cManager input;
    // An input manager exists but no font engine, so both calls must return without touching one;
    // reaching the end is the whole check.
    setFontLanguage(3);
    setFontButtonVariables(0);
    SUCCEED();
}

} // namespace

TEST(FontHelpers, SetUpGivesTheLanguageThePlatformButtonsAndTheColourNames) {
    QorSFontEng fonts;
    setupFontEngine(1);
    EXPECT_STREQ(fonts.language.getCStr(), "en");
    EXPECT_EQ(alias(fonts, "BtnA"), "Durango_BtnB") << "positions and glyphs name A and B the other way round";
    EXPECT_EQ(alias(fonts, "BtnX"), "Durango_BtnY");
    EXPECT_EQ(alias(fonts, "DPadLeftRight"), "Durango_KeyLeftRight");
    EXPECT_EQ(alias(fonts, "BtnRS"), "Durango_StkR");
    EXPECT_EQ(fonts.glyphAliases.size(), 19u);
    const QorColor4 red{0.678f, 0.0f, 0.062f, 1.0f};
    // The subscript may add a missing name, but the colour compared would then differ from the
    // expected one.
    EXPECT_EQ(fonts.colorNames[hashName("red")], red);
    EXPECT_EQ(fonts.colorNames[hashName("orange")], (QorColor4{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(fonts.colorNames.size(), 10u);

    // Index 40 lies far past the twelve languages, so the code set by the first call remains.
    setupFontEngine(40);
    EXPECT_STREQ(fonts.language.getCStr(), "en") << "a language index from a bad save leaves the code alone";
}
