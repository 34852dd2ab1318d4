/*
 * Turns a parsed JSON description into the bytes of a sound group. `build` walks the cue list,
 * chooses a cue maker by which keys the entry has, then fills in the hash and instance fields
 * common to all kinds before writeSoundGroup lays out the whole list. Bad values are thrown as
 * DescriptionError from wherever they are found, so the helpers return plain values.
 * buildBigrpFile is the way in and runs `build` through guardedBuild.
 */
#include "tools/QordataBigrp.h"

#include "engine/core/QorHashName.h"
#include "tools/QordataCli.h"
#include "tools/QordataMidi.h"
#include "tools/QordataSoundGroup.h"

namespace qordata {
namespace {

// Turns a failed read into an exception, so callers can use the result directly as an argument.
std::vector<uint8_t> fileBytes(const std::string& baseDir, const std::string& name) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = readWholeFile(baseDir + "/" + name, error);
    if (!bytes) throw DescriptionError(error);
    return *bytes;
}

// The value is read at 32 bits and tested before narrowing; a direct cast would turn 300 into 44
// without notice.
uint8_t byteField(const json& cue, const char* field, uint32_t fallback) {
    const uint32_t value = number<uint32_t>(cue, field, fallback);
    if (value > 255) throw DescriptionError(std::string("\"") + field + "\" is 0 to 255");
    return static_cast<uint8_t>(value);
}

// A "wav" entry wins over "pcm" when both are present; with neither, at() throws.
SoundGroupCue sampledCue(const json& cue, const std::string& label, const std::string& baseDir) {
    const std::string codec = cue.value("codec", std::string("range"));
    if (codec != "range" && codec != "dct") throw DescriptionError("\"codec\" is \"range\" or \"dct\"");
    const bool looping = cue.value("loop", false);
    SoundGroupCue out;
    if (cue.contains("wav")) {
        std::string error;
        // The WAV maker takes the codec as a number: 0 for "range" and 3 for "dct", the one other
        // name let through above.
        std::optional<SoundGroupCue> made =
            makeCueFromWav(label, codec == "range" ? 0 : 3, fileBytes(baseDir, cue["wav"].get<std::string>()), looping, error);
        if (!made) throw DescriptionError(error);
        out = *made;
    } else {
        const json& pcm = cue.at("pcm");
        const uint32_t rate = number<uint32_t>(pcm, "rate", 0);
        const uint32_t channels = number<uint32_t>(pcm, "channels", 1);
        const std::vector<int16_t> samples = pcm.at("samples").get<std::vector<int16_t>>();
        // A missing rate defaults to 0 and is refused here. The channel test must come before the
        // remainder, which would otherwise divide by zero when "channels" is 0. Five samples in
        // stereo fail, since 5 % 2 leaves half a frame.
        if (rate == 0 || (channels != 1 && channels != 2) || samples.empty() || samples.size() % channels != 0) {
            throw DescriptionError("\"pcm\" needs a rate, 1 or 2 channels and whole frames of samples");
        }
        const std::vector<int16_t> none;
        // The samples go whole into one of two lists: the first for a cue that plays once, the
        // second for one that loops. Inline samples thus have no lead-in before the loop.
        out = codec == "range" ? makeRangeCue(label, rate, channels, looping ? none : samples, looping ? samples : none, looping)
                               : makeDctCue(label, rate, channels, looping ? none : samples, looping ? samples : none, looping);
    }
    // Combined with OR, so the description can add flags but not clear those the maker has set.
    out.flags |= number<uint32_t>(cue, "flags", 0);
    out.priority = byteField(cue, "priority", 0);
    return out;
}

// Expects "midi" to be present, which `build` checks first. A string names a file; anything else
// is taken as an inline description and built into MIDI bytes here.
SoundGroupCue sequenceCue(const json& cue, const std::string& label, const std::string& baseDir) {
    std::vector<uint8_t> midi;
    const json& source = cue["midi"];
    if (source.is_string()) {
        midi = fileBytes(baseDir, source.get<std::string>());
    } else {
        std::string error;
        std::optional<std::vector<uint8_t>> built = buildMidiFile(source, error);
        if (!built) throw DescriptionError("midi: " + error);
        midi = *built;
    }
    if (!cue.contains("bank")) throw DescriptionError("a sequence cue names its \"bank\"");
    SoundGroupCue out = makeSequenceCue(label, std::move(midi), "", number<uint32_t>(cue, "loopTick", 0),
                                        byteField(cue, "volume", 180), byteField(cue, "priority", 0));
    // Set after the maker returns, so the key from the description replaces whatever the maker
    // stored.
    out.bankCue = keyOf(cue["bank"]);
    return out;
}

SoundGroupCue bankCue(const json& cue, const std::string& label) {
    std::vector<Instrument> instruments;
    for (const json& i : cue["instruments"]) {
        Instrument instrument;
        instrument.program = byteField(i, "program", 0);
        instrument.gain = byteField(i, "gain", 127);
        for (const json& n : arrayField(i, "notes")) {
            InstrumentNotes notes;
            notes.from = byteField(n, "from", 0);
            notes.to = byteField(n, "to", 127);
            // byteField lets values up to 255 through, so the MIDI limit of 127 is tested here;
            // checking `to` is enough, as `from` may not exceed it.
            if (notes.from > notes.to || notes.to > 127) throw DescriptionError("notes run from 0 to 127, from <= to");
            for (const json& r : arrayField(n, "regions")) {
                InstrumentRegion region;
                region.cue = keyOf(r.at("cue"));
                region.lowVelocity = byteField(r, "lowVelocity", 0);
                region.highVelocity = byteField(r, "highVelocity", 127);
                region.root = byteField(r, "root", 60);
                // Signed, so byteField cannot read it; the range is checked before the cast to one
                // signed byte.
                const int fine = number<int>(r, "fineTune", 0);
                if (fine < -128 || fine > 127) throw DescriptionError("\"fineTune\" is -128 to 127 cents");
                region.fineTune = static_cast<int8_t>(fine);
                region.gain = byteField(r, "gain", 127);
                notes.regions.push_back(region);
            }
            if (notes.regions.size() > 255) throw DescriptionError("a note range holds at most 255 regions");
            instrument.notes.push_back(std::move(notes));
        }
        instruments.push_back(std::move(instrument));
    }
    return makeInstrumentBankCue(label, instruments);
}

std::vector<uint8_t> build(const json& description, const std::string& baseDir) {
    const json& cues = arrayField(description, "cues");
    if (!cues.is_array()) throw DescriptionError("\"cues\" is a list");
    std::vector<SoundGroupCue> out;
    for (const json& cue : cues) {
        if (!cue.contains("name")) throw DescriptionError("every cue has a \"name\"");
        const std::string label = cue["name"].is_string() ? cue["name"].get<std::string>() : "";
        SoundGroupCue made;
        // The order of these tests decides mixed entries: "midi" comes before "instruments", and
        // "ownGroupFile" counts only without both. Everything else is treated as sampled.
        if (cue.contains("midi")) {
            made = sequenceCue(cue, label, baseDir);
        } else if (cue.contains("instruments")) {
            made = bankCue(cue, label);
        } else if (cue.value("ownGroupFile", false)) {
            made = makeSoundGroupCue(label);
            made.type = 1;
        } else {
            made = sampledCue(cue, label, baseDir);
        }
        // Set for every kind of cue from the name itself, which need not be a string; in that case
        // the label is empty and this key alone identifies the cue.
        made.cueHash = keyOf(cue["name"]);
        made.instanceGroup = cue.contains("instanceGroup") ? keyOf(cue["instanceGroup"]) : hashName("");
        const uint32_t insertion = number<uint32_t>(cue, "insertion", 0);
        if (insertion > 1) throw DescriptionError("\"insertion\" is 0 (after equals) or 1 (before them)");
        made.instanceInsertion = static_cast<uint8_t>(insertion);
        out.push_back(std::move(made));
    }
    return writeSoundGroup(out);
}

} // namespace

std::optional<std::vector<uint8_t>> buildBigrpFile(const json& description, const std::string& baseDir,
                                                   std::string& error) {
    return guardedBuild(&build, description, baseDir, error);
}

} // namespace qordata
