/*
 * Chooses a tip by filling a weighted list for the situation and drawing from it. chooseTip takes
 * the shooting stage first, then the two-player rescue tip, then the builder of the player's
 * character; builders that depend on the sub-weapon or on flags look those up themselves.
 * gLastTipId carries over between calls so that a repeat is drawn again. The rescue roll and the
 * weighted draws both take numbers from QorRand::game().
 */
#include "game/framework/talk/PauseTips.h"

#include <initializer_list>

#include "engine/core/QorRand.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/talk/TipRecord.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

uint32_t gLastTipId = kNoTip;

namespace {

constexpr uint32_t kShootingStage = 10;
constexpr uint32_t kRescueTip = 51;
constexpr uint32_t kPicks = 16;

// The selected sub-weapon of a character in the current slot; 0 (none) without a slot.
uint32_t subWeaponOf(uint32_t character) {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr ? slot->getSubWeapon(character) : 0;
}

// Sub-weapons 1 to ids.size() give those ids.
void appendSubWeaponTip(std::vector<TipWeight>& list, uint32_t character, std::initializer_list<uint32_t> ids,
                        uint32_t weight) {
    // Counted from 1: with Luvira's {12, 13, 15, 14}, sub-weapon 3 gives tip 15. 0 or a number
    // past the list adds nothing.
    const uint32_t s = subWeaponOf(character);
    if (s >= 1 && s <= ids.size()) list.push_back({ids.begin()[s - 1], weight});
}

void appendAll(std::vector<TipWeight>& list, std::initializer_list<TipWeight> entries) {
    list.insert(list.end(), entries.begin(), entries.end());
}

bool anyCompanionJoined() {
    for (uint32_t flag = 65; flag <= 70; ++flag) {
        if (isGameDataFlagSet(flag)) return true;
    }
    return false;
}

using Builder = void (*)(std::vector<TipWeight>&);

} // namespace

void buildTipListKessrin(std::vector<TipWeight>& list) {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    const uint32_t stage = slot != nullptr ? slot->getStage() : 15;
    const uint32_t modeWord = slot != nullptr ? slot->getModeWord() : 0;
    // Holds while flag 96 is set and flag 97 is not. It picks the second sub-weapon set and adds
    // tip 9; mode word 2 picks that set too but does not add tip 9.
    const bool aPrime = isGameDataFlagSet(96) && !isGameDataFlagSet(97);
    const bool c = stage == 11 && !anyCompanionJoined();
    // Excluding c lets tip 11 replace tip 10 on stage 11 while none of flags 65 to 70 is set.
    const bool b = isGameDataFlagSet(97) && !c;
    const bool a = aPrime || modeWord == 2;
    if (a) {
        appendSubWeaponTip(list, 0, {3, 4, 5}, 4);
    } else {
        appendSubWeaponTip(list, 0, {0, 1, 2}, 4);
    }
    appendAll(list, {{6, 1}, {7, 1}, {8, 1}});
    if (aPrime) list.push_back({9, 2});
    if (b) list.push_back({10, 2});
    if (c) list.push_back({11, 2});
}

void buildTipListLuvira(std::vector<TipWeight>& list) {
    appendSubWeaponTip(list, 1, {12, 13, 15, 14}, 3);
    appendAll(list, {{16, 1}, {17, 1}});
}

void buildTipListTemrick(std::vector<TipWeight>& list) {
    appendSubWeaponTip(list, 2, {18, 19, 20, 21}, 3);
    appendAll(list, {{22, 1}, {23, 1}});
}

void buildTipListDrevan(std::vector<TipWeight>& list) {
    appendAll(list, {{24, 4}, {25, 2}, {26, 2}, {27, 1}, {28, 1}, {29, 1}});
}

void buildTipListPalvena(std::vector<TipWeight>& list) {
    appendSubWeaponTip(list, 4, {30, 31, 33, 34, 32}, 3);
    appendAll(list, {{35, 1}, {36, 1}});
}

void buildTipListOrvick(std::vector<TipWeight>& list) {
    appendSubWeaponTip(list, 5, {38, 39, 40, 41}, 3);
    appendAll(list, {{42, 1}, {43, 1}, {44, 1}});
}

void buildTipListPumble(std::vector<TipWeight>& list) {
    appendAll(list, {{45, 3}, {46, 1}, {47, 1}, {48, 1}});
}

uint32_t pickWeightedTip(const std::vector<TipWeight>& list) {
    if (list.empty()) return kNoTip;
    uint32_t total = 0;
    for (const TipWeight& entry : list) total += entry.weight;
    uint32_t r = QorRand::game().next();
    // A zero total skips the modulo, which would divide by zero; no r is below a weight of 0, so
    // the loop then falls through to kNoTip.
    if (total != 0) r %= total;
    for (const TipWeight& entry : list) {
        // Drevan's weights 4, 2, 2, 1, 1, 1 total 11: r = 5 passes the 4 of tip 24, leaves 1, and
        // 1 < 2 picks tip 25.
        if (r < entry.weight) return entry.id;
        r -= entry.weight;
    }
    return kNoTip;
}

uint32_t chooseTip(uint32_t player) {
    // By character id; the second sword user reads the first character's tips.
    static const Builder builders[8] = {buildTipListKessrin, buildTipListLuvira, buildTipListTemrick,
                                        buildTipListDrevan,  buildTipListPalvena, buildTipListOrvick,
                                        buildTipListPumble,  buildTipListKessrin};
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    std::vector<TipWeight> list;
    if (slot != nullptr && slot->getStage() == kShootingStage) {
        appendAll(list, {{49, 1}, {50, 1}});
    } else {
        if (cWorkLinks::gameManager().playerCount() >= 2) {
            const uint32_t r = QorRand::game().next();
            const bool waiting0 = cWorkLinks::players().isPlayerInHyoutan(0);
            const bool waiting1 = cWorkLinks::players().isPlayerInHyoutan(1);
            // Taken for 10 remainders in 100, or whenever either query answers true. This return
            // neither checks nor sets gLastTipId, so the rescue tip can come twice running.
            if (r % 100 < 10 || waiting0 || waiting1) return kRescueTip;
        }
        if (slot != nullptr && player < 2) {
            // A player without a character (0xff) has no builder: nothing fits.
            const uint32_t character = slot->getPlayerCharacter(player);
            if (character < 8) builders[character](list);
        }
    }
    uint32_t id = kNoTip;
    // Up to 16 draws to get away from the last tip. With an empty list pickWeightedTip returns
    // kNoTip without taking a random number.
    for (uint32_t pick = 0; pick < kPicks; ++pick) {
        id = pickWeightedTip(list);
        if (id != gLastTipId) {
            gLastTipId = id;
            return id;
        }
    }
    // Reached when the 16 draws all repeated the last tip; it is given again, and gLastTipId
    // already holds it.
    return id;
}
