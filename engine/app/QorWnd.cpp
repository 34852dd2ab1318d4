/*
 * Implements the behaviour shared by all windows: their place in the tree, their size and layout,
 * and the passing of events to a list of handlers. A size change runs onLayout over the subtree,
 * and the default handler there computes a new rectangle from the parent and calls setRect again
 * until sizes stop changing. In each frame the default handler also works out clip rectangles,
 * which later hit tests use, and moves the sprite into the right scene graph. Positions are
 * centres relative to the parent's centre, with y growing upwards. Tree changes are made under one
 * shared lock, and layout records are written from the same fields.
 */
#include "engine/app/QorWnd.h"

#include "engine/app/QorSCursor.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorMatrix.h"
#include "engine/render/QorSceneGraph.h"
#include "platform/os/RecursiveLock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace {

QorVec3 worldCentre(QorWnd& window) { return window.getWorldMatrix().transformCoord(QorVec3()); }

} // namespace

// Attaching comes first because setRect takes short-lived references to the window, and the
// parent's reference keeps those from being the last one. The default handler is added last, so
// these first calls find no handlers, and it stands ahead of the handlers added later.
QorWnd::QorWnd(QorWnd* parent) : sprite(new QorWndSprite(this)), privateTask(new QorTask()) {
    attachTo(parent);
    setRect(0.0f, 0.0f, 500.0f, 500.0f);
    addHandler(new QorWndHandler());
}

QorWnd::~QorWnd() {
    // Children may outlive this window (a capture holds them): their links to it end here.
    for (const auto& child : childList()) {
        if (auto* window = dynamic_cast<QorWnd*>(child.get())) {
            if (window->parentWindow == this) window->parentWindow = nullptr;
            if (window->QorObjParams::parent == static_cast<QorObjParams*>(this)) window->QorObjParams::parent = nullptr;
        }
    }
    if (QorSWndEng* engine = QorSWndEng::instance()) {
        // The pointers are cleared without telling any handler, since the window is already being
        // destroyed.
        if (engine->focusWindow == this) engine->focusWindow = nullptr;
        if (engine->hoverWindow == this) engine->hoverWindow = nullptr;
    }
    if (QorWnd* top = parentWindow != nullptr ? topLevel() : nullptr; top != nullptr && top->rememberedFocus.get() == this) {
        top->rememberedFocus.reset();
    }
    handlers.clear();
    sceneGraph.reset();
    privateTask.reset();
    sprite.reset();
}

// One lock serves all windows. It is recursive because a tree change calls handlers, and these may
// attach or remove windows on the same thread.
os::RecursiveLock& QorWnd::windowLock() {
    static os::RecursiveLock lock;
    return lock;
}

bool QorWnd::main(QorContext& context, Stack& entry) { return qorCoRun<&QorWnd::coMain>(this, context, entry); }

// Starts the window's two side tasks once, then wakes once per frame. The raise is queued and not
// done here, because this code runs inside the step over the window tree; the next update carries
// it out before it handles input.
QorCo QorWnd::coMain(QorCoArgs&) {
    startCo<&QorWnd::wndMain>(this, 0);
    startCo<&QorWnd::updateTask>(this, 0);
    for (;;) {
        if (keepOnTop) {
            if (QorSWndEng* engine = QorSWndEng::instance()) engine->queueRaise(this);
        }
        co_await qorNextFrame();
    }
}

QorCo QorWnd::wndMain(QorCoArgswndMain&) { co_return; }

QorCo QorWnd::updateTask(QorCoArgsupdateTask&) {
    for (;;) {
        // The private task tree is stepped from within the window's own task, so it runs only as
        // long as the window is stepped.
        if (privateTask) stepTaskTree(privateTask.get());
        co_await qorNextFrame();
    }
}

void QorWnd::onDetach() {
    // The link is cleared even for a mere move, so whoever set the moving flag must set
    // parentWindow again afterwards, as raise does.
    parentWindow = nullptr;
    if (moving) return;
    for (const SPtr& window : subtreeWindows()) {
        // Each window is told once per stay in the tree: a window that already heard of its
        // removal is passed over if an ancestor leaves later. attachTo resets the flag for the
        // whole subtree.
        if (window->detachTold_) continue;
        window->detachTold_ = true;
        // The engine forgets the window first, so a focused window gets onUnfocus before onDetach.
        if (QorSWndEng* engine = QorSWndEng::instance()) engine->forgetWindow(window.get());
        const auto list = window->handlers;
        for (const auto& handler : list) handler->onDetach(window.get());
    }
}

// A null parent means the root window. The root itself has no such target, and a window is never
// attached to itself.
void QorWnd::attachTo(QorWnd* parent) {
    std::lock_guard lock(windowLock());
    QorWnd* target = parent;
    if (target == nullptr) {
        QorSWndEng* engine = QorSWndEng::instance();
        target = engine != nullptr ? static_cast<QorWnd*>(engine->rootWindow) : nullptr;
    }
    if (target == this) return;
    if (target == nullptr) {
        // Only the root window itself is built with neither: it hangs right under the window
        // tree's root task, which keeps it alive while it is being built.
        QorSWndEng* engine = QorSWndEng::instance();
        if (engine != nullptr && engine->windowRootTask && parentNode() == nullptr) engine->windowRootTask->addChild(this);
        return;
    }
    target->addChild(this);
    for (const SPtr& window : subtreeWindows()) window->detachTold_ = false;
    // These links are set after addChild, because leaving a former parent can run onDetach, which
    // clears parentWindow. The first link serves the visibility check, the second layout, clipping
    // and the search for the top-level window.
    QorObjParams::parent = target;
    parentWindow = target;
    notifySizeChanged();
}

void QorWnd::addHandler(QorHandler* handler) {
    if (handler == nullptr) return;
    // The window takes shared ownership of the handler. The reference is taken before onAttach
    // runs, so a temporary reference made in there cannot destroy the handler. Notifications sent
    // during onAttach do not reach it yet, as it joins the list afterwards.
    QorHandler::SPtr hold(handler);
    handler->onAttach(this);
    handlers.push_back(hold);
}

void QorWnd::setRect(const float rect[4]) { setRect(rect[0], rect[1], rect[2], rect[3]); }

void QorWnd::setRect(float x, float y, float w, float h) {
    // Children are placed relative to this window, so a pure move needs no new layout. The test
    // also ends the recursion: onLayout calls setRect, and once the computed size equals the
    // current one nothing more is sent.
    const bool changed = w != width || h != height;
    width = w;
    height = h;
    localMatrix.setTranslation(QorVec3(x, y, 0.0f));
    if (!changed) return;
    notifySizeChanged();
    notifyRefresh();
}

// The window itself comes first in the list, so its own margins or anchors are applied again too.
// A size given to a stretched window therefore lasts only until its onLayout replaces it.
void QorWnd::notifySizeChanged() {
    for (const SPtr& window : subtreeWindows()) {
        const auto list = window->handlers;
        for (const auto& handler : list) handler->onLayout(window.get());
    }
}

void QorWnd::setHorizontalMargins(float left, float right) {
    horizontalStretch = true;
    // Margins are rounded down to whole units, so 10.7 becomes 10 and -0.5 becomes -1.
    leftMargin = std::floor(left);
    rightMargin = std::floor(right);
    notifySizeChanged();
}

void QorWnd::setVerticalMargins(float bottom, float top) {
    verticalStretch = true;
    bottomMargin = std::floor(bottom);
    topMargin = std::floor(top);
    notifySizeChanged();
}

QorWnd::Placement QorWnd::placement() const {
    return {horizontalStretch, verticalStretch, leftMargin, rightMargin, bottomMargin, topMargin};
}

// Sets both directions before a single layout pass, so no intermediate size is sent out. Anchors
// and offsets are not part of a Placement and keep their values.
void QorWnd::setPlacement(const Placement& p) {
    horizontalStretch = p.horizontalStretch;
    verticalStretch = p.verticalStretch;
    leftMargin = p.left;
    rightMargin = p.right;
    bottomMargin = p.bottom;
    topMargin = p.top;
    notifySizeChanged();
}

void QorWnd::moveUnderRoot() {
    QorSWndEng* engine = QorSWndEng::instance();
    QorWnd* root = engine != nullptr ? static_cast<QorWnd*>(engine->rootWindow) : nullptr;
    if (root == nullptr || root == this) return;
    std::lock_guard lock(windowLock());
    // Leaving the old parent may drop the last reference to the window, so it is held until the
    // root has it.
    SPtr hold(this);
    root->addChild(this);
    QorObjParams::parent = root;
    parentWindow = root;
    notifySizeChanged();
}

// Stores the face only; the sprite shows it after the next refresh. The colour must point to four
// floats.
void QorWnd::setTextValue(const QorVariant& part, const float colour[4]) {
    facePart = part;
    std::copy(colour, colour + 4, faceColour);
}

// The result is the offset from the window's centre, not from a corner: with the centre at (100,
// 50), the point (130, 40) gives (30, -10). Only the centre is subtracted, so rotation and scale
// play no part.
QorVec3& QorWnd::screenToLocal(QorVec3& out, const QorVec3& pos) {
    const QorVec3 centre = worldCentre(*this);
    out = QorVec3(pos.x - centre.x, pos.y - centre.y, pos.z - centre.z);
    return out;
}

bool QorWnd::acceptsFocus() {
    bool result = false;
    const auto list = handlers;
    // All handlers are asked in turn and share one answer, so a later handler can overrule an
    // earlier one. If none sets it, the window refuses the focus.
    for (const auto& handler : list) handler->acceptsFocus(this, result);
    return result;
}

void QorWnd::forEachHandler(void (*call)(QorHandler&, QorWnd&)) {
    SPtr self(this);
    const auto list = handlers;
    for (const auto& handler : list) call(*handler, *this);
}

void QorWnd::notifyFocus() {
    forEachHandler([](QorHandler& h, QorWnd& w) { h.onFocus(&w); });
}

void QorWnd::notifyUnfocus() {
    forEachHandler([](QorHandler& h, QorWnd& w) { h.onUnfocus(&w); });
}

void QorWnd::notifyRefresh() {
    forEachHandler([](QorHandler& h, QorWnd& w) { h.onRefresh(&w); });
}

void QorWnd::notifyClick(int modifiers) {
    SPtr self(this);
    const auto list = handlers;
    for (const auto& handler : list) handler->onClick(this, modifiers);
}

void QorWnd::notifyDock(QorWndDockingTab* tab, QorWnd* frame) {
    // The parent is read after each window's handlers ran: a clean-up may have moved the window.
    for (SPtr window(this); window; window = SPtr(window->parentWindow)) {
        const auto list = window->handlers;
        for (const auto& handler : list) handler->onDock(window.get(), tab, frame);
    }
}

void QorWnd::close() {
    // Each handler answers for itself: one refusal keeps the window, whatever the handlers
    // asked after it say.
    bool allowed = true;
    {
        SPtr self(this);
        const auto list = handlers;
        for (const auto& handler : list) {
            // The answer starts as a refusal, so a canClose override that leaves it untouched
            // keeps the window open. The base version sets it to true.
            bool answer = false;
            handler->canClose(this, answer);
            allowed = allowed && answer;
        }
    }
    if (!allowed) return;
    if (QorSWndEng* engine = QorSWndEng::instance()) {
        // The removal may release the last reference to this window, so nothing after the call may
        // touch its members. During a dispatch it is only queued.
        engine->removeWindow(this);
        return;
    }
    std::lock_guard lock(windowLock());
    removeFromParent(true);
}

float QorWnd::posX() const { return localMatrix.transformCoord(QorVec3()).x; }
float QorWnd::posY() const { return localMatrix.transformCoord(QorVec3()).y; }

// Gives the ancestor directly below the root window. For the root itself, or for a window outside
// the tree, it gives the last window reached by following the parent links.
QorWnd* QorWnd::topLevel() {
    QorSWndEng* engine = QorSWndEng::instance();
    QorWnd* root = engine != nullptr ? static_cast<QorWnd*>(engine->rootWindow) : nullptr;
    QorWnd* window = this;
    while (window->parentWindow != nullptr && window->parentWindow != root) window = window->parentWindow;
    return window;
}

// The window's own scene graph is preferred to those of its ancestors; the result is null when
// there is none up to the top.
QorSceneGraph* QorWnd::nearestSceneGraph() {
    for (QorWnd* window = this; window != nullptr; window = window->parentWindow) {
        if (window->sceneGraph) return window->sceneGraph.get();
    }
    return nullptr;
}

// One hidden ancestor is enough to hide the window. The walk follows the general parent links and
// not parentWindow, so it also covers parents that are not windows.
bool QorWnd::visibleUpwards() const {
    for (const QorObjParams* p = this; p != nullptr; p = p->parent) {
        if (p->visible == 0) return false;
    }
    return true;
}

// Returns a snapshot, parents before children, that holds a reference to each window. Callers can
// therefore run handlers that change the tree while they loop over it. Tasks in the subtree that
// are not windows are skipped.
std::vector<QorWnd::SPtr> QorWnd::subtreeWindows() {
    using Link = QorTNode<QorTaskNode, QorTNodeBase>;
    std::vector<SPtr> list;
    // Raw links: the node after the subtree may be a parent that is being destroyed.
    const Link* end = lastInSubtree->nextInOrder;
    for (Link* link = this;;) {
        if (auto* window = dynamic_cast<QorWnd*>(Link::asNode(link))) list.emplace_back(window);
        link = link->nextInOrder;
        // The second test covers a circular chain: when the walk comes back to its starting node,
        // the whole list has been seen.
        if (link == end || link == static_cast<Link*>(this)) break;
    }
    return list;
}

// ---- layout records

namespace {

std::string className(const QorWnd& window) {
    const char* raw = typeid(window).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    // The record names the class as it is written in code ("QorWndFrame::QorWndContents"): no
    // keyword before it and no marks of unnamed namespaces, whose blanks would cut it apart.
    for (const char* keyword : {"class ", "struct "}) {
        if (name.rfind(keyword, 0) == 0) name.erase(0, std::strlen(keyword));
    }
    static constexpr const char kUnnamed[] = "(anonymous namespace)::";
    // Removes each occurrence, since a nested class can carry the mark more than once: "(anonymous
    // namespace)::A::B" becomes "A::B".
    for (auto at = name.find(kUnnamed); at != std::string::npos; at = name.find(kUnnamed)) {
        name.erase(at, sizeof kUnnamed - 1);
    }
    return name;
}

} // namespace

QorJSONValue* QorWnd::addLayoutNode(QorJSONValue* parent, const char* name, const QorKEMString& value) {
    QorJSONValue::SPtr node(new QorJSONValue(QorKEMString(name), value));
    parent->addChild(node);
    // The parent now holds the node, so the plain pointer is good for as long as the node stays in
    // the record.
    return node.get();
}

QorKEMString QorWnd::layoutFloat(float value) {
    QorKEMString text;
    text.setFloat(value);
    text.getCStr();
    return text;
}

QorKEMString QorWnd::layoutInteger(int64_t value) {
    QorKEMString text;
    text.setInteger(value);
    text.getCStr();
    return text;
}

// Takes a float when one is held, then text, then an integer. Text that does not start with a
// number gives 0, and so does a value holding none of the three.
float QorWnd::layoutNumber(const QorJSONValue& node) {
    const QorKEMString& value = node.getValue();
    if ((value.getValidFlags() & QorKEMString::kValidFloat) != 0) return value.getFloat();
    if ((value.getValidFlags() & QorKEMString::kValidText) != 0) return std::strtof(value.getCStr(), nullptr);
    if ((value.getValidFlags() & QorKEMString::kValidInteger) != 0) return static_cast<float>(value.getInt64());
    return 0.0f;
}

// The address tells apart windows that are alive at the same time. It means nothing in a later
// run, where the same window may lie elsewhere.
int64_t QorWnd::layoutId() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(this)); }

int64_t QorWnd::layoutTag() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(inheritedWord)); }

// Writes the same two numbers that saveLayout gives the window's own record, as its name and its
// tagId, so a reference can be matched with that record.
void QorWnd::addLayoutReference(QorJSONValue* node, const QorWnd* window) {
    if (node == nullptr || window == nullptr) return;
    addLayoutNode(node, "wndId", layoutInteger(window->layoutId()));
    addLayoutNode(node, "tagId", layoutInteger(window->layoutTag()));
}

QorJSONValue* QorWnd::saveLayout(QorJSONValue* parent) {
    if (parent == nullptr) return nullptr;
    // The window's identity is its address, written as the node's name.
    QorJSONValue::SPtr record(new QorJSONValue(layoutInteger(layoutId()), QorKEMString("")));
    parent->addChild(record);
    QorJSONValue* node = record.get();
    addLayoutNode(node, "class", QorKEMString(className(*this).c_str()));
    addLayoutNode(node, "tagId", layoutInteger(layoutTag()));
    addLayoutNode(node, "x", layoutFloat(posX()));
    addLayoutNode(node, "y", layoutFloat(posY()));
    addLayoutNode(node, "w", layoutFloat(width));
    addLayoutNode(node, "h", layoutFloat(height));
    QorJSONValue* children = addLayoutNode(node, "children", QorKEMString(""));
    // Each child window writes its own record below this node, so the nesting of the records
    // follows the nesting of the windows.
    for (const auto& child : childList()) {
        if (auto* window = dynamic_cast<QorWnd*>(child.get())) window->saveLayout(children);
    }
    return node;
}

// Restores this window's rectangle alone; the records under "children" are not read. If the size
// changes, setRect starts a layout pass, in which margins and anchors may override the stored
// numbers.
void QorWnd::loadLayout(const QorJSONValue* node) {
    if (node == nullptr) return;
    setRect(layoutNumber(node->getMember("x")), layoutNumber(node->getMember("y")), layoutNumber(node->getMember("w")),
            layoutNumber(node->getMember("h")));
}

// ---- handler defaults

QorWnd::QorHandler::~QorHandler() = default;
// The base versions do nothing, so a handler overrides just the events it cares about. Those that
// report through a reference, such as hitTest and acceptsFocus, leave the answer of earlier
// handlers standing.
void QorWnd::QorHandler::onAttach(QorWnd*) {}
void QorWnd::QorHandler::onUpdate(QorWnd*) {}
void QorWnd::QorHandler::onLayout(QorWnd*) {}
void QorWnd::QorHandler::hitTest(QorWnd*, const QorVec3&, const QorVec3&, QorWnd*&) {}
void QorWnd::QorHandler::onLeftUp(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onLeftDown(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onLeftDoubleClick(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onLeftDrag(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMiddleUp(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMiddleDown(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMiddleDoubleClick(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMiddleDrag(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onRightUp(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onRightDown(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onRightDoubleClick(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onRightDrag(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMouseMove(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMouseEnter(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onMouseLeave(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onWheel(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onDragEnter(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onDragOver(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onDragLeave(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onDrop(QorWnd*, const Event&, const QorVec3&) {}
void QorWnd::QorHandler::onRefresh(QorWnd*) {}
void QorWnd::QorHandler::onPostUpdate(QorWnd*) {}
void QorWnd::QorHandler::onActivate(QorWnd*) {}
void QorWnd::QorHandler::acceptsFocus(QorWnd*, bool&) {}
void QorWnd::QorHandler::onFocus(QorWnd*) {}
void QorWnd::QorHandler::onUnfocus(QorWnd*) {}
void QorWnd::QorHandler::onComposition(QorWnd*, const QorTextEvent&) {}
void QorWnd::QorHandler::onCompositionEnd(QorWnd*, const QorTextEvent&) {}
void QorWnd::QorHandler::onTextInput(QorWnd*, const QorTextEvent&) {}
void QorWnd::QorHandler::onDeleteKey(QorWnd*, const QorTextEvent&) {}
void QorWnd::QorHandler::onBackspaceKey(QorWnd*, const QorTextEvent&) {}
void QorWnd::QorHandler::onKeyDown(QorWnd*, const QorKeyEvent&) {}
void QorWnd::QorHandler::onItemExpanded(QorWnd*, const QorWndItemExpansion&) {}
void QorWnd::QorHandler::onScroll(QorWnd*) {}
void QorWnd::QorHandler::onViewScroll(QorWnd*) {}
void QorWnd::QorHandler::onDock(QorWnd*, QorWndDockingTab*, QorWnd*) {}
void QorWnd::QorHandler::onClick(QorWnd*, int) {}
void QorWnd::QorHandler::canClose(QorWnd*, bool& result) { result = true; }
void QorWnd::QorHandler::onDetach(QorWnd*) {}

// ---- the default handler

void QorWndHandler::onUpdate(QorWnd* window) {
    if (window->parentWindow != nullptr) {
        std::copy(window->parentWindow->inheritedClip, window->parentWindow->inheritedClip + 4, window->inheritedClip);
    } else {
        float w = 0.0f, h = 0.0f;
        QorSWndEng::backBufferSize(w, h);
        const float whole[4] = {-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f};
        std::copy(whole, whole + 4, window->inheritedClip);
    }
    const QorVec3 centre = worldCentre(*window);
    const float* in = window->inheritedClip;
    // Intersects the window's rectangle with the inherited clip. A window 200 wide centred at x =
    // 900 spans 800 to 1000 and is cut to 800 to 960. If the two do not meet, a lower bound ends
    // above its upper one and no hit test can succeed.
    window->ownClip[0] = std::max(centre.x - window->width / 2.0f, in[0]);
    window->ownClip[1] = std::max(centre.y - window->height / 2.0f, in[1]);
    window->ownClip[2] = std::min(centre.x + window->width / 2.0f, in[2]);
    window->ownClip[3] = std::min(centre.y + window->height / 2.0f, in[3]);
}

// Computes the rectangle from the parent's size, each axis on its own: stretching uses the
// margins, otherwise the anchor and offset decide. An anchor value outside the cases keeps the
// present position.
void QorWndHandler::onLayout(QorWnd* window) {
    QorWnd* parent = window->parentWindow;
    if (parent == nullptr) return;
    const float W = parent->width, H = parent->height;
    float w = window->width, h = window->height;
    float x = window->posX(), y = window->posY();
    if (window->horizontalStretch) {
        // With a parent 800 wide and margins of 10 and 30, the width is 760 and the centre lies at
        // -10, so the edges are at -390 and 370. Margins larger than the parent give a width of
        // zero, never a negative one.
        w = std::max(0.0f, W - window->leftMargin - window->rightMargin);
        x = (window->leftMargin - window->rightMargin) / 2.0f;
    } else {
        switch (window->horizontalAnchor) {
        // The offset is the gap between the two left edges: a window 100 wide in a parent 800 wide
        // with offset 20 gets x = 50 - 400 + 20 = -330, which puts its left edge at -380.
        case QorWnd::kAnchorLeft: x = w / 2.0f - W / 2.0f + window->horizontalOffset; break;
        case QorWnd::kAnchorCentre: x = window->horizontalOffset; break;
        case QorWnd::kAnchorRight: x = W / 2.0f - w / 2.0f - window->horizontalOffset; break;
        default: break;
        }
    }
    if (window->verticalStretch) {
        h = std::max(0.0f, H - window->bottomMargin - window->topMargin);
        y = (window->bottomMargin - window->topMargin) / 2.0f;
    } else {
        switch (window->verticalAnchor) {
        case QorWnd::kAnchorBottom: y = h / 2.0f - H / 2.0f + window->verticalOffset; break;
        case QorWnd::kAnchorMiddle: y = window->verticalOffset; break;
        case QorWnd::kAnchorTop: y = H / 2.0f - h / 2.0f - window->verticalOffset; break;
        default: break;
        }
    }
    window->setRect(x, y, w, h);
}

// Tests against the clip from the last onUpdate pass, and update handles input before that pass,
// so a window moved since then is still hit at its former place. All four edges count as inside.
void QorWndHandler::hitTest(QorWnd* window, const QorVec3& pos, const QorVec3&, QorWnd*& result) {
    if (window->isVisible() == 0) return;
    const float* c = window->ownClip;
    if (pos.x >= c[0] && pos.x <= c[2] && pos.y >= c[1] && pos.y <= c[3]) result = window;
}

void QorWndHandler::onMouseLeave(QorWnd*, const Event&, const QorVec3&) {
    if (QorSCursor* cursor = QorSCursor::instance()) cursor->showArrow();
}

void QorWndHandler::onRefresh(QorWnd* window) {
    std::vector<QorWndQuad> quads;
    QorSWndEng* engine = QorSWndEng::instance();
    if (engine == nullptr) return;
    if (window->facePart.getByteLength() != 0) {
        if (QorSWndEng::QorPartRect* part = engine->findPart(window->facePart.getCStr())) {
            const float* c = window->faceColour;
            quads.push_back(QorWndQuad::make(part, 0.0f, 0.0f, window->width, window->height, {c[0], c[1], c[2], c[3]}));
        }
    }
    // Also called with an empty list, so a window whose face was cleared or whose image is not
    // found loses its old quad. The quad is centred on the window's origin, in line with the
    // centre-based positions.
    window->sprite->setQuads(quads, engine->atlasTextureSet.get());
}

void QorWndHandler::onPostUpdate(QorWnd* window) {
    // Repeated in each frame, so the sprite follows when the window gets another parent, scene
    // graph or layer.
    window->sprite->moveToLayer(window->nearestSceneGraph(), window->renderLayer);
}

void QorWndHandler::onDetach(QorWnd* window) {
    // A window out of the tree (one a capture still holds) draws nothing.
    window->sprite->unlink();
}
