#pragma once
// Divides its rectangle between two child windows with a 12-pixel bar between them that the user
// drags. The two windows are laid out by margins, so they follow every resize of the split bar.
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndSprite.h"

#include <cstdint>

class QorWndSplitBar : public QorWnd {
public:
    // 0: a horizontal bar, window0 below and window1 above it; 1: a vertical bar, window0 left
    // and window1 right of it.
    enum Direction : int32_t { kHorizontal = 0, kVertical = 1 };
    static constexpr float kBar = 12.0f;

    QorWndSplitBar(QorWnd* parent, QorWnd* window0, QorWnd* window1, Direction direction);
    ~QorWndSplitBar() override;

    QorCo wndMain(QorCoArgswndMain& args) override;
    QorJSONValue* saveLayout(QorJSONValue* parent) override;
    void loadLayout(const QorJSONValue* node) override;

    // The bar's centre along the split axis, kept 6 pixels inside each edge; while the split bar
    // is too small for that the bar sits at 0.
    void setSplitPosition(float position);
    // Replaces a side; the window that was there moves under the root window. Not null.
    void setWindow0(QorWnd* window);
    void setWindow1(QorWnd* window);
    // The extent along the split axis.
    float splitExtent() const;
    // The cursor choice for sizing along this bar.
    uint32_t sizingCursor() const;

    QorWndSprite::SPtr barSprite;
    QorWnd* window0 = nullptr;
    QorWnd* window1 = nullptr;
    Direction direction = kVertical;
    float splitPosition = 0.0f;

private:
    void replaceSide(QorWnd*& side, QorWnd* window);
};

class QorWndSplitBarHandler : public QorWnd::QorHandler {
public:
    void onLayout(QorWnd* window) override;
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;
    void onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onDetach(QorWnd* window) override;

    float startPosition = 0.0f;
    bool dragging = false;
};
