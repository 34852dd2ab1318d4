#include "game/menu/MenuLinks.h"

#include "game/framework/SubScreenLink.h"
#include "game/framework/cWorkLinks.h"
#include "game/menu/SubBoot.h"
#include "game/menu/SubCalibration.h"
#include "game/menu/SubFileSelect.h"
#include "game/menu/SubLogo.h"
#include "game/menu/SubTitle.h"

namespace {

cSubWork* createSubScreen(uint32_t kind, int32_t argument) {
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
    default:
        return nullptr;
    }
}

// Each sub-screen answers the actions it has; any other does nothing.
void startAction(cSubWork& screen, uint32_t action) {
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
        if (action == SubScreen::kFadeIn) calibration->startFadeIn();
        if (action == SubScreen::kCalibrate) calibration->startCalibration();
        if (action == SubScreen::kFadeOut) calibration->startFadeOut();
    }
}

bool isBusy(const cSubWork& screen) {
    const auto* menu = dynamic_cast<const cMenuScreen*>(&screen);
    return menu != nullptr && menu->isBusy();
}

int32_t readWord(const cSubWork& screen, uint32_t word) {
    if (const auto* title = dynamic_cast<const SubTitle::cSubTitle*>(&screen)) {
        return word == SubScreen::kTitleChoice ? static_cast<int32_t>(title->result) : 0;
    }
    if (const auto* files = dynamic_cast<const SubFileSelect::cSubFileSelect*>(&screen)) {
        return files->word(word);
    }
    return 0;
}

} // namespace

void installMenuLinks() {
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    answers.createSubScreen = &createSubScreen;
    answers.startSubScreenAction = &startAction;
    answers.isSubScreenBusy = &isBusy;
    answers.subScreenWord = &readWord;
}
