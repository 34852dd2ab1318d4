#pragma once
// The pieces of music the game knows: 38 entries of eight tracks that play together, track k on
// music player k. A track is a cue of the sound data and the bank word it plays with (sound
// group in the low byte, channel in the next); track k of every entry plays in group k,
// channel 0, so that the eight players never share a group.
#include <array>
#include <cstdint>

constexpr int32_t kMusicCount = 38;
constexpr uint32_t kMusicTracks = 8;

struct cMusicTrack {
    uint32_t cue = 0;   // name hash of the cue
    uint32_t bank = 0;  // sound group | channel << 8
};

struct cMusicEntry {
    std::array<cMusicTrack, kMusicTracks> tracks{};
};

using cMusicTable = std::array<cMusicEntry, kMusicCount>;

// Whether a music id names an entry: 0 to 37.
constexpr bool isMusicId(int32_t id) { return id >= 0 && id < kMusicCount; }

// The table of the given cue hashes, track k of each entry with bank word k.
cMusicTable makeMusicTable(const uint32_t (&cues)[kMusicCount][kMusicTracks]);

// The game's own table, made by the build from the music list that the sound data's music
// cues come from.
const cMusicTable& gameMusicTable();
