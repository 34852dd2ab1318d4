#pragma once
// Script utilities, all static script methods of the type "QorKEMUtil": "shell" runs a command
// line and waits for it (the whole main thread waits with it), "escapeString" puts a backslash
// before every double quote of a text, and "debugLog" and "debugLogUInt32" take their argument
// and write nothing. An instance is one byte that nothing reads.
#include "engine/core/QorKEMTypeInfo.h"

class QorKEMUtil {
public:
    QOR_DECLARE_KEM_TYPE_INFO()

    // The handlers, called as every method handler is (instance, result storage, first argument);
    // the instance is ignored.
    static void shell(void* instance, void* result, QorKEMStackEntry* arguments);
    static void escapeString(void* instance, void* result, QorKEMStackEntry* arguments);
    static void debugLog(void* instance, void* result, QorKEMStackEntry* arguments);
};
