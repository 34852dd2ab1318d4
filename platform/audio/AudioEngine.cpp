/*
 * Cuts a stream of fixed-size mixing passes into whatever block sizes the sink asks for. When a
 * pass is used up, render mixes the next one under the lock, delivers the events it recorded, and
 * only then copies frames out. Voices register here as raw pointers and remove themselves in their
 * destructors, while each holds a shared pointer back to the engine.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/SourceVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audio {

std::shared_ptr<AudioEngine> AudioEngine::create(std::unique_ptr<AudioSink> sink) {
    uint32_t rate = 0;
    // A rate below 100 would give a pass of zero frames, and render would loop without progress.
    if (sink == nullptr || !sink->open(rate) || rate < 100) return nullptr;
    std::shared_ptr<AudioEngine> engine(new AudioEngine(std::move(sink), rate));
    // Started only once a shared pointer owns the engine, because the sink may call render from
    // its own thread at once.
    engine->sink_->start(*engine);
    return engine;
}

// At 48000 Hz a pass is 480 frames, or 960 samples. The position starts at the end of the pass so
// that the first render mixes one.
AudioEngine::AudioEngine(std::unique_ptr<AudioSink> sink, uint32_t sampleRate)
    : sink_(std::move(sink)), sampleRate_(sampleRate), passFrames_(sampleRate / 100),
      mix_(2 * static_cast<size_t>(passFrames_)), pass_(2 * static_cast<size_t>(passFrames_)),
      passPosition_(passFrames_) {}

AudioEngine::~AudioEngine() { sink_->stop(); }

std::unique_ptr<MasteringVoice> AudioEngine::createMasteringVoice(uint32_t channels) {
    std::lock_guard guard(lock_);
    if (channels != 2 || master_ != nullptr) return nullptr;
    std::unique_ptr<MasteringVoice> voice(new MasteringVoice(shared_from_this()));
    master_ = voice.get();
    return voice;
}

std::unique_ptr<SourceVoice> AudioEngine::createSourceVoice(const WaveFormat& format, float maxFrequencyRatio,
                                                            VoiceCallback* callback) {
    // Written as a negated range so that a NaN ratio is refused too.
    if (!format.isValid() || !(maxFrequencyRatio > 0.0f && maxFrequencyRatio <= 32.0f)) return nullptr;
    std::lock_guard guard(lock_);
    std::unique_ptr<SourceVoice> voice(
        new SourceVoice(shared_from_this(), nextVoiceId_++, format, maxFrequencyRatio, callback));
    voices_.push_back(voice.get());
    return voice;
}

SourceVoice* AudioEngine::findVoice(uint64_t id) const {
    for (SourceVoice* voice : voices_) {
        if (voice->id_ == id) return voice;
    }
    return nullptr;
}

void AudioEngine::render(int16_t* out, uint32_t frames) {
    while (frames > 0) {
        // At 480 frames a pass, a request for 1024 copies 480, 480 and 64; the other 416 wait for
        // the next call.
        if (passPosition_ >= passFrames_) {
            mixPass();
            runEvents();
            passPosition_ = 0;
        }
        const uint32_t count = std::min(frames, passFrames_ - passPosition_);
        std::memcpy(out, pass_.data() + 2 * static_cast<size_t>(passPosition_), 4 * static_cast<size_t>(count));
        out += 2 * static_cast<size_t>(count);
        passPosition_ += count;
        frames -= count;
    }
}

void AudioEngine::mixPass() {
    std::lock_guard guard(lock_);
    std::fill(mix_.begin(), mix_.end(), 0.0f);
    if (master_ == nullptr) {
        // Without a mastering voice nothing is heard and no voice moves on.
        std::fill(pass_.begin(), pass_.end(), int16_t{0});
        return;
    }
    for (SourceVoice* voice : voices_) {
        if (voice->started_) voice->mixInto(mix_.data(), passFrames_);
    }
    const float master = master_->volume_;
    for (size_t i = 0; i < mix_.size(); ++i) {
        const float value = mix_[i] * master;
        pass_[i] = static_cast<int16_t>(std::clamp(std::lrint(value), -32768L, 32767L));
    }
}

void AudioEngine::runEvents() {
    std::unique_lock guard(lock_);
    running_.swap(events_);
    events_.clear();
    for (const Event& event : running_) {
        // Looked up by id for each event, since an earlier callback may have destroyed the voice.
        // Ids are not reused, so a late event cannot reach a newer voice.
        SourceVoice* voice = findVoice(event.voiceId);
        if (voice == nullptr || voice->callback_ == nullptr) continue;  // destroyed since the pass
        VoiceCallback* callback = voice->callback_;
        // Marked before the lock is released, so a destructor on another thread sees the callback
        // and waits. After the call the voice may be gone and is not touched again.
        callbackVoice_ = voice;
        callbackThread_ = std::this_thread::get_id();
        guard.unlock();
        if (event.streamEnd) {
            callback->onStreamEnd();
        } else {
            callback->onBufferEnd(event.context);
        }
        guard.lock();
        callbackVoice_ = nullptr;
        callbackDone_.notify_all();
    }
    running_.clear();
}

MasteringVoice::~MasteringVoice() {
    std::lock_guard guard(engine_->lock_);
    if (engine_->master_ == this) engine_->master_ = nullptr;
}

void MasteringVoice::setVolume(float volume) {
    std::lock_guard guard(engine_->lock_);
    volume_ = volume;
}

float MasteringVoice::volume() const {
    std::lock_guard guard(engine_->lock_);
    return volume_;
}

} // namespace audio
