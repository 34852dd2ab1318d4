/*
 * Plays MIDI files in real time by starting a sound-engine player for each note from a region of
 * an instrument bank. play builds a QorPlayer and queues it on the pending list under listLock_;
 * step, which the own thread repeats with 8 ms sleeps, moves pending players to the active list
 * and updates or releases them there. A player's update advances its position, has eventPass
 * handle the events that are due, and ends with applyChannels setting volume and pitch on the
 * sounding voices. The active list has no lock, so shutdown joins the thread before it walks that
 * list.
 */
#include "engine/storage/QorSoundMIDIPlayer.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "platform/audio/SourceVoice.h"
#include "platform/os/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace {

constexpr uint32_t kInstrumentHeaderSize = 16;
constexpr uint32_t kInstrumentEntrySize = 520;  // program, gain, 6 unused, 128 note slots
constexpr uint32_t kRegionSize = 16;
constexpr uint32_t kMidiHeaderSize = 14;
constexpr uint32_t kChunkHeaderSize = 8;
constexpr double kTwoPi = 6.283185307179586;

uint32_t loadBigU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}
uint16_t loadBigU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// A variable-length quantity of at most four bytes read from at, never past end.
bool readQuantity(const uint8_t* file, size_t end, size_t& at, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const uint8_t byte = file[at++];
        // Seven bits per byte, highest group first: 0x81 0x48 gives 1 x 128 + 72 = 200.
        value = value << 7 | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0) return true;
    }
    return false;
}

float squared(float x) { return x * x; }

} // namespace

QorSoundMIDIPlayer::QorPlayerNode::~QorPlayerNode() = default;

void QorSoundMIDIPlayer::QorPlayerNode::unlink() {
    prev->next = next;
    next->prev = prev;
    // Self-links let unlink run again without effect, which linkBefore relies on for a node in no
    // list.
    prev = next = this;
}

void QorSoundMIDIPlayer::QorPlayerNode::linkBefore(QorPlayerNode& head) {
    unlink();
    // Inserting before the head appends to the circular list, so players are taken in the order
    // they were added.
    next = &head;
    prev = head.prev;
    head.prev->next = this;
    head.prev = this;
}

QorSoundMIDIPlayer::QorSoundMIDIPlayer(QorSSoundEng* soundEngine, const os::MonotonicClock& counter,
                                       const os::MillisecondClock& milliseconds, bool ownThread)
    : engine(soundEngine), counter_(counter), milliseconds_(milliseconds), pending_(new QorPlayerNode()),
      active_(new QorPlayerNode()) {
    timer_.frequency = counter_.frequency();
    if (timer_.frequency > 0) {
        timer_.mode = 1;
        timer_.lastCount = counter_.count();
    } else {
        timer_.lastMilliseconds = milliseconds_.milliseconds();
    }
    if (ownThread) {
        thread_ = new QorThread(&QorSoundMIDIPlayer::threadStep, this, nullptr, 10);
        thread_->start();
    }
}

QorSoundMIDIPlayer::~QorSoundMIDIPlayer() { shutdown(); }

// Ends playback in an order that matters: the thread is joined first because active_ has no lock
// of its own, then pending players, which have no voices yet, only lose their self reference,
// while active ones are released with their voices. A second call finds no thread and empty lists.
void QorSoundMIDIPlayer::shutdown() {
    if (thread_) thread_->stopAndJoin();
    {
        QorScopedLock lock(&listLock_);
        while (pending_->isLinked()) {
            PlayerSPtr player(static_cast<QorPlayer*>(pending_->next));
            player->unlink();
            player->self.reset();
        }
    }
    while (active_->isLinked()) {
        PlayerSPtr player(static_cast<QorPlayer*>(active_->next));
        player->release();
    }
    thread_.reset();
}

QorSoundMIDIPlayer::PlayerSPtr QorSoundMIDIPlayer::play(uint32_t loopStart, const QorSharedBuffer::SPtr& data,
                                                        const uint8_t* file, size_t size,
                                                        const QorSharedBuffer::SPtr& bankData, const uint8_t* bank,
                                                        size_t bankSize, int32_t sequenceArgument) {
    PlayerSPtr player(new QorPlayer(engine, loopStart, data, file, size, bankData, bank, bankSize, sequenceArgument));
    // The player's constructor sets playing only when the file has at least one track chunk.
    if (player->playing.load() != 0) {
        QorScopedLock lock(&listLock_);
        player->linkBefore(*pending_);
    } else {
        // A player that joins no list would hold itself for ever.
        player->self.reset();
    }
    return player;
}

double QorSoundMIDIPlayer::elapsedSeconds() {
    if (timer_.mode == 1) {
        const int64_t now = counter_.count();
        const double seconds = static_cast<double>(now - timer_.lastCount) / static_cast<double>(timer_.frequency);
        timer_.lastCount = now;
        return seconds;
    }
    const uint32_t now = milliseconds_.milliseconds();
    const double seconds = static_cast<double>(now - timer_.lastMilliseconds) / 1000.0;
    timer_.lastMilliseconds = now;
    return seconds;
}

void QorSoundMIDIPlayer::step() {
    {
        // Held only for the move, so play does not wait while players update.
        QorScopedLock lock(&listLock_);
        while (pending_->isLinked()) pending_->next->linkBefore(*active_);
    }
    // A stall (a debugger, a swapped-out process) moves the music on by one second only.
    const double seconds = std::min(elapsedSeconds(), 1.0);
    for (QorPlayerNode* node = active_->next; node != active_.get();) {
        PlayerSPtr player(static_cast<QorPlayer*>(node));
        // Taken before the player is handled, since release unlinks the node and points its next
        // at itself.
        node = node->next;
        if (player->playing.load() != 0) {
            player->update(seconds);
        } else {
            player->release();
        }
    }
}

bool QorSoundMIDIPlayer::threadStep(void* sequencer) {
    static_cast<QorSoundMIDIPlayer*>(sequencer)->step();
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    return false;
}

size_t QorSoundMIDIPlayer::activeCount() const {
    size_t count = 0;
    // Walks active_ without a lock, so it must not run at the same time as step.
    for (const QorPlayerNode* node = active_->next; node != active_.get(); node = node->next) ++count;
    return count;
}

size_t QorSoundMIDIPlayer::pendingCount() const {
    QorScopedLock lock(&listLock_);
    size_t count = 0;
    for (const QorPlayerNode* node = pending_->next; node != pending_.get(); node = node->next) ++count;
    return count;
}

QorSoundMIDIPlayer::QorPlayer::QorPlayer(QorSSoundEng* soundEngine, uint32_t loopTick,
                                         const QorSharedBuffer::SPtr& buffer, const uint8_t* fileBytes,
                                         size_t fileSize, const QorSharedBuffer::SPtr& bankBuffer,
                                         const uint8_t* bank, size_t bankSize, int32_t argument)
    : engine(soundEngine), data(buffer), bankData(bankBuffer), file(fileBytes), size(fileSize), sequenceArgument(argument),
      loopStart(loopTick) {
    // The self reference keeps the player alive with no outside holder until release, play or
    // shutdown drops it.
    self = this;
    if (file == nullptr || size < kMidiHeaderSize || std::memcmp(file, "MThd", 4) != 0) return;
    division = static_cast<uint16_t>(loadBigU16(file + 12) & 0x7FFF);
    tracks.resize(loadBigU16(file + 10));
    size_t walk = kMidiHeaderSize;
    for (QorMIDITrack& track : tracks) {
        // walk never passes size, so the subtraction cannot wrap; tracks past the last good chunk
        // keep their initial state.
        if (size - walk < kChunkHeaderSize || std::memcmp(file + walk, "MTrk", 4) != 0) break;
        const uint64_t length = loadBigU32(file + walk + 4);
        track.at = walk + kChunkHeaderSize;
        // A chunk that claims more than the file holds ends with the file.
        track.end = static_cast<size_t>(std::min<uint64_t>(track.at + length, size));
        walk = track.end;
        playing.store(1);
    }
    readBank(bank, bankSize);
    for (QorMIDIChannel& channel : channels) channel.instrument = instrumentCount_ > 0 ? 0 : -1;
}

QorSoundMIDIPlayer::QorPlayer::~QorPlayer() = default;

void QorSoundMIDIPlayer::QorPlayer::readBank(const uint8_t* bank, size_t bankSize) {
    if (bank == nullptr || bankSize < kInstrumentHeaderSize) return;
    const uint64_t tableOffset = qorLoadU32(bank);
    const uint64_t entrySize = qorLoadU32(bank + 4);
    const uint64_t count = qorLoadU32(bank + 12);
    // An entry must hold its note slots; a table that does not fit the bank gives no instruments.
    if (entrySize < kInstrumentEntrySize) return;
    // The regions start right after the table: offset 16 with 2 entries of 520 bytes puts them at
    // 1056. Three 32-bit values combined this way stay below 2^64, so the comparison sees the true
    // sum.
    const uint64_t regionsAt = tableOffset + count * entrySize;
    if (count > bankSize || regionsAt > bankSize) return;
    instruments_ = bank + tableOffset;
    instrumentCount_ = static_cast<uint32_t>(count);
    instrumentSize_ = static_cast<uint32_t>(entrySize);
    regions_ = bank + regionsAt;
    regionCount_ = static_cast<uint32_t>((bankSize - regionsAt) / kRegionSize);
}

// Moves the position on, handles the events that are due, then passes the channel state to the
// sounding voices. Time is added before events are read, so a tempo change counts from the next
// update.
void QorSoundMIDIPlayer::QorPlayer::update(double seconds) {
    if (tempo != 0) {
        const float micro = static_cast<float>(seconds * 1000.0 * 1000.0 * 1024.0);
        // The position counts 1/1024 ticks: 0.01 s at tempo 500000 and division 480 adds 10240000
        // x 480 / 500000 = 9830, about 9.6 ticks.
        position += static_cast<uint64_t>(std::floor(micro)) * division / tempo;
    }
    bool hadUnread = false;
    bool rewound = false;
    for (;;) {
        const PassResult pass = eventPass(currentTick());
        hadUnread = hadUnread || pass.hadUnread;
        if (noteSounded == 0) {
            // Leading silence is skipped: the first event sounds at once.
            if (!pass.hasNext) break;
            // The earliest event still ahead becomes the position, so the next pass handles at
            // least that one, and the skipping ends once a note is met or no event is left.
            position = static_cast<uint64_t>(pass.nextTick) * 1024;
            continue;
        }
        // One rewind per update: a marker at or before the loop start is met again after the
        // rewind, and would otherwise rewind for ever.
        if (pass.loopEnd && !rewound) {
            rewound = true;
            position = static_cast<uint64_t>(loopStart) * 1024;
            for (QorMIDITrack& track : tracks) {
                // A track that has not reached the loop start has no saved place and stays where
                // it is.
                if (track.loopAt == kNoLoop) continue;
                track.at = track.loopAt;
                track.tick = track.loopTick;
                track.runningStatus = track.loopRunningStatus;
            }
            continue;
        }
        break;
    }
    applyChannels(seconds);
    // hadUnread is taken before a pass reads, so playing drops one update after the last event,
    // and step releases the player on the turn after that.
    if (!hadUnread) playing.store(0);
}

QorSoundMIDIPlayer::QorPlayer::PassResult QorSoundMIDIPlayer::QorPlayer::eventPass(uint32_t tick) {
    PassResult result;
    for (QorMIDITrack& track : tracks) {
        if (track.at < track.end) result.hadUnread = true;
        while (track.at < track.end) {
            // Reads through a copy, so an event that is not due is left in place and its delta is
            // read again next time.
            size_t at = track.at;
            uint32_t delta = 0;
            if (!readQuantity(file, track.end, at, delta)) {
                track.at = track.end;
                break;
            }
            // Summed in 64 bits and held at the 32-bit maximum, so a long run of deltas cannot
            // wrap to an early tick.
            const uint64_t eventTick = std::min<uint64_t>(static_cast<uint64_t>(track.tick) + delta,
                                                          std::numeric_limits<uint32_t>::max());
            if (eventTick > tick) {
                if (!result.hasNext || eventTick < result.nextTick) result.nextTick = static_cast<uint32_t>(eventTick);
                result.hasNext = true;
                break;
            }
            if (track.loopAt == kNoLoop && eventTick >= loopStart) {
                // Saved before the track moves, with the tick ahead of the delta: an event of
                // delta 120 after tick 900 is met at 1020 again after a rewind.
                track.loopAt = track.at;
                track.loopTick = track.tick;
                track.loopRunningStatus = track.runningStatus;
            }
            track.at = at;
            track.tick = static_cast<uint32_t>(eventTick);
            // The second loopEnd is passed by value: once a marker is met, the rest of this pass,
            // later tracks included, handles events as past the end.
            if (!handleEvent(track, result.loopEnd, result.loopEnd)) track.at = track.end;
        }
    }
    return result;
}

// Handles one event and moves the track past it; false means the data is cut short or has no
// status, and the caller then ends the track.
bool QorSoundMIDIPlayer::QorPlayer::handleEvent(QorMIDITrack& track, bool& loopEnd, bool afterLoopEnd) {
    if (track.at >= track.end) return false;
    uint8_t status = file[track.at];
    if ((status & 0x80) != 0) {
        ++track.at;
        // Every status byte becomes the running status, a system or meta one too: a file may not
        // run a channel status on across such an event.
        track.runningStatus = status;
    } else {
        status = track.runningStatus;
        if (status == 0) return false;
    }
    const size_t left = track.end - track.at;
    const uint32_t channel = status & 0x0Fu;
    const uint8_t* bytes = file + track.at;
    switch (status >> 4) {
    case 0x8:
    case 0x9:
    case 0xA:
    case 0xB:
    case 0xE: {
        if (left < 2) return false;
        track.at += 2;
        const uint8_t kind = status >> 4;
        const bool isNoteOff = kind == 0x8 || (kind == 0x9 && bytes[1] == 0);
        // Note-offs still act past the loop end, so notes ending there do not sound on into the
        // repeat.
        if (afterLoopEnd && !isNoteOff) return true;
        if (isNoteOff) {
            noteOff(channel, bytes[0]);
        } else if (kind == 0x9) {
            noteOn(channel, bytes[0], bytes[1]);
        } else if (kind == 0xB) {
            controlChange(channel, bytes[0], bytes[1]);
        } else if (kind == 0xE) {
            // 14 bits, low half first: 0x00 0x40 is the centre, 0, and the range is -8192 to 8191.
            channels[channel].pitchBend = (bytes[1] & 0x7F) * 128 + (bytes[0] & 0x7F) - 8192;
        }
        if (kind == 0x9) noteSounded = 1;
        return true;
    }
    case 0xC:
    case 0xD:
        if (left < 1) return false;
        track.at += 1;
        if (!afterLoopEnd && (status >> 4) == 0xC) programChange(channel, bytes[0]);
        return true;
    default:
        break;
    }
    if (status == 0xF0) {
        while (track.at < track.end) {
            if (file[track.at++] == 0xF7) return true;
        }
        return false;
    }
    if (status == 0xFF) {
        if (left < 2) return false;
        const uint8_t type = bytes[0];
        const uint8_t length = bytes[1];
        if (left - 2 < length) return false;
        track.at += 2u + length;
        if (afterLoopEnd) return true;
        const uint8_t* text = bytes + 2;
        // Microseconds per quarter note: 07 A1 20 gives 500000.
        if (type == 0x51 && length >= 3) tempo = static_cast<uint32_t>(text[0]) << 16 | text[1] << 8 | text[2];
        if (type == 0x06 && length == 1 && text[0] == ']') loopEnd = true;
        return true;
    }
    while (track.at < track.end && file[track.at] < 0x80) ++track.at;
    return true;
}

// Only stores values; applyChannels turns them into volume and pitch later in the same update.
void QorSoundMIDIPlayer::QorPlayer::controlChange(uint32_t channel, uint8_t controller, uint8_t value) {
    QorMIDIChannel& c = channels[channel];
    const uint8_t v = value & 0x7F;
    switch (controller) {
    case 1: c.modulation = v; break;
    case 11: c.expression = v; break;
    case 20: c.bendRange = v; break;
    case 21: c.vibratoRate = v; break;
    case 23: c.vibratoScale = v; break;
    default: break;  // main volume (7) and the rest shape nothing here
    }
}

void QorSoundMIDIPlayer::QorPlayer::programChange(uint32_t channel, uint8_t program) {
    // The first entry with the program wins; with no match the channel keeps its instrument.
    // Sounding voices are not touched.
    for (uint32_t i = 0; i < instrumentCount_; ++i) {
        if (instruments_[static_cast<size_t>(i) * instrumentSize_] == program) {
            channels[channel].instrument = static_cast<int32_t>(i);
            return;
        }
    }
}

void QorSoundMIDIPlayer::QorPlayer::noteOn(uint32_t channel, uint8_t note, uint8_t velocity) {
    QorMIDIChannel& c = channels[channel];
    if (c.instrument < 0) return;
    const uint8_t* instrument = instruments_ + static_cast<size_t>(c.instrument) * instrumentSize_;
    const uint32_t slot = qorLoadU32(instrument + 8 + 4 * static_cast<size_t>(note & 0x7F));
    // The slot packs a region count above a 24-bit first index: 0x03000010 offers regions 16, 17
    // and 18, and the first whose velocity range holds the note is taken.
    const uint32_t first = slot & 0x00FFFFFFu;
    const uint32_t count = slot >> 24;
    const uint8_t* region = nullptr;
    // A region outside the bank is never chosen: the note is silent.
    for (uint32_t r = first; r < first + count && r < regionCount_; ++r) {
        const uint8_t* candidate = regions_ + static_cast<size_t>(r) * kRegionSize;
        if (velocity >= candidate[4] && velocity <= candidate[5]) {
            region = candidate;
            break;
        }
    }
    if (region == nullptr) return;
    QorMIDIVoice voice;
    voice.note = note;
    // Distance from the region's base note plus cents: note 60, base 72 and -50 cents give -12.5
    // semitones, a ratio of about 0.486.
    voice.semitones = static_cast<float>(note) - static_cast<float>(region[6]) +
                      static_cast<float>(static_cast<int8_t>(region[7])) / 100.0f;
    voice.gain = squared(velocity / 127.0f) * (region[8] / 127.0f) * (instrument[1] / 127.0f);
    if (engine != nullptr) {
        const float level = voice.gain * squared(c.expression / 127.0f) * volume.load();
        engine->play(voice.player, kBus, 0, qorLoadU32(region), level, std::exp2(voice.semitones / 12.0f),
                     sequenceArgument);
    }
    c.voices.push_back(std::move(voice));
}

void QorSoundMIDIPlayer::QorPlayer::stopVoice(QorMIDIVoice& voice) {
    // stop does nothing for a player already stopping.
    if (voice.player) voice.player->stop(0.0f, 0.0f);
}

void QorSoundMIDIPlayer::QorPlayer::noteOff(uint32_t channel, uint8_t note) {
    std::vector<QorMIDIVoice>& voices = channels[channel].voices;
    // Voices stay in starting order, so of two with the same note the older one stops.
    const auto found = std::find_if(voices.begin(), voices.end(), [note](const QorMIDIVoice& v) { return v.note == note; });
    if (found == voices.end()) return;
    stopVoice(*found);
    voices.erase(found);
}

void QorSoundMIDIPlayer::QorPlayer::applyChannels(double seconds) {
    for (QorMIDIChannel& c : channels) {
        if (c.modulation != 0 && c.vibratoRate != 0) {
            // One rate unit is 0.4 cycles per second: rate 10 gives 4.
            c.vibratoPhase += static_cast<float>(seconds * kTwoPi * c.vibratoRate * 0.4);
            c.vibratoOffset = std::sin(c.vibratoPhase) * c.modulation * c.vibratoScale / 127.0f;
        } else {
            c.vibratoPhase = 0.0f;
            c.vibratoOffset = 0.0f;
        }
        // In semitones: range 2 with a bend of 4096 gives 1, plus the vibrato.
        const float offset = static_cast<float>(c.bendRange) * static_cast<float>(c.pitchBend) / 8192.0f + c.vibratoOffset;
        for (QorMIDIVoice& voice : c.voices) {
            if (!voice.player) continue;
            QorSSoundEng::QorPlayer& player = *voice.player;
            // The frame's update applies volumes under lock B too.
            QorScopedLock b(&player.engine.lockB);
            // Recomputed for each update, so expression and volume changes reach notes already
            // sounding.
            player.impl->applyVolume(squared(c.expression / 127.0f) * voice.gain * volume.load());
            if (audio::SourceVoice* source = player.impl->sourceVoice()) {
                source->setFrequencyRatio(std::exp2((voice.semitones + offset) / 12.0f));
            }
        }
    }
}

void QorSoundMIDIPlayer::QorPlayer::release() {
    // self may be the last reference, so this one holds the player until the end of the method.
    PlayerSPtr keep(this);
    for (QorMIDIChannel& c : channels) {
        for (QorMIDIVoice& voice : c.voices) stopVoice(voice);
    }
    unlink();
    self.reset();
}
