/*
 * Keeps a list of pages, each tying a frame to a tab button in a scrolling strip and to the
 * frame's client view, which is moved into the tab while the frame is hidden. Adding, removing and
 * selecting go through addWndFrame, removeFrame and selectFrame; the handlers on the buttons turn
 * clicks, drags and releases into those calls. Removal ends with a dock notice, on which split
 * bars and docking frames act once the tab is empty. The handlers also share stripScrollSpeed,
 * which wndMain applies to the strip on every frame.
 */
#include "engine/app/QorWndDockingTab.h"

#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndDockingFrame.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndScrollBar.h"
#include "engine/app/QorWndScrollView.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorJSONValue.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kSelected[4] = {0.0f, 0.476f, 0.796f, 1.0f};
constexpr float kTabGap = 6.0f;
constexpr float kFirstTab = 4.0f;
// Half of kTabGap, which puts the insertion marker in the middle of the gap between two buttons.
constexpr float kMarkerGap = 3.0f;

// The tab's own look: a line of the accent colour under the strip.
class QorTabLineHandler : public QorWnd::QorHandler {
public:
    void onAttach(QorWnd* window) override { sprite = new QorWndSprite(window); }
    void onRefresh(QorWnd* window) override {
        QorSWndEng* engine = QorSWndEng::instance();
        if (engine == nullptr || !sprite) return;
        std::vector<QorWndQuad> quads;
        if (QorSWndEng::QorPartRect* face = engine->findPart("QorWndPartsFace")) {
            quads.push_back(QorWndQuad::make(face, 0.0f, window->height / 2.0f - 27.0f, window->width, 2.0f,
                                             {kSelected[0], kSelected[1], kSelected[2], kSelected[3]}));
        }
        sprite->setQuads(quads, engine->atlasTextureSet.get());
    }
    void onPostUpdate(QorWnd* window) override { sprite->moveToLayer(window->nearestSceneGraph(), window->renderLayer); }
    void onDetach(QorWnd*) override { sprite->unlink(); }
    QorWndSprite::SPtr sprite;
};

// On the two arrow buttons: the strip scrolls while one is held.
class QorLRHandler : public QorWnd::QorHandler {
public:
    explicit QorLRHandler(QorWndDockingTab* owner) : tab(owner) {}
    void onLeftDown(QorWnd* window, const Event&, const QorVec3&) override {
        // The name given by makeArrow picks the direction. wndMain subtracts the speed from the
        // scroll amount, so a positive speed moves towards the start of the strip.
        if (std::strcmp(window->name.getCStr(), "Left") == 0) tab->stripScrollSpeed = QorWndDockingTab::kScrollSpeed;
        else if (std::strcmp(window->name.getCStr(), "Right") == 0) tab->stripScrollSpeed = -QorWndDockingTab::kScrollSpeed;
    }
    void onLeftUp(QorWnd*, const Event&, const QorVec3&) override { tab->stripScrollSpeed = 0.0f; }
    QorWndDockingTab* tab;
};

// The client view goes back into its frame, which shows again.
void giveViewBack(QorWndFrame* frame) {
    if (frame == nullptr || frame->contents == nullptr || frame->contents->clientView == nullptr) return;
    QorWndView* view = frame->contents->clientView;
    view->attachTo(frame->contents);
    // selectFrame hides the views of unselected pages, so a view may come back hidden and has to
    // be shown again.
    view->visible = 1;
    view->notifyRefresh();
    frame->visible = 1;
}

// On a page's tab button: select on click, reorder on release, tear off when dragged away.
class QorTabHandler : public QorWnd::QorHandler {
public:
    QorTabHandler(QorWndDockingTab* owner, QorWndFrame* page) : tab(owner), frame(page) {}

    // The pointer's x in the content window's coordinates, the space the tab buttons' posX is in,
    // so it can be compared with them however far the strip is scrolled.
    float contentX(const Event& event) const {
        QorVec3 local;
        tab->tabStrip->contentWindow->screenToLocal(local, QorVec3(event.position[0], event.position[1], event.position[2]));
        return local.x;
    }

    void onClick(QorWnd*, int) override {
        if (tab == nullptr || frame == nullptr) return;
        tab->selectFrame(frame);
        tab->ensureVisible(frame);
    }
    void onLeftDown(QorWnd*, const Event&, const QorVec3&) override {
        if (tab != nullptr) tab->insertionMarker->visible = 0;
    }
    void onLeftDrag(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) override;

    QorWndDockingTab* tab;
    QorWndFrame* frame;
};

void QorTabHandler::onLeftDrag(QorWnd* window, const Event& event, const QorVec3& local) {
    if (tab == nullptr || frame == nullptr) return;
    const float px = contentX(event);
    // Called here to place the marker; the page it returns is asked for again on release.
    tab->findInsertionPoint(px);
    tab->insertionMarker->visible = 1;
    QorWndView* viewport = tab->tabStrip->viewport;
    QorVec3 inViewport;
    viewport->screenToLocal(inViewport, QorVec3(event.position[0], event.position[1], event.position[2]));
    if (inViewport.x < -viewport->width / 2.0f) tab->stripScrollSpeed = QorWndDockingTab::kScrollSpeed;
    else if (inViewport.x > viewport->width / 2.0f) tab->stripScrollSpeed = -QorWndDockingTab::kScrollSpeed;
    else tab->stripScrollSpeed = 0.0f;
    const float away = viewport->height;
    // The page stays docked while the pointer is within one viewport height above or below the
    // button. With a button 20 high and a viewport 26 high, it is torn off beyond 36 from the
    // button's centre.
    if (local.y <= window->height / 2.0f + away && local.y >= -window->height / 2.0f - away) return;
    // Torn off: the page becomes its own frame again.
    QorWndFrame* page = frame;
    QorWndDockingTab* from = tab;
    // The view must leave the tab before removeFrame, whose notice can lead to the tab ending, and
    // the view is a child of the tab until then.
    giveViewBack(page);
    if (QorSWndEng* engine = QorSWndEng::instance()) engine->activate(page);
    from->stripScrollSpeed = 0.0f;
    from->insertionMarker->visible = 0;
    // Counted before the removal. When the last page goes, the dock notice can end the tab, so the
    // handler lets go of its pointer; otherwise it keeps it for the release to stop the scrolling
    // and hide the marker.
    const bool last = from->pageCount() == 1;
    from->removeFrame(page);
    if (last) tab = nullptr;
    // The button follows the pointer no more; it ends with the release.
    window->modColor.a = 0.0f;
    window->moveUnderRoot();
    // With no frame, further drag events return at once and the release skips the reordering.
    frame = nullptr;
}

void QorTabHandler::onLeftUp(QorWnd*, const Event& event, const QorVec3&) {
    if (tab == nullptr) return;
    tab->stripScrollSpeed = 0.0f;
    // A single page has no other place to go.
    if (frame != nullptr && tab->pageCount() > 1) {
        // With button centres at 50, 150 and 250, dropping the first page at 160 gives the third
        // page, and the order becomes second, first, third.
        QorWndFrame* before = tab->findInsertionPoint(contentX(event));
        // A page dropped in its own place is put back there all the same, and comes out selected.
        if (before != frame) {
            QorWndDockingTab* owner = tab;
            QorWndFrame* page = frame;
            // The view stays a child of the tab between these two calls, and the frame stays
            // hidden. The old button is asked to end and addWndFrame makes a new one with its own
            // handlers.
            owner->removeFrame(page);
            owner->addWndFrame(page, before);
        }
    }
    if (tab != nullptr) tab->insertionMarker->visible = 0;
}

// On a tab button's close button: the page's frame gets its view back and is asked to close.
class QorCloseButtonHandler : public QorWnd::QorHandler {
public:
    QorCloseButtonHandler(QorWndDockingTab* owner, QorWndFrame* page) : tab(owner), frame(page) {}
    void onClick(QorWnd*, int) override {
        if (tab == nullptr || frame == nullptr) return;
        // Closing and removing can both lead to windows ending, so the tab and the frame are held
        // until the click is done.
        QorWnd::SPtr holdTab(tab);
        QorWnd::SPtr holdFrame(frame);
        // The frame gets its view back first, so it is whole again when asked to close and the
        // view no longer depends on the tab.
        giveViewBack(frame);
        frame->close();
        tab->removeFrame(frame);
    }
    QorWndDockingTab* tab;
    QorWndFrame* frame;
};

QorWndButton* makeArrow(QorWndDockingTab* tab, const char* image, const char* name, int32_t anchor) {
    auto* button = new QorWndButton(tab, QorVariant(""));
    button->setRect(0.0f, 0.0f, 16.0f, 26.0f);
    button->setValue(QorVariant(image), false);
    button->name = QorVariant(name);
    button->horizontalAnchor = anchor;
    button->horizontalOffset = 0.0f;
    button->verticalAnchor = QorWnd::kAnchorTop;
    button->verticalOffset = 0.0f;
    // The handler reads the button's name on a press, so the name must stay as set here.
    button->addHandler(new QorLRHandler(tab));
    button->notifySizeChanged();
    return button;
}

} // namespace

QorWndDockingTab::QorWndDockingTab(QorWnd* parent) : QorWnd(parent) {
    addHandler(new QorTabLineHandler());
    tabStrip = new QorWndScrollView(this, true, false);
    tabStrip->setRect(0.0f, 0.0f, tabStrip->width, kStripHeight);
    tabStrip->verticalAnchor = kAnchorTop;
    tabStrip->verticalOffset = 0.0f;
    // Leaves 16 on each side for the arrow buttons, which are 16 wide.
    tabStrip->setHorizontalMargins(16.0f, 16.0f);
    tabStrip->contentAlignX = QorWndScrollView::kStart;
    tabStrip->contentAlignY = QorWndScrollView::kCentre;
    // The bar is hidden and disabled but still holds the strip's scroll amount, which the arrows,
    // drags and ensureVisible all change through it.
    tabStrip->horizontalBar->enabled = false;
    tabStrip->horizontalBar->visible = 0;
    tabStrip->contentOffsetX = 0.0f;
    tabStrip->contentOffsetY = -3.0f;
    if (QorSWndEng* engine = QorSWndEng::instance()) {
        const QorColor4& c = engine->theme.colours[8];
        const float colour[4] = {c.r, c.g, c.b, c.a};
        std::copy(colour, colour + 4, tabStrip->backgroundColour);
    }
    // A child of the content window, so it scrolls with the buttons and is placed in the same
    // coordinates.
    insertionMarker = new QorWnd(tabStrip->contentWindow);
    const float white[4] = {1, 1, 1, 1};
    insertionMarker->setTextValue(QorVariant("QorWndPartsFace"), white);
    insertionMarker->setRect(0.0f, 0.0f, 2.0f, 27.0f);
    insertionMarker->notifyRefresh();
    insertionMarker->visible = 0;
    leftButton = makeArrow(this, "QorWndPartsArrowL", "Left", kAnchorLeft);
    rightButton = makeArrow(this, "QorWndPartsArrowR", "Right", kAnchorRight);
    notifyRefresh();
}

QorWndDockingTab::~QorWndDockingTab() {
    // The pages' client views die with the tab: their frames must not point at them any more.
    for (const Page& page : pages) {
        if (!page.alive.lock()) continue;
        QorWndFrame::QorWndContents* contents = page.frame->contents;
        // A view that was given back has another parent and is left to its frame.
        if (contents != nullptr && contents->clientView != nullptr && contents->clientView->parentWindow == this) {
            contents->clientView = nullptr;
        }
    }
}

void QorWndDockingTab::dropDeadPages() {
    for (size_t i = 0; i < pages.size();) {
        if (pages[i].alive.lock()) {
            ++i;
            continue;
        }
        // Keeps the tab alive through the notice at the end of this step, whose handlers may ask
        // windows to end.
        SPtr self(this);
        pages[i].button->requestEnd();
        // The view is reached through the page's own pointer, since the frame that named it is
        // gone.
        if (pages[i].view != nullptr && pages[i].view->parentWindow == this) {
            if (QorSWndEng* engine = QorSWndEng::instance()) engine->removeWindow(pages[i].view);
        }
        // The index is not advanced, because the next page moves into this position.
        pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
        layoutTabs();
        if (!pages.empty()) selectFrame(pages[i > 0 ? i - 1 : 0].frame);
        // The frame no longer exists, so the notice carries null in its place.
        notifyDock(this, nullptr);
    }
}

QorCo QorWndDockingTab::wndMain(QorCoArgswndMain&) {
    for (;;) {
        dropDeadPages();
        if (stripScrollSpeed != 0.0f) {
            QorWndScrollBar* bar = tabStrip->horizontalBar;
            // Applied once per frame for as long as a handler leaves the speed set.
            bar->setScrollPosition(bar->scrollAmount() - stripScrollSpeed);
            if (QorWndScrollBar* vertical = tabStrip->verticalBar) vertical->setScrollPosition(vertical->scrollAmount());
        }
        co_await qorNextFrame();
    }
}

int32_t QorWndDockingTab::pageIndex(const QorWndFrame* frame) const {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].frame == frame) return static_cast<int32_t>(i);
    }
    return -1;
}

float QorWndDockingTab::stripScroll() const { return tabStrip->horizontalBar->scrollAmount(); }

void QorWndDockingTab::addWndFrame(QorWndFrame* frame, QorWndFrame* before) {
    if (frame == nullptr || pageIndex(frame) >= 0) return;
    // A docking frame does not become a page itself: the pages of all its tabs are moved over one
    // by one.
    if (dynamic_cast<QorWndDockingFrame*>(frame) != nullptr) {
        QorWnd::SPtr hold(frame);
        for (const QorWnd::SPtr& window : frame->subtreeWindows()) {
            auto* tab = dynamic_cast<QorWndDockingTab*>(window.get());
            if (tab == nullptr || tab == this) continue;
            while (!tab->pages.empty()) {
                QorWndFrame* page = tab->pages.front().frame;
                tab->removeFrame(page);
                // Taking from the front and inserting before the same page keeps the order: A and
                // B added before X give A, X and then A, B, X. The view goes straight from the old
                // tab to this one.
                addWndFrame(page, before);
            }
        }
        return;
    }
    if (frame->contents == nullptr || frame->contents->clientView == nullptr) return;
    auto* button = new QorWndButton(tabStrip->contentWindow, frame->getTitle());
    button->addHandler(new QorTabHandler(this, frame));
    button->imageWidth = 16.0f;
    button->imageHeight = 16.0f;
    button->imageAlignX = 1;
    button->imageMargin = 8.0f;
    button->scale = 0.9f;
    button->captionAlignX = 1;
    button->captionMargin = 32.0f;
    button->setValue(frame->getIcon(), false);
    // The extra 64 is the caption's margin of 32 on one side, with room for the icon, and 32 on
    // the other for the close button. A caption 80 wide gives a button of 144.
    button->setRect(0.0f, 0.0f, button->captionSprite->width + 64.0f, 20.0f);
    auto* close = new QorWndButton(button, QorVariant("X"));
    close->addHandler(new QorCloseButtonHandler(this, frame));
    close->setRect(0.0f, 0.0f, 16.0f, 16.0f);
    close->horizontalAnchor = kAnchorRight;
    close->horizontalOffset = 4.0f;
    close->notifySizeChanged();

    // With no page given, or one that is not in this tab, the new page goes to the end.
    const int32_t at = before != nullptr ? pageIndex(before) : -1;
    // The weak pointer lets dropDeadPages notice a frame that ended by itself, and the view is
    // stored so that it can still be removed then.
    const Page page{frame, button, QorWnd::WPtr(frame), frame->contents->clientView};
    if (at >= 0) pages.insert(pages.begin() + at, page);
    else pages.push_back(page);

    QorWndView* view = frame->contents->clientView;
    view->attachTo(this);
    view->notifyRefresh();
    frame->visible = 0;
    selectFrame(frame);
    layoutTabs();
    // Comes last because it reads the button position that layoutTabs has just set.
    ensureVisible(frame);
}

// Leaves the client view and the frame's visibility as they are. A caller either gives the view
// back first, as tearing off and closing do, or adds the frame to a tab afterwards.
void QorWndDockingTab::removeFrame(QorWndFrame* frame) {
    const int32_t at = pageIndex(frame);
    if (at < 0) return;
    SPtr self(this);
    pages[static_cast<size_t>(at)].button->requestEnd();
    pages.erase(pages.begin() + at);
    layoutTabs();
    // The neighbour before the removed page is selected, whichever page was selected until now:
    // removing index 2 selects 1, and removing 0 selects the new first page.
    if (!pages.empty()) selectFrame(pages[static_cast<size_t>(at > 0 ? at - 1 : 0)].frame);
    // Sent last, when the page count already leaves out the removed page, as the handlers test it
    // for zero.
    notifyDock(this, frame);
}

// Shows the view of the given frame and hides the others. A frame that is not a page here would
// leave every view hidden.
void QorWndDockingTab::selectFrame(QorWndFrame* frame) {
    for (const Page& page : pages) {
        if (page.frame == frame) {
            std::copy(kSelected, kSelected + 4, page.button->backgroundColour);
            page.button->notifyRefresh();
        } else {
            page.button->resetBackgroundColour();
        }
        if (page.frame->contents != nullptr && page.frame->contents->clientView != nullptr) {
            page.frame->contents->clientView->visible = page.frame == frame ? 1 : 0;
        }
    }
}

void QorWndDockingTab::ensureVisible(QorWndFrame* frame) {
    const int32_t at = pageIndex(frame);
    if (at < 0) return;
    const QorWndButton* button = pages[static_cast<size_t>(at)].button;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    tabStrip->contentPlacement(x, y, w, h);
    const float half = tabStrip->viewport->width / 2.0f;
    // Brings the button's edges from content to viewport coordinates. With a viewport 200 wide,
    // the content at 30 and a button 80 wide at 60, the right edge is at 130, which is 30 past the
    // half width, so the scroll amount grows by 30.
    const float left = x + button->posX() - button->width / 2.0f;
    const float right = x + button->posX() + button->width / 2.0f;
    QorWndScrollBar* bar = tabStrip->horizontalBar;
    if (right > half) bar->setScrollPosition(bar->scrollAmount() + (right - half));
    else if (left < -half) bar->setScrollPosition(bar->scrollAmount() - (-half - left));
}

void QorWndDockingTab::layoutTabs() {
    float x = kFirstTab;
    for (const Page& page : pages) {
        page.button->horizontalAnchor = kAnchorLeft;
        page.button->horizontalOffset = x;
        // Buttons 100 and 120 wide get the offsets 4 and 110, and x ends at 236, which becomes the
        // content's width.
        x += page.button->width + kTabGap;
    }
    // The content grows to the last button before the buttons are placed in it.
    tabStrip->setContentSize(x, 26.0f);
    float cx = 0.0f, cy = 0.0f, cw = 0.0f, ch = 0.0f;
    tabStrip->contentPlacement(cx, cy, cw, ch);
    tabStrip->contentWindow->setRect(cx, cy, cw, ch);
    // The buttons are anchored to the content window's left edge, so they are told to place
    // themselves after it has its new size.
    for (const Page& page : pages) page.button->notifySizeChanged();
}

QorWndFrame* QorWndDockingTab::findInsertionPoint(float x) {
    for (const Page& page : pages) {
        const QorWndButton* button = page.button;
        // posX is the button's centre, so the insertion point changes halfway across a button.
        // With buttons 80 wide centred at 50 and 150, an x of 100 gives the second page and puts
        // the marker at 107.
        if (button->posX() > x) {
            insertionMarker->setRect(button->posX() - button->width / 2.0f - kMarkerGap, 0.0f, 2.0f, 27.0f);
            return page.frame;
        }
    }
    if (!pages.empty()) {
        const QorWndButton* last = pages.back().button;
        insertionMarker->setRect(last->posX() + last->width / 2.0f + kMarkerGap, 0.0f, 2.0f, 27.0f);
    }
    // Past the last centre, or with no pages, null stands for the end, as addWndFrame takes it.
    return nullptr;
}

QorJSONValue* QorWndDockingTab::saveLayout(QorJSONValue* parent) {
    QorJSONValue* node = QorWnd::saveLayout(parent);
    if (node == nullptr) return nullptr;
    QorJSONValue* list = addLayoutNode(node, "wndList", QorKEMString(""));
    for (size_t i = 0; i < pages.size(); ++i) {
        // Entries are keyed by position and refer to the page's frame, so the saved list keeps the
        // order of the tabs.
        QorJSONValue::SPtr entry(new QorJSONValue(layoutInteger(static_cast<int64_t>(i)), QorKEMString("")));
        list->addChild(entry);
        addLayoutReference(entry.get(), pages[i].frame);
    }
    return node;
}
