/*
 * Builds and runs the game-over menu. The constructor creates the rows for the current menu kind,
 * each a text with its own palette fade, and leaves the menu hidden. The intended order is open(),
 * select(), close(); each raises kBusy and switches to a coroutine that clears it when finished.
 * The selected row drives the fade presets, help line and cursor, so a change of selected must
 * refresh all three. The outcome is left in result.
 */
#include "game/hud/menu/HudGameOver.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/cTextSprite.h"

namespace HudGameOver {
namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr uint32_t kMenuKinds = 4;
constexpr uint32_t kLayoutPass = 1;
constexpr uint32_t kDecideButton = 8;
constexpr uint32_t kVertical = 1;
constexpr uint32_t kPlayer = 0;
constexpr uint32_t kCursorStyle = 2;
constexpr float kCursorX = 64.0f;

constexpr uint32_t kItemCounts[kMenuKinds] = {3, 3, 2, 1};
constexpr const char* kItems[kMenuKinds][cManager::kMaxItems] = {
    {"CONTINUE", "STYLE_CHANGE", "END"},
    {"CONTINUE", "STYLE_CHANGE", "END"},
    {"CONTINUE", "END", nullptr},
    {"END", nullptr, nullptr},
};
// Turns a row into a result, since the same row means different things by kind: row 1 of kind 2 is
// END and gives 2, as does row 0 of kind 3. Unused rows hold 3, which is kNothingChosen.
constexpr int32_t kResults[kMenuKinds][cManager::kMaxItems] = {{0, 1, 2}, {0, 1, 2}, {0, 2, 3}, {2, 3, 3}};
constexpr const char* kHelp[kMenuKinds][cManager::kMaxItems] = {
    {"HELP_CONTINUE", "HELP_STYLE_CHANGE_VETERAN", "HELP_END"},
    {"HELP_CONTINUE", "HELP_STYLE_CHANGE_CASUAL", "HELP_END"},
    {"HELP_CONTINUE", "HELP_END", nullptr},
    {"HELP_END", nullptr, nullptr},
};
// The layout's child sequences registered as parts of their own, from key 1 on.
constexpr const char* kNodeParts[] = {"Guide", "Menu01_Cursor_Left", "Menu01_Cursor_Right", "Menu02_Cursor_Left",
                                      "Menu02_Cursor_Right"};

} // namespace

// Callers index kResults and kHelp with this value unchecked, so each path must return less than
// kMenuKinds. The boss rush test comes first and overrides the difficulty.
uint32_t cManager::menuKind() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr) return 0;
    if (slot->getSlotIndex() == kBossRushSlot) return 3;
    return slot->getDifficulty() < 3 ? slot->getDifficulty() : 0;
}

uint32_t cManager::itemCount(uint32_t kind) { return kind < kMenuKinds ? kItemCounts[kind] : 0; }

cManager::cManager() {
    createObjSeq(HudParts::kSpriteFile, kLayoutPass, kLayoutPart);
    playObjSeq(hashName("Layout_GameOver"), kLayoutPart);
    for (uint32_t i = 0; i < std::size(kNodeParts); ++i) {
        // The five names take keys 1 to 5, just below kFirstItemText, and stay hidden at first.
        addObjSeqNodePart(kLayoutPart, hashName(kNodeParts[i]), 1 + i);
        setObjSeqVisible(false, 1 + i);
    }
    QorVec3 first, second;
    // The row distance comes from the layout's first two menu nodes: y values of 40 and 72 give
    // 32. All rows hang from Menu01, so they then stand at 0, 32 and 64 below it.
    itemSpacing = getObjSeqNodePosition(second, hashName("Menu02"), kLayoutPart).y -
                  getObjSeqNodePosition(first, hashName("Menu01"), kLayoutPart).y;

    const uint32_t kind = menuKind();
    QorObjParams* menuNode = HudParts::nodeParams(*this, kLayoutPart, hashName("Menu01"));
    for (uint32_t i = 0; i < itemCount(kind); ++i) {
        const uint32_t key = kFirstItemText + i;
        cTextPart* text = createTextSprite("BMPFont2.bfb", kLayoutPass, key);
        // The row's entry in itemFades stays empty, which the later loops skip.
        if (text == nullptr) continue;
        setTextTable("GameOver.ttb", key);
        setTableText(1, 0, kItems[kind][i], key);
        text->textParams().parent = menuNode;
        text->textParams().localMatrix.setTranslation({0.0f, float(i) * itemSpacing, 0.0f});
        cPalFade* fade = cPalFade::createWithSettings(&text->textParams(), gPalFadeInFull, gPalFadeOutFull);
        QorTaskNode::addChildComponent(this, fade);
        // The list serves fading and waiting for all rows together; itemFades finds the fade of
        // one row by its index.
        FadeComponent::appendToList(fades, fade);
        itemFades[i] = fade;
    }

    auto* fitted = new HudSizeFitCursor::cBody(0.0f, kCursorStyle, kLayoutPass);
    QorObjParams* cursorNode = HudParts::nodeParams(*this, kLayoutPart, hashName("Menu01_Cursor_Left"));
    addChildWork(fitted, cursorNode);
    cursor = fitted;
    visible = 0;
}

cManager::~cManager() {
    // Ended while open, it must not leave the screen below it deaf.
    removeWorkFromList(this, kPlayer);
    cursor = nullptr;
    // A guide line that outlives the menu hangs from the menu's layout: it must not keep reading
    // the parameters of a node that goes with the menu.
    if (HudTitleGuide::cGuide* line = guide.get()) line->QorObjParams::parent = nullptr;
    guide = nullptr;
}

void cManager::setGuide(HudTitleGuide::cGuide* guideLine) {
    // The line takes its place from the layout's Guide node. Passing null only forgets the current
    // line.
    if (guideLine != nullptr) guideLine->QorObjParams::parent = HudParts::nodeParams(*this, kLayoutPart, hashName("Guide"));
    guide = guideLine;
}

// Neither selected nor result is reset here, so a menu opened again starts on the row it was left
// on.
void cManager::open() {
    stateFlags |= kBusy;
    switchAction<&cManager::coActionOpen>(this);
}

void cManager::select() {
    stateFlags |= kBusy;
    switchAction<&cManager::coActionSelect>(this);
}

void cManager::close() {
    stateFlags |= kBusy;
    switchAction<&cManager::coActionClose>(this);
}

// Gives the selected row the full presets and the others the dim ones. This only sets up later
// fades; to show the change at once, showItemsNow() must follow.
void cManager::applyItemPresets() {
    for (uint32_t i = 0; i < kMaxItems; ++i) {
        cPalFade* fade = itemFades[i].get();
        if (fade == nullptr) continue;
        const bool full = i == selected;
        cPalFade::setFadeInSetting(fade, full ? gPalFadeInFull : gPalFadeInDim);
        cPalFade::setFadeOutSetting(fade, full ? gPalFadeOutFull : gPalFadeOutDim);
    }
}

void cManager::showItemsNow() {
    for (const QorTWeakPointer<cPalFade>& entry : itemFades) {
        if (cPalFade* fade = entry.get()) fade->fadeIn(true);
    }
}

void cManager::updateHelp() {
    const uint32_t kind = menuKind();
    // An unused row has no help key, and the guide then keeps its present text.
    if (selected >= kMaxItems || kHelp[kind][selected] == nullptr) return;
    if (HudTitleGuide::cGuide* line = guide.get()) line->setText(kHelp[kind][selected], true);
}

void cManager::placeCursor() {
    HudSizeFitCursor::cBody* fitted = cursor.get();
    if (fitted == nullptr) return;
    fitted->setPosition({kCursorX, float(selected) * itemSpacing, 0.0f});
    const auto* text = dynamic_cast<const cTextSprite*>(getTextSprite(kFirstItemText + selected));
    // Fits the cursor to the laid-out width of the row's text, or to 0 when that row has no
    // cTextSprite.
    fitted->resize(text != nullptr ? text->textWidth() : 0.0f);
}

QorCo cManager::coActionOpen(QorCoArgs&) {
    visible = 1;
    // Joined before the fade-in, so that screens below lose their input at once. The menu itself
    // reads buttons only in coActionSelect.
    addWorkToList(this, kPlayer);
    applyItemPresets();
    updateHelp();
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cManager::coActionSelect(QorCoArgs&) {
    if (HudSizeFitCursor::cBody* fitted = cursor.get()) fitted->show();
    placeCursor();
    const uint32_t kind = menuKind();
    // Each kind has at least one row, so the modulo below never divides by zero.
    const uint32_t count = itemCount(kind);
    for (;;) {
        // Decide is tested first and wins over a move in the same frame.
        if (isButtonTriggeredForWork(this, kDecideButton, kPlayer)) {
            const int32_t chosen = selected < kMaxItems ? kResults[kind][selected] : kNothingChosen;
            // A row without a valid result does not end the selection; the loop goes on waiting.
            if (chosen >= 0 && chosen <= 2) {
                result = chosen;
                HudParts::playSound(*this, HudParts::kDecideCue, HudParts::kMenuBank);
                break;
            }
        } else if (isButtonRepeatForWork(this, kVertical, kPlayer)) {
            const int32_t v = int32_t(getStickAxisForWork(this, kVertical, kPlayer));
            // Adding count first lets the row wrap at both ends. With three rows and row 0
            // selected, v = 1 gives (3 + 0 - 1) % 3 = 2, the last row. With v = -1 the unsigned
            // subtraction wraps round to 4, and 4 % 3 = 1, the next row.
            selected = (count + selected - uint32_t(v)) % count;
            applyItemPresets();
            // Must come after applyItemPresets(), as the instant fade-in shows the rows with the
            // presets just set.
            showItemsNow();
            updateHelp();
            placeCursor();
            HudParts::playSound(*this, HudParts::kMoveCue, HudParts::kMenuBank);
        }
        co_await qorNextFrame();
    }
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cManager::coActionClose(QorCoArgs&) {
    if (HudSizeFitCursor::cBody* fitted = cursor.get()) fitted->hide();
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // Input is held until the rows have faded out, so the screen below does not react during the
    // fade.
    removeWorkFromList(this, kPlayer);
    stateFlags &= ~kBusy;
    visible = 0;
    co_return;
}

} // namespace HudGameOver
