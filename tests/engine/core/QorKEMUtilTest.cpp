// The script utilities, called through their records as the interpreter calls native methods.
#include "engine/core/QorKEMUtil.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMStringScript.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "platform/os/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

namespace {

const QorKEMMethodEntry* kemUtilMethod(const char* signature) {
    QorKEMTypeInfo::registerPrimitiveTypeNames();
    const QorKEMTypeInfo* owner = nullptr;
    const QorKEMMethodEntry* method = QorKEMUtil::MyKEMTypeInfo().findMethod(hashName(signature), owner);
    EXPECT_NE(method, nullptr) << signature;
    if (method != nullptr) {
        EXPECT_EQ(method->isStatic, 1) << signature;
    }
    return method;
}

QorKEMStackEntry kemUtilText(std::string& text) {
    return QorKEMStackEntry{&KEMSInt8::MyKEMTypeInfo(), static_cast<uint32_t>(text.size() + 1), 0, text.data(), 1};
}

} // namespace

TEST(QorKEMUtil, TheRecordIsAOneByteTypeWithFourStaticMethods) {
    QorKEMTypeInfo::registerPrimitiveTypeNames();
    QorKEMTypeInfo* record = QorKEMTypeInfo::findTypeRecord(hashName("QorKEMUtil"));
    ASSERT_EQ(record, &QorKEMUtil::MyKEMTypeInfo());
    EXPECT_EQ(record->getParent(), nullptr);
    EXPECT_EQ(record->getSize(), 1u);
    EXPECT_EQ(record->getAlignedSize(), 4u);
    for (const char* signature : {"shell KEMSInt8", "escapeString QorKEMString", "debugLog KEMSInt8",
                                  "debugLogUInt32 KEMUInt32"}) {
        kemUtilMethod(signature);
    }
    std::string line = "ignored";
    QorKEMStackEntry argument = kemUtilText(line);
    kemUtilMethod("debugLog KEMSInt8")->handler(nullptr, nullptr, &argument);
    EXPECT_EQ(line, "ignored");
}

TEST(QorKEMUtil, EscapeStringPutsABackslashBeforeEveryDoubleQuote) {
    const QorKEMMethodEntry* escape = kemUtilMethod("escapeString QorKEMString");
    ASSERT_NE(escape, nullptr);
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {{"a\"b", "a\\\"b"}, {"plain \\ text", "plain \\ text"}, {"", ""}, {"\"\"", "\\\"\\\""}};
    for (const auto& c : cases) {
        QorKEMString argument(c.text);
        QorKEMStackEntry entry{&QorKEMStringScript::MyKEMTypeInfo(), 1, 0, &argument, 1};
        alignas(QorKEMString) unsigned char storage[sizeof(QorKEMString)];
        escape->handler(nullptr, storage, &entry);
        auto* result = std::launder(reinterpret_cast<QorKEMString*>(storage));
        EXPECT_STREQ(result->getCStr(), c.escaped) << c.text;
        result->~QorKEMString();
    }
    // Without result storage nothing is written.
    QorKEMString argument("x\"");
    QorKEMStackEntry entry{&QorKEMStringScript::MyKEMTypeInfo(), 1, 0, &argument, 1};
    escape->handler(nullptr, nullptr, &entry);
    EXPECT_STREQ(argument.getCStr(), "x\"");
}

// The line is one program with its words; quotes keep a word's blanks, and no shell reads it.
TEST(QorKEMUtil, ShellRunsTheProgramOfTheLineAndWaitsForIt) {
    EXPECT_EQ(os::splitCommandLine("  sh  -c \"echo a b\"\tlast "),
              (std::vector<std::string>{"sh", "-c", "echo a b", "last"}));
    EXPECT_EQ(os::splitCommandLine("x \"\" y"), (std::vector<std::string>{"x", "", "y"}));
    EXPECT_TRUE(os::splitCommandLine(" \t ").empty());
    EXPECT_FALSE(os::runCommandLine(""));
    EXPECT_FALSE(os::runCommandLine("no-such-program-of-this-test"));

    const std::string path = testing::TempDir() + "kemutil_shell_" + std::to_string(getpid());
    std::remove(path.c_str());
    std::string line = "sh -c \"echo ran > " + path + "\"";
    QorKEMStackEntry argument = kemUtilText(line);
    const QorKEMMethodEntry* shell = kemUtilMethod("shell KEMSInt8");
    ASSERT_NE(shell, nullptr);
    shell->handler(nullptr, nullptr, &argument);
    // The handler has waited: the file is there and complete when it returns.
    std::ifstream written(path);
    std::string text;
    std::getline(written, text);
    EXPECT_EQ(text, "ran");
    std::remove(path.c_str());
}
