#pragma once
// Every engine and game singleton registers itself in one list as it is created; the teardown
// destroys the newest first, so singletons die in the reverse order of their creation.
#include <cstddef>
#include <list>

class QorSingletonBase {
public:
    QorSingletonBase();
    virtual ~QorSingletonBase();
    QorSingletonBase(const QorSingletonBase&) = delete;
    QorSingletonBase& operator=(const QorSingletonBase&) = delete;

    // Destroys the singleton of the last entry until none is left.
    static void destroyAll();
    static std::size_t registryCount();

private:
    std::list<QorSingletonBase*>::iterator registryEntry;
};

// The base of a concrete singleton T: keeps the one global pointer to T's instance, set while the
// instance lives.
template <class T>
class QorTSingleton : public QorSingletonBase {
public:
    static T* instance() { return static_cast<T*>(sInstance); }

protected:
    // Kept as the base pointer: T is not constructed yet while this runs.
    QorTSingleton() { sInstance = this; }
    ~QorTSingleton() override {
        if (sInstance == this) sInstance = nullptr;
    }

private:
    static inline QorTSingleton* sInstance = nullptr;
};
