#pragma once
// The toolkit's movable, resizable window: a 12-pixel border for resizing around the contents,
// which draw the drop shadow, the title bar with an optional icon and the title, the border lines
// and a close button, and hold the client view in which the frame's real content lives.
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndSprite.h"
#include "engine/app/QorWndText.h"

#include <cstdint>

class QorWndButton;
class QorWndView;

class QorWndFrame : public QorWnd {
public:
    class QorWndContents;
    static constexpr float kBorder = 12.0f;
    static constexpr float kMinimumSize = 100.0f;

    QorWndFrame(QorWnd* parent, const QorVariant& title, bool shadow);
    ~QorWndFrame() override;

    QorJSONValue* saveLayout(QorJSONValue* parent) override;
    void loadLayout(const QorJSONValue* node) override;

    // The resize zone of a local position: 0 none, 1 bottom-left, 2 left, 3 top-left, 4 top,
    // 5 top-right, 6 right, 7 bottom-right, 8 bottom.
    int32_t resizeZone(float x, float y) const;
    // The texts of the contents' title and icon.
    QorVariant getTitle() const;
    QorVariant getIcon() const;

    QorWndContents* contents = nullptr;
    bool resizable = true;
    bool dockable = false;
    bool acceptsDocking = false;
};

class QorWndFrame::QorWndContents : public QorWnd {
public:
    QorWndContents(QorWnd* parent, const QorVariant& title, bool shadow);
    ~QorWndContents() override;

    void setTitle(const QorVariant& title);
    QorWndFrame* frame() const;

    QorVariant title;
    QorVariant icon;
    QorWndText::SPtr titleSprite;
    QorWndSprite::SPtr frameSprite;
    QorWndView* clientView = nullptr;
    QorWndButton* closeButton = nullptr;
    bool shadow = false;
};

// On the frame: resizing from the border.
class QorWndFrameHandler : public QorWnd::QorHandler {
public:
    void onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) override;

    float startX = 0.0f, startY = 0.0f, startWidth = 0.0f, startHeight = 0.0f;
    QorVec3 pressPosition;
    int32_t zone = 0;
};

// On the close button: closes the frame.
class QorWndFrameBtnHandler : public QorWnd::QorHandler {
public:
    void onClick(QorWnd* window, int modifiers) override;
};
