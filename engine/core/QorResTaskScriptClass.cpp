/*
 * Lets a script class act as a type record whose instances are QorTaskScript objects, created
 * unbound here. Native member and method lookups go on to the class's parts, and text conversion
 * goes to the task script record. Replacing a class's contents raises its generation, which tells
 * bound tasks that their variable lists are out of date.
 */
#include "engine/core/QorResTaskScriptClass.h"

#include "engine/core/QorResTaskScript.h"

#include <new>

QorResTaskScript::QorClass::QorClass(const char* name)
    : QorClassBase(&QorTask::MyKEMTypeInfo(), name), className(name) {}

void* QorResTaskScript::QorClass::newInstance() { return new QorTaskScript(); }

// Builds in memory the caller provides, which must hold n times getSize() bytes; destroyArray ends
// the objects without freeing that memory.
void QorResTaskScript::QorClass::constructArray(void* p, uint32_t n) {
    auto* tasks = static_cast<QorTaskScript*>(p);
    for (uint32_t i = 0; i < n; ++i) new (tasks + i) QorTaskScript();
}

void QorResTaskScript::QorClass::destroyArray(void* p, uint32_t n) {
    auto* tasks = static_cast<QorTaskScript*>(p);
    for (uint32_t i = 0; i < n; ++i) tasks[i].~QorTaskScript();
}

void QorResTaskScript::QorClass::copyInstance(void* dst, const void* src) {
    if (dst == nullptr || src == nullptr || dst == src) return;
    static_cast<QorTaskScript*>(dst)->copyScriptSide(*static_cast<const QorTaskScript*>(src));
}

// The same for every script class, however many members it declares, because their values live in
// shared variables outside the task object.
uint32_t QorResTaskScript::QorClass::getSize() const { return sizeof(QorTaskScript); }

const QorKEMMemberEntry* QorResTaskScript::QorClass::findMember(uint32_t nameHash,
                                                                const QorKEMTypeInfo*& owner) const {
    // The first part that knows the name wins, so the order of parts decides between equal names.
    // On failure the owner is reset to null, whatever a part left in it.
    for (const QorKEMTypeInfo* part : parts) {
        if (part == nullptr) continue;
        if (const QorKEMMemberEntry* member = part->findMember(nameHash, owner)) return member;
    }
    owner = nullptr;
    return nullptr;
}

const QorKEMMethodEntry* QorResTaskScript::QorClass::findMethod(uint32_t signatureHash,
                                                                const QorKEMTypeInfo*& owner) const {
    for (const QorKEMTypeInfo* part : parts) {
        if (part == nullptr) continue;
        if (const QorKEMMethodEntry* method = part->findMethod(signatureHash, owner)) return method;
    }
    owner = nullptr;
    return nullptr;
}

void QorResTaskScript::QorClass::writeValue(const void* instance, QorKEMString& out, QorKEMString& indent) const {
    QorTaskScript::MyKEMTypeInfo().writeValue(instance, out, indent);
}

void QorResTaskScript::QorClass::readValue(void* instance, const QorJSONValue& node) const {
    QorTaskScript::MyKEMTypeInfo().readValue(instance, node);
}

void QorResTaskScript::QorClass::copyFrom(const QorClass& other) {
    if (&other != this) {
        kind = other.kind;
        parts = other.parts;
        scriptMethods = other.scriptMethods;
        constructorFunction = other.constructorFunction;
        mainFunction = other.mainFunction;
        memberDecls = other.memberDecls;
        unusedContainers[0] = other.unusedContainers[0];
        unusedContainers[1] = other.unusedContainers[1];
        className = other.className;
        unusedObject = other.unusedObject;
        for (int i = 0; i < 3; ++i) unusedFlags[i] = other.unusedFlags[i];
    }
    // The other class's generation is not taken over: a class at 4 copying one at 9 becomes 5, so
    // lists stamped 4 no longer match. Copying a class onto itself also counts, which forces a
    // rebuild.
    ++generation;
}

const QorMemberDecl* QorResTaskScript::QorClass::findMemberDecl(uint32_t nameHash) const {
    auto found = memberDecls.find(nameHash);
    return found != memberDecls.end() ? &found->second : nullptr;
}

const QorScriptMethod* QorResTaskScript::QorClass::findScriptMethod(uint32_t methodHash) const {
    auto found = scriptMethods.find(methodHash);
    return found != scriptMethods.end() ? &found->second : nullptr;
}
