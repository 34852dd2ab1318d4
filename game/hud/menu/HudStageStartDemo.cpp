#include "game/hud/menu/HudStageStartDemo.h"

#include "game/app/GameData.h"

namespace {

constexpr uint32_t kTemrick = 2;
constexpr uint32_t kStageCleared = 0x2;

} // namespace

bool isTemrickStageCleared() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr) return false;
    GameData::StageCharacterMap map;
    slot->getStageCharacterMap(map);
    for (const auto& [stage, character] : map) {
        if (character != kTemrick || stage >= GameData::kStageCount) continue;
        if ((slot->params().stageStatus[stage] & kStageCleared) != 0) return true;
    }
    return false;
}
