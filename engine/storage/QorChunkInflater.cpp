/*
 * Drives one zlib stream over a block that arrives in stages, writing into a shared buffer
 * allocated at the stored size. begin reads the size word, points zlib at the block and calls
 * feed; feed raises the input count by the newly ready bytes and lets run inflate until zlib ends,
 * starves or fails. zlib keeps a pointer into the block, so the block must stay in place until the
 * status is Done or Failed.
 */
#include "engine/storage/QorChunkInflater.h"

#include "engine/storage/QorStoredBlock.h"

#include <zlib.h>

#include <new>

struct QorChunkInflater::Stream {
    z_stream z{};
    bool initialised = false;
    // inflate rejects a null output pointer even when there is no room to write, so a stored size
    // of 0 needs a real address.
    uint8_t spare = 0; // somewhere to point an empty output at
};

QorChunkInflater::QorChunkInflater() : stream_(std::make_unique<Stream>()) {
    stream_->initialised = inflateInit(&stream_->z) == Z_OK;
}

QorChunkInflater::~QorChunkInflater() {
    if (stream_->initialised) inflateEnd(&stream_->z);
}

QorChunkInflater::Status QorChunkInflater::begin(const uint8_t* block, uint32_t blockLength, uint32_t availableBytes) {
    // Set first so that each early return below reports failure; feed does its work only once this
    // has become NeedMore.
    status_ = Status::Failed;
    if (!stream_->initialised || availableBytes > blockLength) return status_;
    std::optional<uint32_t> size = readStoredSize(block, availableBytes);
    if (!size || !isPlausibleStoredSize(*size, blockLength - kStoredSizeFieldBytes)) return status_;
    try {
        output_ = new QorSharedBuffer(*size);
    } catch (const std::bad_alloc&) {
        return status_;
    }
    block_ = block;
    blockLength_ = blockLength;
    z_stream& z = stream_->z;
    z.next_in = const_cast<Bytef*>(block + kStoredSizeFieldBytes);
    z.avail_in = 0;
    z.next_out = *size ? output_->data : &stream_->spare;
    z.avail_out = *size;
    status_ = Status::NeedMore;
    return feed(availableBytes);
}

QorChunkInflater::Status QorChunkInflater::feed(uint32_t availableBytes) {
    if (status_ != Status::NeedMore) return status_;
    if (availableBytes > blockLength_) availableBytes = blockLength_;
    // With the 4-byte size word, 100 available bytes mean 96 stream bytes; if 60 were fed before,
    // zlib gets 36 more. A repeated count adds none.
    uint32_t ready = availableBytes - kStoredSizeFieldBytes;
    if (ready > fed_) {
        stream_->z.avail_in += ready - fed_;
        fed_ = ready;
    }
    status_ = run();
    return status_;
}

QorChunkInflater::Status QorChunkInflater::run() {
    z_stream& z = stream_->z;
    const bool allFed = fed_ == blockLength_ - kStoredSizeFieldBytes;
    for (;;) {
        int result = inflate(&z, Z_NO_FLUSH);
        // A stream that ends before filling the output is a failure too, since the stored size
        // must match exactly.
        if (result == Z_STREAM_END) return z.total_out == output_->size ? Status::Done : Status::Failed;
        if (result == Z_OK) continue;
        if (result != Z_BUF_ERROR) return Status::Failed; // corrupt data, a dictionary, no memory
        // No progress: either the input ran dry or the stream wants more room than the stored size.
        if (z.avail_in == 0 && !allFed) return Status::NeedMore;
        // Either the whole block is fed and the stream is cut short, or input remains and the
        // output is full.
        return Status::Failed;
    }
}
