// A keyboard player on the options' pad page with no pad attached: a row decided waits for a pad
// button that cannot come, and the keyboard's cancel key ends that wait with nothing changed; the
// next cancel leaves the page, and the keyboard alone gets back to the title.
#include "game/app/SystemData.h"
#include "game/app/cSceneOption.h"
#include "game/menu/OptionItems.h"
#include "game/menu/OptionPages.h"
#include "game/menu/SubOption.h"
#include "tests/game/main/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace programrun;

namespace {

constexpr uint32_t kPadPageItem = 1;
// Long enough for a page or a screen to open or close.
constexpr unsigned kSettleFrames = 60;
constexpr unsigned kPressFrames = 6;

SubOption::cHudKeyConfigBase* padPage(const ProgramRun& run) {
    auto* scene = dynamic_cast<SceneOption::cSceneOption*>(run.top());
    auto* screen = scene != nullptr ? dynamic_cast<SubOption::cSubOption*>(scene->subScreen()) : nullptr;
    auto* button = screen != nullptr ? dynamic_cast<SubOption::cHudButton*>(screen->items[kPadPageItem].get()) : nullptr;
    return button != nullptr ? button->page.get() : nullptr;
}

bool capturing(const SubOption::cHudKeyConfigBase& page) {
    return (page.state & SubOption::cHudKeyConfigBase::requestedBit(0)) != 0;
}

TEST(PadPageCancelRun, TheKeyboardsCancelEndsAPadPageWaitWithNoChangeAndTheKeyboardLeavesThePage) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    run.press(kDownCode);  // "OPTION"
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneOption", 4 * kSettleFrames)) << run.topScene();
    run.runTo(run.frames() + 2 * kSettleFrames);
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + kSettleFrames);
    SubOption::cHudKeyConfigBase* page = padPage(run);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(capturing(*page));

    const SystemData::cOption before = SystemData::cSystemData::instance()->params().option;
    run.press(kEnterCode);  // the first row waits for a pad button
    run.runTo(run.frames() + 5);
    ASSERT_TRUE(capturing(*page));
    // Held as a player's finger holds it, for some frames.
    run.hold(kEscapeCode, kPressFrames);
    run.runTo(run.frames() + kSettleFrames);
    ASSERT_EQ(padPage(run), page) << "the same press also left the page";
    EXPECT_FALSE(capturing(*page)) << "the cancel key ended the wait";
    const SystemData::cOption& after = SystemData::cSystemData::instance()->params().option;
    EXPECT_EQ(std::memcmp(before.padA, after.padA, sizeof before.padA), 0);
    EXPECT_EQ(std::memcmp(before.padB, after.padB, sizeof before.padB), 0);

    run.press(kEscapeCode);  // the page
    run.runTo(run.frames() + kSettleFrames);
    EXPECT_EQ(padPage(run), nullptr);
    run.press(kEscapeCode);  // the option screen
    EXPECT_TRUE(run.runUntilTop("cSceneTitle", 4 * kSettleFrames)) << run.topScene();
}

}  // namespace
