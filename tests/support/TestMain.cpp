// The one main of every test program. A failed QOR_ASSERT becomes a failure of the running test,
// at the assertion's file and line, and the test goes on.
#include "platform/os/Assert.h"

#include <gtest/gtest.h>

namespace {
void reportAssertFailure(const char* expression, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "QOR_ASSERT failed: " << expression;
}
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    os::setAssertHook(&reportAssertFailure);
    return RUN_ALL_TESTS();
}
