/*
 * Keeps a content window placed inside a clipping viewport and moves it as the scroll bars move.
 * The bars hold the scrolled distance and their own visibility; the view reads both anew each
 * frame. wndMain calls placeContent, which first gives shown bars their room, then works out the
 * content's rectangle, culls, and moves the content window last. Coordinates are centred with y
 * pointing up, which explains the signs throughout.
 */
#include "engine/app/QorWndScrollView.h"

#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndScrollBar.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// On each bar: its moves reach the scroll view's handlers.
class QorSBHandler : public QorWnd::QorHandler {
public:
    explicit QorSBHandler(QorWndScrollView* owner) : view(owner) {}
    void onScroll(QorWnd*) override {
        // The hold keeps the view alive while its handlers run, and the copied list lets a handler
        // add or remove handlers without upsetting the loop.
        QorWnd::SPtr hold(view);
        const auto list = view->getHandlers();
        for (const auto& handler : list) handler->onViewScroll(view);
    }
    QorWndScrollView* view;
};

float barSize() {
    QorSWndEng* engine = QorSWndEng::instance();
    return engine != nullptr ? engine->theme.secondarySize : 20.0f;
}

} // namespace

QorWndScrollView::QorWndScrollView(QorWnd* parent, bool, bool vertical) : QorWndView(parent) {
    // Marks the background as unset; placeContent tests just the first component for this value.
    std::fill(backgroundColour, backgroundColour + 4, kLargest);
    viewport = new QorWndView(this);
    viewport->setHorizontalMargins(0.0f, 0.0f);
    viewport->setVerticalMargins(0.0f, 0.0f);
    if (viewport->renderTarget) {
        if (QorSWndEng* engine = QorSWndEng::instance()) {
            const QorColor4& c = engine->theme.colours[6];
            const float clear[4] = {c.r, c.g, c.b, c.a};
            std::copy(clear, clear + 4, viewport->renderTarget->clearColor);
        }
    }
    addHandler(new QorWndScrollViewHandler());
    notifyRefresh();
    contentWindow = new QorWnd(viewport);
    const float size = barSize();
    horizontalBar = new QorWndScrollBar(this, 0);
    horizontalBar->addHandler(new QorSBHandler(this));
    horizontalBar->setHorizontalMargins(0.0f, vertical ? size : 0.0f);
    horizontalBar->verticalAnchor = kAnchorBottom;
    horizontalBar->verticalOffset = 0.0f;
    horizontalBar->notifySizeChanged();
    if (vertical) {
        verticalBar = new QorWndScrollBar(this, 1);
        verticalBar->addHandler(new QorSBHandler(this));
        verticalBar->setVerticalMargins(size, 0.0f);
        verticalBar->horizontalAnchor = kAnchorRight;
        verticalBar->horizontalOffset = 0.0f;
        verticalBar->notifySizeChanged();
    }
}

QorWndScrollView::~QorWndScrollView() = default;

void QorWndScrollView::setContentSize(float w, float h) {
    contentWidth = w;
    contentHeight = h;
    // Twice the offset leaves the same room at the far side as at the near one. A downward offset
    // is negative: offsets 10 and -10 turn 300 x 500 into 320 x 520. The bars learn the offsets
    // here, so changing them needs another call.
    if (horizontalBar != nullptr) horizontalBar->setContentSize(w + 2.0f * contentOffsetX);
    if (verticalBar != nullptr) verticalBar->setContentSize(h - 2.0f * contentOffsetY);
}

QorVec3& QorWndScrollView::getScrollOffset(QorVec3& out) const {
    // Scrolling right moves the content left, scrolling down moves it up: distances 30 and 50 give
    // (-30, 50, 0).
    out = QorVec3(horizontalBar != nullptr ? -horizontalBar->scrollAmount() : 0.0f,
                  verticalBar != nullptr ? verticalBar->scrollAmount() : 0.0f, 0.0f);
    return out;
}

void QorWndScrollView::contentPlacement(float& x, float& y, float& w, float& h) const {
    const float vw = viewport->width, vh = viewport->height;
    w = contentWidth;
    h = contentHeight;
    switch (contentAlignX) {
    // Unbounded puts the content's origin on the viewport's left edge, and on its top edge for y,
    // so children count from the top-left corner whatever the content size.
    case kUnbounded: w = kLargest; x = -vw / 2.0f; break;
    case kStart: x = contentWidth / 2.0f - vw / 2.0f; break;
    case kEnd: x = vw / 2.0f - contentWidth / 2.0f; break;
    default: x = 0.0f; break;
    }
    switch (contentAlignY) {
    case kUnbounded: h = kLargest; y = vh / 2.0f; break;
    // On this axis the start is the bottom edge and kEnd the top edge, since y points up.
    case kStart: y = contentHeight / 2.0f - vh / 2.0f; break;
    case kEnd: y = vh / 2.0f - contentHeight / 2.0f; break;
    default: y = 0.0f; break;
    }
    QorVec3 scrolled;
    getScrollOffset(scrolled);
    x += contentOffsetX + scrolled.x;
    y += contentOffsetY + scrolled.y;
}

QorCo QorWndScrollView::wndMain(QorCoArgswndMain&) {
    for (;;) {
        placeContent();
        co_await qorNextFrame();
    }
}

void QorWndScrollView::placeContent() {
    const float size = barSize();
    const bool hShown = horizontalBar != nullptr && horizontalBar->visible != 0;
    const bool vShown = verticalBar != nullptr && verticalBar->visible != 0;
    if (horizontalBar != nullptr && hShown != horizontalShown) {
        horizontalShown = hShown;
        viewport->setVerticalMargins(hShown ? size : 0.0f, 0.0f);
    }
    if (verticalBar != nullptr && vShown != verticalShown) {
        verticalShown = vShown;
        viewport->setHorizontalMargins(0.0f, vShown ? size : 0.0f);
    }
    if (horizontalBar != nullptr) horizontalBar->setHorizontalMargins(0.0f, vShown ? size : 0.0f);
    if (verticalBar != nullptr) verticalBar->setVerticalMargins(hShown ? size : 0.0f, 0.0f);
    // The placement follows the viewport's size after the bars took their room.
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    contentPlacement(x, y, w, h);
    // Culling in the scroll view's coordinates: windows of the content, shifted by where the
    // content and the viewport sit; touching edges count as overlap.
    const float shiftX = x + viewport->posX(), shiftY = y + viewport->posY();
    // The set holds plain pointers that are read each frame, so a window has to leave it before it
    // is destroyed.
    for (QorWnd* window : culledWindows) {
        const float cx = window->posX() + shiftX, cy = window->posY() + shiftY;
        // A window 100 wide whose centre lands at x 250 has its left edge at 200; in a scroll view
        // 400 wide that just touches the right edge and still shows.
        const bool overlaps = cx - window->width / 2.0f <= width / 2.0f && cx + window->width / 2.0f >= -width / 2.0f &&
                              cy - window->height / 2.0f <= height / 2.0f && cy + window->height / 2.0f >= -height / 2.0f;
        window->visible = overlaps ? 1 : 0;
    }
    contentWindow->setRect(x, y, w, h);
    if (viewport->renderTarget) {
        float clear[4];
        // The theme colour is looked up again each frame, so a changed theme shows at once;
        // without an engine it is opaque black.
        if (backgroundColour[0] == kLargest) {
            QorSWndEng* engine = QorSWndEng::instance();
            const QorColor4 c = engine != nullptr ? engine->theme.colours[6] : QorColor4{0, 0, 0, 1};
            clear[0] = c.r, clear[1] = c.g, clear[2] = c.b, clear[3] = c.a;
        } else {
            std::copy(backgroundColour, backgroundColour + 4, clear);
        }
        std::copy(clear, clear + 4, viewport->renderTarget->clearColor);
    }
}

void QorWndScrollViewHandler::onPostUpdate(QorWnd* window) {
    if (window->parentWindow != nullptr) window->renderLayer = window->parentWindow->renderLayer;
}
