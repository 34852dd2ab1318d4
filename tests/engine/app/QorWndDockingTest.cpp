// Docking, driven through the window engine by pointer events as the frame window would send
// them: the guide's zones, drops on frames and on tabs, the clean-up when tabs empty, and the tab
// strip's scrolling, reordering and tearing off.
#include "ToolkitTestSupport.h"

#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndDockingFrame.h"
#include "engine/app/QorWndDockingGuide.h"
#include "engine/app/QorWndDockingSplitBar.h"
#include "engine/app/QorWndDockingTab.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndScrollBar.h"
#include "engine/app/QorWndScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Ptr = QorPointerEvent;

// A window's local origin is its middle, so carrying the zero vector through the world matrix
// gives the centre in screen coordinates, whatever the nesting or scrolling.
QorVec3 centreOf(QorWnd* window) { return window->getWorldMatrix().transformCoord(QorVec3()); }

TEST(DockingZones, TheFiveZonesIncludeTheirEdgesAndAreTriedInOrder) {
    // Together the cases fix the bounds: centre |x| <= 22, |y| <= 18; sides |x| from 42 to 86;
    // lower and upper zones |y| from 46 to 82. Half a unit outside gives 0, and so do the gaps
    // between zones, such as x = 22.5, and the diagonal (64, 64).
    const struct { float x, y; int32_t zone; } cases[] = {
        {0, 0, 1},     {22, 18, 1},    {-22, -18, 1}, {22.5f, 0, 0}, {-42, 0, 2},   {-86, 18, 2},  {-86.5f, 0, 0},
        {-41.5f, 0, 0}, {42, -18, 3},  {86, 0, 3},    {42, 18.5f, 0}, {0, -46, 4},  {22, -82, 4},  {0, -45.5f, 0},
        {0, -82.5f, 0}, {0, 46, 5},    {-22, 82, 5},  {0, 83, 0},     {64, 64, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(QorWndDockingGuide::zoneAt(c.x, c.y), c.zone) << c.x << "," << c.y;
}

// Holds a target that takes drops and a frame that may be dropped, side by side without overlap:
// the target spans x -400 to 0, the dragged frame 150 to 450. Tests move frames by pointer events
// and then read the window tree.
class DockingTest : public ::testing::Test {
protected:
    DockingTest() {
        target = frame("Target", -200, 0, 400, 300);
        // Two separate flags are at work: acceptsDocking lets a window receive a drop, dockable
        // lets a dragged frame be dropped into one.
        target->acceptsDocking = true;
        dragged = frame("Dragged", 300, 0, 300, 200);
        dragged->dockable = true;
        rig.frame();
    }
    QorWndFrame* frame(const char* title, float x, float y, float w, float h) {
        auto* made = new QorWndFrame(nullptr, QorVariant(title), false);
        made->setRect(x, y, w, h);
        return made;
    }
    // The middle of a frame's title bar, on the screen.
    static QorVec3 titleOf(QorWndFrame* f) {
        const QorVec3 c = centreOf(f);
        // Y grows upwards, so the title lies half the height above the centre, less 27. For the
        // dragged frame at (300, 0), 200 high, this is (280, 73).
        return QorVec3(c.x - 20, c.y + f->height / 2 - 12 - 15, 0);
    }
    // Presses on the frame's title and moves the pointer to (x, y); released unless asked not to.
    void dragTo(QorWndFrame* f, float x, float y, bool release = true) {
        // Read from the frame's present place, so a second drag of the same frame starts where the
        // first one left it.
        const QorVec3 from = titleOf(f);
        rig.pointer(Ptr::Move, from.x, from.y);
        rig.pointer(Ptr::LeftDown, from.x, from.y);
        // The move carries its own delta from the press point, and the frame travels by that
        // delta.
        rig.pointerMoved(Ptr::Move, x, y, x - from.x, y - from.y);
        // With release false the button stays down, and the test must send the LeftUp itself.
        if (release) rig.pointer(Ptr::LeftUp, x, y);
        rig.frame();
    }
    // Docking moves a frame's client view under the tab, while the frame's contents keep pointing
    // at it. The view's parent therefore tells the state: a tab when docked, otherwise the cast
    // gives null. The view itself must not be null, as it is once a tab has died with it.
    static QorWndDockingTab* tabHolding(QorWndFrame* page) {
        QorWnd* view = page->contents->clientView;
        return dynamic_cast<QorWndDockingTab*>(view->parentWindow);
    }
    // Climbs from the window itself to the nearest docking frame, through any number of split
    // bars; null if there is none.
    static QorWndDockingFrame* dockingFrameOf(QorWnd* window) {
        for (QorWnd* w = window; w != nullptr; w = w->parentWindow) {
            if (auto* docking = dynamic_cast<QorWndDockingFrame*>(w)) return docking;
        }
        return nullptr;
    }
    void clickClose(QorWndDockingTab* tab, QorWndFrame* page) {
        // The page must be in this tab: pageIndex gives -1 for a stranger, which the cast would
        // turn into a huge index.
        QorWndButton* button = tab->pages[static_cast<size_t>(tab->pageIndex(page))].button;
        QorWnd* close = nullptr;
        // Each pass overwrites the result, so the last child decides: the close button must be the
        // last child of the tab's button. The assertion below ends only this helper, not the
        // calling test.
        for (const auto& child : button->childList()) close = dynamic_cast<QorWndButton*>(child.get());
        ASSERT_NE(close, nullptr);
        const QorVec3 at = centreOf(close);
        rig.click(at.x, at.y);
        rig.frame();
    }
    // Built before the constructor's body runs, so the window engine exists when the first frame
    // is made.
    ToolkitRig rig;
    QorWndFrame* target;
    QorWndFrame* dragged;
};

TEST_F(DockingTest, TheGuideFollowsTheDragOverATargetAndADropOnTheCentreMakesTwoTabs) {
    // The pointer ends 10 right of and 5 above the target's centre, inside the centre zone of 22
    // by 18.
    dragTo(dragged, -200 + 10, 5, false);
    QorWndDockingGuide* guide = rig.windows->dockingGuide;
    EXPECT_NE(guide->visible, 0);
    EXPECT_FLOAT_EQ(guide->posX(), -200);
    EXPECT_FLOAT_EQ(guide->width, 400);
    EXPECT_EQ(guide->zone(), QorWndDockingGuide::kCentre);
    // The guide is never hit: the frame under it still is.
    QorVec3 local;
    EXPECT_NE(rig.windows->findWindowAt(QorVec3(-200, 0, 0), local, dragged), static_cast<QorWnd*>(guide));
    rig.pointer(Ptr::LeftUp, -190, 5);
    rig.frame();
    EXPECT_EQ(guide->visible, 0);

    QorWndDockingTab* tab = tabHolding(target);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tabHolding(dragged), tab);
    ASSERT_EQ(tab->pageCount(), 2u);
    EXPECT_EQ(tab->pages[0].frame, target);
    EXPECT_EQ(tab->pages[1].frame, dragged);
    QorWndDockingFrame* docking = dockingFrameOf(tab);
    ASSERT_NE(docking, nullptr);
    EXPECT_EQ(tab->parentWindow, docking->contents->clientView);
    // The new docking frame takes over the target's place and width.
    EXPECT_FLOAT_EQ(docking->posX(), -200);
    EXPECT_FLOAT_EQ(docking->width, 400);
    EXPECT_EQ(docking->contents->closeButton->visible, 0);
    // Both frames hide as pages; the dragged one is back where its drag began; the last added
    // page is the one shown.
    EXPECT_EQ(target->visible, 0);
    EXPECT_EQ(dragged->visible, 0);
    EXPECT_FLOAT_EQ(dragged->posX(), 300);
    EXPECT_EQ(dragged->contents->clientView->visible, 1);
    EXPECT_EQ(target->contents->clientView->visible, 0);
    // Activating a page's frame turns the tab to it.
    rig.windows->activate(target);
    EXPECT_EQ(target->contents->clientView->visible, 1);
    EXPECT_EQ(dragged->contents->clientView->visible, 0);
}

TEST_F(DockingTest, ADropOnASideSplitsTheTargetsPlaceWithEachFrameOnItsSide) {
    // Offsets are from the target's centre, 64 being well inside each side zone. Direction 1 puts
    // the two side by side, 0 one above the other. The right or upper place is window1, so a right
    // or upper drop makes the dragged frame second.
    const struct { int32_t zone; float dx, dy; int32_t direction; bool draggedSecond; } cases[] = {
        {2, -64, 0, 1, false}, {3, 64, 0, 1, true}, {4, 0, -64, 0, false}, {5, 0, 64, 0, true}};
    for (const auto& c : cases) {
        // This frame covers the fixture's target exactly, so the drop has to find the newer one.
        QorWndFrame* t = frame("T", -200, 0, 400, 300);
        t->acceptsDocking = true;
        // Set lower than the fixture's dragged frame, which ends at y = -100, so the press at
        // (280, -127) reaches this title.
        QorWndFrame* f = frame("F", 300, -200, 300, 200);
        f->dockable = true;
        rig.frame();
        dragTo(f, -200 + c.dx, c.dy);
        QorWndDockingTab* ofTarget = tabHolding(t);
        QorWndDockingTab* ofDragged = tabHolding(f);
        ASSERT_NE(ofTarget, nullptr) << c.zone;
        ASSERT_NE(ofDragged, nullptr) << c.zone;
        auto* split = dynamic_cast<QorWndDockingSplitBar*>(ofTarget->parentWindow);
        ASSERT_NE(split, nullptr) << c.zone;
        EXPECT_EQ(ofDragged->parentWindow, split) << c.zone;
        EXPECT_EQ(split->direction, c.direction) << c.zone;
        EXPECT_EQ(split->window1, c.draggedSecond ? static_cast<QorWnd*>(ofDragged) : ofTarget) << c.zone;
        EXPECT_EQ(split->parentWindow, dockingFrameOf(split)->contents->clientView) << c.zone;
        // Clears the place, so the next case again drops on a plain frame and not on a docked tab.
        dockingFrameOf(split)->close();
        rig.frame();
    }
}

TEST_F(DockingTest, ARightDropOnATabInASplitBarNestsASplitBarAndClosingPagesUndoesItAll) {
    dragTo(dragged, -200 + 64, 0);
    QorWndDockingTab* second = tabHolding(dragged);
    QorWndDockingTab* first = tabHolding(target);
    ASSERT_NE(second, nullptr);
    auto* outer = dynamic_cast<QorWndDockingSplitBar*>(second->parentWindow);
    ASSERT_NE(outer, nullptr);
    // Keeps the docking frame alive after it leaves the tree, so its parent can still be read at
    // the end.
    QorTSharedPointer<QorWndDockingFrame> docking(dockingFrameOf(outer));

    QorWndFrame* third = frame("Third", 300, 250, 200, 150);
    third->dockable = true;
    rig.frame();
    // The zones are measured from the centre of the tab under the pointer, not from that of the
    // whole docking frame.
    const QorVec3 at = centreOf(second);
    dragTo(third, at.x + 64, at.y);
    QorWndDockingTab* fresh = tabHolding(third);
    ASSERT_NE(fresh, nullptr);
    auto* nested = dynamic_cast<QorWndDockingSplitBar*>(fresh->parentWindow);
    ASSERT_NE(nested, nullptr);
    // The nested bar takes the tab's slot in the outer bar, and the tab moves down into it as
    // window0.
    EXPECT_EQ(outer->window1, nested);
    EXPECT_EQ(nested->window0, second);
    EXPECT_EQ(nested->window1, fresh);
    EXPECT_EQ(nested->direction, QorWndSplitBar::kVertical);
    // The nested bar fills the place the tab had.
    EXPECT_FLOAT_EQ(nested->width, outer->width - std::floor(outer->width / 2 + outer->splitPosition + 6));
    EXPECT_FLOAT_EQ(nested->height, outer->height);

    // Closing the only page of the new tab collapses the nested bar: the old tab is back.
    QorWnd::SPtr nestedHold(nested);
    clickClose(fresh, third);
    EXPECT_EQ(outer->window1, second);
    EXPECT_EQ(second->parentWindow, outer);
    EXPECT_EQ(nestedHold->parentNode(), nullptr);
    // Then the outer bar: the first tab takes its place in the client view.
    QorWndDockingSplitBar::SPtr outerHold(outer);
    clickClose(second, dragged);
    EXPECT_EQ(first->parentWindow, docking->contents->clientView);
    // Back in the client view, the tab must stretch again to fill it, since no split bar sizes it
    // now.
    EXPECT_TRUE(first->horizontalStretch && first->verticalStretch);
    EXPECT_EQ(outerHold->parentNode(), nullptr);
    // The docking frame's only tab loses its last page: the frame ends.
    clickClose(first, target);
    EXPECT_EQ(docking->parentNode(), nullptr);
}

TEST_F(DockingTest, AReleaseOverNoTargetLeavesTheFrameWhereItWasDropped) {
    // The target spans x -400 to 0, so this point is clear of it.
    dragTo(dragged, 400, -250);
    EXPECT_EQ(tabHolding(dragged), nullptr);
    EXPECT_NE(dragged->visible, 0);
    // Pressed at (280, 73) on its title, moved by (120, -323).
    EXPECT_FLOAT_EQ(dragged->posX(), 420);
    EXPECT_FLOAT_EQ(dragged->posY(), -323);
    EXPECT_EQ(rig.windows->dockingGuide->visible, 0);
    // A frame that does not accept docking is no target either.
    target->acceptsDocking = false;
    dragTo(dragged, -200, 0);
    EXPECT_EQ(tabHolding(dragged), nullptr);
}

// A tab on its own, without a docking frame, 300 wide about the origin, with six pages. That is
// more than its strip can show, so scrolling is in play from the start.
class TabStripTest : public ::testing::Test {
protected:
    TabStripTest() {
        tab = new QorWndDockingTab(nullptr);
        tab->setRect(0, 0, 300, 200);
        for (int i = 0; i < 6; ++i) {
            pages.push_back(new QorWndFrame(nullptr, QorVariant(std::to_string(i).c_str()), false));
            tab->addWndFrame(pages.back(), nullptr);
        }
        rig.frames(2);
    }
    // The index is the tab's present order, not the order of creation, and the result shifts with
    // scrolling. Read it again after either changes.
    QorVec3 buttonAt(size_t index) { return centreOf(tab->pages[index].button); }
    std::vector<QorWndFrame*> order() const {
        std::vector<QorWndFrame*> list;
        for (const auto& page : tab->pages) list.push_back(page.frame);
        return list;
    }
    ToolkitRig rig;
    QorWndDockingTab* tab;
    std::vector<QorWndFrame*> pages;
};

TEST_F(TabStripTest, TabsFollowEachOtherAndTheLastAddedIsScrolledIntoView) {
    // Without a font every button is 64 wide, 6 apart, from 4.
    EXPECT_FLOAT_EQ(tab->tabStrip->contentWidth, 4 + 6 * 70);
    EXPECT_FLOAT_EQ(tab->tabStrip->viewport->width, 268);
    // The last button ends at 4 + 5 * 70 + 64 = 418; less the 268 in view, the scroll is 150.
    EXPECT_NEAR(tab->stripScroll(), 4 + 6 * 70 - 6 - 268, 1e-3);
    const QorVec3 last = buttonAt(5);
    // The viewport spans -134 to 134, so the last button's right edge touches its right end.
    EXPECT_NEAR(last.x + 32, 134, 1e-3);
}

TEST_F(TabStripTest, DraggingPastAnEdgeScrollsSixteenAFrameAndTheArrowsScrollToo) {
    // The fixture leaves the strip scrolled to its end, where the first button is out of view and
    // could not be pressed.
    tab->tabStrip->horizontalBar->setScrollPosition(0);
    rig.frame();
    const QorVec3 first = buttonAt(0);
    rig.pointer(Ptr::Move, first.x, first.y);
    rig.pointer(Ptr::LeftDown, first.x, first.y);
    // 150 lies past the viewport's right edge at 134. The scrolling goes on with each frame while
    // the pointer rests there, without further moves.
    rig.pointer(Ptr::Move, 150, first.y);
    rig.frame();
    EXPECT_NEAR(tab->stripScroll(), 16, 1e-3);
    EXPECT_NE(tab->insertionMarker->visible, 0);
    rig.frame();
    EXPECT_NEAR(tab->stripScroll(), 32, 1e-3);
    rig.pointer(Ptr::Move, -150, first.y);
    rig.frame();
    EXPECT_NEAR(tab->stripScroll(), 16, 1e-3);
    // One frame brings 16 down to 0; the other two must not take it below.
    rig.frames(3);
    EXPECT_NEAR(tab->stripScroll(), 0, 1e-3);
    // Back between the edges, then released on the tab's own place, so the order stays as it was.
    rig.pointer(Ptr::Move, 0, first.y);
    rig.pointer(Ptr::LeftUp, first.x, first.y);
    rig.frame();
    EXPECT_EQ(tab->stripScrollSpeed, 0);
    EXPECT_EQ(tab->insertionMarker->visible, 0);
    EXPECT_EQ(order(), pages);

    const QorVec3 right = centreOf(tab->rightButton);
    rig.pointer(Ptr::Move, right.x, right.y);
    rig.pointer(Ptr::LeftDown, right.x, right.y);
    // Holding the arrow scrolls 16 a frame too, and the frame after the release adds nothing.
    rig.frames(2);
    EXPECT_NEAR(tab->stripScroll(), 32, 1e-3);
    rig.pointer(Ptr::LeftUp, right.x, right.y);
    rig.frame();
    EXPECT_NEAR(tab->stripScroll(), 32, 1e-3);
}

TEST_F(TabStripTest, AReleaseReordersAndDraggingFarFromTheStripTearsThePageOff) {
    tab->tabStrip->horizontalBar->setScrollPosition(0);
    rig.frame();
    const QorVec3 first = buttonAt(0);
    // The middle of the gap between the third and fourth tabs, at x = 77 with the strip at 0:
    // short of the edge, so nothing scrolls.
    const float between = (buttonAt(2).x + buttonAt(3).x) / 2;
    rig.pointer(Ptr::Move, first.x, first.y);
    rig.pointer(Ptr::LeftDown, first.x, first.y);
    rig.pointer(Ptr::Move, between, first.y);
    rig.frame();
    // Compared in the content window's coordinates: 32 back from the fourth button's centre is its
    // left edge, and 3 more is the middle of the gap of 6.
    EXPECT_NEAR(tab->insertionMarker->posX() - tab->insertionMarker->width / 2 + 1,
                buttonAt(3).x - centreOf(tab->tabStrip->contentWindow).x - 32 - 3, 1.5);
    rig.pointer(Ptr::LeftUp, between, first.y);
    rig.frames(2);
    // The drop was before the fourth tab; with page 0 taken out of the front, it ends up third.
    EXPECT_EQ(order(), (std::vector<QorWndFrame*>{pages[1], pages[2], pages[0], pages[3], pages[4], pages[5]}));

    // Released in its own place, past the reach of a click: the page stays there and is shown.
    tab->selectFrame(pages[4]);
    const QorVec3 own = buttonAt(1);
    rig.pointer(Ptr::Move, own.x, own.y);
    rig.pointer(Ptr::LeftDown, own.x, own.y);
    // The next tab begins 38 from this centre and has its middle at 70, so 50 is over it but not
    // yet past its middle.
    rig.pointer(Ptr::Move, own.x + 50, own.y);
    rig.pointer(Ptr::LeftUp, own.x + 50, own.y);
    rig.frames(2);
    EXPECT_EQ(order(), (std::vector<QorWndFrame*>{pages[1], pages[2], pages[0], pages[3], pages[4], pages[5]}));
    EXPECT_NE(pages[2]->contents->clientView->visible, 0);
    EXPECT_EQ(pages[4]->contents->clientView->visible, 0);

    const QorVec3 grab = buttonAt(1);
    rig.pointer(Ptr::Move, grab.x, grab.y);
    rig.pointer(Ptr::LeftDown, grab.x, grab.y);
    // 60 below the strip is enough to tear the page off while the button is still down.
    rig.pointer(Ptr::Move, grab.x, grab.y - 60);
    rig.frame();
    QorWndFrame* torn = pages[2];
    EXPECT_EQ(tab->pageCount(), 5u);
    EXPECT_EQ(tab->pageIndex(torn), -1);
    EXPECT_NE(torn->visible, 0);
    // The view goes back under its own frame's contents and is shown again, so the frame is whole.
    EXPECT_EQ(torn->contents->clientView->parentWindow, torn->contents);
    EXPECT_NE(torn->contents->clientView->visible, 0);
    rig.pointer(Ptr::LeftUp, grab.x, grab.y - 60);
    rig.frames(2);
    // The release close to the tab must not put the page back.
    EXPECT_EQ(tab->pageCount(), 5u);
}

TEST_F(TabStripTest, APageWhoseFrameDiesWhileDockedLeavesWithItsViewAndATabThatDiesForgetsItsViews) {
    // Holds the view beyond its frame's end, so that its removal from the tab can be checked.
    QorWnd::SPtr view(pages[1]->contents->clientView);
    pages[1]->close();
    rig.frames(2);
    EXPECT_EQ(tab->pageCount(), 5u);
    EXPECT_EQ(view->parentNode(), nullptr);
    QorWndFrame* survivor = pages[2];
    tab->close();
    rig.frame();
    // The view went with the tab, and the frame's pointer is cleared, not left dangling.
    EXPECT_EQ(survivor->contents->clientView, nullptr);
    // Activating the frame without its view is harmless.
    rig.windows->activate(survivor);
}

} // namespace
