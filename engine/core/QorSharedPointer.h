#pragma once
// Objects that several owners hold are counted in place: the counted part is a base of the
// object, strong pointers raise and lower its count, and weak pointers sit on a ring in the
// counted part so that every one of them reads null the moment the object dies. The atomic twin
// does the same under one global re-entrant lock, for objects handed between threads.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace os { class RecursiveLock; }

// The global shared-reference lock. Null before the engine core's static initialisation has run
// and after exit has torn it down; locked operations then simply run unlocked.
os::RecursiveLock* sharedReferenceLock();

// A guard over a lock that may be null (nothing is taken then).
class QorScopedLock {
public:
    explicit QorScopedLock(os::RecursiveLock* lock);
    ~QorScopedLock();
    QorScopedLock(const QorScopedLock&) = delete;
    QorScopedLock& operator=(const QorScopedLock&) = delete;
    // Leaves early; the destructor then does nothing.
    void unlock();

private:
    os::RecursiveLock* lock_;
};

// One node of a weak ring: {next, prev, target}. The ring head's target is always null.
struct QorWeakLink {
    QorWeakLink* next;
    QorWeakLink* prev;
    void* target;

    QorWeakLink() : next(this), prev(this), target(nullptr) {}
    bool isLinked() const { return next != this; }
    void linkBefore(QorWeakLink& head) {
        next = &head;
        prev = head.prev;
        head.prev->next = this;
        head.prev = this;
    }
    void unlink() {
        next->prev = prev;
        prev->next = next;
        next = prev = this;
    }
};

// The counted part shared by both layouts. Its virtual destructor reaches the most-derived
// object, so releasing needs no knowledge of the object's layout.
class QorSharedCount {
public:
    QorSharedCount() = default;
    // A copy is a new object: it starts unowned, with no weak pointers.
    QorSharedCount(const QorSharedCount&) : QorSharedCount() {}
    QorSharedCount& operator=(const QorSharedCount&) { return *this; }
    virtual ~QorSharedCount();

    int32_t sharedCount() const { return count; }

    // Nulls every weak pointer aimed at this object, newest first.
    void clearWeakPointers();

    QorWeakLink weakRing;
    int32_t count = 0;
};

template <class T>
class QorTSharedInstance : public QorSharedCount {
public:
    static constexpr bool kAtomic = false;
};

template <class T>
class QorTSharedInstanceAtomic : public QorSharedCount {
public:
    static constexpr bool kAtomic = true;
};

namespace qor_detail {

template <class T>
constexpr bool isAtomicShared() {
    return std::remove_cv_t<T>::kAtomic;
}

void addReference(QorSharedCount* counted, bool atomic);
// Count - 1; the step from 1 to 0 clears the weak pointers, then deletes the whole object.
void releaseReference(QorSharedCount* counted, bool atomic);

inline QorSharedCount* counted(const QorSharedCount* object) { return const_cast<QorSharedCount*>(object); }

} // namespace qor_detail

template <class T>
class QorTSharedPointer {
public:
    using element_type = T;

    QorTSharedPointer() = default;
    QorTSharedPointer(std::nullptr_t) {}
    // Taking a raw pointer takes one unit of its count; the count lives in the object, so a raw
    // pointer can always become a strong one again.
    QorTSharedPointer(T* object) : ptr_(object) { acquire(ptr_); }
    QorTSharedPointer(const QorTSharedPointer& other) : ptr_(other.ptr_) { acquire(ptr_); }
    QorTSharedPointer(QorTSharedPointer&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    QorTSharedPointer(const QorTSharedPointer<U>& other) : ptr_(other.get()) { acquire(ptr_); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    QorTSharedPointer(QorTSharedPointer<U>&& other) noexcept : ptr_(other.detach()) {}
    ~QorTSharedPointer() { release(ptr_); }

    // The new target is raised before the old one is lowered, so assigning the pointer its own
    // target never destroys it.
    QorTSharedPointer& operator=(const QorTSharedPointer& other) { return assign(other.ptr_); }
    QorTSharedPointer& operator=(T* object) { return assign(object); }
    QorTSharedPointer& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    QorTSharedPointer& operator=(const QorTSharedPointer<U>& other) { return assign(other.get()); }

    // Takes the source's value before the old target goes: the source may live inside the object
    // that the release destroys.
    QorTSharedPointer& operator=(QorTSharedPointer&& other) noexcept {
        T* incoming = other.ptr_;
        other.ptr_ = nullptr;
        T* old = ptr_;
        ptr_ = incoming;
        release(old);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    QorTSharedPointer& operator=(QorTSharedPointer<U>&& other) noexcept {
        T* incoming = other.detach();
        T* old = ptr_;
        ptr_ = incoming;
        release(old);
        return *this;
    }

    // Stores null first, then releases the old target.
    void reset() {
        T* old = ptr_;
        ptr_ = nullptr;
        release(old);
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const QorTSharedPointer& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return ptr_ == other; }
    bool operator==(std::nullptr_t) const { return ptr_ == nullptr; }

    // Gives up ownership without lowering the count (the caller now holds that unit).
    T* detach() {
        T* p = ptr_;
        ptr_ = nullptr;
        return p;
    }

private:
    QorTSharedPointer& assign(T* object) {
        acquire(object);
        T* old = ptr_;
        ptr_ = object;
        release(old);
        return *this;
    }
    static void acquire(T* object) {
        if (object != nullptr) qor_detail::addReference(qor_detail::counted(object), qor_detail::isAtomicShared<T>());
    }
    static void release(T* object) {
        if (object != nullptr) qor_detail::releaseReference(qor_detail::counted(object), qor_detail::isAtomicShared<T>());
    }

    T* ptr_ = nullptr;
};

namespace qor_detail {
void weakAssign(QorWeakLink& node, QorSharedCount* counted, void* target, bool atomic);
void weakReset(QorWeakLink& node, bool atomic);

// Holds the global shared-reference lock for atomic objects (nothing for plain ones).
class SharedSection {
public:
    explicit SharedSection(bool atomic);
    ~SharedSection();
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

private:
    os::RecursiveLock* lock_;
};
} // namespace qor_detail

// A non-owning link that reads null once its target has died.
template <class T>
class QorTWeakPointer {
public:
    QorTWeakPointer() = default;
    QorTWeakPointer(T* object) { assign(object); }
    QorTWeakPointer(const QorTSharedPointer<T>& object) { assign(object.get()); }
    QorTWeakPointer(const QorTWeakPointer& other) { assign(other.get()); }
    ~QorTWeakPointer() { qor_detail::weakReset(node_, atomic()); }

    QorTWeakPointer& operator=(const QorTWeakPointer& other) {
        if (this != &other) assign(other.get());
        return *this;
    }
    QorTWeakPointer& operator=(T* object) {
        assign(object);
        return *this;
    }
    QorTWeakPointer& operator=(const QorTSharedPointer<T>& object) {
        assign(object.get());
        return *this;
    }

    // Unlinks from the old target's ring, then links at the end of the new target's ring.
    void assign(T* object) {
        if (object == nullptr) {
            qor_detail::weakReset(node_, atomic());
        } else {
            qor_detail::weakAssign(node_, qor_detail::counted(object), object, atomic());
        }
    }
    void reset() { qor_detail::weakReset(node_, atomic()); }

    // The target as a strong pointer, or null. Readers on other threads must use this rather
    // than get(), which is a plain read.
    QorTSharedPointer<T> lock() const {
        qor_detail::SharedSection section(atomic());
        return QorTSharedPointer<T>(get());
    }

    T* get() const { return static_cast<T*>(node_.target); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return node_.target != nullptr; }
    bool isLinked() const { return node_.isLinked(); }

private:
    static constexpr bool atomic() { return qor_detail::isAtomicShared<T>(); }
    mutable QorWeakLink node_;
};
