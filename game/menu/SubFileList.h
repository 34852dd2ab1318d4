#pragma once
// The slot list of the file select: 32 save slots on four pages of eight rows with numbered page
// tabs, and the "COPY" and "DELETE" rows that switch it into its copy and delete modes. Copying
// and clearing a slot are asked with a yes/no question and written at once through the save task.
// Only player 1's input is read.
#include "engine/core/QorVec3.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/menu/HudFileListItem.h"
#include "game/menu/MenuParts.h"
#include "game/menu/SubPartsBase.h"

#include <cstdint>

namespace SubFileSelect {

class cSubFileList : public cSubPartsBase {
public:
    static constexpr uint32_t kUndecided = 255;
    static constexpr uint32_t kChosen = 0;
    static constexpr uint32_t kLeft = 1;
    static constexpr uint32_t kRowsPerPage = 8;
    static constexpr uint32_t kPageCount = 4;
    static constexpr uint32_t kCopyRow = 8;
    static constexpr uint32_t kDeleteRow = 9;
    static constexpr uint32_t kRowCount = 10;
    static constexpr uint32_t kLeftCursorPart = 12;
    static constexpr uint32_t kRightCursorPart = 13;
    static constexpr uint32_t kTabPart = 4;
    static constexpr uint32_t kFirstTabText = 39;
    static constexpr float kWriteWait = 180.0f;
    // The answer lines of the yes/no question.
    static constexpr uint32_t kYes = 0;
    static constexpr uint32_t kNo = 1;

    enum Mode : uint32_t { kModeChoose = 0, kModeCopyFrom = 1, kModeCopyTo = 2, kModeDelete = 3 };

    class QorCoArgscoPopup : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoPopup(const char* messageKey) : key(messageKey) {}
        const char* key;
    };
    class QorCoArgscoSeq_TabCursor : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSeq_TabCursor(uint32_t arrowPart) : part(arrowPart) {}
        uint32_t part;
    };

    explicit cSubFileList(cWork& layoutOwner);
    ~cSubFileList() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    // page × 8 + row on a slot row; -1 on the two mode rows.
    int32_t getCurrentSlot() const;
    void refreshCursor();
    void refreshRows();

    uint32_t result = kUndecided;
    QorVec3 firstRowPosition;
    float rowStep = 0.0f;
    QorVec3 firstTabPosition;
    float tabStep = 0.0f;
    uint32_t page = 0;
    uint32_t row = 0;
    QorTWeakPointer<cHudFileListItemBase> rowsByPosition[kRowCount];
    QorTWeakPointer<cHudFileListItem> slotRows[kRowsPerPage];
    QorTWeakPointer<cHudFileListItemCopy> copyRow;
    QorTWeakPointer<cHudFileListItemDelete> deleteRow;
    FadeComponent::List fades;
    // The owner's help line, which shows the help of the list's mode.
    QorTWeakPointer<HudTitleGuide::cGuide> guide;
    // 1 when the last question was backed out of, 2 when it had no pop-up.
    int32_t popupCancelled = 0;
    uint32_t popupAnswer = kNo;
    uint32_t writing = 0;
    // The mode of the running selection and its copy source (-1 none).
    uint32_t mode = kModeChoose;
    int32_t copySource = -1;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    // Leaves the chosen row (0-9) or -1 for Cancel in selectedRow_.
    QorCo coActionSelect_Select(QorCoArgs& args);
    QorCo coSeq_TabCursor(QorCoArgscoSeq_TabCursor& args);
    QorCo coPopup(QorCoArgscoPopup& args);
    QorCo coWriteSlot(QorCoArgs& args);
    void showCursors(bool shown);
    void followMode();
    void playSound(const MenuParts::Sound& sound);
    bool holdsGame(int32_t slot) const;

    int32_t selectedRow_ = -1;
    // The slot coWriteSlot saves, and whether the save task reported it written.
    uint32_t writeSlot_ = 0;
    bool written_ = false;
    QorVec3 copyRowOffset_;
    QorVec3 deleteRowOffset_;
};

} // namespace SubFileSelect
