#pragma once
// One gameplay tip of the pause screen: its cost line, title and text keys, the picture
// animations of "Hint.osb" and the sub-weapon it is about.
#include <cstdint>
#include <span>

class TipRecord {
public:
    static constexpr uint32_t kCostPerUse = 0;
    static constexpr uint32_t kCostPerSecond = 1;
    static constexpr uint32_t kNoCost = 2;

    uint32_t kind = kNoCost;
    const char* titleKey = "";
    const char* textKey = "";
    uint32_t pictureHash = 0;     // the picture label
    uint32_t pictureInHash = 0;   // the label followed by "_In"
    uint32_t pictureOutHash = 0;  // the label followed by "_Out"
    uint32_t subWeapon = 0;       // 0 none, 1-5

    TipRecord(uint32_t kind, const char* titleKey, const char* textKey, const char* pictureLabel, uint32_t subWeapon);
};

// The tips by id.
constexpr uint32_t kTipCount = 52;
// The id that shows no tip.
constexpr uint32_t kNoTip = kTipCount;

std::span<const TipRecord> getTipTable();
