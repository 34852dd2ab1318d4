#pragma once
// Script type-information records. Every type that task scripts can see has one record: it names
// the type, creates, copies and destroys instances, knows their size, and holds the tables through
// which the interpreter resolves members (named fields at offsets), methods (native functions keyed
// by a signature hash) and operators (49 slots keyed by the operand's type). Records are static
// objects found by the name hash of a type word in one 256-bucket script type table; that table is
// separate from the class descriptors, which serve creation by class name and kind-of tests.
#include "engine/core/QorKEMString.h"

#include <array>
#include "platform/os/Assert.h"
#include <cstdint>
#include <map>
#include <new>
#include <type_traits>
#include <vector>

class QorJSONValue;
class QorKEMTypeInfo;
class QorKEMValueStack;
struct QorKEMStackEntry;

constexpr uint32_t kKEMOperatorCount = 49;

// Operator handler: pops its operands from the value stack and pushes its result (or changes the
// left operand in place). The result storage is the caller's memory for a new value, or null.
using QorKEMOperatorHandler = bool (*)(QorKEMValueStack& stack, void* result);
// Method handler: (instance, result storage or null, the first argument's entry; the further
// arguments follow it one after the other).
using QorKEMMethodHandler = void (*)(void* instance, void* result, QorKEMStackEntry* arguments);
// Appends one value as text, after the indent.
using QorKEMWriteValueHook = void (*)(const void* value, QorKEMString& out, QorKEMString& indent);
// Reads one value from a named-value node's value string.
using QorKEMReadValueHook = void (*)(void* value, const QorJSONValue& node);

// One element of a method's parameter list (the return type comes first). The hash is that of the
// type word as written in the declaration ("sint32", not the record name).
struct QorKEMMethodParam {
    uint32_t typeWordHash = 0;
    uint8_t isConst = 0;
    uint8_t isReference = 0;
    uint8_t isPointer = 0;
};

struct QorKEMMemberEntry {
    uint32_t typeHash = 0;
    uint32_t numElements = 0;
    uint32_t offset = 0;
    uint8_t isConst = 0;
};

struct QorKEMMethodEntry {
    std::vector<QorKEMMethodParam> params;
    QorKEMMethodHandler handler = nullptr;
    uint8_t isStatic = 0;
};

struct QorKEMOperatorEntry {
    QorKEMOperatorHandler handler = nullptr;
    uint32_t resultTypeHash = 0;
};

// One entry of the script type table. Entries live for the whole run; the table only links them.
struct QorKEMTypeRecord {
    QorKEMTypeRecord* next = nullptr;
    uint32_t nameHash = 0;
    QorKEMTypeInfo* record = nullptr;
};

class QorKEMTypeInfo {
public:
    // The parent may not be constructed yet; it is only followed after the first frame.
    QorKEMTypeInfo(QorKEMTypeInfo* parent, const char* name);
    virtual ~QorKEMTypeInfo();
    QorKEMTypeInfo(const QorKEMTypeInfo&) = delete;
    QorKEMTypeInfo& operator=(const QorKEMTypeInfo&) = delete;

    // Registers the type's members, methods, further operators and value hooks; run at the first
    // frame and safe to repeat, since every registration overwrites its key.
    virtual void registerMembers() = 0;
    virtual void* newInstance() = 0;
    virtual void constructArray(void* p, uint32_t n) = 0;
    // Destructors only; the memory stays.
    virtual void destroyArray(void* p, uint32_t n) = 0;
    virtual void copyInstance(void* dst, const void* src) = 0;
    // The element stride of values on the value stack.
    virtual uint32_t getSize() const = 0;
    // The element stride of arrays inside structures and in value dumps.
    virtual uint32_t getAlignedSize() const = 0;
    virtual void registerOperator(uint32_t index, uint32_t operandTypeHash, QorKEMOperatorHandler handler,
                                  uint32_t resultTypeHash) = 0;
    virtual const QorKEMOperatorEntry* findOperator(uint32_t index, uint32_t operandTypeHash) const = 0;
    virtual void registerMember(uint32_t nameHash, uint32_t typeHash, uint32_t numElements, uint32_t offset,
                                bool isConst) = 0;
    // Owner receives the record that holds the entry, null when none does.
    virtual const QorKEMMemberEntry* findMember(uint32_t nameHash, const QorKEMTypeInfo*& owner) const = 0;
    virtual const QorKEMMethodEntry* findMethod(uint32_t signatureHash, const QorKEMTypeInfo*& owner) const = 0;
    virtual void registerMethod(uint32_t signatureHash, const std::vector<QorKEMMethodParam>& params,
                                bool isStatic, QorKEMMethodHandler handler) = 0;
    // The record itself as one line of JSON (replaces out).
    virtual void writeTypeJson(QorKEMString& out) const;
    // An instance's value as indented JSON-like text; the indent comes back as it was given.
    virtual void writeValue(const void* instance, QorKEMString& out, QorKEMString& indent) const;
    // Fills an instance from a named-value tree of the shape writeValue produces.
    virtual void readValue(void* instance, const QorJSONValue& node) const;

    // Links a table entry unless its hash already has a record (the first registration wins).
    static void registerTypeRecord(QorKEMTypeRecord& entry);
    static QorKEMTypeInfo* findTypeRecord(uint32_t nameHash);
    // Enters the script type words and lets every table record register its members; once.
    static void registerPrimitiveTypeNames();
    static void parseTypeDeclaration(QorKEMMethodParam& out, QorKEMString& typeWord, const char* text);
    // Appends the registered parameters of the declaration and returns the signature hash: the
    // method name followed by a blank and the record name of each registered parameter type.
    static uint32_t parseParameterList(std::vector<QorKEMMethodParam>& params, const char* methodName,
                                       const char* declaration);

    // Declares one script method from its return type word and parameter declaration text;
    // returns the signature hash it was registered under.
    uint32_t declareMethod(const char* returnType, const char* methodName, const char* parameters,
                           bool isStatic, QorKEMMethodHandler handler);

    const QorKEMString& getName() const { return name_; }
    const char* getNameText() const { return nameText_; }
    uint32_t getNameHash() const { return nameHash_; }
    QorKEMTypeInfo* getParent() const { return parent_; }

    QorKEMWriteValueHook writeValueHook = nullptr;
    QorKEMReadValueHook readValueHook = nullptr;

private:
    QorKEMString name_;
    const char* nameText_;
    uint32_t nameHash_;
    QorKEMTypeInfo* parent_;
};

// The record with its own member, method and operator tables.
class QorKEMTypeInfoImplBase : public QorKEMTypeInfo {
public:
    QorKEMTypeInfoImplBase(QorKEMTypeInfo* parent, const char* name);
    // Static construction of a described type's record: as above, then the table entry under the
    // name's hash, the assignment (keyed by the own name hash) and the shared conditional.
    QorKEMTypeInfoImplBase(QorKEMTypeInfo* parent, const char* name, QorKEMOperatorHandler assignment);
    ~QorKEMTypeInfoImplBase() override;

    void registerOperator(uint32_t index, uint32_t operandTypeHash, QorKEMOperatorHandler handler,
                          uint32_t resultTypeHash) override;
    const QorKEMOperatorEntry* findOperator(uint32_t index, uint32_t operandTypeHash) const override;
    void registerMember(uint32_t nameHash, uint32_t typeHash, uint32_t numElements, uint32_t offset,
                        bool isConst) override;
    const QorKEMMemberEntry* findMember(uint32_t nameHash, const QorKEMTypeInfo*& owner) const override;
    const QorKEMMethodEntry* findMethod(uint32_t signatureHash, const QorKEMTypeInfo*& owner) const override;
    void registerMethod(uint32_t signatureHash, const std::vector<QorKEMMethodParam>& params, bool isStatic,
                        QorKEMMethodHandler handler) override;
    void writeTypeJson(QorKEMString& out) const override;
    void writeValue(const void* instance, QorKEMString& out, QorKEMString& indent) const override;
    void readValue(void* instance, const QorJSONValue& node) const override;

    const std::map<uint32_t, QorKEMMemberEntry>& members() const { return members_; }
    const std::map<uint32_t, QorKEMMethodEntry>& methods() const { return methods_; }
    const std::map<uint32_t, QorKEMOperatorEntry>& operators(uint32_t index) const { return operators_.at(index); }

private:
    std::map<uint32_t, QorKEMMemberEntry> members_;
    std::map<uint32_t, QorKEMMethodEntry> methods_;
    std::array<std::map<uint32_t, QorKEMOperatorEntry>, kKEMOperatorCount> operators_;
    QorKEMTypeRecord tableEntry_;
};

// Instance operations for a described type T. A type that cannot be default-constructed or
// copy-assigned (a tree node, an abstract class) gets null from newInstance and must give its
// nested record its own constructArray and copyInstance.
template <class T>
class QorTKEMTypeInfoImpl : public QorKEMTypeInfoImplBase {
public:
    using QorKEMTypeInfoImplBase::QorKEMTypeInfoImplBase;

    void* newInstance() override {
        if constexpr (std::is_default_constructible_v<T>) {
            return new T();
        } else {
            return nullptr;
        }
    }
    void constructArray(void* p, uint32_t n) override {
        if constexpr (std::is_default_constructible_v<T>) {
            T* elements = static_cast<T*>(p);
            for (uint32_t i = 0; i < n; ++i) ::new (static_cast<void*>(elements + i)) T();
        } else {
            QOR_ASSERT(n == 0 && "this record needs a constructArray of its own");
        }
    }
    void destroyArray(void* p, uint32_t n) override {
        T* elements = static_cast<T*>(p);
        for (uint32_t i = 0; i < n; ++i) elements[i].~T();
    }
    void copyInstance(void* dst, const void* src) override {
        if (dst == nullptr || src == nullptr) return;
        if constexpr (std::is_copy_assignable_v<T>) {
            *static_cast<T*>(dst) = *static_cast<const T*>(src);
        } else {
            QOR_ASSERT(false && "this record needs a copyInstance of its own");
        }
    }
    uint32_t getSize() const override { return static_cast<uint32_t>(sizeof(T)); }
    uint32_t getAlignedSize() const override { return static_cast<uint32_t>(sizeof(T)); }
};

#define QOR_KEM_CONCAT_(a, b) a##b
#define QOR_KEM_CONCAT(a, b) QOR_KEM_CONCAT_(a, b)

// In a class body: the nested record class (defined beside the class's code, deriving from
// QorTKEMTypeInfoImpl<Class> and supplying registerMembers) and the accessor of its one instance.
#define QOR_DECLARE_KEM_TYPE_INFO()  \
public:                              \
    class QorKEMTypeInfoImpl;        \
    static QorKEMTypeInfo& MyKEMTypeInfo();

// In one .cpp file, after the nested record class: the static record of Class, named NameText,
// with ParentRecord (an address, or nullptr) and its assignment handler. The namespace-scope
// reference enters the record into the table during static initialisation.
#define QOR_DEFINE_KEM_TYPE_INFO(Class, ParentRecord, NameText, AssignHandler)                  \
    QorKEMTypeInfo& Class::MyKEMTypeInfo() {                                                   \
        static Class::QorKEMTypeInfoImpl record(ParentRecord, NameText, AssignHandler);        \
        return record;                                                                         \
    }                                                                                          \
    static QorKEMTypeInfo& QOR_KEM_CONCAT(qorKemTypeRegistration_, __COUNTER__) = Class::MyKEMTypeInfo();
