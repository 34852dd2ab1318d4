/*
 * Writes a Standard MIDI File from JSON. Each track's events are encoded one by one, prefixed with
 * the ticks since the previous event, optionally shortened by running status, and wrapped in a
 * chunk whose length is known only once its body is complete. Bad values throw from deep inside
 * the encoders, and the public function turns that into an error text.
 */
#include "tools/QordataMidi.h"

namespace qordata {
namespace {

// Splits the value into 7-bit groups, lowest first, then writes them highest first with the top
// bit set on all but the last. 480 is 3 * 128 + 96 and becomes 83 60. The do loop makes 0 one zero
// byte, and five groups hold any 32-bit value.
void putQuantity(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[5];
    int count = 0;
    do {
        bytes[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 5);
    while (count > 0) {
        --count;
        out.push_back(static_cast<uint8_t>(bytes[count] | (count > 0 ? 0x80 : 0)));
    }
}

// Highest byte first, unlike the little-endian blocks of the other writers: 480 in 2 bytes is 01
// E0.
void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint8_t dataByte(const json& values, size_t index, const char* what) {
    if (!values.is_array() || index >= values.size()) throw DescriptionError(std::string(what) + " needs more values");
    const int v = values[index].get<int>();
    if (v < 0 || v > 127) throw DescriptionError(std::string(what) + " values are 0 to 127");
    return static_cast<uint8_t>(v);
}

uint8_t channelOf(const json& values, const char* what) {
    // A missing channel becomes -1, so that it fails the same range check as a bad one.
    const int channel = values.is_array() && !values.empty() ? values[0].get<int>() : -1;
    if (channel < 0 || channel > 15) throw DescriptionError(std::string(what) + ": the channel is 0 to 15");
    return static_cast<uint8_t>(channel);
}

// The event's bytes after its delta time.
std::vector<uint8_t> eventBytes(const json& event) {
    // The keys are tried in this order and the first one present decides; further event keys in
    // the same object are ignored.
    if (event.contains("noteOn")) {
        const json& v = event["noteOn"];
        return {static_cast<uint8_t>(0x90 | channelOf(v, "noteOn")), dataByte(v, 1, "noteOn"), dataByte(v, 2, "noteOn")};
    }
    if (event.contains("noteOff")) {
        const json& v = event["noteOff"];
        const uint8_t velocity = v.size() > 2 ? dataByte(v, 2, "noteOff") : 64;
        return {static_cast<uint8_t>(0x80 | channelOf(v, "noteOff")), dataByte(v, 1, "noteOff"), velocity};
    }
    if (event.contains("control")) {
        const json& v = event["control"];
        return {static_cast<uint8_t>(0xB0 | channelOf(v, "control")), dataByte(v, 1, "control"), dataByte(v, 2, "control")};
    }
    if (event.contains("program")) {
        const json& v = event["program"];
        return {static_cast<uint8_t>(0xC0 | channelOf(v, "program")), dataByte(v, 1, "program")};
    }
    if (event.contains("bend")) {
        const json& v = event["bend"];
        const int bend = v.size() > 1 ? v[1].get<int>() : 0;
        if (bend < -8192 || bend > 8191) throw DescriptionError("bend is -8192 to 8191");
        // Shifts the range to 0 to 16383, which fills two 7-bit data bytes, low one first. A
        // centred bend of 0 becomes 8192 and is stored as 00 40.
        const uint32_t raw = static_cast<uint32_t>(bend + 8192);
        return {static_cast<uint8_t>(0xE0 | channelOf(v, "bend")), static_cast<uint8_t>(raw & 0x7F),
                static_cast<uint8_t>(raw >> 7)};
    }
    if (event.contains("tempo")) {
        const uint32_t tempo = event["tempo"].get<uint32_t>();
        if (tempo == 0 || tempo > 0xFFFFFF) throw DescriptionError("tempo is 1 to 16777215 microseconds");
        // A meta event with a 3-byte length: 500000 microseconds per quarter note is stored as 07
        // A1 20.
        return {0xFF, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8),
                static_cast<uint8_t>(tempo)};
    }
    if (event.contains("marker")) {
        const std::string text = event["marker"].get<std::string>();
        // Up to 127 the length is a single byte, so it needs no putQuantity.
        if (text.size() > 127) throw DescriptionError("a marker holds at most 127 bytes");
        std::vector<uint8_t> out = {0xFF, 0x06, static_cast<uint8_t>(text.size())};
        out.insert(out.end(), text.begin(), text.end());
        return out;
    }
    if (event.contains("bytes")) return event["bytes"].get<std::vector<uint8_t>>();
    throw DescriptionError("an event is one of noteOn, noteOff, control, program, bend, tempo, marker, bytes");
}

std::vector<uint8_t> trackChunk(const json& events, bool runningStatus) {
    if (!events.is_array()) throw DescriptionError("a track is a list of events");
    std::vector<uint8_t> body;
    uint32_t lastTick = 0;
    uint8_t status = 0;
    for (const json& event : events) {
        // An event without a tick falls on the previous event's tick and gets a delta of 0.
        const uint32_t tick = number<uint32_t>(event, "tick", lastTick);
        if (tick < lastTick) throw DescriptionError("events of a track are in tick order");
        std::vector<uint8_t> bytes = eventBytes(event);
        putQuantity(body, tick - lastTick);
        lastTick = tick;
        if (bytes.empty()) throw DescriptionError("an event has at least one byte");
        // Decided before the status byte may be removed, since afterwards the first byte is a data
        // byte.
        const bool channelEvent = bytes[0] >= 0x80 && bytes[0] < 0xF0;
        // After 90 3C 40, a second note 90 3E 40 is stored as 3E 40, because the reader repeats
        // the last status.
        if (runningStatus && channelEvent && bytes[0] == status) bytes.erase(bytes.begin());
        // When the status byte was just removed, the first byte is below 0x80 and the remembered
        // status stays. The empty test covers a raw event that was nothing but its status byte.
        if (channelEvent) status = bytes.empty() ? status : (bytes[0] >= 0x80 ? bytes[0] : status);
        // A system or meta event ends the running status: the next channel event has its own.
        else if (bytes[0] >= 0xF0) status = 0;
        body.insert(body.end(), bytes.begin(), bytes.end());
    }
    // The end-of-track event with a delta of 0, which every track must close with.
    const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
    body.insert(body.end(), end.begin(), end.end());
    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    // The length counts the body only, not the 8 bytes of chunk name and length.
    putBig(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

} // namespace

std::optional<std::vector<uint8_t>> buildMidiFile(const json& description, std::string& error) {
    try {
        const uint32_t division = number<uint32_t>(description, "division", 480);
        // The top bit of this 16-bit field would select time-code units instead of ticks per
        // quarter note, so it must stay clear.
        if (division == 0 || division > 0x7FFF) throw DescriptionError("division is 1 to 32767 ticks per quarter note");
        const json& tracks = arrayField(description, "tracks");
        if (!tracks.is_array() || tracks.empty() || tracks.size() > 0xFFFF) {
            throw DescriptionError("\"tracks\" is a list of 1 to 65535 tracks");
        }
        const bool runningStatus = description.value("runningStatus", false);
        // The header chunk: a length of 6, then format 1, in which the tracks play together.
        std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
        putBig(out, static_cast<uint32_t>(tracks.size()), 2);
        putBig(out, division, 2);
        for (const json& track : tracks) {
            const std::vector<uint8_t> chunk = trackChunk(track, runningStatus);
            out.insert(out.end(), chunk.begin(), chunk.end());
        }
        return out;
    } catch (const DescriptionError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

} // namespace qordata
