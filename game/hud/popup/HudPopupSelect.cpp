/*
 * Runs the selector pop-ups in three coroutine steps, started by open, select and close. Each call
 * sets busy at once and the coroutine clears it when it finishes; result and cursor then hold the
 * answer. The select step is one shared input loop that asks the concrete selector for its item
 * count, axis and sign, and calls its hooks to show, redraw and hide parts. What a selector draws
 * follows from cursor, so cursor has to be set before refresh runs.
 */
#include "game/hud/popup/HudPopupSelect.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"

#include <cstdio>

namespace HudPopup {
namespace {

// List01 to List09 fill parts 3 to 11, right below kFirstFacePart, so one more row would run into
// the faces.
constexpr uint32_t kRowNodeCount = 9;
constexpr uint32_t kCursorNodeCount = 22;
constexpr QorColor4 kSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr QorColor4 kOtherColor{189.0f / 255.0f, 190.0f / 255.0f, 189.0f / 255.0f, 1.0f};
constexpr int32_t kStyleEpisode = 2;
constexpr int32_t kStyleKessrinType = 3;
constexpr int32_t kStyleDifficulty = 4;
constexpr int32_t kStylePlayerNumber = 5;
constexpr int32_t kStyleBossDifficulty = 6;
constexpr int32_t kStyleCharacter = 7;
constexpr int32_t kStyleMessage = 8;

struct CharacterRow {
    const char* face;
    const char* darkFace;
    const char* name;
    uint32_t character;  // the player character's id
};
// In row order, which is what cursor counts, not in id order: row 1 is PALVENA with id 4.
// characterOf turns a row into an id.
constexpr CharacterRow kCharacters[cCharacterSelect::kCharacterCount] = {
    {"Face_Kessrin", "Face_Kessrin_Dark", "KESSRIN", 0}, {"Face_Palvena", "Face_Palvena_Dark", "PALVENA", 4},
    {"Face_Luvira", "Face_Luvira_Dark", "LUVIRA", 1},    {"Face_Orvick", "Face_Orvick_Dark", "ORVICK", 5},
    {"Face_Temrick", "Face_Temrick_Dark", "TEMRICK", 2}, {"Face_Drevan", "Face_Drevan_Dark", "DREVAN", 3},
    {"Face_Pumble", "Face_Pumble_Dark", "PUMBLE", 6},
};

uint32_t numberedNode(const char* format, uint32_t n) {
    char name[24];
    std::snprintf(name, sizeof name, format, n);
    return hashName(name);
}

void setTextColor(cWork& work, uint32_t textKey, const QorColor4& color) {
    if (cTextPart* text = work.getTextSprite(textKey)) text->textParams().modColor = color;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The selector base

cSelectBase::cSelectBase(int32_t style, int32_t renderPass, int32_t drivingPlayer)
    : cBase(style, renderPass, drivingPlayer) {
    addObjSeqNodePart(kLayoutPart, hashName("Window01"), kWindowPart);
    addObjSeqNodePart(kLayoutPart, hashName("Window02"), kSecondWindowPart);
    for (uint32_t i = 0; i < kRowNodeCount; ++i) {
        addObjSeqNodePart(kLayoutPart, numberedNode("List%02u", i + 1), kFirstRowPart + i);
    }
    addObjSeqNodePart(kLayoutPart, hashName("Face"), kFirstFacePart);
    addObjSeqNodePart(kLayoutPart, hashName("Face1"), kFirstFacePart + 1);
    for (uint32_t i = 0; i < kCursorNodeCount; ++i) {
        addObjSeqNodePart(kLayoutPart, numberedNode("Cursor%02u", i + 1), kFirstCursorMarkPart + i);
    }
    for (uint32_t key = kWindowPart; key < kFirstCursorMarkPart + kCursorNodeCount; ++key) setObjSeqVisible(false, key);
}

cSelectBase::~cSelectBase() = default;

// The range check comes first because a shift by a negative count is undefined. With enabledItems
// 5 (binary 101) items 0 and 2 can be chosen; with the initial 0 none can.
bool cSelectBase::isItemEnabled(int32_t index) const {
    return index >= 0 && index < 8 && ((enabledItems >> index) & 1u) != 0;
}

// busy is set here rather than in the coroutine, so a poll of isBusy right after the call can't
// take the step for finished.
void cSelectBase::open() {
    busy = 1;
    switchAction<&cSelectBase::coActionOpen>(this);
}

void cSelectBase::close() {
    busy = 1;
    switchAction<&cSelectBase::coActionClose>(this);
}

// startCursor isn't range-checked: the caller has to pass a valid item index. result keeps its old
// value until Decide or Cancel.
void cSelectBase::select(int32_t startCursor) {
    cursor = startCursor;
    busy = 1;
    refresh();
    switchAction<&cSelectBase::coActionSelect>(this);
}

void cSelectBase::createCursorPair() {
    for (uint32_t key : {kLeftMarkPart, kRightMarkPart}) {
        createObjSeq(HudParts::kSpriteFile, getRenderPass(), key);
        setObjSeqVisible(false, key);
    }
}

void cSelectBase::setCursorPairVisible(bool shown) {
    setObjSeqVisible(shown, kLeftMarkPart);
    setObjSeqVisible(shown, kRightMarkPart);
}

// Both marks get the same y, so they stay level with one item. The right one also needs its x
// scale, hence the direct matrix access.
void cSelectBase::placeCursorPair(const QorVec3& left, const QorVec3& right, float y) {
    setPartPosition(kLeftMarkPart, left + QorVec3{0.0f, y, 0.0f});
    if (QorMatrix* m = getObjSeqParams(kRightMarkPart)) {
        m->setScaling({-1.0f, 1.0f, 1.0f});
        m->translate(right + QorVec3{0.0f, y, 0.0f});
    }
}

// Runs as a coroutine of its own, so the select loop goes on reading input while the mark
// animates. Only the label pointers are kept, so the strings must outlive the animation.
void cSelectBase::startCursorPush(uint32_t partKey, const char* pushLabel, const char* restLabel) {
    startCo<&cSelectBase::coCursorPush>(this, kCursorGroup, partKey, pushLabel, restLabel);
}

QorCo cSelectBase::coCursorPush(QorCoArgscoCursorPush& args) {
    playOnPart(args.push, args.partKey);
    while (!hasPartEnded(args.partKey)) co_await qorNextFrame();
    playOnPart(args.rest, args.partKey);
    co_return;
}

// onOpen runs before the window is shown. busy drops last, so an owner that polls it starts the
// select step only once the window stands.
QorCo cSelectBase::coActionOpen(QorCoArgs&) {
    visible = 1;
    // Filed under player, and coActionClose removes it under player again, so the value mustn't
    // change while the window is open.
    addWorkToList(this, uint32_t(player));
    onOpen();
    playSound(HudParts::kOpenCue, HudParts::kOpenBank);
    setObjSeqVisible(true, kWindowPart);
    playObjSeq(windowInLabel(), kWindowPart);
    while (!hasPartEnded(kWindowPart)) co_await qorNextFrame();
    playObjSeq(windowLoopLabel(), kWindowPart);
    if (caption != 0) setTextVisible(true, kCaptionText);
    busy = 0;
    co_return;
}

// The contents go first, then the window animates out. The work stays visible and in its list
// until that animation has ended.
QorCo cSelectBase::coActionClose(QorCoArgs&) {
    onClose();
    if (caption != 0) setTextVisible(false, kCaptionText);
    playObjSeq(windowOutLabel(), kWindowPart);
    while (!hasPartEnded(kWindowPart)) co_await qorNextFrame();
    setObjSeqVisible(false, kWindowPart);
    removeWorkFromList(this, uint32_t(player));
    visible = 0;
    busy = 0;
    co_return;
}

// Loops once per frame until Cancel or Decide on an enabled item. With an item count of 0 no input
// is read and the loop has no exit, so the step lasts until another one replaces it.
QorCo cSelectBase::coActionSelect(QorCoArgs&) {
    onSelectStart();
    const uint32_t pad = uint32_t(player);
    for (;;) {
        const int32_t count = getItemCount();
        if (count != 0) {
            // The same number serves as the button id for the repeat check and as the stick axis.
            const uint32_t direction = uint32_t(getMoveDirection());
            if (isButtonTriggeredForWork(this, kDecideButton, pad)) {
                if (isItemEnabled(cursor)) {
                    playSound(HudParts::kDecideCue, HudParts::kMenuBank);
                    result = kDecided;
                    onDecide();
                    break;
                }
                playSound(HudParts::kErrorCue, HudParts::kMenuBank);
            } else if (isButtonTriggeredForWork(this, kCancelButton, pad)) {
                playSound(HudParts::kCancelCue, HudParts::kMenuBank);
                result = kCancelled;
                break;
            } else if (isButtonRepeatForWork(this, direction, pad)) {
                // The sign turns stick direction into list direction: the vertical lists use -1,
                // so a positive (up) value lowers the cursor.
                const int32_t step = int32_t(getMoveSign() * getStickAxisForWork(this, direction, pad));
                // Wraps at both ends; adding count keeps the sum from going negative. With count
                // 5, cursor 0 and step -1 give 4 % 5 = 4, cursor 4 and step 1 give 10 % 5 = 0.
                cursor = int32_t(uint32_t(count + cursor + step) % uint32_t(count));
                playSound(HudParts::kMoveCue, HudParts::kMenuBank);
                refresh();
            }
        }
        co_await qorNextFrame();
    }
    onSelectEnd();
    busy = 0;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// List selectors

cListSelect::cListSelect(int32_t style, int32_t renderPass, int32_t drivingPlayer, const Layout& layout)
    : cSelectBase(style, renderPass, drivingPlayer), layout_(layout) {
    // Two nodes are enough to place the whole column: the second only supplies the distance, and
    // further rows are stepped from the first.
    const QorVec3 first = layoutNode(layout.firstRow);
    rowStep = layoutNode(layout.secondRow).y - first.y;
    cursorAnchorLeft = layoutNode(layout.leftAnchor);
    cursorAnchorRight = layoutNode(layout.rightAnchor);
    createCursorPair();
    for (int32_t i = 0; i < layout.itemCount; ++i) {
        const uint32_t key = kFirstItemPart + uint32_t(i);
        createObjSeq(HudParts::kSpriteFile, getRenderPass(), key);
        playOnPart(layout.initialLabel, key);
        setObjSeqVisible(false, key);
        setPartPosition(key, first + QorVec3{0.0f, rowOffset(i), 0.0f});
    }
}

cListSelect::~cListSelect() = default;

// With fifthItemApart, row 3 sits at 3 steps and row 4 at 4.5. Items and cursor pair both use this
// offset, which keeps the marks level with their row.
float cListSelect::rowOffset(int32_t row) const {
    return float(row) * rowStep + (layout_.fifthItemApart && row > 3 ? rowStep * 0.5f : 0.0f);
}

void cListSelect::setListVisible(bool shown) {
    for (int32_t i = 0; i < layout_.itemCount; ++i) {
        setObjSeqVisible(shown, kFirstItemPart + uint32_t(i));
        setTextVisible(shown, kFirstItemText + uint32_t(i));
    }
    setTextVisible(shown, kTitleText);
    setCursorPairVisible(shown);
}

void cListSelect::onSelectStart() {
    setListVisible(true);
    playOnPart("Cursor", kLeftMarkPart);
    playOnPart("Cursor", kRightMarkPart);
}

void cListSelect::onSelectEnd() { setListVisible(false); }

// Redraws every item, since the former cursor isn't remembered. The offset counts from the
// anchors, so these have to belong to the first row.
void cListSelect::refresh() {
    placeCursorPair(cursorAnchorLeft, cursorAnchorRight, rowOffset(cursor));
    for (int32_t i = 0; i < layout_.itemCount; ++i) {
        const bool under = i == cursor;
        playOnPart(under ? layout_.onLabel : layout_.offLabel, kFirstItemPart + uint32_t(i));
        setTextColor(*this, kFirstItemText + uint32_t(i), under ? kSelectedColor : kOtherColor);
    }
}

void cListSelect::onDecide() {
    playOnPart("Cursor_Push", kLeftMarkPart);
    playOnPart("Cursor_Push", kRightMarkPart);
}

namespace {

cListSelect::Layout yesNoRows(const char* first, const char* second, const char* left, const char* right,
                              int32_t count) {
    return {first, second, left, right, count, "Window_YesNo_On", "Window_YesNo_Off", "Window_YesNo_On", false};
}

} // namespace

cEpisodeSelect::cEpisodeSelect(int32_t renderPass, int32_t drivingPlayer)
    : cListSelect(kStyleEpisode, renderPass, drivingPlayer,
                  {"List04", "List05", "Cursor07", "Cursor08", 5, "Window_EpisodeSelect_On", "Window_EpisodeSelect_Off",
                   "Window_EpisodeSelect_Off", true}) {}

cKessrinTypeSelect::cKessrinTypeSelect(int32_t renderPass, int32_t drivingPlayer)
    : cListSelect(kStyleKessrinType, renderPass, drivingPlayer, yesNoRows("List01", "List02", "Cursor01", "Cursor03", 3)) {}

cPlayerNumSelect::cPlayerNumSelect(int32_t renderPass, int32_t drivingPlayer)
    : cListSelect(kStylePlayerNumber, renderPass, drivingPlayer, yesNoRows("List08", "List09", "Cursor19", "Cursor21", 2)) {}

// Same rows and anchors as the player number select; only the style differs, by which the base
// picks the window labels.
cBossDifficaltySelect::cBossDifficaltySelect(int32_t renderPass, int32_t drivingPlayer)
    : cListSelect(kStyleBossDifficulty, renderPass, drivingPlayer,
                  yesNoRows("List08", "List09", "Cursor19", "Cursor21", 2)) {}

// ---------------------------------------------------------------------------------------------
// The difficulty select

cDifficultySelect::cDifficultySelect(int32_t renderPass, int32_t drivingPlayer)
    : cSelectBase(kStyleDifficulty, renderPass, drivingPlayer) {
    createObjSeq(HudParts::kSpriteFile, getRenderPass(), kFirstItemPart);
    playOnPart("Window_YesNo_On", kFirstItemPart);
    setObjSeqVisible(false, kFirstItemPart);
    setPartPosition(kFirstItemPart, layoutNode("List03"));
    createCursorPair();
    // Placed once: the marks stay beside the single item and refresh doesn't move them.
    placeCursorPair(layoutNode("Cursor05"), layoutNode("Cursor06"), 0.0f);
}

cDifficultySelect::~cDifficultySelect() = default;

// The first call creates the text part, later ones rewrite it. If creation fails the flag stays 0
// and the next call tries again.
void cDifficultySelect::setItemText(int32_t, const char* tableName, const char* key) {
    if (itemTextCreated == 0) {
        itemTextCreated = makeTableText(kFirstItemText, "BMPFont2.bfb", tableName, key, layoutNode("List03")) != nullptr;
        return;
    }
    setTextTable(tableName, kFirstItemText);
    setTableText(1, 0, key, kFirstItemText);
}

void cDifficultySelect::setMessageText(const char* tableName, const char* key) {
    if (messageTextCreated == 0) {
        messageTextCreated = makeTableText(kMessageText, "BMPFont.bfb", tableName, key, layoutNode("Window02")) != nullptr;
        return;
    }
    setTextTable(tableName, kMessageText);
    setTableText(1, 0, key, kMessageText);
}

void cDifficultySelect::setPartsVisible(bool shown) {
    setTextVisible(shown, kTitleText);
    setObjSeqVisible(shown, kSecondWindowPart);
    setObjSeqVisible(shown, kFirstItemPart);
    setCursorPairVisible(shown);
    setTextVisible(shown, kMessageText);
    setTextVisible(shown, kFirstItemText);
}

void cDifficultySelect::onSelectStart() {
    setPartsVisible(true);
    playOnPart("Cursor_LR", kLeftMarkPart);
    playOnPart("Cursor_LR", kRightMarkPart);
}

void cDifficultySelect::onSelectEnd() { setPartsVisible(false); }

// Moves nothing: the mark on the side the stick points to plays its push, and with a centred stick
// neither does.
void cDifficultySelect::refresh() {
    const float value = getStickAxisForWork(this, 0, uint32_t(player));
    if (value < 0.0f) startCursorPush(kLeftMarkPart, "Cursor_LR_Push", "Cursor_LR");
    else if (value > 0.0f) startCursorPush(kRightMarkPart, "Cursor_LR_Push", "Cursor_LR");
}

// ---------------------------------------------------------------------------------------------
// The character select

namespace {

// Each row takes two sequence parts: row 0 has 38 and its face 39, row 6 has 50 and 51.
uint32_t itemPart(int32_t i) { return cBase::kFirstItemPart + 2 * uint32_t(i); }
uint32_t facePart(int32_t i) { return itemPart(i) + 1; }
uint32_t nameText(int32_t i) { return itemPart(i); }

} // namespace

cCharacterSelect::cCharacterSelect(int32_t renderPass, int32_t drivingPlayer)
    : cSelectBase(kStyleCharacter, renderPass, drivingPlayer) {
    rowStep = layoutNode("List07").y - layoutNode("List06").y;
    cursorAnchorLeft = layoutNode("Cursor13");
    cursorAnchorRight = layoutNode("Cursor14");
    const QorVec3 facePosition = layoutNode("Face");
    for (int32_t i = 0; i < kCharacterCount; ++i) {
        // The row hangs on the List06 node, so its translation is relative to that node and
        // layoutRows can place the top row at 0.
        QorObjSeq* item = HudParts::createNodeSeq(*this, getRenderPass(), itemPart(i), kLayoutPart, hashName("List06"),
                                                  {0.0f, float(i) * rowStep, 0.0f});
        playOnPart("Window_CharacterSelect_Off", itemPart(i));
        setObjSeqVisible(false, itemPart(i));
        QorObjSeq* face = createObjSeq(HudParts::kSpriteFile, getRenderPass(), facePart(i));
        // Face and name follow the row through their parent, so scrolling moves just the row part.
        // Visibility is still set for each separately.
        face->QorObjParams::parent = item;
        face->localMatrix.setTranslation(facePosition);
        playOnPart(kCharacters[i].face, facePart(i));
        if (cTextPart* name = createTextSprite("BMPFont2.bfb", getRenderPass(), nameText(i))) {
            name->textParams().parent = item;
            name->setText(0, 1, kCharacters[i].name);
            name->textParams().localMatrix.setTranslation({-32.0f, 0.0f, 0.0f});
            name->setTextVisible(false);
        }
    }
    createCursorPair();
}

cCharacterSelect::~cCharacterSelect() = default;

uint32_t cCharacterSelect::characterOf(int32_t item) {
    return kCharacters[item >= 0 && item < kCharacterCount ? item : 0].character;
}

// With topRow 2 and visibleRows 4, items 2 to 5 count as shown.
bool cCharacterSelect::isRowShown(int32_t item) const {
    return item >= int32_t(topRow) && item <= int32_t(topRow + visibleRows) - 1;
}

// Has to run after each change of topRow. With topRow 2, row 2 lands at 0 and row 0 at -2 steps,
// where it is hidden.
void cCharacterSelect::layoutRows() {
    for (int32_t i = 0; i < kCharacterCount; ++i) {
        setPartPosition(itemPart(i), {0.0f, float(i - int32_t(topRow)) * rowStep, 0.0f});
        const bool shown = isRowShown(i);
        setObjSeqVisible(shown, itemPart(i));
        setObjSeqVisible(shown, facePart(i));
        setTextVisible(shown, nameText(i));
    }
}

void cCharacterSelect::onSelectStart() {
    setTextVisible(true, kTitleText);
    setCursorPairVisible(true);
    // The arrows are the layout's Cursor17 and Cursor18 nodes, added by the base constructor, and
    // show wherever the list stands.
    setObjSeqVisible(true, kUpArrowPart);
    setObjSeqVisible(true, kDownArrowPart);
    playOnPart("Cursor", kLeftMarkPart);
    playOnPart("Cursor", kRightMarkPart);
    playOnPart("Cursor_UpDown", kUpArrowPart);
    playOnPart("Cursor_UpDown", kDownArrowPart);
    layoutRows();
}

void cCharacterSelect::onSelectEnd() {
    for (int32_t i = 0; i < kCharacterCount; ++i) {
        setObjSeqVisible(false, itemPart(i));
        setObjSeqVisible(false, facePart(i));
        setTextVisible(false, nameText(i));
    }
    setTextVisible(false, kTitleText);
    setCursorPairVisible(false);
    setObjSeqVisible(false, kUpArrowPart);
    setObjSeqVisible(false, kDownArrowPart);
}

void cCharacterSelect::refresh() {
    const float value = getStickAxisForWork(this, 1, uint32_t(player));
    if (value > 0.0f) startCursorPush(kUpArrowPart, "Cursor_UpDown_Push", "Cursor_UpDown");
    else if (value < 0.0f) startCursorPush(kDownArrowPart, "Cursor_UpDown_Push", "Cursor_UpDown");
    // Moves topRow just far enough to keep the cursor in view. From topRow 0, cursor 4 gives 4 - 4
    // + 1 = 1, and wrapping from item 0 to 6 gives 3. The unsigned cast would make a negative
    // cursor huge.
    if (cursor >= 0) {
        if (uint32_t(cursor) < topRow) topRow = uint32_t(cursor);
        else if (uint32_t(cursor) > topRow + visibleRows - 1) topRow = uint32_t(cursor) - visibleRows + 1;
    }
    layoutRows();
    // The anchors belong to the top visible row, so the offset counts from topRow: cursor 4 with
    // topRow 1 is 3 steps.
    placeCursorPair(cursorAnchorLeft, cursorAnchorRight, float(cursor - int32_t(topRow)) * rowStep);
    for (int32_t i = 0; i < kCharacterCount; ++i) {
        const bool under = i == cursor;
        playOnPart(under ? "Window_CharacterSelect_On" : "Window_CharacterSelect_Off", itemPart(i));
        playOnPart(under ? kCharacters[i].face : kCharacters[i].darkFace, facePart(i));
        setTextColor(*this, nameText(i), under ? kSelectedColor : kOtherColor);
    }
}

void cCharacterSelect::onDecide() {
    playOnPart("Cursor_Push", kLeftMarkPart);
    playOnPart("Cursor_Push", kRightMarkPart);
}

// ---------------------------------------------------------------------------------------------
// The notice

cInitializeSystemData::cInitializeSystemData(int32_t renderPass, int32_t drivingPlayer)
    : cSelectBase(kStyleMessage, renderPass, drivingPlayer) {}

cInitializeSystemData::~cInitializeSystemData() = default;

// The text is created first because its laid-out height is needed for the shift: a height of 60
// moves it by 30. Without a text part there's nothing to shift.
void cInitializeSystemData::setMessageText(const char* tableName, const char* key) {
    if (makeTableText(kMessageText, "BMPFont.bfb", tableName, key, {}) == nullptr) return;
    getTextParams(kMessageText)->translate({0.0f, halfTextHeight(kMessageText), 0.0f});
}

void cInitializeSystemData::onSelectStart() { setTextVisible(true, kMessageText); }

// Without items the select loop never reaches onSelectEnd, so the message is hidden here.
void cInitializeSystemData::onClose() { setTextVisible(false, kMessageText); }

} // namespace HudPopup
