/*
 * Both calls write the shape into the frame window's implementation and do nothing while either is
 * absent; only the arrow is also applied immediately.
 */
#include "engine/app/QorSCursor.h"

#include "engine/app/QorSFrameWindow.h"

void QorSCursor::setCursorIndex(uint32_t index) {
    if (QorSFrameWindow* frame = QorSFrameWindow::instance(); frame != nullptr && frame->impl) {
        frame->getImpl().cursorIndex = index;
    }
}

void QorSCursor::showArrow() {
    if (QorSFrameWindow* frame = QorSFrameWindow::instance(); frame != nullptr && frame->impl) {
        frame->getImpl().cursorIndex = 0;
        frame->getImpl().setSystemCursor(0);
    }
}
