#pragma once
// The split bar between two docking tabs: when one of its tabs loses its last page, the other
// side takes the split bar's place and the split bar ends.
#include "engine/app/QorWndSplitBar.h"

class QorWndDockingSplitBar : public QorWndSplitBar {
public:
    QorWndDockingSplitBar(QorWnd* parent, QorWnd* window0, QorWnd* window1, Direction direction);
    ~QorWndDockingSplitBar() override;
};
