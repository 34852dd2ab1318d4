// The stages' talk window in the real program, at every window scale: it stands
// on the screen wherever the camera looks, and its line is typed inside it. The third episode's
// warp scene talks far from the world's origin, where a window that moved with the camera was
// drawn off the screen. Every line the demos and meetings speak fits the window at every scale:
// the window does not wrap, so a line too long for it runs out over its right edge.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/event/EventBase.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/framework/talk/TalkLine.h"
#include "game/hud/talk/cHudTalkWindow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace programrun;

namespace talkwindowrun {

// Long enough for the window's opening and a few words of its first line.
constexpr unsigned kTyping = 90;
constexpr unsigned kTalkLimit = 3000;
// The golden is drawn at the smallest window.
constexpr int kGoldenScale = 1;

// A returning player's folder at the window scale, its first slot in the first stage of the
// second episode, whose warp scene opens with a talk.
void prepareWarpSceneFolder(ProgramFolder& folder, int scale) {
    textframes::useWindowScale(folder, scale);
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 2}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                   {"flags", {0, 0, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// The first slot continued from the title until the warp scene's talk window is open.
bool continueToTheWarpTalk(ProgramRun& run) {
    continueFirstSlot(run);
    return run.runUntil([] { return cWorkLinks::talk().isTalkWindowOpen(); }, kTalkLimit);
}

TEST(TalkWindowRun, TheWarpScenesTalkShowsItsWindowOnTheScreenWithItsLineInsideAtEveryScale) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        prepareWarpSceneFolder(folder, scale);
        ProgramRun run(folder);
        ASSERT_TRUE(continueToTheWarpTalk(run)) << run.topScene();
        run.runToPicture(run.frames() + kTyping);
        EXPECT_TRUE(textframes::textShownInWindow(run, int32_t(cHudTalkWindow::kWindowPass),
                                                  int32_t(cHudTalkWindow::kTextPass)));
        EXPECT_TRUE(textframes::textsInFrames(run, int32_t(cHudTalkWindow::kWindowPass)));
        EXPECT_TRUE(textframes::matchesAt(run, scale, "talk_window_warp", kGoldenScale));
    }
}

// The keys and English texts of the table the demos and meetings speak from.
std::vector<std::pair<std::string, std::string>> demoLines() {
    std::ifstream in(std::string(QOR_SAMPLE_DATA) + "/maingame/Demo.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& [key, text] : table["data"]["texts"].items()) {
        // The skip button's word is shown by the demos' skip mark, not spoken in the window.
        const std::string english = text.value("en", "");
        if (!english.empty() && key != "DEMO_SKIP") lines.emplace_back(key, english);
    }
    return lines;
}

cHudTalkWindow* openTalkWindow() {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(Event::cEventBase::kTalkWindowLayer) : nullptr;
    if (root == nullptr) return nullptr;
    for (const auto& child : root->childList()) {
        if (auto* window = dynamic_cast<cHudTalkWindow*>(child.get())) return window;
    }
    return nullptr;
}

bool showsText(const std::string& text) {
    for (const textframes::Drawn& drawn : textframes::drawnThings()) {
        if (drawn.text && drawn.layer == int32_t(cHudTalkWindow::kTextPass) && drawn.name == text) return true;
    }
    return false;
}

std::string shownTexts() {
    std::string all;
    for (const textframes::Drawn& drawn : textframes::drawnThings()) {
        if (drawn.text && drawn.layer == int32_t(cHudTalkWindow::kTextPass)) all += "\"" + drawn.name + "\" ";
    }
    return all;
}

// Frames for a line to be confirmed and the next one shown whole.
constexpr unsigned kLineStep = 40;
constexpr unsigned kLineLimit = 400;
// The exorcist's face, the one the meetings show most; every face sits in the same frame.
constexpr int32_t kSpeaker = 4;

TEST(TalkWindowRun, EveryDemoLineFitsTheTalkWindowAtEveryScale) {
    const auto texts = demoLines();
    ASSERT_FALSE(texts.empty());
    cHudTalkWindow::Lines lines;
    for (const auto& [key, text] : texts) {
        TalkLine line(hashName("Demo.ttb"), key.c_str(), kSpeaker, 0.0f);
        line.feedInterval = -1.0f;  // the whole line at once
        lines.push_back(line);
    }
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        prepareWarpSceneFolder(folder, scale);
        ProgramRun run(folder);
        ASSERT_TRUE(continueToTheWarpTalk(run)) << run.topScene();
        cHudTalkWindow* window = openTalkWindow();
        ASSERT_NE(window, nullptr);
        window->open(lines, false, false);
        for (const auto& entry : texts) {
            SCOPED_TRACE(entry.first);
            const auto& text = entry.second;
            ASSERT_TRUE(run.runUntil([&text] { return showsText(text); }, kLineLimit)) << shownTexts();
            run.runToPicture(run.frames() + kLineStep);
            EXPECT_TRUE(textframes::textsInFrames(run, int32_t(cHudTalkWindow::kWindowPass)));
            run.press(kEnterCode);
        }
    }
}

} // namespace talkwindowrun
