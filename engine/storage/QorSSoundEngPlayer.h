#pragma once
// One play of one cue. A sampled cue streams through a source voice of its own: four ring
// blocks of a sixtieth of a second each, decoded when the cue starts and refilled from the
// voice's buffer-end callback on the mixer thread. The flags are shared with that thread, which
// only ever clears the playing bit. A sequence cue plays as a player of the sequencer, whose
// playing byte tells whether it still plays.
#include "engine/storage/CueRecord.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "engine/storage/QorSoundCodecDecoderDCT.h"
#include "engine/storage/QorSoundCodecDecoderRange.h"
#include "platform/audio/AudioTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace audio {
class SourceVoice;
}

class QorSSoundEng::QorPlayer : public QorTSharedInstanceAtomic<QorSSoundEng::QorPlayer> {
public:
    class QorImpl;
    class QorGroupLoader;
    using SPtr = QorTSharedPointer<QorPlayer>;

    enum Flags : uint32_t { kFlagPlaying = 1u, kFlagStopRequested = 2u, kFlagFadingOut = 16u };

    // Playing, volume and gain 1.0, levels 256, holding itself, linked to itself.
    QorPlayer(QorSSoundEng& engine, uint8_t priority, uint8_t bus);
    virtual ~QorPlayer();

    bool isPlaying() const;
    // Stops the voice (or the sequence) at once; the flags are the caller's.
    void stopNow();
    // Fades out over fadeDuration frame steps after delay frame steps; both 0 or less stop at
    // once. Only the first call counts.
    void stop(float fadeDuration, float delay);
    // One frame of the fade-out, once its delay has run out.
    void fadeOutStep(float frameStep);

    void setFlags(uint32_t bits) { flags.fetch_or(bits); }
    void clearFlags(uint32_t bits) { flags.fetch_and(~bits); }

    QorSSoundEng& engine;
    std::unique_ptr<QorImpl> impl;
    QorSharedBuffer::SPtr data;  // the group buffer holding the cue
    SPtr self;                   // held while in a bus ring
    QorPlayer* next;
    QorPlayer* prev;
    const uint8_t* cueBytes = nullptr;
    CueRecord cue;
    uint32_t cueHash = 0;
    float volume = 1.0f;
    float gain = 1.0f;
    float fadeClock = 0.0f;
    float fadeDuration = 0.0f;
    float fadeDelay = 0.0f;
    uint32_t levelLeft = 256;
    uint32_t levelRight = 256;
    uint8_t priority;
    uint8_t bus;
    std::atomic<uint32_t> flags{kFlagPlaying};
};

class QorSSoundEng::QorPlayer::QorImpl : public audio::VoiceCallback {
public:
    static constexpr uint32_t kRingBlocks = 4;

    explicit QorImpl(QorPlayer& player);
    ~QorImpl() override;
    QorImpl(const QorImpl&) = delete;
    QorImpl& operator=(const QorImpl&) = delete;

    // A 16-bit source voice for the player's sampled cue, its four blocks filled, started.
    bool createVoice(float volume, float pitch);
    // Decodes the next sixtieth of a second into the next ring block and submits it; the block
    // that ends the stream carries the end flag (an empty one when nothing was left to decode).
    void fillBuffer();
    void applyVolume(float newLevel);

    void onBufferEnd(void* context) override;
    void onStreamEnd() override;

    audio::SourceVoice* sourceVoice() const { return voice.get(); }

    QorPlayer& player;
    QorSoundCodecDecoderBase* decoder = nullptr;
    QorSoundCodecDecoderRange range;
    QorSoundCodecDecoderDCT dct;
    std::shared_ptr<audio::AudioEngine> xaudio;
    std::unique_ptr<audio::SourceVoice> voice;
    QorSoundMIDIPlayer::PlayerSPtr midiNode;  // sequence cues
    uint32_t blockAlign = 0;
    float level = 1.0f;
    uint32_t headFramesDone = 0;
    uint32_t loopFramesDone = 0;
    QorSharedBuffer::SPtr ring;
    uint32_t blockSize = 0;
    uint8_t ringIndex = 0;
    bool headStarted = false;
    bool loopStarted = false;
    bool muted = false;
    bool streamEndSubmitted = false;

private:
    void setupSection(bool loop);
};
