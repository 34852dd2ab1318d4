/*
 * Keeps the renderer pointer and the captured samples under one mutex, so stop waits for a pump in
 * progress.
 */
#include "platform/audio/ManualAudioSink.h"

#include "platform/audio/WavFile.h"

namespace audio {

bool ManualAudioSink::open(uint32_t& sampleRate) {
    sampleRate = sampleRate_;
    return true;
}

void ManualAudioSink::start(AudioRenderer& renderer) {
    std::lock_guard guard(lock_);
    renderer_ = &renderer;
}

void ManualAudioSink::stop() {
    std::lock_guard guard(lock_);
    renderer_ = nullptr;
}

void ManualAudioSink::pump(uint32_t frames) {
    std::lock_guard guard(lock_);
    if (renderer_ == nullptr) return;
    const size_t at = capture_.size();
    capture_.resize(at + 2 * static_cast<size_t>(frames));
    // Renders straight into the grown tail of the capture. The mutex is held throughout, so a
    // voice callback run from here must not call this sink's locking methods.
    renderer_->render(capture_.data() + at, frames);
}

std::vector<int16_t> ManualAudioSink::captured() const {
    std::lock_guard guard(lock_);
    return capture_;
}

void ManualAudioSink::clearCapture() {
    std::lock_guard guard(lock_);
    capture_.clear();
}

bool ManualAudioSink::writeWav(const std::string& path) const {
    return writeWavFile(path, {2, sampleRate_, 16}, captured());
}

} // namespace audio
