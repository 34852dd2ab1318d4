#pragma once
// Run-time class descriptors: one static descriptor per class that declares one, hung in a tree
// that mirrors single inheritance. Kind-of tests and typed casts walk that tree comparing name
// hashes, so two classes are the same class exactly when their names hash alike.
#include <cstdint>

class QorObjectBase;

class QorDTI {
public:
    // Registers the descriptor under its parent (the root descriptor when null), at the end of the
    // parent's child list and of its index bucket.
    QorDTI(const char* className, QorDTI* parentDTI, int32_t objectSize, int32_t abstractClass);
    virtual ~QorDTI();

    QorDTI(const QorDTI&) = delete;
    QorDTI& operator=(const QorDTI&) = delete;

    // A new default-constructed object of the class, or null for a class without a factory.
    virtual QorObjectBase* newInstance() const;

    // Sorts the children by name (byte-wise; equal names keep their registration order) and
    // recurses, so the whole tree lists in ascending name order at every level.
    void sortChildren();

    // Returns the object when its class is the target class or derives from it, else null.
    static QorObjectBase* isKindOf(QorObjectBase* object, const QorDTI& target);
    static const QorObjectBase* isKindOf(const QorObjectBase* object, const QorDTI& target);

    // The descriptor with every field zero that parents QorObjectBase's.
    static QorDTI& root();
    // Index look-up by name hash (the first registered descriptor of that hash), or null.
    static QorDTI* findByHash(uint32_t nameHash);

    const char* name = nullptr;
    QorDTI* nextSibling = nullptr;
    QorDTI* firstChild = nullptr;
    QorDTI* parent = nullptr;
    QorDTI* hashNext = nullptr;
    int32_t size = 0;
    int32_t isAbstract = 0;
    uint32_t nameHash = 0;

private:
    struct RootTag {};
    explicit QorDTI(RootTag);
};

// The descriptor of a class T with a factory.
template <class T>
class QorTDTI final : public QorDTI {
public:
    QorTDTI(const char* className, QorDTI* parentDTI)
        : QorDTI(className, parentDTI, static_cast<int32_t>(sizeof(T)), 0) {}
    QorObjectBase* newInstance() const override { return new T(); }
};

// The descriptor of a class without a factory.
class QorAbstractDTI final : public QorDTI {
public:
    QorAbstractDTI(const char* className, QorDTI* parentDTI, int32_t objectSize)
        : QorDTI(className, parentDTI, objectSize, 1) {}
};

// Typed cast by descriptor: null stays null (without asking the object), otherwise the kind-of
// test against T's own descriptor.
template <class T>
T* qorCast(QorObjectBase* object) {
    if (object == nullptr) return nullptr;
    return static_cast<T*>(QorDTI::isKindOf(object, T::MyDTI()));
}
template <class T>
const T* qorCast(const QorObjectBase* object) {
    if (object == nullptr) return nullptr;
    return static_cast<const T*>(QorDTI::isKindOf(object, T::MyDTI()));
}

// In a class body: declares the class's descriptor and reports it from getDTI.
#define QOR_DECLARE_DTI()                                   \
public:                                                     \
    static QorDTI& MyDTI();                                 \
    const QorDTI* getDTI() const override { return &MyDTI(); }

#define QOR_DTI_CONCAT_(a, b) a##b
#define QOR_DTI_CONCAT(a, b) QOR_DTI_CONCAT_(a, b)

// In one .cpp file: defines the descriptor of Class (named NameText) under Parent's. The
// descriptor is a function-local static, so a child may be registered before its parent's
// translation unit has run its initialisers; the namespace-scope reference makes sure every
// descriptor exists before the first frame sorts the tree.
#define QOR_DEFINE_DTI(Class, Parent, NameText)                                            \
    QorDTI& Class::MyDTI() {                                                               \
        static QorTDTI<Class> descriptor(NameText, &Parent::MyDTI());                      \
        return descriptor;                                                                 \
    }                                                                                      \
    static QorDTI& QOR_DTI_CONCAT(qorDtiRegistration_, __COUNTER__) = Class::MyDTI();

#define QOR_DEFINE_ABSTRACT_DTI(Class, Parent, NameText)                                   \
    QorDTI& Class::MyDTI() {                                                               \
        static QorAbstractDTI descriptor(NameText, &Parent::MyDTI(),                       \
                                         static_cast<int32_t>(sizeof(Class)));             \
        return descriptor;                                                                 \
    }                                                                                      \
    static QorDTI& QOR_DTI_CONCAT(qorDtiRegistration_, __COUNTER__) = Class::MyDTI();
