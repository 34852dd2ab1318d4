#pragma once
// A node of a task tree. A parent owns its children through strong pointers; besides the child
// list every node is threaded into one circular list of its whole tree in pre-order and knows the
// last node of its own subtree, so skipping or cutting out a subtree is a few link changes and the
// per-frame walk needs no recursion. A detached node's ring is its own subtree.
//
// Node is the concrete node class (QorTaskNode, QorTaskNodeAtomic); Base gives the counted part
// (plain or atomic). Links are kept as QorTNode pointers and turned into Node pointers only when
// read. A node whose destruction has begun is never handed out as a Node: by the time this base's
// destructor runs, the concrete node's part is gone, so its children, told of their detach, read no
// parent (and cannot take a reference to a dying object).
#include "engine/core/QorSharedPointer.h"

#include "platform/os/Assert.h"
#include <cstddef>
#include <cstdint>
#include <list>

template <class Node, class Base>
class QorTNode : public Base {
public:
    using NodePtr = QorTSharedPointer<Node>;
    using ChildList = std::list<NodePtr>;

    QorTNode() = default;
    QorTNode(const QorTNode&) = delete;
    QorTNode& operator=(const QorTNode&) = delete;
    // Children are detached first to last, each notified.
    ~QorTNode() override {
        tearingDown = true;
        removeAllChildren();
    }

    // Called when the node is detached with notification.
    virtual void onDetach() {}
    // Called right after the node has been linked under a new parent.
    virtual void onAttach() {}

    // Makes child the last child of this node, its subtree following this node's existing
    // descendants in the walk. A child moved from another parent (or within this one, to the end)
    // is not told of the detach.
    void addChild(Node* child) { attach(child, false); }
    // The same, but the child's subtree is walked right after this node and before its other
    // descendants (the child still ends the child list): the parts that belong to a widget are
    // stepped right after their owner.
    void addChildComponent(Node* child) { attach(child, true); }

    // Cuts this node and its subtree out of the tree; with notify, onDetach is called first. The
    // parent's reference is released last, so the node may die here unless someone else holds it.
    void removeFromParent(bool notify) {
        if (notify) onDetach();
        cutFromRing();
        if (parent != nullptr) {
            QorTNode* oldParent = parent;
            parent = nullptr;
            oldParent->eraseChildEntry(entryInParent);
        }
    }

    void removeAllChildren() {
        while (childCount != 0) {
            NodePtr child = children.front();
            child->onDetach();
            // onDetach may have moved the child itself; only a child still here is cut out.
            QorTNode* link = child.get();
            if (link->parent == this) {
                link->cutFromRing();
                link->parent = nullptr;
                eraseChildEntry(link->entryInParent);
            }
        }
    }

    Node* parentNode() const { return asNode(parent); }
    Node* nextNode() const { return asNode(nextInOrder); }
    Node* prevNode() const { return asNode(prevInOrder); }
    Node* lastNode() const { return asNode(lastInSubtree); }
    const ChildList& childList() const { return children; }

    // True when node is this node or lies in its subtree.
    bool contains(const QorTNode* node) const {
        for (const QorTNode* n = node; n != nullptr; n = n->parent) {
            if (n == this) return true;
        }
        return false;
    }

    // Null for null and for a node that is being destroyed.
    static Node* asNode(QorTNode* link) {
        return link == nullptr || link->tearingDown ? nullptr : static_cast<Node*>(link);
    }

    // Checks the pre-order ring, the last-of-subtree marks, the parent links and the child counts
    // of this subtree against its child lists (for tests and validating builds): every node's
    // subtree must be one unbroken stretch of the ring ending at its mark. A root's ring must
    // close back on it.
    bool validateSubtree() const {
        if (parent == nullptr && lastInSubtree->nextInOrder != this) return false;
        return validateNode() != 0;
    }

    QorTNode* parent = nullptr;
    QorTNode* prevInOrder = this;
    QorTNode* nextInOrder = this;
    QorTNode* lastInSubtree = this;
    ChildList children;
    uint32_t childCount = 0;
    typename ChildList::iterator entryInParent{};
    // A word that a work copies from its parent when it is added as a child work.
    void* inheritedWord = nullptr;
    // Set when the destructor begins; the node is no longer a whole Node.
    bool tearingDown = false;

private:
    // The size of this subtree when it is sound, else 0.
    std::size_t validateNode() const {
        if (childCount != children.size()) return 0;
        std::size_t size = 1;
        for (const NodePtr& child : children) {
            const QorTNode* link = child.get();
            if (link->parent != this) return 0;
            std::size_t childSize = link->validateNode();
            if (childSize == 0) return 0;
            size += childSize;
        }
        const QorTNode* n = this;
        for (std::size_t i = 1; i < size; ++i) {
            if (n->nextInOrder->prevInOrder != n) return 0;
            n = n->nextInOrder;
            if (!contains(n)) return 0;
        }
        return n == lastInSubtree ? size : 0;
    }

    void attach(Node* child, bool asComponent) {
        QorTNode* link = child;
        QOR_ASSERT(link != nullptr && !link->contains(this) && "a node cannot become its own descendant");
        NodePtr hold(child);
        link->cutFromRing();
        if (link->parent != nullptr) {
            QorTNode* oldParent = link->parent;
            link->parent = nullptr;
            oldParent->eraseChildEntry(link->entryInParent);
        }
        children.push_back(hold);
        link->entryInParent = std::prev(children.end());
        ++childCount;
        spliceAfter(asComponent ? this : lastInSubtree, link);
        link->parent = this;
        link->onAttach();
    }

    // Makes the node's subtree a ring of its own and lowers the last-of-subtree marks that ended
    // in it.
    void cutFromRing() {
        QorTNode* last = lastInSubtree;
        QorTNode* before = prevInOrder;
        if (before == last) return;  // the ring is this subtree alone
        QorTNode* behind = last->nextInOrder;
        before->nextInOrder = behind;
        behind->prevInOrder = before;
        prevInOrder = last;
        last->nextInOrder = this;
        for (QorTNode* a = parent; a != nullptr && a->lastInSubtree == last; a = a->parent) {
            a->lastInSubtree = before;
        }
    }

    // Links the detached subtree of child into this node's ring right after anchor, which is this
    // node or its last descendant; this node and the ancestors that ended at anchor now end at the
    // child's last node.
    void spliceAfter(QorTNode* anchor, QorTNode* child) {
        QorTNode* childLast = child->lastInSubtree;
        QorTNode* behind = anchor->nextInOrder;
        anchor->nextInOrder = child;
        child->prevInOrder = anchor;
        childLast->nextInOrder = behind;
        behind->prevInOrder = childLast;
        for (QorTNode* a = this; a != nullptr && a->lastInSubtree == anchor; a = a->parent) {
            a->lastInSubtree = childLast;
        }
    }

    // Unlinks one entry of the child list and releases its reference, after the list is
    // consistent again (the release may run destructors that look at this node).
    void eraseChildEntry(typename ChildList::iterator entry) {
        NodePtr released = std::move(*entry);
        children.erase(entry);
        --childCount;
    }
};

// The walk of one subtree, once per frame: every node's step runs once, in pre-order, a parent
// before its children and siblings in order of attachment. A sleeping node is passed over with
// its subtree; a node whose step returns true is marked finished and leaves the tree with its
// subtree (its descendants are not stepped in that frame); children added during a step are
// visited in the same walk, because the walk continues from links read after the step.
//
// The walk ends where root's subtree ends, also when root hangs inside a larger tree (a layer
// stepping a work it has just attached): it never goes on into the rest of the tree, so it never
// re-enters a node that is in the middle of its own step. It never removes root, even when root
// finishes; the caller decides. Returns root's finished flag.
template <class Node>
bool qorStepSubtree(Node* root) {
    using Link = QorTNode<Node, typename Node::NodeBase>;
    QorTSharedPointer<Node> rootHold(root);
    QorTSharedPointer<Node> cur(root);
    for (;;) {
        Link* curLink = cur.get();
        QorTSharedPointer<Node> after(Link::asNode(curLink->lastInSubtree->nextInOrder));
        QorTSharedPointer<Node> next;
        Link* rootLink = root;
        bool leftTheWalk = false;
        if (cur->isSleeping()) {
            next = after;
        } else {
            Link* parentBefore = curLink->parent;
            bool done = cur->step();
            // A node that detached itself during its own step, or moved itself out of this walk's
            // subtree, no longer leads to its old neighbours: the walk goes on with the node read
            // before the step. One that moved within the subtree goes on from its new place.
            leftTheWalk = cur != root && curLink->parent != parentBefore && !rootLink->contains(curLink);
            if (done) {
                cur->markFinished();
                if (cur == root) break;
                next = leftTheWalk ? after : QorTSharedPointer<Node>(Link::asNode(curLink->lastInSubtree->nextInOrder));
                if (curLink->parent != nullptr) cur->removeFromParent(true);
            } else {
                next = leftTheWalk ? after : QorTSharedPointer<Node>(Link::asNode(curLink->nextInOrder));
            }
        }
        if (next == root || next.get() == Link::asNode(rootLink->lastInSubtree->nextInOrder)) break;
        // A look-ahead node that was itself taken out of the tree meanwhile would lead into a
        // detached ring; nothing behind it belongs to this walk any more.
        if (leftTheWalk && !rootLink->contains(next.get())) break;
        cur = std::move(next);
    }
    return root->isFinished();
}
