/*
 * Builds a frame with no parent and gives it a handler for dock notices, so that the frame asks to
 * end once the tab directly in its client view is empty.
 */
#include "engine/app/QorWndDockingFrame.h"

#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndDockingTab.h"
#include "engine/app/QorWndView.h"

namespace {

class QorDockingFrameHandler : public QorWnd::QorHandler {
public:
    void onDock(QorWnd* window, QorWndDockingTab* tab, QorWnd*) override {
        auto* frame = dynamic_cast<QorWndDockingFrame*>(window);
        if (frame == nullptr || tab == nullptr || tab->pageCount() != 0 || frame->contents == nullptr) return;
        // A tab on one side of a split bar has the bar as its parent, so its emptying does not end
        // the frame.
        if (tab->parentWindow == frame->contents->clientView) frame->requestEnd();
    }
};

} // namespace

QorWndDockingFrame::QorWndDockingFrame(QorWnd*, bool shadow) : QorWndFrame(nullptr, QorVariant("ドッキングフレーム"), shadow) {
    addHandler(new QorDockingFrameHandler());
    dockable = true;
    if (contents != nullptr && contents->closeButton != nullptr) contents->closeButton->visible = 0;
}

QorWndDockingFrame::~QorWndDockingFrame() = default;
