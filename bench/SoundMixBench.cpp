// 32 streaming players (Range and DCT, mono and stereo, frequency ratios near 1) decoded and
// mixed for one sixtieth of a second at 48 kHz, the sound engine's share of a frame. The goal is
// 2% of one core: under 333 microseconds a buffer.
#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "platform/audio/ManualAudioSink.h"
#include "tools/QordataSoundGroup.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Channels are interleaved, and channel c has its main tone at (c + 1) times hertz, so the two
// sides of a stereo cue differ. The amplitudes add up to at most 8000, well inside 16 bits.
std::vector<int16_t> music(uint32_t frames, uint32_t channels, double hertz) {
    std::vector<int16_t> out;
    for (uint32_t f = 0; f < frames; ++f) {
        for (uint32_t c = 0; c < channels; ++c) {
            const double t = f / 48000.0;
            out.push_back(static_cast<int16_t>(6000 * std::sin(2 * M_PI * hertz * (c + 1) * t) +
                                               2000 * std::sin(2 * M_PI * 3 * hertz * t)));
        }
    }
    return out;
}

void BM_Mix32Voices(benchmark::State& state) {
    constexpr uint32_t kRate = 48000;
    auto owned = std::make_unique<audio::ManualAudioSink>(kRate);
    // The plain pointer is taken before the sink is moved into the engine, because the loop below
    // still has to pump it.
    audio::ManualAudioSink* sink = owned.get();
    QorSSoundEng engine;
    engine.impl->initXAudio2(std::move(owned));

    const std::vector<int16_t> none;
    std::vector<qordata::SoundGroupCue> cues;
    for (uint32_t i = 0; i < 4; ++i) {
        // The four cues cover each pairing: 0 is mono Range, 1 stereo Range, 2 mono DCT and 3
        // stereo DCT.
        const uint32_t channels = 1 + i % 2;
        const std::string label = "cue" + std::to_string(i);
        const std::vector<int16_t> loop = music(48000, channels, 200.0 + 70 * i);
        cues.push_back(i < 2 ? qordata::makeRangeCue(label, kRate, channels, none, loop, true)
                             : qordata::makeDctCue(label, kRate, channels, none, loop, true));
    }
    const std::vector<uint8_t> bytes = qordata::writeSoundGroup(cues);
    QorSharedBuffer::SPtr group(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    std::memcpy(group->data, bytes.data(), bytes.size());
    engine.registerGroupCues(group);

    std::vector<QorSSoundEng::PlayerPtr> players(32);
    for (uint32_t i = 0; i < 32; ++i) {
        // The ratios run from 0.97 to 1.032, and each cue is played by eight of the players.
        const float pitch = 0.97f + 0.002f * static_cast<float>(i);
        engine.play(players[i], 8 + i % 8, 0, cues[i % 4].cueHash, 0.1f, pitch, 0);
    }
    // 800 frames a buffer.
    constexpr uint32_t kFrames = kRate / 60;
    for (auto _ : state) {
        engine.update(1.0f);
        sink->pump(kFrames);
        // Emptying the capture is the bench's own work, so it is kept off the clock; doing it
        // every round also stops the captured sound from piling up.
        state.PauseTiming();
        sink->clearCapture();
        state.ResumeTiming();
    }
    state.counters["voices"] = static_cast<double>(players.size());
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
