#pragma once
// The window toolkit's centre: the window tree's root task, the root window (a full-screen view),
// the atlas of part images every window draws from, the look of all windows, and the routing of
// the pointer, key and text events that the frame window queued to the window that holds the
// capture, the window under the pointer and the window with the keyboard focus. It steps the
// window tree once per frame, after the application's task tree.
#include "engine/app/QorInputEvents.h"
#include "engine/app/QorWnd.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSingleton.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorRectAllocator.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class QorWndDockingGuide;
class QorWndView;

// Sizes and colours of all windows.
struct QorWndTheme {
    QorWndTheme();
    float titleBarHeight = 30.0f;
    float secondarySize = 20.0f;
    QorColor4 colours[12];
    float fontSize = 16.0f;
};

class QorSWndEng : public QorTSingleton<QorSWndEng> {
public:
    using QorPartRect = QorRectAllocator::QorRect;
    static constexpr uint32_t kAtlasSize = 512;

    QorSWndEng();
    ~QorSWndEng() override;

    // Once, in the first frame: the atlas, the built-in parts, the root window, one update.
    void setup();
    // Once per frame after the application's task tree.
    void update();

    // Places a width x height image (32-bit pixels, red and blue swapped against the texture)
    // in the atlas; null when it does not fit. A part of the same name is replaced.
    QorPartRect* registerPart(const char* name, const uint32_t* pixels, int width, int height);
    QorPartRect* findPart(const char* name) const;

    QorWnd* raise(QorWnd* window);
    void queueRaise(QorWnd* window);
    void setFocus(QorWnd* window);
    void activate(QorWnd* window);
    void forgetWindow(QorWnd* window);
    QorWnd* findWindowAt(const QorVec3& pos, QorVec3& localOut, QorWnd* excluded);
    // Shows the docking guide over the target for the last pointer position and returns the
    // zone under the pointer; a null target hides it and gives 0.
    int32_t showDockingGuide(QorWnd* target);

    // Takes a window with its subtree out of the tree, telling each of its windows. While an
    // event is being handed to windows the removal waits until that hand-over has returned, so
    // the windows the event is still travelling through stay whole.
    void removeWindow(QorWnd* window);
    bool isDispatching() const { return dispatchDepth != 0; }

    // The back buffer's size, 0 x 0 without a graphics back end.
    static void backBufferSize(float& width, float& height);

    QorTask::SPtr windowRootTask;
    std::map<uint32_t, QorPartRect::SPtr> parts;
    QorSGraEng::QorResTexture::SPtr atlasTexture;
    QorSGraEng::QorTextureSet::SPtr atlasTextureSet;
    QorRectAllocator::SPtr rectAllocator;
    QorWndTheme theme;
    uint32_t captureButton = 0;
    QorWnd::SPtr captureWindow;
    QorWnd* hoverWindow = nullptr;
    QorWnd* focusWindow = nullptr;
    QorWndView* rootWindow = nullptr;
    QorWndDockingGuide* dockingGuide = nullptr;
    float displayWidth = 0.0f;
    float displayHeight = 0.0f;
    uint32_t captureKind = 0;
    QorVec3 lastPointerPosition;
    std::list<QorWnd::WPtr> raiseQueue;
    bool windowStepRunning = false;

private:
    void handlePointerEvent(const QorPointerEvent& event);
    void handleKeyAndTextEvents(const std::vector<QorKeyEvent>& keys, const std::vector<QorTextEvent>& texts);
    void changeFocus(QorWnd* window);
    void finishDispatch();

    uint32_t dispatchDepth = 0;
    std::vector<QorWnd::SPtr> pendingRemovals;
    friend class QorWndDispatchScope;
};

// Marks the hand-over of one event to windows; removals asked for meanwhile run when the
// outermost scope ends.
class QorWndDispatchScope {
public:
    explicit QorWndDispatchScope(QorSWndEng* engine);
    ~QorWndDispatchScope();
    QorWndDispatchScope(const QorWndDispatchScope&) = delete;
    QorWndDispatchScope& operator=(const QorWndDispatchScope&) = delete;

private:
    QorSWndEng* engine_;
};
