#pragma once
// Something that watches the arrays and maps of task scripts: linked into a container's
// observer ring, it hears of every insertion and erasure, in ring order.
#include "engine/core/QorListNode.h"

#include <cstdint>

class QorKEMInstanceArray;
class QorKEMInstanceMap;
class QorKEMString;

class QorKEMInstanceObserver : public QorListNode {
public:
    // After a map insertion of key before the entry keyed before (at the end when none is).
    virtual void onInsert(QorKEMInstanceMap& map, const QorKEMString& before, const QorKEMString& key) = 0;
    // Before an array element is erased.
    virtual void onErase(QorKEMInstanceArray& array, uint32_t index) = 0;
    // Before a map entry is erased.
    virtual void onErase(QorKEMInstanceMap& map, const QorKEMString& key) = 0;

    // Calls f on every observer of the ring headed by ring; an observer may leave during its call.
    template <class F>
    static void notifyAll(QorListNode& ring, F&& f) {
        for (QorListNode* node = ring.next; node != &ring;) {
            QorListNode* next = node->next;
            f(*static_cast<QorKEMInstanceObserver*>(node));
            node = next;
        }
    }
};
