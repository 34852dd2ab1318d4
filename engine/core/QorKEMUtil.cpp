#include "engine/core/QorKEMUtil.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMString.h"
#include "platform/os/CommandLine.h"

#include <new>
#include <string>

void QorKEMUtil::shell(void*, void*, QorKEMStackEntry* arguments) {
    if (arguments == nullptr) return;
    const auto* bytes = static_cast<const char*>(arguments[0].elementAddress());
    if (bytes == nullptr) return;
    // The script's string is a character array: the line ends at its zero byte or with the array.
    const uint32_t count = arguments[0].numElements - arguments[0].elementIndex;
    uint32_t length = 0;
    while (length < count && bytes[length] != '\0') ++length;
    // A line that starts nothing is not reported, as the script cannot be told.
    os::runCommandLine(std::string(bytes, length).c_str());
}

void QorKEMUtil::escapeString(void*, void* result, QorKEMStackEntry* arguments) {
    if (result == nullptr) return;
    auto* out = new (result) QorKEMString();
    const auto* text = arguments != nullptr ? static_cast<const QorKEMString*>(arguments[0].elementAddress()) : nullptr;
    if (text == nullptr) return;
    for (const char* p = text->getCStr(); *p != '\0'; ++p) {
        if (*p == '"') out->appendChar('\\');
        out->appendChar(*p);
    }
}

void QorKEMUtil::debugLog(void*, void*, QorKEMStackEntry* arguments) {
    if (arguments != nullptr) static_cast<void>(arguments[0].elementAddress());
}

class QorKEMUtil::QorKEMTypeInfoImpl final : public QorTKEMPrimitiveTypeInfo<1, 0> {
public:
    using QorTKEMPrimitiveTypeInfo::QorTKEMPrimitiveTypeInfo;
    void registerMembers() override {
        declareMethod("void", "shell", "sint8& rCommand", true, &QorKEMUtil::shell);
        declareMethod("QorKEMString", "escapeString", "QorKEMString& rString", true, &QorKEMUtil::escapeString);
        declareMethod("void", "debugLog", "sint8& rCommand", true, &QorKEMUtil::debugLog);
        declareMethod("void", "debugLogUInt32", "uint32 val", true, &QorKEMUtil::debugLog);
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorKEMUtil, nullptr, "QorKEMUtil", &QorKEMOperators::assignNothing)
