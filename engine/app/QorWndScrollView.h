#pragma once
// A view with a viewport that clips a content window, a horizontal bar and optionally a vertical
// bar. Every frame it places the content window by its alignment, its offset and the bars'
// positions, makes room for the bars that show, and shows only those of its culled windows that
// overlap it.
#include "engine/app/QorWndView.h"

#include <cstdint>
#include <set>

class QorWndScrollBar;

class QorWndScrollView : public QorWndView {
public:
    // Content alignment on each axis.
    enum Alignment : int32_t { kUnbounded = 0, kStart = 1, kCentre = 2, kEnd = 3 };

    // The horizontal bar always exists (it hides while the content fits); the vertical one only
    // when asked for.
    QorWndScrollView(QorWnd* parent, bool horizontal, bool vertical);
    ~QorWndScrollView() override;

    QorCo wndMain(QorCoArgswndMain& args) override;

    // The size of the content; the bars get it widened by the content offsets.
    void setContentSize(float width, float height);
    // The content's displacement by the bars: (-scrolled x, +scrolled y, 0); 0 on an axis
    // without a bar or whose thumb cannot move.
    QorVec3& getScrollOffset(QorVec3& out) const;
    // Where the content window goes this frame, in the viewport's coordinates, and its size.
    void contentPlacement(float& x, float& y, float& w, float& h) const;

    QorWndView* viewport = nullptr;
    QorWnd* contentWindow = nullptr;
    std::set<QorWnd*> culledWindows;
    QorWndScrollBar* horizontalBar = nullptr;
    QorWndScrollBar* verticalBar = nullptr;
    float contentOffsetX = 0.0f;
    float contentOffsetY = 0.0f;
    int32_t contentAlignX = kUnbounded;
    int32_t contentAlignY = kUnbounded;
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;
    // The largest float stands for theme colour 6.
    float backgroundColour[4];
    // The bars' visibility in the previous frame.
    bool horizontalShown = false;
    bool verticalShown = false;

private:
    void placeContent();
};

// On the scroll view: it draws in its parent window's render layer.
class QorWndScrollViewHandler : public QorWnd::QorHandler {
public:
    void onPostUpdate(QorWnd* window) override;
};
