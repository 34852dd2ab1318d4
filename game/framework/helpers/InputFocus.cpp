/*
 * Gives each player's input to one work at a time: works are kept in a list per player and the
 * newest entry has the focus. The ForWork queries go through focusedRecord, which returns null for
 * every other work, so they answer false or 0 without the focus. A work takes the focus with
 * addWorkToList, and removeWorkFromList hands it back to the entry before. isDirectionRepeat reads
 * the record directly, past both the focus and the block.
 */
#include "game/framework/helpers/InputFocus.h"

#include <cmath>
#include <list>

#include "engine/core/QorSharedPointer.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/links/cWorkLinks.h"

// Any nonzero value stops the ForWork queries and holdsInputFocus for both players.
uint32_t gPlayerInputBlock = 0;

namespace {

constexpr uint32_t kPlayers = 2;

std::list<QorTWeakPointer<cWork>>& focusList(uint32_t player) {
    static std::list<QorTWeakPointer<cWork>> lists[kPlayers];
    // Not checked here: callers must keep player below kPlayers.
    return lists[player];
}

// The player's record while the work holds the focus and nothing blocks input; else null. A
// dead newest entry holds the focus for nobody until it is removed.
const Input::cPlayerRecord* focusedRecord(const cWork* work, uint32_t player) {
    if (gPlayerInputBlock != 0 || work == nullptr || player >= kPlayers) return nullptr;
    const std::list<QorTWeakPointer<cWork>>& list = focusList(player);
    if (list.empty() || list.back().get() != work) return nullptr;
    return cWorkLinks::input().playerInput(player);
}

// The test on bit comes first because shifting a 32-bit word by 32 or more is undefined.
bool bitOf(uint32_t word, uint32_t bit) { return bit < 32 && ((word >> bit) & 1u) != 0; }

bool repeats(const Input::cPlayerRecord* record, uint32_t direction) {
    if (record == nullptr || direction >= Input::kAxisCount || record->axis[direction] == 0.0f) return false;
    float count = record->axisTimer[direction];
    // True at timer 0, the press itself, then at 30 and every 6 after it. A timer of 36 leaves 6
    // and fires; 38 leaves 8, remainder 2, and does not.
    if (count == 0.0f) return true;
    if (count < 30.0f) return false;
    count -= 30.0f;
    return std::fmod(count, 6.0f) == 0.0f;
}

}  // namespace

void addWorkToList(cWork* work, uint32_t player) {
    // The new entry goes to the back and takes the focus at once. A work added twice is listed
    // twice.
    if (player < kPlayers) focusList(player).emplace_back(work);
}

void removeWorkFromList(cWork* work, uint32_t player) {
    if (player >= kPlayers) return;
    // Drops all entries of the work and also every dead one, so a null work just clears out the
    // dead.
    focusList(player).remove_if([work](const QorTWeakPointer<cWork>& entry) {
        return entry.get() == nullptr || entry.get() == work;
    });
}

void clearWorkLists() {
    for (uint32_t player = 0; player < kPlayers; ++player) focusList(player).clear();
}

bool isInputReadyForWork(const cWork* work, uint32_t player) {
    const Input::cPlayerRecord* record = focusedRecord(work, player);
    return record != nullptr && bitOf(record->axisActiveBits, 0);
}

bool holdsInputFocus(const cWork* work, uint32_t player) { return focusedRecord(work, player) != nullptr; }

bool isButtonHeldForWork(const cWork* work, uint32_t button, uint32_t player) {
    const Input::cPlayerRecord* record = focusedRecord(work, player);
    return record != nullptr && bitOf(record->actionHeldBits, button);
}

bool isButtonTriggeredForWork(const cWork* work, uint32_t button, uint32_t player) {
    const Input::cPlayerRecord* record = focusedRecord(work, player);
    // A press is a held button whose timer is still 0. The kActionCount test guards the timer
    // array, as bitOf alone lets through any bit below 32.
    return record != nullptr && button < Input::kActionCount && bitOf(record->actionHeldBits, button) &&
           record->actionTimer[button] == 0.0f;
}

bool isDirectionPressedForWork(const cWork* work, uint32_t direction, uint32_t player) {
    const Input::cPlayerRecord* record = focusedRecord(work, player);
    return record != nullptr && direction < Input::kAxisCount && record->axis[direction] != 0.0f &&
           record->axisTimer[direction] == 0.0f;
}

bool isButtonRepeatForWork(const cWork* work, uint32_t direction, uint32_t player) {
    return repeats(focusedRecord(work, player), direction);
}

bool isDirectionRepeat(uint32_t direction, uint32_t player) {
    // A player out of range becomes a null record, which repeats answers with false.
    return repeats(player < kPlayers ? cWorkLinks::input().playerInput(player) : nullptr, direction);
}

float getStickAxisForWork(const cWork* work, uint32_t axis, uint32_t player) {
    const Input::cPlayerRecord* record = focusedRecord(work, player);
    if (record == nullptr || axis >= Input::kAxisCount) return 0.0f;
    const float value = record->axis[axis];
    // Turns the analog value into -1, 0 or 1. The bounds are exclusive: 0.6 gives 1, exactly 0.5
    // gives 0.
    if (value > 0.5f) return 1.0f;
    if (value < -0.5f) return -1.0f;
    return 0.0f;
}
