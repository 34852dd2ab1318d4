#pragma once
// A tree of named, counted nodes. Each node keeps its children in insertion order, finds a child
// by name hash, and is threaded with the rest of its tree into one pre-order ring, so a whole
// subtree is walked or cut out by following links, without recursion: from a node through next
// up to the node after its last descendant lies exactly its subtree, each node before its
// children. A parent owns its children through strong pointers; the links are raw.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"

#include "platform/os/Assert.h"
#include <cstdint>
#include <iterator>
#include <list>
#include <map>

template <class N>
class QorTNamedNode : public QorTSharedInstance<N> {
public:
    using SPtr = QorTSharedPointer<N>;
    using ChildList = std::list<SPtr>;

    explicit QorTNamedNode(const QorKEMString& name) : name_(name) {}
    QorTNamedNode(const QorTNamedNode&) = delete;
    QorTNamedNode& operator=(const QorTNamedNode&) = delete;

    // Children leave one by one, first to last, each told through onDetach.
    ~QorTNamedNode() override {
        while (!children_.empty()) children_.front()->removeFromParent();
    }

    // Called first when the node leaves its parent.
    virtual void onDetach() {}
    // Called last when the node has joined a parent.
    virtual void onAttach() {}

    // Makes child the last child of this node; a child that has a parent moves with its subtree.
    void addChild(const SPtr& child) {
        SPtr keep = child;
        Base* c = keep.get();
        QOR_ASSERT(c != nullptr);
        if (c == nullptr) return;
        QOR_ASSERT(!c->isInSubtreeOf(this) && "a node cannot become a child inside its own subtree");
        if (c->parent_ != nullptr) c->removeFromParent();

        children_.push_back(keep);
        c->position_ = std::prev(children_.end());

        Base* oldLast = lastDescendant_;
        Base* childLast = c->lastDescendant_;
        Base* after = oldLast->next_;
        oldLast->next_ = c;
        c->previous_ = oldLast;
        childLast->next_ = after;
        after->previous_ = childLast;

        c->parent_ = this;
        for (Base* p = this; p != nullptr && p->lastDescendant_ == oldLast; p = p->parent_) {
            p->lastDescendant_ = childLast;
        }
        childIndex_[c->name_.getHash()] = c;
        c->onAttach();
    }

    // Leaves the parent with the whole subtree, which becomes a ring of its own. The parent's
    // reference goes last, so the node may die in this call.
    void removeFromParent() {
        onDetach();
        Base* parent = parent_;
        Base* last = lastDescendant_;
        if (parent != nullptr) {
            // A later sibling of the same name keeps its entry.
            auto found = parent->childIndex_.find(name_.getHash());
            if (found != parent->childIndex_.end() && found->second == this) parent->childIndex_.erase(found);
        }
        Base* before = previous_;
        for (Base* p = parent; p != nullptr && p->lastDescendant_ == last; p = p->parent_) {
            p->lastDescendant_ = before;
        }
        Base* after = last->next_;
        before->next_ = after;
        after->previous_ = before;
        previous_ = last;
        last->next_ = this;

        if (parent == nullptr) return;
        parent_ = nullptr;
        parent->children_.erase(position_);
    }

    N* getParent() const { return derived(parent_); }
    N* getPrevious() const { return derived(previous_); }
    N* getNext() const { return derived(next_); }
    N* getLastDescendant() const { return derived(lastDescendant_); }
    // The node a walk of this subtree stops at.
    N* getSubtreeEnd() const { return derived(lastDescendant_->next_); }
    const ChildList& getChildren() const { return children_; }
    uint32_t getChildCount() const { return static_cast<uint32_t>(children_.size()); }
    // The child added last under that name hash, or null.
    N* findChild(uint32_t nameHash) const {
        auto found = childIndex_.find(nameHash);
        return found == childIndex_.end() ? nullptr : derived(found->second);
    }
    const QorKEMString& getName() const { return name_; }

    // Two words that start at 0 and that nothing reads.
    uint32_t reservedWord0 = 0;
    uint32_t reservedWord1 = 0;

private:
    using Base = QorTNamedNode<N>;

    // The links are kept as base pointers so that a node under construction can point at itself.
    static N* derived(Base* node) { return static_cast<N*>(node); }
    bool isInSubtreeOf(const Base* node) const {
        for (const Base* p = node; p != nullptr; p = p->parent_) {
            if (p == this) return true;
        }
        return false;
    }

    Base* parent_ = nullptr;
    Base* previous_ = this;
    Base* next_ = this;
    Base* lastDescendant_ = this;
    ChildList children_;
    typename ChildList::iterator position_{};
    std::map<uint32_t, Base*> childIndex_;
    QorKEMString name_;
};
