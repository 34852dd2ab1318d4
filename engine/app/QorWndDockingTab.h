#pragma once
// Docked frames as tabbed pages: one page shown at a time below a strip of tab buttons that
// scrolls (arrow buttons, or dragging a tab past an edge), reorders by dragging, closes a page
// with its tab's close button and tears a page off when its tab is dragged away from the strip.
// A page's frame stays alive, hidden; its client view is what the tab shows.
#include "engine/app/QorWnd.h"

#include <cstdint>
#include <vector>

class QorWndButton;
class QorWndFrame;
class QorWndScrollView;

class QorWndDockingTab : public QorWnd {
public:
    static constexpr float kStripHeight = 25.0f;
    static constexpr float kScrollSpeed = 16.0f;

    struct Page {
        QorWndFrame* frame = nullptr;
        QorWndButton* button = nullptr;
        // Tells when the frame died while docked (closed by someone else).
        QorWnd::WPtr alive;
        // The frame's client view, shown in the tab.
        QorWnd* view = nullptr;
    };

    explicit QorWndDockingTab(QorWnd* parent);
    ~QorWndDockingTab() override;

    QorCo wndMain(QorCoArgswndMain& args) override;
    QorJSONValue* saveLayout(QorJSONValue* parent) override;

    // Adds the frame as a page before the page before (at the end when that is not a page); a
    // docking frame hands over every page of its tabs instead.
    void addWndFrame(QorWndFrame* frame, QorWndFrame* before);
    // Takes the page out and tells the tab and its ancestors through onDock. The frame's client
    // view stays where it is.
    void removeFrame(QorWndFrame* frame);
    void selectFrame(QorWndFrame* frame);
    // Scrolls the strip until the page's tab button lies within it.
    void ensureVisible(QorWndFrame* frame);
    void layoutTabs();
    // The first page whose tab button's centre lies right of x (the strip's content coordinates),
    // with the insertion marker moved before it; null with the marker after the last button
    // when none does.
    QorWndFrame* findInsertionPoint(float x);

    int32_t pageIndex(const QorWndFrame* frame) const;
    // Takes out the pages whose frames died while docked.
    void dropDeadPages();
    size_t pageCount() const { return pages.size(); }
    // The strip's scrolled distance.
    float stripScroll() const;

    std::vector<Page> pages;
    QorWndScrollView* tabStrip = nullptr;
    QorWnd* insertionMarker = nullptr;
    QorWndButton* leftButton = nullptr;
    QorWndButton* rightButton = nullptr;
    float stripScrollSpeed = 0.0f;
};
