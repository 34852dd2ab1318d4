#pragma once
// The constant tables of the stage-rewind and stage-select screens: the label hashes they play,
// the items each road (stage) of each route holds, the item icons, and the node pairs that lay
// out the rewind screen's rows. Built at compile time; nothing here changes.
#include "engine/core/QorHashName.h"

#include <cstdint>

namespace RoadMapTables {

// A label with its appear and disappear forms.
struct LabelTriple {
    uint32_t idle;
    uint32_t in;
    uint32_t out;
};

constexpr LabelTriple triple(const char* idle, const char* in, const char* out) {
    return {hashNameConst(idle), hashNameConst(in), hashNameConst(out)};
}

// Item index 21 with flag -1 marks an empty place.
inline constexpr int32_t kNoItem = 21;
inline constexpr int32_t kNoFlag = -1;
inline constexpr int32_t kItemCount = 21;
inline constexpr uint32_t kRoadCount = 9;
inline constexpr uint32_t kVariantCount = 5;

struct RoadItems {
    uint8_t present;
    int32_t itemA;
    int32_t flagA;
    int32_t itemB;
    int32_t flagB;

    bool hasSecond() const { return flagA != kNoFlag && flagB != kNoFlag; }
};

// The record of a road (stage number) on a route variant (episode word); null past the table.
const RoadItems* roadItems(uint32_t road, uint32_t variant);
// The icon of an item index below 21.
const LabelTriple& itemLabels(int32_t item);

struct ItemFlag {
    int32_t item;
    int32_t flag;
};
const ItemFlag& itemFlag(uint32_t row);

struct NodePair {
    uint32_t first;
    uint32_t second;
};
// The origin and step nodes of the rewind screen's grid row (0-8).
const NodePair& iconNodePair(uint32_t row);

// The hash of a label numbered in its format ("Map%02d" and the like).
uint32_t numberedLabel(const char* format, int number);

// Road-map labels by road (0-7) and anchors by stage number (0-13, 0 for none).
uint32_t roadLabel(uint32_t road);
uint32_t roadFlashLabel(uint32_t road);
uint32_t anchorLabel(uint32_t stage);

// A face (ids 1-6) of the member the route gives a stage; null for any other id.
const LabelTriple* responsibleFace(uint32_t character);
// A character standing at the base camp (ids 0-7); null for any other id.
const LabelTriple* campCharacter(uint32_t character);

inline constexpr uint32_t kLayoutStageRewind = hashNameConst("Layout_StageRewind");
inline constexpr LabelTriple kBg = triple("Bg", "Bg_In", "Bg_Out");
inline constexpr LabelTriple kStageIcon = triple("StageIcon", "StageIcon_In", "StageIcon_Out");
inline constexpr uint32_t kStageIconSelect = hashNameConst("StageIconIcon_Select");
inline constexpr LabelTriple kBossIcon = triple("BossIcon", "BossIcon_In", "BossIcon_Out");
inline constexpr uint32_t kBossIconSelect = hashNameConst("BossIcon_Select");
inline constexpr LabelTriple kEpisodeFinal =
    triple("RoadMap_EpisodeFinal", "RoadMap_EpisodeFinal_In", "RoadMap_EpisodeFinal_Out");
inline constexpr uint32_t kBaseCamp = hashNameConst("BaseCamp");
inline constexpr uint32_t kBaseCampFlash = hashNameConst("BaseCamp_Flash");
inline constexpr LabelTriple kFaceFrame = triple("FaceFrame", "FaceFrame_In", "FaceFrame_Out");
inline constexpr LabelTriple kItemFrame = triple("ItemFrame", "ItemFrame_In", "ItemFrame_Out");
inline constexpr LabelTriple kClear = triple("Clear", "Clear_In", "Clear_Out");
inline constexpr LabelTriple kBase = triple("Base", "Base_In", "Base_Out");
inline constexpr LabelTriple kFaceQuestion = triple("Face_Question", "Face_Question_In", "Face_Question_Out");

} // namespace RoadMapTables
