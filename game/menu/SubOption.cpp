/*
 * Measures the option layout once, hangs the wallpaper, title, help line and five items on it, and
 * then runs the screen through its open, select and close coroutines. The select loop handles one
 * input a frame: decide hands control to the item under the cursor and waits for it, cancel ends
 * the action, and the others restore defaults or move the cursor. Opening adds the screen to its
 * player's work list and closing removes it, so the two have to be paired.
 */
#include "game/menu/SubOption.h"

#include "engine/app/QorSPlatformUtility.h"
#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/HudParts.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/OptionPages.h"

#include <cstdio>

namespace SubOption {

namespace {

constexpr uint32_t kLayoutPart = 0;

QorVec3 node(const cWork& work, const char* name) {
    QorVec3 out;
    work.getObjSeqNodePosition(out, hashName(name), kLayoutPart);
    return out;
}

} // namespace

cSubOption::cSubOption(int32_t fromPause, int32_t player) {
    createWord0 = fromPause;
    createWord1 = player;
    createObjSeq("Sub.osb", 1, kLayoutPart);
    playObjSeq(MenuLabels::kLayoutOptionMain, kLayoutPart);

    const QorVec3 button = node(*this, "Button");
    const QorVec3 choice = node(*this, "Choice01");
    // The distance between two neighbouring choice rows; the items below are spaced by it.
    const float rowStep = node(*this, "Choice02").y - choice.y;
    // This record is shared, not a member, and is filled before the items are created. Each offset
    // is relative to the node its kind of item hangs from: Button for the buttons, Choice01 for
    // the selectors.
    LayoutOffsets& offsets = layoutOffsets();
    offsets.buttonLeftCursor = node(*this, "Cursor01") - button;
    offsets.buttonRightCursor = node(*this, "Cursor02") - button;
    offsets.selectorValueBox = node(*this, "Select01") - choice;
    offsets.selectorLeftCursor = node(*this, "Cursor03") - choice;
    offsets.selectorRightCursor = node(*this, "Cursor04") - choice;
    offsets.selectorLeftArrow = node(*this, "Cursor07") - choice;
    offsets.selectorRightArrow = node(*this, "Cursor08") - choice;

    const char* nodeParts[7] = {"SubTitle", "Guide", "Button", "Choice01", "Choice02", "Select01", "Select02"};
    // These nodes take parts 1 to 7 and the cursors below go on from 8, so a name added here would
    // also need the cursor keys moved.
    for (uint32_t i = 0; i < 7; ++i) {
        addObjSeqNodePart(kLayoutPart, hashName(nodeParts[i]), 1 + i);
        setObjSeqVisible(false, 1 + i);
    }
    for (uint32_t i = 1; i <= 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Cursor0%d", int(i));
        addObjSeqNodePart(kLayoutPart, hashName(name), 7 + i);
        setObjSeqVisible(false, 7 + i);
    }

    auto* paper = HudWallPaper::createWallPaper(0, 0);
    addChildWork(paper, nullptr);
    wallpaper = paper;
    auto* titleLine = new HudTitleGuide::cTitle(2, kOptionTable);
    addChildWork(titleLine, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("SubTitle")));
    titleLine->setText("TITLE", true);
    title = titleLine;
    auto* guideLine = new HudTitleGuide::cGuide(2, kOptionTable);
    addChildWork(guideLine, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Guide")));
    guideLine->setText("GUIDE_MAIN", true);
    guide = guideLine;

    QorObjParams* buttonNode = HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Button"));
    QorObjParams* choiceNode = HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Choice01"));
    // The order of this list is the order the cursor walks. Rows are offsets from the parent node:
    // the keyboard button sits one step before Button, and the last selector two steps after
    // Choice01.
    struct Placed {
        cHudItemBase* item;
        QorObjParams* parent;
        float y;
    };
    const Placed placed[5] = {
        {new cHudKeyboardButton(titleLine, guideLine, player), buttonNode, -rowStep},
        {new cHudConfigButton(titleLine, guideLine, player), buttonNode, 0.0f},
        {new cHudLanguageSelector(player), choiceNode, 0.0f},
        {new cHudWindowSizeSelector(player), choiceNode, rowStep},
        {new cHudWindowModeSelector(player), choiceNode, 2.0f * rowStep},
    };
    for (const Placed& p : placed) {
        addChildWork(p.item, p.parent);
        p.item->setPosition(QorVec3(0.0f, p.y, 0.0f));
        items[itemCount++] = p.item;
    }
    if (cHudItemBase* first = items[cursor].get()) first->focus();
}

cSubOption::~cSubOption() = default;

void cSubOption::startActionOpen() { startAction<&cSubOption::coActionOpen>(this); }
void cSubOption::startActionSelect() { startAction<&cSubOption::coActionSelect>(this); }
void cSubOption::startActionClose() { startAction<&cSubOption::coActionClose>(this); }

void cSubOption::openItems() {
    for (auto& item : items) {
        if (item) item->startActionFadeIn();
    }
}

void cSubOption::closeItems() {
    for (auto& item : items) {
        if (item) item->startActionFadeOut();
    }
}

void cSubOption::activateItems() {
    for (auto& item : items) {
        if (item) item->activate();
    }
}

void cSubOption::deactivateItems() {
    for (auto& item : items) {
        if (item) item->deactivate();
    }
}

bool cSubOption::isAnyItemBusy() const {
    for (const auto& item : items) {
        if (item && item->isBusy()) return true;
    }
    return false;
}

// Leaves the wallpaper out, because it stays up while a page is open; opening and closing wait for
// it separately.
bool cSubOption::isAnyWidgetBusy() const {
    return (title && title->isBusy()) || (guide && guide->isBusy()) || isAnyItemBusy();
}

void cSubOption::restoreDefaults() {
    SystemData::cSystemData* system = SystemData::cSystemData::instance();
    if (system == nullptr) return;
    // The default language follows the platform: 0 for Japanese, 1 for anything else.
    system->setLanguage(QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese ? 0 : 1);
    float& fraction = system->params().option.fractionOption;
    // Written and marked only when it differs, so restoring defaults that already hold does not
    // mark the data as changed here.
    if (fraction != 1.0f) {
        fraction = 1.0f;
        system->markChanged();
    }
}

QorCo cSubOption::coActionOpen(QorCoArgs&) {
    // Registered before anything opens, under the same player number that the select loop passes
    // to its input tests.
    addWorkToList(this, uint32_t(player()));
    if (wallpaper) wallpaper->open();
    if (title) title->open(false);
    if (guide) guide->open(false);
    openItems();
    while (wallpaper && wallpaper->isBusy()) co_await qorNextFrame();
    while (isAnyWidgetBusy()) co_await qorNextFrame();
    endAction();
    co_return;
}

QorCo cSubOption::coActionSelect(QorCoArgs&) {
    const uint32_t input = uint32_t(player());
    activateItems();
    for (;;) {
        cHudItemBase* current = items[cursor].get();
        if (isButtonTriggeredForWork(this, kDecideAction, input)) {
            if (cursor == kKeyboardItem && player() == 1) {
                // The keyboard belongs to the first player alone.
                playOptionSound(*this, Sounds::kRefuse);
            } else if (current != nullptr) {
                playOptionSound(*this, Sounds::kDecide);
                const bool page = current->isPageOpener();
                // A page takes the whole screen: the title, help line and items go away first, and
                // the wait keeps the page from starting over their closing motions. Other items
                // are changed in place with the column still showing.
                if (page) {
                    if (title) title->close(true);
                    if (guide) guide->close(true);
                    deactivateItems();
                    closeItems();
                    while (isAnyWidgetBusy()) co_await qorNextFrame();
                }
                if (const char* key = current->getGuideKey(); key != nullptr && guide) guide->setText(key, true);
                current->startActionSelect();
                while (items[cursor] && items[cursor]->isBusy()) co_await qorNextFrame();
                if (title) title->setText("TITLE", true);
                if (guide) guide->setText("GUIDE_MAIN", true);
                if (page) {
                    if (title) title->open(true);
                    if (guide) guide->open(true);
                    openItems();
                    while (isAnyWidgetBusy()) co_await qorNextFrame();
                    activateItems();
                }
            }
        } else if (isButtonTriggeredForWork(this, kCancelAction, input)) {
            playOptionSound(*this, Sounds::kCancel);
            deactivateItems();
            break;
        } else if (isButtonTriggeredForWork(this, kDefaultsAction, input)) {
            playOptionSound(*this, Sounds::kDecide);
            restoreDefaults();
            // The defaults were written without the items taking part, so each one is told to
            // refresh what it shows.
            for (auto& item : items) {
                if (item) item->refreshValue();
            }
            if (current != nullptr && current->getGuideKey() != nullptr && guide) {
                guide->setText(current->getGuideKey(), true);
            }
        } else if (isButtonRepeatForWork(this, kVerticalAxis, input)) {
            const int32_t axis = int32_t(getStickAxisForWork(this, kVerticalAxis, input));
            if (current != nullptr) current->unfocus();
            do {
                // A positive axis lowers the index. The mask wraps it, which needs kMaxItems to be
                // a power of two: from 0 with axis 1 it goes to -1, masked to kMaxItems - 1. The
                // loop then passes over empty slots until it meets an item.
                cursor = uint32_t(int32_t(cursor) - axis) & (kMaxItems - 1);
            } while (!items[cursor]);
            items[cursor]->focus();
            playOptionSound(*this, Sounds::kMove);
        }
        co_await qorNextFrame();
    }
    endAction();
    co_return;
}

QorCo cSubOption::coActionClose(QorCoArgs&) {
    if (wallpaper) wallpaper->close();
    if (title) title->close(false);
    if (guide) guide->close(false);
    closeItems();
    while (wallpaper && wallpaper->isBusy()) co_await qorNextFrame();
    while (isAnyWidgetBusy()) co_await qorNextFrame();
    // Given up only after every closing motion has ended.
    removeWorkFromList(this, uint32_t(player()));
    endAction();
    co_return;
}

} // namespace SubOption
