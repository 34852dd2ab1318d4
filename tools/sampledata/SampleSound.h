#pragma once
// Placeholder sounds synthesised in code for the sample data tree: every cue of a sound-group
// description that carries "synth" gets the "pcm" samples its writer encodes. No sound of the
// tree comes from anywhere else.
#include <nlohmann/json.hpp>

#include <string>

namespace sampledata {

// "synth": {"shape": "sine" | "square" | "noise", "hertz", "seconds", "rate" (22050),
// "amplitude" (0 to 1, default 0.5), "decay" (per second, default 0: a steady tone)}. False, with
// the reason in error, for a synth the generator cannot make.
bool synthesiseSounds(nlohmann::json& description, std::string& error);

} // namespace sampledata
