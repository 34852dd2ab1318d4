#pragma once
// One zlib stream over bytes in memory, inflated a window at a time for the sound decoders. A
// stream that is corrupt or has ended gives zeros, so a decoder reading past it hears silence.
#include <cstdint>
#include <memory>

struct z_stream_s;

class QorSoundInflateStream {
public:
    QorSoundInflateStream();
    ~QorSoundInflateStream();
    QorSoundInflateStream(const QorSoundInflateStream&) = delete;
    QorSoundInflateStream& operator=(const QorSoundInflateStream&) = delete;

    // Closes any open stream and opens one over size bytes at source.
    void open(const uint8_t* source, uint32_t size);
    void close();
    bool isOpen() const { return open_; }

    // Inflates up to capacity bytes into out and returns how many it produced; 0 once the stream
    // has ended or failed, or when none is open.
    uint32_t inflateInto(uint8_t* out, uint32_t capacity);

private:
    std::unique_ptr<z_stream_s> stream_;
    bool open_ = false;
    bool ended_ = false;
};
