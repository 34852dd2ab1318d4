#pragma once
// The two script methods of the typed node bases, whose only own field is a 32-bit type word:
// "setType" (void, "uint32 type") stores the argument, "getType" (uint32) answers the word. The
// records of both node bases declare them from their registerMembers.
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <cstdint>
#include <cstring>

template <class Node, uint32_t Node::*TypeWord>
class QorTKEMTypeWordMethods {
public:
    static void declare(QorKEMTypeInfo& record) {
        record.declareMethod("void", "setType", "uint32 type", false, &setType);
        record.declareMethod("uint32", "getType", "", false, &getType);
    }

    static void setType(void* instance, void*, QorKEMStackEntry* arguments) {
        if (instance == nullptr || arguments == nullptr) return;
        const void* argument = arguments[0].elementAddress();
        if (argument == nullptr) return;
        uint32_t word;
        std::memcpy(&word, argument, sizeof word);
        static_cast<Node*>(instance)->*TypeWord = word;
    }

    static void getType(void* instance, void* result, QorKEMStackEntry*) {
        if (instance == nullptr || result == nullptr) return;
        const uint32_t word = static_cast<const Node*>(instance)->*TypeWord;
        std::memcpy(result, &word, sizeof word);
    }
};
