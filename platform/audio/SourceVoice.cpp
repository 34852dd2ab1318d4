/*
 * Plays a queue of PCM buffers into the engine's stereo mix. The public methods change settings
 * and the queue under the engine's lock, and the mixer calls mixInto with that lock held, so
 * settings stay constant within a pass. A 32.32 position walks the front buffer by a step derived
 * from the frequency ratio. Finished buffers leave the queue and become events in the engine,
 * which delivers them after the pass.
 */
#include "platform/audio/SourceVoice.h"

#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audio {

SourceVoice::SourceVoice(std::shared_ptr<AudioEngine> engine, uint64_t id, const WaveFormat& format, float maxRatio,
                         VoiceCallback* callback)
    : engine_(std::move(engine)), id_(id), format_(format), maxRatio_(maxRatio), callback_(callback) {
    // Mono goes to both speakers, stereo left to left and right to right.
    matrix_ = format.channels == 1 ? std::array<float, 4>{1.0f, 0.0f, 1.0f, 0.0f}
                                   : std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f};
    // The engine already holds its lock while constructing a voice, so nothing here may take it.
    updateStep();
}

SourceVoice::~SourceVoice() {
    std::unique_lock guard(engine_->lock_);
    auto& voices = engine_->voices_;
    // Leaving the list first keeps later passes and event lookups from finding this voice.
    voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
    // The wait releases the lock so that the mixer can finish the callback. On the callback's own
    // thread waiting would never end, so that case passes at once.
    engine_->callbackDone_.wait(guard, [this] {
        return engine_->callbackVoice_ != this || engine_->callbackThread_ == std::this_thread::get_id();
    });
}

void SourceVoice::start() {
    std::lock_guard guard(engine_->lock_);
    started_ = true;
}

void SourceVoice::stop() {
    std::lock_guard guard(engine_->lock_);
    started_ = false;
}

bool SourceVoice::isStarted() const {
    std::lock_guard guard(engine_->lock_);
    return started_;
}

bool SourceVoice::submitSourceBuffer(const AudioBuffer& buffer) {
    const uint32_t align = format_.blockAlign();
    // The alignment is not zero, because createSourceVoice accepts only valid formats. An empty
    // buffer passes with a null pointer.
    if (buffer.audioBytes % align != 0 || (buffer.audioBytes != 0 && buffer.audioData == nullptr)) return false;
    std::lock_guard guard(engine_->lock_);
    // Only the record is copied; the sample bytes are read later, during the passes.
    queue_.push_back({buffer, buffer.audioBytes / align});
    return true;
}

SourceVoice::State SourceVoice::state() const {
    std::lock_guard guard(engine_->lock_);
    return {static_cast<uint32_t>(queue_.size()), samplesPlayed_};
}

void SourceVoice::setVolume(float volume) {
    std::lock_guard guard(engine_->lock_);
    volume_ = volume;
}

void SourceVoice::setFrequencyRatio(float ratio) {
    std::lock_guard guard(engine_->lock_);
    // NaN would pass through the clamp unchanged and spoil the step, so it counts as 1.
    ratio_ = std::clamp(std::isnan(ratio) ? 1.0f : ratio, 1.0f / 1024.0f, maxRatio_);
    updateStep();
}

bool SourceVoice::setOutputMatrix(uint32_t sourceChannels, uint32_t destinationChannels, const float* levels) {
    if (sourceChannels != format_.channels || destinationChannels != 2 || levels == nullptr) return false;
    std::lock_guard guard(engine_->lock_);
    for (uint32_t d = 0; d < 2; ++d) {
        // Mono levels {0.5, 0.25} become {0.5, 0, 0.25, 0}: the missing right source gets zero
        // gain.
        for (uint32_t s = 0; s < 2; ++s) matrix_[d * 2 + s] = s < sourceChannels ? levels[d * sourceChannels + s] : 0.0f;
    }
    return true;
}

bool SourceVoice::setChannelVolumes(uint32_t channels, const float* volumes) {
    if (channels != format_.channels || volumes == nullptr) return false;
    std::lock_guard guard(engine_->lock_);
    for (uint32_t c = 0; c < channels; ++c) channelVolumes_[c] = volumes[c];
    return true;
}

float SourceVoice::volume() const {
    std::lock_guard guard(engine_->lock_);
    return volume_;
}

float SourceVoice::frequencyRatio() const {
    std::lock_guard guard(engine_->lock_);
    return ratio_;
}

std::array<float, 4> SourceVoice::outputMatrix() const {
    std::lock_guard guard(engine_->lock_);
    return matrix_;
}

std::array<float, 2> SourceVoice::channelVolumes() const {
    std::lock_guard guard(engine_->lock_);
    return channelVolumes_;
}

void SourceVoice::updateStep() {
    const double step = static_cast<double>(ratio_) * format_.sampleRate / engine_->sampleRate();
    step_ = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(std::ldexp(step, 32))));
}

float SourceVoice::sampleAt(const Queued& buffer, uint32_t frame, uint32_t channel) const {
    const uint8_t* bytes = buffer.buffer.audioData;
    if (format_.bitsPerSample == 8) {
        // Brings 8-bit samples to the 16-bit scale around 128: 0 gives -32768, 128 gives 0 and 255
        // gives 32512.
        return static_cast<float>((static_cast<int32_t>(bytes[frame * format_.channels + channel]) - 128) * 256);
    }
    int16_t value;
    std::memcpy(&value, bytes + 2 * (static_cast<size_t>(frame) * format_.channels + channel), 2);
    return static_cast<float>(value);
}

namespace {

// One source sample as a float on the 16-bit scale.
template <uint32_t Bits>
float loadSample(const uint8_t* bytes, size_t index) {
    if constexpr (Bits == 8) {
        return static_cast<float>((static_cast<int32_t>(bytes[index]) - 128) * 256);
    } else {
        int16_t value;
        // Copied rather than cast, because the caller's bytes need not be aligned for 16-bit
        // reads.
        std::memcpy(&value, bytes + 2 * index, 2);
        return static_cast<float>(value);
    }
}

// Mixes output frames while both interpolation points lie inside one buffer; returns the frames
// done. The last frame of a buffer, whose neighbour is in the next one, is left to the caller.
template <uint32_t Bits, uint32_t Channels>
uint32_t mixRun(const uint8_t* bytes, uint32_t bufferFrames, uint64_t& position, uint64_t step, float* mix,
                uint32_t frames, const float (&gain)[2][2]) {
    uint32_t out = 0;
    while (out < frames) {
        // The high half of the position is the frame index and the low half the fraction, so
        // 0x40000000 in the low half is 0.25. Between samples 100 and 200 that gives 125.
        const uint32_t index = static_cast<uint32_t>(position >> 32);
        if (index + 1 >= bufferFrames) break;
        const float fraction = static_cast<float>(static_cast<uint32_t>(position)) * (1.0f / 4294967296.0f);
        for (uint32_t c = 0; c < Channels; ++c) {
            const float s0 = loadSample<Bits>(bytes, static_cast<size_t>(index) * Channels + c);
            const float s1 = loadSample<Bits>(bytes, static_cast<size_t>(index + 1) * Channels + c);
            const float sample = s0 + (s1 - s0) * fraction;
            mix[2 * out] += sample * gain[0][c];
            mix[2 * out + 1] += sample * gain[1][c];
        }
        // The position is the voice's own, passed by reference, so the caller continues where this
        // run ended.
        position += step;
        ++out;
    }
    return out;
}

} // namespace

void SourceVoice::mixInto(float* mix, uint32_t frames) {
    const uint32_t channels = format_.channels;
    // gain[destination][source]
    float gain[2][2];
    for (uint32_t d = 0; d < 2; ++d) {
        for (uint32_t s = 0; s < 2; ++s) gain[d][s] = volume_ * matrix_[d * 2 + s] * channelVolumes_[s];
    }
    uint32_t out = 0;
    while (true) {
        // Buffers used up leave the queue, each reported once; an empty one only carries its flag.
        while (!queue_.empty() && (position_ >> 32) >= queue_.front().frames) {
            const Queued& done = queue_.front();
            // Keeps the overshoot: position 100.5 at the end of a 100-frame buffer becomes 0.5 in
            // the next one.
            position_ -= static_cast<uint64_t>(done.frames) << 32;
            samplesPlayed_ += done.frames;
            engine_->events_.push_back({id_, false, done.buffer.context});
            if ((done.buffer.flags & kEndOfStream) != 0) {
                engine_->events_.push_back({id_, true, nullptr});
                // A new stream starts at its first frame, without the old one's overshoot.
                position_ = 0;
            }
            queue_.pop_front();
        }
        // Tested after the used-up buffers are removed, so one that ends exactly with the pass is
        // reported in this pass. If the queue runs dry, the rest of the pass gets nothing from
        // this voice.
        if (queue_.empty() || out >= frames) return;

        // The front buffer now has at least one unplayed frame, so its data pointer is not null.
        const Queued& front = queue_.front();
        const uint8_t* bytes = front.buffer.audioData;
        float* at = mix + 2 * static_cast<size_t>(out);
        const uint32_t room = frames - out;
        uint32_t done;
        if (format_.bitsPerSample == 16) {
            done = channels == 1 ? mixRun<16, 1>(bytes, front.frames, position_, step_, at, room, gain)
                                 : mixRun<16, 2>(bytes, front.frames, position_, step_, at, room, gain);
        } else {
            done = channels == 1 ? mixRun<8, 1>(bytes, front.frames, position_, step_, at, room, gain)
                                 : mixRun<8, 2>(bytes, front.frames, position_, step_, at, room, gain);
        }
        out += done;
        // A large step can jump over the last frame. With 10 frames and a step of 2, position 8
        // goes straight to 10, and the buffer is finished without the code below.
        if (out >= frames || (position_ >> 32) >= front.frames) continue;

        // The last frame of the buffer: its neighbour is the first frame of the next buffer, or
        // itself when none is queued yet.
        const Queued* next = queue_.size() > 1 && queue_[1].frames > 0 ? &queue_[1] : nullptr;
        const uint32_t index = static_cast<uint32_t>(position_ >> 32);
        const float fraction = static_cast<float>(static_cast<uint32_t>(position_)) * (1.0f / 4294967296.0f);
        for (uint32_t c = 0; c < channels; ++c) {
            const float s0 = sampleAt(front, index, c);
            // An empty buffer next in line gives no neighbour either, so the last sample is held.
            const float s1 = next != nullptr ? sampleAt(*next, 0, c) : s0;
            const float sample = s0 + (s1 - s0) * fraction;
            mix[2 * out] += sample * gain[0][c];
            mix[2 * out + 1] += sample * gain[1][c];
        }
        position_ += step_;
        ++out;
    }
}

} // namespace audio
