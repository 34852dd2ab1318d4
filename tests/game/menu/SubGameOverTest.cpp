// The game-over screen: continue and end, the style question with its text by difficulty, a
// confirmed change lowering the slot's style, No and Cancel going back to the menu, and the
// widgets following the screen when there is no camera.
#include "game/app/GameData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/SubGameOver.h"
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using menutest::MenuEnvironment;
using SubGameOver::cSubGameOver;

// Opens the game-over screen over slot 0 with a given style and waits until the menu takes input.
// Tests walk the menu with down() and decide(), or go straight to the question with askStyle(),
// and read the outcome from finish() and the slot.
struct GameOverRig {
    MenuEnvironment env;
    cMenuScreen::SPtr keep;
    cSubGameOver* screen = nullptr;
    explicit GameOverRig(uint32_t difficulty, bool camera = true) {
        // Set before the screen is constructed, so it starts out with or without a camera.
        env.h.links.hasScene = camera;
        nlohmann::json texts;
        for (const char* key : {"CONTINUE", "STYLE_CHANGE", "END", "HELP_CONTINUE", "HELP_STYLE_CHANGE_VETERAN",
                                "HELP_STYLE_CHANGE_CASUAL", "HELP_END", "POPUP_STYLE_CHANGE_TEXT_VETERAN",
                                "POPUP_STYLE_CHANGE_TEXT_CASUAL"}) {
            texts[key] = {{"ja", key}};
        }
        env.tables.push_back(hudtest::makeTextTable("GameOver.ttb", texts));
        slot().params().difficulty = difficulty;
        screen = new cSubGameOver();
        keep = screen;
        env.place(screen, 21);
        screen->startActionOpen();
        env.stepWhile([this] { return screen->isBusy(); });
        screen->startActionSelect();
        env.idle(2);
    }
    // The layers are cleared and one step is run before the work lists are emptied, so the next
    // rig starts without this one's screen.
    ~GameOverRig() {
        env.h.clearLayers();
        env.h.step();
        clearWorkLists();
    }
    // Static, so tests can reach the slot without a rig object. The rig writes only the
    // difficulty; a test that depends on another value, such as the score, must set it itself.
    static GameData::cGameData& slot() { return GameData::gameDataTable().entries[0]; }
    void down() {
        env.hold(0, 0.0f, -1.0f, 1);
        env.idle(2);
    }
    void decide() {
        env.press(menutest::kDecide);
        env.idle(2);
    }
    // Goes to the style item and decides it; the question is up when this returns.
    HudPopup::cYesNo* askStyle() {
        // The cursor starts on CONTINUE, so one step reaches the style item. Called from another
        // row, this would decide the wrong item.
        down();
        decide();
        // The wait also ends at once if no popup was made; the function then returns null, which
        // the callers check with ASSERT_NE.
        env.stepWhile([this] { return screen->popup && screen->popup->isBusy(); }, 200);
        env.idle(2);
        return screen->popup.get();
    }
    std::string question() {
        auto* text = dynamic_cast<cTextSprite*>(screen->popup->getTextSprite(HudPopup::cBase::kMessageText));
        return text != nullptr ? std::string(text->text.getCStr()) : std::string();
    }
    int32_t finish() {
        env.stepWhile([this] { return screen->isBusy(); }, 400);
        // Gives -1 if the screen is still busy after the wait, so a screen that never finishes is
        // not read as having a result.
        return screen->isBusy() ? -1 : screen->result;
    }
};

TEST(SubGameOver, ContinueGivesOneAndEndGivesTwo) {
    {
        GameOverRig rig(0);
        rig.decide();
        EXPECT_EQ(rig.finish(), cSubGameOver::kContinue);
    }
    {
        GameOverRig rig(0);
        rig.down();
        // END is the third item, two steps below CONTINUE. Ending leaves the style as it was.
        rig.down();
        rig.decide();
        EXPECT_EQ(rig.finish(), cSubGameOver::kEnd);
        EXPECT_EQ(GameOverRig::slot().params().difficulty, 0u);
    }
}

TEST(SubGameOver, AnAcceptedStyleChangeLowersTheStyleAndContinues) {
    struct Case {
        uint32_t difficulty;
        const char* question;
        uint32_t lowered;
    };
    // Styles 0 and 1 go up by one, to 1 and 2, while 3 goes to 2 and not to 4. Style 3 is asked
    // with the same text as style 0 although it ends elsewhere, so the text alone does not tell
    // the new style.
    for (const Case& c : {Case{0, "POPUP_STYLE_CHANGE_TEXT_VETERAN", 1}, Case{1, "POPUP_STYLE_CHANGE_TEXT_CASUAL", 2},
                          Case{3, "POPUP_STYLE_CHANGE_TEXT_VETERAN", 2}}) {
        GameOverRig rig(c.difficulty);
        // A score other than zero is needed to tell kept from cleared: it stays 1234 when the new
        // style is 1 and becomes 0 when it is 2.
        GameOverRig::slot().params().score = 1234;
        HudPopup::cYesNo* popup = rig.askStyle();
        ASSERT_NE(popup, nullptr) << c.difficulty;
        EXPECT_EQ(rig.question(), c.question);
        EXPECT_EQ(popup->cursor, 0) << "the question opens on Yes";
        rig.decide();
        EXPECT_EQ(rig.finish(), cSubGameOver::kContinue) << c.difficulty;
        EXPECT_EQ(GameOverRig::slot().params().difficulty, c.lowered) << c.difficulty;
        // The easiest style keeps no score.
        EXPECT_EQ(GameOverRig::slot().params().score, c.lowered == 2 ? 0u : 1234u) << c.difficulty;
    }
}

TEST(SubGameOver, NoOrCancelGoesBackToTheMenuWithNothingDecided) {
    for (bool cancel : {false, true}) {
        GameOverRig rig(0);
        ASSERT_NE(rig.askStyle(), nullptr);
        if (cancel) {
            rig.env.press(menutest::kCancel);
        } else {
            // The question opens on Yes, so one step to the right puts the cursor on No before
            // deciding.
            rig.env.hold(0, 1.0f, 0.0f, 1);
            rig.env.idle(2);
            rig.decide();
        }
        // Waits until the screen has let go of the popup; a press made earlier could still go to
        // the question and not to the menu.
        rig.env.stepWhile([&] { return static_cast<bool>(rig.screen->popup); }, 200);
        rig.env.idle(3);
        EXPECT_TRUE(rig.screen->isBusy()) << cancel;
        EXPECT_EQ(rig.screen->result, cSubGameOver::kUndecided);
        EXPECT_EQ(GameOverRig::slot().params().difficulty, 0u) << cancel;
        // The menu is back: its choice is taken again.
        rig.down();
        // One step down and a decide must give END, which shows that the cursor stayed on the
        // style item. From CONTINUE the same presses would open the question again and finish()
        // would give -1.
        rig.decide();
        EXPECT_EQ(rig.finish(), cSubGameOver::kEnd) << cancel;
    }
}

TEST(SubGameOver, WithoutACameraTheWidgetsAndTheQuestionFollowTheScreen) {
    GameOverRig rig(0, false);
    ASSERT_EQ(cWorkLinks::scene().cameraParams(), nullptr);
    // The screen is taken as its QorObjParams base, so the parent links are compared with the same
    // part of the object that they point to.
    const auto* own = static_cast<QorObjParams*>(rig.screen);
    EXPECT_EQ(rig.screen->wallpaper->QorObjParams::parent, own);
    EXPECT_EQ(rig.screen->menu->QorObjParams::parent, own);
    // The popup exists only once the question is asked, so its parent is checked after the other
    // widgets.
    ASSERT_NE(rig.askStyle(), nullptr);
    EXPECT_EQ(rig.screen->popup->QorObjParams::parent, own);
}

} // namespace
