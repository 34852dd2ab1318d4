#pragma once
// Inflating a stored block while it is still arriving: the block lies in one buffer that fills
// from the front, and each feed says how many more of its bytes are ready. The output is complete
// only when the zlib stream ends exactly at the stored size.
#include "engine/core/QorSharedBuffer.h"

#include <cstdint>
#include <memory>

class QorChunkInflater {
public:
    enum class Status { NeedMore, Done, Failed };

    QorChunkInflater();
    ~QorChunkInflater();
    QorChunkInflater(const QorChunkInflater&) = delete;
    QorChunkInflater& operator=(const QorChunkInflater&) = delete;

    // Starts on a block of blockLength bytes of which the first availableBytes (at least the
    // 4-byte size word) are ready; allocates the output of the stored size. Fails for a block
    // shorter than its size word, a size no stream of that length can inflate to, or a size
    // that cannot be allocated.
    Status begin(const uint8_t* block, uint32_t blockLength, uint32_t availableBytes);
    // The first availableBytes of the block are ready now (the count only grows).
    Status feed(uint32_t availableBytes);

    Status status() const { return status_; }
    // The inflated bytes once the status is Done.
    const QorSharedBuffer::SPtr& output() const { return output_; }
    // Stream bytes handed to zlib so far (the size word not counted).
    uint32_t bytesFed() const { return fed_; }

private:
    Status run();

    struct Stream;
    std::unique_ptr<Stream> stream_;
    const uint8_t* block_ = nullptr;
    uint32_t blockLength_ = 0;
    uint32_t fed_ = 0;
    QorSharedBuffer::SPtr output_;
    Status status_ = Status::NeedMore;
};
