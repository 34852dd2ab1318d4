#pragma once
// The choice of the pause screen's tip: a weighted draw among the tips that fit the paused
// player's character, sub-weapon and story position, avoiding the tip shown last.
#include <cstdint>
#include <vector>

struct TipWeight {
    uint32_t id = 0;
    uint32_t weight = 0;
    bool operator==(const TipWeight&) const = default;
};

// The tip chosen last; kNoTip until the first choice.
extern uint32_t gLastTipId;

// The tip id for player 0 or 1; kNoTip when nothing fits.
uint32_t chooseTip(uint32_t player);

// One id of the list drawn by weight; kNoTip for an empty list or one of zero weights.
uint32_t pickWeightedTip(const std::vector<TipWeight>& list);

// Each appends the tips of its character to the list.
void buildTipListKessrin(std::vector<TipWeight>& list);
void buildTipListLuvira(std::vector<TipWeight>& list);
void buildTipListTemrick(std::vector<TipWeight>& list);
void buildTipListDrevan(std::vector<TipWeight>& list);
void buildTipListPalvena(std::vector<TipWeight>& list);
void buildTipListOrvick(std::vector<TipWeight>& list);
void buildTipListPumble(std::vector<TipWeight>& list);
