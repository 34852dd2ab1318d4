// The window engine and the window base: the atlas, layout and clipping, pointer routing with
// capture and hover, focus and raising, and the removal of windows while events are handed out.
#include "ToolkitTestSupport.h"

#include "engine/app/QorWndView.h"
#include "engine/core/QorJSONValue.h"
#include "engine/render/QorGraCmd.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Ptr = QorPointerEvent;

TEST(QorSWndEngSetup, RecordsTheAtlasAndUploadsEveryBuiltInPartInOrder) {
    ToolkitRig rig;
    const RecordingBackEnd& backEnd = rig.gfx.backEnd();
    std::vector<const RecordedCmd*> creates, writes;
    for (const RecordedCmd& cmd : backEnd.commands()) {
        if (cmd.type == QorGraCmd::kCreateTex) creates.push_back(&cmd);
        if (cmd.type == QorGraCmd::kWriteTex) writes.push_back(&cmd);
    }
    // All parts share one texture, so a single creation is expected however many parts are
    // uploaded.
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]->text.find("CreateTex"), 0u);
    EXPECT_NE(creates[0]->text.find(" 512 512"), std::string::npos) << creates[0]->text;
    // The atlas's clearing, then the 24 built-in parts.
    ASSERT_EQ(writes.size(), 25u);
    // The whole atlas in four-byte pixels: 512 x 512 x 4 = 1048576.
    EXPECT_EQ(writes[0]->bytes.size(), 1048576u);
    EXPECT_TRUE(std::all_of(writes[0]->bytes.begin(), writes[0]->bytes.end(), [](uint8_t b) { return b == 0; }));
    const std::vector<std::pair<const char*, int>> sizes = {
        {"QorWndPartsFace", 3},      {"QorWndPartsCursor", 18},   {"QorWndPartsClose", 32},
        {"QorWndPartsShadowLT", 4},  {"QorWndPartsShadowL", 4},   {"QorWndPartsFldOpen", 26},
        {"QorWndPartsArrow", 17},    {"QorWndPartsRadioChecked", 20}, {"QorWndPartsError", 66},
        {"QorWndPartsItem", 34}};
    for (const auto& [name, size] : sizes) {
        const QorSWndEng::QorPartRect* part = rig.windows->findPart(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->width, static_cast<uint32_t>(size)) << name;
    }
    EXPECT_EQ(rig.windows->findPart("QorWndPartsArrowL")->height, 13u);
    // Uploads follow the list: the face first (3 x 3 x 4 bytes), the item last.
    EXPECT_EQ(writes[1]->bytes.size(), 36u);
    EXPECT_EQ(writes[24]->bytes.size(), 34u * 34u * 4u);
    ASSERT_NE(rig.root(), nullptr);
    EXPECT_EQ(rig.root()->width, 1280.0f);
    // The root window takes the size of the rig's screen.
    EXPECT_EQ(rig.root()->height, 720.0f);
    ASSERT_TRUE(rig.windows->rootWindow->renderTarget);
    EXPECT_FLOAT_EQ(rig.windows->rootWindow->renderTarget->clearColor[0], 0.1f);
    EXPECT_FLOAT_EQ(rig.windows->rootWindow->renderTarget->clearColor[3], 0.0f);
}

TEST(QorSWndEngSetup, PartsSwapRedAndBlueAndAFullAtlasRegistersNothing) {
    ToolkitRig rig;
    // Registering a part records a texture upload, so it has to stand between begin() and
    // submit(). The write can be looked up only after the submit.
    rig.gfx.begin();
    const uint32_t word = 0x11223344u;
    QorSWndEng::QorPartRect* one = rig.windows->registerPart("One", &word, 1, 1);
    rig.gfx.submit();
    ASSERT_NE(one, nullptr);
    const RecordedCmd* write = rig.gfx.backEnd().last(QorGraCmd::kWriteTex);
    ASSERT_NE(write, nullptr);
    // The word holds alpha 0x11, red 0x22, green 0x33 and blue 0x44. In little-endian memory that
    // is 44 33 22 11; swapping red and blue gives the order red, green, blue, alpha.
    EXPECT_EQ(write->bytes, (std::vector<uint8_t>{0x22, 0x33, 0x44, 0x11}));
    EXPECT_EQ(rig.windows->findPart("One"), one);

    const std::vector<uint32_t> block(128 * 128, 0xffffffffu);
    int placed = 0;
    rig.gfx.begin();
    while (rig.windows->registerPart(("Block" + std::to_string(placed)).c_str(), block.data(), 128, 128) != nullptr) ++placed;
    rig.gfx.submit();
    // Sixteen blocks of 128 x 128 would exactly fill an empty 512 x 512 atlas. The built-in parts
    // already take some room, so fewer fit.
    EXPECT_LT(placed, 16);
    // The refused block's name must not be found either, or a caller would draw from a rectangle
    // that was never filled.
    EXPECT_EQ(rig.windows->findPart(("Block" + std::to_string(placed)).c_str()), nullptr);
    rig.gfx.backEnd().clear();
    rig.gfx.begin();
    EXPECT_EQ(rig.windows->registerPart("TooLate", block.data(), 128, 128), nullptr);
    rig.gfx.submit();
    // A refusal must come before the upload is recorded, as there is no place in the atlas for its
    // pixels.
    EXPECT_TRUE(rig.gfx.backEnd().streamOf(QorGraCmd::kWriteTex).empty());
}

TEST(QorWndLayout, MarginsStretchAndAnchorsPlaceChildrenAndNegativeSizesBecomeZero) {
    ToolkitRig rig;
    // The parent is 400 x 300. Positions are those of centres relative to the parent's centre,
    // with y pointing up, so its edges lie at -200, 200, -150 and 150.
    QorWnd* parent = namedWindow(nullptr, "parent", 0, 0, 400, 300);
    struct Case {
        const char* what;
        bool stretchX, stretchY;
        float left, right, bottom, top;
        int32_t anchorX, anchorY;
        float offsetX, offsetY;
        float x, y, w, h;
    };
    // Stretching with margins 10 and 30 gives width 400 - 40 = 360 and centre (10 - 30) / 2 = -10.
    // Margins of 300 and 200 exceed the width, so the size becomes 0 while the centre is still
    // (300 - 200) / 2 = 50. An edge anchor measures its offset inwards: left gives -200 + 50 + 5 =
    // -145, right gives 200 - 50 - 5 = 145. In the centre the offset is the position.
    const Case cases[] = {
        {"stretch both", true, true, 10, 30, 20, 0, 0, 0, 0, 0, -10, 10, 360, 280},
        {"margins beyond the parent", true, true, 300, 200, 200, 150, 0, 0, 0, 0, 50, 25, 0, 0},
        {"left and bottom", false, false, 0, 0, 0, 0, 1, 1, 5, 6, -145, -119, 100, 50},
        {"centre", false, false, 0, 0, 0, 0, 2, 2, 5, 6, 5, 6, 100, 50},
        {"right and top", false, false, 0, 0, 0, 0, 3, 3, 5, 6, 145, 119, 100, 50},
    };
    for (const Case& c : cases) {
        QorWnd* child = namedWindow(parent, c.what, 0, 0, 100, 50);
        child->horizontalAnchor = c.anchorX;
        child->verticalAnchor = c.anchorY;
        child->horizontalOffset = c.offsetX;
        child->verticalOffset = c.offsetY;
        // Anchors and offsets are plain fields, and writing them moves nothing. This call makes
        // the window work out its place from them.
        child->notifySizeChanged();
        // The added fractions must not show in the result: 10.7 counts as 10 and 30.2 as 30, so
        // window edges stay on whole units.
        if (c.stretchX) child->setHorizontalMargins(c.left + 0.7f, c.right + 0.2f);
        if (c.stretchY) child->setVerticalMargins(c.bottom, c.top);
        EXPECT_FLOAT_EQ(child->posX(), c.x) << c.what;
        EXPECT_FLOAT_EQ(child->posY(), c.y) << c.what;
        EXPECT_FLOAT_EQ(child->width, c.w) << c.what;
        EXPECT_FLOAT_EQ(child->height, c.h) << c.what;
    }
}

TEST(QorWndLayout, AResizeReachesStretchedDescendantsAndRefreshesOnlyRealSizeChanges) {
    // Declared before the rig so that it still exists when the rig goes and the windows' handlers
    // write their last entries.
    std::vector<std::string> log;
    ToolkitRig rig;
    QorWnd* parent = namedWindow(nullptr, "parent", 0, 0, 400, 300);
    QorWnd* stretched = namedWindow(parent, "stretched", 0, 0, 10, 10);
    stretched->setHorizontalMargins(10, 10);
    stretched->setVerticalMargins(10, 10);
    QorWnd* grandchild = namedWindow(stretched, "grandchild", 0, 0, 10, 10);
    grandchild->setHorizontalMargins(5, 5);
    QorWnd* fixed = namedWindow(parent, "fixed", 0, 0, 50, 50);
    fixed->horizontalAnchor = QorWnd::kAnchorRight;
    fixed->notifySizeChanged();
    // The handlers come after the set-up, so the size changes made above are not in the log.
    for (QorWnd* w : {parent, stretched, grandchild, fixed}) w->addHandler(new LogHandler(&log));

    // The new width runs down the tree: 600 - 20 = 580 for the stretched child and 580 - 10 = 570
    // for the grandchild. The fixed one keeps its 50 and moves to 300 - 25 = 275.
    parent->setRect(0, 0, 600, 300);
    EXPECT_FLOAT_EQ(stretched->width, 580);
    EXPECT_FLOAT_EQ(grandchild->width, 570);
    EXPECT_FLOAT_EQ(fixed->posX(), 275);
    const auto refreshes = [&](const char* name) {
        return std::count(log.begin(), log.end(), std::string(name) + ":refresh");
    };
    EXPECT_EQ(refreshes("parent"), 1);
    EXPECT_EQ(refreshes("stretched"), 1);
    EXPECT_EQ(refreshes("grandchild"), 1);
    // It was moved by its anchor but kept its size, so it needs no refresh.
    EXPECT_EQ(refreshes("fixed"), 0);
    log.clear();
    // Only the position differs this time. Children are placed relative to the parent, so nothing
    // below it has to change either.
    parent->setRect(30, 40, 600, 300);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(parent->posX(), 30);
}

TEST(QorWndView, ClipsOfNestedViewsIntersectAndCutHitTesting) {
    ToolkitRig rig;
    auto* outer = new QorWndView(nullptr);
    outer->setRect(100, 0, 400, 300);
    auto* inner = new QorWndView(outer);
    inner->setRect(150, 100, 300, 300);
    QorWnd* child = namedWindow(inner, "child", 0, 0, 400, 400);
    // The clips are worked out during a frame, so they can be checked only after one has run.
    rig.frame();
    // A clip is given as left, bottom, right, top in the root's coordinates: centre 100 less half
    // of 400 is -100, and plus half is 300.
    EXPECT_EQ(std::vector<float>(outer->ownClip, outer->ownClip + 4), (std::vector<float>{-100, -150, 300, 150}));
    // The inner centre is (250, 100) in the root's coordinates, so the view alone would cover 100
    // to 400 and -50 to 250. Cut by the outer view, 100 to 300 and -50 to 150 remain.
    EXPECT_EQ(std::vector<float>(inner->inheritedClip, inner->inheritedClip + 4), (std::vector<float>{100, -50, 300, 150}));
    // A plain window passes its view's clip on and is hit only inside it.
    EXPECT_EQ(std::vector<float>(child->ownClip, child->ownClip + 4), (std::vector<float>{100, -50, 300, 150}));
    QorVec3 local;
    EXPECT_EQ(rig.windows->findWindowAt(QorVec3(200, 0, 0), local, nullptr), child);
    // The local point is measured from the hit window's centre: 200 - 250 = -50.
    EXPECT_FLOAT_EQ(local.x, -50);
    // The point lies within the child's own rectangle but right of the outer view's edge at 300,
    // so the hit falls through to the root.
    EXPECT_EQ(rig.windows->findWindowAt(QorVec3(350, 0, 0), local, nullptr), rig.root());
    // The last argument names a window to leave out. Without the inner view and its child, the
    // outer view is the topmost one left.
    EXPECT_EQ(rig.windows->findWindowAt(QorVec3(200, 0, 0), local, inner), outer);
    // The inner view's pass draws inside the outer view's graph, clipped to the intersection.
    ASSERT_TRUE(inner->renderTarget);
    // The scissor holds a corner and a size, unlike the clips with their two corners: 300 - 100 =
    // 200 and 150 + 50 = 200.
    EXPECT_EQ(std::vector<float>(inner->renderTarget->scissorRect, inner->renderTarget->scissorRect + 4),
              (std::vector<float>{100, -50, 200, 200}));
    EXPECT_TRUE(inner->passList->isLinked());
}

TEST(QorWndView, CameraShiftsHalfAPixelOnlyOnAxesTheBackEndNeeds) {
    const QorVec3 corner(0, 0, 0);
    // With the view filling an even target, its centre lands on the pixel corner shifted by
    // half a pixel; an odd axis stays unshifted under the first back end.
    const QorVec3 even = QorWndView::cameraMatrix(100, 100, 0, 0, 100, 100, 0).transformCoord(corner);
    // On a target of 100 pixels the range from -1 to 1 makes one pixel 0.02 wide, so half a pixel
    // is 0.01.
    EXPECT_NEAR(even.x, -0.01f, 1e-6);
    EXPECT_NEAR(even.y, 0.01f, 1e-6);
    const QorVec3 odd = QorWndView::cameraMatrix(101, 101, 0, 0, 101, 101, 0).transformCoord(corner);
    EXPECT_NEAR(odd.x, 0.0f, 1e-6);
    EXPECT_NEAR(odd.y, 0.0f, 1e-6);
    const QorVec3 oddSecond = QorWndView::cameraMatrix(101, 101, 0, 0, 101, 101, 1).transformCoord(corner);
    // The second back end shifts the odd axes instead. One pixel is 2/101 here, so half of it is
    // 1/101, with the same sign on both axes.
    EXPECT_NEAR(oddSecond.x, -1.0f / 101, 1e-6);
    EXPECT_NEAR(oddSecond.y, -1.0f / 101, 1e-6);
    // A view's right edge maps to where it lies on the target.
    const QorVec3 edge = QorWndView::cameraMatrix(200, 100, 100, 0, 1000, 500, 1).transformCoord(QorVec3(200, 0, 0));
    // The view is 200 wide around x = 100, so its right edge is at 200. Half the target is 500,
    // and 200 / 500 = 0.4. The even target gets no shift under this back end.
    EXPECT_NEAR(edge.x, 0.4f, 1e-5);
}

class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() {
        // The windows cover x from -300 to -100 and from 100 to 300. The gap between them and the
        // space above belong to the root.
        a = namedWindow(nullptr, "a", -200, 0, 200, 200);
        b = namedWindow(nullptr, "b", 200, 0, 200, 200);
        for (QorWnd* w : {a, b}) w->addHandler(new LogHandler(&log));
        rig.frame();
    }
    // Declared before the rig: the windows still write to them while the rig goes.
    std::vector<std::string> log;
    // Kept apart from the other log so that events reaching the root do not disturb the exact
    // sequences expected from the two windows.
    std::vector<std::string> rootLog;
    ToolkitRig rig;
    QorWnd* a;
    QorWnd* b;
};

TEST_F(RoutingTest, PressCapturesDragAndReleaseGoToThePressedWindowOthersOnlySeeHover) {
    rig.pointer(Ptr::Move, -200, 0);
    rig.pointer(Ptr::LeftDown, -200, 0);
    rig.pointer(Ptr::Move, 200, 0);
    rig.pointer(Ptr::RightDown, 200, 0);
    rig.pointer(Ptr::Wheel, 200, 0);
    rig.pointer(Ptr::RightUp, 200, 0);
    rig.pointer(Ptr::Drop, 200, 0);
    rig.pointer(Ptr::LeftUp, 200, 0);
    // Events are only queued above; this one frame hands them all out in order.
    rig.frame();
    // From leftDown to leftUp everything belongs to a. The moves over b arrive as a's move and
    // drag, and the right button, wheel and drop over b reach neither window. Hover is brought up
    // to date only when the capture ends, hence a:leave and b:enter at the very end.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:move", "a:leftDown", "a:move", "a:leftDrag", "a:leftUp",
                                             "a:leave", "b:enter"}));
    EXPECT_FALSE(rig.windows->captureWindow);
    log.clear();
    // This point is above both windows, so b only loses the hover.
    rig.pointer(Ptr::Move, 0, 300);
    // No move precedes the wheel, yet b is entered first: each event without capture updates the
    // hover before it is delivered.
    rig.pointer(Ptr::Wheel, 200, 0);
    rig.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b:leave", "b:enter", "b:wheel"}));
}

TEST_F(RoutingTest, AClickRaisesItsTopLevelWindowAndGivesFocusBackToTheLastFocusedControl) {
    // Focusable controls inside a: clicking a's background gives focus back to the last one.
    struct Focusable : QorWnd::QorHandler {
        void acceptsFocus(QorWnd*, bool& result) override { result = true; }
    };
    // The control's position is relative to a, so it is hit at (-200, 50) in the root's
    // coordinates and covers y from 25 to 75.
    QorWnd* control = namedWindow(a, "control", 0, 50, 50, 50);
    control->addHandler(new Focusable());
    control->addHandler(new LogHandler(&log));
    rig.frame();
    rig.click(-200, 50);
    EXPECT_EQ(rig.windows->focusWindow, control);
    rig.click(200, 0);
    EXPECT_EQ(rig.front(), b);
    // This point is inside a but below the control. It hits a itself, which does not accept the
    // focus, so the focus returns to the control.
    rig.click(-200, -80);
    EXPECT_EQ(rig.windows->focusWindow, control);
    EXPECT_EQ(rig.front(), a);

    // A hidden window is neither hit nor focused although it stays in the tree.
    control->visible = 0;
    rig.frame();
    QorVec3 local;
    EXPECT_EQ(rig.windows->findWindowAt(QorVec3(-200, 50, 0), local, nullptr), a);
    // Both the focus and the active window are cleared first, so that a null focus afterwards
    // shows that setFocus() refused the hidden control.
    rig.windows->setFocus(nullptr);
    rig.windows->activate(nullptr);
    rig.windows->setFocus(control);
    EXPECT_EQ(rig.windows->focusWindow, nullptr);
}

class RaisingWindow : public QorWnd {
public:
    using QorWnd::QorWnd;
    // The coroutine asks for the raise from within the window step, after one frame of waiting. It
    // then keeps waiting in an endless loop, so that it neither ends nor asks a second time.
    QorCo wndMain(QorCoArgswndMain&) override {
        co_await qorNextFrame();
        if (QorSWndEng* engine = QorSWndEng::instance()) engine->raise(this);
        for (;;) co_await qorNextFrame();
    }
};

TEST_F(RoutingTest, ARaiseRequestedDuringTheWindowStepWaitsForTheNextUpdate) {
    auto* raising = new RaisingWindow(nullptr);
    raising->name = QorVariant("raising");
    // Attaching to a null parent puts b back under the root as its newest child, and so in front
    // of the raising window.
    b->attachTo(nullptr);
    rig.frame();  // first step: the coroutines start
    ASSERT_EQ(rig.front(), b);
    rig.frame();  // the raise is asked for during this step
    // The request has been made but the order is unchanged: reordering the root's children while
    // the step walks through them would disturb that walk.
    EXPECT_EQ(rig.front(), b);
    rig.frame();
    EXPECT_EQ(rig.front(), raising);
    // A window that leaves the tree before its raise comes due stays out of it, though held.
    QorWnd::SPtr held(raising);
    // The raise is queued first and the window is closed before it comes due. Carrying it out
    // blindly would attach the closed window again.
    rig.windows->queueRaise(raising);
    raising->close();
    rig.frame();
    EXPECT_EQ(raising->parentNode(), nullptr);
    EXPECT_EQ(rig.front(), b);
}

TEST_F(RoutingTest, KeysReachTheRootAlwaysAndTextOnlyAVisibleFocusWindow) {
    struct Focusable : QorWnd::QorHandler {
        void acceptsFocus(QorWnd*, bool& result) override { result = true; }
        void onTextInput(QorWnd* w, const QorTextEvent&) override { log->push_back(std::string(w->name.getCStr()) + ":text"); }
        std::vector<std::string>* log = nullptr;
    };
    rig.root()->name = QorVariant("root");
    // The root logs only here, to show that a key arrives there while no window has the focus.
    rig.root()->addHandler(new LogHandler(&rootLog));
    auto* focusable = new Focusable();
    focusable->log = &log;
    a->addHandler(focusable);
    rig.key(5);
    rig.frame();
    EXPECT_EQ(rootLog, (std::vector<std::string>{"root:key"}));
    rig.windows->setFocus(a);
    // Gaining the focus may itself write entries; only what the key and the text cause is of
    // interest.
    log.clear();
    QorTextEvent text;
    rig.key(5);
    rig.input->addTextEvent(text);
    rig.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:key", "a:text"}));
    // The focus is not moved away by hand: being hidden is enough to keep both the key and the
    // text from a.
    a->visible = 0;
    log.clear();
    rig.key(5);
    rig.input->addTextEvent(text);
    rig.frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutingTest, AWindowRemovedDuringItsOwnClickLeavesAfterTheDispatchAndItsChildrenLoseTheirLinks) {
    QorWnd* child = namedWindow(a, "child", 0, 0, 50, 50);
    // Keeps the child alive after its parent has been removed, so that its links can be checked
    // below.
    QorWnd::SPtr keep(child);
    struct Closer : QorWnd::QorHandler {
        // Removes the parent from inside the child's own event, while the engine is still working
        // with both windows.
        void onLeftUp(QorWnd* w, const Event&, const QorVec3&) override { QorSWndEng::instance()->removeWindow(w->parentWindow); }
        void onLeftDown(QorWnd*, const Event&, const QorVec3&) override {}
    };
    struct Later : QorWnd::QorHandler {
        void onLeftUp(QorWnd* w, const Event&, const QorVec3&) override {
            // The removal waits: the parent is whole while this event is still being handed out.
            parentName = w->parentWindow != nullptr ? w->parentWindow->name.getCStr() : "";
            stillInTree = w->parentWindow != nullptr && w->parentWindow->parentNode() != nullptr;
        }
        std::string parentName;
        bool stillInTree = false;
    };
    child->addHandler(new Closer());
    auto* later = new Later();
    // Added after the closing handler, so it runs when the removal has already been asked for and
    // can see whether the tree is still whole.
    child->addHandler(later);
    child->addHandler(new LogHandler(&log));
    rig.frame();
    rig.click(-200, 0);
    EXPECT_EQ(later->parentName, "a");
    EXPECT_TRUE(later->stillInTree);
    // a has gone; the child that the test still holds no longer points at it.
    EXPECT_EQ(child->parentWindow, nullptr);
    // The child has two links to its parent, one as a window and one for its placement. Both must
    // be cleared, or the surviving child would follow a pointer to a deleted window.
    EXPECT_EQ(child->QorObjParams::parent, nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child:detach"), 1);
    // The pointer was over the child, so the hover referred to a window that is no longer in the
    // tree.
    EXPECT_EQ(rig.windows->hoverWindow, nullptr);
}

TEST(QorWndClose, EveryHandlerIsAskedAndEveryWindowOfTheSubtreeIsToldOnce) {
    std::vector<std::string> log;
    ToolkitRig rig;
    struct Gate : QorWnd::QorHandler {
        // The answer goes back through a reference that all handlers share. A handler that does
        // not care leaves it alone, so the refusal given here must outlast the handlers that come
        // later.
        void canClose(QorWnd*, bool& result) override {
            ++asked;
            result = allow;
        }
        bool allow = false;
        int asked = 0;
    };
    QorWnd* top = namedWindow(nullptr, "top", 0, 0, 100, 100);
    QorWnd* inner = namedWindow(top, "inner", 0, 0, 50, 50);
    auto* gate = new Gate();
    top->addHandler(new QorWnd::QorHandler());
    top->addHandler(gate);
    top->addHandler(new LogHandler(&log));
    top->addHandler(new LogHandler(&log));
    inner->addHandler(new LogHandler(&log));
    // The handlers added after the refusing one agree: the refusal still holds.
    top->close();
    // One attempt asks the gate once, and the window stays in the tree because the gate refused.
    EXPECT_EQ(gate->asked, 1);
    EXPECT_NE(top->parentNode(), nullptr);
    gate->allow = true;
    // Holds the window through the close that succeeds; without it the checks below could touch a
    // deleted object.
    QorWnd::SPtr hold(top);
    top->close();
    EXPECT_EQ(top->parentNode(), nullptr);
    // The top window has two logging handlers, hence its two entries: each handler is told once.
    // The parent hears of it before the child.
    EXPECT_EQ(log, (std::vector<std::string>{"top:detach", "top:detach", "inner:detach"}));
    (void)inner;
}

TEST(QorWndLayoutRecord, WritesClassRectangleAndChildrenAndReadsTheRectangleBack) {
    ToolkitRig rig;
    QorWnd* window = namedWindow(nullptr, "w", 10, 20, 120, 80);
    QorJSONValue::SPtr tree(new QorJSONValue());
    // The returned node is used through a plain pointer; the tree above holds the record and has
    // to stay alive while the node is read.
    QorJSONValue* node = window->saveLayout(tree.get());
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->getMember("class").getValue().getCStr(), "QorWnd");
    EXPECT_FLOAT_EQ(node->getMember("w").getValue().getFloat(), 120.0f);
    EXPECT_EQ(node->getMember("children").getValue().getByteLength(), 0u);
    // The record has only a width and an x, both as text, to show what happens to members that are
    // absent.
    QorJSONValue::SPtr record(new QorJSONValue("1", ""));
    record->addChild(QorJSONValue::SPtr(new QorJSONValue("w", "120")));
    record->addChild(QorJSONValue::SPtr(new QorJSONValue("x", "7")));
    window->loadLayout(record.get());
    EXPECT_FLOAT_EQ(window->width, 120.0f);
    // A missing member reads as 0 and is applied as such: the earlier height of 80 is overwritten,
    // not kept.
    EXPECT_FLOAT_EQ(window->height, 0.0f);
    EXPECT_FLOAT_EQ(window->posX(), 7.0f);
}

} // namespace
