#include "game/app/InputManager.h"

#include "engine/app/QorSApplication.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/cConfig.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Input {

namespace {

// Keyboard input codes of the built-in assignment.
constexpr uint32_t kKeyW = 23, kKeyS = 19, kKeyA = 1, kKeyD = 4;
constexpr uint32_t kKeyUp = 30, kKeyDown = 31, kKeyLeft = 28, kKeyRight = 29;

// Pad buttons (indices of the calibration table).
constexpr uint32_t kPadUp = 4, kPadRight = 5, kPadDown = 6, kPadLeft = 7;
constexpr uint32_t kStickLeft = 16, kStickRight = 17, kStickUp = 18, kStickDown = 19;

// Per action: the first player's two keys and the pad button both players share.
struct DefaultAction {
    uint32_t key1, key2, padButton;
};
constexpr DefaultAction kDefaultActions[kActionCount] = {
    {16, 0, 9},   // P, "MENU": pause
    {69, 0, 0},   // Space, "A": jump
    {70, 0, 2},   // left mouse button, "X": attack
    {72, 0, 3},   // right mouse button, "Y": sub-weapon
    {5, 0, 11},   // E, "R"
    {17, 0, 10},  // Q, "L"
    {75, 76, 1},  // both Shift keys, "B": dash
    {79, 80, 8},  // both Alt keys, "VIEW"
    {27, 0, 0},   // Enter, "A": decide
    {36, 0, 1},   // Escape, "B": cancel
};

enum DirectionBit : uint32_t { kUpBit = 1, kDownBit = 2, kLeftBit = 4, kRightBit = 8 };

// A timer counts on from the frame of activation; the largest float means "never active" and
// stays so until the activation restarts it at 0.
void advanceTimer(float& timer, bool wasActive, float step) {
    if (timer != FLT_MAX) timer += step;
    if (!wasActive) timer = 0.0f;
}

float clampUnit(float value) { return std::clamp(value, -1.0f, 1.0f); }

} // namespace

cManager::cManager() { setDefaults(); }

cManager::~cManager() = default;

void cManager::setDefaults() {
    for (int index = 0; index < kPlayerCount; ++index) {
        cPlayerRecord& record = players[index];
        const uint32_t pad = kFirstPad + uint32_t(index);
        for (cDirectionSet& set : record.directionSets) set = cDirectionSet();
        for (auto& action : record.actions) {
            for (cBinding& binding : action) binding = cBinding();
        }
        if (index == 0) {
            record.directionSets[0] = {kKeyboard, kKeyW, kKeyS, kKeyA, kKeyD};
            record.directionSets[1] = {kKeyboard, kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
        }
        record.directionSets[2] = {pad, kPadUp, kPadDown, kPadLeft, kPadRight};
        record.analogue = {pad, 1, 1.0f};
        for (int action = 0; action < kActionCount; ++action) {
            const DefaultAction& assigned = kDefaultActions[action];
            const bool keys = index == 0;
            record.actions[action][0] = {kKeyboard, keys ? assigned.key1 : 0};
            record.actions[action][1] = {kKeyboard, keys ? assigned.key2 : 0};
            record.actions[action][2] = {pad, assigned.padButton};
            record.actions[action][3] = {pad, kButtonUnassigned};
        }
    }
}

uint32_t cManager::calibratedCode(uint32_t button, int player) const {
    // A button outside the calibration table (the "none" of 127, or a wild byte of a loaded
    // assignment) is unassigned; it is never looked up.
    const cConfig* calibration = config.get();
    if (button >= cConfig::kButtonCount || calibration == nullptr || player < 0 || player >= kPlayerCount) {
        return kButtonUnassigned;
    }
    return cConfig::buttonCode(calibration->pads[player], button);
}

bool cManager::isPressed(uint32_t deviceId, uint32_t code, int player) const {
    const bool pad = deviceId >= kFirstPad;
    if (pad) code = calibratedCode(code, player);
    if (deviceId == kKeyboard && code == 0) return false;
    if (pad && code >= kButtonUnassigned) return false;
    const QorSInputEng* input = QorSInputEng::instance();
    if (input == nullptr || code >= QorInputDevice::kCodeCount) return false;
    return input->device(deviceId).current[code] != 0;
}

float cManager::getAxisDirection(int axis, int player) const {
    const float value = players[player].axis[axis];
    if (value > 0.5f) return 1.0f;
    if (value < -0.5f) return -1.0f;
    return 0.0f;
}

bool cManager::isAxisTriggered(int axis, int player) const {
    const cPlayerRecord& record = players[player];
    return record.axis[axis] != 0.0f && record.axisTimer[axis] == 0.0f;
}

bool cManager::isAxisRepeated(int axis, int player) const {
    const cPlayerRecord& record = players[player];
    if (record.axis[axis] == 0.0f) return false;
    float held = record.axisTimer[axis];
    if (held >= 30.0f) {
        // The remainder is exact: what subtracting 6 while it is at least 6 leaves, without a
        // loop whose count grows with the hold.
        held = std::fmod(held - 30.0f, 6.0f);
    }
    return held == 0.0f;
}

bool cManager::isActionTriggered(int action, int player) const {
    const cPlayerRecord& record = players[player];
    return (record.actionHeldBits & (1u << action)) != 0 && record.actionTimer[action] == 0.0f;
}

void cManager::update() {
    if (QorSInputEng::instance() == nullptr) return;
    const QorSApplication* application = QorSApplication::instance();
    const float step = application != nullptr ? application->frameStepScale : 1.0f;
    for (int index = 0; index < kPlayerCount; ++index) updatePlayer(players[index], index, step);
}

void cManager::updatePlayer(cPlayerRecord& record, int player, float step) {
    uint32_t directions = 0;
    for (const cDirectionSet& set : record.directionSets) {
        if (isPressed(set.deviceId, set.up, player)) directions |= kUpBit;
        if (isPressed(set.deviceId, set.down, player)) directions |= kDownBit;
        if (isPressed(set.deviceId, set.left, player)) directions |= kLeftBit;
        if (isPressed(set.deviceId, set.right, player)) directions |= kRightBit;
    }

    // The stick as buttons of the pad of the third set, then the direction bits on top, each
    // step clamped so that stick and d-pad together never go past a full push.
    const uint32_t stickPad = record.directionSets[2].deviceId;
    float x = (isPressed(stickPad, kStickLeft, player) ? -1.0f : 0.0f) + (isPressed(stickPad, kStickRight, player) ? 1.0f : 0.0f);
    float y = (isPressed(stickPad, kStickUp, player) ? 1.0f : 0.0f) + (isPressed(stickPad, kStickDown, player) ? -1.0f : 0.0f);
    if (directions & kUpBit) y = std::min(y + 1.0f, 1.0f);
    if (directions & kDownBit) y = std::max(y - 1.0f, -1.0f);
    if (directions & kLeftBit) x = std::max(x - 1.0f, -1.0f);
    if (directions & kRightBit) x = std::min(x + 1.0f, 1.0f);
    record.axis[0] = x;
    record.axis[1] = y;

    // Analogue values are kept per device as first X, second X, first Y, second Y.
    const cAnalogueSource& source = record.analogue;
    const QorInputDevice& device = QorSInputEng::instance()->device(source.deviceId);
    const bool known = source.stick <= 1;
    record.axis[2] = known ? clampUnit(device.analog[source.stick] * source.scale) : 0.0f;
    record.axis[3] = known ? clampUnit(device.analog[2 + source.stick] * source.scale) : 0.0f;

    for (int axis = 0; axis < kAxisCount; ++axis) {
        const uint32_t bit = 1u << axis;
        if (record.axis[axis] == 0.0f) {
            record.axisActiveBits &= ~bit;
            continue;
        }
        advanceTimer(record.axisTimer[axis], (record.axisActiveBits & bit) != 0, step);
        record.axisActiveBits |= bit;
    }

    for (int action = 0; action < kActionCount; ++action) {
        const uint32_t bit = 1u << action;
        bool held = false;
        for (const cBinding& binding : record.actions[action]) {
            held = held || isPressed(binding.deviceId, binding.code, player);
        }
        if (!held) {
            record.actionHeldBits &= ~bit;
            continue;
        }
        advanceTimer(record.actionTimer[action], (record.actionHeldBits & bit) != 0, step);
        record.actionHeldBits |= bit;
    }
}

} // namespace Input
