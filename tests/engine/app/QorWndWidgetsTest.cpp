// Frames, buttons, the message box and the close question, driven through the window engine's
// event routing as the frame window's events would drive them.
#include "ToolkitTestSupport.h"

#include "engine/app/QorAppServices.h"
#include "engine/app/QorMessageBox.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndView.h"
#include "engine/render/QorSFontEng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Ptr = QorPointerEvent;
// The key code that makes a focused button click in these tests.
constexpr uint32_t kEnter = 27;

// Names of the windows clicked, in order.
class ClickLog : public QorWnd::QorHandler {
public:
    // Several handlers may share one list, as the two buttons in the button tests do, which also
    // records which of them came first.
    explicit ClickLog(std::vector<std::string>* out) : log(out) {}
    void onClick(QorWnd* w, int) override {
        log->push_back(w->name.getCStr());
        // The clicked button is whole and still hangs in its box while its click is handed out.
        parentAlive = w->parentWindow != nullptr && w->parentWindow->parentWindow != nullptr &&
                      w->parentWindow->parentWindow->parentNode() != nullptr;
    }
    // Borrowed, not owned: the list has to outlive the handler. The fixtures therefore declare
    // their list before the rig, whose windows hold the handlers.
    std::vector<std::string>* log;
    // Holds the state at the last click only. It goes up two windows from the button and then asks
    // for the node above them, so it tells something for a button inside a message box, where the
    // box tests read it.
    bool parentAlive = false;
};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        frame = new QorWndFrame(nullptr, QorVariant("Title"), true);
        frame->setRect(0, 0, 400, 300);
        rig.frame();
    }
    // A whole drag from press to release, with a single frame at the end. The frame window has to
    // follow the events themselves, without a frame in between.
    void drag(float fromX, float fromY, float toX, float toY) {
        rig.pointer(Ptr::Move, fromX, fromY);
        rig.pointer(Ptr::LeftDown, fromX, fromY);
        rig.pointer(Ptr::Move, toX, toY);
        rig.pointer(Ptr::LeftUp, toX, toY);
        rig.frame();
    }
    ToolkitRig rig;
    QorWndFrame* frame;
};

// The contents keep 12 pixels clear on each side for the shadow, which leaves 376 by 276 of 400 by
// 300. The client view starts one pixel inside the bottom edge, at -137, and ends at 107, below
// the title strip: 244 high and centred at -15. The close button's centre is 16 pixels from the
// right and the top edge.
TEST_F(FrameTest, ContentsHoldTheTitleBarCloseButtonAndClientView) {
    QorWndFrame::QorWndContents& contents = *frame->contents;
    EXPECT_FLOAT_EQ(contents.width, 376);
    EXPECT_FLOAT_EQ(contents.height, 276);
    EXPECT_FLOAT_EQ(contents.closeButton->width, 28);
    EXPECT_FLOAT_EQ(contents.closeButton->posX(), 172);
    EXPECT_FLOAT_EQ(contents.closeButton->posY(), 122);
    EXPECT_FLOAT_EQ(contents.clientView->width, 374);
    EXPECT_FLOAT_EQ(contents.clientView->height, 244);
    EXPECT_FLOAT_EQ(contents.clientView->posY(), -15);
    // Eight shadow pieces, the title bar and four border lines.
    EXPECT_EQ(contents.frameSprite->quads.size(), 13u);
    // The quads are kept in drawing order: 0 to 7 are the shadow, so the title bar is at index 8
    // and the border lines follow it. Its 32 pixels reach from the contents' top at 138 down to
    // 106.
    const QorWndQuad& bar = contents.frameSprite->quads[8];
    EXPECT_EQ(bar.part, rig.windows->findPart("QorWndPartsFace"));
    EXPECT_FLOAT_EQ(bar.y, 138 - 15 - 1);
    EXPECT_FLOAT_EQ(bar.height, 32);
    EXPECT_STREQ(contents.titleSprite->text.getCStr(), "Title");
    EXPECT_FLOAT_EQ(contents.titleSprite->textSize, 15);
}

TEST_F(FrameTest, ATitleDragMovesTheFrameButStopsAtTheTopOfThePicture) {
    drag(0, 130, 50, 80);
    EXPECT_FLOAT_EQ(frame->posX(), 50);
    EXPECT_FLOAT_EQ(frame->posY(), -50);
    // The frame was grabbed 130 above its centre, so the pointer at 700 asks for y = 570. The
    // frame's top edge is held at 360 instead, which puts the centre at 210, while x still follows
    // freely to -30.
    drag(50, 80, -30, 700);
    EXPECT_FLOAT_EQ(frame->posX(), -30);
    EXPECT_FLOAT_EQ(frame->posY(), 360 - 150);
    // Below the title strip nothing moves.
    drag(-30, 150, 100, 100);
    EXPECT_FLOAT_EQ(frame->posX(), -30);
}

TEST_F(FrameTest, TheBorderResizesByZoneKeepingTheOppositeEdgeAndAtLeastAHundredPixels) {
    // The points lie five pixels inside the edges of the frame of 400 by 300. The zones run round
    // the frame from 1 at the bottom left over the left side and the top to 7 at the bottom right;
    // 8 is the bottom and 0 the inside.
    const struct {
        float x, y;
        int32_t zone;
    } zones[] = {{195, 145, 5}, {195, -145, 7}, {195, 0, 6}, {-195, -145, 1}, {-195, 145, 3},
                 {-195, 0, 2},  {0, 145, 4},    {0, -145, 8}, {0, 0, 0}};
    for (const auto& z : zones) EXPECT_EQ(frame->resizeZone(z.x, z.y), z.zone) << z.x << "," << z.y;

    // Pulling the left edge out by 50 widens the frame and moves its centre by 25, so the right
    // edge stays at 200. The second drag starts on the new left edge at -250 and goes far past the
    // right one; the width stops at 100 and the right edge still holds.
    drag(-195, 0, -245, 0);
    EXPECT_FLOAT_EQ(frame->width, 450);
    EXPECT_FLOAT_EQ(frame->posX() + frame->width / 2, 200);
    drag(-247, 0, 500, 0);
    EXPECT_FLOAT_EQ(frame->width, 100);
    EXPECT_FLOAT_EQ(frame->posX() + frame->width / 2, 200);
    // The drag goes up by 31, yet the height becomes 330 and not 331. With the bottom edge held at
    // -150, the centre comes to the whole number 15.
    drag(frame->posX(), 145, frame->posX(), 176);
    EXPECT_FLOAT_EQ(frame->height, 330);
    EXPECT_FLOAT_EQ(frame->posY() - frame->height / 2, -150);

    frame->resizable = false;
    EXPECT_EQ(frame->resizeZone(195, 0), 0);
    const float width = frame->width;
    // Starts three pixels inside the right edge, where a resizable frame would have been caught.
    drag(frame->posX() + width / 2 - 3, 0, frame->posX() + width / 2 + 100, 0);
    EXPECT_FLOAT_EQ(frame->width, width);
}

TEST_F(FrameTest, TheCloseButtonClosesTheFrameOnlyWhileItIsNamedClose) {
    // Closing takes the frame out of the tree and may drop its last owner. This reference keeps it
    // readable for the check that follows.
    QorWnd::SPtr hold(frame);
    frame->contents->closeButton->name = QorVariant("Other");
    rig.click(172, 122);
    EXPECT_NE(frame->parentNode(), nullptr);
    frame->contents->closeButton->name = QorVariant("Close");
    rig.click(172, 122);
    EXPECT_EQ(frame->parentNode(), nullptr);
}

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        button = new QorWndButton(nullptr, QorVariant("Go"));
        button->name = QorVariant("go");
        button->setRect(0, 0, 100, 40);
        button->addHandler(new ClickLog(&clicks));
        rig.frame();
    }
    // Presses in the middle and releases at the given x. The button reaches 50 pixels to each
    // side, so a larger value ends outside it. No frame runs in between.
    void pressAndRelease(float releaseX) {
        rig.pointer(Ptr::Move, 0, 0);
        rig.pointer(Ptr::LeftDown, 0, 0);
        rig.pointer(Ptr::Move, releaseX, 0);
        rig.pointer(Ptr::LeftUp, releaseX, 0);
        rig.frame();
    }
    std::vector<std::string> clicks;
    ToolkitRig rig;
    QorWndButton* button;
};

// The hover brings the highlight to 0.2 and the press to 0.4. Once the pointer has left, a rest is
// still there after nine frames and the tenth ends it. The release happens before the pointer
// leaves, so the press counts as a click.
TEST_F(ButtonTest, TheHighlightFollowsThePointerAndFadesOverTenFrames) {
    rig.pointer(Ptr::Move, 0, 0);
    rig.frame();
    EXPECT_TRUE(button->hover);
    EXPECT_NEAR(button->highlight(), 0.2f, 1e-6);
    rig.pointer(Ptr::LeftDown, 0, 0);
    rig.frame();
    EXPECT_NEAR(button->highlight(), 0.4f, 1e-6);
    rig.pointer(Ptr::LeftUp, 0, 0);
    rig.pointer(Ptr::Move, 0, 300);
    rig.frames(9);
    EXPECT_GT(button->highlight(), 0.0f);
    rig.frame();
    EXPECT_NEAR(button->highlight(), 0.0f, 1e-6);
    EXPECT_EQ(clicks, (std::vector<std::string>{"go"}));
}

TEST_F(ButtonTest, AReleaseJustOutsideStillClicksAndOneFurtherOutDoesNot) {
    pressAndRelease(60);  // 10 pixels beyond the right edge
    EXPECT_EQ(clicks.size(), 1u);
    pressAndRelease(70);  // 20 pixels beyond
    EXPECT_EQ(clicks.size(), 1u);
    // The pointer was already outside when the frame ran, so the highlight did not start at all.
    EXPECT_NEAR(button->highlight(), 0.0f, 1e-6);
}

// Both buttons write into one list, so an Enter that reached the wrong one would show up as
// "other". Key 12 goes to the same focused button and must do nothing.
TEST_F(ButtonTest, EnterClicksOnlyTheFocusedEnabledButtonAndADisabledButtonIsGrey) {
    auto* other = new QorWndButton(nullptr, QorVariant("Other"));
    other->name = QorVariant("other");
    other->setRect(300, 0, 100, 40);
    other->addHandler(new ClickLog(&clicks));
    rig.windows->setFocus(button);
    EXPECT_EQ(rig.windows->focusWindow, button);
    // The focused button shows its frame: background plus four lines.
    EXPECT_EQ(button->imageSprite->quads.size(), 5u);
    EXPECT_EQ(other->imageSprite->quads.size(), 1u);
    rig.key(kEnter);
    rig.key(12);
    rig.frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"go"}));

    // The grey tint is set by the frame, not by the flag, so a frame has to run before the check,
    // and again after the button is enabled.
    button->enabled = false;
    rig.frame();
    EXPECT_EQ(button->modColor, (QorColor4{0.6f, 0.6f, 0.6f, 1.0f}));
    rig.key(kEnter);
    // Ends with the pointer on the button, which the hover check below relies on.
    pressAndRelease(0);
    EXPECT_EQ(clicks.size(), 1u);
    // Nor does it light up under the pointer: the grey look holds.
    EXPECT_TRUE(button->hover);
    EXPECT_EQ(button->highlight(), 0.0f);
    button->enabled = true;
    rig.frame();
    EXPECT_EQ(button->modColor, (QorColor4{1, 1, 1, 1}));
}

TEST_F(ButtonTest, TheLookUsesTheThemeColourUntilOneIsSetAndTheImagePartAtItsSize) {
    const QorColor4 theme = rig.windows->theme.colours[2];
    EXPECT_EQ(button->imageSprite->quads[0].colours[0], theme);
    // The field is written directly, so nothing is redrawn yet; setValue builds the sprite anew
    // and takes up the colour. The image part is a second quad with its own width of 15, not the
    // button's 100. Resetting the colour shows at once, without a frame.
    std::fill(button->backgroundColour, button->backgroundColour + 4, 0.5f);
    button->setValue(QorVariant("QorWndPartsArrow"), false);
    ASSERT_EQ(button->imageSprite->quads.size(), 2u);
    EXPECT_EQ(button->imageSprite->quads[0].colours[0], (QorColor4{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(button->imageSprite->quads[1].width, 15);
    button->resetBackgroundColour();
    EXPECT_EQ(button->imageSprite->quads[0].colours[0], theme);
}

// ---- message box

struct BoxLayout {
    // The lists run side by side, one entry for each button from left to right.
    int buttons;
    std::vector<std::string> names;
    std::vector<std::string> captions;
    std::vector<float> widths;
    std::vector<float> xs;
};

TEST(QorMessageBox, SizeAndButtonLayoutForEachButtonSet) {
    // The expected sizes are given in units of two thirds of a pixel, so 900 by 250 is a frame of
    // 600 by about 166.7. With three buttons the centres are 180 units, that is 120 pixels, apart.
    const float s = 2.0f / 3.0f;
    const BoxLayout layouts[] = {
        {0, {"OK"}, {"OK"}, {100 * s}, {0}},
        {1, {"No", "Yes"}, {"いいえ", "はい"}, {100 * s, 100 * s}, {-100 * s, 100 * s}},
        {2, {"Cancel", "No", "Yes"}, {"キャンセル", "いいえ", "はい"}, {140 * s, 100 * s, 100 * s}, {-180 * s, 0, 180 * s}},
    };
    for (const BoxLayout& layout : layouts) {
        // Each layout gets its own rig, so no window or focus of the box before is left over.
        ToolkitRig rig;
        QorMessageBox box(QorMessageBox::kIconCaution, layout.buttons, QorVariant("Title"), QorVariant("Text"));
        QorWndFrame* frame = box.frame();
        EXPECT_FLOAT_EQ(frame->width, 900 * s);
        EXPECT_FLOAT_EQ(frame->height, 250 * s);
        EXPECT_FALSE(frame->resizable);
        EXPECT_EQ(frame->contents->closeButton->visible, 0);
        EXPECT_FLOAT_EQ(box.dimmer()->width, 6000);
        EXPECT_TRUE(box.dimmer()->keepOnTop);
        ASSERT_EQ(box.buttons().size(), layout.names.size());
        for (size_t i = 0; i < layout.names.size(); ++i) {
            const QorWndButton* button = box.buttons()[i];
            EXPECT_STREQ(button->name.getCStr(), layout.names[i].c_str());
            EXPECT_STREQ(button->caption.getCStr(), layout.captions[i].c_str());
            EXPECT_FLOAT_EQ(button->width, layout.widths[i]);
            EXPECT_FLOAT_EQ(button->height, 50 * s);
            EXPECT_NEAR(button->posX(), layout.xs[i], 1e-4);
            EXPECT_NEAR(button->posY(), 25 * s - 125 * s + 24 * s, 1e-4);
        }
        // The first button has the focus from the start: OK, No or Cancel. Enter on a fresh box
        // thus does not say yes by accident.
        EXPECT_EQ(rig.windows->focusWindow, box.buttons().front());
        // The icon sits left in the client view.
        const auto& quads = box.viewHandler->iconSprite->quads;
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].part, rig.windows->findPart("QorWndPartsCaution"));
        EXPECT_FLOAT_EQ(quads[0].width, 64 * s);
    }
}

// The font engine is needed here, since without measured text there would be nothing to grow by.
// The text is wrapped at 500 pixels at the most, so only its height can exceed the usual box, and
// the frame is the text's height plus 150 and two thirds.
TEST(QorMessageBox, ALongTextMakesTheFrameTallerButNeverNarrower) {
    QorSFontEng fonts;
    ToolkitRig rig;
    const float s = 2.0f / 3.0f;
    std::string text;
    for (int i = 0; i < 40; ++i) text += "A question that goes on and on. ";
    QorMessageBox box(QorMessageBox::kIconInfo, QorMessageBox::kButtonsOk, QorVariant("Title"), QorVariant(text.c_str()));
    const QorWndText& laidOut = *box.viewHandler->textSprite;
    ASSERT_GT(laidOut.height, 250 * s);
    EXPECT_LE(laidOut.width, 750 * s);
    EXPECT_FLOAT_EQ(box.frame()->height, laidOut.height + 150 + s);
    EXPECT_FLOAT_EQ(box.frame()->width, 900 * s);
    // The captions are measured by the same engine.
    EXPECT_GT(box.buttons().front()->captionSprite->width, 0.0f);
}

class BoxTest : public ::testing::Test {
protected:
    // The pointer to the layer is weak, so the test does not keep a closed box alive, while the
    // buttons are held to be looked at after the box has gone. The handler is held too, for its
    // parentAlive.
    BoxTest() {
        auto box = std::make_unique<QorMessageBox>(QorMessageBox::kIconInfo, QorMessageBox::kButtonsNoYes, QorVariant("T"),
                                                   QorVariant("Question"));
        dimmer = box->dimmer();
        for (QorWndButton* b : box->buttons()) buttons.emplace_back(b);
        handler = new ClickLog(&answers);
        box->addButtonHandler(handler.get());
        // The holder may go at once: the box stays on screen.
        box.reset();
        rig.frame();
    }
    // A closed box counts as closed in both forms: when the layer is already destroyed, and when
    // something still holds it but it no longer hangs in the tree.
    bool boxOpen() const { return dimmer.get() != nullptr && dimmer->parentNode() != nullptr; }

    std::vector<std::string> answers;
    QorTSharedPointer<ClickLog> handler;
    ToolkitRig rig;
    QorWnd::WPtr dimmer;
    std::vector<QorWnd::SPtr> buttons;
};

// No pointer event comes first, so the answer can only come from the focus that the box gave its
// first button. Closing also clears the focus, which would otherwise point into the gone box.
TEST_F(BoxTest, EnterRightAfterOpeningAnswersNo) {
    rig.key(kEnter);
    rig.frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"No"}));
    EXPECT_TRUE(handler->parentAlive);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(rig.windows->focusWindow, nullptr);
}

TEST_F(BoxTest, ClicksOnTheDimLayerDoNothingAndYesClosesTheBoxAfterTellingTheCaller) {
    // The first click is beyond the 600 pixel wide frame, on the layer itself; the second falls on
    // the box but on none of its buttons. Neither answers or closes.
    rig.click(500, 300);
    rig.click(0, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(boxOpen());
    QorWnd* yes = buttons[1].get();
    rig.click(yes->getWorldMatrix().transformCoord(QorVec3()).x, yes->getWorldMatrix().transformCoord(QorVec3()).y);
    EXPECT_EQ(answers, (std::vector<std::string>{"Yes"}));
    EXPECT_TRUE(handler->parentAlive);
    EXPECT_FALSE(boxOpen());
    // The buttons the test still holds have lost their links to the gone frame.
    EXPECT_EQ(buttons[1]->parentWindow, nullptr);
    EXPECT_EQ(buttons[1]->QorObjParams::parent, nullptr);
}

// A button that the pointer holds when Enter closes its box: it draws nothing more, and its
// release still reaches it without touching the gone box.
TEST_F(BoxTest, AButtonHeldWhenItsBoxClosesDrawsNothingAndItsReleaseIsHarmless) {
    QorWndButton* yes = static_cast<QorWndButton*>(buttons[1].get());
    const QorVec3 at = yes->getWorldMatrix().transformCoord(QorVec3());
    rig.pointer(QorPointerEvent::Move, at.x, at.y);
    rig.pointer(QorPointerEvent::LeftDown, at.x, at.y);
    rig.frame();
    // The press moved the focus from No to Yes. Enter therefore answers Yes while the pointer
    // still holds that very button.
    ASSERT_EQ(rig.windows->focusWindow, yes);
    rig.key(kEnter);
    rig.frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"Yes"}));
    EXPECT_FALSE(boxOpen());
    EXPECT_FALSE(yes->imageSprite->object->isLinked());
    EXPECT_EQ(yes->captionSprite->graph, nullptr);
    // The capture outlives the box and ends only with this release, which goes to a button without
    // a parent.
    rig.pointer(QorPointerEvent::LeftUp, at.x, at.y);
    rig.frame();
    EXPECT_EQ(rig.windows->captureWindow.get(), nullptr);
}

TEST_F(BoxTest, TheBoxStaysInFrontOfWindowsOpenedAfterIt) {
    QorWnd* late = namedWindow(nullptr, "late", 0, 0, 100, 100);
    // A new window opens in front even of the box. The layer's place at the top is restored by the
    // frames, not when the other window is made.
    EXPECT_EQ(rig.front(), late);
    rig.frames(2);
    EXPECT_EQ(rig.front(), dimmer.get());
}

TEST(CloseQuestion, OpensOnceAsksInTheSystemsWordsAndNoLetsTheProgramGoOn) {
    ToolkitRig rig;
    ASSERT_TRUE(QorAppServices::openCloseQuestion());
    EXPECT_TRUE(QorAppServices::isCloseQuestionOpen());
    // Counted with the question open. Asking again reports true as well but must add no window,
    // and after the answer exactly one window is gone.
    const size_t windows = rig.root()->childList().size();
    EXPECT_TRUE(QorAppServices::openCloseQuestion());
    EXPECT_EQ(rig.root()->childList().size(), windows);
    auto* dimmer = rig.front();
    ASSERT_NE(dimmer, nullptr);
    std::vector<std::string> names, captions;
    std::string title;
    for (const QorWnd::SPtr& w : dimmer->subtreeWindows()) {
        // The frame's own close button is a button too but is hidden in a message box, so it must
        // be skipped, or it would appear among the answers.
        if (auto* button = dynamic_cast<QorWndButton*>(w.get()); button != nullptr && button->visible != 0) {
            names.push_back(button->name.getCStr());
            captions.push_back(button->caption.getCStr());
        }
        if (auto* contents = dynamic_cast<QorWndFrame::QorWndContents*>(w.get())) title = contents->title.getCStr();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"いいえ", "はい"}));
    EXPECT_EQ(title, "終了確認");
    rig.frame();
    // The focus is on No, so Enter declines: the question goes away and may be asked again later.
    rig.key(kEnter);
    rig.frame();
    EXPECT_FALSE(QorAppServices::isCloseQuestionOpen());
    EXPECT_EQ(rig.root()->childList().size(), windows - 1);
}

// No rig is built here, so there is nothing to show a question with. The result false tells the
// caller that no question is open.
TEST(CloseQuestion, WithoutTheToolkitTheWindowClosesAtOnce) { EXPECT_FALSE(QorAppServices::openCloseQuestion()); }

} // namespace
