/*
 * Builds the wallpaper, menu, lettering and help line as child tasks, then drives them through
 * three coroutines for opening, selecting and closing, each finishing with endAction. Selecting
 * loops over the menu until result holds kContinue or kEnd; a change of style runs as a nested
 * coroutine that answers through a bool. The children are held by weak pointers, so the coroutines
 * test them again after each frame waited.
 */
#include "game/menu/SubGameOver.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/HudParts.h"

namespace SubGameOver {

namespace {

constexpr int32_t kWallPaperKind = 1;
constexpr int32_t kGuideKind = 1;
constexpr int32_t kGuidePriority = 3;
constexpr int32_t kPopupPriority = 4;
constexpr const char* kTable = "GameOver.ttb";
constexpr const char* kCommonTable = "CommonText.ttb";
constexpr int32_t kYes = 0;
constexpr int32_t kNo = 1;
// The popup's option bits: both answers offered.
constexpr uint8_t kPopupAnswers = 0x3;
// Choices of the game-over menu.
constexpr int32_t kChoiceContinue = 0;
constexpr int32_t kChoiceStyle = 1;

} // namespace

const char* cSubGameOver::styleQuestion(uint32_t difficulty) {
    // Any value but 1 asks the veteran question, including the 0 used when there is no current
    // slot.
    return difficulty == 1 ? "POPUP_STYLE_CHANGE_TEXT_CASUAL" : "POPUP_STYLE_CHANGE_TEXT_VETERAN";
}

void cSubGameOver::lowerCurrentStyle() {
    GameData::cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr) return;
    GameData::cGameData::LocalParams& params = slot->params();
    // Goes down one step and stops at 2: 0 becomes 1, 1 becomes 2, and 2 stays 2.
    const uint32_t lowered = params.difficulty == 0 ? 1 : 2;
    slot->markChanged();
    params.difficulty = lowered;
    // The easiest style keeps no score.
    if (lowered == 2) params.score = 0;
}

// Falls back to this screen's own parameters when the scene has no camera, so the children added
// with it get a parent either way.
QorObjParams* cSubGameOver::followParams() {
    QorObjParams* camera = cWorkLinks::scene().cameraParams();
    return camera != nullptr ? camera : static_cast<QorObjParams*>(this);
}

cSubGameOver::cSubGameOver() {
    auto* paper = HudWallPaper::createWallPaper(kWallPaperKind, 0);
    addChildWork(paper, followParams());
    wallpaper = paper;

    auto* manager = new HudGameOver::cManager();
    addChildWork(manager, followParams());
    menu = manager;

    auto* lettering = new HudGraphicText::cHudGraphicText();
    // The lettering hangs from a node of the menu's layout, so the menu has to be created first.
    addChildWork(lettering, HudParts::nodeParams(*manager, HudGameOver::cManager::kLayoutPart, hashName("Title")));
    title = lettering;

    auto* line = static_cast<HudTitleGuide::cGuide*>(HudTitleGuide::create(kGuideKind, kGuidePriority, kTable));
    if (line != nullptr) {
        addChildWork(line, nullptr);
        manager->setGuide(line);
        guide = line;
    }
}

cSubGameOver::~cSubGameOver() = default;

void cSubGameOver::startActionOpen() { startAction<&cSubGameOver::coActionOpen>(this); }
void cSubGameOver::startActionSelect() { startAction<&cSubGameOver::coActionSelect>(this); }
void cSubGameOver::startActionClose() { startAction<&cSubGameOver::coActionClose>(this); }

// All four start in the same frame and are then waited for in turn, so the action lasts as long as
// the slowest of them.
QorCo cSubGameOver::coActionOpen(QorCoArgs&) {
    visible = 1;
    if (wallpaper) wallpaper->open();
    if (menu) menu->open();
    if (title) title->fadeIn();
    if (guide) guide->open(false);
    while (wallpaper && wallpaper->isBusy()) co_await qorNextFrame();
    while (menu && menu->isBusy()) co_await qorNextFrame();
    while (title && title->isBusy()) co_await qorNextFrame();
    while (guide && guide->isBusy()) co_await qorNextFrame();
    endAction();
    co_return;
}

QorCo cSubGameOver::coActionClose(QorCoArgs&) {
    if (wallpaper) wallpaper->close();
    if (menu) menu->close();
    if (title) title->fadeOut();
    if (guide) guide->close(false);
    while (wallpaper && wallpaper->isBusy()) co_await qorNextFrame();
    while (menu && menu->isBusy()) co_await qorNextFrame();
    while (title && title->isBusy()) co_await qorNextFrame();
    while (guide && guide->isBusy()) co_await qorNextFrame();
    // Hidden only after the last wait, or the closing motions would be cut off.
    visible = 0;
    endAction();
    co_return;
}

QorCo cSubGameOver::coActionSelect(QorCoArgs&) {
    result = kUndecided;
    for (;;) {
        if (menu) menu->select();
        while (menu && menu->isBusy()) co_await qorNextFrame();
        const int32_t choice = menu ? menu->result : HudGameOver::cManager::kNothingChosen;
        if (choice == kChoiceContinue) {
            result = kContinue;
            break;
        }
        // Whatever is neither continue nor a change of style counts as the end.
        if (choice != kChoiceStyle) {
            result = kEnd;
            break;
        }
        // The nested coroutine writes into this local, which stays alive in the suspended frame. A
        // refusal leaves the loop running, and the menu is asked again.
        bool accepted = false;
        co_await qorCall<&cSubGameOver::coActionStyleChange>(this, &accepted);
        if (accepted) {
            result = kContinue;
            break;
        }
    }
    endAction();
    co_return;
}

QorCo cSubGameOver::coActionStyleChange(QorCoArgscoActionStyleChange& args) {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    const uint32_t difficulty = slot != nullptr ? slot->getDifficulty() : 0;
    auto* question = new HudPopup::cYesNo(HudPopup::cBase::kStyleYesNo, kPopupPriority, 0);
    addChildWork(question, followParams());
    popup = question;
    question->setMessageText(kTable, styleQuestion(difficulty));
    question->setItemText(kYes, kCommonTable, "POPUP_YES");
    question->setItemText(kNo, kCommonTable, "POPUP_NO");
    question->enabledItems = kPopupAnswers;
    question->open();
    while (popup && popup->isBusy()) co_await qorNextFrame();
    if (popup) popup->select(kYes);
    while (popup && popup->isBusy()) co_await qorNextFrame();
    if (popup) popup->close();
    while (popup && popup->isBusy()) co_await qorNextFrame();
    *args.accepted = false;
    // Only a decided yes counts; a popup that has gone leaves accepted false. Result and cursor
    // are read before requestEnd gives the popup up.
    if (popup && popup->result == HudPopup::cBase::kDecided && popup->cursor == kYes) {
        *args.accepted = true;
        lowerCurrentStyle();
    }
    if (popup) popup->requestEnd();
    popup = nullptr;
    co_return;
}

} // namespace SubGameOver
