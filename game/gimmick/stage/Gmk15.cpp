/*
 * Decides which stage cells the rewrite object may change and what it writes into them, freezing
 * water or clearing ice. qualifies is the test and rewrite the change, and both work on the chips
 * of the stage scroll, on layers 0 and 7.
 */
#include "game/gimmick/stage/Gmk15.h"

#include <vector>

#include "engine/render/QorScroll.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/framework/sheets/cParamSheet.h"

namespace Gmk15 {

namespace {

// Without a stage scroll the chip reads as 0, which is outside the ranges in qualifies, so no cell
// matches.
uint16_t chipOf(uint32_t layer, int32_t column, int32_t row) {
    const QorScroll* scroll = GmkQuery::stageScroll();
    return scroll != nullptr ? scroll->getChip(layer, column, row) : 0;
}

bool within(uint16_t chip, uint16_t first, uint16_t last) { return chip >= first && chip <= last; }

}  // namespace

uint16_t waterToIce(uint16_t chip) {
    // The converted chips stay within 224 to 230, the range qualifies accepts for breaking: 164
    // gives 224 + 4 % 3 = 225.
    if (within(chip, 160, 174)) return static_cast<uint16_t>(224 + (chip - 160) % 3);
    if (within(chip, 176, 193)) return static_cast<uint16_t>(227 + (chip - 176) % 2);
    if (within(chip, 208, 217)) return static_cast<uint16_t>(229 + (chip - 208) % 2);
    return chip;
}

cGmk15::cGmk15(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBase(position, a, b, c, d, e) {
    // Virtual calls made during cBase's constructor would not reach the overrides of this class,
    // so the start waits until the base is built.
    start();
}

cGmk15::~cGmk15() = default;

bool cGmk15::qualifies(int32_t column, int32_t row) const {
    const uint16_t front = chipOf(0, column, row);
    if (!isFreezing()) return within(front, 224, 230);
    const uint16_t back = chipOf(7, column, row);
    return within(back, 240, 313) || within(back, 160, 217) || within(front, 160, 217);
}

void cGmk15::rewrite(int32_t column, int32_t row) {
    QorScroll* scroll = GmkQuery::stageScroll();
    if (scroll == nullptr) return;
    if (isFreezing()) {
        scroll->setChip(0, column, row, waterToIce(scroll->getChip(0, column, row)));
        // Tested again after layer 0 has changed: front 161 over back 245 becomes 225 over 0,
        // while over back 0 the cell no longer qualifies and layer 7 is left alone.
        if (qualifies(column, row)) scroll->setChip(7, column, row, 0);
        return;
    }
    scroll->setChip(0, column, row, 0);
    breakEffects(column, row, "Set15_01.osb", 2);
}

QorWorkBase::SPtr cGmk15::create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                                 uint32_t e) {
    return QorWorkBase::SPtr(new cGmk15(position, a, b, c, d, e));
}

void registerGmk15ParamSheet() {
    // Kept for the sheet's readers; the rewrite objects use their fixed values.
    std::vector<cParamEntry> entries(3);
    cParamEntry::initInteger(entries[0], "破片数", 2);
    cParamEntry::initInteger(entries[1], "破片間隔セル数", 2);
    cParamEntry::initFloat(entries[2], "書き換え間隔時間", 1.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk15
