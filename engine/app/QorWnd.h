#pragma once
// The base of every window of the toolkit: a task in the window tree that carries object
// parameters, so its placement, visibility and colours combine with its parent window's. A window
// owns a sprite for its own quads, a list of handlers that receive its input and life-cycle
// notifications in the order they were added, a rectangle (centre and size) with the layout rules
// that place it in its parent, a name, a face image and a private task for auxiliary tasks.
//
// Coordinates: a window's position is the centre of its rectangle in its parent's coordinates,
// x to the right, y upwards, in pixels of the picture.
#include "engine/app/QorInputEvents.h"
#include "engine/app/QorWndSprite.h"
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"

#include <cstdint>
#include <vector>

class QorJSONValue;
class QorSceneGraph;
class QorWndDockingTab;
struct QorWndItemExpansion;
namespace os { class RecursiveLock; }

// The engine's one value type: text with its integer and float forms.
using QorVariant = QorKEMString;

class QorWnd : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorWnd>;
    using WPtr = QorTWeakPointer<QorWnd>;
    class QorHandler;
    using QorCoArgswndMain = QorTask::QorCoArgs;
    using QorCoArgsupdateTask = QorTask::QorCoArgs;

    enum HorizontalAnchor : int32_t { kAnchorNone = 0, kAnchorLeft = 1, kAnchorCentre = 2, kAnchorRight = 3 };
    enum VerticalAnchor : int32_t { kAnchorBottom = 1, kAnchorMiddle = 2, kAnchorTop = 3 };

    // Attaches to parent (the root window when null) and starts at (0, 0), 500 x 500, with the
    // default handler.
    explicit QorWnd(QorWnd* parent);
    ~QorWnd() override;

    // The lock around changes of the window tree made by windows themselves.
    static os::RecursiveLock& windowLock();

    bool main(QorContext& context, Stack& entry) override;
    void onDetach() override;
    // The window's own per-frame behaviour; the base ends at once.
    virtual QorCo wndMain(QorCoArgswndMain& args);
    QorCo updateTask(QorCoArgsupdateTask& args);
    // Layout records in the engine's named-value tree.
    virtual QorJSONValue* saveLayout(QorJSONValue* parent);
    virtual void loadLayout(const QorJSONValue* node);
    // Pieces of layout records: a child node of the given value, the float and integer forms, a
    // number read back (float, else text, else integer, else 0), a window's identity (its
    // address) and tag, and the "wndId" and "tagId" children that refer to another window.
    static QorJSONValue* addLayoutNode(QorJSONValue* parent, const char* name, const QorKEMString& value);
    static QorKEMString layoutFloat(float value);
    static QorKEMString layoutInteger(int64_t value);
    static float layoutNumber(const QorJSONValue& node);
    int64_t layoutId() const;
    int64_t layoutTag() const;
    static void addLayoutReference(QorJSONValue* node, const QorWnd* window);

    void attachTo(QorWnd* parent);
    void addHandler(QorHandler* handler);
    // {x, y, width, height}; a size change lays the subtree out again and refreshes the window.
    void setRect(const float rect[4]);
    void setRect(float x, float y, float width, float height);
    // onLayout of every handler of every window of the subtree, this window first.
    void notifySizeChanged();
    void setHorizontalMargins(float left, float right);
    void setVerticalMargins(float bottom, float top);
    // How the window is stretched in its parent: both stretch flags and the four margins.
    struct Placement {
        bool horizontalStretch, verticalStretch;
        float left, right, bottom, top;
    };
    Placement placement() const;
    // Takes the placement and lays the subtree out again.
    void setPlacement(const Placement& placement);
    // Moves the window with its subtree to the end of the root window's children, under the
    // window lock; nothing leaves the tree, so nothing is told of a detach.
    void moveUnderRoot();
    void setTextValue(const QorVariant& part, const float colour[4]);
    QorVec3& screenToLocal(QorVec3& out, const QorVec3& pos);
    bool acceptsFocus();
    void notifyFocus();
    void notifyUnfocus();
    void notifyClick(int modifiers);
    void notifyRefresh();
    // onDock of every handler of this window, then of its parent window and so on up to the root:
    // a page left the tab.
    void notifyDock(QorWndDockingTab* tab, QorWnd* frame);
    // Asks every handler; when they agree, the window leaves the tree with its subtree.
    void close();

    // Position of the rectangle's centre in the parent's coordinates.
    float posX() const;
    float posY() const;
    // The window itself when its parent is the root window, else its ancestor that is.
    QorWnd* topLevel();
    // The first scene graph of this window and its ancestors.
    QorSceneGraph* nearestSceneGraph();
    // True when these parameters and every ancestor's have the visible flag on.
    bool visibleUpwards() const;
    // The windows of the subtree in pre-order, this window first.
    std::vector<SPtr> subtreeWindows();
    const std::vector<QorTSharedPointer<QorHandler>>& getHandlers() const { return handlers; }

    QorWndSprite::SPtr sprite;
    QorWnd* parentWindow = nullptr;
    WPtr rememberedFocus;
    QorTask::SPtr privateTask;
    std::vector<QorTSharedPointer<QorHandler>> handlers;
    QorTSharedPointer<QorSceneGraph> sceneGraph;
    float width = 0.0f;
    float height = 0.0f;
    float inheritedClip[4] = {0, 0, 0, 0};
    float ownClip[4] = {0, 0, 0, 0};
    QorVariant name;
    bool horizontalStretch = false;
    bool verticalStretch = false;
    float leftMargin = 0.0f;
    float rightMargin = 0.0f;
    float bottomMargin = 0.0f;
    float topMargin = 0.0f;
    int32_t horizontalAnchor = kAnchorNone;
    int32_t verticalAnchor = kAnchorNone;
    float horizontalOffset = 0.0f;
    float verticalOffset = 0.0f;
    bool keepOnTop = false;
    float scale = 1.0f;
    QorVariant facePart;
    float faceColour[4] = {1, 1, 1, 1};
    bool moving = false;
    bool raisable = true;
    int32_t renderLayer = 0;

private:
    QorCo coMain(QorCoArgs& args);
    // Set once the subtree's leaving has been told, so that a window dying after it left the tree
    // does not tell its children a second time.
    bool detachTold_ = false;
    void forEachHandler(void (*call)(QorHandler&, QorWnd&));
};

// Receives a window's input and life-cycle notifications. Pointer operations get the window, the
// event and the position local to the window. Every operation does nothing unless overridden.
class QorWnd::QorHandler : public QorTSharedInstance<QorWnd::QorHandler> {
public:
    using SPtr = QorTSharedPointer<QorHandler>;
    using Event = QorPointerEvent;
    ~QorHandler() override;

    virtual void onAttach(QorWnd* window);
    virtual void onUpdate(QorWnd* window);
    virtual void onLayout(QorWnd* window);
    virtual void hitTest(QorWnd* window, const QorVec3& pos, const QorVec3& local, QorWnd*& result);
    virtual void onLeftUp(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onLeftDown(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onLeftDoubleClick(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onLeftDrag(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMiddleUp(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMiddleDown(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMiddleDoubleClick(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMiddleDrag(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onRightUp(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onRightDown(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onRightDoubleClick(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onRightDrag(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMouseMove(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMouseEnter(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onMouseLeave(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onWheel(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onDragEnter(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onDragOver(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onDragLeave(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onDrop(QorWnd* window, const Event& event, const QorVec3& local);
    virtual void onRefresh(QorWnd* window);
    virtual void onPostUpdate(QorWnd* window);
    virtual void onActivate(QorWnd* window);
    virtual void acceptsFocus(QorWnd* window, bool& result);
    virtual void onFocus(QorWnd* window);
    virtual void onUnfocus(QorWnd* window);
    virtual void onComposition(QorWnd* window, const QorTextEvent& event);
    virtual void onCompositionEnd(QorWnd* window, const QorTextEvent& event);
    virtual void onTextInput(QorWnd* window, const QorTextEvent& event);
    virtual void onDeleteKey(QorWnd* window, const QorTextEvent& event);
    virtual void onBackspaceKey(QorWnd* window, const QorTextEvent& event);
    virtual void onKeyDown(QorWnd* window, const QorKeyEvent& event);
    // A tree item was expanded or collapsed.
    virtual void onItemExpanded(QorWnd* tree, const QorWndItemExpansion& change);
    // The scroll bar's position changed.
    virtual void onScroll(QorWnd* bar);
    // One of the scroll view's bars moved.
    virtual void onViewScroll(QorWnd* view);
    // A page (frame) left a docking tab; told to the tab and each of its ancestors.
    virtual void onDock(QorWnd* window, QorWndDockingTab* tab, QorWnd* frame);
    virtual void onClick(QorWnd* window, int modifiers);
    virtual void canClose(QorWnd* window, bool& result);
    virtual void onDetach(QorWnd* window);
};

// The handler every window gets first: clipping, placement, hit testing, the arrow cursor on
// leaving, the face image and the move into the enclosing scene graph.
class QorWndHandler : public QorWnd::QorHandler {
public:
    void onUpdate(QorWnd* window) override;
    void onLayout(QorWnd* window) override;
    void hitTest(QorWnd* window, const QorVec3& pos, const QorVec3& local, QorWnd*& result) override;
    void onMouseLeave(QorWnd* window, const Event& event, const QorVec3& local) override;
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override;
    void onDetach(QorWnd* window) override;
};
