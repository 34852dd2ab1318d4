/*
 * Writes trace lines for the topics an environment variable lists. line() asks on() first, and
 * on() reads the variable afresh at each call, so nothing is kept between calls.
 */
#include "game/framework/GameTrace.h"

#include "engine/core/QorPlatformGlobals.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gametrace {

namespace {
constexpr const char* kVariable = "QOR_TRACE";
constexpr const char* kEveryTopic = "all";
constexpr char kSeparator = ',';

bool listed(const char* list, const char* topic) {
    const size_t length = std::strlen(topic);
    for (const char* item = list; *item != '\0';) {
        const char* end = std::strchr(item, kSeparator);
        const size_t itemLength = end != nullptr ? static_cast<size_t>(end - item) : std::strlen(item);
        // Lengths are compared before characters, so a list of "camera,hit" turns on "hit" but not
        // "cam".
        if (itemLength == length && std::strncmp(item, topic, length) == 0) return true;
        if (itemLength == std::strlen(kEveryTopic) && std::strncmp(item, kEveryTopic, itemLength) == 0) return true;
        // The last item has no separator after it, so there is no next item to step to.
        if (end == nullptr) break;
        item = end + 1;
    }
    return false;
}
}  // namespace

bool on(const char* topic) {
    const char* list = std::getenv(kVariable);
    return list != nullptr && listed(list, topic);
}

void line(const char* topic, const char* format, ...) {
    if (!on(topic)) return;
    std::fprintf(stderr, "trace %s %u: ", topic, applicationFrameCounter);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
}

}  // namespace gametrace
