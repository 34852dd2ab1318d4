/*
 * Builds and runs the two pages on which inputs are reassigned, one for the keyboard and one for
 * the pads. The base class lays out the rows and drives three actions as coroutines: open, select
 * and close. The derived pages supply what differs: reading the assignments into the cells,
 * detecting a new press and writing it to the options. Each start method sets the busy bit and its
 * coroutine clears it when finished, so an owner can wait on isBusy() between actions. During
 * select, per-column bits in state hand a column over from the page loop to a separate capture
 * coroutine and back, which lets both columns be at different stages.
 */
#include "game/menu/OptionPages.h"

#include "engine/app/QorSInputEng.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/app/SystemData.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cFontLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/KeyAssignment.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"
#include "game/menu/OptionItems.h"

namespace SubOption {

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr uint32_t kLayoutPart = 0;
constexpr uint32_t kRowPass = 2;
constexpr uint32_t kGroupInput = 96;
// Part numbers share one space: layout nodes lie below 26, row frames start at 26, first cells at
// 38 and second cells at 50. Those three blocks are kMaxRows (12) apart, so raising the row limit
// without moving them would make rows overwrite each other's parts.
constexpr uint32_t kFirstHeaderPart = 18;
// The player whose keys the keyboard holds.
constexpr uint32_t kKeyboardPlayer = 0;

using MenuParts::SeqLabels;
// Index 0 is the row without a cursor and index 1 the row with one. The labels in a triple stand
// in the order in, out, steady.
constexpr SeqLabels kFrame[2] = {
    {MenuLabels::kKeySelectOffIn, MenuLabels::kKeySelectOffOut, MenuLabels::kKeySelectOff},
    {MenuLabels::kKeySelectOnIn, MenuLabels::kKeySelectOnOut, MenuLabels::kKeySelectOn}};
// The first index is the column, the second is 0 for off and 1 for on, as in kFrame.
constexpr SeqLabels kCell[2][2] = {
    {{MenuLabels::kKeyController1POffIn, MenuLabels::kKeyController1POffOut, MenuLabels::kKeyController1POff},
     {MenuLabels::kKeyController1POnIn, MenuLabels::kKeyController1POnOut, MenuLabels::kKeyController1POn}},
    {{MenuLabels::kKeyController2POffIn, MenuLabels::kKeyController2POffOut, MenuLabels::kKeyController2POff},
     {MenuLabels::kKeyController2POnIn, MenuLabels::kKeyController2POnOut, MenuLabels::kKeyController2POn}}};
constexpr SeqLabels kHeaders[2] = {
    {MenuLabels::kKeyController1PIn, MenuLabels::kKeyController1POut, MenuLabels::kKeyController1P},
    {MenuLabels::kKeyController2PIn, MenuLabels::kKeyController2POut, MenuLabels::kKeyController2P}};
constexpr uint32_t kInputLabel[2] = {MenuLabels::kKeyController1PInput, MenuLabels::kKeyController2PInput};
constexpr uint32_t kOnLabel[2] = {MenuLabels::kKeyController1POn, MenuLabels::kKeyController2POn};

constexpr const char* kKeyRowTexts[KeyAssignment::kKeyRows] = {
    "CONFIG_UP",          "CONFIG_LEFT",          "CONFIG_DOWN",         "CONFIG_RIGHT",
    "CONFIG_ATTACK",      "CONFIG_JUMP",          "CONFIG_DASH",         "CONFIG_SUBWEAPON",
    "CONFIG_CCHANGE_RIGHT", "CONFIG_CCHANGE_LEFT", "CONFIG_DECIDE",       "CONFIG_CANCEL"};
constexpr const char* kPadRowTexts[KeyAssignment::kPadRows] = {
    "CONFIG_ATTACK",        "CONFIG_JUMP",         "CONFIG_DASH",   "CONFIG_SUBWEAPON",
    "CONFIG_CCHANGE_RIGHT", "CONFIG_CCHANGE_LEFT", "CONFIG_DECIDE", "CONFIG_CANCEL"};

// True just on the frame a code goes down, so a held input counts once. The range test comes first
// because callers may pass codes that have no slot in the state arrays.
bool newlyDown(const QorInputDevice& device, uint32_t code) {
    return code < QorInputDevice::kCodeCount && device.current[code] != 0 && device.previous[code] == 0;
}

SystemData::cSystemData* systemData() { return SystemData::cSystemData::instance(); }

// Null while no application exists, so callers must test the result before using it.
cConfig* config() {
    sApplication* application = sApplication::instance();
    return application != nullptr ? application->config.get() : nullptr;
}

} // namespace

// The row count is clamped to kMaxRows because the fade arrays have that fixed size. rowTexts must
// hold at least as many entries as the clamped count.
cHudKeyConfigBase::cHudKeyConfigBase(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine,
                                     int32_t player, uint32_t rows, uint32_t layoutLabel, bool both,
                                     const char* const* rowTexts)
    : title(titleLine), guide(guideLine), rowCount(rows < kMaxRows ? rows : kMaxRows), twoColumns(both) {
    createWord1 = player;
    createObjSeq(kOptionSprites, 1, kLayoutPart);
    // The layout has to be playing its label before node positions are read from it below.
    playObjSeq(layoutLabel, kLayoutPart);
    QorVec3 first, second;
    getObjSeqNodePosition(first, hashNameConst("List01_01"), kLayoutPart);
    getObjSeqNodePosition(second, hashNameConst("List01_02"), kLayoutPart);
    // The distance between the layout's first two list nodes gives the spacing of all rows. If
    // they lie 24 units apart, row 3 is placed 72 units from the first.
    rowPitch = second.y - first.y;
    struct NodePart {
        uint32_t key;
        const char* node;
    };
    // These nodes are given part numbers so that they can be hidden: the rows created below take
    // the place of the layout's own list entries. Cursors and column headers are shown again
    // later, by the select and open actions.
    const NodePart common[] = {{1, "Title"}, {2, "Guide"}, {20, "List01_01"}, {21, "List01_02"},
                               {22, "List02_01"}, {23, "List02_02"}};
    const NodePart oneColumn[] = {{8, "Cursor01"}, {9, "Cursor02"}};
    const NodePart twoColumn[] = {{8, "Cursor_L01"}, {9, "Cursor_L02"}, {10, "Cursor_R01"}, {11, "Cursor_R02"},
                                  {24, "List03_01"}, {25, "List03_02"}, {18, "1P"},         {19, "2P"}};
    auto registerParts = [this](const NodePart* parts, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            addObjSeqNodePart(kLayoutPart, hashName(parts[i].node), parts[i].key);
            setObjSeqVisible(false, parts[i].key);
        }
    };
    registerParts(common, std::size(common));
    if (twoColumns) {
        registerParts(twoColumn, std::size(twoColumn));
    } else {
        registerParts(oneColumn, std::size(oneColumn));
    }
    const char* columnNodes[3] = {"List01_01", "List02_01", "List03_01"};
    for (uint32_t i = 0; i < rowCount; ++i) {
        const QorVec3 at(0.0f, float(i) * rowPitch, 0.0f);
        const uint32_t keys[3] = {kRowFramePart + i, kFirstCellPart + i, kSecondCellPart + i};
        // Slot 0 is the row frame, 1 the first cell and 2 the second cell. The one-column page
        // stops before slot 2, so it creates nothing at List03_01.
        for (int k = 0; k < (twoColumns ? 3 : 2); ++k) {
            const uint32_t node = hashName(columnNodes[k]);
            // Each row is created at the first row's node and then shifted by its offset, so the
            // layout needs no node for each of the rows.
            MenuParts::createSeqAtNode(*this, kOptionSprites, kRowPass, keys[k], kLayoutPart, node);
            if (QorMatrix* m = getObjSeqParams(keys[k])) m->setTranslation(at);
            if (MenuParts::createTextAtNode(*this, kOptionFont, kOptionTextPass, keys[k], kLayoutPart, node) != nullptr) {
                setTextTable(kOptionTable, keys[k]);
                // Just the row's name comes from the text table here. Cell texts are left to
                // refreshColumn, which is virtual and would resolve to the base's empty body if
                // called from this constructor.
                if (k == 0) setTableText(1, 1, rowTexts[i], keys[k]);
                if (QorMatrix* m = getTextParams(keys[k])) m->setTranslation(at);
                setTextVisible(false, keys[k]);
            }
        }
        rowFrameFades[i] = MenuParts::addSeqFade(*this, fades, kRowFramePart + i, kFrame[0]);
        rowTextFades[i] = MenuParts::addTextFade(*this, fades, kRowFramePart + i);
        // On the one-column page the second column's fade pointers stay null, so loops over
        // cellFades must stop at columns().
        for (int c = 0; c < columns(); ++c) {
            cellFades[c][i] = MenuParts::addSeqFade(*this, fades, cellPart(c, i), kCell[c][0]);
            cellTextFades[c][i] = MenuParts::addTextFade(*this, fades, cellPart(c, i));
        }
    }
    if (twoColumns) {
        // The header fades are not kept in members; they are reached through the shared fades list
        // when the page opens and closes.
        for (int c = 0; c < 2; ++c) MenuParts::addSeqFade(*this, fades, kFirstHeaderPart + uint32_t(c), kHeaders[c]);
    }
    // Gives the rows their starting labels and colours without starting a fade, with both cursors
    // on row 0.
    for (int c = 0; c < columns(); ++c) updateCursor(c, false);
}

cHudKeyConfigBase::~cHudKeyConfigBase() = default;

void cHudKeyConfigBase::setTitleText(const char* key) {
    if (title) title->setText(key, true);
}

void cHudKeyConfigBase::setGuideText(const char* text, bool fromTable) {
    if (guide) guide->setText(text, fromTable);
}

// Yields an empty string when the guide is gone, its text part is not a cTextSprite, or the lookup
// leaves no text. The null test matters because a std::string must not be built from a null
// pointer.
std::string cHudKeyConfigBase::guideTableText(const char* key) const {
    QorKEMString out;
    if (guide) {
        if (auto* sprite = dynamic_cast<cTextSprite*>(guide->getTextSprite(HudTitleGuide::cBase::kTextPart))) {
            sprite->getTableText(out, key);
        }
    }
    return out.getCStr() != nullptr ? std::string(out.getCStr()) : std::string();
}

// Brings the cursor part and all rows into line with cursorRows, which the caller must have
// updated first. It goes over every row rather than tracking the old position, so the row just
// left is switched off by the same pass.
void cHudKeyConfigBase::updateCursor(int column, bool animate) {
    if (QorMatrix* m = getObjSeqParams(cursorPart(column))) {
        m->setTranslation(QorVec3(0.0f, float(cursorRows[column]) * rowPitch, 0.0f));
    }
    for (uint32_t row = 0; row < rowCount; ++row) {
        const bool cell = row == cursorRows[column];
        MenuParts::setSeqLabels(cellFades[column][row].get(), kCell[column][cell ? 1 : 0]);
        MenuParts::setTextColours(cellTextFades[column][row].get(), cell);
        // The frame belongs to both columns and stays lit while either cursor is on it. With
        // cursors on rows 2 and 5, moving column 0 to row 3 leaves frames 3 and 5 lit. Without the
        // twoColumns test, row 0 would stay lit on the keyboard page, where cursorRows[1] remains
        // 0.
        const bool frame = row == cursorRows[0] || (twoColumns && row == cursorRows[1]);
        MenuParts::setSeqLabels(rowFrameFades[row].get(), kFrame[frame ? 1 : 0]);
        MenuParts::setTextColours(rowTextFades[row].get(), frame);
        if (animate) {
            // The casts give the two fade types one common pointer type, which the braced list
            // needs. Null entries are skipped.
            for (FadeComponent::cBase* fade :
                 {static_cast<FadeComponent::cBase*>(cellFades[column][row].get()),
                  static_cast<FadeComponent::cBase*>(cellTextFades[column][row].get()),
                  static_cast<FadeComponent::cBase*>(rowFrameFades[row].get()),
                  static_cast<FadeComponent::cBase*>(rowTextFades[row].get())}) {
                if (fade != nullptr) fade->fadeIn(true);
            }
        }
    }
}

// The busy bit is set here and not in the coroutine, so isBusy() is already true when this call
// returns. The other two start methods do the same.
void cHudKeyConfigBase::startActionOpen() {
    state |= kBusy;
    switchAction<&cHudKeyConfigBase::coActionOpen>(this);
}

void cHudKeyConfigBase::startActionSelect() {
    state |= kBusy;
    switchAction<&cHudKeyConfigBase::coActionSelect>(this);
}

void cHudKeyConfigBase::startActionClose() {
    state |= kBusy;
    switchAction<&cHudKeyConfigBase::coActionClose>(this);
}

// Texts are set before the title and guide open, and the rows follow one frame later. The action
// ends once every fade has finished.
QorCo cHudKeyConfigBase::coActionOpen(QorCoArgs&) {
    addWorkToList(this, 0);
    addWorkToList(this, 1);
    setTitleText(getTitleKey());
    showNormalGuide();
    if (title) title->open(true);
    if (guide) guide->open(true);
    co_await qorNextFrame();
    for (uint32_t row = 0; row < rowCount; ++row) {
        setTextVisible(true, kRowFramePart + row);
        for (int c = 0; c < columns(); ++c) setTextVisible(true, cellPart(c, row));
    }
    // Filling the cells in the same step that makes them visible, with no frame wait between,
    // means no frame shows them without their assignments.
    refreshColumn(0);
    if (twoColumns) {
        setObjSeqVisible(true, kFirstHeaderPart);
        setObjSeqVisible(true, kFirstHeaderPart + 1);
        refreshColumn(1);
    }
    // The row fades run alongside those of the title and guide, so the three waits below last as
    // long as the slowest of them, not their sum. Each pointer is tested every frame because it is
    // weak and its target may go away during the wait.
    FadeComponent::fadeInAll(fades, false);
    while (title && title->isBusy()) co_await qorNextFrame();
    while (guide && guide->isBusy()) co_await qorNextFrame();
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    endAction();
    co_return;
}

// The page loop. Column c listens to input index c, and each frame a column does one thing: wait
// for its capture, or handle decide, cancel, defaults or movement, in that order of priority.
QorCo cHudKeyConfigBase::coActionSelect(QorCoArgs&) {
    for (int c = 0; c < columns(); ++c) {
        setObjSeqVisible(true, cursorPart(c));
        // Clears marks left from an earlier run, so that no column starts out waiting.
        state &= ~(requestedBit(c) | runningBit(c));
    }
    bool running = true;
    while (running) {
        bool anyCapture = false;
        bool refreshGuide = false;
        // Testing running here stops the second column from acting in the frame in which the first
        // one leaves the page.
        for (int c = 0; c < columns() && running; ++c) {
            const uint32_t input = uint32_t(c);
            if ((state & requestedBit(c)) != 0) {
                anyCapture = true;
                if ((state & runningBit(c)) == 0) {
                    // The running bit is set before the coroutine starts, so later frames find it
                    // set and do not start a second one for the same column.
                    state |= runningBit(c);
                    startCo<&cHudKeyConfigBase::coActionSelect_Input>(this, kGroupInput, c);
                }
            } else if (isButtonTriggeredForWork(this, kDecideAction, input)) {
                playOptionSound(*this, Sounds::kDecide);
                // Capture begins on the next frame, not now. By then the press that chose the row
                // is no longer new, so it cannot be taken as the row's new input.
                state |= requestedBit(c);
                state &= ~runningBit(c);
            } else if (isButtonTriggeredForWork(this, kCancelAction, input)) {
                bool capturing = false;
                // Leaving is refused while the other column is waiting, since its capture would
                // still be going on. This column cannot be waiting itself, or the first branch
                // would have taken it.
                for (int other = 0; other < columns(); ++other) capturing |= (state & requestedBit(other)) != 0;
                if (capturing) {
                    playOptionSound(*this, Sounds::kRefuse);
                } else {
                    playOptionSound(*this, Sounds::kCancel);
                    running = false;
                }
            } else if (isButtonTriggeredForWork(this, kDefaultsAction, input)) {
                playOptionSound(*this, Sounds::kDecide);
                resetColumn(c);
                refreshColumn(c);
                cWorkLinks::fonts().setFontButtonVariables(uint32_t(player()));
                // The keyboard page's guide spells out key names, which a reset may have changed.
                // The mode stays 0 here, so the rewrite has to be asked for; after a capture the
                // change from 1 to 0 brings it about.
                refreshGuide = true;
            } else if (isButtonRepeatForWork(this, kVerticalAxis, input)) {
                playOptionSound(*this, Sounds::kMove);
                const int32_t axis = int32_t(getStickAxisForWork(this, kVerticalAxis, input));
                // A positive axis moves up. Adding rowCount keeps the dividend from going negative
                // at the top: with 12 rows, row 0 and axis 1 give (0 + 12 - 1) % 12 = 11, and row
                // 11 with axis -1 gives 24 % 12 = 0.
                cursorRows[c] = uint32_t((int32_t(cursorRows[c]) + int32_t(rowCount) - axis) % int32_t(rowCount));
                updateCursor(c, true);
            }
        }
        const uint32_t mode = anyCapture ? 1 : 0;
        // guideMode starts at 2, which matches neither mode, so the first pass of the loop always
        // writes a guide.
        if (mode != guideMode || refreshGuide) {
            guideMode = mode;
            if (anyCapture) {
                showCaptureGuide();
            } else {
                showNormalGuide();
            }
        }
        if (!running) break;
        co_await qorNextFrame();
    }
    for (int c = 0; c < columns(); ++c) setObjSeqVisible(false, cursorPart(c));
    endAction();
    co_return;
}

// Waits for one input for the chosen cell of one column, alongside the page loop. A refused input
// ends the wait just as an accepted one does, and the player must press decide again to retry.
QorCo cHudKeyConfigBase::coActionSelect_Input(QorCoArgscoActionSelect_Input& args) {
    const int c = args.column;
    // The row stays valid for the whole wait: while the requested bit is set, the page loop does
    // not move this column's cursor.
    const uint32_t row = cursorRows[c];
    playObjSeq(kInputLabel[c], cellPart(c, row));
    bool cancelled = false;
    for (;;) {
        uint32_t code = 0;
        const int32_t outcome = captureInput(code, c);
        if (outcome == kNothing) {
            co_await qorNextFrame();
            continue;
        }
        if (outcome == kRefused) {
            playOptionSound(*this, Sounds::kRefuse);
        } else if (outcome == kCancelled) {
            playOptionSound(*this, Sounds::kCancel);
            cancelled = true;
        } else {
            playOptionSound(*this, Sounds::kDecide);
            // The assignment must come before the refresh, which reads the cells back from the
            // options. The whole column is redrawn because a swap also changes another row.
            assign(row, code, c);
            refreshColumn(c);
            cWorkLinks::fonts().setFontButtonVariables(uint32_t(player()));
        }
        break;
    }
    // The column stays marked as waiting for one more frame, so the press just captured is no
    // longer new when the page reads its own actions again.
    co_await qorNextFrame();
    // The key that ended the wait is also the page's cancel, which the page reads a frame later:
    // it must be let go first, or the one press would end the wait and leave the page.
    while (cancelled && isButtonHeldForWork(this, kCancelAction, kKeyboardPlayer)) co_await qorNextFrame();
    playObjSeq(kOnLabel[c], cellPart(c, row));
    // Dropping both bits gives the column back to the page loop, and must come last for the waits
    // above to have any effect.
    state &= ~(requestedBit(c) | runningBit(c));
    co_return;
}

// Reverses the open action: everything fades out together, and the work leaves both lists at the
// end.
QorCo cHudKeyConfigBase::coActionClose(QorCoArgs&) {
    if (title) title->close(true);
    if (guide) guide->close(true);
    FadeComponent::fadeOutAll(fades, false);
    while (title && title->isBusy()) co_await qorNextFrame();
    while (guide && guide->isBusy()) co_await qorNextFrame();
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // The texts are hidden after the fades are done; hiding them sooner would cut the fade short.
    for (uint32_t row = 0; row < rowCount; ++row) {
        setTextVisible(false, kRowFramePart + row);
        for (int c = 0; c < columns(); ++c) setTextVisible(false, cellPart(c, row));
    }
    if (twoColumns) {
        setObjSeqVisible(false, kFirstHeaderPart);
        setObjSeqVisible(false, kFirstHeaderPart + 1);
    }
    removeWorkFromList(this, 0);
    removeWorkFromList(this, 1);
    endAction();
    co_return;
}

// The keyboard page.

cHudKeyConfig::cHudKeyConfig(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine, int32_t player)
    : cHudKeyConfigBase(titleLine, guideLine, player, KeyAssignment::kKeyRows, MenuLabels::kLayoutOptionSteam,
                        false, kKeyRowTexts) {}

// Reads all rows from the options at once, so it can be called after any change. The column is
// ignored because this page has one. Without system data the cells keep their former text.
void cHudKeyConfig::refreshColumn(int) {
    const SystemData::cSystemData* system = systemData();
    if (system == nullptr) return;
    uint8_t rows[KeyAssignment::kKeyRows];
    KeyAssignment::readKeyRows(system->params().option, rows);
    for (uint32_t row = 0; row < rowCount; ++row) {
        setTextAligned(1, 1, KeyAssignment::keyName(rows[row]), kFirstCellPart + row);
    }
}

// Takes the lowest code that went down this frame, so if codes 30 and 40 go down together, 30
// decides the outcome. It never reports kCancelled: on this page the cancel key is treated like
// any other key.
int32_t cHudKeyConfig::captureInput(uint32_t& code, int) {
    const QorSInputEng* input = QorSInputEng::instance();
    if (input == nullptr) return kNothing;
    const QorInputDevice& keyboard = input->device(QorSInputEng::kKeyboardId);
    for (uint32_t key = 0; key < KeyAssignment::kKeyCodeCount; ++key) {
        if (!newlyDown(keyboard, key)) continue;
        if (KeyAssignment::isReservedKey(key)) {
            code = 0;
            return kRefused;
        }
        code = key;
        return kAccepted;
    }
    return kNothing;
}

void cHudKeyConfig::assign(uint32_t row, uint32_t code, int) {
    SystemData::cSystemData* system = systemData();
    if (system == nullptr) return;
    // The data is marked as changed just when assignKey reports a change, while the key
    // configuration is applied either way. The code is narrowed to eight bits and so has to be
    // below 256.
    if (KeyAssignment::assignKey(system->params().option, row, uint8_t(code))) system->markChanged();
    system->applyKeyConfig(0);
}

void cHudKeyConfig::resetColumn(int) {
    SystemData::cSystemData* system = systemData();
    if (system == nullptr) return;
    if (KeyAssignment::resetKeys(system->params().option)) system->markChanged();
    system->applyKeyConfig(0);
}

// Joins the name of each current key to its table text, so the guide follows reassignments. Slots
// 8, 9 and 0 of keyA must stay matched to the decide, cancel and default texts. The result is
// finished text and not a table key, hence the false.
void cHudKeyConfig::showNormalGuide() {
    const SystemData::cSystemData* system = systemData();
    if (system == nullptr) return;
    const SystemData::cOption& option = system->params().option;
    std::string text;
    text += KeyAssignment::keyName(option.keyA[0][8]);
    text += guideTableText("GUIDE_CONFIG_KEY_DECIDE");
    text += KeyAssignment::keyName(option.keyA[0][9]);
    text += guideTableText("GUIDE_CONFIG_KEY_CANCEL");
    text += KeyAssignment::keyName(option.keyA[0][0]);
    text += guideTableText("GUIDE_CONFIG_KEY_DEFAULT");
    setGuideText(text.c_str(), false);
}

void cHudKeyConfig::showCaptureGuide() { setGuideText("GUIDE_CONFIG_INPUT_KEY", true); }

// The pad page.

cHudButtonConfig::cHudButtonConfig(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine,
                                   int32_t player)
    : cHudKeyConfigBase(titleLine, guideLine, player, KeyAssignment::kPadRows, MenuLabels::kLayoutOptionOther,
                        true, kPadRowTexts) {}

// Writes one column's glyphs and leaves the other alone. For column 1, row 3 goes to part 50 + 3 =
// 53.
void cHudButtonConfig::refreshColumn(int column) {
    const SystemData::cSystemData* system = systemData();
    if (system == nullptr || column < 0 || column > 1) return;
    uint8_t rows[KeyAssignment::kPadRows];
    KeyAssignment::readPadRows(system->params().option, column, rows);
    const uint32_t first = column == 0 ? kFirstCellPart : kSecondCellPart;
    for (uint32_t row = 0; row < rowCount; ++row) setTextAligned(1, 1, KeyAssignment::buttonGlyph(rows[row]), first + row);
}

// Looks at the column's own pad first and at the keyboard afterwards, so a pad press wins over a
// cancel key pressed in the same frame.
int32_t cHudButtonConfig::captureInput(uint32_t& code, int column) {
    const QorSInputEng* input = QorSInputEng::instance();
    const cConfig* settings = config();
    if (input == nullptr || settings == nullptr || column < 0 || column > 1) return kNothing;
    const QorInputDevice& pad = input->device(QorSInputEng::kFirstPadId + uint32_t(column));
    for (uint32_t button = 0; button < KeyAssignment::kPadButtonCount; ++button) {
        // The loop runs over button numbers, and the settings translate each to the code this pad
        // reports. The number is what gets stored, so an assignment does not depend on the pad's
        // physical codes.
        const uint32_t physical = cConfig::buttonCode(settings->pads[column], button);
        if (physical == cConfig::kUnassigned || !newlyDown(pad, physical)) continue;
        // The code is left unset on refusal; the caller reads it for an accepted input alone.
        if (!KeyAssignment::isAssignableButton(button)) return kRefused;
        code = button;
        return kAccepted;
    }
    // A keyboard gives no pad button: its cancel key is the way out of a wait that no pad can
    // end (none attached, or the column's pad gone), for either column.
    if (const SystemData::cSystemData* system = systemData()) {
        const QorInputDevice& keyboard = input->device(QorSInputEng::kKeyboardId);
        const SystemData::cOption& option = system->params().option;
        // Both of the player's cancel slots are tried. A slot holding 0 has no key and is skipped.
        for (uint32_t key : {option.keyA[kKeyboardPlayer][kCancelAction], option.keyB[kKeyboardPlayer][kCancelAction]}) {
            if (key != 0 && newlyDown(keyboard, key)) return kCancelled;
        }
    }
    return kNothing;
}

// The column serves as the player index too, both for the stored buttons and for applying them, so
// one player's edit is applied to that player.
void cHudButtonConfig::assign(uint32_t row, uint32_t code, int column) {
    SystemData::cSystemData* system = systemData();
    if (system == nullptr) return;
    if (KeyAssignment::assignButton(system->params().option, column, row, uint8_t(code))) system->markChanged();
    system->applyKeyConfig(column);
}

// Resets and applies this column alone, which lets one player restore defaults while the other is
// waiting for a button.
void cHudButtonConfig::resetColumn(int column) {
    SystemData::cSystemData* system = systemData();
    if (system == nullptr) return;
    if (KeyAssignment::resetButtons(system->params().option, column)) system->markChanged();
    system->applyKeyConfig(column);
}

void cHudButtonConfig::showNormalGuide() { setGuideText("GUIDE_CONFIG_BUTTON", true); }

void cHudButtonConfig::showCaptureGuide() { setGuideText("GUIDE_CONFIG_INPUT_BUTTON", true); }

} // namespace SubOption
