// The one main of every test program. A failed QOR_ASSERT becomes a failure of the running test,
// at the assertion's file and line, and the test goes on.
#include "platform/os/Assert.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Present in the sanitizer builds only: a symbolised stack of the calling thread.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {
void reportAssertFailure(const char* expression, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "QOR_ASSERT failed: " << expression;
}

// The case that runs, kept where a signal handler may read it without allocating.
constexpr size_t kCaseNameBytes = 512;
char runningCase[kCaseNameBytes] = "(no case running)";

class RunningCaseWatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        std::snprintf(runningCase, sizeof runningCase, "%s.%s", info.test_suite_name(), info.name());
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::snprintf(runningCase, sizeof runningCase, "(between cases)");
    }
};

void writeText(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// An abort (a terminate, a failed standard assert) ends the program before the test framework
// can name the case; a program whose cases are short sees its output cut, so the name comes last.
void onAbort(int signal) {
    if (__sanitizer_print_stack_trace != nullptr) __sanitizer_print_stack_trace();
    writeText("\ntest program aborted while running ");
    writeText(runningCase);
    writeText("\n");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

int main(int argc, char** argv) {
    // No test reaches a sound card. The CTest environment cannot carry this beside the video
    // driver: test discovery keeps only the first entry of an environment list.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    os::setAssertHook(&reportAssertFailure);
    testing::UnitTest::GetInstance()->listeners().Append(new RunningCaseWatch);
    std::signal(SIGABRT, &onAbort);
    return RUN_ALL_TESTS();
}
