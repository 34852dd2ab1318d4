#pragma once
// The conversations of episode starts and stage clears by talk index, and the text keys of the
// stage names by episode and stage.
#include <cstdint>
#include <map>
#include <vector>

#include "game/framework/talk/TalkLine.h"

// Replaces out by the lines of talk index 0-19; a conversation that ends in a question also
// replaces branches 0 and 1 of the map by its two answers (other keys and other indices leave the
// map alone). Another index empties out and leaves the map.
void getStageTalk(uint32_t index, std::vector<TalkLine>& out, std::map<int32_t, std::vector<TalkLine>>& branches);

// Replaces out by copies of the lines.
void copyTalkLines(const std::vector<TalkLine>& lines, std::vector<TalkLine>& out);

// The text key of a stage's name; null when the stage has none.
const char* getStageNameKey(uint32_t stage, uint32_t episode);
