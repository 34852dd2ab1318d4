// The screen title, the guide line and the wallpaper: creation by kind, the guide's scrolling
// help text, text-only closing, and a close that cuts the resurrection animation short.
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/menu/HudWallPaper.h"

#include "engine/core/QorHashName.h"
#include "game/hud/cTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creates titles, guides and wallpapers, puts them in layer 20 and reads back the sequence label,
// part visibility or text position they arrive at. The constructor loads the one text table, whose
// HELP key the titles look up. Opening and closing run over several frames, so the tests step the
// environment, often until isBusy drops, before they check the outcome.
class TitleGuideTest : public testing::Test {
protected:
    TitleGuideTest() {
        env.useSlot();
        env.tables.push_back(hudtest::makeTextTable("Option.ttb", {{"HELP", {{"ja", "HELP"}}}}));
    }
    template <class T>
    T* add(T* widget) {
        env.h.addToLayer(widget, 20);
        return widget;
    }
    // Returns the number of steps taken until the widget is idle. A widget that stays busy ends
    // the loop at the limit, so the return value is then the limit itself.
    template <class T>
    int framesWhileBusy(const T& widget, int limit = 200) {
        int n = 0;
        while (widget.isBusy() && n < limit) {
            env.h.step();
            ++n;
        }
        return n;
    }

    hudtest::HudEnvironment env;
};

TEST_F(TitleGuideTest, OnlyKindsZeroAndOneMakeAWidget) {
    EXPECT_EQ(HudTitleGuide::create(2, 0, "Option.ttb"), nullptr);
    EXPECT_EQ(HudTitleGuide::create(-1, 0, "Option.ttb"), nullptr);
    // Has no expectation of its own: the call has to return when there is no widget, as create
    // gives null for unknown kinds.
    HudTitleGuide::setText(nullptr, "HELP", true);
    HudTitleGuide::cBase* title = add(HudTitleGuide::create(0, 0, "Option.ttb"));
    ASSERT_NE(dynamic_cast<HudTitleGuide::cTitle*>(title), nullptr);
    HudTitleGuide::setText(title, "HELP", true);
    EXPECT_EQ(std::string(dynamic_cast<cTextSprite*>(title->getTextSprite(0))->text.getCStr()), "HELP");
    HudTitleGuide::setText(title, nullptr, true);
    EXPECT_NE(dynamic_cast<HudTitleGuide::cGuide*>(add(HudTitleGuide::create(1, 0, "Option.ttb"))), nullptr);
}

TEST_F(TitleGuideTest, AWideGuideTextScrollsAndEveryNewTextStartsFromTheLeft) {
    auto* guide = add(new HudTitleGuide::cGuide(0, "Option.ttb"));
    auto* text = dynamic_cast<cTextSprite*>(guide->getTextSprite(0));
    // Row 3 of the matrix holds the translation. The lambda keeps the pointer, so each call reads
    // the position of the moment.
    auto x = [text] { return text->localMatrix.m[3][0]; };
    guide->setText("SHORT", false);
    env.h.step(200);
    EXPECT_FLOAT_EQ(x(), HudTitleGuide::cGuide::kBoxLeft) << "a text that fits stays put";

    // Eighty letters exceed the box, as asserted next, so the text scrolls more than 10 units to
    // the left. The 81-letter text is wider still, so finding it at kBoxLeft after one step shows
    // a restart and not a text that fits.
    guide->setText(std::string(80, 'W').c_str(), false);
    ASSERT_GT(text->textWidth(), HudTitleGuide::cGuide::kBoxWidth);
    env.h.step(140);
    EXPECT_LT(x(), HudTitleGuide::cGuide::kBoxLeft - 10.0f);
    guide->setText(std::string(81, 'W').c_str(), false);
    env.h.step();
    EXPECT_FLOAT_EQ(x(), HudTitleGuide::cGuide::kBoxLeft);
}

TEST_F(TitleGuideTest, ATextOnlyCloseKeepsTheFrameAndItsLoop) {
    auto* title = add(new HudTitleGuide::cTitle(0, "Option.ttb"));
    title->setText("HELP", true);
    title->open(false);
    framesWhileBusy(*title);
    EXPECT_TRUE(title->isObjSeqVisible(0));
    EXPECT_EQ(title->getObjSeq(0)->currentLabel, hashName("SubTitle"));
    // With true the text goes and the frame part stays visible on its SubTitle loop; the later
    // close with false hides the part as well.
    title->close(true);
    EXPECT_GT(framesWhileBusy(*title), 0);
    EXPECT_TRUE(title->isObjSeqVisible(0));
    EXPECT_EQ(title->getObjSeq(0)->currentLabel, hashName("SubTitle"));
    EXPECT_EQ(title->getTextSprite(0)->textParams().visible, 0);
    title->close(false);
    framesWhileBusy(*title);
    EXPECT_FALSE(title->isObjSeqVisible(0));
}

TEST_F(TitleGuideTest, ACloseDuringTheResurrectionSkipsTheRevivedLoop) {
    const float resurrection = 20.0f;
    env.h.loadSequenceDescription(
        "WallPaper.osb", hudtest::timedSequence({{"WallPaper03_In", hudtest::kInOutLength},
                                                 {"WallPaper03_Out", hudtest::kInOutLength},
                                                 {"WallPaper03_01", hudtest::kWidgetLoopLength},
                                                 {"WallPaper03_Resurrection", resurrection},
                                                 {"WallPaper03_02", hudtest::kWidgetLoopLength}}));
    for (bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted);
        auto* paper = add(HudWallPaper::createWallPaper(2, 28));
        paper->open();
        framesWhileBusy(*paper);
        EXPECT_EQ(paper->getObjSeq(0)->currentLabel, hashName("WallPaper03_01"));
        paper->resurrect();
        std::vector<uint32_t> played;
        for (int f = 0; f < 40; ++f) {
            // Falls before the sixth step, well inside the 20 frames of the resurrection, so the
            // close has to cut that animation short.
            if (interrupted && f == 5) paper->close();
            env.h.step();
            const uint32_t label = paper->getObjSeq(0)->currentLabel;
            // Notes a label when it differs from the last one, which turns 40 frames into the
            // order of sequences: Resurrection then 02 when left alone, Resurrection then Out when
            // closed.
            if (played.empty() || played.back() != label) played.push_back(label);
        }
        const std::vector<uint32_t> expected =
            interrupted ? std::vector<uint32_t>{hashName("WallPaper03_Resurrection"), hashName("WallPaper03_Out")}
                        : std::vector<uint32_t>{hashName("WallPaper03_Resurrection"), hashName("WallPaper03_02")};
        EXPECT_EQ(played, expected);
        EXPECT_FALSE(paper->isBusy());
        // Empties the layers so that the next round starts with its own wallpaper alone.
        env.h.clearLayers();
        env.h.step();
    }
}

} // namespace
