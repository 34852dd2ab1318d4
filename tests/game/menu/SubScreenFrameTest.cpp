// The protocol every sub-screen shares with its scene, over the boot notice, the logo and the
// title: starting, cancelling by a new start and ending mid-action; then what is particular to
// the boot, the logo and the main game's HUD host.
#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/app/SystemData.h"
#include "game/framework/links/cMainHudLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/HudMainGame.h"
#include "game/menu/SubBoot.h"
#include "game/menu/SubLogo.h"
#include "game/menu/SubMainGame.h"
#include "game/menu/SubMainGameLinks.h"
#include "game/menu/SubTitle.h"
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using menutest::MenuEnvironment;

// A sub-screen with a coroutine of its own in each action group, counting its steps.
template <class Screen>
struct Probed : Screen {
    using Screen::Screen;
    QorCo coSpin(QorTask::QorCoArgs&) {
        for (;;) {
            ++spins;
            co_await qorNextFrame();
        }
    }
    int spins = 0;
};

struct ScreenCase {
    const char* name;
    std::function<cMenuScreen*()> make;
    std::function<void(cMenuScreen&)> open;
    std::function<void(cMenuScreen&)> close;
};

template <class Screen, class... A>
ScreenCase screenCase(const char* name, A... args) {
    return {name,
            [=] {
                auto* s = new Probed<Screen>(args...);
                s->template startCo<&Probed<Screen>::coSpin>(s, cWork::kGroupAction);
                s->template startCo<&Probed<Screen>::coSpin>(s, cWork::kGroupAction2);
                return s;
            },
            [](cMenuScreen& s) { static_cast<Screen&>(s).startActionOpen(); },
            [](cMenuScreen& s) { static_cast<Screen&>(s).startActionClose(); }};
}

std::vector<ScreenCase> screens() {
    return {screenCase<SubBoot::cSubBoot>("boot"), screenCase<SubLogo::cSubLogo>("logo", 0),
            screenCase<SubTitle::cSubTitle>("title")};
}

int spinsOf(cMenuScreen& s) {
    if (auto* p = dynamic_cast<Probed<SubBoot::cSubBoot>*>(&s)) return p->spins;
    if (auto* p = dynamic_cast<Probed<SubLogo::cSubLogo>*>(&s)) return p->spins;
    return dynamic_cast<Probed<SubTitle::cSubTitle>&>(s).spins;
}

TEST(SubScreenFrame, AStartSetsBusyAndStopsBothActionGroupsUntilTheActionEnds) {
    for (const ScreenCase& c : screens()) {
        MenuEnvironment env;
        cMenuScreen::SPtr keep;
        cMenuScreen* screen = c.make();
        keep = screen;
        env.place(screen);
        env.idle(2);
        const int before = spinsOf(*screen);
        EXPECT_GT(before, 0) << c.name;
        EXPECT_FALSE(screen->isBusy()) << c.name;
        c.open(*screen);
        EXPECT_TRUE(screen->isBusy()) << c.name << ": busy as soon as it is started";
        const int frames = env.stepWhile([&] { return screen->isBusy(); });
        EXPECT_LT(frames, 2000) << c.name;
        EXPECT_GT(frames, 0) << c.name << ": the action runs in the tree walk, not in the start";
        EXPECT_EQ(spinsOf(*screen), before) << c.name << ": groups 128 and 320 were stopped";
    }
}

TEST(SubScreenFrame, ACloseDuringOpenCancelsItAndBusyHoldsUntilTheCloseEnds) {
    for (const ScreenCase& c : screens()) {
        MenuEnvironment env;
        cMenuScreen* screen = c.make();
        cMenuScreen::SPtr keep(screen);
        env.place(screen);
        c.open(*screen);
        env.idle(1);
        c.close(*screen);
        EXPECT_TRUE(screen->isBusy()) << c.name;
        env.takeSounds();
        env.stepWhile([&] { return screen->isBusy(); });
        EXPECT_FALSE(screen->isBusy()) << c.name;
        // The cancelled open never went on: the title's logo jingle never played.
        EXPECT_TRUE(env.takeSounds().empty()) << c.name;
        EXPECT_FALSE(screen->isObjSeqVisible(c.name == std::string("title") ? 3u : 0u)) << c.name;
    }
}

TEST(SubScreenFrame, EndingASubScreenMidActionRemovesItWithItsChildren) {
    for (const ScreenCase& c : screens()) {
        MenuEnvironment env;
        QorTaskNode::SPtr screen(c.make());
        auto* menu = dynamic_cast<cMenuScreen*>(screen.get());
        env.place(menu);
        c.open(*menu);
        // The boot's actions end in their first step: it is ended before that.
        if (std::string(c.name) != "boot") env.idle(2);
        ASSERT_TRUE(menu->isBusy()) << c.name;
        ASSERT_FALSE(menu->childList().empty()) << c.name;
        QorTWeakPointer<QorTaskNode> child(menu->childList().front().get());
        menu->requestEnd();
        env.idle(2);
        EXPECT_TRUE(menu->hasEnded()) << c.name;
        EXPECT_TRUE(env.h.layer(22)->childList().empty()) << c.name;
        screen = nullptr;
        EXPECT_FALSE(child) << c.name << ": the children went with it";
    }
}

TEST(SubLogo, TheLanguagePicksTheFileAndTheKindTheLabels) {
    EXPECT_STREQ(SubLogo::cSubLogo::logoFile(0), "Logo_Brisel_Jp.osb");
    for (uint32_t language = 1; language <= 11; ++language) {
        EXPECT_STREQ(SubLogo::cSubLogo::logoFile(language), "Logo_Brisel_En.osb") << language;
    }
    struct Case {
        int32_t kind;
        const char* hold;
    };
    for (const Case& c : {Case{0, "Logo_Brisel"}, Case{1, "Logo_Under"}, Case{2, "Logo_Under"}}) {
        MenuEnvironment env;
        cMenuScreen::SPtr logo(new SubLogo::cSubLogo(c.kind));
        auto& l = static_cast<SubLogo::cSubLogo&>(*logo);
        env.place(&l);
        EXPECT_FALSE(l.isObjSeqVisible(0));
        l.startActionOpen();
        const int frames = env.stepWhile([&] { return l.isBusy(); });
        EXPECT_GE(frames, int(menutest::kInOutLength)) << c.kind << ": the appear animation runs first";
        EXPECT_EQ(l.getObjSeqLabel(0), hashName(c.hold)) << c.kind;
        EXPECT_TRUE(l.isObjSeqVisible(0));
        l.startActionClose();
        env.stepWhile([&] { return l.isBusy(); });
        EXPECT_EQ(l.getObjSeqLabel(0), hashName((std::string(c.hold) + "_Out").c_str())) << c.kind;
        EXPECT_FALSE(l.isObjSeqVisible(0));
    }
}

TEST(SubBoot, TheActionsDriveTheMessagePopUpAndTheCloseEndsItsWaitingSelect) {
    MenuEnvironment env;
    env.tables.push_back(hudtest::makeTextTable("BootReady.ttb", {{"PREPARE_SYSTEMDATA", {{"ja", "WAIT"}}}}));
    cMenuScreen::SPtr keep(new SubBoot::cSubBoot());
    auto& boot = static_cast<SubBoot::cSubBoot&>(*keep);
    env.place(&boot);
    HudPopup::cInitializeSystemData* popup = boot.popup();
    ASSERT_NE(popup, nullptr);
    boot.startActionOpen();
    EXPECT_GT(env.stepWhile([&] { return boot.isBusy(); }), 1) << "the window's appear animation";
    EXPECT_NE(popup->visible, 0);
    cTextPart* message = popup->getTextSprite(HudPopup::cBase::kMessageText);
    ASSERT_NE(message, nullptr);
    boot.startActionSelect();
    env.idle(30);
    EXPECT_TRUE(boot.isBusy()) << "the message stays up until its owner closes it";
    EXPECT_NE(message->textParams().visible, 0);
    boot.startActionClose();
    env.stepWhile([&] { return boot.isBusy(); });
    EXPECT_FALSE(boot.isBusy());
    EXPECT_EQ(message->textParams().visible, 0);
    QorTWeakPointer<HudPopup::cInitializeSystemData> gone(popup);
    boot.requestEnd();
    env.idle(2);
    keep = nullptr;
    EXPECT_FALSE(gone) << "the pop-up ends with the notice";
}

TEST(SubMainGame, TheHostOwnsTheHudAndPassesItsRequestsOnUntilTheHudHasGone) {
    MenuEnvironment env;
    QorTaskNode::SPtr keep(new SubMainGame::cSubMainGame());
    auto& host = static_cast<SubMainGame::cSubMainGame&>(*keep);
    env.place(&host, 23);
    env.idle(2);
    HudMainGame::cHudMainGame::SPtr hud = host.getHud().lock();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->parentNode(), static_cast<QorTaskNode*>(&host));
    EXPECT_FALSE(host.isBusy());
    host.initBossGauge();
    EXPECT_TRUE(hud->getBossGauge()->isBusy()) << "the gauge's own start sets its busy bit";
    host.fadeOutHud();
    env.idle(10);
    EXPECT_FALSE(hud->hasEnded()) << "the host never ends by itself";
    hud->requestEnd();
    hud = nullptr;
    env.idle(2);
    EXPECT_FALSE(host.getHud().lock());
    host.fadeOutHud();
    host.initBossGauge();
    env.idle(1);
}

TEST(SubMainGame, TheLinksMakeTheHostAndFindItsHudWhichDrawsAboveTheStage) {
    MenuEnvironment env;
    SubMainGame::cSubMainGameLinks mainHudLinks;
    QorTaskNode::SPtr keep(cWorkLinks::mainHud().createSubMainGame());
    auto* host = dynamic_cast<SubMainGame::cSubMainGame*>(keep.get());
    ASSERT_NE(host, nullptr);
    env.place(host, 23);
    env.idle(2);
    HudMainGame::cHudMainGame::SPtr hud = host->getHud().lock();
    ASSERT_TRUE(hud);
    EXPECT_EQ(cWorkLinks::mainHud().mainHudOf(host), hud.get());
    QorTask other;
    EXPECT_EQ(cWorkLinks::mainHud().mainHudOf(&other), nullptr) << "a task that hosts no HUD";
    EXPECT_EQ(cWorkLinks::mainHud().mainHudOf(nullptr), nullptr);
    // Without a scene's camera the HUD hangs from the host.
    EXPECT_EQ(hud->QorObjParams::parent, static_cast<QorObjParams*>(host));
    // The stage draws up to layer 25; the HUD's layout and its texts come after it.
    ASSERT_NE(hud->getObjSeq(HudMainGame::cHudMainGame::kLayoutPart), nullptr);
    EXPECT_EQ(hud->getObjSeq(HudMainGame::cHudMainGame::kLayoutPart)->renderPass, SubMainGame::cSubMainGame::kHudLayerLift);
    // Lifted once however deep it hangs: a sequence of the layout's (its root, which holds the
    // frame along the HUD's top) stands in the layout's layer. Lifted once for each sequence
    // above it, the frame, two deep, went past the graph's last layer and was never drawn, so
    // what flew up out of the stage showed on the bare top of the screen.
    ASSERT_NE(hud->getObjSeq(HudMainGame::cHudMainGame::kRootPart), nullptr);
    EXPECT_EQ(hud->getObjSeq(HudMainGame::cHudMainGame::kRootPart)->renderPass, SubMainGame::cSubMainGame::kHudLayerLift);
    EXPECT_FALSE(cWorkLinks::mainHud().isMainHudShown(host)) << "built hidden";
    cWorkLinks::mainHud().showMainHud(host);
    EXPECT_TRUE(cWorkLinks::mainHud().isMainHudShown(host));
    cWorkLinks::mainHud().fadeOutMainHud(host);
    hud->visible = 1;  // an event's hide reason cleared after the fade-out
    EXPECT_FALSE(cWorkLinks::mainHud().isMainHudShown(host)) << "faded out, it draws nothing";
    cWorkLinks::mainHud().showMainHud(&other);  // nothing for a task that is not the host
    EXPECT_FALSE(cWorkLinks::mainHud().isMainHudShown(&other));
    EXPECT_FALSE(cWorkLinks::mainHud().isMainHudShown(nullptr));
    env.idle(2);
    hud = nullptr;
    host->requestEnd();
    keep = nullptr;
    env.idle(2);
}

} // namespace
