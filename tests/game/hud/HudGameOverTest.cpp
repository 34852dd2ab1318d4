// The game-over menu: its items and help keys by difficulty and in the boss rush, key repeat,
// Decide against a move in the same frame, a small deflection, the colours of the selected and
// the other items, the fitted cursor and the missing cancel.
#include "game/hud/menu/HudGameOver.h"

#include "game/app/SystemData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/cTextSprite.h"
#include "game/hud/HudParts.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cScriptedPad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using HudGameOver::cManager;

constexpr uint32_t kDecide = cScriptedPad::bit(8);
constexpr uint32_t kCancel = cScriptedPad::bit(9);
// The second item's distance from the first, Menu02 minus Menu01 in the test layout; negative
// because the items run downwards.
constexpr float kSpacing = -20.0f;

// Drives the real menu with a scripted pad, one frame at a time. The pad is bound to input 0 of
// the harness, so env has to be declared, and thereby constructed, before pad.
class GameOverTest : public testing::Test {
protected:
    GameOverTest() : pad(env.h.links.input[0]) {
        env.useSlot();
        env.h.links.hasInputManager = true;
        nlohmann::json texts;
        for (const char* key : {"CONTINUE", "STYLE_CHANGE", "END", "HELP_CONTINUE", "HELP_STYLE_CHANGE_VETERAN",
                                "HELP_STYLE_CHANGE_CASUAL", "HELP_END"}) {
            // Each text is its own key, so a test that reads a sprite's text sees which key the
            // menu chose.
            texts[key] = {{"ja", key}};
        }
        env.tables.push_back(hudtest::makeTextTable("GameOver.ttb", texts));
    }
    // Works end first, with a step to carry it out, and then the work lists are emptied. The last
    // entry is reset here because the environment's destructor resets only entry 0.
    ~GameOverTest() override {
        env.h.clearLayers();
        env.h.step();
        clearWorkLists();
        GameData::gameDataTable().entries[GameData::kEntryCount - 1].reset(0);
    }

    // The menu for a difficulty word, or for the boss rush; opened, with its guide.
    void makeMenu(uint32_t difficulty, bool bossRush = false) {
        // The boss rush is selected by making slot 32 current. The difficulty goes into whichever
        // entry is current, after the reset, which would otherwise wipe it.
        if (bossRush) {
            SystemData::cSystemData::instance()->params().currentSlot = 32;
            GameData::gameDataTable().entries[32].reset(0);
            GameData::gameDataTable().entries[32].params().difficulty = difficulty;
        } else {
            GameData::gameDataTable().entries[0].params().difficulty = difficulty;
        }
        menu = new cManager();
        env.h.addToLayer(menu, 20);
        guide = new HudTitleGuide::cGuide(0, "GameOver.ttb");
        env.h.addToLayer(guide, 20);
        // The guide is attached before the menu opens, as the menu writes its help lines into it.
        menu->setGuide(guide);
        menu->open();
        runWhileBusy();
        // isBusy() also stays true from select() until an answer is given, so this waits a single
        // frame; runWhileBusy() here would just use up its limit.
        menu->select();
        frame();
    }
    // The pad is set before the step that reads it. Called without arguments it releases
    // everything, which the tests use between two presses so that the second counts as a new one.
    void frame(uint32_t buttons = 0, float y = 0.0f) {
        pad.hold(buttons, 0.0f, y);
        pad.apply();
        env.h.step();
    }
    // The limit of 200 frames keeps a menu that never finishes from hanging the test run.
    void runWhileBusy() {
        for (int i = 0; i < 200 && menu->isBusy(); ++i) frame();
    }
    std::string textOf(uint32_t key) const {
        const auto* text = dynamic_cast<const cTextSprite*>(menu->getTextSprite(key));
        return text != nullptr ? text->text.getCStr() : "<none>";
    }
    std::string help() const { return dynamic_cast<const cTextSprite*>(guide->getTextSprite(0))->text.getCStr(); }
    // Counts the move cues since the sound list was last cleared, so a test with several cases has
    // to clear it in between.
    size_t moves() const {
        const auto& s = env.h.links.sounds;
        return size_t(std::count_if(s.begin(), s.end(), [](const auto& e) { return e.cue == HudParts::kMoveCue; }));
    }

    hudtest::HudEnvironment env;
    cScriptedPad pad;
    cManager* menu = nullptr;
    HudTitleGuide::cGuide* guide = nullptr;
};

TEST_F(GameOverTest, AMenuEndedWhileOpenGivesTheScreenBelowItsButtonsBack) {
    auto* screen = new cWork(0, 0, 0, 0);
    env.h.addToLayer(screen, 4);
    // The screen enters the work list before the menu exists, so the menu comes to lie above it.
    addWorkToList(screen, 0);
    makeMenu(0);
    // The weak pointer becomes null once the menu is gone, which the plain menu pointer cannot
    // show.
    QorTWeakPointer<cManager> open = menu;
    menu->requestEnd();
    frame();
    frame();
    ASSERT_EQ(open.get(), nullptr);
    // The pad is applied without a step, so the press is still new when it is queried directly.
    pad.hold(kDecide);
    pad.apply();
    EXPECT_TRUE(isButtonTriggeredForWork(screen, 8, 0));
}

TEST_F(GameOverTest, TheItemsAndHelpLinesFollowTheDifficultyAndTheBossRush) {
    struct Case {
        uint32_t difficulty;
        bool bossRush;
        std::vector<std::string> items;
        std::string secondHelp;  // the help line once the selection has moved down once
        int32_t secondResult;
    };
    // The result names the item, not its row: at difficulty 2 the second row is END, and it gives
    // 2, just as END in the third row does elsewhere. Difficulty 7 is out of the usual range and
    // behaves like 0.
    const Case cases[] = {
        {0, false, {"CONTINUE", "STYLE_CHANGE", "END"}, "HELP_STYLE_CHANGE_VETERAN", 1},
        {1, false, {"CONTINUE", "STYLE_CHANGE", "END"}, "HELP_STYLE_CHANGE_CASUAL", 1},
        {2, false, {"CONTINUE", "END"}, "HELP_END", 2},
        {7, false, {"CONTINUE", "STYLE_CHANGE", "END"}, "HELP_STYLE_CHANGE_VETERAN", 1},
        {1, true, {"END"}, "HELP_END", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << (c.bossRush ? " boss rush" : ""));
        makeMenu(c.difficulty, c.bossRush);
        std::vector<std::string> items;
        for (uint32_t key = cManager::kFirstItemText; key < cManager::kFirstItemText + 3; ++key) {
            // Items left out have no sprite under their key, so the keys are scanned and the gaps
            // skipped.
            if (menu->getTextSprite(key) != nullptr) items.push_back(textOf(key));
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(help(), c.items.size() == 1 ? "HELP_END" : "HELP_CONTINUE");
        frame(0, -1.0f);
        frame();
        EXPECT_EQ(menu->selected, c.items.size() == 1 ? 0u : 1u);
        EXPECT_EQ(moves(), 1u) << "a move that cannot move still sounds";
        EXPECT_EQ(help(), c.secondHelp);
        frame(kDecide);
        EXPECT_FALSE(menu->isBusy());
        EXPECT_EQ(menu->result, c.secondResult);
        // The next case builds a new menu, so the old one, its list entries and its sounds must
        // go, and slot 0 becomes current again after the boss rush.
        env.h.clearLayers();
        env.h.step();
        clearWorkLists();
        env.h.links.sounds.clear();
        SystemData::cSystemData::instance()->params().currentSlot = 0;
    }
}

TEST_F(GameOverTest, AHeldDirectionRepeatsAndDecideInTheSameFrameTakesTheCurrentItem) {
    makeMenu(0);
    std::vector<uint32_t> path;
    // Frames 0 to 36 are just enough to see the first move, the repeat after 30 frames and the
    // next one 6 frames later, which wraps from 2 to 0.
    for (int f = 0; f < 37; ++f) {
        frame(0, -1.0f);
        if (path.empty() || path.back() != menu->selected) path.push_back(menu->selected);
    }
    EXPECT_EQ(path, (std::vector<uint32_t>{1, 2, 0})) << "moves at frames 0, 30 and 36";
    frame();
    frame(0, 1.0f);
    EXPECT_EQ(menu->selected, 2u) << "up from the first item wraps to the last";
    frame();
    // Up from item 2 would lead to 1, so a selection still at 2 shows that Decide won.
    frame(kDecide, 1.0f);
    EXPECT_FALSE(menu->isBusy());
    EXPECT_EQ(menu->selected, 2u);
    EXPECT_EQ(menu->result, 2);

    menu->select();
    // Releases Decide before Cancel is tried, so that the menu does not take the old press as an
    // answer.
    frame();
    frame(kCancel);
    frame();
    EXPECT_TRUE(menu->isBusy()) << "there is no cancel";
}

TEST_F(GameOverTest, ASmallDeflectionRefreshesWithoutMoving) {
    makeMenu(0);
    frame(0, 0.4f);
    EXPECT_EQ(menu->selected, 0u);
    // The refresh plays the move cue even though the selection stays at 0.
    EXPECT_EQ(moves(), 1u);
    EXPECT_EQ(help(), "HELP_CONTINUE");
}

TEST_F(GameOverTest, TheSelectedItemIsDrawnFullTheOthersDimAndTheCursorFitsIt) {
    makeMenu(0);
    auto color = [this](uint32_t i) { return menu->getTextSprite(cManager::kFirstItemText + i)->textParams().modColor; };
    const QorColor4 dim{115.0f / 255.0f, 117.0f / 255.0f, 115.0f / 255.0f, 1.0f};
    EXPECT_EQ(color(0), (QorColor4{1, 1, 1, 1}));
    EXPECT_EQ(color(1), dim);
    frame(0, -1.0f);
    EXPECT_EQ(color(0), dim);
    EXPECT_EQ(color(1), (QorColor4{1, 1, 1, 1}));

    HudSizeFitCursor::cBody* fitted = menu->cursor.get();
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->visible, 1);
    EXPECT_FLOAT_EQ(fitted->getPosition().x, 64.0f);
    // The cursor sits on row 1, one spacing below the first item at y 0.
    EXPECT_FLOAT_EQ(fitted->getPosition().y, kSpacing);
    const auto* text = dynamic_cast<const cTextSprite*>(menu->getTextSprite(cManager::kFirstItemText + 1));
    EXPECT_FLOAT_EQ(fitted->width, text->textWidth());

    frame();
    frame(kDecide);
    menu->close();
    // close() also makes the menu busy until it has faded; afterwards the texts are black with
    // full alpha, and menu and cursor are hidden but still exist.
    runWhileBusy();
    EXPECT_EQ(menu->visible, 0);
    EXPECT_EQ(fitted->visible, 0);
    EXPECT_EQ(color(0), (QorColor4{0, 0, 0, 1}));
}

} // namespace
