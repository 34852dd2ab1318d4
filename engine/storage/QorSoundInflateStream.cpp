/*
 * Wraps zlib's inflate so that a caller can pull output in pieces; open_ records that zlib state
 * needs freeing, ended_ that no more output will come.
 */
#include "engine/storage/QorSoundInflateStream.h"

#include <zlib.h>

QorSoundInflateStream::QorSoundInflateStream() : stream_(std::make_unique<z_stream>()) {}

QorSoundInflateStream::~QorSoundInflateStream() { close(); }

void QorSoundInflateStream::open(const uint8_t* source, uint32_t size) {
    close();
    *stream_ = z_stream{};
    // zlib's next_in may lack const, but inflate only reads through it.
    stream_->next_in = const_cast<Bytef*>(source);
    stream_->avail_in = source != nullptr ? size : 0;
    open_ = inflateInit(stream_.get()) == Z_OK;
    ended_ = !open_;
}

void QorSoundInflateStream::close() {
    if (open_) inflateEnd(stream_.get());
    open_ = false;
    ended_ = true;
}

uint32_t QorSoundInflateStream::inflateInto(uint8_t* out, uint32_t capacity) {
    if (!open_ || ended_ || capacity == 0) return 0;
    stream_->next_out = out;
    stream_->avail_out = capacity;
    const int result = inflate(stream_.get(), Z_NO_FLUSH);
    // Counted whatever the result, since the call that ends the stream can still produce bytes.
    const uint32_t produced = capacity - stream_->avail_out;
    if (result != Z_OK) ended_ = true;  // the end of the stream, corrupt data or input used up
    return produced;
}
