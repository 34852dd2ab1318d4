/*
 * Runs the slot list as coroutine actions that the owner starts one at a time: open, select and
 * close. The select action is a loop in which one coroutine waits for a press, the loop reads that
 * press according to the current mode, and a question or a save may follow before the next round.
 * The coroutines hand their answers back through members such as selectedRow_, popupAnswer and
 * written_, so each is read straight after the call that sets it. The cursor lives in page and
 * row, and a change to either has to be followed by a refresh to reach the screen.
 */
#include "game/menu/SubFileList.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SaveImage.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"

namespace SubFileSelect {

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr uint32_t kPlayer = 0;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kCancel = 9;
constexpr uint32_t kHorizontalAxis = 0;
constexpr uint32_t kVerticalAxis = 1;
constexpr uint32_t kLayoutPart = 0;
// Part numbers in the owner, not in the list. The owner numbers its node parts from 1 in table
// order, so Cursor_Left at index 5 is part 6 and Cursor_Right is part 7.
constexpr uint32_t kOwnerLeftArrow = 6;
constexpr uint32_t kOwnerRightArrow = 7;
constexpr uint32_t kEmptyEpisode = 5;

using MenuParts::Sound;
constexpr Sound kDecideSound = {0x996BD611, 0x8003};
constexpr Sound kCancelSound = {0xEC19C247, 0x8003};
constexpr Sound kRefusedSound = {0xEEB6066F, 0x8003};
constexpr Sound kMoveSound = {0x8244D607, 0x8003};
constexpr Sound kCopiedSound = {0x7CA6FF27, 0x8003};
constexpr Sound kClearedSound = {0xAF6BF7DE, 0x8001};

struct ModeLook {
    const char* guideKey;
    uint32_t cursorLabel;
};
// Indexed by Mode, so the order must match the enum. Both copy steps share one cursor look and
// differ only in their help.
constexpr ModeLook kModeLooks[4] = {
    {"HELP_TOP", MenuLabels::kCursor},
    {"HELP_COPY_FROM", MenuLabels::kCursorCopy},
    {"HELP_COPY_TO", MenuLabels::kCursorCopy},
    {"HELP_DELETE", MenuLabels::kCursorDelete},
};

QorVec3 nodePosition(cWork& owner, const char* node) {
    QorVec3 at;
    owner.getObjSeqNodePosition(at, hashName(node), kLayoutPart);
    return at;
}

} // namespace

// The owner's layout part must already exist, because every position here is read from its nodes.
cSubFileList::cSubFileList(cWork& layoutOwner) : cSubPartsBase(layoutOwner) {
    firstRowPosition = nodePosition(layoutOwner, "File_Normal01");
    // Only the first two rows are measured and the rest are spaced evenly from them: the sixth
    // row, i = 5, sits at the first position plus 5 × rowStep. The tabs are laid out the same way
    // along x.
    rowStep = nodePosition(layoutOwner, "File_Normal02").y - firstRowPosition.y;
    firstTabPosition = nodePosition(layoutOwner, "Tub01");
    tabStep = nodePosition(layoutOwner, "Tub02").x - firstTabPosition.x;
    // Kept as offsets from the first row because the cursor parts hang from that row's nodes, so
    // moving them takes a distance and not a layout position.
    copyRowOffset_ = nodePosition(layoutOwner, "Copy") - firstRowPosition;
    deleteRowOffset_ = nodePosition(layoutOwner, "Delete") - firstRowPosition;

    for (uint32_t i = 0; i < kRowsPerPage; ++i) {
        auto* item = new cHudFileListItem();
        addChildWork(item, this);
        item->setPosition(firstRowPosition + QorVec3{0.0f, float(i) * rowStep, 0.0f});
        slotRows[i] = item;
        // The same item goes into both arrays: slotRows gives typed access for setSlot, and
        // rowsByPosition covers all ten cursor positions for focusing.
        rowsByPosition[i] = item;
        item->appendFades(fades);
    }
    auto* copy = new cHudFileListItemCopy();
    addChildWork(copy, this);
    copy->setPosition(nodePosition(layoutOwner, "Copy"));
    copyRow = copy;
    rowsByPosition[kCopyRow] = copy;
    copy->appendFades(fades);
    auto* erase = new cHudFileListItemDelete();
    addChildWork(erase, this);
    erase->setPosition(nodePosition(layoutOwner, "Delete"));
    deleteRow = erase;
    rowsByPosition[kDeleteRow] = erase;
    erase->appendFades(fades);

    for (uint32_t key : {kLeftCursorPart, kRightCursorPart}) {
        const char* node = key == kLeftCursorPart ? "File01_Cursor_Left" : "File01_Cursor_Right";
        QorObjSeq* seq = createObjSeq("Sub.osb", 3, key);
        if (seq != nullptr) {
            if (QorObjParams* anchor = HudParts::nodeParams(layoutOwner, kLayoutPart, hashName(node))) {
                // With the first row's node as parent, a translation of zero puts the cursor on
                // row 0 and 3 × rowStep puts it on row 3.
                seq->QorObjParams::parent = anchor;
            }
        }
        playObjSeq(MenuLabels::kCursor, key);
        // Stays hidden until the open action has finished its fades.
        setObjSeqVisible(false, key);
    }
    if (QorObjSeq* tab = createObjSeq("Sub.osb", 3, kTabPart)) tab->localMatrix.setTranslation(firstTabPosition);
    playObjSeq(MenuLabels::kTub, kTabPart);
    static constexpr const char* kTabNumbers[kPageCount] = {"1", "2", "3", "4"};
    for (uint32_t k = 0; k < kPageCount; ++k) {
        cTextPart* text = createTextSprite("BMPFont2.bfb", 4, kFirstTabText + k);
        if (text == nullptr) continue;
        text->textParams().localMatrix.setTranslation(firstTabPosition + QorVec3{float(k) * tabStep, 0.0f, 0.0f});
        text->setText(1, 0, kTabNumbers[k]);
        // Every number starts with the dim fades. The refreshCursor call below gives the current
        // page its bright ones, so it has to come after this loop.
        MenuParts::addPalFade(*this, fades, &text->textParams(), gPalFadeInDim, gPalFadeOutDim);
    }
    MenuParts::addSeqFade(*this, fades, kTabPart, MenuLabels::kTubIn, MenuLabels::kTubOut, MenuLabels::kTub);
    refreshCursor();
    refreshRows();
}

cSubFileList::~cSubFileList() = default;

void cSubFileList::startActionOpen() { startAction<&cSubFileList::coActionOpen>(this); }

void cSubFileList::startActionSelect() { startAction<&cSubFileList::coActionSelect>(this); }

void cSubFileList::startActionClose() { startAction<&cSubFileList::coActionClose>(this); }

// Pages and rows count from 0, so page 2, row 3 gives 2 × 8 + 3 = 19, and the highest slot is 31.
int32_t cSubFileList::getCurrentSlot() const {
    return row < kRowsPerPage ? int32_t(page * kRowsPerPage + row) : -1;
}

// The range test comes first so that -1, the value for "no slot", never indexes the table. A slot
// counts as empty when its episode is kEmptyEpisode.
bool cSubFileList::holdsGame(int32_t slot) const {
    return slot >= 0 && uint32_t(slot) < GameData::kEntryCount &&
           GameData::gameDataTable().entries[size_t(slot)].params().episode != kEmptyEpisode;
}

void cSubFileList::refreshRows() {
    for (uint32_t i = 0; i < kRowsPerPage; ++i) {
        const uint32_t slot = page * kRowsPerPage + i;
        // The row is given a number counted from 1, while holdsGame takes the index counted from
        // 0: the first row of page 1 passes 9 and tests slot 8.
        if (cHudFileListItem* item = slotRows[i].get()) item->setSlot(slot + 1, holdsGame(int32_t(slot)));
    }
}

void cSubFileList::refreshCursor() {
    // Right for the eight slot rows only. Copy and Delete stand outside the even spacing, so the
    // next two lines replace the height with the measured offset.
    QorVec3 at{0.0f, float(row) * rowStep, 0.0f};
    if (row == kCopyRow) at = {0.0f, copyRowOffset_.y, 0.0f};
    if (row == kDeleteRow) at = {0.0f, deleteRowOffset_.y, 0.0f};
    for (uint32_t key : {kLeftCursorPart, kRightCursorPart}) {
        if (QorMatrix* m = getObjSeqParams(key)) m->setTranslation(at);
    }
    for (uint32_t i = 0; i < kRowCount; ++i) {
        cHudFileListItemBase* item = rowsByPosition[i].get();
        if (item == nullptr) continue;
        if (i == row) item->focus();
        else item->unfocus();
    }
    if (QorMatrix* m = getObjSeqParams(kTabPart)) {
        m->setTranslation(firstTabPosition + QorVec3{float(page) * tabStep, 0.0f, 0.0f});
    }
    for (uint32_t k = 0; k < kPageCount; ++k) {
        MenuParts::setTextColor(*this, kFirstTabText + k, k == page ? MenuParts::kWhite : MenuParts::kGrey);
    }
    // The tab texts' fades follow their colours: bright for the page shown, dim for the others.
    for (const auto& entry : fades) {
        // The list also holds the fades of the rows and of the tab marker. Those of another type
        // are skipped here, and palette fades that belong to no tab text fall through the target
        // comparison below.
        auto* fade = dynamic_cast<cPalFade*>(entry.get());
        if (fade == nullptr) continue;
        for (uint32_t t = 0; t < kPageCount; ++t) {
            if (fade->target != MenuParts::textParams(*this, kFirstTabText + t)) continue;
            cPalFade::setFadeInSetting(fade, t == page ? gPalFadeInFull : gPalFadeInDim);
            cPalFade::setFadeOutSetting(fade, t == page ? gPalFadeOutFull : gPalFadeOutDim);
        }
    }
}

// The row cursors are the list's own parts but the page arrows belong to the owner's layout, so
// both works have to be switched together.
void cSubFileList::showCursors(bool shown) {
    setObjSeqVisible(shown, kLeftCursorPart);
    setObjSeqVisible(shown, kRightCursorPart);
    owner->setObjSeqVisible(shown, kOwnerLeftArrow);
    owner->setObjSeqVisible(shown, kOwnerRightArrow);
}

void cSubFileList::followMode() {
    setGuideKey(kModeLooks[mode].guideKey);
    if (HudTitleGuide::cGuide* line = guide.get()) HudTitleGuide::setText(line, guideKey.c_str(), true);
    playObjSeq(kModeLooks[mode].cursorLabel, kLeftCursorPart);
    playObjSeq(kModeLooks[mode].cursorLabel, kRightCursorPart);
}

void cSubFileList::playSound(const Sound& sound) { MenuParts::playSound(*this, sound); }

QorCo cSubFileList::coActionOpen(QorCoArgs&) {
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // The cursors appear only once every fade has finished; closing reverses this and hides them
    // before fading out.
    showCursors(true);
    endAction();
    co_return;
}

QorCo cSubFileList::coActionClose(QorCoArgs&) {
    showCursors(false);
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    endAction();
    co_return;
}

QorCo cSubFileList::coActionSelect(QorCoArgs&) {
    // Mode, copy source and result start afresh, but page and row are kept, so a later selection
    // begins where the cursor was left.
    mode = kModeChoose;
    copySource = -1;
    result = kUndecided;
    // Paired with removeWorkFromList after the loop. The loop has no early return, so a new way
    // out must set result rather than leave directly.
    addWorkToList(this, kPlayer);
    followMode();
    while (result == kUndecided) {
        co_await qorCall<&cSubFileList::coActionSelect_Select>(this);
        const int32_t chosen = selectedRow_;
        // Stays -1 for Cancel and for the two mode rows, which the first branches handle before
        // slot is used. Page 1 with row 2 gives 10.
        const int32_t slot = chosen >= 0 && chosen < int32_t(kRowsPerPage) ? int32_t(page * kRowsPerPage) + chosen : -1;
        if (chosen < 0) {
            playSound(kCancelSound);
            copySource = -1;
            // Cancel goes back one stage: from the copy target to the copy source, from the source
            // or from deleting to plain choosing, and from choosing out of the list.
            if (mode == kModeChoose) result = kLeft;
            else if (mode == kModeCopyTo) mode = kModeCopyFrom;
            else mode = kModeChoose;
        } else if (chosen == int32_t(kCopyRow)) {
            copySource = -1;
            // The Copy row works as a switch: it enters copying from the choose or delete mode,
            // and pressed during either copy step it drops the copy.
            const bool enter = mode == kModeChoose || mode == kModeDelete;
            playSound(enter ? kDecideSound : kCancelSound);
            mode = enter ? kModeCopyFrom : kModeChoose;
        } else if (chosen == int32_t(kDeleteRow)) {
            copySource = -1;
            const bool enter = mode != kModeDelete;
            playSound(enter ? kDecideSound : kCancelSound);
            mode = enter ? kModeDelete : kModeChoose;
        } else if (mode == kModeChoose) {
            playSound(kDecideSound);
            // Empty slots are accepted too; it is left to the owner to tell a new game from a
            // saved one.
            result = kChosen;
        } else if (mode == kModeCopyFrom) {
            if (!holdsGame(slot)) {
                playSound(kRefusedSound);
            } else {
                playSound(kDecideSound);
                copySource = slot;
                mode = kModeCopyTo;
            }
        } else if (mode == kModeCopyTo) {
            // Only the source itself is refused as a target. An empty target is asked about in the
            // same way as a filled one.
            if (slot == copySource) {
                playSound(kRefusedSound);
            } else {
                playSound(kDecideSound);
                co_await qorCall<&cSubFileList::coPopup>(this, "POPUP_OVERWRITE");
                // Tested before popupAnswer, which keeps an older value when the pop-up ended by
                // itself. Backing out stays in this mode, whereas answering No gives up the whole
                // copy.
                if (popupCancelled != 0) {
                    // Backed out: the same source, asked again.
                } else if (popupAnswer != kYes) {
                    copySource = -1;
                    mode = kModeChoose;
                } else {
                    GameData::cGameDataTable& table = GameData::gameDataTable();
                    // The table entry is changed first, as coWriteSlot receives nothing but a slot
                    // number.
                    table.entries[size_t(slot)].copyFrom(table.entries[size_t(copySource)]);
                    writeSlot_ = uint32_t(slot);
                    co_await qorCall<&cSubFileList::coWriteSlot>(this);
                    const Sound done = written_ ? kCopiedSound : kRefusedSound;
                    playSound(done);
                    copySource = -1;
                    mode = kModeChoose;
                }
            }
        } else if (!holdsGame(slot)) {
            playSound(kRefusedSound);
        } else {
            playSound(kDecideSound);
            co_await qorCall<&cSubFileList::coPopup>(this, "POPUP_DELETE");
            if (popupCancelled != 0) {
                // Backed out: still deleting.
            } else if (popupAnswer != kYes) {
                mode = kModeChoose;
            } else {
                GameData::gameDataTable().entries[size_t(slot)].reset(1);
                writeSlot_ = uint32_t(slot);
                co_await qorCall<&cSubFileList::coWriteSlot>(this);
                const Sound done = written_ ? kClearedSound : kRefusedSound;
                playSound(done);
                mode = kModeChoose;
            }
        }
        // Called once for every round, so the branches above need only set mode for the help line
        // and cursors to follow.
        followMode();
        // The press just answered must not answer the next round too.
        if (result == kUndecided) co_await qorNextFrame();
    }
    removeWorkFromList(this, kPlayer);
    endAction();
    co_return;
}

// The slot's save, its wait and the rows that follow it. A failed write is reported by the save
// task's status; the caller then plays the refusal instead of the success sound.
QorCo cSubFileList::coWriteSlot(QorCoArgs&) {
    // The owner reads this flag and leaves its preview alone while it is set.
    writing = 1;
    requestSaveGame(int32_t(writeSlot_));
    // The whole wait runs before the save task is first polled, so even a quick write takes at
    // least kWriteWait.
    co_await qorCall<&QorWorkBase::waitProc>(this, kWriteWait);
    while (isBackupBusy()) co_await qorNextFrame();
    written_ = uint32_t(getBackupResult()) == SaveImage::kDone;
    refreshRows();
    writing = 0;
    co_return;
}

QorCo cSubFileList::coActionSelect_Select(QorCoArgs&) {
    refreshCursor();
    for (;;) {
        // Decide is tested before Cancel, so it wins when both are pressed in one frame.
        if (isButtonTriggeredForWork(this, kDecide, kPlayer)) {
            selectedRow_ = int32_t(row);
            co_return;
        }
        if (isButtonTriggeredForWork(this, kCancel, kPlayer)) {
            selectedRow_ = -1;
            co_return;
        }
        if (isButtonRepeatForWork(this, kHorizontalAxis, kPlayer)) {
            const float direction = getStickAxisForWork(this, kHorizontalAxis, kPlayer);
            if (direction != 0.0f) {
                playSound(kMoveSound);
                // Adding kPageCount keeps the unsigned sum from going below zero. Left from page 0
                // gives (0 + 4 + 3) % 4 = 3, and right from page 3 gives (3 + 4 + 1) % 4 = 0.
                page = (page + kPageCount + (direction > 0.0f ? 1u : kPageCount - 1u)) % kPageCount;
                refreshCursor();
                refreshRows();
                // No input is read until the arrow's push animation has played out, which limits
                // how fast the pages can turn.
                co_await qorCall<&cSubFileList::coSeq_TabCursor>(
                    this, direction > 0.0f ? kOwnerRightArrow : kOwnerLeftArrow);
            }
        } else if (isButtonRepeatForWork(this, kVerticalAxis, kPlayer)) {
            // Reached only when the horizontal axis did not fire in this frame. The row wraps over
            // all ten positions: up from row 0 gives (0 + 10 + 9) % 10 = 9, the Delete row.
            const float direction = getStickAxisForWork(this, kVerticalAxis, kPlayer);
            if (direction != 0.0f) {
                playSound(kMoveSound);
                // Up is positive and moves to the row above.
                row = (row + kRowCount + (direction > 0.0f ? kRowCount - 1u : 1u)) % kRowCount;
                refreshCursor();
            }
        }
        co_await qorNextFrame();
    }
}

// Plays the push once on the owner's arrow, then puts its resting animation back.
QorCo cSubFileList::coSeq_TabCursor(QorCoArgscoSeq_TabCursor& args) {
    owner->playObjSeq(MenuLabels::kCursorLRPush, args.part);
    while (owner->isObjSeqPlaying(args.part)) co_await qorNextFrame();
    owner->playObjSeq(MenuLabels::kCursorLR, args.part);
    co_return;
}

QorCo cSubFileList::coPopup(QorCoArgscoPopup& args) {
    HudPopup::cYesNo::SPtr popup(new HudPopup::cYesNo(HudPopup::cBase::kStyleYesNoFileList, 5, 0));
    addChildWork(popup.get(), this);
    popup->setMessageText("Save.ttb", args.key);
    popup->setItemText(int32_t(kYes), "CommonText.ttb", "POPUP_YES");
    popup->setItemText(int32_t(kNo), "CommonText.ttb", "POPUP_NO");
    popup->open();
    while (popup->isBusy()) co_await qorNextFrame();
    // The cursor starts on No, so a hasty Decide neither overwrites nor clears a slot.
    popup->select(int32_t(kNo));
    while (popup->isBusy()) co_await qorNextFrame();
    popup->close();
    while (popup->isBusy()) co_await qorNextFrame();
    if (popup->hasEnded()) {
        popupCancelled = 2;
    } else {
        popupCancelled = popup->result == HudPopup::cBase::kCancelled ? 1 : 0;
        // The cursor can serve as the answer because the items were placed at lines kYes and kNo.
        popupAnswer = uint32_t(popup->cursor);
    }
    popup->requestEnd();
    co_return;
}

} // namespace SubFileSelect
