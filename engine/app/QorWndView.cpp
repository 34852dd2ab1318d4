/*
 * Sets up a window that draws through a pass list of its own and keeps that pass in step with the
 * window's place and size. The constructor builds the scene graph, the pass list and the "Diffuse"
 * target record, and either of the last two may stay null. Its handler then works in two stages:
 * onUpdate writes the clip, projection and scissor, and onPostUpdate hangs the pass list in the
 * enclosing graph. Detaching and destruction both unlink the list again.
 */
#include "engine/app/QorWndView.h"

#include "engine/app/QorSWndEng.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraResource.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>
#include <cmath>

QorWndView::QorWndView(QorWnd* parent) : QorWnd(parent) {
    addHandler(new QorWndViewHandler());
    QorSceneGraph::QorResRenderingPass* pass = nullptr;
    if (QorSResPool* pool = QorSResPool::instance()) {
        pass = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(pool->find("RenderingPassQorDefault"));
    }
    sceneGraph = new QorSceneGraph();
    // From here on a missing pass only ends the set-up early: the window exists with a null
    // passList and renderTarget, which the handler methods test for.
    if (pass == nullptr) return;
    passList = pass->createPassList(this, nullptr, sceneGraph.get());
    if (!passList) return;
    passList->QorObjParams::parent = this;
    renderTarget = passList->findPass(hashName("Diffuse"));
    if (renderTarget) {
        if (QorSWndEng* engine = QorSWndEng::instance()) {
            const QorColor4& c = engine->theme.colours[8];
            renderTarget->clearColor[0] = c.r;
            renderTarget->clearColor[1] = c.g;
            renderTarget->clearColor[2] = c.b;
            renderTarget->clearColor[3] = c.a;
        }
    }
}

QorWndView::~QorWndView() {
    if (passList) passList->unlink();
    passList.reset();
    renderTarget.reset();
}

QorMatrix QorWndView::cameraMatrix(float w, float h, float cx, float cy, float Wt, float Ht, uint32_t selector) {
    QorMatrix m;
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes, before the divisions below; the caller then gets the matrix as constructed.
    if (!(w > 0.0f) || !(h > 0.0f) || !(Wt > 0.0f) || !(Ht > 0.0f)) return m;
    constexpr float kNear = 100.0f;
    constexpr float kFar = 1900.0f;
    // Left-handed perspective with a vertical field of 2 atan((h/2)/700): cot of half of it is
    // 700 / (h/2).
    const float yScale = 700.0f / (h / 2.0f);
    const float xScale = yScale / (w / h);
    const float depth = kFar / (kFar - kNear);
    const float numbers[16] = {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -kNear * depth, 0};
    m.setElements(numbers);
    // The camera stands 700 units back, so a point in the plane z = 0 is divided by 700, which
    // cancels the 700 in yScale. With near 100 and far 1900, depths from -600 to 1200 are seen.
    m.preTranslate(QorVec3(-cx, -cy, 700.0f));
    // Shrinks the result from the view's share to the target's: in a view 400 wide on a target
    // 1600 wide, a point 200 right of the centre goes from 1 to 0.25, which is 200 pixels of the
    // 800 in half the target.
    m.scale(QorVec3(w / Wt, h / Ht, 1.0f));
    m.translate(QorVec3(cx / (Wt / 2.0f), cy / (Ht / 2.0f), 0.0f));
    const bool evenW = std::fmod(Wt, 2.0f) == 0.0f;
    const bool evenH = std::fmod(Ht, 2.0f) == 0.0f;
    float dx = 0.0f, dy = 0.0f;
    // The target spans 2 units, so 1 / Wt is half a pixel. Selector 0 shifts along sides with an
    // even pixel count, other selectors along odd ones.
    if (selector == 0) {
        if (evenW) dx = -1.0f / Wt;
        if (evenH) dy = 1.0f / Ht;
    } else {
        if (!evenW) dx = -1.0f / Wt;
        if (!evenH) dy = -1.0f / Ht;
    }
    if (dx != 0.0f || dy != 0.0f) m.translate(QorVec3(dx, dy, 0.0f));
    return m;
}

void QorWndViewHandler::onUpdate(QorWnd* window) {
    auto* view = dynamic_cast<QorWndView*>(window);
    if (view == nullptr) return;
    const QorVec3 centre = view->getWorldMatrix().transformCoord(QorVec3());
    float clip[4] = {centre.x - view->width / 2.0f, centre.y - view->height / 2.0f, centre.x + view->width / 2.0f,
                     centre.y + view->height / 2.0f};
    // Intersects with the parent's clip, so a nested view can't show more than its ancestors do:
    // -50 to 150 inside 0 to 100 becomes 0 to 100.
    if (QorWnd* parent = view->parentWindow) {
        clip[0] = std::max(clip[0], parent->inheritedClip[0]);
        clip[1] = std::max(clip[1], parent->inheritedClip[1]);
        clip[2] = std::min(clip[2], parent->inheritedClip[2]);
        clip[3] = std::min(clip[3], parent->inheritedClip[3]);
    }
    std::copy(clip, clip + 4, view->inheritedClip);
    std::copy(clip, clip + 4, view->ownClip);
    QorSceneGraph::QorPassContext* target = view->renderTarget.get();
    // The clip is stored before this exit because child windows need it even when the view has no
    // target.
    if (target == nullptr) return;
    float Wt = 0.0f, Ht = 0.0f;
    if (target->renderTarget) {
        Wt = static_cast<float>(target->renderTarget->width);
        Ht = static_cast<float>(target->renderTarget->height);
    } else {
        QorSWndEng::backBufferSize(Wt, Ht);
    }
    target->projection = QorWndView::cameraMatrix(view->width, view->height, centre.x, centre.y, Wt, Ht, backEndSelector);
    target->projectionDirty = 1;
    target->scissorRect[0] = clip[0];
    target->scissorRect[1] = clip[1];
    // The scissor holds a corner and a size, unlike the clip's two corners. Without overlap the
    // difference is negative, say 200 - 300, and becomes an empty width of 0.
    target->scissorRect[2] = std::max(0.0f, clip[2] - clip[0]);
    target->scissorRect[3] = std::max(0.0f, clip[3] - clip[1]);
}

void QorWndViewHandler::onPostUpdate(QorWnd* window) {
    auto* view = dynamic_cast<QorWndView*>(window);
    if (view == nullptr || !view->passList || view->parentWindow == nullptr) return;
    // The search starts at the parent because the list belongs in the enclosing graph, not in the
    // one it draws itself. A view without a parent has left above.
    if (QorSceneGraph* outer = view->parentWindow->nearestSceneGraph()) outer->moveToLayer(view->passList.get(), view->renderLayer);
}

void QorWndRootHandler::acceptsFocus(QorWnd*, bool& result) { result = true; }

void QorWndViewHandler::onDetach(QorWnd* window) {
    auto* view = dynamic_cast<QorWndView*>(window);
    // Only the link goes; passList is kept, so a later onPostUpdate can hang it in a graph again.
    if (view != nullptr && view->passList) view->passList->unlink();
}
