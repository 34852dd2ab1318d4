#pragma once
// The event records of an inspector of script values: what would be sent when a value, an array
// element or a map entry changes, an item is selected or a button clicked. Each is a plain
// script type; nothing in the program sends or receives them yet.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorResTaskScript.h"

#include <cstdint>
#include <vector>

class QorResTaskScript::QorInspectorHandler {
public:
    struct PathElement {
        QorKEMString name;
        uint64_t word = 0;
    };
    using Path = std::vector<PathElement>;

#define QOR_INSPECTOR_EVENT(Name, ...)   \
    struct Name {                        \
        QOR_DECLARE_KEM_TYPE_INFO()      \
    public:                              \
        __VA_ARGS__                      \
    };

    QOR_INSPECTOR_EVENT(WillChangeValue, uint32_t word0 = 0; Path path; uint32_t words[3] = {};)
    QOR_INSPECTOR_EVENT(ChangeValue, uint32_t word0 = 0; Path path; uint32_t words[3] = {};)
    QOR_INSPECTOR_EVENT(WillInsertArrayElement, uint32_t word0 = 0; Path path; uint32_t words[3] = {};)
    QOR_INSPECTOR_EVENT(SelectItem, uint32_t word0 = 0; Path path; uint32_t words[2] = {};)
    QOR_INSPECTOR_EVENT(InsertArrayElement, uint32_t word0 = 0; Path path; uint32_t words[2] = {};
                        QorKEMString text; uint32_t word3 = 0;)
    QOR_INSPECTOR_EVENT(WillEraseArrayElement, uint32_t word0 = 0; Path path; uint32_t word1 = 0;)
    QOR_INSPECTOR_EVENT(EraseArrayElement, uint32_t word0 = 0; Path path; uint32_t word1 = 0;)
    QOR_INSPECTOR_EVENT(WillInsertMapElement, uint32_t word0 = 0; Path path; QorKEMString key; QorKEMString before;
                        uint32_t words[2] = {};)
    QOR_INSPECTOR_EVENT(InsertMapElement, uint32_t word0 = 0; Path path; QorKEMString key; QorKEMString before;
                        uint32_t word1 = 0; QorKEMString text; uint32_t word2 = 0;)
    QOR_INSPECTOR_EVENT(WillEraseMapElement, uint32_t word0 = 0; Path path; QorKEMString key;)
    QOR_INSPECTOR_EVENT(EraseMapElement, uint32_t word0 = 0; Path path; QorKEMString key;)
    QOR_INSPECTOR_EVENT(ButtonClicked, uint32_t word0 = 0; QorKEMString name; uint32_t word1 = 0;)

#undef QOR_INSPECTOR_EVENT
};
