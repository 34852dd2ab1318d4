/*
 * Puts a question or notice on screen as a dimming window that carries a frame with an icon, a
 * text and one to three buttons. The box's constructor makes the windows, and the view handler's
 * constructor fills and sizes them. The view's callbacks then supply the icon's picture and keep
 * both sprites in the scene graph. A click on a button has the engine remove the dimmer, which
 * takes the box with it.
 */
#include "engine/app/QorMessageBox.h"

#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndView.h"

#include <algorithm>

QorVariant QorMessageBox::captionYes("はい");
QorVariant QorMessageBox::captionNo("いいえ");
QorVariant QorMessageBox::captionCancel("キャンセル");
QorVariant QorMessageBox::captionOk("OK");

namespace {

const char* iconPart(int kind) {
    switch (kind) {
    case 1: return "QorWndPartsCaution";
    case 2: return "QorWndPartsError";
    default: return "QorWndPartsInfo";
    }
}

} // namespace

QorMessageBox::QorMessageBox(int iconKind, int buttons, const QorVariant& title, const QorVariant& text) {
    // The dimmer is the root of the box: the frame is made on it, so removing this one window is
    // enough to close everything.
    dimmer_ = new QorWnd(nullptr);
    dimmer_->keepOnTop = true;
    const float shade[4] = {0.0f, 0.0f, 0.0f, 0.6f};
    dimmer_->setTextValue(QorVariant("QorWndPartsFace"), shade);
    dimmer_->setRect(dimmer_->posX(), dimmer_->posY(), 6000.0f, 6000.0f);
    frame_ = new QorWndFrame(dimmer_, title, true);
    viewHandler = new QorMessageBoxViewHandler(dimmer_, frame_, iconKind, buttons, text);
    QorWndView* view = frame_->contents->clientView;
    // onRefresh uses the icon sprite and the view's width, so the handler, whose constructor makes
    // the sprite and sizes the frame, is complete before the refresh is requested.
    view->addHandler(viewHandler.get());
    view->notifyRefresh();
    frame_->resizable = false;
    frame_->contents->closeButton->visible = 0;
}

// Gives up only this object's reference. The windows stay on screen, so a box can be a local
// variable of the function that opens it.
QorMessageBox::~QorMessageBox() { viewHandler.reset(); }

const std::vector<QorWndButton*>& QorMessageBox::buttons() const { return viewHandler->buttonList; }

void QorMessageBox::addButtonHandler(QorWnd::QorHandler* handler) {
    if (handler == nullptr) return;
    // Holds a reference across the loop, so the handler's life does not depend on what a single
    // button does with it.
    QorWnd::QorHandler::SPtr hold(handler);
    for (QorWndButton* button : viewHandler->buttonList) button->addHandler(handler);
}

QorMessageBoxViewHandler::QorMessageBoxViewHandler(QorWnd* dimmer, QorWndFrame* frame, int kind, int buttons,
                                                   const QorVariant& text) {
    QorSWndEng* engine = QorSWndEng::instance();
    const float fontSize = engine != nullptr ? engine->theme.fontSize : 16.0f;
    // The sizes below are written for a font size of 24 at frame scale 1. With the fallback size
    // of 16, s is about 0.67 and the 900 wide frame becomes 600.
    const float s = fontSize * frame->scale / 24.0f;
    QorWndView* view = frame->contents->clientView;
    iconSprite = new QorWndSprite(view);
    textSprite = new QorWndText(view);
    iconKind = kind;
    scale = s;
    textSprite->textSize = fontSize * frame->scale;
    textSprite->wrapWidth = 750.0f * s;
    textSprite->layout(text, 1, 1);
    textSprite->setPosition(40.0f * s, 25.0f * s);
    const float height = std::max(250.0f * s, textSprite->height + 150.0f + s);
    frame->setRect(frame->posX(), frame->posY(), 900.0f * s, height);

    struct ButtonPlan {
        const char* name;
        const QorVariant* caption;
        float width;
        float offset;
        bool centred;
    };
    std::vector<ButtonPlan> plans;
    // The first plan in each list is the button activated at the end, so a question starts on "No"
    // or "Cancel", not on "Yes". Unknown values get the single "OK".
    switch (buttons) {
    case 1:
        plans = {{"No", &QorMessageBox::captionNo, 100, -100, true}, {"Yes", &QorMessageBox::captionYes, 100, 100, true}};
        break;
    case 2:
        plans = {{"Cancel", &QorMessageBox::captionCancel, 140, -180, true},
                 {"No", &QorMessageBox::captionNo, 100, 0, true},
                 {"Yes", &QorMessageBox::captionYes, 100, 180, true}};
        break;
    default: plans = {{"OK", &QorMessageBox::captionOk, 100, 0, false}}; break;
    }
    for (const ButtonPlan& plan : plans) {
        auto* button = new QorWndButton(frame, *plan.caption);
        button->addHandler(new QorMessageBoxBtnHandler(dimmer));
        button->setRect(0.0f, 0.0f, plan.width * s, 50.0f * s);
        if (plan.centred) {
            button->horizontalAnchor = QorWnd::kAnchorCentre;
            button->horizontalOffset = plan.offset * s;
        }
        button->verticalAnchor = QorWnd::kAnchorBottom;
        button->verticalOffset = 24.0f * s;
        button->name = QorVariant(plan.name);
        // Sent after the size, anchors and offsets are set, so that the notification finds the
        // final values.
        button->notifySizeChanged();
        // These plain pointers keep no button alive; they are of use only while the box's windows
        // exist.
        buttonList.push_back(button);
    }
    if (engine != nullptr && !buttonList.empty()) engine->activate(buttonList.front());
}

void QorMessageBoxViewHandler::onRefresh(QorWnd* window) {
    QorSWndEng* engine = QorSWndEng::instance();
    if (engine == nullptr) return;
    std::vector<QorWndQuad> quads;
    if (QorSWndEng::QorPartRect* part = engine->findPart(iconPart(iconKind))) {
        quads.push_back(QorWndQuad::make(part, -window->width / 2.0f + 48.0f * scale, 0.0f, 64.0f * scale, 64.0f * scale,
                                         QorColor4{1, 1, 1, 1}));
    }
    // Also runs when the part was not found: the empty list then leaves the icon without quads.
    iconSprite->setQuads(quads, engine->atlasTextureSet.get());
}

void QorMessageBoxViewHandler::onPostUpdate(QorWnd* window) {
    QorSceneGraph* graph = window->sceneGraph.get();
    iconSprite->moveToLayer(graph, 0);
    textSprite->moveToLayer(graph, 0);
}

void QorMessageBoxBtnHandler::onClick(QorWnd*, int) {
    // The click is still travelling through the box's windows: the engine takes the box out once
    // that hand-over has returned.
    if (QorSWndEng* engine = QorSWndEng::instance()) engine->removeWindow(dimmer.get());
}
