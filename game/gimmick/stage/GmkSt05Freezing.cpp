/*
 * Supplies the stage-5 rules for a cell rewrite: which cells may change and what they change into.
 * qualifies and rewrite are the two hooks for the base class, and both branch on isFreezing. The
 * water itself is on layer 7, and a few chips of layer 0 change along with it.
 */
#include "game/gimmick/stage/GmkSt05Freezing.h"

#include "engine/render/QorScroll.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkSt05Freezing {

namespace {

bool within(uint32_t chip, uint32_t first, uint32_t last) { return chip >= first && chip <= last; }

// A family of seven runs of period chips from first, each run j-th chip becoming ice + j.
bool family(uint32_t chip, uint32_t first, uint32_t period, uint32_t runs, uint32_t ice, uint16_t& out) {
    // The runs cover period * runs chips, and the remainder finds the place within a run. Chip 345
    // in the family from 336 with period 4 gives (345 - 336) % 4 = 1, so it becomes 610 + 1 = 611.
    if (chip < first || chip >= first + period * runs) return false;
    out = static_cast<uint16_t>(ice + (chip - first) % period);
    return true;
}

}  // namespace

// Chips outside the families and special cases become 592, the general ice chip. The eighth chip
// of each run from 561 also ends there: 568 gives a remainder of 7 and fails the test, while 570
// gives 1 and becomes 594.
uint16_t waterToIce(uint16_t chip) {
    uint16_t out = 592;
    if (family(chip, 320, 2, 7, 608, out) || family(chip, 336, 4, 7, 610, out) || family(chip, 368, 6, 7, 614, out) ||
        family(chip, 416, 4, 7, 620, out) || family(chip, 448, 6, 7, 624, out) || family(chip, 496, 8, 7, 630, out)) {
        return out;
    }
    if (chip == 559) return 638;
    // Runs of eight chips of which the first seven freeze.
    if (chip >= 561 && chip < 561 + 32 && (chip - 561) % 8 < 7) return static_cast<uint16_t>(593 + (chip - 561) % 8);
    return 592;
}

cGmkSt05Freezing::cGmkSt05Freezing(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBase(position, a, b, c, d, e) {
    // By now the object is a cGmkSt05Freezing, so a virtual call made during start() reaches the
    // overrides below.
    start();
}

cGmkSt05Freezing::~cGmkSt05Freezing() = default;

bool cGmkSt05Freezing::qualifies(int32_t column, int32_t row) const {
    const QorScroll* scroll = GmkQuery::stageScroll();
    const uint16_t back = scroll != nullptr ? scroll->getChip(7, column, row) : 0;
    // The ice ranges tested below cover each result of waterToIce, so frozen water can be broken,
    // and they lie outside the water range, so ice does not freeze twice. Without a scroll the
    // chip counts as 0, which fits neither.
    if (isFreezing()) return within(back, 320, 591);
    return within(back, 592, 599) || within(back, 608, 638);
}

void cGmkSt05Freezing::rewrite(int32_t column, int32_t row) {
    QorScroll* scroll = GmkQuery::stageScroll();
    if (scroll == nullptr) return;
    const uint16_t front = scroll->getChip(0, column, row);
    if (isFreezing()) {
        if (front == 605) scroll->setChip(0, column, row, 606);
        scroll->setChip(7, column, row, waterToIce(scroll->getChip(7, column, row)));
        return;
    }
    if (front == 606) scroll->setChip(0, column, row, 607);
    // Chip 0 is neither water nor ice, so a broken cell no longer qualifies for either mode.
    scroll->setChip(7, column, row, 0);
    breakEffects(column, row, "Set19_01.osb", 1);
}

QorWorkBase::SPtr cGmkSt05Freezing::create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c,
                                           int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmkSt05Freezing(position, a, b, c, d, e));
}

}  // namespace GmkSt05Freezing
