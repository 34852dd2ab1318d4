#include "engine/storage/QorSSoundEng.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/storage/CueRecord.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/storage/SoundDirectoryHeader.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SdlAudioSink.h"
#include "platform/os/Assert.h"

#include <algorithm>
#include <cstdio>

namespace {

void unlinkFromRing(QorSSoundEng::QorPlayer& player) {
    player.prev->next = player.next;
    player.next->prev = player.prev;
    player.next = player.prev = &player;
}

// The cue hashes of a group buffer, or none when its directory does not fit it.
template <class Visit>
void forEachCue(const QorSharedBuffer& group, Visit visit) {
    const auto header = SoundDirectoryHeader::read(group.data, group.size, CueRecord::kSize);
    if (!header) return;
    for (uint32_t i = 0; i < header->recordCount; ++i) visit(group.data + header->recordOffset(i));
}

void reportError(const char* text) { std::fprintf(stderr, "Error: %s\n", text); }

} // namespace

QorSSoundEng::QorSSoundEng() : impl(std::make_unique<QorImpl>(*this)) {
    for (uint32_t bus = 0; bus < kBusCount; ++bus) {
        busHeads[bus] = new QorPlayer(*this, 0, static_cast<uint8_t>(bus));
        busHeads[bus]->self.reset();  // the engine holds the heads
    }
}

QorSSoundEng::~QorSSoundEng() {
    impl.reset();
    releaseList.clear();
    cueMap.clear();
    QorScopedLock b(&lockB);
    for (PlayerPtr& head : busHeads) {
        while (head->next != head.get()) {
            QorPlayer& player = *head->next;
            unlinkFromRing(player);
            player.self.reset();
        }
        head.reset();
    }
}

void QorSSoundEng::play(PlayerPtr& out, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume, float pitch,
                        int32_t sequenceArgument) {
    if (bus >= kBusCount) {
        out = nullptr;
        return;
    }
    impl->play(out, bus, priority, cueHash, volume, pitch, sequenceArgument);
}

void QorSSoundEng::update(float frameStep) {
    QorScopedLock b(&lockB);
    for (uint32_t index = 0; index < kBusCount; ++index) {
        SoundBus& bus = buses[index];
        if (bus.fadeClock < bus.fadeDuration) {
            bus.fadeClock = std::min(bus.fadeClock + frameStep, bus.fadeDuration);
            bus.volume = bus.fadeStart + (bus.fadeTarget - bus.fadeStart) * bus.fadeClock / bus.fadeDuration;
        }
        uint32_t audible = 0;
        QorPlayer* head = busHeads[index].get();
        for (QorPlayer* player = head->next; player != head;) {
            QorPlayer* following = player->next;
            if ((player->flags.load() & QorPlayer::kFlagFadingOut) != 0) {
                if (player->fadeDelay > 0.0f) {
                    player->fadeDelay -= frameStep;
                } else {
                    player->fadeOutStep(frameStep);
                }
            }
            if (player->isPlaying()) {
                player->impl->muted = audible >= bus.limit;
                player->impl->applyVolume(player->impl->level);
                ++audible;
            } else {
                unlinkFromRing(*player);
                player->self.reset();  // the player dies here unless the game still holds it
            }
            player = following;
        }
    }
}

void QorSSoundEng::registerGroupCues(const QorSharedBuffer::SPtr& group) {
    if (!group) return;
    QorScopedLock a(&lockA);
    forEachCue(*group, [&](const uint8_t* record) { cueMap[qorLoadU32(record)] = CueEntry{record, group}; });
}

void QorSSoundEng::queueGroupRelease(const QorSharedBuffer::SPtr& group) {
    if (!group) return;
    QorScopedLock a(&lockA);
    releaseList.push_back(group);
}

void QorSSoundEng::releaseQueuedGroups() {
    QorScopedLock a(&lockA);
    // Every cue of a released group leaves, even one that a later group has taken over.
    for (const QorSharedBuffer::SPtr& group : releaseList) {
        forEachCue(*group, [&](const uint8_t* record) { cueMap.erase(qorLoadU32(record)); });
    }
    releaseList.clear();
}

const uint8_t* QorSSoundEng::startCue(QorPlayer& player, uint32_t cueHash, float volume, float pitch, int32_t) {
    QorScopedLock a(&lockA);
    const auto found = cueMap.find(cueHash);
    if (found == cueMap.end()) return nullptr;
    const CueEntry& entry = found->second;
    player.data = entry.group;
    const CueRecord record = CueRecord::read(entry.record);
    if (record.type == CueRecord::kTypeOwnGroupFile) return nullptr;
    if (record.isSampled()) {
        const uint64_t bytesFromRecord = entry.group->size - static_cast<uint64_t>(entry.record - entry.group->data);
        // The decoders give 16-bit mono or stereo frames; a cue of another shape, or whose data
        // lies outside its group, does not start.
        const bool playable = (record.headLength != 0 || record.loopLength != 0) &&
                              (record.channels == 1 || record.channels == 2) && record.sampleRate != 0 &&
                              record.dataInside(bytesFromRecord);
        if (playable) {
            player.cue = record;
            player.cueBytes = entry.record;
            player.cueHash = cueHash;
            if (player.impl->createVoice(volume, pitch)) return entry.record;
            player.cueBytes = nullptr;
            player.cueHash = 0;
        }
    }
    // Sequence cues need the MIDI player, which this engine does not have; unknown types never play.
    player.clearFlags(QorPlayer::kFlagPlaying);
    return nullptr;
}

void QorSSoundEng::insertIntoBus(QorPlayer& player, uint32_t bus, uint32_t priority) {
    QOR_ASSERT(bus < kBusCount && "play turns other buses away");
    if (bus >= kBusCount) return;
    QorScopedLock b(&lockB);
    unlinkFromRing(player);
    QorPlayer* head = busHeads[bus].get();
    QorPlayer* before = head->next;
    while (before != head && before->priority <= priority) before = before->next;
    player.next = before;
    player.prev = before->prev;
    before->prev->next = &player;
    before->prev = &player;
}

std::vector<QorSSoundEng::PlayerPtr> QorSSoundEng::busPlayers(uint32_t bus) {
    QorScopedLock b(&lockB);
    std::vector<PlayerPtr> players;
    if (bus >= kBusCount) return players;
    QorPlayer* head = busHeads[bus].get();
    for (QorPlayer* player = head->next; player != head; player = player->next) players.emplace_back(player);
    return players;
}

bool QorSSoundEng::hasCue(uint32_t cueHash) {
    QorScopedLock a(&lockA);
    return cueMap.count(cueHash) != 0;
}

QorSSoundEng::QorImpl::QorImpl(QorSSoundEng& owner) : engine(owner) {}

QorSSoundEng::QorImpl::~QorImpl() {
    masteringVoice.reset();
    xaudio.reset();
}

void QorSSoundEng::QorImpl::initXAudio2(std::unique_ptr<audio::AudioSink> sink) {
    if (sink == nullptr) sink = std::make_unique<audio::SdlAudioSink>();
    xaudio = audio::AudioEngine::create(std::move(sink));
    if (xaudio == nullptr) {
        reportError("Failed to init XAudio2 engine");
        return;
    }
    masteringVoice = xaudio->createMasteringVoice(2);
    if (masteringVoice == nullptr) reportError("Failed creating mastering voice");
}

void QorSSoundEng::QorImpl::play(PlayerPtr& out, uint32_t bus, uint32_t priority, uint32_t cueHash, float volume,
                                 float pitch, int32_t sequenceArgument) {
    PlayerPtr player;
    bool started;
    {
        QorScopedLock a(&engine.lockA);
        player = new QorPlayer(engine, static_cast<uint8_t>(priority), static_cast<uint8_t>(bus));
        started = engine.startCue(*player, cueHash, volume, pitch, sequenceArgument) != nullptr;
    }
    // A player that did not start joins its ring stopped, so the next update lets it go. Cues
    // outside every registered group stay silent the same way: group files are not fetched on
    // demand.
    if (!started) player->clearFlags(QorPlayer::kFlagPlaying);
    engine.insertIntoBus(*player, bus, priority);
    out = player;
}

void QorSSoundEng::QorImpl::setMasterVolume(float volume) {
    if (masteringVoice) masteringVoice->setVolume(volume);
}
