// The save-file list's writes through the real save task, in the scene harness: a copy saves
// only its destination and ends after the wait and the save; a write that fails plays the
// refusal instead of the written sound.
#include "engine/core/QorHashName.h"
#include "engine/storage/QorDataPaths.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBackup.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/menu/SubFileList.h"
#include "tests/support/game/cSceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using SubFileSelect::cSubFileList;
constexpr uint32_t kDecideBit = 1u << 8;

// Brings the list to the state where it takes input: a scene, an owner in one of its layers, the
// list as the owner's child, opened and then set to selecting. The table and the files on disk
// outlive a rig, so both are cleared at each end of its life.
struct SaveRig {
    cSceneHarness h;
    // Holds the owner for as long as the rig lives; list is a plain pointer to the owner's child.
    QorTaskNode::SPtr ownerKeep;
    cSubFileList* list = nullptr;
    std::filesystem::path folder = getExecutableFolderPath();

    SaveRig() {
        h.links.hasInputManager = true;
        for (uint32_t slot = 0; slot < 32; ++slot) GameData::gameDataTable().entries[slot].reset(0);
        removeFiles();
        h.step();
        pushScene(new cLoggingScene("Files", 0, nullptr), false);
        h.step(3);
        auto* owner = new cWork(0, 0, 0, 0);
        ownerKeep = owner;
        QorWorkBase::addToSceneLayer(owner, 22, nullptr);
        list = new cSubFileList(*owner);
        owner->addChildWork(list, nullptr);
        h.step();
        list->startActionOpen();
        // The limit keeps an opening that never finishes from hanging the test.
        for (int f = 0; f < 100 && list->isBusy(); ++f) h.step();
        list->startActionSelect();
        h.step(2);
    }
    ~SaveRig() {
        for (uint32_t slot = 0; slot < 32; ++slot) GameData::gameDataTable().entries[slot].reset(0);
        removeFiles();
    }
    void removeFiles() {
        // One file more than the table has slots, numbers 0 to 32. remove_all also takes away a
        // folder standing under a file's name, which the failing write leaves behind.
        for (uint32_t slot = 0; slot < 33; ++slot) std::filesystem::remove_all(folder / cTaskBackup::gameFileName(slot));
    }
    // Takes two frames: one with the bits held and the timers at zero, then one with nothing held,
    // so that the next press is a new one.
    void press(uint32_t bits) {
        h.links.input[0].actionHeldBits = bits;
        for (float& t : h.links.input[0].actionTimer) t = 0.0f;
        h.step();
        h.links.input[0].actionHeldBits = 0;
        h.step();
    }
    void move(float x, float y) {
        h.links.input[0].axis[0] = x;
        h.links.input[0].axis[1] = y;
        h.links.input[0].axisTimer[0] = h.links.input[0].axisTimer[1] = 0.0f;
        h.step();
        h.links.input[0].axis[0] = h.links.input[0].axis[1] = 0.0f;
        h.step();
    }
    // Pushes the stick one way only, so a row behind the current one is reached only if the
    // selection wraps round. It gives up silently after 12 moves.
    void goToRow(uint32_t row) {
        for (int k = 0; k < 12 && list->row != row; ++k) move(0.0f, -1.0f);
    }
    // Copies slot `from` onto `to` answering Yes; the frames from the answer to the list's
    // return to choosing.
    int copy(uint32_t from, uint32_t to) {
        // Row 8 starts the copy; the next two decisions pick the source and the destination.
        goToRow(8);
        press(kDecideBit);
        goToRow(from);
        press(kDecideBit);
        goToRow(to);
        press(kDecideBit);
        // Gives the question time to come up before the stick moves its choice.
        h.step(20);
        move(-1.0f, 0.0f);  // onto Yes
        // From here on played() sees only the cues that follow the answer, not those of the moves
        // before it.
        h.links.sounds.clear();
        press(kDecideBit);
        // press() has already stepped two frames. A copy that never ends returns 1000, which the
        // test's upper bound of 400 catches.
        int frames = 2;
        while (list->mode != cSubFileList::kModeChoose && frames < 1000) {
            h.step();
            ++frames;
        }
        return frames;
    }
    bool played(uint32_t cue) const {
        return std::any_of(h.links.sounds.begin(), h.links.sounds.end(), [cue](const auto& s) { return s.cue == cue; });
    }
};

TEST(FileListSave, ACopySavesOnlyItsDestinationAndEndsAfterTheWaitAndTheSave) {
    SaveRig rig;
    GameData::gameDataTable().entries[1].params().episode = 2;
    GameData::gameDataTable().entries[1].params().playTime = 1234;
    const int frames = rig.copy(1, 4);
    EXPECT_GE(frames, 180) << "the wait before the save is watched";
    EXPECT_LT(frames, 400);
    EXPECT_EQ(rig.list->writing, 0u);
    EXPECT_TRUE(rig.played(0x7CA6FF27u)) << "the copy-written sound";
    EXPECT_TRUE(std::filesystem::exists(rig.folder / cTaskBackup::gameFileName(4)));
    EXPECT_FALSE(std::filesystem::exists(rig.folder / cTaskBackup::gameFileName(1))) << "the source is not saved";

    // What a restart reads: the saved copy.
    GameData::gameDataTable().entries[4].reset(0);
    // The slot was emptied just before, so the 2 and the 1234 below can only come from the file.
    requestLoadGame(4);
    for (int f = 0; f < 200 && isBackupBusy(); ++f) rig.h.step();
    EXPECT_EQ(GameData::gameDataTable().entries[4].params().episode, 2u);
    EXPECT_EQ(GameData::gameDataTable().entries[4].params().playTime, 1234u);
}

TEST(FileListSave, AFailedWritePlaysTheRefusalInsteadOfTheWrittenSound) {
    SaveRig rig;
    GameData::gameDataTable().entries[1].params().episode = 2;
    // A folder where the destination's file would go: the write cannot succeed.
    std::filesystem::create_directories(rig.folder / cTaskBackup::gameFileName(5) / "in_the_way");
    // The folder in the way has a folder inside it, so even a plain remove of that path would
    // fail. The frame count does not matter here, only which cue was played.
    rig.copy(1, 5);
    EXPECT_FALSE(rig.played(0x7CA6FF27u));
    EXPECT_TRUE(rig.played(0xEEB6066Fu));
}

} // namespace
