/*
 * Inflates size-prefixed zlib blocks, either into memory the caller owns or into a new shared
 * buffer. inflateStored reads the size word, weighs it against the stream length, allocates, then
 * passes the same block to inflateStoredInto, which skips the word and runs zlib. No state
 * outlives a call.
 */
#include "engine/storage/QorStoredBlock.h"

#include "engine/core/QorLittleEndian.h"

#include <zlib.h>

#include <limits>
#include <new>

std::optional<uint32_t> readStoredSize(const uint8_t* block, size_t length) {
    if (!block || length < kStoredSizeFieldBytes) return std::nullopt;
    return qorLoadU32(block);
}

bool isPlausibleStoredSize(uint32_t size, size_t streamLength) {
    constexpr uint64_t kMaximumDeflateRatio = 1032;
    return static_cast<uint64_t>(size) <= static_cast<uint64_t>(streamLength) * kMaximumDeflateRatio;
}

bool inflateStoredInto(const uint8_t* block, size_t length, uint8_t* out, size_t outSize) {
    if (length < kStoredSizeFieldBytes) return false;
    if (length - kStoredSizeFieldBytes > std::numeric_limits<uInt>::max() || outSize > std::numeric_limits<uInt>::max())
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // zlib wants somewhere to write even when nothing is expected.
    uint8_t spare = 0;
    stream.next_in = const_cast<Bytef*>(block + kStoredSizeFieldBytes);
    stream.avail_in = static_cast<uInt>(length - kStoredSizeFieldBytes);
    stream.next_out = outSize ? out : &spare;
    stream.avail_out = static_cast<uInt>(outSize);
    int result = inflate(&stream, Z_FINISH);
    // The byte count is needed as well, because a stream that ends early also gives Z_STREAM_END.
    // One holding more than outSize bytes fills out and stops without it.
    bool complete = result == Z_STREAM_END && stream.total_out == outSize;
    inflateEnd(&stream);
    return complete;
}

bool inflateStored(QorSharedBuffer::SPtr& out, const uint8_t* block, uint32_t blockLength) {
    out.reset();
    std::optional<uint32_t> size = readStoredSize(block, blockLength);
    // Testing size first keeps the subtraction from wrapping on a block shorter than the word. Ten
    // stream bytes allow a size of up to 10320.
    if (!size || !isPlausibleStoredSize(*size, blockLength - kStoredSizeFieldBytes)) return false;
    try {
        out = new QorSharedBuffer(*size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return inflateStoredInto(block, blockLength, out->data, out->size);
}
