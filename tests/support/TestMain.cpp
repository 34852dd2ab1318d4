// The one main of every test program. A failed QOR_ASSERT becomes a failure of the running test,
// at the assertion's file and line, and the test goes on.
#include "platform/os/Assert.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
void reportAssertFailure(const char* expression, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "QOR_ASSERT failed: " << expression;
}
} // namespace

int main(int argc, char** argv) {
    // No test reaches a sound card. The CTest environment cannot carry this beside the video
    // driver: test discovery keeps only the first entry of an environment list.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    os::setAssertHook(&reportAssertFailure);
    return RUN_ALL_TESTS();
}
