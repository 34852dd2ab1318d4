#pragma once
// The sound engine: every play of a cue becomes a player on one of 16 buses. A bus has a volume
// with a timed fade and a limit on how many of its players are heard at once; players beyond
// the limit keep playing silently. Cues come from the sound groups registered in the cue map;
// sampled cues stream through the source voices of our mixer.
//
// The sound bank sets how many players of one instance group may run at once; beyond that the
// lowest-ranked player of the group stops. A cue in no registered group is fetched from its own
// group file, and its player starts once the file has arrived.
//
// Locks: lock A guards the cue map and the creation of players; lock B guards the bus rings, the
// instance table and the group-loader list. A play takes A, then B, never both at once; the
// frame's update takes B (its group loaders start cues under A inside it), and the group release
// afterwards A. The mixer thread takes neither.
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

class QorSoundMIDIPlayer;
struct CueRecord;

class QorSSoundEng : public QorTSingleton<QorSSoundEng> {
public:
    class QorImpl;
    class QorPlayer;
    class QorResSound;
    using PlayerPtr = QorTSharedPointer<QorPlayer>;
    struct GroupLoaderList;  // the group loaders in progress (QorSSoundEngGroupLoader.h)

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

    // An instance group of the sound bank: the bank record (its hash, then the limit at byte 4)
    // and the running players ranked by priority, lowest first.
    struct InstanceGroup {
        std::array<uint8_t, 8> entry{};
        std::multimap<uint8_t, PlayerPtr> players;
        uint8_t limit() const { return entry[4]; }
    };
    static constexpr uint32_t kBankRecordMaxSize = 8;

    QorSSoundEng();
    ~QorSSoundEng() override;

    // Reads "Dwu.bisar" from the data root on the calling thread and registers it; a missing
    // bank leaves every instance group unlimited.
    void loadSoundBank();
    // Unscrambles the bank in place and enters each record in the instance table (a later record
    // of the same hash overwrites the earlier one; its players stay). A bank whose directory does
    // not fit it, or whose records are not 4 to 8 bytes, is rejected whole: false.
    bool registerSoundBank(uint8_t* data, uint32_t size);
    // Ranks a started player in its cue's instance group, stopping the lowest-ranked players
    // beyond the group's limit (the new one may be among them).
    void registerInstance(QorPlayer& player, const uint8_t* record);
    // Every instance group lets go of the players that no longer play.
    void pruneInstances();

    // Plays the cue on the bus; out gets the player, or null for a bus of 16 or more. The caller
    // may drop the player at any time: it plays on to its end. Volume and pitch are 1.0 as
    // recorded; the pitch is the voice's frequency ratio.
    void play(PlayerPtr& out, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume = 1.0f,
              float pitch = 1.0f, int32_t sequenceArgument = 0);

    // Once per frame (under lock B): the group loaders step, then bus fades, players' fade-outs,
    // the audible limits, and the players that have stopped leave their rings; last the instance
    // groups let go of them.
    void update(float frameStep);

    // Every record of the group enters the cue map; a cue already there now names this group's.
    // A group whose directory or data ranges do not fit its bytes registers nothing: false.
    bool registerGroupCues(const QorSharedBuffer::SPtr& group);
    // The group's cues leave the cue map at the next releaseQueuedGroups; their players play on.
    void queueGroupRelease(const QorSharedBuffer::SPtr& group);
    // Once per frame, after update (under lock A).
    void releaseQueuedGroups();

    // Starts the cue on the player under lock A; the record, or null when the cue is not in the
    // cue map, asks for its own group file, or cannot start (the player is then stopped).
    const uint8_t* startCue(QorPlayer& player, uint32_t cueHash, float volume, float pitch, int32_t sequenceArgument);
    // Moves the player into the bus ring before the first player of a greater priority.
    void insertIntoBus(QorPlayer& player, uint32_t bus, uint32_t priority);
    // Takes the player out of its ring and drops its self reference.
    void removeFromBus(QorPlayer& player);
    // Fetches the cue's own group file ("Sounds/" + the hash in 8 hex digits + ".bigrp") for the
    // player, which joins its ring at once, playing, and starts once the group has arrived.
    void requestGroupLoad(const PlayerPtr& player, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume,
                          float pitch, int32_t sequenceArgument);

    // The players of a bus ring in ring order (under lock B).
    std::vector<PlayerPtr> busPlayers(uint32_t bus);
    // Whether the cue is in the cue map.
    bool hasCue(uint32_t cueHash);

    std::unique_ptr<QorImpl> impl;
    std::map<uint32_t, InstanceGroup> instanceTable;
    std::unique_ptr<GroupLoaderList> groupLoaders;
    std::array<PlayerPtr, kBusCount> busHeads;
    std::array<SoundBus, kBusCount> buses;
    std::map<uint32_t, CueEntry> cueMap;
    std::vector<QorSharedBuffer::SPtr> releaseList;
    os::RecursiveLock lockA;
    os::RecursiveLock lockB;

private:
    // Hands a sequence cue's MIDI file and instrument bank to the sequencer; false when either
    // block is missing or the file does not start with "MThd".
    bool startSequence(QorPlayer& player, const CueEntry& entry, const CueRecord& record, uint32_t cueHash,
                       float volume, int32_t sequenceArgument);
};

// The engine's audio part: the mixer and its mastering voice, both null until initXAudio2 has
// made them, and null for good when that failed (every sampled cue then fails to start); and the
// sequencer of sequence cues, whose thread runs from construction. A test that steps the music
// itself replaces it before playing (replaceSequencer with a sequencer without a thread).
class QorSSoundEng::QorImpl {
public:
    explicit QorImpl(QorSSoundEng& engine);
    ~QorImpl();
    QorImpl(const QorImpl&) = delete;
    QorImpl& operator=(const QorImpl&) = delete;

    // Reads the sound bank, then opens the mix on the sink (the sound card when none is given)
    // with one stereo mastering voice; a failure is reported on stderr and the game goes on
    // silently.
    void initXAudio2(std::unique_ptr<audio::AudioSink> sink = nullptr);
    void play(PlayerPtr& out, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume, float pitch,
              int32_t sequenceArgument);
    // The mastering voice's volume, when there is one.
    void setMasterVolume(float volume);
    // Shuts the current sequencer down and plays sequence cues through the given one.
    void replaceSequencer(QorTSharedPointer<QorSoundMIDIPlayer> sequencer);

    QorSSoundEng& engine;
    std::shared_ptr<audio::AudioEngine> xaudio;
    std::unique_ptr<audio::MasteringVoice> masteringVoice;
    QorTSharedPointer<QorSoundMIDIPlayer> midi;
};
