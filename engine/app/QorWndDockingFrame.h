#pragma once
// The top-level frame that docking builds around tabbed pages. It is dockable itself, has no
// close button, and ends when the only tab in its client view loses its last page.
#include "engine/app/QorWndFrame.h"

class QorWndDockingFrame : public QorWndFrame {
public:
    // Always top-level: the parent is not consulted.
    QorWndDockingFrame(QorWnd* parent, bool shadow);
    ~QorWndDockingFrame() override;
};
