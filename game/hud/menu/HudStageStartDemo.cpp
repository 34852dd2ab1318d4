/*
 * Plays a stage's title card from the current slot and answers one question about the slot's
 * cleared stages. start chooses the frame from player 0's character and costume, then asks
 * stageNameLabel for the picture to hang on the frame. That label is put together from the stage,
 * the episode, the language and two special cases. Without a slot, start does nothing, the label
 * is empty and the query returns false.
 */
#include "game/hud/menu/HudStageStartDemo.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/hud/HudParts.h"

#include <cstdio>

namespace HudStageStartDemo {
namespace {

constexpr uint32_t kCharacterCount = 8;
constexpr uint32_t kSpear = 4;
constexpr const char* kFrames[kCharacterCount] = {
    "StageFrame01_01", "StageFrame02_01", "StageFrame03_01", "StageFrame04_01",
    "StageFrame05_01", "StageFrame06_01", "StageFrame07_01", "StageFrame01_02",
};
// Turns a stage index into the number used in the picture's name. Stages 0, 1, 10, 12 and 13 share
// number 1, and the others use their own index.
constexpr uint32_t kStageNumbers[GameData::kStageCount] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 1, 1};
constexpr uint32_t kEpisodeCount = 5;
constexpr const char* kEpisodes[kEpisodeCount] = {"Ep01", "Ep02", "EpEX", "EpFinal", "Ep01"};
constexpr uint32_t kItemFlag = 97;
constexpr uint32_t kAloneStoryState = 5;

// A character beyond the costume table, or absent system data, counts as costume 0.
uint32_t costumeOf(uint32_t character) {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr && character < SystemData::kCostumeCount ? system->params().costume[character] : 0;
}

bool isJapanese() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system == nullptr || system->params().option.language == 0;
}

} // namespace

cBody::cBody() { frameSeq = createObjSeq("StageFrame.osb", 25, kFramePart); }

cBody::~cBody() = default;

std::string cBody::stageNameLabel() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr) return {};
    const uint32_t episode = slot->getEpisode();
    const uint32_t stage = slot->getStage();
    // A damaged slot names a stage or an episode without a picture: the frame goes without a name.
    if (episode >= kEpisodeCount || stage >= GameData::kStageCount) return {};
    char name[48];
    std::snprintf(name, sizeof name, "StageName%02u_%s_%s", kStageNumbers[stage], kEpisodes[episode],
                  isJapanese() ? "Jp" : "En");
    std::string label = name;
    // The suffixes follow the language: episode 1, stage 9 in Japanese without flag 97 gives
    // "StageName09_Ep02_Jp_NoItem".
    if (episode == 1 && stage == 9 && !slot->isFlagSet(kItemFlag)) label += "_NoItem";
    if (episode == 3 && stage == 11 && getStoryState() == kAloneStoryState) label += "_Only";
    return label;
}

void cBody::start() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr || frameSeq == nullptr) return;
    const uint32_t character = slot->getPlayerCharacter(0);
    // The character indexes kFrames below, so a value of 8 or more ends the call with player
    // unchanged.
    if (character >= kCharacterCount) return;
    const char* frame = character == kSpear && costumeOf(kSpear) == 1 ? "StageFrame05_02" : kFrames[character];
    // The frame plays and player is set before the name is looked up, so a stage without a name
    // picture still shows its frame and gives a caller something to wait on.
    player = frameSeq->play(hashName(frame), &HudParts::mainVariant(), 1, 0.0f);

    const std::string name = stageNameLabel();
    if (name.empty() || !frameSeq->setup) return;
    const uint32_t label = hashName(name.c_str());
    // The label is composed at run time, so it is checked against the sprite's own labels before
    // it is attached.
    if (frameSeq->setup->hasLabel(*frameSeq, label)) {
        frameSeq->attachToNode(hashName("StageName"), hashName("StageFrame.osb"), label, &HudParts::mainVariant(), 0.0f);
    }
}

} // namespace HudStageStartDemo

namespace {

constexpr uint32_t kTemrick = 2;
constexpr uint32_t kStageCleared = 0x2;

} // namespace

// One matching stage is enough. The range check comes before stageStatus is indexed, and only bit
// 0x2 counts: a status of 3 passes and a status of 1 does not.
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
