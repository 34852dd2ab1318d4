/*
 * Turns cue plays into players and carries them from start to removal. A play creates the player
 * and tries to start it from the cue map under lock A, then links it into its bus ring and
 * instance group under lock B; a cue that is not loaded yet goes to a group loader instead. The
 * per-frame update steps loaders, fades, limits and removal in that order. Shared references keep
 * a player alive, among them its own self pointer while it is in a ring and the one its instance
 * group holds.
 */
#include "engine/storage/QorSSoundEng.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/storage/CueRecord.h"
#include "engine/storage/QorFile.h"
#include "engine/storage/QorSSoundEngGroupLoader.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "engine/storage/QorStreamCipher.h"
#include "engine/storage/SoundDirectoryHeader.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SdlAudioSink.h"
#include "platform/os/Assert.h"
#include "platform/os/Clock.h"
#include "qor_build_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Leaves the player linked to itself, so unlinking it again changes nothing; insertIntoBus relies
// on that for a player that is in no ring yet. Any drop of the self reference has to come
// afterwards, since it may destroy the player.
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

QorSSoundEng::QorSSoundEng()
    : impl(std::make_unique<QorImpl>(*this)), groupLoaders(std::make_unique<GroupLoaderList>()) {
    // Each ring has a head that is not a sound. An empty ring is a head linked to itself, so
    // insertion and removal need no special case, and a walk ends when it is back at the head.
    for (uint32_t bus = 0; bus < kBusCount; ++bus) {
        busHeads[bus] = new QorPlayer(*this, 0, static_cast<uint8_t>(bus));
        busHeads[bus]->self.reset();  // the engine holds the heads
    }
}

QorSSoundEng::~QorSSoundEng() {
    // Loaders go first, as each refers to this engine and holds a player. The sequencer is then
    // shut down through impl while the cue map and the rings still exist.
    groupLoaders->loaders.clear();
    impl.reset();
    instanceTable.clear();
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
    // A loader may be added by a play from the sequencer while the others step.
    std::vector<QorPlayer::QorGroupLoader::SPtr>& loaders = groupLoaders->loaders;
    for (size_t i = 0; i < loaders.size();) {
        // The copy keeps the loader alive and its call valid if the vector reallocates during the
        // step. After an erase the next loader has moved to index i, so i stays.
        QorPlayer::QorGroupLoader::SPtr loader = loaders[i];
        if (loader->update()) {
            loaders.erase(loaders.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (uint32_t index = 0; index < kBusCount; ++index) {
        SoundBus& bus = buses[index];
        // A finished fade has its clock equal to its duration, which also keeps a duration of 0
        // away from the division. Fading from 1.0 to 0.0 over 2.0, a clock that reaches 0.5 gives
        // 1.0 - 1.0 * 0.5 / 2.0 = 0.75.
        if (bus.fadeClock < bus.fadeDuration) {
            bus.fadeClock = std::min(bus.fadeClock + frameStep, bus.fadeDuration);
            bus.volume = bus.fadeStart + (bus.fadeTarget - bus.fadeStart) * bus.fadeClock / bus.fadeDuration;
        }
        uint32_t audible = 0;
        QorPlayer* head = busHeads[index].get();
        for (QorPlayer* player = head->next; player != head;) {
            // Read before the player can be unlinked, which points its next at itself, or
            // destroyed.
            QorPlayer* following = player->next;
            if ((player->flags.load() & QorPlayer::kFlagFadingOut) != 0) {
                if (player->fadeDelay > 0.0f) {
                    player->fadeDelay -= frameStep;
                } else {
                    player->fadeOutStep(frameStep);
                }
            }
            if (player->isPlaying()) {
                // The count includes muted players, so the limit goes by place in the ring, which
                // is sorted by ascending priority value. With a limit of 2 and playing priorities
                // 1, 4 and 9, the player at 9 is muted; when one of the others leaves, a later
                // update lets it be heard.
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
    // Instance groups hold references too, so a player that has just left its ring may live until
    // this call.
    pruneInstances();
}

bool QorSSoundEng::registerGroupCues(const QorSharedBuffer::SPtr& group) {
    if (!group || !CueRecord::groupIsWhole(group->data, group->size)) return false;
    QorScopedLock a(&lockA);
    // The entry shares ownership of the group, which keeps the raw record pointer valid for as
    // long as the entry exists.
    forEachCue(*group, [&](const uint8_t* record) { cueMap[qorLoadU32(record)] = CueEntry{record, group}; });
    return true;
}

void QorSSoundEng::loadSoundBank() {
    QorFile::SPtr file(new QorFile("Dwu.bisar", kDataLocationData, 0));
    if (!file->isOpen()) return;
    const uint64_t size = file->getSize64();
    // The buffer size is 32 bits wide: a file of 0x100000000 bytes would be cut to 0 by the cast
    // below.
    if (size == 0 || size > 0xFFFFFFFFu) return;
    QorSharedBuffer::SPtr bank(new QorSharedBuffer(static_cast<uint32_t>(size)));
    file->seek(0);
    if (std::fread(bank->data, 1, bank->size, file->stream()) != bank->size) return;
    registerSoundBank(bank->data, bank->size);
}

bool QorSSoundEng::registerSoundBank(uint8_t* data, uint32_t size) {
    if (data == nullptr) return false;
    // The bytes change before anything is checked, so a rejected bank has been altered as well.
    decipherBuffer(qor_build::kKeySoundBank, data, size);
    const auto header = SoundDirectoryHeader::read(data, size, 4);
    // A record longer than the entry would run into the entry's players.
    if (!header || header->recordSize > kBankRecordMaxSize) return false;
    QorScopedLock b(&lockB);
    for (uint32_t i = 0; i < header->recordCount; ++i) {
        const uint8_t* record = data + header->recordOffset(i);
        InstanceGroup& group = instanceTable[qorLoadU32(record)];
        // Records may be shorter than the entry. Clearing first keeps bytes of an earlier record
        // from showing through: a 5-byte record fills the hash and the limit and leaves bytes 5 to
        // 7 at 0.
        group.entry.fill(0);
        std::memcpy(group.entry.data(), record, header->recordSize);
    }
    return true;
}

void QorSSoundEng::registerInstance(QorPlayer& player, const uint8_t* bytes) {
    if (bytes == nullptr) return;
    const CueRecord record = CueRecord::read(bytes);
    QorScopedLock b(&lockB);
    if (record.instanceGroup == hashName("")) return;
    const auto found = instanceTable.find(record.instanceGroup);
    if (found == instanceTable.end()) return;
    InstanceGroup& group = found->second;
    const uint8_t priority = record.instancePriority();
    // Eviction takes from the front, so the place among equal priorities decides who stops. An
    // insertion value of 1 puts the newcomer before its equals, any other value after them. With a
    // limit of 2 and two players at priority 5, a third at 5 is itself stopped in the first case;
    // in the second the oldest of the three goes.
    if (record.instanceInsertion == 1) {
        group.players.emplace_hint(group.players.lower_bound(priority), priority, PlayerPtr(&player));
    } else {
        group.players.emplace(priority, PlayerPtr(&player));
    }
    while (group.players.size() > group.limit()) {
        // This copy keeps the player alive once its table entry is erased. One whose stop was
        // already requested just loses its place and keeps its own fade-out.
        const PlayerPtr evicted = group.players.begin()->second;
        group.players.erase(group.players.begin());
        if ((evicted->flags.load() & QorPlayer::kFlagStopRequested) != 0) continue;
        evicted->fadeClock = evicted->fadeDuration = evicted->fadeDelay = 0.0f;
        evicted->stopNow();
        evicted->clearFlags(QorPlayer::kFlagPlaying);
        evicted->setFlags(QorPlayer::kFlagStopRequested | QorPlayer::kFlagFadingOut);
    }
}

void QorSSoundEng::pruneInstances() {
    QorScopedLock b(&lockB);
    for (auto& [hash, group] : instanceTable) {
        std::erase_if(group.players, [](const auto& entry) { return !entry.second->isPlaying(); });
    }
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
        // The release list still holds the group here, so its records stay readable while erase
        // drops the map's references to it.
        forEachCue(*group, [&](const uint8_t* record) { cueMap.erase(qorLoadU32(record)); });
    }
    releaseList.clear();
}

const uint8_t* QorSSoundEng::startCue(QorPlayer& player, uint32_t cueHash, float volume, float pitch,
                                      int32_t sequenceArgument) {
    QorScopedLock a(&lockA);
    const auto found = cueMap.find(cueHash);
    if (found == cueMap.end()) return nullptr;
    const CueEntry& entry = found->second;
    // The player's own reference to the buffer lets it play on after the cue has left the map.
    player.data = entry.group;
    const CueRecord record = CueRecord::read(entry.record);
    // The playing flag is left alone here, unlike in the failures below, because a play answers
    // this case by fetching the group file.
    if (record.type == CueRecord::kTypeOwnGroupFile) return nullptr;
    if (record.type == CueRecord::kTypeSequence) {
        if (startSequence(player, entry, record, cueHash, volume, sequenceArgument)) return entry.record;
        player.clearFlags(QorPlayer::kFlagPlaying);
        return nullptr;
    }
    if (record.isSampled()) {
        // The space from the record to the end of the group: a record at 200 in a group of 1000
        // bytes leaves 800 for dataInside to check against.
        const uint64_t bytesFromRecord = entry.group->size - static_cast<uint64_t>(entry.record - entry.group->data);
        // The decoders give 16-bit mono or stereo frames; a cue of another shape, or whose data
        // lies outside its group, does not start.
        const bool playable = (record.headLength != 0 || record.loopLength != 0) &&
                              (record.channels == 1 || record.channels == 2) && record.sampleRate != 0 &&
                              record.dataInside(bytesFromRecord);
        if (playable) {
            // The cue fields are filled in before the voice is created. If that fails, cueBytes
            // and cueHash are taken back, so the player names no running cue.
            player.cue = record;
            player.cueBytes = entry.record;
            player.cueHash = cueHash;
            if (player.impl->createVoice(volume, pitch)) return entry.record;
            player.cueBytes = nullptr;
            player.cueHash = 0;
        }
    }
    // Unknown types and instrument banks never play.
    player.clearFlags(QorPlayer::kFlagPlaying);
    return nullptr;
}

// Reads the cue map without locking, so the caller must hold lock A, as startCue does. The
// player's cue fields are written only once the sequencer reports the node as playing.
bool QorSSoundEng::startSequence(QorPlayer& player, const CueEntry& entry, const CueRecord& record, uint32_t cueHash,
                                 float volume, int32_t sequenceArgument) {
    QorSoundMIDIPlayer* sequencer = impl->midi.get();
    const auto bankFound = cueMap.find(record.bankCue());
    if (sequencer == nullptr || bankFound == cueMap.end()) return false;
    const CueEntry& bankEntry = bankFound->second;
    const CueRecord bank = CueRecord::read(bankEntry.record);
    if (bank.type != CueRecord::kTypeInstrumentBank) return false;
    // Both blocks reach to the end of their groups, which registration has checked they lie in.
    const auto blockOf = [](const CueEntry& e, const CueRecord& r, size_t& size) {
        // A record at 200 with a block offset of 300 in a group of 1000 bytes gives a block at 500
        // that is 500 bytes long.
        const size_t at = static_cast<size_t>(e.record - e.group->data) + r.blockOffset();
        size = e.group->size - at;
        return e.group->data + at;
    };
    size_t fileSize = 0;
    size_t bankSize = 0;
    const uint8_t* file = blockOf(entry, record, fileSize);
    const uint8_t* bankBytes = blockOf(bankEntry, bank, bankSize);
    if (fileSize < 4 || std::memcmp(file, "MThd", 4) != 0) return false;
    QorSoundMIDIPlayer::PlayerSPtr node = sequencer->play(record.loopTick(), entry.group, file, fileSize,
                                                          bankEntry.group, bankBytes, bankSize, sequenceArgument);
    if (node->playing.load() == 0) return false;
    player.cue = record;
    player.cueBytes = entry.record;
    player.cueHash = cueHash;
    // A recorded volume of 180 becomes 1.0 and 90 becomes 0.5.
    player.volume = static_cast<float>(record.sequenceVolume) / 180.0f;
    player.impl->midiNode = node;
    player.impl->applyVolume(volume);
    return true;
}

void QorSSoundEng::insertIntoBus(QorPlayer& player, uint32_t bus, uint32_t priority) {
    QOR_ASSERT(bus < kBusCount && "play turns other buses away");
    if (bus >= kBusCount) return;
    QorScopedLock b(&lockB);
    unlinkFromRing(player);
    QorPlayer* head = busHeads[bus].get();
    // Equal priorities are passed over, so they keep their order of arrival: a new 3 in a ring of
    // 1, 3, 5 lands between 3 and 5.
    QorPlayer* before = head->next;
    while (before != head && before->priority <= priority) before = before->next;
    player.next = before;
    player.prev = before->prev;
    // This has to run before the next line, while before->prev still names the old neighbour.
    before->prev->next = &player;
    before->prev = &player;
}

// The caller must hold a reference of its own if it uses the player afterwards, since the self
// reference may be the last one.
void QorSSoundEng::removeFromBus(QorPlayer& player) {
    QorScopedLock b(&lockB);
    unlinkFromRing(player);
    player.self.reset();
}

void QorSSoundEng::requestGroupLoad(const PlayerPtr& player, uint32_t bus, uint32_t priority, uint32_t cueHash,
                                    float volume, float pitch, int32_t sequenceArgument) {
    // The loader's constructor already puts the player into its ring, taking lock B for itself;
    // the list entry then lets update step it.
    QorPlayer::QorGroupLoader::SPtr loader(new QorPlayer::QorGroupLoader(*this, player, static_cast<uint8_t>(bus),
                                                                         static_cast<uint8_t>(priority), cueHash,
                                                                         volume, pitch, sequenceArgument));
    QorScopedLock b(&lockB);
    groupLoaders->loaders.push_back(loader);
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

QorSSoundEng::QorImpl::QorImpl(QorSSoundEng& owner)
    : engine(owner),
      midi(new QorSoundMIDIPlayer(&owner, os::systemMonotonicClock(), os::systemMillisecondClock(), true)) {}

QorSSoundEng::QorImpl::~QorImpl() {
    // The sequencer is shut down first, and the mastering voice goes before the audio engine that
    // created it.
    replaceSequencer(nullptr);
    masteringVoice.reset();
    xaudio.reset();
}

void QorSSoundEng::QorImpl::initXAudio2(std::unique_ptr<audio::AudioSink> sink) {
    engine.loadSoundBank();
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
    const uint8_t* record = nullptr;
    bool fetch = false;
    {
        // Lock A is released at the end of this block, before lock B is taken. The update takes A
        // while it holds B, so holding A while waiting for B could deadlock the two threads.
        QorScopedLock a(&engine.lockA);
        player = new QorPlayer(engine, static_cast<uint8_t>(priority), static_cast<uint8_t>(bus));
        record = engine.startCue(*player, cueHash, volume, pitch, sequenceArgument);
        const auto found = engine.cueMap.find(cueHash);
        // Byte 8 of a record is its type. A cue that is in the map but failed to start for another
        // reason is not fetched.
        fetch = found == engine.cueMap.end() || found->second.record[8] == CueRecord::kTypeOwnGroupFile;
    }
    out = player;
    if (record != nullptr) {
        // Held across both calls, so no update can step between the ring and the instance group.
        // The record stays readable without lock A because the player holds its group.
        QorScopedLock b(&engine.lockB);
        engine.insertIntoBus(*player, bus, priority);
        engine.registerInstance(*player, record);
        return;
    }
    if (fetch) {
        engine.requestGroupLoad(player, bus, priority, cueHash, volume, pitch, sequenceArgument);
        return;
    }
    // A player that did not start joins its ring stopped, so the next update lets it go.
    player->clearFlags(QorPlayer::kFlagPlaying);
    engine.insertIntoBus(*player, bus, priority);
}

void QorSSoundEng::QorImpl::replaceSequencer(QorTSharedPointer<QorSoundMIDIPlayer> sequencer) {
    if (midi) midi->shutdown();
    midi = std::move(sequencer);
}

void QorSSoundEng::QorImpl::setMasterVolume(float volume) {
    if (masteringVoice) masteringVoice->setVolume(volume);
}
