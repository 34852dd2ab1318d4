/*
 * Sets up enough of the window toolkit for a test to drive it by hand. ToolkitRig builds the
 * scene-graph, input and window engines in that order. Tests queue pointer and key events on the
 * input engine, then call frame() to run one window update between the begin and submit of the
 * graphics. LogHandler turns the callbacks of the windows it is attached to into strings that a
 * test can compare, and namedWindow supplies the names that prefix them.
 */
#pragma once
// A window toolkit over the recording graphics back end: the scene-graph engine with its default
// pass, the keyboard engine's queues and the window engine, set up as the first frame does.
#include "engine/app/QorInputEvents.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndDockingGuide.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class ToolkitRig {
public:
    ToolkitRig() {
        // This flag is a global and stays 1 for the rig's whole life, engine construction and
        // teardown included. Since the destructor clears it, two rigs must not overlap.
        applicationUpdateRunning = 1;
        graphs = std::make_unique<QorSSceneGraphEng>();
        graphs->setup();
        input = std::make_unique<QorSInputEng>();
        windows = std::make_unique<QorSWndEng>();
        // The window engine's setup needs the same begin and submit bracket that frame() puts
        // around an update.
        gfx.begin();
        windows->setup();
        gfx.submit();
    }
    ~ToolkitRig() {
        // Members are destroyed only after this body ends, when the flag would already be 0. The
        // explicit resets take the engines down first, in the reverse order of their construction.
        windows.reset();
        input.reset();
        graphs.reset();
        applicationUpdateRunning = 0;
    }

    // One toolkit frame.
    void frame() {
        gfx.begin();
        windows->update();
        gfx.submit();
        // As the application's update ends: cached world values are for one frame only.
        ++applicationFrameCounter;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Only queues the event; nothing reacts until frame() runs. The delta is not set here, so
    // drags that need one go through pointerMoved.
    void pointer(uint32_t kind, float x, float y, uint32_t modifiers = 0) {
        QorPointerEvent event;
        event.kind = kind;
        event.position[0] = x;
        event.position[1] = y;
        event.modifiers = modifiers;
        input->addPointerEvent(event);
    }
    // All three events are queued before the single frame, so one update sees the whole click,
    // with the move to the spot coming first.
    void click(float x, float y) {
        pointer(QorPointerEvent::Move, x, y);
        pointer(QorPointerEvent::LeftDown, x, y);
        pointer(QorPointerEvent::LeftUp, x, y);
        frame();
    }
    void key(uint32_t code, uint32_t modifiers = 0) { input->addKeyEvent({0, code, modifiers}); }

    QorWnd* root() { return windows->rootWindow; }
    // The frontmost top-level window apart from the docking guide, which always keeps on top.
    QorWnd* front() {
        const auto& children = root()->childList();
        // Walks from the back because the last child counts as the frontmost. Children that are
        // not a QorWnd fail the cast and are passed over, and null comes back when nothing but the
        // guide is left.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* window = dynamic_cast<QorWnd*>(it->get());
            if (window != nullptr && window != static_cast<QorWnd*>(windows->dockingGuide)) return window;
        }
        return nullptr;
    }
    // A pointer event that carries its movement, as the frame window reports a drag.
    void pointerMoved(uint32_t kind, float x, float y, float dx, float dy) {
        QorPointerEvent event;
        event.kind = kind;
        event.position[0] = x;
        event.position[1] = y;
        event.delta[0] = dx;
        event.delta[1] = dy;
        input->addPointerEvent(event);
    }

    // Declared first, so it is destroyed after the engines.
    RecordingGraphics gfx;
    std::unique_ptr<QorSSceneGraphEng> graphs;
    std::unique_ptr<QorSInputEng> input;
    std::unique_ptr<QorSWndEng> windows;
};

// Writes what reaches the windows it is attached to, as "name:event".
class LogHandler : public QorWnd::QorHandler {
public:
    // The vector is borrowed and must outlive the handler.
    explicit LogHandler(std::vector<std::string>* out) : log(out) {}
    // A window named "ok" that gets onLeftUp adds "ok:leftUp". Positions and event details are not
    // recorded.
    void add(QorWnd* w, const char* what) { log->push_back(std::string(w->name.getCStr()) + ":" + what); }
    void onLeftUp(QorWnd* w, const Event&, const QorVec3&) override { add(w, "leftUp"); }
    void onLeftDown(QorWnd* w, const Event&, const QorVec3&) override { add(w, "leftDown"); }
    void onLeftDrag(QorWnd* w, const Event&, const QorVec3&) override { add(w, "leftDrag"); }
    void onRightDown(QorWnd* w, const Event&, const QorVec3&) override { add(w, "rightDown"); }
    void onRightUp(QorWnd* w, const Event&, const QorVec3&) override { add(w, "rightUp"); }
    void onMouseMove(QorWnd* w, const Event&, const QorVec3&) override { add(w, "move"); }
    void onMouseEnter(QorWnd* w, const Event&, const QorVec3&) override { add(w, "enter"); }
    void onMouseLeave(QorWnd* w, const Event&, const QorVec3&) override { add(w, "leave"); }
    void onWheel(QorWnd* w, const Event&, const QorVec3&) override { add(w, "wheel"); }
    void onDrop(QorWnd* w, const Event&, const QorVec3&) override { add(w, "drop"); }
    void onFocus(QorWnd* w) override { add(w, "focus"); }
    void onUnfocus(QorWnd* w) override { add(w, "unfocus"); }
    void onKeyDown(QorWnd* w, const QorKeyEvent&) override { add(w, "key"); }
    void onClick(QorWnd* w, int) override { add(w, "click"); }
    void onRefresh(QorWnd* w) override { add(w, "refresh"); }
    void onDetach(QorWnd* w) override { add(w, "detach"); }
    std::vector<std::string>* log;
};

inline QorWnd* namedWindow(QorWnd* parent, const char* name, float x, float y, float w, float h) {
    auto* window = new QorWnd(parent);
    window->name = QorVariant(name);
    window->setRect(x, y, w, h);
    return window;
}
