/*
 * Reacts to the notice of an emptied tab by moving the surviving side into the split bar's own
 * place, then asks the bar to end. This collapses nested bars one level at a time.
 */
#include "engine/app/QorWndDockingSplitBar.h"

#include "engine/app/QorWndDockingTab.h"

namespace {

class QorDockingSplitHandler : public QorWnd::QorHandler {
public:
    void onDock(QorWnd* window, QorWndDockingTab* tab, QorWnd*) override {
        auto* split = dynamic_cast<QorWndDockingSplitBar*>(window);
        // Notices about tabs deeper in the tree are left to the bar that is their direct parent.
        if (split == nullptr || tab == nullptr || tab->pageCount() != 0 || tab->parentWindow != split) return;
        QorWnd* other = split->window0 == tab ? split->window1 : split->window0;
        QorWnd::SPtr hold(split);
        if (other != nullptr) {
            if (auto* outer = dynamic_cast<QorWndDockingSplitBar*>(split->parentWindow)) {
                if (outer->window0 == split) outer->setWindow0(other);
                else outer->setWindow1(other);
            } else if (QorWnd* place = split->parentWindow) {
                // The survivor is attached to the parent first and then takes over the bar's
                // placement there.
                other->attachTo(place);
                other->setPlacement(split->placement());
            }
            // The ending bar must not go on naming the survivor as one of its sides.
            if (split->window0 == other) split->window0 = nullptr;
            if (split->window1 == other) split->window1 = nullptr;
        }
        // The next window step takes it away with the empty tab.
        split->requestEnd();
    }
};

} // namespace

QorWndDockingSplitBar::QorWndDockingSplitBar(QorWnd* parent, QorWnd* first, QorWnd* second, Direction dir)
    : QorWndSplitBar(parent, first, second, dir) {
    addHandler(new QorDockingSplitHandler());
}

QorWndDockingSplitBar::~QorWndDockingSplitBar() = default;
