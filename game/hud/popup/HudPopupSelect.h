#pragma once
// The list selectors of the new-game questions and the notice pop-up: a column (or one
// left/right item) of choices with a cursor pair, a title, a message line and items that can be
// enabled one by one. Decide on a disabled item only sounds the error; Cancel always answers.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/hud/popup/HudPopupBase.h"

#include <cstdint>

namespace HudPopup {

class cSelectBase : public cBase {
public:
    using SPtr = QorTSharedPointer<cSelectBase>;
    static constexpr uint32_t kSecondWindowPart = 2;
    static constexpr uint32_t kFirstRowPart = 3;
    static constexpr uint32_t kFirstFacePart = 12;
    static constexpr uint32_t kFirstCursorMarkPart = 14;
    static constexpr uint32_t kLeftMarkPart = 36;
    static constexpr uint32_t kRightMarkPart = 37;
    static constexpr uint32_t kCursorGroup = 256;

    cSelectBase(int32_t style, int32_t renderPass, int32_t player);
    ~cSelectBase() override;

    void open() override;
    void close() override;
    void select(int32_t startCursor) override;

    // 0 horizontal, 1 vertical.
    virtual int32_t getMoveDirection() const { return 0; }
    // Multiplies the stick value.
    virtual float getMoveSign() const { return 1.0f; }
    virtual int32_t getItemCount() const { return 0; }
    virtual void onSelectStart() {}
    virtual void onSelectEnd() {}
    virtual void refresh() {}
    virtual void onDecide() {}
    virtual void onOpen() {}
    virtual void onClose() {}

    // Whether Decide may choose the item: only items 0-7 have an enabled bit.
    bool isItemEnabled(int32_t index) const;

protected:
    class QorCoArgscoCursorPush : public QorTask::QorCoArgs {
    public:
        QorCoArgscoCursorPush(uint32_t part, const char* pushLabel, const char* restLabel)
            : partKey(part), push(pushLabel), rest(restLabel) {}
        uint32_t partKey;
        const char* push;
        const char* rest;
    };
    // The two cursor marks, each a sequence of its own.
    void createCursorPair();
    void setCursorPairVisible(bool shown);
    // The marks at their anchors moved by (0, y); the right one mirrored.
    void placeCursorPair(const QorVec3& left, const QorVec3& right, float y);
    void startCursorPush(uint32_t partKey, const char* pushLabel, const char* restLabel);
    QorCo coCursorPush(QorCoArgscoCursorPush& args);

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

// A column of items stepped from two layout rows, with the cursor pair beside the item under the
// cursor (episode, sword user's variant, number of players, boss difficulty).
class cListSelect : public cSelectBase {
public:
    struct Layout {
        const char* firstRow;
        const char* secondRow;
        const char* leftAnchor;
        const char* rightAnchor;
        int32_t itemCount;
        const char* onLabel;
        const char* offLabel;
        const char* initialLabel;
        // The fifth item sits half a row further.
        bool fifthItemApart;
    };
    cListSelect(int32_t style, int32_t renderPass, int32_t player, const Layout& layout);
    ~cListSelect() override;

    int32_t getMoveDirection() const override { return 1; }
    float getMoveSign() const override { return -1.0f; }
    int32_t getItemCount() const override { return layout_.itemCount; }
    void onSelectStart() override;
    void onSelectEnd() override;
    void refresh() override;
    void onDecide() override;

    QorVec3 cursorAnchorLeft;
    QorVec3 cursorAnchorRight;
    float rowStep = 0.0f;

private:
    void setListVisible(bool shown);
    // Half a row further from the fifth item on, where the layout asks for it.
    float rowOffset(int32_t row) const;
    Layout layout_;
};

class cEpisodeSelect : public cListSelect {
public:
    cEpisodeSelect(int32_t renderPass, int32_t player);
};
class cKessrinTypeSelect : public cListSelect {
public:
    cKessrinTypeSelect(int32_t renderPass, int32_t player);
};
class cPlayerNumSelect : public cListSelect {
public:
    cPlayerNumSelect(int32_t renderPass, int32_t player);
};
class cBossDifficaltySelect : public cListSelect {
public:
    cBossDifficaltySelect(int32_t renderPass, int32_t player);
};

// One item shown at a time, changed by left and right; the owner rewrites both texts when the
// cursor moves.
class cDifficultySelect : public cSelectBase {
public:
    cDifficultySelect(int32_t renderPass, int32_t player);
    ~cDifficultySelect() override;

    // The index is ignored: there is one item text.
    void setItemText(int32_t index, const char* tableName, const char* key) override;
    void setMessageText(const char* tableName, const char* key) override;
    int32_t getItemCount() const override { return 2; }
    void onSelectStart() override;
    void onSelectEnd() override;
    void refresh() override;

    uint8_t itemTextCreated = 0;
    uint8_t messageTextCreated = 0;

private:
    void setPartsVisible(bool shown);
};

// Seven characters in a list that shows four rows and scrolls with the cursor.
class cCharacterSelect : public cSelectBase {
public:
    static constexpr int32_t kCharacterCount = 7;
    static constexpr uint32_t kUpArrowPart = 30;
    static constexpr uint32_t kDownArrowPart = 31;

    cCharacterSelect(int32_t renderPass, int32_t player);
    ~cCharacterSelect() override;

    int32_t getMoveDirection() const override { return 1; }
    float getMoveSign() const override { return -1.0f; }
    int32_t getItemCount() const override { return kCharacterCount; }
    void onSelectStart() override;
    void onSelectEnd() override;
    void refresh() override;
    void onDecide() override;

    // Whether item i is among the rows shown.
    bool isRowShown(int32_t item) const;
    // The character id of the row drawn as item i (the rows do not stand in id order); the id
    // of the first row for an item outside the list.
    static uint32_t characterOf(int32_t item);

    QorVec3 cursorAnchorLeft;
    QorVec3 cursorAnchorRight;
    float rowStep = 0.0f;
    uint32_t topRow = 0;
    uint32_t visibleRows = 4;

private:
    void layoutRows();
};

// A message without items: it stays up until its owner closes it.
class cInitializeSystemData : public cSelectBase {
public:
    cInitializeSystemData(int32_t renderPass, int32_t player);
    ~cInitializeSystemData() override;

    void setMessageText(const char* tableName, const char* key) override;
    void onSelectStart() override;
    void onClose() override;
};

} // namespace HudPopup
