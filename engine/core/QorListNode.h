#pragma once
// An intrusive circular list node; a node alone is linked to itself, and dying unlinks it.
class QorListNode {
public:
    QorListNode() : next(this), prev(this) {}
    QorListNode(const QorListNode&) : QorListNode() {}
    QorListNode& operator=(const QorListNode&) { return *this; }
    virtual ~QorListNode() { unlink(); }

    bool isLinked() const { return next != this; }
    void insertBefore(QorListNode& position) {
        unlink();
        next = &position;
        prev = position.prev;
        position.prev->next = this;
        position.prev = this;
    }
    void unlink() {
        next->prev = prev;
        prev->next = next;
        next = prev = this;
    }

    QorListNode* next;
    QorListNode* prev;
};
