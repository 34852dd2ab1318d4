#pragma once
// A modal question inside the game picture: a translucent black layer over everything, a frame
// with a title, an icon, a wrapped text and one to three buttons. Any button (a click, or Enter
// on the focused one) closes the box; a caller learns which by adding its own handler to the
// buttons and comparing the clicked button's name ("OK", "Yes", "No", "Cancel").
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndSprite.h"
#include "engine/app/QorWndText.h"

#include <cstdint>
#include <vector>

class QorWndButton;
class QorWndFrame;

class QorMessageBoxViewHandler;

class QorMessageBox {
public:
    enum IconKind : int32_t { kIconInfo = 0, kIconCaution = 1, kIconError = 2 };
    // 0: "OK"; 1: "No", "Yes"; 2: "Cancel", "No", "Yes".
    enum Buttons : int32_t { kButtonsOk = 0, kButtonsNoYes = 1, kButtonsCancelNoYes = 2 };

    QorMessageBox(int iconKind, int buttons, const QorVariant& title, const QorVariant& text);
    // The box stays open: its windows live in the window tree.
    virtual ~QorMessageBox();
    QorMessageBox(const QorMessageBox&) = delete;
    QorMessageBox& operator=(const QorMessageBox&) = delete;

    // Adds the handler to every button, in button order.
    void addButtonHandler(QorWnd::QorHandler* handler);

    QorWnd* dimmer() const { return dimmer_; }
    QorWndFrame* frame() const { return frame_; }
    const std::vector<QorWndButton*>& buttons() const;

    // What the buttons show; callers may change them before opening a box.
    static QorVariant captionYes;
    static QorVariant captionNo;
    static QorVariant captionCancel;
    static QorVariant captionOk;

    QorTSharedPointer<QorMessageBoxViewHandler> viewHandler;

private:
    QorWnd* dimmer_ = nullptr;
    QorWndFrame* frame_ = nullptr;
};

// On the frame's client view: the icon, the text, the frame's size and the buttons.
class QorMessageBoxViewHandler : public QorWnd::QorHandler {
public:
    QorMessageBoxViewHandler(QorWnd* dimmer, QorWndFrame* frame, int iconKind, int buttons, const QorVariant& text);
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;

    std::vector<QorWndButton*> buttonList;
    QorWndSprite::SPtr iconSprite;
    QorWndText::SPtr textSprite;
    int32_t iconKind = 0;
    float scale = 1.0f;
};

// On every button: the box goes when one is clicked.
class QorMessageBoxBtnHandler : public QorWnd::QorHandler {
public:
    explicit QorMessageBoxBtnHandler(QorWnd* dimmer) : dimmer(dimmer) {}
    void onClick(QorWnd* window, int modifiers) override;

    // Weak: a button still held by the pointer capture may be clicked after the box has gone.
    QorWnd::WPtr dimmer;
};
