/*
 * Builds the generators' spawn patterns and answers lookups by pattern number. Small helpers write
 * one step each, pattern() widens the steps into six-word commands under an id, and the finished
 * entries go into the generators' id table. The build has to run before findGntPattern can return
 * any commands.
 */
#include "game/enemy/gnt/GntPatternTable.h"

#include <bit>
#include <initializer_list>

#include "game/framework/work/cGntWork.h"
#include "game/framework/sheets/cIdTable.h"

namespace {

// The pattern steps as they are written down: a position, a spawn, a wait and so on.
struct Step {
    uint32_t kind;
    uint32_t value;
};

Step position(int32_t n) { return {cGntWork::kCmdSetPoint, static_cast<uint32_t>(n)}; }
// The value word carries the bits of the float, not a count: 240 frames are stored as 0x43700000,
// so a reader has to cast the bits back.
Step wait(float frames) { return {cGntWork::kCmdWait, std::bit_cast<uint32_t>(frames)}; }
Step candidate(uint32_t v) { return {cGntWork::kCmdQueueWeight, v}; }
const Step kSpawn{cGntWork::kCmdSpawn, 0};
const Step kAwaitSlot{cGntWork::kCmdWaitForSlot, 0};
const Step kSpawnCandidate{cGntWork::kCmdSpawnWeighted, 0};

IdTableEntry pattern(uint32_t number, std::initializer_list<Step> steps) {
    IdTableEntry entry;
    entry.id = number;
    for (const Step& s : steps) entry.records.push_back(GntCommand{s.kind, s.value, 0, 0, 0, 0});
    return entry;
}

}  // namespace

void buildGntPatternTable() {
    // Pattern 2 spawns four times and waits 85 + 100 + 85 + 130 = 400 frames per round before the
    // manager refills it. Number 7 is present but has no steps, while 11 has no entry, so both
    // yield an empty list.
    const IdTableEntry table[] = {
        pattern(0, {position(0), kSpawn, kAwaitSlot, wait(240)}),
        pattern(1, {wait(0), position(1), kSpawn, wait(105), position(2), kSpawn, wait(120), position(0), kSpawn,
                    wait(120), position(1), kSpawn, wait(105), position(1), kSpawn, wait(120), position(5), kSpawn,
                    wait(150)}),
        pattern(2, {wait(0), position(0), kSpawn, wait(85), position(5), kSpawn, wait(100), position(0), kSpawn,
                    wait(85), position(1), kSpawn, wait(130)}),
        pattern(3, {wait(0), position(1), kSpawn, wait(195), position(2), kSpawn, wait(210), position(3), kSpawn,
                    wait(195), position(1), kSpawn, wait(240)}),
        pattern(4, {position(0), candidate(50), candidate(1050), kSpawnCandidate, wait(120)}),
        pattern(5, {wait(0), position(0), kSpawn, wait(300)}),
        pattern(6, {wait(0), position(0), kSpawn, wait(420)}),
        pattern(7, {}),
        pattern(8, {wait(0), position(0), kSpawn, wait(240)}),
        pattern(9, {wait(120), position(0), kSpawn, wait(120)}),
        pattern(10, {wait(0), position(0), kSpawn, wait(420)}),
        pattern(12, {wait(0), position(0), kSpawn, wait(120)}),
        pattern(13, {wait(0), position(0), kSpawn, wait(300)}),
        pattern(14, {wait(0), position(0), kSpawn, wait(600)}),
    };
    buildIdTable(std::begin(table), std::end(table));
}

const std::vector<GntCommand>& findGntPattern(uint32_t number) { return findIdTable(number); }
