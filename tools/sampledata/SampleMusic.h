#pragma once
// The music cues: one list in the data folder (data/sound/music.txt) names the eight track cues
// of each of the 38 pieces of music. The sound groups of the tree take their tones from it, and
// the game's music table is generated from it, so that the two cannot drift apart.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sampledata {

constexpr size_t kMusicCount = 38;
constexpr size_t kMusicTracks = 8;
constexpr const char* kMusicListName = "sound/music.txt";

using MusicList = std::vector<std::array<std::string, kMusicTracks>>;

// Reads the list: one line a piece of music, "ID NAME0 ... NAME7", ids 0 to 37 in order; "#"
// starts a comment. Nothing, with the reason in error, for a list that is not whole, names a
// cue twice, or holds two names of one hash.
std::optional<MusicList> readMusicList(const std::string& path, std::string& error);

// Turns "music": [ID, ...] of a sound-group description into one looping tone per track, under
// the cue names of the list (track k a little higher than track k - 1); an entry
// {"id": ID, "seconds": S} gives a piece that plays S seconds once and ends.
bool addMusicCues(nlohmann::json& description, const MusicList& music, std::string& error);

// The source of the game's music table: a header declaring kMusicTableCues[38][8], the name
// hashes of the track cues; track k plays with bank word k (sound group k, channel 0).
std::string musicTableHeader(const MusicList& music);

} // namespace sampledata
