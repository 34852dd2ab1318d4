// The docking windows as the frame draws the toolkit's root view, on the software device: the
// guide over a frame with one zone highlighted, and two tabbed pages beside a third frame across
// a split bar. No font engine: captions and titles draw nothing, so the pictures are exact.
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndDockingGuide.h"
#include "engine/app/QorWndDockingTab.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

class ToolkitPicture {
public:
    ToolkitPicture() : frame(480, 320, kClear) {
        applicationUpdateRunning = 1;
        // The device takes the picture's size, as the frame window's reset gives it.
        frame.engine().record<QorSGraEng::CmdReset>(480u, 320u, uint8_t{1});
        frame.engine().record<QorSGraEng::CmdInit>();
        frame.engine().record<QorSGraEng::CmdBeginScene>();
        frame.drawWithoutPresent();
        windows.setup();
    }
    ~ToolkitPicture() { applicationUpdateRunning = 0; }

    void update(int count) {
        for (int i = 0; i < count; ++i) {
            windows.update();
            ++applicationFrameCounter;
        }
    }
    // As the application's frame draws: the root view's pass list is the top object.
    const gpu::Surface* draw() {
        QorSGraEng& engine = frame.engine();
        QorSSceneGraphEng::instance()->draw(windows.rootWindow->passList.get());
        engine.record<QorSGraEng::CmdEndScene>();
        engine.record<QorSGraEng::CmdFlip>();
        engine.submitCommandList();
        frame.backEnd().executeCommandList();
        engine.beginCommandList();
        return frame.picture();
    }
    QorWndFrame* frameAt(float x, float y, float w, float h) {
        auto* made = new QorWndFrame(nullptr, QorVariant(""), true);
        made->setRect(x, y, w, h);
        return made;
    }

    static constexpr float kClear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    SoftwareFrame frame;
    QorSWndEng windows;
};

TEST(DockingGolden, TheGuideOverAFrameWithTheRightZoneHighlighted) {
    ToolkitPicture picture;
    ASSERT_TRUE(picture.frame.ready());
    QorWndFrame* target = picture.frameAt(0, 0, 300, 220);
    target->acceptsDocking = true;
    picture.update(2);
    picture.windows.lastPointerPosition = QorVec3(64, 0, 0);
    ASSERT_EQ(picture.windows.showDockingGuide(target), QorWndDockingGuide::kRight);
    picture.update(2);
    const gpu::Surface* image = picture.draw();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(matchesGoldenImage("engine/app", "docking_guide", *image));
}

TEST(DockingGolden, TwoTabbedPagesBesideAThirdFrameAcrossASplitBar) {
    ToolkitPicture picture;
    ASSERT_TRUE(picture.frame.ready());
    QorWndFrame* target = picture.frameAt(0, 0, 440, 280);
    target->acceptsDocking = true;
    QorWndFrame* second = picture.frameAt(100, 100, 200, 100);
    QorWndFrame* third = picture.frameAt(-100, -100, 200, 100);
    picture.update(1);
    QorWndDockingGuide::dock(second, target, QorWndDockingGuide::kCentre);
    auto* tab = dynamic_cast<QorWndDockingTab*>(target->contents->clientView->parentWindow);
    ASSERT_NE(tab, nullptr);
    QorWndDockingGuide::dock(third, tab, QorWndDockingGuide::kRight);
    // The new split bar takes the whole place the tab had.
    QorWnd* split = tab->parentWindow;
    EXPECT_FLOAT_EQ(split->width, split->parentWindow->width);
    picture.update(3);
    const gpu::Surface* image = picture.draw();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(matchesGoldenImage("engine/app", "docking_tabs", *image));
}

} // namespace
