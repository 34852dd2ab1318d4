#pragma once
// A horizontal or vertical bar with a draggable thumb whose length shows how much of a content
// is visible. The thumb's position maps onto the scrolled distance; dragging it tells the bar's
// handlers through onScroll, a click beside it steps one page.
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndSprite.h"
#include "engine/core/QorTimer.h"

#include <cstdint>
#include <memory>

class QorWndScrollBar : public QorWnd {
public:
    enum Direction : int32_t { kHorizontal = 0, kVertical = 1 };
    static constexpr float kMinimumThumb = 50.0f;

    QorWndScrollBar(QorWnd* parent, int32_t direction);
    ~QorWndScrollBar() override;

    QorCo wndMain(QorCoArgswndMain& args) override;

    // The length of what is scrolled; the bar shows itself only while that exceeds the track.
    void setContentSize(float size);
    // Scrolls to a distance in [0, scroll range]; tells onScroll when the thumb moved.
    void setScrollPosition(float offset);
    // Moves the thumb sprite to the thumb position.
    void placeThumb();
    // The bar's width when horizontal, its height when vertical.
    float trackLength() const;
    // The room the thumb moves in: track minus thumb length.
    float thumbTravel() const;
    // The scrolled distance the thumb position stands for; 0 when the thumb cannot move.
    float scrollAmount() const;
    // True when the thumb position lies in [0, track - thumb length].
    bool thumbFits() const;
    void clampThumb();
    void notifyScroll();

    QorWndSprite::SPtr trackSprite;
    QorWndSprite::SPtr thumbSprite;
    int32_t direction = kHorizontal;
    float contentSize = 0.0f;
    float scrollRange = 0.0f;
    float thumbPosition = 0.0f;
    float thumbLength = 0.0f;
    bool outOfRange = false;
    bool enabled = true;
    // Created due, so that a first repeat would come at once.
    std::unique_ptr<QorTimer> timer;
};

class QorWndScrollBarHandler : public QorWnd::QorHandler {
public:
    void onLayout(QorWnd* window) override;
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;
    void onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onDetach(QorWnd* window) override;

    bool dragging = false;
    float startPosition = 0.0f;
    QorVec3 pressPosition;
};
