#pragma once
// The base of the modal pop-up windows that menus open over themselves: a framed window of
// "Sub.osb" with a title, a message, answers or list items and a cursor. Its owner drives it step
// by step (open, select, close) and polls isBusy; the answer is left in result and cursor.
#include "engine/core/QorVec3.h"
#include "game/framework/work/cHudWork.h"

#include <cstdint>

class cTextPart;

namespace HudPopup {

class cBase : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBase>;

    // Styles: 0 and 1 the yes/no boxes, 2-8 the selectors.
    static constexpr int32_t kStyleYesNo = 0;
    static constexpr int32_t kStyleYesNoFileList = 1;
    static constexpr int32_t kStyleCount = 9;
    // Results.
    static constexpr int32_t kDecided = 0;
    static constexpr int32_t kCancelled = 1;
    static constexpr int32_t kUnanswered = 2;
    // Sequence parts.
    static constexpr uint32_t kLayoutPart = 0;
    static constexpr uint32_t kWindowPart = 1;
    static constexpr uint32_t kFirstItemPart = 38;
    // Text parts.
    static constexpr uint32_t kTitleText = 54;
    static constexpr uint32_t kMessageText = 55;
    static constexpr uint32_t kFirstItemText = 56;
    static constexpr uint32_t kCaptionText = 64;
    static constexpr uint32_t kDecideButton = 8;
    static constexpr uint32_t kCancelButton = 9;

    cBase(int32_t style, int32_t renderPass, int32_t player);
    ~cBase() override;

    virtual void setTitleText(const char* tableName, const char* key);
    virtual void setMessageText(const char* tableName, const char* key);
    virtual void setItemText(int32_t index, const char* tableName, const char* key);
    // Bits 0-7 only: any other index changes nothing.
    virtual void setItemEnabled(int32_t index, bool enabled);
    virtual void open() {}
    virtual void close() {}
    virtual void select(int32_t startCursor) { (void)startCursor; }
    virtual bool isBusy() const { return busy != 0; }

    // An empty caption shown while the window is open.
    void createCaptionText();

    int32_t getStyle() const { return createWord0; }
    uint32_t getRenderPass() const { return uint32_t(createWord1); }

    uint8_t busy = 0;
    uint8_t enabledItems = 0;
    int32_t result = kUnanswered;
    int32_t cursor = 0;
    uint8_t caption = 0;
    int32_t player = 0;

protected:
    // The window's labels by style.
    uint32_t windowLoopLabel() const;
    uint32_t windowInLabel() const;
    uint32_t windowOutLabel() const;
    // A node's position in the layout (the zero vector when it is missing).
    QorVec3 layoutNode(const char* name) const;
    // A hidden text part from the table, aligned (1, 0) and placed at position.
    cTextPart* makeTableText(uint32_t textKey, const char* font, const char* tableName, const char* key,
                             const QorVec3& position);
    void setPartPosition(uint32_t partKey, const QorVec3& position);
    // The part's own translation.
    QorVec3 partPosition(uint32_t partKey);
    // Half the laid-out height of a text part, 0 when it is not a text sprite.
    float halfTextHeight(uint32_t textKey) const;
    void playOnPart(const char* label, uint32_t partKey);
    // Whether the part's animation is over (a part without one counts as over).
    bool hasPartEnded(uint32_t partKey) const;
    void playSound(uint32_t cue, uint32_t bank);
};

} // namespace HudPopup
