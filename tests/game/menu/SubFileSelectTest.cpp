// The file select's question chain in the object harness, as scripted paths of player 1's
// presses with the answers the title scene reads, and the episode lines' rules.
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/hud/cTextSprite.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/menu/SubFileSelect.h"
#include "tests/game/menu/FileListFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using menutest::MenuEnvironment;
using SubFileSelect::cSubFileSelect;

// Runs the file select from a cleared slot table and a given flag word to the point where the list
// takes input. A test then plays a script of presses and reads the answers through word(), or the
// help line through guideKey and the widgets.
struct FileSelectRig {
    MenuEnvironment env;
    cSubFileSelect::SPtr keep;
    cSubFileSelect* files = nullptr;
    // With texts, "Save.ttb" holds them ({"KEY": {"ja": "..."}}).
    explicit FileSelectRig(uint32_t systemFlags, const nlohmann::json& saveTexts = nullptr) {
        if (!saveTexts.is_null()) env.tables.push_back(hudtest::makeTextTable("Save.ttb", saveTexts));
        // The slots and the flag word are set before the screen is constructed, so it cannot pick
        // up those of an earlier test.
        menutest::clearAllSlots();
        SystemData::cSystemData::instance()->params().flags = systemFlags;
        files = new cSubFileSelect();
        keep = files;
        env.place(files);
        files->startActionOpen();
        env.stepWhile([this] { return files->isBusy(); });
        files->startActionSelect();
        env.idle(2);
    }
    ~FileSelectRig() { menutest::clearAllSlots(); }
    // Words: D decide, C cancel, U/N/L/R a direction held for one frame; each followed by
    // enough frames for the next window to open.
    void play(const std::string& script) {
        // The words are split at white space and played one by one. A word that is not listed
        // presses nothing and only lets the 20 frames pass.
        std::istringstream words(script);
        std::string w;
        while (words >> w) {
            if (w == "D") env.press(menutest::kDecide);
            if (w == "C") env.press(menutest::kCancel);
            if (w == "U") env.hold(0, 0.0f, 1.0f, 1);
            if (w == "N") env.hold(0, 0.0f, -1.0f, 1);
            if (w == "L") env.hold(0, -1.0f, 0.0f, 1);
            if (w == "R") env.hold(0, 1.0f, 0.0f, 1);
            env.idle(20);
        }
    }
};

TEST(SubFileSelect, EpisodeLinesFollowTheFlagWord) {
    struct Case {
        uint32_t flags;
        uint32_t entries[5];
        bool enabled[5];
    };
    const Case cases[] = {
        {1u << 1, {0, 5, 5, 5, 5}, {true, false, false, false, false}},
        {(1u << 1) | (1u << 4) | (1u << 9), {0, 5, 6, 3, 7}, {true, false, false, true, false}},
        {(1u << 1) | (1u << 3), {0, 5, 2, 6, 5}, {true, false, true, false, false}},
        {0x3e, {0, 1, 2, 3, 4}, {true, true, true, true, true}},
        {0, {5, 5, 5, 5, 5}, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        for (uint32_t line = 0; line < 5; ++line) {
            // episodeLine is static and works from the line and the flag word alone, so this test
            // needs no rig.
            const SubFileSelect::EpisodeLine shown = cSubFileSelect::episodeLine(line, c.flags);
            EXPECT_EQ(shown.entry, c.entries[line]) << c.flags << " line " << line;
            EXPECT_EQ(shown.enabled, c.enabled[line]) << c.flags << " line " << line;
        }
    }
}

TEST(SubFileSelect, TheQuestionChainLeavesTheAnswersTheTitleReads) {
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t savedEpisode;  // slot 0's episode word; 5 empty
        const char* script;
        // outcome, slot, episode, type, difficulty, players, boss difficulty, character
        std::vector<int32_t> words;
    };
    // Only the first episode line can be chosen.
    const uint32_t fresh = 1u << 1;
    // All five lines are open, and bit 11 adds the type question; one case takes that bit out
    // again to skip it.
    const uint32_t all = 0x3e | (1u << 11);
    // A script answers one question per D. In the first single mode case, D takes slot 0, N N N N
    // D picks the fifth line, N D gives boss difficulty 1, N N D the third character row and the
    // last D the style, with no question about players. A word that is never asked keeps a value
    // of its own, such as 255 for the character of a saved slot.
    const std::vector<Case> cases = {
        {"a new first episode", fresh, 5, "D D D D", {0, 0, 0, 0, 1, 1, 0, 0}},
        {"casual with two players", fresh, 5, "D D L D N D", {0, 0, 0, 0, 2, 2, 0, 0}},
        {"a disabled line buzzes and keeps asking", fresh, 5, "D N D U D D D", {0, 0, 0, 0, 1, 1, 0, 0}},
        {"episode 2 gets the hard bosses unasked", all & ~(1u << 11), 5, "D N D D D", {0, 0, 1, 0, 1, 1, 1, 0}},
        {"the type question, started on none", all, 5, "D N N D D D D", {0, 0, 2, 0, 1, 1, 1, 0}},
        {"the type question, ultimate", all, 5, "D D U D D D", {0, 0, 0, 2, 1, 1, 0, 0}},
        {"cancelling the type returns to the episode", all, 5, "D D C N D D D D", {0, 0, 1, 0, 1, 1, 1, 0}},
        // The character rows stand in their own order, not in id order: the third row is
        // character 1, the second character 4.
        {"single mode: boss, character, style, one player", all, 5, "D N N N N D N D N N D D",
         {0, 0, 4, 1, 1, 1, 1, 1}},
        {"single mode: cancelling the style returns to the character", all, 5, "D N N N N D D D C N D D",
         {0, 0, 4, 1, 1, 1, 0, 4}},
        {"continuing asks only the style and players", fresh, 1, "D D D", {0, 0, 1, 0, 1, 1, 0, 255}},
        {"continuing single mode asks only the style", fresh, 4, "D L D", {0, 0, 4, 1, 2, 1, 0, 255}},
        {"cancelling the episode returns to the list", fresh, 5, "D C C", {1, -1, 5, 3, 3, 1, 2, 255}},
        {"cancelling the style of a saved slot returns to the list", fresh, 1, "D C C",
         {1, -1, 1, 0, 3, 1, 0, 255}},
    };
    for (const Case& c : cases) {
        FileSelectRig rig(c.flags);
        // The rig's constructor clears every slot, so the saved one can be written only after it.
        // Episode 5 means empty and needs no writing.
        if (c.savedEpisode != 5) {
            GameData::cGameData& game = GameData::gameDataTable().entries[0];
            game.params().episode = c.savedEpisode;
            // The type and boss words are 0 here, yet continuing single mode expects type 1: in
            // that mode the type does not come from the slot.
            game.params().optionWord = 0;
            game.params().bossDifficulty = 0;
        }
        rig.play(c.script);
        std::vector<int32_t> words;
        for (uint32_t w = 0; w < cSubFileSelect::kWordCount; ++w) words.push_back(rig.files->word(w));
        EXPECT_EQ(words, c.words) << c.name;
        // The chain must be over when the script is. A script one answer short would leave the
        // screen busy.
        EXPECT_FALSE(rig.files->isBusy()) << c.name;
    }
}

TEST(SubFileSelect, TheGuideShowsTheHelpOfTheLineUnderTheCursor) {
    // With bit 1 alone the second line is disabled, so one step down is enough to reach a refusal.
    FileSelectRig rig(1u << 1);
    rig.play("D");
    EXPECT_EQ(rig.files->guideKey, "HELP_MODEEP1");
    rig.play("N");
    EXPECT_EQ(rig.files->guideKey, "HELP_MODEDISABLE") << "a disabled line shows its rule's help";
    rig.play("D");
    EXPECT_TRUE(rig.files->isBusy()) << "a disabled line cannot be chosen";
    // 5 is the value for no episode, so the refused press stored nothing.
    EXPECT_EQ(rig.files->episode, 5u);
}

} // namespace

namespace {

// Each key's text is the key itself.
nlohmann::json helpTexts() {
    // Since each text equals its key, what a widget shows can be compared directly with a key name
    // or with guideKey.
    nlohmann::json texts;
    for (const char* key : {"FILE SELECT", "HELP_TOP", "HELP_COPY_FROM", "HELP_MODEEP1", "HELP_MODEEP2", "HELP_MODEEP3",
                            "HELP_MODEEP4", "HELP_MODEEPSINGLE", "HELP_MODEDISABLE", "HELP_MODEDISABLE_EP2ANOTHER",
                            "HELP_MODEDISABLE_EPSINGLE"}) texts[key] = {{"ja", key}};
    return texts;
}

std::string widgetText(HudTitleGuide::cBase* widget) {
    // A missing widget or a part that is not text gives an empty string, so the comparison fails
    // instead of the test crashing.
    auto* sprite = widget != nullptr ? dynamic_cast<cTextSprite*>(widget->getTextSprite(HudTitleGuide::cBase::kTextPart))
                                     : nullptr;
    return sprite != nullptr ? std::string(sprite->text.getCStr()) : std::string();
}

TEST(SubFileSelect, TheTitleWallpaperAndHelpLineOpenWithTheScreenAndTheHelpFollowsTheCursor) {
    FileSelectRig rig(0, helpTexts());
    ASSERT_TRUE(rig.files->wallpaper && rig.files->title && rig.files->guide);
    // The pointers are compared, not the texts: the list and the screen must share one widget, or
    // a mode change in the list would not reach the visible line.
    EXPECT_EQ(rig.files->fileList->guide.get(), rig.files->guide.get()) << "the list writes the same help line";
    EXPECT_EQ(widgetText(rig.files->title.get()), "FILE SELECT");
    EXPECT_EQ(widgetText(rig.files->guide.get()), "HELP_TOP");
    EXPECT_NE(rig.files->title->visible, 0);
    // Down past the eighth row to COPY, then the first question's line.
    rig.play("N N N N N N N N D");
    EXPECT_EQ(widgetText(rig.files->guide.get()), "HELP_COPY_FROM");
    rig.files->startActionClose();
    rig.env.stepWhile([&] { return rig.files->isBusy(); });
    EXPECT_FALSE(rig.files->wallpaper->isBusy() || rig.files->title->isBusy() || rig.files->guide->isBusy());
    // The three visible words are added up, so one sum of 0 shows that none of them is left on.
    EXPECT_EQ(rig.files->wallpaper->visible + rig.files->title->visible + rig.files->guide->visible, 0)
        << "closed, the screen's children are hidden";
}

TEST(SubFileSelect, TheHelpLineShowsTheQuestionsLine) {
    FileSelectRig rig(0, helpTexts());
    rig.play("D");  // the empty first slot: the episode question
    // Checked first because widgetText also gives an empty string on failure; two empty strings
    // would pass the comparison below without showing anything.
    EXPECT_FALSE(rig.files->guideKey.empty());
    EXPECT_EQ(widgetText(rig.files->guide.get()), rig.files->guideKey);
}
} // namespace
