// Layout records, scroll bars and scroll views, split bars and tree items, driven through the
// window engine as the frame window's events would drive them.
#include "ToolkitTestSupport.h"

#include "engine/app/QorSCursor.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndDockingFrame.h"
#include "engine/app/QorWndDockingGuide.h"
#include "engine/app/QorWndDockingSplitBar.h"
#include "engine/app/QorWndDockingTab.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndScrollBar.h"
#include "engine/app/QorWndScrollView.h"
#include "engine/app/QorWndSplitBar.h"
#include "engine/app/QorWndTreeView.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/render/QorSFontEng.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Ptr = QorPointerEvent;

// The names of a node's children, in order.
std::vector<std::string> childNames(const QorJSONValue& node) {
    // An entry without children gives an empty list, so a comparison with the expected names also
    // fails when a record is bare.
    std::vector<std::string> names;
    for (const auto& child : node.getChildren()) names.emplace_back(child->getName().getCStr());
    return names;
}

const QorJSONValue& member(const QorJSONValue& node, const char* name) { return node.getMember(name); }

int64_t integerOf(const QorJSONValue& node) { return node.getValue().getInt64(); }

// The record is built inside the value passed in, and the returned pointer is read only while that
// value lives. Callers therefore keep it as a local beside the checks.
QorJSONValue* recordOf(QorWnd* window, QorJSONValue& into) { return window->saveLayout(&into); }

// A window class of the test's own, in an unnamed namespace.
class LocalWindow : public QorWnd {
public:
    using QorWnd::QorWnd;
};

// ---- layout records

TEST(LayoutRecords, EveryWindowWritesItsRecordAndItsChildrenInOrder) {
    ToolkitRig rig;
    auto* frame = new QorWndFrame(nullptr, QorVariant("Tools"), false);
    frame->setRect(10, -20, 300, 200);
    // The word a window carries is a plain pointer-sized value, not an object: 7 stored here has
    // to come out as the integer 7 under "tagId".
    frame->inheritedWord = reinterpret_cast<void*>(intptr_t{7});
    QorJSONValue top;
    QorJSONValue* record = recordOf(frame, top);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getName().getInt64(), frame->layoutId());
    // The order is part of the check. The seven common members come first, and what the kind adds,
    // here "title", follows after "children". The split bar's record below keeps to the same
    // order.
    EXPECT_EQ(childNames(*record), (std::vector<std::string>{"class", "tagId", "x", "y", "w", "h", "children", "title"}));
    EXPECT_STREQ(member(*record, "class").getValue().getCStr(), "QorWndFrame");
    EXPECT_EQ(integerOf(member(*record, "tagId")), 7);
    EXPECT_FLOAT_EQ(member(*record, "x").getValue().getFloat(), 10);
    EXPECT_FLOAT_EQ(member(*record, "y").getValue().getFloat(), -20);
    EXPECT_FLOAT_EQ(member(*record, "w").getValue().getFloat(), 300);
    EXPECT_FLOAT_EQ(member(*record, "h").getValue().getFloat(), 200);
    EXPECT_STREQ(member(*record, "title").getValue().getCStr(), "Tools");
    // The contents, then inside them the close button and the client view, which has no
    // children but still its empty list.
    const QorJSONValue& children = member(*record, "children");
    ASSERT_EQ(children.getChildCount(), 1u);
    const QorJSONValue& contents = *children.getChildren().front();
    EXPECT_STREQ(member(contents, "class").getValue().getCStr(), "QorWndFrame::QorWndContents");
    const QorJSONValue& inner = member(contents, "children");
    ASSERT_EQ(inner.getChildCount(), 2u);
    const QorJSONValue& view = *inner.getChildren().back();
    EXPECT_STREQ(member(view, "class").getValue().getCStr(), "QorWndView");
    // Looking the name up by its hash has to find a node, so the list is written even for a window
    // without children, not left out.
    EXPECT_NE(view.findChild(hashName("children")), nullptr);
    EXPECT_EQ(member(view, "children").getChildCount(), 0u);
}

// A nested class is written with its outer class in front, as in QorWndFrame::QorWndContents,
// while the unnamed namespace around LocalWindow leaves no trace in the name. Each window is saved
// into a fresh value, so no record can be mistaken for that of the case before.
TEST(LayoutRecords, ClassNamesAreSpelledAsInCode) {
    ToolkitRig rig;
    QorWndFrame* frame = new QorWndFrame(nullptr, QorVariant("F"), false);
    auto* tree = new QorWndTreeView(nullptr);
    // The tree needs a row of its own, because the expand button in the table below belongs to the
    // first child of the root item.
    tree->addItem(nullptr, QorVariant("row"), QorVariant("row"));
    const std::pair<QorWnd*, const char*> cases[] = {
        {namedWindow(nullptr, "plain", 0, 0, 10, 10), "QorWnd"},
        {new QorWndView(nullptr), "QorWndView"},
        {new QorWndButton(nullptr, QorVariant("b")), "QorWndButton"},
        {frame, "QorWndFrame"},
        {frame->contents, "QorWndFrame::QorWndContents"},
        {new QorWndScrollBar(nullptr, 0), "QorWndScrollBar"},
        {new QorWndScrollView(nullptr, true, true), "QorWndScrollView"},
        {new QorWndSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kVertical), "QorWndSplitBar"},
        {new QorWndDockingSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kVertical), "QorWndDockingSplitBar"},
        {new QorWndDockingTab(nullptr), "QorWndDockingTab"},
        {new QorWndDockingFrame(nullptr, false), "QorWndDockingFrame"},
        {rig.windows->dockingGuide, "QorWndDockingGuide"},
        {tree, "QorWndTreeView"},
        {tree->getRootItem()->getChildren().front()->expandButton, "QorWndTreeView::QorWndExpandButton"},
        {new LocalWindow(nullptr), "LocalWindow"},
    };
    for (const auto& [window, expected] : cases) {
        QorJSONValue top;
        QorJSONValue* record = recordOf(window, top);
        EXPECT_STREQ(member(*record, "class").getValue().getCStr(), expected);
    }
}

TEST(LayoutRecords, SplitBarsNameTheirSidesAndTabsTheirPages) {
    ToolkitRig rig;
    auto* left = namedWindow(nullptr, "left", 0, 0, 10, 10);
    left->inheritedWord = reinterpret_cast<void*>(intptr_t{3});
    auto* split = new QorWndSplitBar(nullptr, left, nullptr, QorWndSplitBar::kVertical);
    split->setRect(0, 0, 400, 300);
    // For a width of 400 the bar may stand between -194 and 194, so -50 is kept as it is and the
    // record can be compared with the very number set here.
    split->setSplitPosition(-50);
    QorJSONValue top;
    QorJSONValue* record = recordOf(split, top);
    EXPECT_EQ(childNames(*record), (std::vector<std::string>{"class", "tagId", "x", "y", "w", "h", "children", "direction",
                                                             "splitBarPosition", "window0", "window1"}));
    EXPECT_EQ(integerOf(member(*record, "direction")), 1);
    EXPECT_FLOAT_EQ(member(*record, "splitBarPosition").getValue().getFloat(), -50);
    EXPECT_EQ(childNames(member(*record, "window0")), (std::vector<std::string>{"wndId", "tagId"}));
    EXPECT_EQ(integerOf(member(member(*record, "window0"), "wndId")), left->layoutId());
    EXPECT_EQ(integerOf(member(member(*record, "window0"), "tagId")), 3);
    // The second side holds no window. Its node is still written, but without the "wndId" and
    // "tagId" that a window would bring.
    EXPECT_EQ(member(*record, "window1").getChildCount(), 0u);

    auto* tab = new QorWndDockingTab(nullptr);
    auto* first = new QorWndFrame(nullptr, QorVariant("One"), false);
    auto* second = new QorWndFrame(nullptr, QorVariant("Two"), false);
    tab->addWndFrame(first, nullptr);
    tab->addWndFrame(second, nullptr);
    QorJSONValue tabs;
    const QorJSONValue& list = member(*recordOf(tab, tabs), "wndList");
    ASSERT_EQ(list.getChildCount(), 2u);
    int64_t index = 0;
    // The pages are named by their index, counted from 0, and refer to their frames by layout id
    // in the order in which they were added.
    for (const auto& entry : list.getChildren()) {
        EXPECT_EQ(entry->getName().getInt64(), index);
        EXPECT_EQ(integerOf(member(*entry, "wndId")), (index == 0 ? first : second)->layoutId());
        ++index;
    }
}

TEST(LayoutRecords, LoadingReadsTheRectangleAndTheKindsOwnSettings) {
    ToolkitRig rig;
    QorJSONValue record;
    // The record is put together by hand so that it can mix forms: x as a float, y as an integer
    // and w as bare text, which all have to be read as numbers. It also carries a title and a bar
    // position, which a plain window loads past.
    const auto add = [&](const char* name, const QorKEMString& value) { QorWnd::addLayoutNode(&record, name, value); };
    add("x", QorWnd::layoutFloat(5));
    add("y", QorWnd::layoutInteger(-7));
    add("w", QorKEMString("120"));
    add("title", QorKEMString("Loaded"));
    add("splitBarPosition", QorWnd::layoutFloat(30));
    auto* plain = namedWindow(nullptr, "plain", 0, 0, 50, 50);
    plain->loadLayout(&record);
    EXPECT_FLOAT_EQ(plain->posX(), 5);
    EXPECT_FLOAT_EQ(plain->posY(), -7);
    EXPECT_FLOAT_EQ(plain->width, 120);
    // The record has no "h" yet, and the window was 50 high before. A missing member is thus read
    // as 0 and does not keep the old value.
    EXPECT_FLOAT_EQ(plain->height, 0);

    // The same record now gets its height and serves the two other kinds. With a width of 120 the
    // split bar may go as far as 60 - 6 = 54, so the position 30 is taken over without being cut.
    add("h", QorWnd::layoutFloat(100));
    auto* frame = new QorWndFrame(nullptr, QorVariant("Before"), false);
    frame->loadLayout(&record);
    EXPECT_STREQ(frame->getTitle().getCStr(), "Loaded");
    EXPECT_FLOAT_EQ(frame->height, 100);
    auto* split = new QorWndSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kVertical);
    split->loadLayout(&record);
    EXPECT_FLOAT_EQ(split->splitPosition, 30);
}

// ---- scroll bars

class ScrollBarTest : public ::testing::Test {
protected:
    // The bar lies centred on the origin, so its 400 pixels run from -200 to 200 in pointer
    // coordinates, and the thumb position counts from the left end. The fixture keeps a plain
    // pointer to the handler to read its count and does not delete it.
    ScrollBarTest() {
        bar = new QorWndScrollBar(nullptr, QorWndScrollBar::kHorizontal);
        bar->setRect(0, 0, 400, 20);
        bar->addHandler(scrolls = new ScrollCount());
        rig.frame();
    }
    struct ScrollCount : QorWnd::QorHandler {
        void onScroll(QorWnd*) override { ++count; }
        int count = 0;
    };
    ToolkitRig rig;
    QorWndScrollBar* bar;
    ScrollCount* scrolls;
};

// The thumb is track times track divided by content, raised to 50 and then cut to the track. The
// order matters: for a track of 30 and a content of 300 the share is 3, raised to 50, then cut to
// 30. The other way round it would stick out of the track.
TEST_F(ScrollBarTest, TheThumbShowsTheVisiblePartButIsNeverShorterThanFiftyNorLongerThanTheTrack) {
    struct Case { float track, content; float thumb; bool shown; };
    const Case cases[] = {
        {400, 300, 400, false},   // content fits: hidden, the thumb fills the track
        {1000, 10000, 100, true}, // a tenth
        {200, 2000, 50, true},    // a tenth would be 20: raised to 50
        {30, 300, 30, true},      // a track shorter than 50: the thumb is the track, no longer
        {0, 300, 0, true},
    };
    for (const Case& c : cases) {
        bar->setRect(0, 0, c.track, 20);
        bar->setContentSize(c.content);
        EXPECT_FLOAT_EQ(bar->thumbLength, c.thumb) << c.track;
        EXPECT_EQ(bar->visible != 0, c.shown) << c.track;
        EXPECT_GE(bar->thumbTravel(), 0.0f) << c.track;
        // With a track of 30 or 0 the thumb fills the track and the travel is 0. The position then
        // has to come out as a plain 0; a NaN from a division by the travel would fail both
        // comparisons.
        bar->setScrollPosition(100);
        EXPECT_GE(bar->thumbPosition, 0.0f) << c.track;
        EXPECT_LE(bar->thumbPosition, bar->thumbTravel()) << c.track;
    }
}

// The thumb first covers -200 to 0, so the press at -100 grabs it in its middle. At the far end a
// thumb position of 200 stands for a scroll amount of 800 - 400 = 400, the part of the content
// that does not fit.
TEST_F(ScrollBarTest, DraggingTheThumbStopsAtBothEndsAndTellsEachMove) {
    bar->setContentSize(800);  // thumb 200, travel 200
    rig.pointer(Ptr::Move, -100, 0);
    rig.pointer(Ptr::LeftDown, -100, 0);
    rig.pointer(Ptr::Move, 500, 0);
    rig.frame();
    EXPECT_FLOAT_EQ(bar->thumbPosition, 200);
    EXPECT_FLOAT_EQ(bar->scrollAmount(), 400);
    rig.pointer(Ptr::Move, -900, 0);
    rig.frame();
    EXPECT_FLOAT_EQ(bar->thumbPosition, 0);
    // The pointer is now 150 pixels from the left end and the grab point lies 100 into the thumb,
    // which gives 50. The place counts, not the distance moved: the 850 pixels from -900, added to
    // 0, would have ended at the limit of 200.
    rig.pointer(Ptr::Move, -50, 0);
    rig.pointer(Ptr::LeftUp, -50, 0);
    rig.frame();
    EXPECT_FLOAT_EQ(bar->thumbPosition, 50);
    // Three moves with the button down give three calls. The move before the press, the press and
    // the release add none.
    EXPECT_EQ(scrolls->count, 3);
    // The thumb is drawn where it is: its sprite's start at the thumb position.
    EXPECT_FLOAT_EQ(bar->thumbSprite->object->localMatrix.transformCoord(QorVec3()).x, 50 - 200);
}

// A click at 150 is 350 pixels from the left end. The thumb steps 0, 100, 200, 300 and then covers
// 300 to 400, so the fourth click lands on the thumb itself and leaves it. The click at -190 is 10
// pixels from the left end, before the thumb, and takes it back to 200. Unlike a drag, these steps
// do not reach onScroll.
TEST_F(ScrollBarTest, APageStepMovesOneThumbLengthTowardsTheClickWithoutTellingAnyone) {
    bar->setContentSize(1600);  // thumb 100, travel 300
    const struct { float x, position; } clicks[] = {{150, 100}, {150, 200}, {150, 300}, {150, 300}, {-190, 200}};
    for (const auto& click : clicks) {
        rig.click(click.x, 0);
        EXPECT_FLOAT_EQ(bar->thumbPosition, click.position) << click.x;
    }
    EXPECT_EQ(scrolls->count, 0);
}

// The scroll amount of 200 is all that 400 pixels of content can give on a track of 200, so the
// thumb stands at its end, 100. On 150 pixels the thumb is 150 * 150 / 400 = 56.25 and the travel
// 93.75. The resize only marks the bar as out of range; the position is corrected by the next
// frame.
TEST_F(ScrollBarTest, AResizeThatLeavesTheThumbOutOfPlacePullsItBackInTheNextFrame) {
    bar->setRect(0, 0, 200, 20);
    bar->setContentSize(400);  // thumb 100
    bar->setScrollPosition(200);
    ASSERT_FLOAT_EQ(bar->thumbPosition, 100);
    bar->setRect(0, 0, 150, 20);  // thumb 56.25, travel 93.75
    EXPECT_TRUE(bar->outOfRange);
    rig.frame();
    EXPECT_FALSE(bar->outOfRange);
    EXPECT_FLOAT_EQ(bar->thumbPosition, 93.75f);
}

TEST_F(ScrollBarTest, ADisabledBarNeverShowsAndTheTimerStartsDue) {
    EXPECT_GE(bar->timer->elapsedSeconds(), 100.0f);
    bar->enabled = false;
    // The content is ten times the track and would bring up an enabled bar. Setting visible by
    // hand does not help either, since the next frame hides the bar again.
    bar->setContentSize(4000);
    EXPECT_EQ(bar->visible, 0);
    bar->visible = 1;
    rig.frame();
    EXPECT_EQ(bar->visible, 0);
}

// ---- scroll views

class ScrollViewTest : public ::testing::Test {
protected:
    ToolkitRig rig;
};

// Y grows upwards, so the view reaches from -200 to 200 and from 150 down to -150. Alignment 0
// puts the content's origin at the top left corner and gives it an unbounded size; 1 is left and
// bottom, 2 the centre, 3 right and top. For 3, x is 200 - 100 + 5 = 105. The offset is added in
// each case.
TEST_F(ScrollViewTest, TheContentIsPlacedByItsAlignmentAndOffset) {
    auto* view = new QorWndScrollView(nullptr, true, false);
    view->setRect(0, 0, 400, 300);
    view->setContentSize(200, 100);
    view->contentOffsetX = 5;
    view->contentOffsetY = -3;
    constexpr float kLargest = std::numeric_limits<float>::max();
    struct Case { int32_t align; float x, y, w, h; };
    const Case cases[] = {
        {0, -200 + 5, 150 - 3, kLargest, kLargest},
        {1, 100 - 200 + 5, 50 - 150 - 3, 200, 100},
        {2, 5, -3, 200, 100},
        {3, 200 - 100 + 5, 150 - 50 - 3, 200, 100},
    };
    for (const Case& c : cases) {
        view->contentAlignX = c.align;
        view->contentAlignY = c.align;
        rig.frame();
        const QorWnd& content = *view->contentWindow;
        EXPECT_FLOAT_EQ(content.posX(), c.x) << c.align;
        EXPECT_FLOAT_EQ(content.posY(), c.y) << c.align;
        EXPECT_FLOAT_EQ(content.width, c.w) << c.align;
        EXPECT_FLOAT_EQ(content.height, c.h) << c.align;
    }
    // Without a vertical bar nothing scrolls vertically.
    view->horizontalBar->setContentSize(1000);
    // The bar is 400 long for 1000 of content: thumb 160, travel 240, and 300 of the 600 hidden
    // pixels put the thumb at 120. The offset is negative because scrolling right moves the
    // content left.
    view->horizontalBar->setScrollPosition(300);
    QorVec3 offset;
    view->getScrollOffset(offset);
    EXPECT_NEAR(offset.x, -300, 1e-3);
    EXPECT_FLOAT_EQ(offset.y, 0);
}

// A content height of 1000 against 300 brings up the vertical bar, which takes 20 pixels and
// leaves a viewport of 380. The content is only 100 wide, so no horizontal bar appears. Size, bars
// and content position are settled within one frame; otherwise the content would jump by 10 pixels
// a frame later.
TEST_F(ScrollViewTest, TheBarsMoveTheContentAndTheVerticalBarTakesItsRoomInTheSameFrame) {
    auto* view = new QorWndScrollView(nullptr, true, true);
    view->setRect(0, 0, 400, 300);
    view->contentAlignX = 1;
    view->contentAlignY = 2;
    struct Views : QorWnd::QorHandler {
        void onViewScroll(QorWnd*) override { ++count; }
        int count = 0;
    };
    auto* views = new Views();
    view->addHandler(views);
    rig.frame();
    EXPECT_FLOAT_EQ(view->viewport->width, 400);
    view->setContentSize(100, 1000);
    rig.frame();
    EXPECT_NE(view->verticalBar->visible, 0);
    EXPECT_EQ(view->horizontalBar->visible, 0);
    EXPECT_FLOAT_EQ(view->viewport->width, 380);
    EXPECT_FLOAT_EQ(view->horizontalBar->width, 380);
    EXPECT_FLOAT_EQ(view->verticalBar->height, 300);
    // The content keeps to the left edge of the narrowed viewport in that frame already.
    EXPECT_FLOAT_EQ(view->contentWindow->posX(), 50 - 190);

    // Setting the position from code tells the view's handler at once, before any frame. The
    // offset can also be read straight away, while the content window itself follows only in the
    // next frame. Scrolling down is positive in y, since the content moves up.
    view->verticalBar->setScrollPosition(350);
    EXPECT_EQ(views->count, 1);
    QorVec3 offset;
    view->getScrollOffset(offset);
    EXPECT_FLOAT_EQ(offset.x, 0);  // its bar's thumb cannot move
    EXPECT_NEAR(offset.y, 350, 1e-3);
    rig.frame();
    EXPECT_NEAR(view->contentWindow->posY(), 350, 1e-3);
}

// The content is centred on a view of 400 by 300 and the cells measure 100 by 100. At x = 250 a
// cell's left edge is 200, exactly the view's edge, and it shows; at 251 it is hidden. At y = -200
// its top edge touches the bottom at -150.
TEST_F(ScrollViewTest, CulledWindowsShowExactlyWhileTheyOverlapTheViewTouchingIncluded) {
    auto* view = new QorWndScrollView(nullptr, true, false);
    view->setRect(0, 0, 400, 300);
    view->contentAlignX = 2;
    view->contentAlignY = 2;
    struct Case { float x, y; bool shown; };
    const Case cases[] = {{250, 0, true}, {251, 0, false}, {0, -200, true}, {-250.5f, 0, false}, {0, 0, true}};
    std::vector<QorWnd*> windows;
    for (const Case& c : cases) {
        windows.push_back(namedWindow(view->contentWindow, "cell", c.x, c.y, 100, 100));
        // Being a child of the content is one thing, being culled another: the cell is entered in
        // the set as well, and its visibility is worked out when the frame runs.
        view->culledWindows.insert(windows.back());
    }
    rig.frame();
    for (size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(windows[i]->visible != 0, cases[i].shown) << i;
}

// ---- split bars

class SplitBarTest : public ::testing::Test {
protected:
    // The split bar is 400 wide with its bar in the middle. Six pixels on each side of the centre
    // line are kept free, so each window gets (400 - 12) / 2 = 194 pixels.
    SplitBarTest() {
        left = namedWindow(nullptr, "left", 0, 0, 10, 10);
        right = namedWindow(nullptr, "right", 0, 0, 10, 10);
        split = new QorWndSplitBar(nullptr, left, right, QorWndSplitBar::kVertical);
        split->setRect(0, 0, 400, 300);
        rig.frame();
    }
    // Leaves the left button down, so a test can look at the cursor and go on moving before it
    // calls release(). The movement is handed over along with the position, and the first move
    // puts the pointer over the bar before the press.
    void drag(float fromX, float fromY, float dx, float dy) {
        rig.pointer(Ptr::Move, fromX, fromY);
        rig.pointer(Ptr::LeftDown, fromX, fromY);
        rig.pointerMoved(Ptr::Move, fromX + dx, fromY + dy, dx, dy);
        rig.frame();
    }
    void release() {
        rig.pointer(Ptr::LeftUp, 0, 0);
        rig.frame();
    }
    // The frame window and the cursor stand before the rig, so they exist when it is built and go
    // after it. The tests read the cursor shape from the frame window.
    QorSFrameWindow frameWindow;
    QorSCursor cursor;
    ToolkitRig rig;
    QorWnd* left;
    QorWnd* right;
    QorWndSplitBar* split;
};

TEST_F(SplitBarTest, DraggingStopsSixPixelsFromEachEdgeAndTheWindowsFollow) {
    EXPECT_FLOAT_EQ(left->width, 194);
    EXPECT_FLOAT_EQ(right->width, 194);
    // The limit is 200 - 6 = 194. There the left window has 194 + 194 = 388 pixels and the right
    // one none, not a negative width. The 40 pixels in y do not matter to a vertical bar.
    drag(0, 0, 500, 40);
    EXPECT_FLOAT_EQ(split->splitPosition, 194);
    EXPECT_EQ(frameWindow.getImpl().cursorIndex, 2u);
    EXPECT_FLOAT_EQ(left->width, 388);
    EXPECT_FLOAT_EQ(right->width, 0);
    rig.pointerMoved(Ptr::Move, -500, 0, -500, 0);
    rig.frame();
    EXPECT_FLOAT_EQ(split->splitPosition, -194);
    EXPECT_FLOAT_EQ(left->width, 0);
    EXPECT_FLOAT_EQ(right->width, 388);
    // With the bar at -194 the right window runs from -188 to 200, which puts its centre at 6.
    EXPECT_FLOAT_EQ(right->posX(), 6);
    release();
    // The release happens at the origin, 194 pixels away from the bar, so the sizing cursor has to
    // be given back.
    EXPECT_EQ(frameWindow.getImpl().cursorIndex, 0u);
}

// This split bar covers the same area as the fixture's and came later. Cursor 4 instead of 2 shows
// that it is the one that answers. Its first window is the lower one, with (300 - 12) / 2 = 144
// pixels at the start.
TEST_F(SplitBarTest, AHorizontalBarSizesUpAndDownAndOnlyNearTheBarShowsTheSizingCursor) {
    auto* below = namedWindow(nullptr, "below", 0, 0, 10, 10);
    auto* horizontal = new QorWndSplitBar(nullptr, below, nullptr, QorWndSplitBar::kHorizontal);
    horizontal->setRect(0, 0, 400, 300);
    rig.frame();
    EXPECT_FLOAT_EQ(below->height, 144);
    rig.pointer(Ptr::Move, 0, 3);
    rig.frame();
    EXPECT_EQ(frameWindow.getImpl().cursorIndex, 4u);
    rig.pointer(Ptr::Move, 0, 100);
    rig.frame();
    EXPECT_EQ(frameWindow.getImpl().cursorIndex, 0u);
    // The bar is grabbed three pixels below its line but moves by the distance alone, so it ends
    // at -60 and not -63. The lower window then reaches from -150 to -66, which is 84.
    drag(0, -3, 0, -60);
    EXPECT_FLOAT_EQ(horizontal->splitPosition, -60);
    EXPECT_FLOAT_EQ(below->height, 84);
    EXPECT_EQ(frameWindow.getImpl().cursorIndex, 4u);
}

// A width of 200 allows 100 - 6 = 94, so 150 is pulled in at once and the left window is 94 + 94 =
// 188 wide. At a width of 8 the limit would be 4 - 6 = -2; a range turned inside out must not
// reach the clamp, so the bar stays at 0 and the windows get no width instead of a negative one.
TEST_F(SplitBarTest, ShrinkingPullsTheBarInAndATooSmallSplitBarKeepsItAtZero) {
    split->setSplitPosition(150);
    split->setRect(0, 0, 200, 300);
    EXPECT_FLOAT_EQ(split->splitPosition, 94);
    EXPECT_FLOAT_EQ(left->width, 188);
    split->setRect(0, 0, 8, 300);
    EXPECT_FLOAT_EQ(split->splitPosition, 0);
    EXPECT_FLOAT_EQ(left->width, 0);
    EXPECT_FLOAT_EQ(right->width, 0);
    split->setSplitPosition(3);
    EXPECT_FLOAT_EQ(split->splitPosition, 0);
    // Built before any layout (500 x 500 at first, but its windows already there).
    auto* fresh = new QorWndSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kHorizontal);
    fresh->setRect(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(fresh->splitPosition, 0);
    // With 100 pixels there is room again, and the limit is 50 - 6 = 44 to both sides, so -80
    // becomes -44.
    fresh->setRect(0, 0, 100, 100);
    fresh->setSplitPosition(-80);
    EXPECT_FLOAT_EQ(fresh->splitPosition, -44);
}

TEST_F(SplitBarTest, WithOnlyTheSecondWindowTheBarStillMovesAndReplacingASideKeepsTheOldWindow) {
    auto* upper = namedWindow(nullptr, "upper", 0, 0, 10, 10);
    auto* lone = new QorWndSplitBar(nullptr, nullptr, upper, QorWndSplitBar::kVertical);
    lone->setRect(0, 0, 400, 300);
    rig.frame();
    drag(0, 0, -100, 0);
    release();
    // The missing first window changes nothing in the arithmetic: the second starts six pixels
    // right of the bar, at -94, and ends at 200, which is 294 wide.
    EXPECT_FLOAT_EQ(lone->splitPosition, -100);
    EXPECT_FLOAT_EQ(upper->width, 294);
    EXPECT_FLOAT_EQ(upper->posX() - upper->width / 2, -94);

    // This reference keeps the old window alive for the checks whatever the split bar lets go of.
    // The replaced window must be moved to the root in both respects, as a window and as a node,
    // while the new one is sized at once without a frame.
    QorWnd::SPtr old(left);
    auto* replacement = namedWindow(nullptr, "replacement", 0, 0, 10, 10);
    split->setWindow0(replacement);
    EXPECT_EQ(left->parentWindow, rig.root());
    EXPECT_EQ(left->parentNode(), rig.root());
    EXPECT_EQ(replacement->parentWindow, split);
    EXPECT_EQ(split->window0, replacement);
    EXPECT_FLOAT_EQ(replacement->width, 194);
}

// ---- tree items

class TreeTest : public ::testing::Test {
protected:
    // The rows read a, a1, a1a, a2, b from top to bottom, although a2 is added after a1's child.
    // The handler joins only after the items are in place, so its log begins with what a test
    // does.
    TreeTest() {
        tree = new QorWndTreeView(nullptr);
        tree->setRect(0, 0, 300, 400);
        a = tree->addItem(nullptr, QorVariant("Alpha"), QorVariant("a"));
        a1 = tree->addItem(a, QorVariant("Alpha one"), QorVariant("a1"));
        a1a = tree->addItem(a1, QorVariant("Deep"), QorVariant("a1a"));
        a2 = tree->addItem(a, QorVariant("Alpha two"), QorVariant("a2"));
        b = tree->addItem(nullptr, QorVariant("Beta"), QorVariant("b"));
        tree->addHandler(changes = new Changes());
        rig.frame();
    }
    // An item's place is the image of the origin under its own matrix.
    static float y(QorWndTreeView::QorItem* item) { return item->localMatrix.transformCoord(QorVec3()).y; }
    static float x(QorWndTreeView::QorItem* item) { return item->localMatrix.transformCoord(QorVec3()).x; }
    // The direction the item's arrow points in.
    static QorVec3 arrow(QorWndTreeView::QorItem* item) {
        return item->expandButton->arrowSprite->object->localMatrix.transformCoord(QorVec3(1, 0, 0));
    }
    struct Changes : QorWnd::QorHandler {
        // Writes one entry for each change, such as "a-" for a collapsed and "a+" for an expanded
        // item, so the log holds the order as well as the number of calls.
        void onItemExpanded(QorWnd*, const QorWndItemExpansion& change) override {
            log.push_back(std::string(change.item->getName().getCStr()) + (change.expanded ? "+" : "-"));
        }
        std::vector<std::string> log;
    };
    // The font engine comes before the rig because the captions are measured with it and the rows
    // take their height from the captions.
    QorSFontEng fonts;
    ToolkitRig rig;
    QorWndTreeView* tree;
    QorWndTreeView::QorItem *a, *a1, *a1a, *a2, *b;
    Changes* changes;
};

// A row is as wide as its caption plus 24, 16 and 4 pixels and two pixels higher than it. Each
// level indents by 30, so a1a at depth two stands at 60. The height of the content is that of the
// five shown rows.
TEST_F(TreeTest, RowsAreIndentedByDepthAndStackedDownwards) {
    float size[2];
    a1->getSize(size);
    EXPECT_GT(a1->captionSprite->width, 0.0f);
    EXPECT_FLOAT_EQ(size[0], a1->captionSprite->width + 24 + 16 + 4);
    EXPECT_FLOAT_EQ(size[1], a1->captionSprite->height + 2);
    const float h = a->rowHeight();
    const struct { QorWndTreeView::QorItem* item; float x, y; } rows[] = {
        {a, 0, 0}, {a1, 30, -h}, {a1a, 60, -2 * h}, {a2, 30, -3 * h}, {b, 0, -4 * h}};
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(x(row.item), row.x) << row.item->getName().getCStr();
        EXPECT_FLOAT_EQ(y(row.item), row.y) << row.item->getName().getCStr();
    }
    EXPECT_FLOAT_EQ(tree->contentHeight, 5 * h);
    // Expanded arrows point down; the arrow sits on its row.
    EXPECT_NEAR(arrow(a).x, 0, 1e-6);
    EXPECT_NEAR(arrow(a).y, -1, 1e-6);
    // The button hangs in its item's node, so it moves along when the row is placed anew and its
    // own position stays 12.
    EXPECT_EQ(a->expandButton->QorObjParams::parent, a);
    EXPECT_FLOAT_EQ(a->expandButton->posX(), 12);
}

// Collapsing hides descendants at all depths, not only the direct children, and the rows below
// close up: with a and b left, b stands one row down and the content is two rows high. A collapsed
// item's arrow points right.
TEST_F(TreeTest, CollapsingHidesTheDescendantsAndMovesTheFollowingRowsUp) {
    const float h = a->rowHeight();
    tree->setExpanded(a, false);
    EXPECT_FLOAT_EQ(y(b), -h);
    EXPECT_FLOAT_EQ(tree->contentHeight, 2 * h);
    for (auto* hidden : {a1, a1a, a2}) EXPECT_FALSE(hidden->shown);
    EXPECT_EQ(a1->visible, 0);
    EXPECT_NEAR(arrow(a).x, 1, 1e-6);
    // Expanding again with a collapsed child shows the child, not the grandchild.
    tree->setExpanded(a1, false);
    // The child was collapsed while it was hidden, and it keeps that state. The shown rows are now
    // a, a1, a2 and b, which puts a2 at two rows and b at three.
    tree->setExpanded(a, true);
    EXPECT_TRUE(a1->shown);
    EXPECT_TRUE(a2->shown);
    EXPECT_FALSE(a1a->shown);
    EXPECT_FLOAT_EQ(y(a2), -2 * h);
    EXPECT_FLOAT_EQ(y(b), -3 * h);
    EXPECT_FLOAT_EQ(tree->contentHeight, 4 * h);
    // The root item does neither; an unchanged state tells nobody.
    tree->setExpanded(tree->getRootItem(), false);
    tree->setExpanded(a, true);
    EXPECT_TRUE(tree->getRootItem()->expanded);
    // Collapsing the hidden a1 is told like the others. The try at the root and the repeated
    // expansion of a leave no entry.
    EXPECT_EQ(changes->log, (std::vector<std::string>{"a-", "a1-", "a+"}));
    // A row laid out again right after a hidden row continues below the last shown one.
    tree->addItem(a2, QorVariant("Alpha two child"), QorVariant("a2a"));
    // The row before a2 in the tree is a1a, which is hidden. Had its old place counted, a2 would
    // land too low, so the place has to come from a1.
    tree->setExpanded(a2, false);
    EXPECT_FLOAT_EQ(y(a2), -2 * h);
    EXPECT_FLOAT_EQ(y(b), -3 * h);
}

TEST_F(TreeTest, TheArrowTogglesItsItemAndGivesTheFocusToTheContent) {
    // The place is taken once and used for both clicks: toggling a1 moves only the rows after it,
    // so its own arrow stays under the pointer.
    const QorVec3 at = a1->expandButton->getWorldMatrix().transformCoord(QorVec3());
    rig.click(at.x, at.y);
    EXPECT_FALSE(a1->expanded);
    EXPECT_FALSE(a1a->shown);
    ASSERT_NE(rig.windows->focusWindow, nullptr);
    EXPECT_TRUE(tree->scrollView->contentWindow->contains(rig.windows->focusWindow));
    rig.click(at.x, at.y);
    EXPECT_TRUE(a1a->shown);
}

// Needs a font engine but no window engine. The item is shared through a static accessor, so the
// test has to release it again, or it would still be there for the tests that follow. The local
// pointer is not used after that.
TEST(TreeItem, TheItemWithoutATreeHasItsSpritesButNoArrow) {
    QorSFontEng fonts;
    QorWndTreeView::createGlobalItem();
    QorWndTreeView::QorItem* item = QorWndTreeView::globalItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->expandButton, nullptr);
    EXPECT_TRUE(item->captionSprite && item->backgroundSprite && item->iconSprite);
    QorWndTreeView::releaseGlobalItem();
    EXPECT_EQ(QorWndTreeView::globalItem(), nullptr);
}

} // namespace
