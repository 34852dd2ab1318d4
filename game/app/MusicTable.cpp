/*
 * Builds the music table from the built-in cues on the first call and returns that same table
 * afterwards.
 */
#include "game/app/MusicTable.h"

#include "game/app/MusicTableData.h"

cMusicTable makeMusicTable(const uint32_t (&cues)[kMusicCount][kMusicTracks]) {
    cMusicTable table;
    for (int32_t id = 0; id < kMusicCount; ++id) {
        // Track 3 gets bank 3: group 3, channel 0.
        for (uint32_t k = 0; k < kMusicTracks; ++k) table[id].tracks[k] = cMusicTrack{cues[id][k], k};
    }
    return table;
}

const cMusicTable& gameMusicTable() {
    static const cMusicTable table = makeMusicTable(kMusicTableCues);
    return table;
}
