// The input manager over scripted keyboard states and pad records, frame by frame.
#include "GameAppFixture.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <cfloat>
#include <functional>
#include <vector>

namespace {

// Keyboard input codes and pad input codes (of the default calibration) the cases hold.
constexpr uint32_t kSpace = 69, kKeyD = 4, kKeyW = 23, kRight = 29, kLeft = 28;
constexpr uint32_t kPadStickLeft = 32, kPadStickDown = 35, kPadHatLeft = 47;

// One frame of scripted input. The test copies all three parts into the devices before each frame,
// so an empty part means released, not unchanged.
struct Held {
    std::set<uint32_t> keys;
    std::set<uint32_t> pad;  // input codes of pad 16
    // In the order that onSticks fills: first stick X, second stick X, first stick Y, second stick
    // Y.
    float analog[4] = {0, 0, 0, 0};
};

// A row pairs one scripted run with one number read after each frame. frames and expected must
// have equal length, because the loop indexes both with the same counter.
struct FrameCase {
    const char* name;
    std::vector<Held> frames;
    std::function<float(const Input::cManager&)> probe;
    std::vector<float> expected;  // the probe after each frame
    // The two scales come last with defaults, so most rows can stop after expected. A row that
    // needs the analogue scale must still write the frame-step scale in front of it, as in "1.0f,
    // 2.0f".
    float frameStepScale = 1.0f;
    float analogueScale = 1.0f;
};

// Moves the action's bit down to bit 0 and returns it as 0 or 1, in the float that a probe has to
// return.
float heldBit(const Input::cManager& m, int action) { return float((m.player(0).actionHeldBits >> action) & 1u); }

std::vector<Held> repeated(const Held& held, int count) { return std::vector<Held>(size_t(count), held); }

// Builds the expected list of a long run from its few true frames: trueIn(40, {0, 30, 36}) is 40
// zeros with a 1 at those three indices. The frame numbers count from 0 and must be below count,
// since operator[] does not check them.
std::vector<float> trueIn(int count, std::initializer_list<int> frames) {
    std::vector<float> values(size_t(count), 0.0f);
    for (int frame : frames) values[size_t(frame)] = 1.0f;
    return values;
}

Held onKeys(std::set<uint32_t> keys) { return Held{std::move(keys), {}, {0, 0, 0, 0}}; }
Held onPad(std::set<uint32_t> codes) { return Held{{}, std::move(codes), {0, 0, 0, 0}}; }
// The X values of both sticks come before the Y values, so the second stick is the second and
// fourth argument.
Held onSticks(float firstX, float secondX, float firstY, float secondY) {
    return Held{{}, {}, {firstX, secondX, firstY, secondY}};
}

const Held kNothing = onKeys({});
const Held kSpaceHeld = onKeys({kSpace});

// Each row reads player 0. Some probes fold two values into one number. The released direction
// gives timer * 10 + axis: 0 * 10 + 1 = 1, then 1 * 10 + 1 = 11, then 1 * 10 + 0 = 10 once the key
// is up. The clamp row subtracts Y from X: 0.75 * 2 and -0.75 * 2 are cut to 1 and -1, which makes
// 2. The smaller of the two start timers can equal FLT_MAX only if neither lies below it.
std::vector<FrameCase> frameCases() {
    return {
        {"Space held for three frames sets action 1's held bit in each",
         {kSpaceHeld, kSpaceHeld, kSpaceHeld, kNothing}, [](const auto& m) { return heldBit(m, 1); }, {1, 1, 1, 0}},
        {"Space held for three frames triggers action 1 in the first only",
         {kSpaceHeld, kSpaceHeld, kSpaceHeld, kNothing},
         [](const auto& m) { return float(m.isActionTriggered(1, 0)); }, {1, 0, 0, 0}},
        {"Right with D gives X = 1", {onKeys({kRight, kKeyD})}, [](const auto& m) { return m.player(0).axis[0]; }, {1}},
        {"Left with Right gives X = 0", {onKeys({kLeft, kRight})}, [](const auto& m) { return m.player(0).axis[0]; }, {0}},
        {"the stick pushed left with the d-pad left gives X = -1", {onPad({kPadStickLeft, kPadHatLeft})},
         [](const auto& m) { return m.player(0).axis[0]; }, {-1}},
        {"W with the stick pushed down gives Y = 0", {Held{{kKeyW}, {kPadStickDown}, {0, 0, 0, 0}}},
         [](const auto& m) { return m.player(0).axis[1]; }, {0}},
        {"a direction held for 40 frames repeats in hold frames 0, 30 and 36", repeated(onKeys({kKeyD}), 40),
         [](const auto& m) { return float(m.isAxisRepeated(0, 0)); }, trueIn(40, {0, 30, 36})},
        {"a direction triggers in its first frame only", repeated(onKeys({kKeyD}), 3),
         [](const auto& m) { return float(m.isAxisTriggered(0, 0)); }, {1, 0, 0}},
        {"analogue X is the second stick's X value times the scale",
         {onSticks(0.9f, 0.25f, 0.9f, -0.5f)}, [](const auto& m) { return m.player(0).axis[2]; }, {0.5f},
         1.0f, 2.0f},
        {"analogue Y is the second stick's Y value times the scale",
         {onSticks(0.9f, 0.25f, 0.9f, -0.375f)}, [](const auto& m) { return m.player(0).axis[3]; }, {-0.75f},
         1.0f, 2.0f},
        {"analogue values are clamped to -1 ... 1", {onSticks(0, 0.75f, 0, -0.75f)},
         [](const auto& m) { return m.player(0).axis[2] - m.player(0).axis[3]; }, {2}, 1.0f, 2.0f},
        {"at a frame-step scale of 0.5 a held action's timer reads 0, 0.5, 1.0", repeated(kSpaceHeld, 3),
         [](const auto& m) { return m.player(0).actionTimer[1]; }, {0, 0.5f, 1.0f}, 0.5f},
        {"a released action keeps its timer", {kSpaceHeld, kSpaceHeld, kSpaceHeld, kNothing, kNothing},
         [](const auto& m) { return m.player(0).actionTimer[1]; }, {0, 1, 2, 2, 2}},
        {"a new press starts the timer at 0 again", {kSpaceHeld, kSpaceHeld, kNothing, kSpaceHeld},
         [](const auto& m) { return m.player(0).actionTimer[1]; }, {0, 1, 1, 0}},
        {"action and axis timers start at the largest float", {kNothing},
         [](const auto& m) { return std::min(m.player(0).actionTimer[1], m.player(0).axisTimer[0]); }, {FLT_MAX}},
        {"a released direction keeps its timer and reads 0", {onKeys({kKeyD}), onKeys({kKeyD}), kNothing},
         [](const auto& m) { return m.player(0).axisTimer[0] * 10 + m.player(0).axis[0]; }, {1, 11, 10}},
    };
}

using InputManagerTest = GameAppFixture;

TEST_F(InputManagerTest, ScriptedFramesGiveThePlayerRecords) {
    for (const FrameCase& c : frameCases()) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh manager. Timers, held bits and trigger state from the case
        // before would otherwise leak into its first frame.
        delete manager;
        manager = new Input::cManager();
        // A new manager has to be handed the calibration, since pad buttons read as released
        // without one.
        manager->config = config;
        manager->players[0].analogue.scale = c.analogueScale;
        // Set for each case, including those at 1.0, because the scale is not part of the manager:
        // the row at 0.5 would otherwise slow the timers of the rows after it.
        setFrameStepScale(c.frameStepScale);
        // An ASSERT, because expected[index] below is unchecked. A mismatch ends the whole test
        // and not just this row.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        for (size_t index = 0; index < c.frames.size(); ++index) {
            const Held& held = c.frames[index];
            keys = held.keys;
            QorInputDevice& pad16 = pad(16);
            // The pad record outlives the frame, so a code held in the frame before would stay
            // pressed without this.
            std::fill(std::begin(pad16.current), std::end(pad16.current), 0);
            for (uint32_t code : held.pad) pad16.current[code] = 1;
            std::copy(std::begin(held.analog), std::end(held.analog), pad16.analog);
            frame();
            // Exact comparison works here because the expected values are whole numbers or binary
            // fractions such as 0.25 * 2 = 0.5.
            EXPECT_EQ(c.probe(*manager), c.expected[index]) << "frame " << index;
        }
    }
}

// The device records are set up so that a refused code would find a pressed input if it were
// looked up after all. A false result therefore comes from the refusal and not from an idle
// button.
TEST_F(InputManagerTest, PadButtonsGoThroughTheirPlayersCalibrationAndWildCodesNeverPress) {
    input().addDevice(5, QorKEMString("Other"));
    pad(5).current[40] = 1;
    pad(16).current[3] = 1;    // what a look-up past the calibration table would find
    // Held so that taking 127 for a real input would read as pressed.
    pad(16).current[127] = 1;
    pad(17).current[5] = 1;
    config->pads[0].buttons[1] = cConfig::kUnassigned;
    // Input 3 is held on pad 16, so codes 24 and 127 would both read as pressed if the table were
    // used for them.
    config->pads[0].buttons[24] = 3;
    config->pads[0].buttons[127] = 3;
    // Pad 17 holds input 5, so button 0 is pressed through the second calibration: 0 becomes 5.
    // The first calibration is left alone at button 0.
    config->pads[1].buttons[0] = 5;  // player 2's "A" is its pad's input 5
    // The keyboard's input 0 is down as well, which shows that code 0 is refused rather than
    // merely released.
    input().findDevice(0)->current[0] = 1;

    // device, code and player are the arguments of isPressed in that order. The player picks the
    // calibration and not the device: the first two rows ask pad 17 for the same button and differ
    // in the player alone.
    struct Row {
        const char* name;
        uint32_t device, code;
        int player;
        bool pressed;
    } rows[] = {
        {"player 2's button goes through the second calibration", 17, 0, 1, true},
        {"player 1's same button goes through the first", 17, 0, 0, false},
        {"a button calibrated 127", 16, 1, 0, false},
        {"the none of the fourth binding, 127", 16, 127, 0, false},
        {"a button index past the calibration table", 16, 24, 0, false},
        {"a button of an unplugged pad", 18, 0, 0, false},
        {"keyboard code 0", 0, 0, 0, false},
        {"a keyboard code of 128 or more", 0, 128, 0, false},
        {"device 5 reads its code unchanged", 5, 40, 0, true},
        {"device 5 with a code of 128 or more", 5, 200, 0, false},
    };
    for (const Row& row : rows) EXPECT_EQ(manager->isPressed(row.device, row.code, row.player), row.pressed) << row.name;

    // The query below is the one that gave true in the first row, so the missing calibration is
    // the sole difference.
    manager->config.reset();
    EXPECT_FALSE(manager->isPressed(17, 0, 1)) << "no calibration, no pad buttons";
}

TEST_F(InputManagerTest, AnUnpluggedPadsBindingsNeverHold) {
    // A new manager starts with the built-in assignment, so just the device ids need changing
    // below.
    delete manager;
    manager = new Input::cManager();
    manager->config = config;
    // Player 2's pad 17 becomes a pad that was never found.
    for (auto& action : manager->players[1].actions) {
        // The codes stay as they were. All four bindings of an action move to device 30, the
        // keyboard ones too.
        for (Input::cBinding& binding : action) binding.deviceId = 30;
    }
    // Set 2 is the pad's. Player 2's other sets name keyboard code 0, which does not press, so
    // they need no change.
    manager->players[1].directionSets[2].deviceId = 30;
    manager->players[1].analogue.deviceId = 30;
    frame();
    EXPECT_EQ(manager->player(1).actionHeldBits, 0u);
    EXPECT_EQ(manager->player(1).axisActiveBits, 0u);
}

// Every field is first filled with a value that differs from the built-in one, so a field that
// setDefaults skips shows up in the checks, as does one that it should have left.
TEST_F(InputManagerTest, SetDefaultsWritesTheBuiltInAssignmentAndLeavesWhatWasRead) {
    for (Input::cPlayerRecord& record : manager->players) {
        record = Input::cPlayerRecord();
        // These five lines are the state read from the devices, which must come through
        // setDefaults unchanged.
        record.axisActiveBits = 5;
        record.actionHeldBits = 9;
        record.axis[1] = 0.25f;
        record.axisTimer[2] = 7;
        record.actionTimer[3] = 11;
        // Five different numbers, so that a field left unwritten can be told apart from its
        // neighbours.
        for (auto& set : record.directionSets) set = {99, 98, 97, 96, 95};
        record.analogue = {99, 0, 3.0f};
        for (auto& action : record.actions) {
            for (Input::cBinding& binding : action) binding = {99, 99};
        }
    }
    manager->setDefaults();

    // First key of each action for player 1. Index 1 is 69, the Space code that the frame cases
    // hold for action 1.
    const uint32_t keys1[10] = {16, 69, 70, 72, 5, 17, 75, 79, 27, 36};
    // Only actions 6 and 7 have a second key. The zeros mean no key, as code 0 does not press.
    const uint32_t keys2[10] = {0, 0, 0, 0, 0, 0, 76, 80, 0, 0};
    // Both players share these pad buttons. Their bindings differ in the device id, 16 or 17.
    const uint32_t buttons[10] = {9, 0, 2, 3, 11, 10, 1, 8, 0, 1};
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const Input::cPlayerRecord& record = manager->player(player);
        const uint32_t padId = 16 + uint32_t(player);
        // Compares the whole set at once, in the order device, up, down, left, right, so a failure
        // prints all five numbers.
        auto expectSet = [](const Input::cDirectionSet& set, std::vector<uint32_t> expected) {
            EXPECT_EQ((std::vector<uint32_t>{set.deviceId, set.up, set.down, set.left, set.right}), expected);
        };
        // 23 and 4 are the W and D codes from the top of the file, as up and right. Player 2 gets
        // no keyboard directions.
        expectSet(record.directionSets[0], player == 0 ? std::vector<uint32_t>{0, 23, 19, 1, 4}
                                                       : std::vector<uint32_t>{0, 0, 0, 0, 0});
        expectSet(record.directionSets[1], player == 0 ? std::vector<uint32_t>{0, 30, 31, 28, 29}
                                                       : std::vector<uint32_t>{0, 0, 0, 0, 0});
        expectSet(record.directionSets[2], {padId, 4, 6, 7, 5});
        expectSet(record.directionSets[3], {0, 0, 0, 0, 0});
        EXPECT_EQ(record.analogue.deviceId, padId);
        EXPECT_EQ(record.analogue.stick, 1u);
        EXPECT_EQ(record.analogue.scale, 1.0f);
        for (int action = 0; action < 10; ++action) {
            SCOPED_TRACE(action);
            const auto& bindings = record.actions[action];
            EXPECT_EQ(bindings[0].deviceId, 0u);
            EXPECT_EQ(bindings[0].code, player == 0 ? keys1[action] : 0u);
            EXPECT_EQ(bindings[1].deviceId, 0u);
            EXPECT_EQ(bindings[1].code, player == 0 ? keys2[action] : 0u);
            EXPECT_EQ(bindings[2].deviceId, padId);
            EXPECT_EQ(bindings[2].code, buttons[action]);
            // The fourth binding keeps the pad's id although its code 127 stands for none, so the
            // code alone switches it off.
            EXPECT_EQ(bindings[3].deviceId, padId);
            EXPECT_EQ(bindings[3].code, 127u);
        }
        EXPECT_EQ(record.axisActiveBits, 5u);
        EXPECT_EQ(record.actionHeldBits, 9u);
        EXPECT_EQ(record.axis[1], 0.25f);
        EXPECT_EQ(record.axisTimer[2], 7.0f);
        EXPECT_EQ(record.actionTimer[3], 11.0f);
    }
}

// The limit is strict on both sides: 0.5 and -0.5 still give 0, while 0.51 and -0.51 give 1 and
// -1.
TEST_F(InputManagerTest, AxisDirectionNeedsMoreThanHalfAPush) {
    const float values[] = {0.5f, 0.51f, -0.5f, -0.51f, 0.0f};
    const float directions[] = {0, 1, 0, -1, 0};
    for (int i = 0; i < 5; ++i) {
        // Written straight into the record without running a frame, so no device takes part. The
        // call below takes the axis first and then the player.
        manager->players[1].axis[2] = values[i];
        EXPECT_EQ(manager->getAxisDirection(2, 1), directions[i]) << values[i];
    }
}

} // namespace

// Compares addresses, so the link must hand out the manager's own records and not copies. A player
// index of 2 gives null, and so does any request once the manager is gone.
TEST_F(InputManagerTest, TheWorksReadThePlayerRecordsThroughTheLinks) {
    EXPECT_EQ(cWorkLinks::input().playerInput(0), &manager->players[0]);
    EXPECT_EQ(cWorkLinks::input().playerInput(1), &manager->players[1]);
    EXPECT_EQ(cWorkLinks::input().playerInput(2), nullptr);
    delete manager;
    // The fixture's pointer must not go on naming the deleted object. Deleting a null pointer does
    // nothing.
    manager = nullptr;
    EXPECT_EQ(cWorkLinks::input().playerInput(0), nullptr);
}
