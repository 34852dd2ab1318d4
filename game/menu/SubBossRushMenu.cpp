/*
 * Runs the boss rush setup menu, a list of setting rows followed by a start row, and leaves the
 * chosen settings in words. The constructor turns the record into one value index per row, then
 * coSetup builds the scene from the nodes of one layout and raises setUp. startRun starts coRun,
 * which takes the pad, changes row and values with the stick and asks through coConfirm before it
 * ends with startChosen or returnChosen. The position tables filled in coSetup place the cursors
 * and markers afterwards, so setup has to finish before a run starts.
 */
#include "game/menu/SubBossRushMenu.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/menu/MenuParts.h"

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr const char* kSub = "Sub.osb";
constexpr const char* kFont = "BMPFont2.bfb";
constexpr const char* kTable = "BossRush.ttb";
constexpr const char* kCommonTable = "CommonText.ttb";
constexpr uint32_t kPlayer = 0;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kCancel = 9;
constexpr uint32_t kHorizontal = 0;
constexpr uint32_t kVertical = 1;
constexpr int32_t kGuidePriority = 4;
constexpr int32_t kPopupPass = 5;
constexpr int32_t kYes = 0;
constexpr int32_t kNo = 1;
constexpr uint32_t kTextPass = 2;
constexpr uint32_t kPass = 1;
// Parts made from layout nodes take consecutive numbers: four list nodes 27-30, six cursor nodes
// 31-36, five value nodes 37-41, then the guide at 42. A longer node list in coSetup would run
// into the next block unless the later starts move too.
constexpr uint32_t kFirstListNode = 27;
constexpr uint32_t kFirstCursorNode = 31;
constexpr uint32_t kFirstValueNode = 37;
constexpr uint32_t kGuideNodePart = 42;

constexpr MenuParts::Sound kMoveSound{0x8244d607, 0x8003};
constexpr MenuParts::Sound kDecideSound{0x996bd611, 0x8003};
constexpr MenuParts::Sound kCancelSound{0xec19c247, 0x8003};

// A row with two values leaves the third place null. Rows without a locked text repeat their guide
// key, so guideKey needs no special case.
struct Row {
    const char* name;
    const char* values[3];
    const char* guide;
    const char* lockedGuide;
};
constexpr Row kRows[cSubBossRushMenu::kRowCount] = {
    {"2P_MODE", {"2P_MODE_1P", "2P_MODE_2P", nullptr}, "GUIDE_MULTI", "GUIDE_MULTI"},
    {"STYLE", {"STYLE_CASUAL", "STYLE_VETERAN", "STYLE_LEGEND_HUNTER"}, "GUIDE_STYLE", "GUIDE_STYLE"},
    {"DIFFICULTY", {"DIFFICULTY_NORMAL", "DIFFICULTY_HARD", nullptr}, "GUIDE_DIFFICULTY",
     "GUIDE_DIFFICULTY_UNRELEASE"},
    {"PL_TYPE", {"PL_TYPE_INITIAL", "PL_TYPE_ULTIMATE", nullptr}, "GUIDE_PL_TYPE", "GUIDE_PL_TYPE_UNRELEASE"},
    {"ITEM_MODE", {"ITEM_MODE_LIMITED", "ITEM_MODE_UNLIMITED", nullptr}, "GUIDE_ITEM_MODE",
     "GUIDE_ITEM_MODE_UNRELEASE"},
    {"WP_MODE", {"WP_MODE_LIMITED", "WP_MODE_UNLIMITED", nullptr}, "GUIDE_WP_MODE", "GUIDE_WP_MODE_UNRELEASE"},
    {"START", {nullptr, nullptr, nullptr}, "GUIDE_START", "GUIDE_START"},
};

using MenuParts::seqLabels;
using Triple = MenuParts::SeqLabels;
constexpr Triple kShortOn = seqLabels("Select_Short_On_In", "Select_Short_On_Out", "Select_Short_On");
constexpr Triple kShortOff = seqLabels("Select_Short_Off_In", "Select_Short_Off_Out", "Select_Short_Off");
constexpr Triple kLongOn = seqLabels("Select_Long_On_In", "Select_Long_On_Out", "Select_Long_On");
constexpr Triple kLongOff = seqLabels("Select_Long_Off_In", "Select_Long_Off_Out", "Select_Long_Off");
constexpr Triple kBossRush = seqLabels("BossRush_In", "BossRush_Out", "BossRush");
constexpr Triple kWallPaper = seqLabels("WallPaper01_In", "WallPaper01_Out", "WallPaper01");
constexpr uint32_t kCursorLabel = hashNameConst("Cursor");
constexpr uint32_t kCursorLR = hashNameConst("Cursor_LR");
constexpr uint32_t kCursorPush = hashNameConst("Cursor_Push");

// The record's word of a row: row 0 the players, rows 1-5 the five settings in order.
int32_t recordWord(const BossRushMenuRecord& record, int32_t row) {
    const int32_t words[cSubBossRushMenu::kSettingRows] = {record.players,  record.style,    record.difficulty,
                                                           record.playerType, record.itemMode, record.weaponPointMode};
    return words[row];
}
// The word that means no choice has been recorded, one past the row's last value: 3 for the three
// styles, 2 elsewhere. It has to follow valueCount when a row gains a value.
constexpr int32_t kUnset[cSubBossRushMenu::kSettingRows] = {2, 3, 2, 2, 2, 2};

QorVec3 nodePosition(const cWork& work, const char* node) {
    QorVec3 out;
    work.getObjSeqNodePosition(out, hashName(node), cSubBossRushMenu::kLayoutPart);
    return out;
}

void placePart(cWork& work, uint32_t part, const QorVec3& position) {
    if (QorMatrix* m = work.getObjSeqParams(part)) m->setTranslation(position);
}

void placeMirrored(cWork& work, uint32_t part, const QorVec3& position) {
    if (QorMatrix* m = work.getObjSeqParams(part)) {
        m->setScaling(QorVec3(-1.0f, 1.0f, 1.0f));
        m->translate(position);
    }
}

} // namespace

cSubBossRushMenu::cSubBossRushMenu(const BossRushMenuRecord& menuRecord) : record(menuRecord) {
    // An unset word leaves the row's initial value alone, while any other word outside the range
    // falls back to 0: for a released style row 2 is kept, 3 is skipped and 7 becomes 0. The loop
    // comes before coSetup is started because setup places the markers by values.
    for (int32_t r = 0; r < kSettingRows; ++r) {
        const int32_t word = recordWord(record, r);
        // A row not yet released stays on its first value: its setting cannot be chosen blind.
        if (word != kUnset[r] && isReleased(r)) values[r] = (word >= 0 && word < valueCount(r)) ? word : 0;
    }
    startCo<&cSubBossRushMenu::coSetup>(this, 1);
}

// A menu ended in the middle of its run leaves no entry that would keep the pad from the screen
// below.
cSubBossRushMenu::~cSubBossRushMenu() { removeWorkFromList(this, kPlayer); }

cSubBossRushMenu* cSubBossRushMenu::create(const BossRushMenuRecord* menuRecord) {
    return new cSubBossRushMenu(menuRecord != nullptr ? *menuRecord : BossRushMenuRecord{});
}

int32_t cSubBossRushMenu::valueCount(int32_t menuRow) { return menuRow == 1 ? 3 : 2; }

// The start row counts as released, negative rows do not, and the order of the tests keeps the
// index into released within the setting rows.
bool cSubBossRushMenu::isReleased(int32_t menuRow) const {
    return menuRow >= kStartRow || (menuRow >= 0 && record.released[menuRow] != 0);
}

const char* cSubBossRushMenu::guideKey(int32_t menuRow) const {
    if (menuRow < 0 || menuRow > kStartRow) return kRows[kStartRow].lockedGuide;
    return isReleased(menuRow) ? kRows[menuRow].guide : kRows[menuRow].lockedGuide;
}

// Two-value rows use the outer columns only: value 1 of such a row sits in column 2, and column 1
// stays free for the question mark of a locked row. Arguments out of range give a default vector.
QorVec3 cSubBossRushMenu::getValuePosition(int32_t value, int32_t menuRow) const {
    if (value < 0 || value > 2 || menuRow < 0 || menuRow >= kSettingRows) return QorVec3();
    if (menuRow == 1) return valuePositions[value][1];
    return valuePositions[value == 0 ? 0 : 2][menuRow];
}

void cSubBossRushMenu::startRun() {
    running = true;
    startCo<&cSubBossRushMenu::coRun>(this, 1);
}


// Builds everything in one go without waiting for a frame. The order matters: the layout plays
// before its nodes are read, positions are computed before cursors, markers and texts use them,
// and setUp comes last.
QorCo cSubBossRushMenu::coSetup(QorCoArgs&) {
    createObjSeq("WallPaper.osb", 0, kWallPaperPart);
    MenuParts::addSeqFade(*this, fades, kWallPaperPart, kWallPaper);
    createObjSeq(kSub, kPass, kLayoutPart);
    playObjSeq(hashNameConst("Layout_BossRush"), kLayoutPart);
    const char* listNodes[4] = {"List01", "List02", "List03", "List06"};
    for (uint32_t i = 0; i < 4; ++i) {
        addObjSeqNodePart(kLayoutPart, hashName(listNodes[i]), kFirstListNode + i);
        setObjSeqVisible(false, kFirstListNode + i);
    }
    const QorVec3 a = nodePosition(*this, "List01");
    const QorVec3 b = nodePosition(*this, "List02");
    const QorVec3 c = nodePosition(*this, "List03");
    const QorVec3 d = nodePosition(*this, "List06");
    // Only two nodes of each box column are read, and the rest follow by equal steps. With List01
    // at y 100 and List02 at y 70 the step is -30, so the short box of row 3 lies at 100 - 90 =
    // 10.
    const float dyShort = b.y - a.y;
    const float dyLong = d.y - c.y;
    for (int32_t w = 0; w < kSettingRows; ++w) {
        const bool current = w == row;
        createObjSeq(kSub, kPass, kShortBoxPart + uint32_t(w));
        placePart(*this, kShortBoxPart + uint32_t(w), QorVec3(a.x, a.y + float(w) * dyShort, a.z));
        shortFades[w] = MenuParts::addSeqFade(*this, fades, kShortBoxPart + uint32_t(w), current ? kShortOn : kShortOff);
        createObjSeq(kSub, kPass, kLongBoxPart + uint32_t(w));
        placePart(*this, kLongBoxPart + uint32_t(w), QorVec3(c.x, c.y + float(w) * dyLong, c.z));
        longFades[w] = MenuParts::addSeqFade(*this, fades, kLongBoxPart + uint32_t(w), current ? kLongOn : kLongOff);
    }
    addObjSeqNodePart(kLayoutPart, hashNameConst("Start"), kStartPart);
    startFade = MenuParts::addSeqFade(*this, fades, kStartPart, kShortOff);
    const char* cursorNodes[6] = {"List01_Cursor_Left",  "List01_Cursor_Right", "List02_Cursor_Left",
                                  "List02_Cursor_Right", "Start_Cursor_Left",   "Start_Cursor_Right"};
    for (uint32_t i = 0; i < 6; ++i) {
        addObjSeqNodePart(kLayoutPart, hashName(cursorNodes[i]), kFirstCursorNode + i);
        setObjSeqVisible(false, kFirstCursorNode + i);
    }
    for (uint32_t part : {kLeftCursorPart, kRightCursorPart}) {
        createObjSeq(kSub, kPass, part);
        playObjSeq(kCursorLabel, part);
        setObjSeqVisible(false, part);
    }
    // The node names alternate left and right, so side picks entries 0, 2 and 4 or 1, 3 and 5. The
    // start row does not follow the spacing of the setting rows and takes its own node.
    for (int side = 0; side < 2; ++side) {
        const QorVec3 first = nodePosition(*this, cursorNodes[side]);
        const QorVec3 second = nodePosition(*this, cursorNodes[2 + side]);
        const QorVec3 start = nodePosition(*this, cursorNodes[4 + side]);
        QorVec3* out = side == 0 ? leftCursor : rightCursor;
        for (int32_t j = 0; j < kSettingRows; ++j) out[j] = first + QorVec3(0.0f, float(j) * (second.y - first.y), 0.0f);
        out[kStartRow] = start;
    }
    setCursorRow(row);
    const char* valueNodes[5] = {"List01_Cursor_Left01", "List01_Cursor_Left02", "List01_Cursor_Left03",
                                 "List02_Cursor_Left01", "List02_Cursor_Left03"};
    QorVec3 v[5];
    for (uint32_t i = 0; i < 5; ++i) {
        addObjSeqNodePart(kLayoutPart, hashName(valueNodes[i]), kFirstValueNode + i);
        setObjSeqVisible(false, kFirstValueNode + i);
        v[i] = nodePosition(*this, valueNodes[i]);
    }
    // The step is the y distance between the nodes of the first two rows. v[3] and v[4] belong to
    // the second row, so they go back one step before being multiplied out: with v[0].y 10 and
    // v[3].y 40, row 2 lies at (40 - 30) + 2 * 30 = 70.
    const QorVec3 step(0.0f, v[3].y - v[0].y, 0.0f);
    for (int32_t j = 0; j < kSettingRows; ++j) {
        if (j == 1) {
            for (int k = 0; k < 3; ++k) valuePositions[k][1] = v[k] + step;
            continue;
        }
        valuePositions[0][j] = (v[3] - step) + step * float(j);
        valuePositions[1][j] = v[1] + step * float(j);
        valuePositions[2][j] = (v[4] - step) + step * float(j);
    }
    for (int32_t r = 0; r < kSettingRows; ++r) {
        createObjSeq(kSub, kPass, kMarkerPart + uint32_t(r));
        playObjSeq(kCursorLR, kMarkerPart + uint32_t(r));
        placeValueMarker(kMarkerPart + uint32_t(r), getValuePosition(values[r], r));
        setObjSeqVisible(false, kMarkerPart + uint32_t(r));
    }
    createTexts();
    addObjSeqNodePart(kLayoutPart, hashNameConst("Guide"), kGuideNodePart);
    setObjSeqVisible(false, kGuideNodePart);
    MenuParts::createSeqAtNode(*this, "GraphicText.osb", 3, kTitlePart, kLayoutPart, hashNameConst("Title"));
    MenuParts::addSeqFade(*this, fades, kTitlePart, kBossRush);
    auto* line = new HudTitleGuide::cGuide(kGuidePriority, kTable);
    addChildWork(line, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Guide")));
    line->setText("GUIDE_STYLE", true);
    guide = line;
    setUp = true;
    co_return;
}

// Makes each name and value text once; later changes of value move the marker and leave the texts
// as they are. A sprite that cannot be created is skipped together with its fade.
void cSubBossRushMenu::createTexts() {
    auto makeText = [this](uint32_t key, const QorVec3& at, const char* text, bool shown) {
        if (createTextSprite(kFont, kTextPass, key) == nullptr) return;
        setTextTable(kTable, key);
        setTableText(0, 0, text, key);
        if (QorMatrix* m = getTextParams(key)) m->setTranslation(at);
        setTextVisible(shown, key);
        MenuParts::addPalFade(*this, fades, MenuParts::textParams(*this, key), gPalFadeInFull, gPalFadeOutFull);
    };
    const QorVec3 valueOffset(5.0f, 4.0f, 0.0f);
    for (int32_t r = 0; r < kRowCount; ++r) {
        const QorVec3 offset = r == kStartRow ? QorVec3(43.0f, 3.5f, 0.0f) : QorVec3(22.0f, 3.5f, 0.0f);
        makeText(kNameText + uint32_t(r), leftCursor[r] + offset, isReleased(r) ? kRows[r].name : "QUESTION", true);
    }
    for (int32_t r = 0; r < kSettingRows; ++r) {
        const int32_t count = valueCount(r);
        for (int32_t k = 0; k < count; ++k) {
            if (isReleased(r)) {
                makeText(valueText(r, k), getValuePosition(k, r) + valueOffset, kRows[r].values[k], true);
            } else {
                // One question mark in the middle column.
                makeText(valueText(r, k), valuePositions[1][r] + valueOffset, "QUESTION", k == 0);
            }
        }
    }
}

// Playing the hold label changes the picture now; the fades carry labels of their own, so they are
// switched along with it. Otherwise a later fade would use the labels of the row's former state.
void cSubBossRushMenu::refreshRowHighlights() {
    for (int32_t w = 0; w < kSettingRows; ++w) {
        const bool current = w == row;
        playObjSeq(current ? kShortOn.hold : kShortOff.hold, kShortBoxPart + uint32_t(w));
        playObjSeq(current ? kLongOn.hold : kLongOff.hold, kLongBoxPart + uint32_t(w));
        MenuParts::setSeqLabels(shortFades[w].get(), current ? kShortOn : kShortOff);
        MenuParts::setSeqLabels(longFades[w].get(), current ? kLongOn : kLongOff);
    }
    const bool onStart = row == kStartRow;
    playObjSeq(onStart ? kShortOn.hold : kShortOff.hold, kStartPart);
    MenuParts::setSeqLabels(startFade.get(), onStart ? kShortOn : kShortOff);
}

void cSubBossRushMenu::setCursorRow(int32_t menuRow) {
    if (menuRow < 0 || menuRow > kStartRow) return;
    placePart(*this, kLeftCursorPart, leftCursor[menuRow]);
    placeMirrored(*this, kRightCursorPart, rightCursor[menuRow]);
}

void cSubBossRushMenu::placeValueMarker(uint32_t part, const QorVec3& position) { placeMirrored(*this, part, position); }

void cSubBossRushMenu::showValueMarkers(bool show) {
    for (int32_t r = 0; r < kSettingRows; ++r) setObjSeqVisible(show && isReleased(r), kMarkerPart + uint32_t(r));
}

void cSubBossRushMenu::setGuideText(int32_t menuRow) {
    if (guide) guide->setText(guideKey(menuRow), true);
}

// An axis below -0.5 goes to the next row and every other reading to the previous one, so this
// relies on coRun calling it only after a vertical repeat. Both ends wrap: with seven rows, going
// back from row 0 gives (0 + 7 - 1) % 7 = 6.
void cSubBossRushMenu::moveRow() {
    const float axis = getStickAxisForWork(this, kVertical, kPlayer);
    const int32_t before = row;
    row = axis < -0.5f ? (row + 1) % kRowCount : (row + kRowCount - 1) % kRowCount;
    if (row == before) return;
    MenuParts::playSound(*this, kMoveSound);
    setCursorRow(row);
    refreshRowHighlights();
    setGuideText(row);
}

void cSubBossRushMenu::changeValue() {
    if (row < 0 || row >= kSettingRows) return;
    // A row not yet released has no values to choose from.
    if (!isReleased(row)) return;
    if (!isDirectionPressedForWork(this, kHorizontal, kPlayer)) return;
    const float axis = getStickAxisForWork(this, kHorizontal, kPlayer);
    int32_t& value = values[row];
    const int32_t before = value;
    // Values stop at both ends instead of wrapping. Any axis not above 0 lowers the value, so the
    // direction test before it is what keeps an idle stick from changing the setting.
    if (axis > 0.0f) {
        if (value < valueCount(row) - 1) ++value;
    } else if (value > 0) {
        --value;
    }
    if (value == before) return;
    MenuParts::playSound(*this, kMoveSound);
    placeValueMarker(kMarkerPart + uint32_t(row), getValuePosition(value, row));
}

// Takes the question box through open, select and close, waiting after each until it is idle. The
// answer goes through args.yes to a local of coRun, which stays alive while coRun is suspended on
// this call. It starts as false, so a box that is missing or disappears on the way counts as No.
QorCo cSubBossRushMenu::coConfirm(QorCoArgscoConfirm& args) {
    *args.yes = false;
    HudPopup::cYesNo* question = popup.get();
    if (question == nullptr) co_return;
    question->setMessageText(kTable, args.message);
    question->open();
    while (popup && popup->isBusy()) co_await qorNextFrame();
    if (popup) popup->select(kNo);
    while (popup && popup->isBusy()) co_await qorNextFrame();
    if (popup) popup->close();
    while (popup && popup->isBusy()) co_await qorNextFrame();
    *args.yes = popup && popup->result == HudPopup::cBase::kDecided && popup->cursor == kYes;
    co_return;
}

QorCo cSubBossRushMenu::coRun(QorCoArgs&) {
    auto* question = new HudPopup::cYesNo(HudPopup::cBase::kStyleYesNo, kPopupPass, int32_t(kPlayer));
    addChildWork(question, nullptr);
    question->setItemText(kYes, kCommonTable, "POPUP_YES");
    question->setItemText(kNo, kCommonTable, "POPUP_NO");
    popup = question;
    setCursorRow(row);
    setGuideText(row);
    setObjSeqVisible(true, kLeftCursorPart);
    setObjSeqVisible(true, kRightCursorPart);
    showValueMarkers(true);
    addWorkToList(this, kPlayer);
    // However the run ends, stopped from outside too, the question goes and the pad goes back
    // to the screen below.
    auto cleanup = co_await qorCleanup([this] {
        if (popup) popup->requestEnd();
        popup = nullptr;
        removeWorkFromList(this, kPlayer);
        running = false;
    });
    for (;;) {
        // The wait stands first so that continue also lets a frame pass; without it, Decide on a
        // setting row would test the same press again without end. Values change only when no
        // button or vertical repeat applies.
        co_await qorNextFrame();
        bool yes = false;
        if (isButtonTriggeredForWork(this, kDecide, kPlayer)) {
            if (row != kStartRow) continue;
            MenuParts::playSound(*this, kDecideSound);
            co_await qorCall<&cSubBossRushMenu::coConfirm>(this, "START_MESSAGE", &yes);
            if (yes) {
                startChosen = true;
                break;
            }
        } else if (isButtonTriggeredForWork(this, kCancel, kPlayer)) {
            MenuParts::playSound(*this, kCancelSound);
            co_await qorCall<&cSubBossRushMenu::coConfirm>(this, "RETURN_TITLE", &yes);
            if (yes) {
                returnChosen = true;
                break;
            }
        } else if (isButtonRepeatForWork(this, kVertical, kPlayer)) {
            moveRow();
        } else {
            changeValue();
        }
    }
    // words has its own order: the players go to index 5, the style to 0, and rows 2 to 5 move
    // down one place. Values 1, 2, 0, 1, 0, 1 for rows 0 to 5 become 2, 0, 1, 0, 1, 1. A return to
    // the title leaves words as it was.
    if (startChosen) {
        if (values[0] < 2) words[5] = values[0];
        if (values[1] < 3) words[0] = values[1];
        for (int32_t r = 2; r < kSettingRows; ++r) {
            if (values[r] < 2) words[r - 1] = values[r];
        }
        // The cursors play their push to the end before they are hidden; a return skips this and
        // hides them at once.
        playObjSeq(kCursorPush, kLeftCursorPart);
        playObjSeq(kCursorPush, kRightCursorPart);
        while (!MenuParts::hasSeqEnded(*this, kLeftCursorPart)) co_await qorNextFrame();
        while (!MenuParts::hasSeqEnded(*this, kRightCursorPart)) co_await qorNextFrame();
    }
    setObjSeqVisible(false, kLeftCursorPart);
    setObjSeqVisible(false, kRightCursorPart);
    showValueMarkers(false);
    // On this path running falls only after the choice and words have been written, so a caller
    // that waits for it reads finished results.
    co_return;
}
