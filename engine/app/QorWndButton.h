#pragma once
// The toolkit's push button: a background block, an optional image part, a caption, a focus
// frame, a highlight that follows the pointer and fades out, and a click reported to the button's
// handlers through onClick. It takes the keyboard focus by itself and clicks on Enter.
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndSprite.h"
#include "engine/app/QorWndText.h"

#include <cstdint>

class QorSceneGraph;

class QorWndButton : public QorWnd {
public:
    // The highlight grows by this much around the button: a release that near still clicks.
    static constexpr float kClickSlack = 16.0f;

    QorWndButton(QorWnd* parent, const QorVariant& caption);
    ~QorWndButton() override;

    // The image's part name; with stretch the image covers the whole button.
    void setValue(const QorVariant& value, bool stretch);
    // Back to the theme's button colour.
    void resetBackgroundColour();
    virtual void updateLook();
    virtual void attachSprites(QorSceneGraph* graph);
    QorCo wndMain(QorCoArgswndMain& args) override;

    // The highlight (the add colour's three components).
    void setHighlight(float value);
    float highlight() const { return addColor.r; }
    // True when the local point lies inside the button grown by the click slack.
    bool nearButton(const QorVec3& local) const;

    QorVariant caption;
    QorWndText::SPtr captionSprite;
    QorWndSprite::SPtr imageSprite;
    int32_t captionAlignX = 2;
    int32_t captionAlignY = 2;
    float captionMargin = 0.0f;
    int32_t imageAlignX = 2;
    int32_t imageAlignY = 2;
    float imageMargin = 0.0f;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    QorVariant value;
    float backgroundColour[4];
    bool hover = false;
    bool pressed = false;
    bool enabled = true;
    bool stretchImage = false;
};

class QorWndButtonHandler : public QorWnd::QorHandler {
public:
    void onMouseEnter(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onMouseLeave(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftDown(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onMouseMove(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onKeyDown(QorWnd* window, const QorKeyEvent& event) override;
    void acceptsFocus(QorWnd* window, bool& result) override;
    void onFocus(QorWnd* window) override;
    void onUnfocus(QorWnd* window) override;
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;
    void onDetach(QorWnd* window) override;
};
