#pragma once
// The explicit list of the classes a library registers. The libraries are static, so an object
// file that nothing refers to never reaches the program and its static initialisers never run;
// each library therefore keeps one table whose rows refer to the accessor of every descriptor and
// record it defines, and the first frame runs every table before it sorts the descriptors.
#include "engine/core/QorDTI.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <span>

struct QorClassRow {
    // The registered name: the descriptor's and the record's; the strong-pointer record is this
    // name followed by "::SPtr".
    const char* name;
    QorDTI& (*descriptor)();
    QorKEMTypeInfo& (*record)();
    QorKEMTypeInfo& (*pointerRecord)();
};

using QorClassTable = std::span<const QorClassRow>;

// Makes every descriptor and record of the rows exist (each registers itself on its first use);
// safe to repeat.
void qorRegisterClasses(QorClassTable table);

// Rows by what the class defines (a null accessor stands for a part the class does not have).
#define QOR_CLASS_ROW(Class) \
    QorClassRow { #Class, &Class::MyDTI, &Class::MyKEMTypeInfo, &Class::MySPtrKEMTypeInfo }
#define QOR_SCRIPT_CLASS_ROW(Class) \
    QorClassRow { #Class, nullptr, &Class::MyKEMTypeInfo, &Class::MySPtrKEMTypeInfo }
#define QOR_DESCRIPTOR_ROW(Class) \
    QorClassRow { #Class, &Class::MyDTI, nullptr, nullptr }
#define QOR_DESCRIPTOR_RECORD_ROW(Class) \
    QorClassRow { #Class, &Class::MyDTI, &Class::MyKEMTypeInfo, nullptr }
#define QOR_RECORD_ROW(Class) \
    QorClassRow { #Class, nullptr, &Class::MyKEMTypeInfo, nullptr }
