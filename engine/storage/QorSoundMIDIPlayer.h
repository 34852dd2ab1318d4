#pragma once
// The sequencer of sequence cues: Standard MIDI Files played by starting a sampled cue on bus 15
// for every note, its pitch set through the voice's frequency ratio, and stopping it at the note
// off. One sequencer per sound engine; its thread steps every playing file about every 8 ms.
//
// The step is a function of its own with the clocks given at construction, so that a test (or a
// tool) steps the music without the thread: construct with ownThread false and call step().
//
// Every read of a file is bounded by its track and every track by the file: a truncated event
// ends its track, and a bank whose tables do not fit its bytes has no instruments.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorThread.h"
#include "engine/storage/QorSSoundEng.h"
#include "platform/os/RecursiveLock.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace os {
class MillisecondClock;
class MonotonicClock;
} // namespace os

class QorSoundMIDIPlayer : public QorTSharedInstanceAtomic<QorSoundMIDIPlayer> {
public:
    class QorPlayerNode;
    class QorPlayer;
    using SPtr = QorTSharedPointer<QorSoundMIDIPlayer>;
    using PlayerSPtr = QorTSharedPointer<QorPlayer>;

    // Notes play through engine (none: notes are silent). The counter is used when its frequency
    // is not 0, the millisecond clock otherwise; both must outlive the sequencer. With ownThread
    // the sequencer's thread starts here; without it the owner calls step().
    QorSoundMIDIPlayer(QorSSoundEng* engine, const os::MonotonicClock& counter, const os::MillisecondClock& milliseconds,
                       bool ownThread);
    virtual ~QorSoundMIDIPlayer();
    // Stops the thread, then lets every player go, stopping their voices. The owner calls it
    // before it drops the sequencer: the last release runs under the shared-reference lock, which
    // the ending thread needs.
    void shutdown();
    QorSoundMIDIPlayer(const QorSoundMIDIPlayer&) = delete;
    QorSoundMIDIPlayer& operator=(const QorSoundMIDIPlayer&) = delete;

    // A new player of the file at file (size bytes inside data) with the instrument bank at bank
    // (bankSize bytes inside bankData, or none); the player holds both buffers. A playable file waits for the next step in the pending list; the
    // caller reads the player's playing byte, sets its volume and clears playing to stop it.
    PlayerSPtr play(uint32_t loopStart, const QorSharedBuffer::SPtr& data, const uint8_t* file, size_t size,
                    const QorSharedBuffer::SPtr& bankData, const uint8_t* bank, size_t bankSize,
                    int32_t sequenceArgument);

    // One step of the sequencer: the pending players join the active ones, the time since the
    // last step (at most a second) is read from the clock, and each active player is updated, or
    // let go once its playing byte is clear.
    void step();

    size_t activeCount() const;
    size_t pendingCount() const;

    QorSSoundEng* engine;

private:
    struct Timer {
        uint8_t mode = 0;  // 1 the counter, 0 the millisecond clock
        int64_t lastCount = 0;
        uint32_t lastMilliseconds = 0;
        int64_t frequency = 0;
    };

    static bool threadStep(void* sequencer);
    double elapsedSeconds();

    const os::MonotonicClock& counter_;
    const os::MillisecondClock& milliseconds_;
    Timer timer_;
    QorTSharedPointer<QorPlayerNode> pending_;
    QorTSharedPointer<QorPlayerNode> active_;
    mutable os::RecursiveLock listLock_;
    QorThread::SPtr thread_;
};

// A node of the sequencer's circular lists; a lone node links to itself.
class QorSoundMIDIPlayer::QorPlayerNode : public QorTSharedInstanceAtomic<QorPlayerNode> {
public:
    QorPlayerNode() : prev(this), next(this) {}
    virtual ~QorPlayerNode();
    QorPlayerNode(const QorPlayerNode&) = delete;
    QorPlayerNode& operator=(const QorPlayerNode&) = delete;

    void unlink();
    void linkBefore(QorPlayerNode& head);
    bool isLinked() const { return next != this; }

    QorPlayerNode* prev;
    QorPlayerNode* next;
};

// One playing file.
class QorSoundMIDIPlayer::QorPlayer : public QorPlayerNode {
public:
    // Tempo until the first tempo event, in microseconds per quarter note.
    static constexpr uint32_t kDefaultTempo = 750000;
    static constexpr uint32_t kBus = 15;

    struct QorMIDITrack {
        uint32_t tick = 0;        // tick of the last event read
        uint32_t loopTick = 0;    // tick before the first event at or after the loop start
        size_t loopAt = kNoLoop;  // that event's offset in the file
        size_t at = 0;            // read offset
        size_t end = 0;
        uint8_t runningStatus = 0;
        uint8_t loopRunningStatus = 0;
    };
    static constexpr size_t kNoLoop = ~size_t(0);

    struct QorMIDIVoice {
        QorSSoundEng::PlayerPtr player;
        float gain = 0.0f;
        float semitones = 0.0f;
        uint8_t note = 0;
    };

    struct QorMIDIChannel {
        int32_t instrument = -1;  // index in the bank, -1 for none
        std::vector<QorMIDIVoice> voices;
        float vibratoPhase = 0.0f;
        float vibratoOffset = 0.0f;
        int32_t pitchBend = 0;
        uint8_t expression = 127;
        uint8_t vibratoRate = 16;
        uint8_t modulation = 0;
        uint8_t vibratoScale = 1;
        uint8_t bendRange = 2;
    };

    QorPlayer(QorSSoundEng* engine, uint32_t loopStart, const QorSharedBuffer::SPtr& data, const uint8_t* file,
              size_t size, const QorSharedBuffer::SPtr& bankData, const uint8_t* bank, size_t bankSize,
              int32_t sequenceArgument);
    ~QorPlayer() override;

    // Advances the music by seconds and handles every event up to the new position.
    void update(double seconds);
    // Stops the first voice of the channel playing the note; it leaves the channel.
    void noteOff(uint32_t channel, uint8_t note);
    // Stops every voice, leaves the list and drops the self reference.
    void release();

    uint32_t currentTick() const { return static_cast<uint32_t>(position / 1024); }
    uint32_t instrumentCount() const { return instrumentCount_; }

    QorSSoundEng* engine;
    QorTSharedPointer<QorPlayer> self;
    QorSharedBuffer::SPtr data;
    QorSharedBuffer::SPtr bankData;
    const uint8_t* file;
    size_t size;
    uint64_t position = 0;  // in 1/1024 ticks
    std::vector<QorMIDITrack> tracks;
    std::array<QorMIDIChannel, 16> channels;
    int32_t sequenceArgument;
    std::atomic<float> volume{1.0f};
    uint32_t loopStart;
    uint32_t tempo = kDefaultTempo;
    uint16_t division = 0;
    uint8_t noteSounded = 0;
    std::atomic<uint8_t> playing{0};

private:
    struct PassResult {
        bool loopEnd = false;
        bool hadUnread = false;
        bool hasNext = false;
        uint32_t nextTick = 0;
    };

    void readBank(const uint8_t* bank, size_t bankSize);
    PassResult eventPass(uint32_t tick);
    // Handles the track's next event; false when the track is cut short (it then ends).
    bool handleEvent(QorMIDITrack& track, bool& loopEnd, bool afterLoopEnd);
    void noteOn(uint32_t channel, uint8_t note, uint8_t velocity);
    void programChange(uint32_t channel, uint8_t program);
    void controlChange(uint32_t channel, uint8_t controller, uint8_t value);
    void applyChannels(double seconds);
    static void stopVoice(QorMIDIVoice& voice);

    const uint8_t* instruments_ = nullptr;
    uint32_t instrumentCount_ = 0;
    uint32_t instrumentSize_ = 0;
    const uint8_t* regions_ = nullptr;
    uint32_t regionCount_ = 0;
};
