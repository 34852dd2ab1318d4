/*
 * Checks how the input engine turns key states into frame records, how its key table maps in both
 * directions, how queued events are handed over and how raw pad states become codes. No hardware
 * is involved: the fixture's reader answers from a set of held keys, so inserting a key presses it
 * and clearing the set releases it. One pollKeyboard() call stands for one frame.
 */
#include "engine/app/QorSDirectInput.h"
#include "engine/app/QorSInputEng.h"
#include "platform/window/VirtualKey.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class KeyboardFixture : public testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<QorSInputEng>();
        // A held key is marked by the top bit of the 16-bit state, as in the Windows key state
        // calls.
        engine_->setKeyStateReader([this](uint32_t key) -> uint16_t { return held_.count(key) ? 0x8000 : 0; });
    }
    const QorInputDevice& keyboard() const { return engine_->device(QorSInputEng::kKeyboardId); }

    std::unique_ptr<QorSInputEng> engine_;
    std::set<uint32_t> held_;
};

TEST_F(KeyboardFixture, KeyRepeatStartsSixteenFramesAfterThePressThenEveryFourth) {
    const uint32_t code = QorSInputEng::codeOfVirtualKey(wnd::vk::letter('Z'));
    ASSERT_EQ(code, 26u);
    held_.insert(wnd::vk::letter('Z'));
    std::vector<int> counters;
    for (int frame = 0; frame < 25; ++frame) {
        engine_->pollKeyboard();
        counters.push_back(keyboard().repeat[code]);
    }
    EXPECT_EQ(counters[0], 16);
    EXPECT_EQ(keyboard().previous[code], 1);
    // The counter starts at 16 in frame 0 and drops by one per frame, so it reaches 0 in frame 16.
    // It then continues with 3, 2, 1, 0, which gives the next zeros in frames 20 and 24. Zero on a
    // held key therefore means that it fires again.
    for (int frame = 1; frame < 25; ++frame) {
        bool repeating = frame == 16 || frame == 20 || frame == 24;
        EXPECT_EQ(counters[frame] == 0, repeating) << "frame " << frame << " reads " << counters[frame];
    }
    EXPECT_EQ(counters[17], 3);

    held_.clear();
    engine_->pollKeyboard();
    EXPECT_EQ(keyboard().current[code], 0);
    // Frame 24 left the counter at 0 and the release does not touch it. Zero alone is therefore no
    // sign of a repeat; current has to be 1 as well.
    EXPECT_EQ(keyboard().repeat[code], 0);  // a released key keeps its counter
}

TEST_F(KeyboardFixture, KeysReadReleasedInTheFrameTheWindowLosesTheFocus) {
    held_.insert(wnd::vk::kLeft);
    held_.insert(wnd::vk::kLeftButton);
    engine_->pollKeyboard();
    ASSERT_EQ(keyboard().current[28], 1);
    // Mouse buttons go through the same table and record as keys; code 70 is the left one.
    ASSERT_EQ(keyboard().current[70], 1);
    // The held set is left as it is, so the release seen next comes from the lost focus alone.
    engine_->setActive(false);
    engine_->pollKeyboard();
    EXPECT_EQ(keyboard().current[28], 0);
    EXPECT_EQ(keyboard().previous[28], 1);
    // The press had set this to 16. Losing the focus clears the counter, whereas an ordinary
    // release keeps it.
    EXPECT_EQ(keyboard().repeat[28], 0);
    // A second inactive poll moves the 0 on to previous, so the release shows as a change for one
    // frame only.
    engine_->pollKeyboard();
    EXPECT_EQ(keyboard().previous[28], 0);
    engine_->setActive(true);
    engine_->pollKeyboard();
    EXPECT_EQ(keyboard().current[28], 1);
    // A key held throughout counts as a fresh press when the focus returns, with the full delay
    // before it repeats.
    EXPECT_EQ(keyboard().repeat[28], 16);
}

TEST_F(KeyboardFixture, TimersAdvanceAndUnknownDevicesReadTheEmptyRecord) {
    engine_->frameStepScale = 0.5f;
    engine_->pollKeyboard();
    engine_->pollKeyboard();
    // Each poll adds frameStepScale to the timers: two polls of 0.5 make 1.0.
    EXPECT_FLOAT_EQ(keyboard().slots[3].timer, 1.0f);
    EXPECT_EQ(keyboard().name.compare("Keyboard"), 0);
    // An unknown id yields a zeroed record instead of a null pointer, so readers need no check of
    // their own.
    const QorInputDevice& missing = engine_->device(99);
    EXPECT_EQ(missing.current[0], 0);
    EXPECT_EQ(missing.slots[0].timer, 0.0f);
}

TEST(QorSInputEngKeys, TheKeyTableReadsBothWays) {
    struct Case { uint32_t code; uint32_t key; };
    const Case cases[] = {
        {1, 'A'}, {26, 'Z'}, {27, wnd::vk::kEnter}, {32, wnd::vk::kTab}, {33, wnd::vk::kDelete},
        {35, wnd::vk::kBackspace}, {36, wnd::vk::kEscape}, {37, wnd::vk::kF1}, {47, wnd::vk::kF11},
        {49, '0'}, {58, '9'}, {59, wnd::vk::kNumpad0}, {69, wnd::vk::kSpace}, {70, wnd::vk::kLeftButton},
        {71, wnd::vk::kMiddleButton}, {72, wnd::vk::kRightButton}, {74, wnd::vk::kExtraButton2},
        {75, wnd::vk::kLeftShift}, {80, wnd::vk::kRightAlt}, {81, wnd::vk::kEnd}, {82, wnd::vk::kHome},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QorSInputEng::virtualKeyOfCode(c.code), c.key) << c.code;
        EXPECT_EQ(QorSInputEng::codeOfVirtualKey(c.key), c.code) << c.code;
    }
    // Codes 33 and 34 both stand for Delete. The way back has to choose one and gives 33, so code
    // 34 does not survive a round trip.
    EXPECT_EQ(QorSInputEng::virtualKeyOfCode(34), wnd::vk::kDelete);
    EXPECT_EQ(QorSInputEng::codeOfVirtualKey(wnd::vk::kShift), 0u);  // the shared modifier codes have none
    EXPECT_EQ(QorSInputEng::codeOfVirtualKey(wnd::vk::kInsert), 0u);
    // The last code in use is 82. Zero means "no match" in both directions, which is why the codes
    // start at 1.
    EXPECT_EQ(QorSInputEng::virtualKeyOfCode(83), 0u);
}

TEST(QorSInputEngQueues, EventsAreHandedOverOnce) {
    QorSInputEng engine;
    engine.addKeyEvent({0, 5, 3});
    QorTextEvent text;
    text.type = QorTextEvent::Backspace;
    engine.addTextEvent(text);
    QorPointerEvent drop;
    drop.kind = QorPointerEvent::Drop;
    drop.files.emplace_back("/tmp/a");
    engine.addPointerEvent(drop);
    std::vector<QorPointerEvent> pointer;
    std::vector<QorTextEvent> texts;
    std::vector<QorKeyEvent> keys;
    engine.takeEvents(pointer, texts, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].modifiers, 3u);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].files.size(), 1u);
    EXPECT_EQ(texts.size(), 1u);
    // The vectors still hold the first batch. They must come back empty, so takeEvents() replaces
    // their contents instead of appending to them.
    engine.takeEvents(pointer, texts, keys);
    EXPECT_TRUE(pointer.empty() && texts.empty() && keys.empty());
}

TEST(QorSDirectInputCodes, ScriptedStatesGiveThePadCodes) {
    struct Case { const char* what; pad::JoyState state; std::vector<int> codes; };
    // Starts from the rest state and changes only the named fields. The rest state must hold
    // something other than 0 for the hats, because 0 means "up" and would set code 44.
    auto with = [](auto change) { pad::JoyState s; change(s); return s; };
    // The cases sit on both sides of each threshold. For x, -64 sets nothing and -65 sets 32; z
    // needs 120, and rz needs the full 127. A button counts by its top bit, so 0x7f is not
    // pressed. Hat angles are in hundredths of a degree: 4500 is 45 degrees and sets up and right
    // together.
    const Case cases[] = {
        {"rest", pad::JoyState{}, {}},
        {"button 31", with([](pad::JoyState& s) { s.buttons[31] = 0x80; }), {31}},
        {"button without the top bit", with([](pad::JoyState& s) { s.buttons[0] = 0x7f; }), {}},
        {"x -64", with([](pad::JoyState& s) { s.x = -64; }), {}},
        {"x -65", with([](pad::JoyState& s) { s.x = -65; }), {32}},
        {"x 65, y -65", with([](pad::JoyState& s) { s.x = 65; s.y = -65; }), {33, 34}},
        {"y 127", with([](pad::JoyState& s) { s.y = 127; }), {35}},
        {"z 119", with([](pad::JoyState& s) { s.z = 119; }), {}},
        {"z 120", with([](pad::JoyState& s) { s.z = 120; }), {36}},
        {"z -120", with([](pad::JoyState& s) { s.z = -120; }), {37}},
        {"rx, ry", with([](pad::JoyState& s) { s.rotationX = -127; s.rotationY = 127; }), {38, 41}},
        {"rz -126", with([](pad::JoyState& s) { s.rotationZ = -126; }), {}},
        {"rz -127", with([](pad::JoyState& s) { s.rotationZ = -127; }), {42}},
        {"rz 127", with([](pad::JoyState& s) { s.rotationZ = 127; }), {43}},
        {"hat up", with([](pad::JoyState& s) { s.pov[0] = 0; }), {44}},
        {"hat up-right", with([](pad::JoyState& s) { s.pov[0] = 4500; }), {44, 45}},
        {"hat down-right", with([](pad::JoyState& s) { s.pov[0] = 13500; }), {45, 46}},
        {"hat down-left", with([](pad::JoyState& s) { s.pov[0] = 22500; }), {46, 47}},
        {"hat up-left", with([](pad::JoyState& s) { s.pov[0] = 31500; }), {44, 47}},
        {"hat off the eight angles", with([](pad::JoyState& s) { s.pov[0] = 1000; }), {}},
        {"second hat", with([](pad::JoyState& s) { s.pov[1] = 0; }), {}},
    };
    for (const Case& c : cases) {
        // The array is left uninitialised on purpose of the check: padCodes() has to write the
        // zeros as well as the set codes.
        uint8_t codes[QorSDirectInput::kPadCodeCount];
        QorSDirectInput::padCodes(c.state, codes);
        std::vector<int> set;
        for (int i = 0; i < 48; ++i) {
            if (codes[i]) {
                set.push_back(i);
            }
        }
        EXPECT_EQ(set, c.codes) << c.what;
    }
}

} // namespace
