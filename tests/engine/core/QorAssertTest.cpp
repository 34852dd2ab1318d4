/*
 * Checks both outcomes of a failed QOR_ASSERT: the running test records a nonfatal failure, or,
 * once the hook is removed, the process dies with the expression in its message.
 */
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "platform/os/Assert.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The string literal is part of the condition, so its text shows up in the reported expression.
void failDirectly() { QOR_ASSERT(2 + 2 == 5 && "arithmetic still holds"); }

// An engine invariant that the build running the suite used to compile out.
void registerBeyondTheOperatorSlots() {
    QorKEMTypeInfo* record = QorKEMTypeInfo::findTypeRecord(hashName("QorTaskNode"));
    ASSERT_NE(record, nullptr);
    record->registerOperator(kKEMOperatorCount + 3, 0, nullptr, 0);
}

} // namespace

TEST(QorAssertTest, FailureIsReportedAsTheRunningTestsFailure) {
    EXPECT_NONFATAL_FAILURE(failDirectly(), "QOR_ASSERT failed: 2 + 2 == 5 && \"arithmetic still holds\"");
    EXPECT_NONFATAL_FAILURE(registerBeyondTheOperatorSlots(), "index < kKEMOperatorCount");
    QOR_ASSERT(1 + 1 == 2);
}

TEST(QorAssertDeathTest, WithoutAHookTheProgramStopsWithTheExpression) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The hook is cleared inside the child process only.
    EXPECT_DEATH(
        {
            os::setAssertHook(nullptr);
            failDirectly();
        },
        "assertion failed: 2 \\+ 2 == 5");
}
