/*
 * Asks the system for each path with a buffer that doubles until the answer fits.
 */
#include "platform/os/ModulePath.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

namespace os {

std::string getModuleFilePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        // readlink adds no terminator and cuts silently, so only a length below the buffer size
        // proves the path complete.
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
        // The link may have been cut short: try again with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

std::string getWorkingDirectory() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        // ERANGE alone means the buffer was too small; other errors would not be cured by growing
        // it.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace os
