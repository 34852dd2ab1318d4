// The save task's loop and its loads and saves: one table of load cases over images from the
// data tool or edited bytes, the request loop as the scene manager drives it, the saves that
// write nothing or fail, and the queue that the teardown runs to its end.
#include "SaveFixture.h"

#include "engine/app/QorSApplication.h"
#include "game/app/GameBootstrap.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace {

using qordata::SaveKind;

// A refused build is reported here and gives no bytes. EXPECT is used because gtest's ASSERT
// macros return without a value and so do not fit a function that returns one.
Bytes toolImage(SaveKind kind, uint32_t version, const nlohmann::json& fields) {
    std::string error;
    std::optional<Bytes> image = qordata::buildSaveImage(kind, version, fields, error);
    EXPECT_TRUE(image) << error;
    return image.value_or(Bytes());
}

// Writes the lowest byte first, as the header stores its numbers: 317 becomes 3D 01 00 00. The
// four bytes from the offset on must already exist.
void putU32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

class cTaskBackupTest : public SaveFixture {
protected:
    // Fields that the defaults never hold, so that a load that read them shows.
    static nlohmann::json systemFields() { return {{"recordVersion", 0}, {"language", 5}, {"flags", 77}}; }
    // No boss difficulty is named, so the slot cases show where it comes from: 0 from the byte in
    // a version 2 image, 1 from the reading of a version 1 record.
    static nlohmann::json gameFields() { return {{"episode", 2}, {"stage", 4}, {"playTime", 4321}, {"lives", 6}}; }
};

} // namespace

TEST_F(cTaskBackupTest, EveryLoadCaseEndsWithItsStatusAndLeavesTheDataAsItSays) {
    const Bytes system1 = toolImage(SaveKind::kSystem, 1, systemFields());
    const Bytes game2 = toolImage(SaveKind::kGame, 2, gameFields());
    // Takes the image by value, so an edit leaves the shared base images whole for the cases after
    // it.
    auto edited = [](Bytes bytes, const std::function<void(Bytes&)>& edit) {
        edit(bytes);
        return bytes;
    };
    // The loop sets the flags to 0x55 before each load, so finding the reset value means that the
    // load itself put the defaults back.
    auto systemIsDefault = [this] { return system().params().flags == SystemData::cSystemData::kResetFlags; };
    // The loop starts the slot with episode 1 and play time 99, so these values can only come from
    // a reset during the load.
    auto slotIsReset = [this] { return entry(1).params().episode == 5 && entry(1).params().playTime == 0; };

    struct Case {
        const char* name;
        bool system;
        std::optional<Bytes> file;  // none: no file
        uint32_t status;
        std::function<void()> expect;
    };
    // The statuses are 1 for loaded, 2 for no file, 3 for too short, 4 for a wrong magic, 5 for a
    // failed checksum, 6 for a newer version and 8 for a wrong size.
    const Case cases[] = {
        {"system missing", true, std::nullopt, 2, [&] {
             EXPECT_TRUE(systemIsDefault());
             EXPECT_EQ(system().params().changed, 1) << "a missing system file is rewritten";
         }},
        {"slot missing", false, std::nullopt, 2, [&] {
             EXPECT_TRUE(slotIsReset());
             // Unlike the system data, a missing slot ends unmarked, so a later save request
             // writes no file for it.
             EXPECT_EQ(entry(1).params().changed, 0);
         }},
        {"system shorter than an image", true, Bytes(system1.begin(), system1.end() - 1), 3, [&] {
             EXPECT_TRUE(systemIsDefault());
             EXPECT_EQ(system().params().changed, 1);
         }},
        {"slot of no bytes", false, Bytes(), 3, [&] { EXPECT_TRUE(slotIsReset()); }},
        {"slot shorter than an image", false, Bytes(game2.begin(), game2.begin() + 1000), 3,
         [&] { EXPECT_TRUE(slotIsReset()); }},
        {"system with the game's magic", true, game2, 4, [] {}},
        {"slot with the system's magic", false, system1, 4, [&] { EXPECT_EQ(entry(1).params().changed, 0); }},
        {"system of version 2, size unread", true, edited(system1, [](Bytes& b) { putU32(b, 4, 2), putU32(b, 8, 9); }),
         6, [&] {
             // The size is wrong too, yet the status is 6 and not 8: the version is judged before
             // the size.
             EXPECT_TRUE(systemIsDefault());
             EXPECT_EQ(system().params().changed, 0) << "a newer file is not overwritten by defaults";
         }},
        {"slot of version 3, size unread", false, edited(game2, [](Bytes& b) { putU32(b, 4, 3), putU32(b, 8, 9); }), 6,
         [&] { EXPECT_TRUE(slotIsReset()); }},
        {"system of a wrong size", true, edited(system1, [](Bytes& b) { putU32(b, 8, 317); }), 8, [] {}},
        {"version-2 slot of size 1480", false, edited(game2, [](Bytes& b) { putU32(b, 8, 1480); }), 8, [] {}},
        {"system with a covered byte flipped", true, edited(system1, [](Bytes& b) { b[16 + 299] ^= 0x10; }), 5,
         [&] { EXPECT_EQ(system().params().changed, 1); }},
        {"slot with a covered byte flipped", false, edited(game2, [](Bytes& b) { b[16 + 1467] ^= 1; }), 5,
         [&] { EXPECT_TRUE(slotIsReset()); }},
        {"system with a byte beyond the covered ones changed", true,
         edited(system1, [](Bytes& b) { b[16 + 300] ^= 0xff; }), 1, [&] {
             // The changed byte is the first one behind the 300 covered, so the checksums still
             // match; the case above flips the last covered one and fails.
             EXPECT_EQ(system().params().option.language, 5u);
             EXPECT_EQ(system().params().changed, 0);
         }},
        {"slot with a byte beyond the covered ones changed", false,
         edited(game2, [](Bytes& b) { b[16 + 1468] ^= 0xff; }), 1,
         [&] { EXPECT_EQ(entry(1).params().playTime, 4321u); }},
        {"slot with bytes beyond the image", false, edited(game2, [](Bytes& b) { b.resize(5000, 0xAB); }), 1,
         [&] { EXPECT_EQ(entry(1).params().playTime, 4321u); }},
        {"system of version 0 with zero checksums", true, toolImage(SaveKind::kSystem, 0, systemFields()), 1, [&] {
             // The file's record holds 77 and the loop's 0x55 is still there, so neither the
             // record nor the defaults were applied.
             EXPECT_EQ(system().params().flags, 0x55u) << "no record is read";
             EXPECT_EQ(system().params().changed, 1) << "an old system file is rewritten";
         }},
        {"slot of version 2", false, game2, 1, [&] {
             EXPECT_EQ(entry(1).params().episode, 2u);
             EXPECT_EQ(entry(1).params().stage, 4u);
             EXPECT_EQ(entry(1).params().bossDifficulty, 0u) << "the boss byte of the image";
             EXPECT_EQ(entry(1).params().changed, 0);
         }},
        {"slot of version 1", false, toolImage(SaveKind::kGame, 1, gameFields()), 1, [&] {
             EXPECT_EQ(entry(1).params().playTime, 4321u);
             EXPECT_EQ(entry(1).params().bossDifficulty, 1u) << "as the record's reading sets it";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start away from the defaults, marked, so that each case shows what the load changed.
        system().params().flags = 0x55;
        system().params().option.language = 3;
        system().params().changed = 1;
        // The reset comes before the two fields, as it would wipe them.
        entry(1).reset(1);
        entry(1).params().episode = 1;
        entry(1).params().playTime = 99;
        const std::filesystem::path path = c.system ? systemFile() : gameFile(1);
        // Removes what the case before left behind, so that a case without a file really finds
        // none.
        std::filesystem::remove(path);
        // Empty bytes are still a value here: they make a file of length zero, which gives status
        // 3, where no value leaves the file missing, which gives status 2.
        if (c.file) writeBytes(path, *c.file);
        const uint32_t status = c.system ? request(cTaskBackup::kLoadSystem) : request(cTaskBackup::kLoadGame, 1);
        EXPECT_EQ(status, c.status);
        c.expect();
    }
    // This depends on the order of the table: the version 1 slot is the last case that loads, so a
    // loading case added behind it changes the expected number.
    EXPECT_EQ(task->params().loadedVersion, 1u) << "the version of the last image that loaded";
}

TEST_F(cTaskBackupTest, TheLoopRunsOneRequestPerStartAndDropsUnknownTypes) {
    // The steps are made by hand because the fixture's frame() sets the start byte itself whenever
    // requests remain.
    cTaskBackup::LocalParam& p = task->params();
    system().params().changed = 1;
    p.requests = {{7, 0}, {cTaskBackup::kSaveSystem, 0}, {cTaskBackup::kLoadGame, 2}};
    task->step();
    EXPECT_EQ(p.requests.size(), 3u) << "nothing runs without the start byte";

    p.run = 1;
    task->step();
    EXPECT_EQ(p.requests.size(), 2u) << "the unknown request is dropped";
    // Dropping the unknown request uses up the start byte just as a real one does, which is why
    // the save behind it has to wait.
    EXPECT_EQ(p.run, 0);
    EXPECT_EQ(p.mode, cTaskBackup::kIdle);
    task->step();
    EXPECT_EQ(p.requests.size(), 2u) << "the next one waits for the next start";

    p.run = 1;
    std::vector<uint32_t> modes;
    while (p.requests.size() == 2) {
        task->step();
        // Noted after the step, so the list includes the step that removed the request, when the
        // mode is still kSaving. The queue holds two requests on entry, so at least one mode is
        // noted.
        modes.push_back(p.mode);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(std::all_of(modes.begin(), modes.end(), [](uint32_t m) { return m == cTaskBackup::kSaving; }));
    EXPECT_EQ(p.status, SaveImage::kDone);
    EXPECT_EQ(p.mode, cTaskBackup::kSaving) << "the mode holds for a frame after the request";
    task->step();
    EXPECT_EQ(p.mode, cTaskBackup::kIdle);

    p.run = 1;
    task->step();
    EXPECT_EQ(p.mode, cTaskBackup::kLoading);
    // Runs until the request is gone and the mode is idle again, which takes in the extra frame
    // that the mode holds.
    runQueue();
    EXPECT_EQ(p.status, SaveImage::kMissing);
}

TEST_F(cTaskBackupTest, SavingUnchangedDataReportsDoneAndTouchesNoFile) {
    system().params().changed = 0;
    entry(0).params().changed = 0;
    EXPECT_EQ(request(cTaskBackup::kSaveSystem), SaveImage::kDone);
    EXPECT_EQ(request(cTaskBackup::kSaveGame, 0), SaveImage::kDone);
    // The fixture makes this folder empty, so the check also catches a temporary file left behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "bin"));
}

TEST_F(cTaskBackupTest, ASavedSlotLoadsBackAndClearsItsMark) {
    entry(6).newGame(1, 0, 3, 1, 0);
    entry(6).params().playTime = 600;
    // newGame marks the entry by itself; without the mark the save below would report done and
    // write nothing.
    ASSERT_EQ(entry(6).params().changed, 1);
    EXPECT_EQ(request(cTaskBackup::kSaveGame, 6), SaveImage::kDone);
    EXPECT_EQ(entry(6).params().changed, 0);
    // The file is the whole image, header and full block, and not just the 1484 bytes that the
    // header gives as its size.
    EXPECT_EQ(std::filesystem::file_size(gameFile(6)), 4096u);
    EXPECT_FALSE(std::filesystem::exists(file("fenwoxagd06.tmp")));

    // Wipes the entry, so that the values checked below can only come from the file.
    entry(6).reset(1);
    EXPECT_EQ(request(cTaskBackup::kLoadGame, 6), SaveImage::kDone);
    EXPECT_EQ(entry(6).params().episode, 1u);
    EXPECT_EQ(entry(6).params().playTime, 600u);
    EXPECT_EQ(entry(6).params().bossDifficulty, 1u);
    EXPECT_EQ(task->params().loadedVersion, 2u);
}

TEST_F(cTaskBackupTest, ASlotOutsideTheTableEndsWithAnErrorAndTouchesNothing) {
    // The largest value would wrap round to 0 if one were added to it before a range check, so it
    // is tried as well.
    for (uint32_t slot : {33u, 99u, 0xffffffffu}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(request(cTaskBackup::kSaveGame, slot), SaveImage::kInputOutputError);
        EXPECT_EQ(request(cTaskBackup::kLoadGame, slot), SaveImage::kInputOutputError);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "bin"));
    // The refused requests must not have marked any entry, or a later save would write a slot that
    // nobody changed.
    for (const GameData::cGameData& e : GameData::gameDataTable().entries) EXPECT_EQ(e.params().changed, 0);
}

TEST_F(cTaskBackupTest, TheTeardownRunsTheQueuedRequestsToTheirEnd) {
    QorSApplication application;
    application.addTask(task.get());
    system().params().currentSlot = 2;
    system().params().changed = 1;
    // newGame sets the slot's mark and the system data is marked above, so both queued saves have
    // something to write.
    entry(2).newGame(0, 1, 3, 0, 0);
    // The start byte stays unset and no frame is stepped here, so the teardown alone has to run
    // both requests.
    task->params().requests = {{cTaskBackup::kSaveSystem, 0}, {cTaskBackup::kSaveGame, 2}};

    // What the program does when its loop has ended; the system data goes with it.
    GameBootstrap::deleteGameSingletons();
    manager = nullptr;
    EXPECT_TRUE(task->params().requests.empty());
    // The tool checks the file independently of the game's own reader; 1 means that the image is
    // whole.
    EXPECT_EQ(qordata::checkSaveImage(readBytes(systemFile())), 1u);
    const nlohmann::json slot = qordata::dumpSaveImage(readBytes(gameFile(2)));
    EXPECT_EQ(slot["status"], 1);
    EXPECT_EQ(slot["record"]["difficulty"], 1);
    SystemData::cSystemData::create();  // for the fixture's own teardown
}
