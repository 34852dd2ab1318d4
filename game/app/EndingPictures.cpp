/*
 * Answers from the current slot's flags and the system data what an ending picture should show,
 * and switches the companions' nodes to match.
 */
#include "game/app/EndingPictures.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/SlotQueries.h"

#include <cstdint>

namespace EndingPictures {

namespace {
constexpr uint32_t kSecondPlayerFlag = 71;
constexpr uint32_t kCostumeCharacter = 4;

struct NodeFlag {
    const char* node;
    uint32_t flag;
};
// Each flag is 64 plus the character's number: "Drevan" is character 3, flag 67. Flag 71 is also
// the one hasSecondPlayer reads.
constexpr NodeFlag kCompanionNodes[] = {{"Luvira", 65}, {"Temrick", 66}, {"Drevan", 67}, {"Palvena", 68},
                                        {"Orvack", 69}, {"Pumble", 70},  {"Kessrane", 71}};
} // namespace

bool hasSecondPlayer() { return isGameDataFlagSet(kSecondPlayerFlag); }

bool wearsBackerCostume() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr && system->params().costume[kCostumeCharacter] == 1;
}

// Writes both 1 and 0, so a repeated call also hides a companion whose flag has since been
// cleared.
void showJoinedCompanions(QorObjSeq& picture) {
    for (const NodeFlag& entry : kCompanionNodes) {
        if (QorObjSeq::QorNode* node = picture.findNode(hashName(entry.node))) {
            node->visible = isGameDataFlagSet(entry.flag) ? 1 : 0;
        }
    }
}

} // namespace EndingPictures
