// The talk window driven by a scripted pad: opening and closing, timed lines, typing and its
// short cut, the yes/no choice and its branches, the panel's language, the alchemist's face and
// the pause of the scene's works.
#include "game/hud/talk/cHudTalkWindow.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/app/cScene.h"
#include "game/hud/cTextSprite.h"
#include "game/hud/HudParts.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cFakeTalkLinks.h"
#include "tests/support/game/cScriptedPad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace chudtalkwindowtest {

// Plays conversations through a talk window with a scripted pad and checks what is shown, what
// sounds and when the window closes. The fixture loads the tables that the lines and the yes/no
// answers take their texts from. A test makes a window, opens it with lines, steps past the
// opening and presses buttons frame by frame. Progress is read from lineCounter, closed, result,
// the glyph count and the list of sounds. The helpers work on the window pointer, which makeWindow
// sets to the newest window.
constexpr uint32_t kDecide = cScriptedPad::bit(8);
constexpr uint32_t kCancel = cScriptedPad::bit(9);
constexpr const char* kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

class TalkWindowTest : public testing::Test {
protected:
    TalkWindowTest() : pad(env.h.links.input[0]) {
        env.useSlot();
        // Set for each test because the option lives in a shared instance and the English panel
        // test changes it to 1.
        SystemData::cSystemData::instance()->params().option.language = 0;
        env.h.links.hasInputManager = true;
        env.tables.push_back(hudtest::makeTextTable(
            "Demo.ttb", {{"LONG", {{"ja", kLong}}}, {"SHORT", {{"ja", "OK"}}}, {"AFTER", {{"ja", "NEXT"}}}}));
        env.tables.push_back(
            hudtest::makeTextTable("CommonText.ttb", {{"POPUP_YES", {{"ja", "YES"}}}, {"POPUP_NO", {{"ja", "NO"}}}}));
    }

    cHudTalkWindow* makeWindow(uint32_t style = cHudTalkWindow::kStyleDemo) {
        auto* w = new cHudTalkWindow(style, 0);
        env.h.addToLayer(w, 21);
        window = w;
        return w;
    }
    // A wait above zero is a time: 1.0 makes the line advance after 60 frames. With the default of
    // 0 the line stays until a button is pressed.
    static TalkLine line(const char* key, float wait = 0.0f, int32_t speaker = 0) {
        return TalkLine(hashName("Demo.ttb"), key, speaker, wait);
    }
    // One frame with the pad as given.
    void frame(uint32_t buttons = 0, float y = 0.0f) {
        // The pad state is set and applied before the step, so that the window works with this
        // frame's buttons and not the previous ones.
        pad.hold(buttons, 0.0f, y);
        pad.apply();
        env.h.step();
    }
    // Holds the buttons for one frame and releases them for one, so that two calls in a row count
    // as two presses and not as one long hold.
    void press(uint32_t buttons, float y = 0.0f) {
        frame(buttons, y);
        frame();
    }
    // Gives 0 at once if the window is already closed and the limit if it never closes, so a
    // caller that depends on the closing has to check closed as well.
    int framesUntilClosed(int limit = 400) {
        int n = 0;
        while (window->closed == 0 && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    cTextSprite* text() { return window->textSprite(); }
    std::string shownText() { return text()->text.getCStr(); }
    // Grows while the text is typed and equals kAllGlyphs once the whole text is out, so a value
    // below the text's length means that typing still runs.
    uint32_t shownGlyphs() { return text()->textSprite->style.glyphCount; }
    QorObjSeq::QorNode* node(const char* name) { return window->getObjSeq(0)->findNode(hashName(name)); }
    // Counts over everything logged so far; a test that runs several rounds has to clear the list
    // between them.
    size_t soundCount(uint32_t cue) const {
        const auto& s = env.h.links.sounds;
        return size_t(std::count_if(s.begin(), s.end(), [cue](const auto& e) { return e.cue == cue; }));
    }
    // Past the opening: the first line is on its way.
    void openAndSettle(const cHudTalkWindow::Lines& lines) {
        // The second argument asks for the pause of the scene's works, which is left off here. One
        // frame more than the opening's length is stepped, because the first line starts after the
        // opening has finished.
        window->open(lines, false, true);
        for (int i = 0; i < int(hudtest::kInOutLength) + 1; ++i) frame();
    }

    hudtest::HudEnvironment env;
    // Declared after env because its initializer uses env.h.links, and members are built in the
    // order of their declaration.
    cScriptedPad pad;
    cHudTalkWindow* window = nullptr;
};

TEST_F(TalkWindowTest, AnEmptyQueueClosesRightAfterTheOpening) {
    std::vector<std::pair<uint32_t, bool>> hud;
    // Logs the requests in order, so the expected list proves one hide followed by one show under
    // the same reason, 2. Without the second the main HUD would stay hidden after the talk.
    env.h.links.hudVisibility = [&hud](uint32_t reason, bool shown) {
        hud.emplace_back(reason, shown);
    };
    cFakeTalkLinks talk;
    makeWindow();
    EXPECT_TRUE(talk.windowMarked);
    EXPECT_EQ(window->closed, 1);
    window->open({}, false, true);
    EXPECT_EQ(window->closed, 0);
    std::vector<uint32_t> played;
    int frames = 0;
    while (window->closed == 0 && frames < 40) {
        frame();
        ++frames;
        // Keeps changes of label alone, so any sequence played between In and Out would turn up as
        // a third entry.
        if (played.empty() || played.back() != window->getObjSeq(0)->currentLabel) {
            played.push_back(window->getObjSeq(0)->currentLabel);
        }
    }
    EXPECT_EQ(soundCount(HudParts::kOpenCue), 1u);
    EXPECT_LE(frames, int(2 * hudtest::kInOutLength) + 3);
    const std::vector<uint32_t> expected = {hashName("Window_Demo_In"), hashName("Window_Demo_Out")};
    EXPECT_EQ(played, expected);
    EXPECT_EQ(window->lineCounter, 0);
    EXPECT_EQ(hud, (std::vector<std::pair<uint32_t, bool>>{{2, false}, {2, true}})) << "the main HUD steps aside";
    env.h.clearLayers();
    env.h.step();
    EXPECT_FALSE(talk.windowMarked);
}

TEST_F(TalkWindowTest, ATimedLineAdvancesAfterSixtyFramesWithoutTheMarkerAndCutsItsTypingShort) {
    makeWindow();
    TalkLine quick = line("SHORT");
    quick.feedInterval = -1.0f;
    window->open({line("LONG", 1.0f), quick}, false, false);
    bool markerSeen = false;
    int frames = 0;
    while (window->lineCounter == 0 && frames < 200) {
        frame();
        ++frames;
        markerSeen = markerSeen || (node("Next") != nullptr && node("Next")->visible != 0);
        // Looked at from three frames past the opening's length on, when the typing is under way.
        // Fewer than the 26 letters may be out until the line changes, which shows that the wait
        // ends the line and not the end of its typing.
        if (window->lineCounter == 0 && frames > int(hudtest::kInOutLength) + 2) {
            ASSERT_LT(shownGlyphs(), std::string(kLong).size()) << "still typing at frame " << frames;
        }
    }
    EXPECT_FALSE(markerSeen);
    // The opening waits its length, the line then waits 60 frames.
    EXPECT_GE(frames, 60 + int(hudtest::kInOutLength));
    EXPECT_LE(frames, 60 + int(hudtest::kInOutLength) + 2);
    // The cut-short feed leaves the next line's text alone.
    frame(0);
    frame(0);
    EXPECT_EQ(shownText(), "OK");
    EXPECT_EQ(shownGlyphs(), QorTextStyle::kAllGlyphs);
}

TEST_F(TalkWindowTest, DecideWhileTypingShowsTheRestAndASecondPressAdvances) {
    makeWindow();
    openAndSettle({line("LONG"), line("AFTER")});
    // Makes sure the press falls into the typing. With the text complete, the same press would
    // advance to the next line instead of showing the rest.
    ASSERT_LT(shownGlyphs(), 5u);
    press(kDecide);
    EXPECT_EQ(shownGlyphs(), QorTextStyle::kAllGlyphs);
    EXPECT_EQ(shownText(), kLong);
    frame();
    ASSERT_NE(node("Next"), nullptr);
    EXPECT_EQ(node("Next")->visible, 1);
    EXPECT_EQ(window->lineCounter, 0);
    EXPECT_EQ(soundCount(cHudTalkWindow::kAdvanceCue), 0u);

    press(kDecide);
    EXPECT_EQ(soundCount(cHudTalkWindow::kAdvanceCue), 1u);
    for (int i = 0; i < int(hudtest::kInOutLength) + 1; ++i) frame();
    EXPECT_EQ(window->lineCounter, 1);
    EXPECT_EQ(node("Next")->visible, 0);
}

TEST_F(TalkWindowTest, ANegativeFeedIntervalShowsAllAtOnceAndStillWaitsForTheButton) {
    makeWindow();
    TalkLine whole = line("LONG");
    whole.feedInterval = -0.5f;
    openAndSettle({whole});
    EXPECT_EQ(shownText(), kLong);
    EXPECT_EQ(shownGlyphs(), QorTextStyle::kAllGlyphs);
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(window->closed, 0);
    EXPECT_EQ(window->lineCounter, 0);
    // Cancel moves an ordinary line on just as decide does. It is the last line here, so the
    // window closes with the counter at 1.
    press(kCancel);
    EXPECT_GT(framesUntilClosed(), 0);
    EXPECT_EQ(window->lineCounter, 1);
}

TEST_F(TalkWindowTest, AChoiceBranchesByTheAnswerAndCountsOnFromTheLineBeforeIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, float>> presses;  // buttons, vertical axis
        int32_t result;
        const char* branchText;  // null: the conversation ends after the choice
        // True when the answer is taken with decide: one decide cue and no cancel cue are
        // expected. False swaps the two counts.
        bool pushed;
    };
    // In the last case no answer is marked at the first decide, which gives the error cue. The
    // first move down then lands on the last answer and the second wraps round to the first, so
    // the final decide gives kResultYes after two move cues.
    const Case cases[] = {
        {"up picks the first answer", {{0, 1.0f}, {kDecide, 0.0f}}, cHudTalkWindow::kResultYes, "OK", true},
        {"down picks the last answer", {{0, -1.0f}, {kDecide, 0.0f}}, cHudTalkWindow::kResultNo, nullptr, true},
        {"cancel gives the cancel value", {{kCancel, 0.0f}}, cHudTalkWindow::kResultNo, nullptr, false},
        {"decide before a move decides nothing", {{kDecide, 0.0f}, {0, -1.0f}, {0, -1.0f}, {kDecide, 0.0f}},
         cHudTalkWindow::kResultYes, "OK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sounds of the previous case would otherwise be added to this one's counts.
        env.h.links.sounds.clear();
        makeWindow();
        TalkLine shortLine = line("SHORT");
        shortLine.feedInterval = -1.0f;
        cHudTalkWindow::Choices branches;
        // Entry 0 alone gets a line, and the yes answer leads to it. The no answer finds no lines,
        // so the conversation ends.
        branches[0] = {shortLine};
        // The choice comes second, so the counter stands at 1 while it is up. Answering adds
        // nothing: the branch's line raises the counter to 2, and an ending without a branch
        // leaves it at 1.
        window->openWithChoices({shortLine, TalkLine(TalkLine::Choice{})}, branches, false);
        for (int i = 0; i < int(hudtest::kInOutLength) + 3; ++i) frame();
        press(kDecide);
        for (int i = 0; i < int(hudtest::kInOutLength) + 2; ++i) frame();
        ASSERT_EQ(window->lineCounter, 1);
        ASSERT_EQ(window->getObjSeq(cHudTalkWindow::kCursorPart) != nullptr, true) << "the choice is up";
        EXPECT_EQ(shownText(), "");

        for (const auto& [buttons, y] : c.presses) press(buttons, y);
        if (std::string(c.name).find("decide before") != std::string::npos) {
            EXPECT_EQ(soundCount(HudParts::kErrorCue), 1u);
            EXPECT_EQ(soundCount(HudParts::kMoveCue), 2u);
        }
        EXPECT_EQ(soundCount(HudParts::kDecideCue), c.pushed ? 1u : 0u);
        EXPECT_EQ(soundCount(HudParts::kCancelCue), c.pushed ? 0u : 1u);
        for (int i = 0; i < int(hudtest::kInOutLength) + 2; ++i) frame();
        EXPECT_EQ(window->getObjSeq(cHudTalkWindow::kCursorPart), nullptr) << "the cursor goes with the choice";
        EXPECT_EQ(window->result, c.result);
        if (c.branchText != nullptr) {
            EXPECT_EQ(window->closed, 0);
            EXPECT_EQ(shownText(), c.branchText);
            press(kDecide);
            framesUntilClosed();
            EXPECT_EQ(window->lineCounter, 2);
        } else {
            EXPECT_GT(framesUntilClosed() + 1, 0);
            EXPECT_EQ(window->closed, 1);
            EXPECT_EQ(window->lineCounter, 1);
        }
        env.h.clearLayers();
        env.h.step();
    }
}

TEST_F(TalkWindowTest, AnOptionOutsideTheAnswersEndsTheConversation) {
    makeWindow();
    TalkLine choice{TalkLine::Choice{}};
    // Gives the first answer a value that is neither yes nor no. Entries 0 and 7 both hold a line
    // that would wait for a button, so a window that closes unaided has followed neither.
    choice.optionValues[0] = 7;
    cHudTalkWindow::Choices branches;
    branches[0] = {line("SHORT")};
    branches[7] = {line("SHORT")};
    window->openWithChoices({choice}, branches, false);
    for (int i = 0; i < int(hudtest::kInOutLength) + 3; ++i) frame();
    press(0, 1.0f);
    press(kDecide);
    framesUntilClosed();
    EXPECT_EQ(window->closed, 1);
    EXPECT_EQ(window->result, cHudTalkWindow::kResultNone);
}

TEST_F(TalkWindowTest, TheEnglishPanelsAreUsedForAnyLanguageButJapanese) {
    SystemData::cSystemData::instance()->params().option.language = 1;
    makeWindow(cHudTalkWindow::kStyleBoard);
    window->open({}, false, false);
    std::vector<uint32_t> played;
    while (window->closed == 0 && played.size() < 40) {
        frame();
        if (played.empty() || played.back() != window->getObjSeq(0)->currentLabel) {
            played.push_back(window->getObjSeq(0)->currentLabel);
        }
    }
    const std::vector<uint32_t> expected = {hashName("Window_Board_In_En"), hashName("Window_Board_Out_En")};
    EXPECT_EQ(played, expected);
}

TEST_F(TalkWindowTest, TheAlchemistsSecondFaceShowsOnlyOnceAStageOfItsRouteIsCleared) {
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    slot.params().stageCharacters = {{3, 2}, {4, 1}};
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared);
        // Bit 1 is what differs between the rounds: 0x1 leaves stage 3 uncleared and 0x3 clears
        // it, which changes the face of speaker 7 from Face_TemrickCopy to Face_Temrick.
        slot.params().stageStatus[3] = cleared ? 0x3u : 0x1u;
        makeWindow();
        TalkLine spoken = line("SHORT", 0.0f, 7);
        spoken.feedInterval = -1.0f;
        TalkLine silent = line("SHORT", 0.0f, TalkLine::kNoFace);
        silent.feedInterval = -1.0f;
        openAndSettle({spoken, silent});
        for (int i = 0; i < 3; ++i) frame();
        ASSERT_NE(node("Face"), nullptr);
        EXPECT_EQ(node("Face")->visible, 1);
        // The picture is a sequence hanging below the Face node, so its label is read from the
        // child while the visibility is read from the node.
        ASSERT_TRUE(node("Face")->child);
        EXPECT_EQ(node("Face")->child->currentLabel, hashName(cleared ? "Face_Temrick" : "Face_TemrickCopy"));
        press(kDecide);
        for (int i = 0; i < 8; ++i) frame();
        EXPECT_EQ(window->lineCounter, 1);
        EXPECT_EQ(node("Face")->visible, 0) << "speaker 15 shows no face";
        env.h.clearLayers();
        env.h.step();
    }
}

} // namespace

namespace chudtalkwindowtest {

TEST_F(TalkWindowTest, WithPauseAskedTheScenesWorkRootsSleepUntilTheWindowHasClosed) {
    cScene::SPtr scene(new cScene());
    // The layers are set up before the scene becomes the current one, so that the roots asked for
    // below exist when the window puts them to sleep.
    scene->context().setupLayers(scene.get(), nullptr, nullptr, 432.0f, 240.0f);
    env.app->setCurrentScene(scene.get());
    ASSERT_NE(scene->root(6), nullptr);
    makeWindow();
    TalkLine whole = line("SHORT");
    whole.feedInterval = -1.0f;
    window->open({whole}, true, false);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(scene->root(6)->sleeping, 1);
    EXPECT_EQ(scene->root(5)->sleeping, 0) << "only the work roots";
    press(kDecide);
    framesUntilClosed();
    EXPECT_EQ(scene->root(6)->sleeping, 0);
    // The scene pointer is local and goes at the end of this body, before the fixture's env, so
    // the application must not still have it as the current scene.
    env.app->setCurrentScene(nullptr);
}

} // namespace
