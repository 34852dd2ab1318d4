#pragma once
// The sound engine: every play of a cue becomes a player on one of 16 buses. A bus has a volume
// with a timed fade and a limit on how many of its players are heard at once; players beyond
// the limit keep playing silently. Cues come from the sound groups registered in the cue map;
// sampled cues stream through the source voices of our mixer.
//
// Locks: lock A guards the cue map and the creation of players; lock B guards the bus rings.
// A play takes A, then B; the frame's update takes B, and the group release afterwards A,
// never both at once. The mixer thread takes neither.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSingleton.h"
#include "platform/os/RecursiveLock.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace audio {
class AudioEngine;
class AudioSink;
class MasteringVoice;
} // namespace audio

class QorSSoundEng : public QorTSingleton<QorSSoundEng> {
public:
    class QorImpl;
    class QorPlayer;
    using PlayerPtr = QorTSharedPointer<QorPlayer>;

    static constexpr uint32_t kBusCount = 16;
    // The share of full scale that a player at volume 1.0 on a bus at 1.0 is given.
    static constexpr float kOutputScale = 0.8421f;

    struct SoundBus {
        uint32_t limit = 0xFFFFFFFFu;  // audible players at once
        float volume = 1.0f;
        float fadeTarget = 1.0f;
        float fadeStart = 1.0f;
        float fadeDuration = 0.0f;
        float fadeClock = 0.0f;
    };

    // A cue of a registered group: its record inside the group buffer, which the entry keeps.
    struct CueEntry {
        const uint8_t* record = nullptr;
        QorSharedBuffer::SPtr group;
    };

    QorSSoundEng();
    ~QorSSoundEng() override;

    // Plays the cue on the bus; out gets the player, or null for a bus of 16 or more. The caller
    // may drop the player at any time: it plays on to its end. Volume and pitch are 1.0 as
    // recorded; the pitch is the voice's frequency ratio.
    void play(PlayerPtr& out, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume = 1.0f,
              float pitch = 1.0f, int32_t sequenceArgument = 0);

    // Once per frame (under lock B): bus fades, players' fade-outs, the audible limits, and the
    // players that have stopped leave their rings.
    void update(float frameStep);

    // Every record of the group enters the cue map; a cue already there now names this group's.
    void registerGroupCues(const QorSharedBuffer::SPtr& group);
    // The group's cues leave the cue map at the next releaseQueuedGroups; their players play on.
    void queueGroupRelease(const QorSharedBuffer::SPtr& group);
    // Once per frame, after update (under lock A).
    void releaseQueuedGroups();

    // Starts the cue on the player under lock A; the record, or null when the cue is not in the
    // cue map, asks for its own group file, or cannot start (the player is then stopped).
    const uint8_t* startCue(QorPlayer& player, uint32_t cueHash, float volume, float pitch, int32_t sequenceArgument);
    // Moves the player into the bus ring before the first player of a greater priority.
    void insertIntoBus(QorPlayer& player, uint32_t bus, uint32_t priority);

    // The players of a bus ring in ring order (under lock B).
    std::vector<PlayerPtr> busPlayers(uint32_t bus);
    bool hasCue(uint32_t cueHash);

    std::unique_ptr<QorImpl> impl;
    std::array<PlayerPtr, kBusCount> busHeads;
    std::array<SoundBus, kBusCount> buses;
    std::map<uint32_t, CueEntry> cueMap;
    std::vector<QorSharedBuffer::SPtr> releaseList;
    os::RecursiveLock lockA;
    os::RecursiveLock lockB;
};

// The engine's audio part: the mixer and its mastering voice, both null until initXAudio2 has
// made them, and null for good when that failed (every sampled cue then fails to start).
class QorSSoundEng::QorImpl {
public:
    explicit QorImpl(QorSSoundEng& engine);
    ~QorImpl();
    QorImpl(const QorImpl&) = delete;
    QorImpl& operator=(const QorImpl&) = delete;

    // Opens the mix on the sink (the sound card when none is given) with one stereo mastering
    // voice; a failure is reported on stderr and the game goes on silently.
    void initXAudio2(std::unique_ptr<audio::AudioSink> sink = nullptr);
    void play(PlayerPtr& out, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume, float pitch,
              int32_t sequenceArgument);
    // The mastering voice's volume, when there is one.
    void setMasterVolume(float volume);

    QorSSoundEng& engine;
    std::shared_ptr<audio::AudioEngine> xaudio;
    std::unique_ptr<audio::MasteringVoice> masteringVoice;
};
