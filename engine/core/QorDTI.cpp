#include "engine/core/QorDTI.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjectBase.h"

#include <cstring>

namespace {

constexpr int kIndexBuckets = 256;

// Function-local, so descriptors registered during anyone's static initialisation find it.
QorDTI** indexBuckets() {
    static QorDTI* buckets[kIndexBuckets] = {};
    return buckets;
}

void appendChild(QorDTI& parent, QorDTI& child) {
    QorDTI** link = &parent.firstChild;
    while (*link != nullptr) link = &(*link)->nextSibling;
    *link = &child;
}

void appendToIndex(QorDTI& descriptor) {
    QorDTI** link = &indexBuckets()[descriptor.nameHash & 0xff];
    while (*link != nullptr) link = &(*link)->hashNext;
    *link = &descriptor;
}

// Takes the descriptor out of the list that starts at head and runs through next, if it is there.
void unlink(QorDTI*& head, const QorDTI* descriptor, QorDTI* QorDTI::*next) {
    for (QorDTI** link = &head; *link != nullptr; link = &((*link)->*next)) {
        if (*link == descriptor) {
            *link = descriptor->*next;
            return;
        }
    }
}

bool nameLess(const char* a, const char* b) {
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") < 0;
}

} // namespace

QorDTI::QorDTI(RootTag) {}

QorDTI::QorDTI(const char* className, QorDTI* parentDTI, int32_t objectSize, int32_t abstractClass)
    : name(className),
      parent(parentDTI != nullptr ? parentDTI : &root()),
      size(objectSize),
      isAbstract(abstractClass),
      nameHash(hashName(className)) {
    appendChild(*parent, *this);
    appendToIndex(*this);
}

// A descriptor that goes (one made for a while, as tests and tools make them) takes itself out of
// its parent's children and of its index bucket, so that no look-up meets it afterwards.
// Only the root has no parent, and it was never listed anywhere.
QorDTI::~QorDTI() {
    if (parent == nullptr) return;
    unlink(parent->firstChild, this, &QorDTI::nextSibling);
    unlink(indexBuckets()[nameHash & 0xff], this, &QorDTI::hashNext);
}

QorObjectBase* QorDTI::newInstance() const { return nullptr; }

QorDTI& QorDTI::root() {
    static QorDTI rootDescriptor{RootTag{}};
    return rootDescriptor;
}

QorDTI* QorDTI::findByHash(uint32_t hash) {
    for (QorDTI* d = indexBuckets()[hash & 0xff]; d != nullptr; d = d->hashNext) {
        if (d->nameHash == hash) return d;
    }
    return nullptr;
}

void QorDTI::sortChildren() {
    // Selection by repeated scan: the first smallest met wins, so equal names keep their order.
    QorDTI* remaining = firstChild;
    QorDTI* sorted = nullptr;
    QorDTI** tail = &sorted;
    while (remaining != nullptr) {
        QorDTI** best = &remaining;
        for (QorDTI** link = &remaining->nextSibling; *link != nullptr; link = &(*link)->nextSibling) {
            if (nameLess((*link)->name, (*best)->name)) best = link;
        }
        QorDTI* chosen = *best;
        *best = chosen->nextSibling;
        chosen->nextSibling = nullptr;
        *tail = chosen;
        tail = &chosen->nextSibling;
    }
    firstChild = sorted;
    for (QorDTI* child = firstChild; child != nullptr; child = child->nextSibling) child->sortChildren();
}

const QorObjectBase* QorDTI::isKindOf(const QorObjectBase* object, const QorDTI& target) {
    if (object == nullptr) return nullptr;
    for (const QorDTI* d = object->getDTI(); d != nullptr; d = d->parent) {
        if (d->nameHash == target.nameHash) return object;
    }
    return nullptr;
}

QorObjectBase* QorDTI::isKindOf(QorObjectBase* object, const QorDTI& target) {
    return const_cast<QorObjectBase*>(isKindOf(static_cast<const QorObjectBase*>(object), target));
}
