/*
 * Subtracts in 64 bits after the offset check, so nothing wraps: length 100, offset 90, size 20
 * gives 10; offset 100 gives 0, not nothing.
 */
#include "engine/storage/QorReadRange.h"

#include <limits>

std::optional<uint32_t> clipReadRange(uint64_t fileLength, uint32_t offset, uint32_t size) {
    if (offset > fileLength) return std::nullopt;
    uint64_t available = fileLength - offset;
    uint64_t wanted = size == 0 || size > available ? available : size;
    if (wanted > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return static_cast<uint32_t>(wanted);
}
