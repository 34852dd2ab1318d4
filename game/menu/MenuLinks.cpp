/*
 * Lets callers create and drive menu screens through cSubWork and plain numbers, without knowing
 * their classes. A kind and its argument choose the class to build; afterwards each call finds the
 * class again with dynamic_cast and forwards the action, the busy question or the word to it. No
 * state is kept here: the screen passed in holds it all. A new screen therefore needs a case in a
 * create function and, where it has actions or results, a branch in the functions below.
 */
#include "game/menu/MenuLinks.h"

#include "game/framework/links/SubScreenControl.h"
#include "game/menu/SubBoot.h"
#include "game/menu/SubBossRushClear.h"
#include "game/menu/SubBossRushMenu.h"
#include "game/menu/SubCalibration.h"
#include "game/menu/SubFileSelect.h"
#include "game/menu/SubGameOver.h"
#include "game/menu/SubLogo.h"
#include "game/menu/SubOption.h"
#include "game/menu/SubTitle.h"
#include "game/menu/SubPauseMenu.h"
#include "game/menu/cSubRoadMap.h"
#include "game/menu/cSubStageRewind.h"
#include "game/menu/cSubStageSelect.h"

namespace {

// The menu's record from the released rows of the argument; every value unset.
BossRushMenuRecord bossRushRecord(int32_t releasedRows) {
    // Bit n of the argument releases row n: 5, binary 101, releases rows 0 and 2 and leaves the
    // other rows at 0.
    BossRushMenuRecord record;
    for (int32_t row = 0; row < cSubBossRushMenu::kSettingRows; ++row) {
        record.released[row] = static_cast<uint8_t>((releasedRows >> row) & 1);
    }
    return record;
}

// A template needs only the three starter names, so screens can share it without a common base. An
// action outside these three starts nothing.
template <class Screen>
void startOpenSelectClose(Screen& screen, uint32_t action) {
    if (action == SubScreen::kOpen) screen.startActionOpen();
    if (action == SubScreen::kSelect) screen.startActionSelect();
    if (action == SubScreen::kClose) screen.startActionClose();
}

} // namespace

// The new screen goes to the caller, as nothing here keeps a pointer to it. The meaning of the
// argument depends on the kind, and several kinds ignore it. Route kinds are not built here and
// give null, so the caller must check the result.
cSubWork* cMenuSubScreens::createSubScreen(uint32_t kind, int32_t argument) {
    switch (kind) {
    case SubScreen::kBoot:
        return new SubBoot::cSubBoot();
    case SubScreen::kLogo:
        return new SubLogo::cSubLogo(argument);
    case SubScreen::kTitle:
        return new SubTitle::cSubTitle();
    case SubScreen::kFileSelect:
        return new SubFileSelect::cSubFileSelect();
    case SubScreen::kCalibration:
        return new SubCalibration::cSubCalibration(argument);
    case SubScreen::kOption:
        // Two switches travel in one number: bit 0 is the first parameter and bit 1 the second, so
        // 2 passes 0 and 1. Higher bits are dropped.
        return new SubOption::cSubOption(argument & 1, (argument >> 1) & 1);
    case SubScreen::kBossRushMenu: {
        // The record is a local of this block, so its address holds only for the create call. The
        // braces are needed because later case labels may not jump past its initialisation.
        const BossRushMenuRecord record = bossRushRecord(argument);
        return cSubBossRushMenu::create(&record);
    }
    case SubScreen::kBossRushClear:
        return cSubBossRushClear::create();
    case SubScreen::kGameOver:
        return new SubGameOver::cSubGameOver();
    case SubScreen::kPauseMenu:
        return new SubPauseMenu::cSubPauseMenu(argument);
    default:
        return nullptr;
    }
}

cSubWork* cMenuSubScreens::createRouteSubScreen(uint32_t kind, const SubScreen::RouteArgs& args) {
    switch (kind) {
    case SubScreen::kStageRewind:
        return createStageRewind(args);
    case SubScreen::kRoadMap:
        // The road map takes just the episode and stage, whereas the other two kinds receive the
        // whole argument set.
        return createRoadMap(int32_t(args.episode), int32_t(args.stage));
    case SubScreen::kStageSelect:
        return createStageSelect(args);
    default:
        return nullptr;
    }
}

// Each sub-screen answers the actions it has; any other does nothing.
void cMenuSubScreens::startSubScreenAction(cSubWork& screen, uint32_t action) {
    // The first cast that succeeds takes the screen and the later branches are skipped. A class
    // derived from one tested earlier would need its own branch placed above that one.
    if (auto* boot = dynamic_cast<SubBoot::cSubBoot*>(&screen)) {
        if (action == SubScreen::kOpen) boot->startActionOpen();
        if (action == SubScreen::kSelect) boot->startActionSelect();
        if (action == SubScreen::kClose) boot->startActionClose();
    } else if (auto* logo = dynamic_cast<SubLogo::cSubLogo*>(&screen)) {
        if (action == SubScreen::kOpen) logo->startActionOpen();
        if (action == SubScreen::kClose) logo->startActionClose();
    } else if (auto* title = dynamic_cast<SubTitle::cSubTitle*>(&screen)) {
        if (action == SubScreen::kOpen) title->startActionOpen();
        if (action == SubScreen::kSelect) title->startActionSelect();
        if (action == SubScreen::kClose) title->startActionClose();
    } else if (auto* files = dynamic_cast<SubFileSelect::cSubFileSelect*>(&screen)) {
        if (action == SubScreen::kOpen) files->startActionOpen();
        if (action == SubScreen::kSelect) files->startActionSelect();
        if (action == SubScreen::kClose) files->startActionClose();
    } else if (auto* calibration = dynamic_cast<SubCalibration::cSubCalibration*>(&screen)) {
        // Calibration has its own middle action, kCalibrate, so kOpen, kSelect and kClose do
        // nothing here.
        if (action == SubScreen::kFadeIn) calibration->startFadeIn();
        if (action == SubScreen::kCalibrate) calibration->startCalibration();
        if (action == SubScreen::kFadeOut) calibration->startFadeOut();
    } else if (auto* option = dynamic_cast<SubOption::cSubOption*>(&screen)) {
        startOpenSelectClose(*option, action);
    } else if (auto* rushMenu = dynamic_cast<cSubBossRushMenu*>(&screen)) {
        startOpenSelectClose(*rushMenu, action);
    } else if (auto* rushClear = dynamic_cast<cSubBossRushClear*>(&screen)) {
        startOpenSelectClose(*rushClear, action);
    } else if (auto* gameOver = dynamic_cast<SubGameOver::cSubGameOver*>(&screen)) {
        startOpenSelectClose(*gameOver, action);
    } else if (auto* pause = dynamic_cast<SubPauseMenu::cSubPauseMenu*>(&screen)) {
        if (action == SubScreen::kOpen) pause->startActionOpen();
        if (action == SubScreen::kSelect) pause->startActionSelect();
        if (action == SubScreen::kClose) pause->startActionClose();
        // kRefreshTips is answered by the pause menu alone; it updates the texts and starts no
        // action.
        if (action == SubScreen::kRefreshTips) pause->refreshTipTexts();
    } else if (auto* road = dynamic_cast<cSubRoadMapBase*>(&screen)) {
        // Any screen built on cSubRoadMapBase is driven through this branch, with no need to know
        // which one it is.
        if (action == SubScreen::kFadeIn) road->fadeIn();
        if (action == SubScreen::kRun) road->startRun();
        if (action == SubScreen::kFadeOut) road->fadeOut();
    } else if (auto* rewind = dynamic_cast<cSubStageRewind*>(&screen)) {
        // The rewind screen takes the same three action numbers as the road map, though its own
        // methods are named open and close.
        if (action == SubScreen::kFadeIn) rewind->open();
        if (action == SubScreen::kRun) rewind->startRun();
        if (action == SubScreen::kFadeOut) rewind->close();
    }
}

bool cMenuSubScreens::isSubScreenBusy(const cSubWork& screen) const {
    // Busy for these is their fades (and widgets) still running; isAnyBusy prunes dead entries.
    if (const auto* road = dynamic_cast<const cSubRoadMapBase*>(&screen)) {
        // isFading() is not const, so the const of the reference is cast away. That is valid
        // because the screens are created as non-const objects.
        return const_cast<cSubRoadMapBase*>(road)->isFading();
    }
    if (const auto* rewind = dynamic_cast<const cSubStageRewind*>(&screen)) {
        return const_cast<cSubStageRewind*>(rewind)->isBusy();
    }
    const auto* menu = dynamic_cast<const cMenuScreen*>(&screen);
    // A screen that matches none of the casts counts as idle, so a wait on it ends at once.
    return menu != nullptr && menu->isBusy();
}

// A word the screen does not have reads as 0, which can also be a real value, so the caller must
// ask for words that suit the screen.
int32_t cMenuSubScreens::subScreenWord(const cSubWork& screen, uint32_t word) const {
    if (const auto* title = dynamic_cast<const SubTitle::cSubTitle*>(&screen)) {
        return word == SubScreen::kTitleChoice ? static_cast<int32_t>(title->result) : 0;
    }
    if (const auto* files = dynamic_cast<const SubFileSelect::cSubFileSelect*>(&screen)) {
        return files->word(word);
    }
    if (const auto* gameOver = dynamic_cast<const SubGameOver::cSubGameOver*>(&screen)) {
        return word == SubScreen::kGameOverResult ? gameOver->result : 0;
    }
    if (const auto* rushMenu = dynamic_cast<const cSubBossRushMenu*>(&screen)) {
        // 1 stands for start, 2 for return and 0 for no choice yet. Start wins if both flags are
        // set.
        if (word == SubScreen::kBossRushChoice) return rushMenu->startChosen ? 1 : (rushMenu->returnChosen ? 2 : 0);
        // The setting words are numbered from kBossRushStyle. The subtraction is unsigned, so a
        // word one below it becomes 4294967295, fails the range test and reads as 0 without
        // touching the array.
        const uint32_t setting = word - SubScreen::kBossRushStyle;
        return setting < cSubBossRushMenu::kWordCount ? rushMenu->words[setting] : 0;
    }
    if (const auto* pause = dynamic_cast<const SubPauseMenu::cSubPauseMenu*>(&screen)) {
        return word == SubScreen::kPauseChoice ? int32_t(pause->choice) : 0;
    }
    if (const auto* road = dynamic_cast<const cSubRoadMapBase*>(&screen)) {
        // Only a stage select has a choice to report. For another road map this cast gives null,
        // and both choice words read as 0.
        const auto* select = dynamic_cast<const cSubStageSelect*>(road);
        switch (word) {
        case SubScreen::kRouteReady: return road->ready ? 1 : 0;
        case SubScreen::kRouteRunning: return road->running ? 1 : 0;
        case SubScreen::kRouteChosen: return select != nullptr && select->chosen ? 1 : 0;
        case SubScreen::kRouteSelected: return select != nullptr ? select->selected : 0;
        default: return 0;
        }
    }
    if (const auto* rewind = dynamic_cast<const cSubStageRewind*>(&screen)) {
        switch (word) {
        case SubScreen::kRouteReady: return rewind->ready ? 1 : 0;
        case SubScreen::kRouteRunning: return rewind->running ? 1 : 0;
        case SubScreen::kRouteChosen: return rewind->chosen ? 1 : 0;
        case SubScreen::kRouteSelected: return rewind->selected;
        default: return 0;
        }
    }
    return 0;
}

