#pragma once
// QOR_ASSERT: the check of a broken invariant, kept in every build type (the suite runs the
// optimised build, where the standard assert is compiled out). A failure goes to the installed
// hook, which the test programs turn into a failure of the running test; without a hook the
// message goes to stderr and the program stops. When the hook returns, the code goes on as a build
// without the check would.
#include <cstdio>
#include <cstdlib>

namespace os {

using AssertHook = void (*)(const char* expression, const char* file, int line);

// The one hook of the process; set before any thread that may fail an assertion starts.
inline AssertHook& assertHook() {
    static AssertHook hook = nullptr;
    return hook;
}

inline void setAssertHook(AssertHook hook) { assertHook() = hook; }

[[gnu::cold]] inline void assertFailed(const char* expression, const char* file, int line) {
    if (AssertHook hook = assertHook()) {
        hook(expression, file, line);
        return;
    }
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
    std::abort();
}

} // namespace os

// The message is the expression as written; write `cond && "why"` to give a reason.
#define QOR_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : ::os::assertFailed(#expression, __FILE__, __LINE__))
