// The mech dog's sub-weapon in the real program, pressed once on the mouse's right button in stage
// 5: the iron body is a lasting form, not a shot, so the weapon points keep falling after the
// press, one every twenty frames, while the form guards the body; a second press ends it free.
#include "tests/game/main/ProgramRun.h"

#include "game/app/GameData.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <vector>

using namespace programrun;

namespace {

// The first player's default key of the previous character, Q.
constexpr uint32_t kCharacterBackCode = 17;
// The first player's default key of the sub-weapon, the mouse's right button.
constexpr uint32_t kSubWeaponCode = 72;
constexpr uint32_t kMechDog = 6;
// Frames of the iron body for which one weapon point is paid.
constexpr unsigned kDrainFrames = 20;
constexpr unsigned kWatchedFrames = 4 * kDrainFrames;
// Stage 5's corridor before the dragon's room: a floor with nothing that strikes.
constexpr float kCorridorX = 8512.0f;
constexpr float kCorridorFloor = 288.0f;

uint32_t weaponPoints() { return GameData::getCurrentGameData()->params().player.weaponPoints; }
float mechDogLife() { return GameData::getCurrentGameData()->getCharacterLife(kMechDog); }

TEST(IronBodyRun, OnePressStartsTheIronBodyWhichPaysAPointEveryTwentyFramesUntilASecondPressEndsIt) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageStart(folder, "stage05/map05.json", kCorridorX, kCorridorFloor);
    if (HasFatalFailure()) return;
    writeStageSlot(folder, 5);
    ProgramRun run(folder);
    ASSERT_NE(playStageFromSlot(run), nullptr);
    // The party's last joined character, one step back from the first.
    run.press(kCharacterBackCode);
    ASSERT_TRUE(run.runUntil([] { return GameData::getCurrentGameData()->getPlayerCharacter(0) == kMechDog; }, 120));
    run.runTo(run.frames() + 60);
    const uint32_t before = weaponPoints();
    const float life = mechDogLife();
    ASSERT_GE(before, 5u);

    run.press(kSubWeaponCode);
    EXPECT_EQ(weaponPoints(), before - 1) << "the form's own cost";
    // Each later point goes kDrainFrames after the one before, with no key held.
    std::vector<unsigned> drops;
    uint32_t last = weaponPoints();
    for (unsigned frame = 0; frame < kWatchedFrames; ++frame) {
        run.runTo(run.frames() + 1);
        if (weaponPoints() != last) drops.push_back(run.frames());
        last = weaponPoints();
    }
    ASSERT_EQ(drops.size(), kWatchedFrames / kDrainFrames);
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_EQ(drops[i] - drops[i - 1], kDrainFrames);
    EXPECT_EQ(weaponPoints(), before - 1 - drops.size());

    run.press(kSubWeaponCode);
    const uint32_t ended = weaponPoints();
    run.runTo(run.frames() + 2 * kDrainFrames);
    EXPECT_EQ(weaponPoints(), ended) << "the second press ends the form, and its drain";
    EXPECT_EQ(mechDogLife(), life) << "the form costs points, never life";
}

}  // namespace
