#pragma once
// A window with a scene graph and a render pass of its own: every window below it draws into the
// view's graph, and the view renders that graph through a camera that maps one unit to one pixel,
// clipped to the view's rectangle. Views are the only windows that narrow their children's clip.
#include "engine/app/QorWnd.h"
#include "engine/core/QorMatrix.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSceneGraph.h"

class QorWndView : public QorWnd {
public:
    explicit QorWndView(QorWnd* parent);
    ~QorWndView() override;

    // The camera of a w x h view centred at (cx, cy) on a targetWidth x targetHeight target, with
    // the half-pixel shift of the selected back end.
    static QorMatrix cameraMatrix(float w, float h, float cx, float cy, float targetWidth, float targetHeight,
                                  uint32_t selector);

    // The pass's target record: clear colour, view-projection and clip of the view's pass.
    QorSceneGraph::QorPassContext::SPtr renderTarget;
    QorSceneGraph::QorSOPassList::SPtr passList;
};

// Every view's handler: the clip and the camera after each window step, and the move of a nested
// view's pass list into the enclosing view's graph.
class QorWndViewHandler : public QorWnd::QorHandler {
public:
    void onUpdate(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;
    void onDetach(QorWnd* window) override;
};

// The root view's extra handler: a click on empty space gives the root the focus.
class QorWndRootHandler : public QorWnd::QorHandler {
public:
    void acceptsFocus(QorWnd* window, bool& result) override;
};
