#include "engine/core/QorSharedPointer.h"

#include "platform/os/RecursiveLock.h"

namespace {

// Zero-initialised before any dynamic initialiser runs, so operations during static start-up see
// null and run unlocked; the owner below creates the lock and tears it down at exit.
os::RecursiveLock* gSharedReferenceLock = nullptr;

struct SharedReferenceLockOwner {
    SharedReferenceLockOwner() { gSharedReferenceLock = new os::RecursiveLock(); }
    ~SharedReferenceLockOwner() {
        delete gSharedReferenceLock;
        gSharedReferenceLock = nullptr;
    }
};
SharedReferenceLockOwner gSharedReferenceLockOwner;

} // namespace

os::RecursiveLock* sharedReferenceLock() { return gSharedReferenceLock; }

QorScopedLock::QorScopedLock(os::RecursiveLock* lock) : lock_(lock) {
    if (lock_ != nullptr) lock_->enter();
}

QorScopedLock::~QorScopedLock() { unlock(); }

void QorScopedLock::unlock() {
    if (lock_ != nullptr) {
        lock_->leave();
        lock_ = nullptr;
    }
}

QorSharedCount::~QorSharedCount() { clearWeakPointers(); }

void QorSharedCount::clearWeakPointers() {
    while (weakRing.isLinked()) {
        QorWeakLink* last = weakRing.prev;
        last->target = nullptr;
        last->unlink();
    }
}

namespace qor_detail {

void addReference(QorSharedCount* counted, bool atomic) {
    SharedSection section(atomic);
    ++counted->count;
}

void releaseReference(QorSharedCount* counted, bool atomic) {
    // The whole release, the destructor included, runs inside the lock; destructors that release
    // further shared objects re-enter it.
    SharedSection section(atomic);
    if (--counted->count == 0) {
        counted->clearWeakPointers();
        delete counted;
    }
}

void weakAssign(QorWeakLink& node, QorSharedCount* counted, void* target, bool atomic) {
    SharedSection section(atomic);
    if (node.isLinked()) node.unlink();
    node.target = target;
    node.linkBefore(counted->weakRing);
}

void weakReset(QorWeakLink& node, bool atomic) {
    SharedSection section(atomic);
    if (node.isLinked()) node.unlink();
    node.target = nullptr;
}

SharedSection::SharedSection(bool atomic) : lock_(atomic ? gSharedReferenceLock : nullptr) {
    if (lock_ != nullptr) lock_->enter();
}

SharedSection::~SharedSection() {
    if (lock_ != nullptr) lock_->leave();
}

} // namespace qor_detail
