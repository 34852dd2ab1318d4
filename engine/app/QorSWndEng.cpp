/*
 * Drives the window tree through a frame and decides which window gets each input event. setup
 * must run first: it fills the image atlas, then builds the root window and the docking guide.
 * After that, update applies the picture size, queued raises, input, the task step and a last
 * handler pass, in that order. Handlers may ask for raises and removals at awkward moments, so
 * raises wait in a queue while the tree is being stepped and removals wait until the outermost
 * dispatch scope closes. Focus and hover are plain pointers that windows clear when they leave the
 * tree, while the capture holds a reference.
 */
#include "engine/app/QorSWndEng.h"

#include "engine/app/QorSInputEng.h"
#include "engine/app/QorWndDockingGuide.h"
#include "engine/app/QorWndDockingTab.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndParts.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorSGraEngImpl.h"
#include "engine/render/QorTextureSet.h"
#include "platform/os/RecursiveLock.h"

#include <cstring>
#include <mutex>

namespace {

QorColor4 rgba(float r, float g, float b, float a) { return {r, g, b, a}; }

// Hands one pointer event to every handler of a window.
template <class Call>
void eachHandler(QorWnd* window, Call call) {
    if (window == nullptr) return;
    // A handler may drop the last other reference to the window, so it is held for the whole loop.
    // The list is a copy for a similar reason: handlers added or removed during the calls do not
    // disturb the iteration.
    QorWnd::SPtr hold(window);
    const auto list = window->getHandlers();
    for (const auto& handler : list) call(*handler);
}

using PointerOp = void (QorWnd::QorHandler::*)(QorWnd*, const QorPointerEvent&, const QorVec3&);

void sendPointer(QorWnd* window, PointerOp op, const QorPointerEvent& event, const QorVec3& local) {
    eachHandler(window, [&](QorWnd::QorHandler& h) { (h.*op)(window, event, local); });
}

} // namespace

QorWndTheme::QorWndTheme() {
    colours[0] = rgba(0.15f, 0.15f, 0.25f, 1.0f);
    colours[1] = rgba(0.11f, 0.11f, 0.13f, 1.0f);
    colours[2] = rgba(0.15f, 0.15f, 0.25f, 1.0f);
    colours[3] = rgba(0.55f, 0.55f, 0.65f, 0.5f);
    colours[4] = rgba(0.55f, 0.55f, 0.65f, 1.0f);
    colours[5] = rgba(0.15f, 0.15f, 0.25f, 1.0f);
    colours[6] = rgba(0.04f, 0.04f, 0.06f, 1.0f);
    colours[7] = rgba(0.3f, 0.4f, 0.5f, 1.0f);
    colours[8] = rgba(0.11f, 0.11f, 0.13f, 1.0f);
    colours[9] = rgba(0.16f, 0.16f, 0.18f, 1.0f);
    colours[10] = rgba(0.0f, 0.25f, 0.45f, 1.0f);
    colours[11] = rgba(0.4f, 0.5f, 0.6f, 1.0f);
}

QorSWndEng::QorSWndEng() : windowRootTask(new QorTask()) {}

QorSWndEng::~QorSWndEng() {
    // No focus or hover changes are told while the tree goes.
    focusWindow = nullptr;
    hoverWindow = nullptr;
    raiseQueue.clear();
    captureWindow.reset();
    pendingRemovals.clear();
    rectAllocator.reset();
    {
        QorScopedLock lock(sharedReferenceLock());
        atlasTextureSet.reset();
        atlasTexture.reset();
    }
    parts.clear();
    // Both are plain pointers into the tree. They are cleared before the root task is released, so
    // window code that reads them while the tree goes finds null.
    rootWindow = nullptr;
    dockingGuide = nullptr;
    windowRootTask.reset();
}

void QorSWndEng::backBufferSize(float& width, float& height) {
    width = 0.0f;
    height = 0.0f;
    QorSGraEng* graphics = QorSGraEng::instance();
    if (graphics == nullptr || graphics->getBackEnd() == nullptr) return;
    width = static_cast<float>(graphics->getBackEnd()->getDisplayWidth());
    height = static_cast<float>(graphics->getBackEnd()->getDisplayHeight());
}

void QorSWndEng::setup() {
    atlasTexture = new QorSGraEng::QorResTexture();
    atlasTextureSet = new QorSGraEng::QorTextureSet();
    atlasTextureSet->setTexture(hashName("diffuse"), atlasTexture);
    // registerPart returns null without an allocator, so this must exist before the built-in parts
    // are placed below.
    rectAllocator = new QorRectAllocator(kAtlasSize, kAtlasSize);
    QorSGraEng::recordCmd<QorSGraEng::CmdCreateTex>(*atlasTexture, 0u, QorGraCode::kFormatARGB8, kAtlasSize, kAtlasSize, 0u);
    atlasTexture->width = kAtlasSize;
    atlasTexture->height = kAtlasSize;
    // Zeroes the whole texture, 512 * 512 * 4 = 1048576 bytes, so that the space between parts is
    // transparent and not undefined.
    QorSharedBuffer::SPtr zeros(new QorSharedBuffer(kAtlasSize * kAtlasSize * 4));
    std::memset(zeros->data, 0, zeros->size);
    QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(*atlasTexture, QorSharedBufferRange(zeros, 0, zeros->size),
                                                   QorGraCode::kFormatARGB8, 0, 0, static_cast<int32_t>(kAtlasSize),
                                                   static_cast<int32_t>(kAtlasSize));
    // The parts go in before any window is built, because a window's refresh looks its face image
    // up by name.
    for (const QorWndBuiltinPart& part : qorWndBuiltinParts()) {
        registerPart(part.name, part.pixels.data(), part.width, part.height);
    }
    // Sequences draw their box debug views with the face image.
    if (QorPartRect* face = findPart("QorWndPartsFace"))
        QorObjSeq::setBoxDebugImage(atlasTextureSet, {static_cast<int32_t>(face->x), static_cast<int32_t>(face->y),
                                                      static_cast<int32_t>(face->width), static_cast<int32_t>(face->height)});
    // rootWindow is still null here, so attachTo finds no parent for this window and hangs it
    // under the root task itself. Windows built with a null parent after the assignment below
    // become children of the root, which is why the docking guide comes later.
    auto* root = new QorWndView(nullptr);
    root->addHandler(new QorWndRootHandler());
    windowRootTask->addChild(root);
    rootWindow = root;
    if (root->renderTarget) {
        const float clear[4] = {0.1f, 0.1f, 0.1f, 0.0f};
        std::memcpy(root->renderTarget->clearColor, clear, sizeof clear);
    }
    // The one docking guide, over every window and hidden until a dockable frame is dragged.
    dockingGuide = new QorWndDockingGuide(nullptr);
    // With keepOnTop set, the guide's own task queues a raise for it in each frame.
    dockingGuide->keepOnTop = true;
    dockingGuide->visible = 0;
    // This first update gives the root its real size: the stored display size starts at 0 x 0, so
    // a back buffer of any other size counts as a change.
    update();
}

QorSWndEng::QorPartRect* QorSWndEng::registerPart(const char* name, const uint32_t* pixels, int width, int height) {
    if (name == nullptr || pixels == nullptr || width <= 0 || height <= 0 || !rectAllocator) return nullptr;
    const uint32_t count = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    QorSharedBuffer::SPtr converted(new QorSharedBuffer(count * 4));
    // Each pixel word holds alpha in its top byte, then red, green and blue. The texture wants the
    // bytes in the order red, green, blue, alpha: 0xFF102030 is written as 10 20 30 FF.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t word = pixels[i];
        uint8_t* out = converted->data + 4 * i;
        out[0] = static_cast<uint8_t>(word >> 16);
        out[1] = static_cast<uint8_t>(word >> 8);
        out[2] = static_cast<uint8_t>(word);
        out[3] = static_cast<uint8_t>(word >> 24);
    }
    QorPartRect::SPtr place = rectAllocator->allocate(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    // When the atlas has no room, the map has not been touched yet, so an earlier part of this
    // name stays in place.
    if (!place) return nullptr;
    if (atlasTexture) {
        QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(*atlasTexture, QorSharedBufferRange(converted, 0, converted->size),
                                                       QorGraCode::kFormatARGB8, static_cast<int32_t>(place->x),
                                                       static_cast<int32_t>(place->y), width, height);
    }
    // The map owns the rectangle and the caller gets a plain pointer, so a later registration
    // under the same name can end the life of the one returned here.
    parts[hashName(name)] = place;
    return place.get();
}

QorSWndEng::QorPartRect* QorSWndEng::findPart(const char* name) const {
    if (name == nullptr) return nullptr;
    auto it = parts.find(hashName(name));
    return it != parts.end() ? it->second.get() : nullptr;
}

void QorSWndEng::update() {
    // 1. The picture's size reaches the root window and everything stretched below it.
    float w = 0.0f, h = 0.0f;
    backBufferSize(w, h);
    // The new size is stored only when there is a root to receive it; otherwise the difference
    // remains and is applied in a later frame.
    if ((w != displayWidth || h != displayHeight) && rootWindow != nullptr) {
        displayWidth = w;
        displayHeight = h;
        rootWindow->setRect(0.0f, 0.0f, w, h);
    }
    // 2. Raises asked for while the tree was being stepped.
    std::list<QorWnd::WPtr> raises;
    // Swapping first means that a raise queued while these run goes into the emptied queue and
    // waits for the next update. A window that has died since it was queued fails to lock and is
    // skipped.
    raises.swap(raiseQueue);
    for (const QorWnd::WPtr& weak : raises) {
        if (QorWnd::SPtr window = weak.lock()) raise(window.get());
    }
    // 3, 4. Input.
    std::vector<QorPointerEvent> pointer;
    std::vector<QorTextEvent> texts;
    std::vector<QorKeyEvent> keys;
    if (QorSInputEng* input = QorSInputEng::instance()) input->takeEvents(pointer, texts, keys);
    for (const QorPointerEvent& event : pointer) handlePointerEvent(event);
    handleKeyAndTextEvents(keys, texts);
    // 5. The window step.
    windowStepRunning = true;
    stepTaskTree(windowRootTask.get());
    windowStepRunning = false;
    // 6. Clips, cameras and the moves into the scene graphs, a window before its children.
    if (rootWindow == nullptr) return;
    // The handlers below may ask for windows to be removed; this scope delays that until the whole
    // pass is done.
    QorWndDispatchScope scope(this);
    // Parents come before children in this list, and the default onUpdate depends on it: a window
    // copies the clip its parent has just worked out. Within one window, all onUpdate calls finish
    // before the first onPostUpdate.
    for (const QorWnd::SPtr& window : static_cast<QorWnd*>(rootWindow)->subtreeWindows()) {
        const auto list = window->getHandlers();
        for (const auto& handler : list) handler->onUpdate(window.get());
        for (const auto& handler : list) handler->onPostUpdate(window.get());
    }
}

// While a button press holds the capture, events go to the captured window wherever the pointer
// is, and hover does not change. Without a capture, the window under the pointer becomes the hover
// window and gets the event.
void QorSWndEng::handlePointerEvent(const QorPointerEvent& event) {
    QorWndDispatchScope scope(this);
    const QorVec3 pos(event.position[0], event.position[1], event.position[2]);
    lastPointerPosition = pos;
    using H = QorWnd::QorHandler;
    bool released = false;
    if (captureWindow) {
        QorWnd::SPtr window = captureWindow;
        QorVec3 local;
        window->screenToLocal(local, pos);
        switch (event.kind) {
        case QorPointerEvent::Move: {
            sendPointer(window.get(), &H::onMouseMove, event, local);
            static constexpr PointerOp drags[3] = {&H::onLeftDrag, &H::onMiddleDrag, &H::onRightDrag};
            // captureButton is 0, 1 or 2 for left, middle or right, as press stored it, and picks
            // the matching drag call. A captured move therefore arrives twice, as a move and as a
            // drag.
            sendPointer(window.get(), drags[captureButton < 3 ? captureButton : 0], event, local);
            break;
        }
        case QorPointerEvent::LeftDoubleClick: sendPointer(window.get(), &H::onLeftDoubleClick, event, local); break;
        case QorPointerEvent::MiddleDoubleClick: sendPointer(window.get(), &H::onMiddleDoubleClick, event, local); break;
        case QorPointerEvent::RightDoubleClick: sendPointer(window.get(), &H::onRightDoubleClick, event, local); break;
        case QorPointerEvent::LeftUp:
        case QorPointerEvent::MiddleUp:
        case QorPointerEvent::RightUp: {
            // Relies on each Up kind lying two above its Down kind in the event enum. Only the
            // button that began the capture ends it: with the left button held, a right release is
            // dropped here and the capture stays.
            const uint32_t pressKind = event.kind - 2;
            if (captureKind != pressKind) break;
            const PointerOp op = event.kind == QorPointerEvent::LeftUp     ? &H::onLeftUp
                                 : event.kind == QorPointerEvent::MiddleUp ? &H::onMiddleUp
                                                                           : &H::onRightUp;
            sendPointer(window.get(), op, event, local);
            captureWindow.reset();
            captureKind = 0;
            // The release falls through to the hover code, since the pointer may have moved over
            // another window during the drag. The flag stops the event there, so it is not
            // delivered a second time.
            released = true;
            break;
        }
        default: break;
        }
        if (!released) return;
    }
    QorVec3 local;
    QorWnd* found = findWindowAt(pos, local, nullptr);
    QorWnd::SPtr hold(found);
    if (found != hoverWindow) {
        QorWnd* old = hoverWindow;
        if (old != nullptr) {
            QorVec3 oldLocal;
            old->screenToLocal(oldLocal, pos);
            sendPointer(old, &H::onMouseLeave, event, oldLocal);
        }
        hoverWindow = found;
        if (found != nullptr) sendPointer(found, &H::onMouseEnter, event, local);
    }
    if (found == nullptr || released) return;
    const auto press = [&](uint32_t kind, uint32_t button, PointerOp op) {
        // The capture is set before the handlers run, so a handler can already see it, change it
        // or drop it. That is why the focus goes to captureWindow, read again after the call; if
        // it is null, setFocus does nothing.
        captureKind = kind;
        captureWindow = found;
        captureButton = button;
        sendPointer(found, op, event, local);
        setFocus(captureWindow.get());
    };
    switch (event.kind) {
    case QorPointerEvent::Move: sendPointer(found, &H::onMouseMove, event, local); break;
    case QorPointerEvent::LeftDown: press(QorPointerEvent::LeftDown, 0, &H::onLeftDown); break;
    case QorPointerEvent::LeftDoubleClick: sendPointer(found, &H::onLeftDoubleClick, event, local); break;
    case QorPointerEvent::MiddleDown: press(QorPointerEvent::MiddleDown, 1, &H::onMiddleDown); break;
    case QorPointerEvent::RightDown: press(QorPointerEvent::RightDown, 2, &H::onRightDown); break;
    case QorPointerEvent::Wheel: sendPointer(found, &H::onWheel, event, local); break;
    case QorPointerEvent::DragEnter: sendPointer(found, &H::onDragEnter, event, local); break;
    case QorPointerEvent::DragOver: sendPointer(found, &H::onDragOver, event, local); break;
    case QorPointerEvent::DragLeave: sendPointer(found, &H::onDragLeave, event, local); break;
    case QorPointerEvent::Drop: sendPointer(found, &H::onDrop, event, local); break;
    // A button release without a capture ends here and reaches no window.
    default: break;
    }
}

// Keys are offered first to the root window and then to the focus window; text goes to the focus
// window alone.
void QorSWndEng::handleKeyAndTextEvents(const std::vector<QorKeyEvent>& keys, const std::vector<QorTextEvent>& texts) {
    QorWndDispatchScope scope(this);
    QorWnd* root = rootWindow;
    for (const QorKeyEvent& key : keys) {
        if (key.reserved != 0) continue;
        eachHandler(root, [&](QorWnd::QorHandler& h) { h.onKeyDown(root, key); });
    }
    // Asked again before each event, because a handler may have moved the focus, hidden the window
    // or closed it. The root is left out since it has already had the keys.
    const auto focusUsable = [&] { return focusWindow != nullptr && focusWindow != root && focusWindow->isVisible() != 0; };
    if (!focusUsable()) return;
    for (const QorKeyEvent& key : keys) {
        if (key.reserved != 0) continue;
        if (!focusUsable()) break;
        QorWnd::SPtr window(focusWindow);
        eachHandler(window.get(), [&](QorWnd::QorHandler& h) { h.onKeyDown(window.get(), key); });
    }
    for (const QorTextEvent& text : texts) {
        if (!focusUsable()) break;
        QorWnd::SPtr window(focusWindow);
        eachHandler(window.get(), [&](QorWnd::QorHandler& h) {
            switch (text.type) {
            case QorTextEvent::Composition: h.onComposition(window.get(), text); break;
            case QorTextEvent::CompositionEnded: h.onCompositionEnd(window.get(), text); break;
            case QorTextEvent::Characters: h.onTextInput(window.get(), text); break;
            case QorTextEvent::Delete: h.onDeleteKey(window.get(), text); break;
            case QorTextEvent::Backspace: h.onBackspaceKey(window.get(), text); break;
            default: break;
            }
        });
    }
}

// Brings the top-level window that contains the given one to the front and returns it. During the
// window step the move is only queued, but the top-level window is still returned, so setFocus can
// go on with it.
QorWnd* QorSWndEng::raise(QorWnd* window) {
    QorWnd* root = rootWindow;
    if (window == nullptr || window == root) return window;
    QorWnd* top = window->topLevel();
    if (windowStepRunning) {
        queueRaise(window);
        return top;
    }
    if (top->raisable && root != nullptr && top->parentWindow == root) {
        QorWnd::SPtr hold(top);
        // Adding the window to its parent again changes its place among the siblings. The flag
        // tells onDetach that the window is not really leaving, so no handler hears of a detach.
        // onDetach still clears parentWindow, which is why it is set again below.
        top->moving = true;
        root->addChild(top);
        top->moving = false;
        top->parentWindow = root;
    }
    return top;
}

void QorSWndEng::queueRaise(QorWnd* window) { raiseQueue.emplace_back(window); }

void QorSWndEng::changeFocus(QorWnd* window) {
    if (window == focusWindow) return;
    QorWnd::SPtr old(focusWindow);
    QorWnd::SPtr next(window);
    // The new focus is in place before either window is told, so a handler that reads focusWindow
    // sees the final state. Both windows are held because either call may release them.
    focusWindow = window;
    if (old) old->notifyUnfocus();
    if (next) next->notifyFocus();
}

// A window that takes the focus is also remembered by its top-level window. One that does not take
// it hands the focus to the remembered window instead, or clears it when there is none. In both
// cases the whole top-level subtree then gets onActivate.
void QorSWndEng::setFocus(QorWnd* window) {
    if (window == nullptr || !window->visibleUpwards()) return;
    QorWnd::SPtr hold(window);
    QorWnd* top = raise(window);
    if (window->acceptsFocus()) {
        changeFocus(window);
        if (top != nullptr) top->rememberedFocus = window;
    } else {
        changeFocus(top != nullptr ? top->rememberedFocus.get() : nullptr);
    }
    if (top == nullptr) return;
    for (const QorWnd::SPtr& member : top->subtreeWindows()) {
        const auto list = member->getHandlers();
        for (const auto& handler : list) handler->onActivate(member.get());
    }
}

void QorSWndEng::activate(QorWnd* window) {
    if (window == nullptr) {
        changeFocus(nullptr);
        return;
    }
    QorWnd::SPtr hold(window);
    // A docked frame is shown through its tab: the tab turns to its page, and the focus goes into
    // the client view the tab shows.
    while (auto* frame = dynamic_cast<QorWndFrame*>(window)) {
        QorWnd* view = frame->contents != nullptr ? frame->contents->clientView : nullptr;
        auto* tab = view != nullptr ? dynamic_cast<QorWndDockingTab*>(view->parentWindow) : nullptr;
        if (tab == nullptr) break;
        tab->selectFrame(frame);
        window = view;
    }
    // The first window in tree order that accepts the focus gets it. If none does, the focus stays
    // as it was.
    for (const QorWnd::SPtr& member : window->subtreeWindows()) {
        if (member->acceptsFocus()) {
            setFocus(member.get());
            return;
        }
    }
}

// Called by onDetach for each window that leaves the tree. The focus is cleared before the window
// is told, and hover is dropped without a leave event. A capture is left alone, so a captured
// window still receives its release.
void QorSWndEng::forgetWindow(QorWnd* window) {
    if (window == nullptr) return;
    if (window == focusWindow) {
        focusWindow = nullptr;
        window->notifyUnfocus();
    }
    if (window == hoverWindow) hoverWindow = nullptr;
}

QorWnd* QorSWndEng::findWindowAt(const QorVec3& pos, QorVec3& localOut, QorWnd* excluded) {
    if (rootWindow == nullptr) return nullptr;
    QorWnd* root = rootWindow;
    std::vector<QorWnd::SPtr> windows = root->subtreeWindows();
    // Walks the tree backwards, so later siblings are asked before earlier ones and children
    // before their parent. The first hit wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QorWnd* window = it->get();
        window->screenToLocal(localOut, pos);
        QorWnd* result = nullptr;
        const auto list = window->getHandlers();
        for (const auto& handler : list) handler->hitTest(window, pos, localOut, result);
        // A hit inside the excluded subtree does not end the search, so a caller can find what
        // lies beneath a window it is moving.
        if (result != nullptr && (excluded == nullptr || !excluded->contains(result))) return result;
    }
    return nullptr;
}

int32_t QorSWndEng::showDockingGuide(QorWnd* target) {
    QorWndDockingGuide* guide = dockingGuide;
    if (guide == nullptr) return QorWndDockingGuide::kNone;
    if (target == nullptr) {
        guide->visible = 0;
        return QorWndDockingGuide::kNone;
    }
    guide->visible = 1;
    target->screenToLocal(guide->pointer, lastPointerPosition);
    // The guide is a child of the root and setRect expects a position relative to the parent, so
    // the target's world centre is converted to the root's coordinates.
    QorVec3 centre = target->getWorldMatrix().transformCoord(QorVec3());
    if (rootWindow != nullptr) static_cast<QorWnd*>(rootWindow)->screenToLocal(centre, QorVec3(centre));
    guide->setRect(centre.x, centre.y, target->width, target->height);
    // setRect refreshes only when the size changes. The pointer may have reached another zone over
    // the same target, so the refresh is asked for here.
    guide->notifyRefresh();
    return guide->zone();
}

void QorSWndEng::removeWindow(QorWnd* window) {
    if (window == nullptr) return;
    // Windows are still being walked, so the request is put off. The pending list holds a
    // reference, and a second request for the same window adds nothing.
    if (dispatchDepth != 0) {
        for (const QorWnd::SPtr& pending : pendingRemovals) {
            if (pending.get() == window) return;
        }
        pendingRemovals.emplace_back(window);
        return;
    }
    QorWnd::SPtr hold(window);
    std::lock_guard lock(QorWnd::windowLock());
    // A pending window may already have left the tree by the time its turn comes; without a parent
    // node there is nothing left to do.
    if (window->parentNode() != nullptr) window->removeFromParent(true);
}

void QorSWndEng::finishDispatch() {
    // The depth is already zero here, so removeWindow acts at once instead of queueing again. The
    // list is swapped out so that new requests cannot disturb the loop over it.
    while (!pendingRemovals.empty()) {
        std::vector<QorWnd::SPtr> list;
        list.swap(pendingRemovals);
        for (const QorWnd::SPtr& window : list) removeWindow(window.get());
    }
}

QorWndDispatchScope::QorWndDispatchScope(QorSWndEng* engine) : engine_(engine) {
    if (engine_ != nullptr) ++engine_->dispatchDepth;
}

QorWndDispatchScope::~QorWndDispatchScope() {
    if (engine_ == nullptr) return;
    // Scopes nest: a depth going from 2 to 1 removes nothing, and only the step from 1 to 0 runs
    // the waiting removals.
    if (--engine_->dispatchDepth == 0) engine_->finishDispatch();
}
