#include "engine/storage/QorSSoundEngPlayer.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SourceVoice.h"

#include <algorithm>

QorSSoundEng::QorPlayer::QorPlayer(QorSSoundEng& owner, uint8_t playerPriority, uint8_t playerBus)
    : engine(owner), impl(std::make_unique<QorImpl>(*this)), next(this), prev(this), priority(playerPriority),
      bus(playerBus) {
    self = this;
}

QorSSoundEng::QorPlayer::~QorPlayer() {
    // The voice goes first, waiting for a refill in flight on the mixer thread.
    impl.reset();
}

bool QorSSoundEng::QorPlayer::isPlaying() const {
    if (impl->midiNode) return impl->midiNode->playing.load() != 0;
    return (flags.load() & kFlagPlaying) != 0;
}

void QorSSoundEng::QorPlayer::stopNow() {
    if (impl->voice) impl->voice->stop();
    if (impl->midiNode) impl->midiNode->playing.store(0);
}

void QorSSoundEng::QorPlayer::stop(float duration, float delay) {
    // The update reads the fade fields under lock B; a stop may come from another thread.
    QorScopedLock b(&engine.lockB);
    if ((flags.load() & kFlagStopRequested) != 0) return;
    fadeClock = 0.0f;
    fadeDuration = duration;
    fadeDelay = delay;
    if (duration <= 0.0f && delay <= 0.0f) {
        stopNow();
        clearFlags(kFlagPlaying);
    }
    setFlags(kFlagStopRequested | kFlagFadingOut);
}

void QorSSoundEng::QorPlayer::fadeOutStep(float frameStep) {
    fadeClock += frameStep;
    if (fadeClock < fadeDuration) {
        gain = 1.0f - fadeClock / fadeDuration;
        return;
    }
    fadeClock = fadeDuration;
    if ((flags.load() & kFlagStopRequested) != 0) {
        stopNow();
        clearFlags(kFlagPlaying);
    }
    clearFlags(kFlagFadingOut);
}

QorSSoundEng::QorPlayer::QorImpl::QorImpl(QorPlayer& owner) : player(owner) {}

QorSSoundEng::QorPlayer::QorImpl::~QorImpl() {
    // The sequencer lets go of the music at its next step.
    if (midiNode) midiNode->playing.store(0);
    // The voice is deleted while this still points at it: its destruction waits for a refill in
    // flight, and that refill submits through this pointer.
    delete voice.get();
    voice.release();
}

namespace {
constexpr uint32_t kMaxSampleRate = 192000;
constexpr uint32_t kMaxChannels = 8;
}  // namespace

bool QorSSoundEng::QorPlayer::QorImpl::createVoice(float volume, float pitch) {
    const QorSSoundEng::QorImpl& audioPart = *player.engine.impl;
    if (audioPart.xaudio == nullptr || audioPart.masteringVoice == nullptr) return false;
    const CueRecord& cue = player.cue;
    const audio::WaveFormat format{cue.channels, cue.sampleRate, 16};
    // A rate below 60 Hz would give buffers without a frame, which never reach the stream's end.
    if (cue.sampleRate / 60 == 0) return false;
    // Rate and channels come from the group file and size the voice's ring: a wild pair would ask
    // for hundreds of megabytes. Nothing we play needs more than 8 channels at 192 kHz.
    if (cue.sampleRate > kMaxSampleRate || cue.channels == 0 || cue.channels > kMaxChannels) return false;
    xaudio = audioPart.xaudio;
    voice = xaudio->createSourceVoice(format, 32.0f, this);
    if (voice == nullptr) return false;
    blockAlign = format.blockAlign();
    // Whole frames only: a rate that is no multiple of 60 would otherwise leave an odd byte count
    // and start every other block in the middle of a sample.
    blockSize = blockAlign * (cue.sampleRate / 60);
    ring = new QorSharedBuffer(kRingBlocks * blockSize);
    ringIndex = 0;
    for (uint32_t i = 0; i < kRingBlocks; ++i) fillBuffer();
    applyVolume(volume);
    voice->setFrequencyRatio(pitch);
    voice->start();
    return true;
}

void QorSSoundEng::QorPlayer::QorImpl::setupSection(bool loop) {
    const CueRecord& cue = player.cue;
    const uint8_t* data = player.cueBytes + (loop ? cue.loopOffset : cue.headOffset);
    const uint32_t size = loop ? cue.loopSize : cue.headSize;
    if (cue.type == CueRecord::kTypeRange) {
        range.source = data;
        range.sourceSize = size;
        range.totalFrames = loop ? cue.loopLength : cue.headLength;
        range.framesPerBlock = cue.framesPerBlock;
        range.bitsPerSample = cue.bitsPerSample;
        range.channelCount = cue.channels;
        range.reset();
        decoder = &range;
    } else {
        dct.setup(data, size);
        // A stream whose channels are not its cue's would overrun the ring block; it gives nothing.
        if (dct.channelCount() != cue.channels) dct.setup(nullptr, 0);
        decoder = &dct;
    }
}

void QorSSoundEng::QorPlayer::QorImpl::fillBuffer() {
    // A refill in flight may arrive while the player is being destroyed, when the player no
    // longer reaches this record: read its own state, not through the player's pointer to it.
    const bool playing = midiNode ? midiNode->playing.load() != 0 : (player.flags.load() & kFlagPlaying) != 0;
    if (!playing || voice == nullptr || streamEndSubmitted) return;
    const CueRecord& cue = player.cue;
    const uint32_t frames = cue.sampleRate / 60;
    uint8_t* block = ring->data + static_cast<size_t>(ringIndex) * blockSize;
    int16_t* out = reinterpret_cast<int16_t*>(block);
    uint32_t produced = 0;
    bool end = false;
    while (produced < frames && !end) {
        int16_t* at = out + static_cast<size_t>(produced) * cue.channels;
        const uint32_t room = frames - produced;
        uint32_t got = 0;
        if (headFramesDone < cue.headLength) {
            if (!headStarted) {
                setupSection(false);
                headStarted = true;
            }
            const bool finished = decoder->decode(at, std::min(room, cue.headLength - headFramesDone), got);
            headFramesDone += got;
            produced += got;
            // A decoder that has ended, or that gives nothing, ends its section.
            if (finished || got == 0) headFramesDone = cue.headLength;
            continue;
        }
        if (cue.loopLength == 0) {
            end = true;
            break;
        }
        if (!loopStarted) {
            setupSection(true);
            loopStarted = true;
        }
        bool finished = decoder->decode(at, std::min(room, cue.loopLength - loopFramesDone), got);
        loopFramesDone += got;
        produced += got;
        if (got == 0 || loopFramesDone >= cue.loopLength) finished = true;
        if (!finished) continue;
        // A pass that gave no frame at all would loop without end; it ends the stream instead.
        if (cue.loops() && loopFramesDone > 0) {
            loopFramesDone = 0;
            decoder->reset();
        } else {
            end = true;
        }
    }
    if (produced == 0 && !end) return;
    audio::AudioBuffer buffer;
    buffer.audioBytes = produced * blockAlign;
    buffer.audioData = block;
    buffer.flags = end ? audio::kEndOfStream : 0u;
    ringIndex = static_cast<uint8_t>((ringIndex + 1) % kRingBlocks);
    if (end) streamEndSubmitted = true;
    if (!voice->submitSourceBuffer(buffer)) player.clearFlags(kFlagPlaying);
}

void QorSSoundEng::QorPlayer::QorImpl::applyVolume(float newLevel) {
    level = newLevel;
    if (midiNode) midiNode->volume.store(muted ? 0.0f : player.volume * level);
    if (voice == nullptr) return;
    const float gain = muted ? 0.0f : player.engine.buses[player.bus].volume * player.gain * level * kOutputScale;
    voice->setVolume(gain);
    const float levels[2] = {static_cast<float>(player.levelLeft) / 256.0f, static_cast<float>(player.levelRight) / 256.0f};
    if (player.cue.channels == 1) {
        voice->setOutputMatrix(1, 2, levels);
    } else {
        voice->setChannelVolumes(2, levels);
    }
}

void QorSSoundEng::QorPlayer::QorImpl::onBufferEnd(void*) { fillBuffer(); }

void QorSSoundEng::QorPlayer::QorImpl::onStreamEnd() { player.clearFlags(kFlagPlaying); }
