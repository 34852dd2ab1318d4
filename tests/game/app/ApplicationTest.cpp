// The application object's own operations: the random seed and floats, the picture scale, the
// display requests of the set-up, the tool windows' icons and the settings it writes at the end;
// and what the scenes see of it while it lives and once it has gone.
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndView.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorRand.h"
#include "engine/render/QorTextSprite.h"
#include "game/app/cApplicationLinks.h"
#include "tests/game/app/GameAppFixture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <sstream>

namespace {

// The game generator and the clock function are shared by the whole process, so the fixture saves
// both on construction and puts them back afterwards; a test may replace either freely.
class ApplicationTest : public GameAppFixture {
protected:
    ApplicationTest() : saved_(QorRand::game()), savedTime_(sApplication::localTime) {}
    ~ApplicationTest() override {
        QorRand::game() = saved_;
        sApplication::localTime = savedTime_;
    }

private:
    QorRand saved_;
    uint32_t (*savedTime_)();
};

TEST_F(ApplicationTest, TheTimeSeedsTheGameGeneratorAndAnEmptySpanDrawsNothing) {
    sApplication::localTime = [] { return 1000000007u; };
    application->setupApplication();
    // The products are cut to 32 bits, so the expected state relies on unsigned wrap-around.
    const uint32_t v = 1000000007u;
    const QorRand& rand = QorRand::game();
    EXPECT_EQ(rand.getX(), uint32_t(v * 123456789u));
    EXPECT_EQ(rand.getY(), uint32_t(v * 23456789u));
    EXPECT_EQ(rand.getZ(), uint32_t(v * 3456789u));
    EXPECT_EQ(rand.getW(), uint32_t(v * 456789u));

    EXPECT_EQ(application->randomRange(5.0f, 5.0f), 5.0f);
    // A reversed span counts as empty too and gives its second argument, here 2.
    EXPECT_EQ(application->randomRange(5.0f, 2.0f), 2.0f);
    EXPECT_EQ(rand.getW(), uint32_t(v * 456789u)) << "no draw for an empty span";

    // A draw within 128 of 2^32 rounds to the maximum itself.
    QorRand::game().setState(0, 1, 0, 0xffffe000u);
    // The draw ends at 0xffffffff, which a float cannot hold; the nearest value is 2^32, so the
    // fraction becomes 1 and the result is the upper bound.
    EXPECT_EQ(application->randomRange(0.0f, 10.0f), 10.0f);
    EXPECT_EQ(QorRand::game().getW(), 0xffffffffu);
}

TEST_F(ApplicationTest, TheScenesSeeTheApplicationWhileItLivesAndTheNullAnswersOnceItHasGone) {
    cApplicationLinks& links = applicationLinks();
    ASSERT_EQ(&links, static_cast<cApplicationLinks*>(application));
    links.applyLanguage(3);
    EXPECT_EQ(application->localParams->languageKind, 3);
    EXPECT_EQ(application->localParams->fallbackLanguage, 0);
    EXPECT_EQ(links.getLanguageKind(), 3);
    application->localParams->brightness = 0.25f;
    EXPECT_EQ(links.getBrightness(), 0.25f);
    EXPECT_EQ(links.getConfig(), application->config.get());

    delete application;
    application = nullptr;
    // The earlier reference points into the deleted object, so the links must be fetched again;
    // they now answer with fixed defaults.
    cApplicationLinks& none = applicationLinks();
    EXPECT_EQ(none.getLanguageKind(), 0);
    EXPECT_EQ(none.getBrightness(), 1.0f);
    EXPECT_EQ(none.getConfig(), nullptr);
    EXPECT_TRUE(none.isResidentLoaded()) << "without an application the boot has nothing to wait for";
    EXPECT_EQ(none.getSceneManager(0), nullptr);
    EXPECT_FALSE(none.isBGMPlaying());
}

TEST_F(ApplicationTest, TextSpritesMadeAfterTheSetUpStartWithTheGamesSizeAndSpacing) {
    // Built ahead of the set-up, this sprite shows the defaults that the set-up then replaces for
    // later ones.
    const QorSFontEng::QorTextSprite before;
    EXPECT_EQ(before.style.size, 16.0f);
    EXPECT_EQ(before.style.lineSpacing, 10.0f);
    application->setupApplication();
    const QorSFontEng::QorTextSprite after;
    EXPECT_EQ(after.style.size, 12.0f);
    EXPECT_EQ(after.style.lineSpacing, 4.0f);
}

TEST_F(ApplicationTest, TheSetUpGivesTheToolWindowsTheirFiveIcons) {
    QorSWndEng windows;
    windows.setup();
    // Absent until the application's set-up runs, so the icons come from there and not from the
    // window system's own set-up.
    EXPECT_EQ(windows.findPart("PartsIconPlay"), nullptr);
    application->setupApplication();
    struct Case {
        const char* name;
        uint32_t side;
    };
    for (const Case& c : {Case{"PartsIconResetPos", 36}, Case{"PartsIconHit", 34}, Case{"PartsIconReset", 34},
                          Case{"PartsIconPause", 34}, Case{"PartsIconPlay", 34}}) {
        const QorSWndEng::QorPartRect* part = windows.findPart(c.name);
        ASSERT_NE(part, nullptr) << c.name;
        EXPECT_EQ(part->width, c.side) << c.name;
        EXPECT_EQ(part->height, c.side) << c.name;
    }
    // The local window system would otherwise end before the fixture does; deleting the
    // application here makes it go first, while the windows still exist.
    delete application;
    application = nullptr;
}

TEST_F(ApplicationTest, ThePictureScaleFollowsTheMainViewAndAViewOfNoSizeKeepsIt) {
    QorSWndEng windows;
    windows.setup();
    QorWndView* view = new QorWndView(windows.rootWindow);
    application->localParams->mainView = view;
    struct Case {
        float width, height, scale;
    };
    // The scale is the smaller of width / 426 and height / 240: 1920 by 1080 gives 4.507 and 4.5,
    // so 4.5, and 1280 by 1024 is bound by its width. The order matters, since the last two cases
    // expect the scale the second one left; 852 by 0 shows that one zero side is enough to keep
    // it.
    for (const Case& c : {Case{1920, 1080, 4.5f}, Case{1280, 1024, 1280.0f / 426.0f}, Case{0, 0, 1280.0f / 426.0f},
                          Case{852, 0, 1280.0f / 426.0f}}) {
        view->width = c.width;
        view->height = c.height;
        application->fitToMainView();
        EXPECT_FLOAT_EQ(application->localParams->pictureScale, c.scale) << c.width << " by " << c.height;
        EXPECT_FLOAT_EQ(application->localParams->viewParams[0].localMatrix.m[0][0], c.scale);
    }
    // The view hangs under the local window system, which ends before the fixture, so the
    // application must not keep pointing at it.
    application->localParams->mainView = nullptr;
}

TEST_F(ApplicationTest, TheSetUpRequestsTheWindowModeAndSizeOfTheSettingsAndTheEndRecordsTheModeThen) {
    TempFolder folder("qor_app_display");
    struct Case {
        const char* settings;
        bool windowed;
        bool modePending, wantWindowed, sizePending;
        uint16_t width, height;
    };
    // Display=1 asks for full screen and no size; Display=0 asks for a window of 426 by 240 times
    // Resolution + 1, so 3 gives 1704 by 960. A mode change is pending only where the current mode
    // differs from the wanted one.
    for (const Case& c : {Case{"Display=1\n", true, true, false, false, 0, 0},
                          Case{"Display=0\nResolution=3\n", true, false, true, true, 1704, 960},
                          Case{"Display=0\nResolution=0\n", false, true, true, true, 426, 240}}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // cConfig reads it.
        std::ofstream(folder / "config.ini") << "[Display]\n" << c.settings;
        QorSFrameWindow frame;
        QorSFrameWindow::QorImpl& window = frame.getImpl();
        window.currentWindowed = c.windowed;
        // Wanted starts equal to current, so a difference seen later was requested by the set-up.
        window.wantedWindowed = c.windowed;
        application->config = new cConfig(folder.string());
        application->setupApplication();
        EXPECT_EQ(window.modeChangePending, c.modePending) << c.settings;
        EXPECT_EQ(window.wantedWindowed, c.wantWindowed) << c.settings;
        EXPECT_EQ(window.sizeChangePending, c.sizePending) << c.settings;
        EXPECT_EQ(window.requestedClientWidth, c.width) << c.settings;
        EXPECT_EQ(window.requestedClientHeight, c.height) << c.settings;
    }

    // The end writes the mode current then, not the one read.
    {
        QorSFrameWindow frame;
        // The settings read last said Display=0, so the Display=1 found below can only come from
        // this full-screen state. The frame has to be alive while the application is deleted,
        // because that is when the mode is read and the file written.
        frame.getImpl().currentWindowed = false;
        delete application;
        application = nullptr;
    }
    std::stringstream text;
    text << std::ifstream(folder / "config.ini").rdbuf();
    EXPECT_NE(text.str().find("Display=1"), std::string::npos) << text.str();
    // This section was not in the file the test wrote, so the application writes more than the
    // settings it was given.
    EXPECT_NE(text.str().find("[PadCalibration2]"), std::string::npos) << text.str();
}

} // namespace
