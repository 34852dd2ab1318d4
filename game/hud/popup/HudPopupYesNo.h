#pragma once
// The two-answer question box: a message, "Yes" and "No" buttons, left and right toggling the
// cursor. While open it holds its player's input focus, so the menu below hears nothing.
#include "engine/core/QorCoroutine.h"
#include "game/hud/popup/HudPopupBase.h"

namespace HudPopup {

class cYesNo : public cBase {
public:
    using SPtr = QorTSharedPointer<cYesNo>;

    cYesNo(int32_t style, int32_t renderPass, int32_t player);
    ~cYesNo() override;

    // Centred on the window's node.
    void setMessageText(const char* tableName, const char* key) override;
    // At the "Yes" or "No" node.
    void setItemText(int32_t index, const char* tableName, const char* key) override;
    void open() override;
    void close() override;
    void select(int32_t startCursor) override;

private:
    void hideAnswers();
    void showCursorLabels();
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace HudPopup
