#include "game/menu/KeyItems.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"

#include <cassert>
#include <cstdio>

namespace KeyItems {

namespace {

constexpr uint32_t kFinalEpisode = 3;
constexpr uint32_t kUltimateType = 2;
constexpr uint32_t kStageCleared = 1u << 1;

uint32_t hashFormatted(const char* format, int32_t index) {
    char text[32];
    std::snprintf(text, sizeof text, format, index + 1);
    return hashName(text);
}

const GameData::cGameData& dataOrCurrent(const GameData::cGameData* data) {
    if (data == nullptr) data = GameData::getCurrentGameData();
    assert(data != nullptr && "a slot must be current");
    return *data;
}

// The game data keeps no word of its own for the sword's two marks: they are the status word
// of stage 0, which no stage route visits.
uint32_t swordWord(const GameData::cGameData& data) { return data.params().stageStatus[0]; }

} // namespace

uint32_t getKeyItemLabel(int32_t index) { return hashFormatted("KeyItem%02d", index); }
uint32_t getKeyItemInLabel(int32_t index) { return hashFormatted("KeyItem%02d_In", index); }
uint32_t getKeyItemOutLabel(int32_t index) { return hashFormatted("KeyItem%02d_Out", index); }

void getPowerUpItemStates(uint8_t (&out)[kRowLength], const GameData::cGameData* data) {
    // Flags 92 and 93 are items the row does not show.
    static constexpr uint32_t kFirstFlags[kRowLength / 2] = {80, 82, 84, 86, 88, 90, 94};
    const GameData::cGameData& game = dataOrCurrent(data);
    for (uint32_t k = 0; k < kRowLength / 2; ++k) {
        out[2 * k] = game.isFlagSet(kFirstFlags[k]) ? 1 : 0;
        out[2 * k + 1] = game.isFlagSet(kFirstFlags[k] + 1) ? 1 : 0;
    }
}

void getProgressMarks(uint8_t (&out)[kRowLength], const GameData::cGameData* data) {
    const GameData::cGameData& game = dataOrCurrent(data);
    const GameData::cGameData::LocalParams& p = game.params();
    for (uint8_t& mark : out) mark = 0;
    for (uint32_t entry = 0; entry < 3; ++entry) out[entry] = game.isFlagSet(98 + entry) ? 1 : 0;
    const bool finalEpisode = p.episode == kFinalEpisode;
    for (uint32_t entry = 3; entry <= 9; ++entry) {
        out[entry] = finalEpisode && (p.stageStatus[entry - 2] & kStageCleared) != 0 ? 1 : 0;
    }
    const uint32_t sword = swordWord(game);
    if (p.optionWord == 0) {
        out[10] = (sword & 1u) != 0 && (sword & 2u) == 0 ? 1 : 0;
        out[11] = (sword & 2u) != 0 ? 1 : 0;
    }
    // The stage and the joined companions are those of the data given, so that a preview of one
    // slot never shows the mark of another.
    bool anyCompanion = false;
    for (uint32_t flag = 65; flag <= 70; ++flag) anyCompanion = anyCompanion || game.isFlagSet(flag);
    if (finalEpisode && p.optionWord != kUltimateType && (p.stage == 10 || p.stage == 11) && !anyCompanion) {
        out[12] = 1;
        out[10] = 0;
        out[11] = 0;
    }
    out[13] = p.optionWord == kUltimateType ? 1 : 0;
}

} // namespace KeyItems
