/*
 * Replaces each cue's "synth" with generated mono 16-bit "pcm" samples, in place. synthesiseSounds
 * walks the cues and synthesise makes the wave; an empty sample vector is the sign of failure
 * between them.
 */
#include "tools/sampledata/SampleSound.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace sampledata {
namespace {

using nlohmann::json;

// Whole cycles only, so that a looping tone joins up without a click.
std::vector<int16_t> synthesise(const json& synth, std::string& error) {
    const std::string shape = synth.value("shape", std::string("sine"));
    const double hertz = synth.value("hertz", 440.0);
    const double seconds = synth.value("seconds", 0.5);
    const uint32_t rate = synth.value("rate", 22050u);
    const double amplitude = synth.value("amplitude", 0.5) * 32767.0;
    const double decay = synth.value("decay", 0.0);
    if ((shape != "sine" && shape != "square" && shape != "noise") || hertz <= 0 || seconds <= 0 || seconds > 10 ||
        rate < 4000 || rate > 48000) {
        error = "a synth is a sine, square or noise of some hertz, up to 10 seconds at 4000 to 48000 Hz";
        return {};
    }
    const double period = rate / hertz;
    // The length bends to fit the cycles: 0.5 seconds of 441 Hz at rate 22050 is 220.5 cycles,
    // rounded to 221, and at 50 frames each gives 11050 frames instead of 11025.
    const uint32_t cycles = std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(seconds * hertz)));
    const uint32_t frames = static_cast<uint32_t>(std::lround(cycles * period));
    std::vector<int16_t> samples(frames);
    // A fixed seed gives the same noise on every run; it must not be zero, which the shifts and
    // xors below would never leave.
    uint32_t noise = 0x2545F491u;
    for (uint32_t f = 0; f < frames; ++f) {
        const double phase = std::fmod(f / period, 1.0);
        double v = 0.0;
        if (shape == "sine") v = std::sin(2.0 * M_PI * phase);
        if (shape == "square") v = phase < 0.5 ? 0.6 : -0.6;
        if (shape == "noise") {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            // Maps the low 16 bits to -1 up to just under 1.
            v = static_cast<double>(noise & 0xFFFF) / 32768.0 - 1.0;
        }
        // A decay of 2 leaves about 0.14 of the level after one second.
        const double envelope = decay > 0 ? std::exp(-decay * f / rate) : 1.0;
        samples[f] = static_cast<int16_t>(std::lround(v * envelope * amplitude));
    }
    return samples;
}

} // namespace

bool synthesiseSounds(json& description, std::string& error) {
    // A description without a cue array has nothing to synthesise and counts as success.
    if (!description.contains("cues") || !description["cues"].is_array()) return true;
    for (json& cue : description["cues"]) {
        if (!cue.contains("synth")) continue;
        const std::vector<int16_t> samples = synthesise(cue["synth"], error);
        if (samples.empty()) return false;
        // The default rate must equal the one in synthesise, or the cue would play at the wrong
        // pitch.
        cue["pcm"] = {{"rate", cue["synth"].value("rate", 22050u)}, {"channels", 1}, {"samples", samples}};
        cue.erase("synth");
    }
    return true;
}

} // namespace sampledata
