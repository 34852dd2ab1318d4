// Feeds bytes, as a ".bigrp" file arrives, to the group check and registration, and starts every
// cue it registers (sampled, sequence or other), so that records, data ranges, MIDI files and
// instrument banks of the group are all read.
#include "FuzzClock.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "platform/audio/ManualAudioSink.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzClock clock;
    static QorSSoundEng* engine = [] {
        QorSSoundEng* e = new QorSSoundEng();
        e->impl->initXAudio2(std::make_unique<audio::ManualAudioSink>(48000));
        e->impl->replaceSequencer(new QorSoundMIDIPlayer(e, clock, clock, false));
        return e;
    }();
    QorSharedBuffer::SPtr group(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(group->data, data, size);
    if (engine->registerGroupCues(group)) {
        std::vector<uint32_t> cues;
        for (const auto& [hash, entry] : engine->cueMap) cues.push_back(hash);
        for (uint32_t cue : cues) {
            QorSSoundEng::PlayerPtr player;
            engine->play(player, 8, 0, cue, 1.0f, 1.0f, 0);
        }
        for (int i = 0; i < 3; ++i) {
            clock.ticks += 400;
            engine->impl->midi->step();
            engine->update(1.0f);
        }
        for (uint32_t bus = 0; bus < QorSSoundEng::kBusCount; ++bus) {
            for (const auto& player : engine->busPlayers(bus)) player->stop(0.0f, 0.0f);
        }
        engine->impl->midi->step();
        engine->update(1.0f);
        engine->queueGroupRelease(group);
    }
    engine->releaseQueuedGroups();
    return 0;
}
