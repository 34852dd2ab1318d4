// The save images as bytes, and the data tool's images of the same records, which must be the
// same bytes: the two writers are written apart so that each checks the other.
#include "SaveFixture.h"

#include "../SystemDataSample.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/storage/QorStreamCipher.h"
#include "qor_build_settings.h"
#include "tools/QordataCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sstream>

namespace {

using SaveImage::calcSaveChecksum;

// The block in the clear: deciphered with the second key, then the first.
Bytes clearBlock(const SaveImage::Image& image) {
    // Copies the block, so the image stays scrambled for the caller's own comparison. The header
    // is stored in the clear and is left out. The passes are undone in the reverse of the order in
    // which they were made.
    Bytes block(image.begin() + SaveImage::kHeaderSize, image.end());
    decipherBuffer(qor_build::kKeySaveSecond, block.data(), block.size());
    decipherBuffer(qor_build::kKeySaveFirst, block.data(), block.size());
    return block;
}

// Every field away from its default, the same values as the tool's fields below.
void fillGameEntry(GameData::cGameData& entry) {
    GameData::cGameData::LocalParams& p = entry.params();
    p.episode = 2;
    p.optionWord = 1;
    p.difficulty = 1;
    p.stage = 7;
    p.bossDifficulty = 1;
    p.playTime = 123456;
    p.stageMapSeed = 0xCAFEBABE;
    // Gives 0x01010101 for word 0 up to 0x04040404 for word 3, so swapped words or bytes from the
    // wrong word show up.
    for (uint32_t w = 0; w < 4; ++w) p.flags[w] = 0x01010101u * (w + 1);
    p.player.lives = 9;
    for (uint32_t c = 0; c < 16; ++c) p.player.level[c] = c % 5;
    for (uint32_t s = 0; s < 14; ++s) {
        p.stageStatus[s] = s % 4;
        p.stageWord[s] = 1000 + s;
        // Sets one bit in one of the four words: stage 5 sets bit 5 of word 1, and stage 6 sets
        // bit 6 of word 2.
        p.stageStart[s].flags[s % 4] = 1u << s;
        p.stageStart[s].player.lives = s;
        // Stage s gets a level at index s alone; the other levels must still be zero from the
        // entry's reset state, as the tool's fields say they are.
        p.stageStart[s].player.level[s] = 3;
    }
    entry.setSaveTime(1650000000);
    // A save request for an entry without this mark reports done and writes no file.
    p.changed = 1;
}

// A value changed here has to change in fillGameEntry too, or the byte comparison of the two
// writers fails.
nlohmann::json gameFields() {
    nlohmann::json f;
    f["episode"] = 2, f["optionWord"] = 1, f["difficulty"] = 1, f["stage"] = 7, f["bossDifficulty"] = 1;
    f["playTime"] = 123456, f["stageMapSeed"] = 0xCAFEBABEu, f["saveTime"] = 1650000000, f["lives"] = 9;
    f["flags"] = {0x01010101u, 0x02020202u, 0x03030303u, 0x04040404u};
    // The field starts as a JSON null, which the first push_back turns into an array.
    for (uint32_t c = 0; c < 16; ++c) f["levels"].push_back(c % 5);
    for (uint32_t s = 0; s < 14; ++s) {
        f["stageStatus"].push_back(s % 4);
        f["stageWord"].push_back(1000 + s);
        nlohmann::json flags = {0, 0, 0, 0};
        // The row for stage 6 becomes {0, 0, 64, 0}, matching the single bit that fillGameEntry
        // sets.
        flags[s % 4] = 1u << s;
        f["snapshotFlags"].push_back(flags);
        f["snapshotLives"].push_back(s);
        nlohmann::json levels = nlohmann::json::array();
        for (uint32_t c = 0; c < 16; ++c) levels.push_back(c == s ? 3 : 0);
        f["snapshotLevels"].push_back(levels);
    }
    return f;
}

// The fields of fillNonDefault's system data.
nlohmann::json systemFields() {
    nlohmann::json f;
    f["moveKeys"] = {60, 61, 62, 63};
    for (const char* name : {"keyA", "keyB", "padA", "padB"}) {
        // The first letter tells key from pad and the fourth tells A from B, so the bases are 1,
        // 21, 41 and 61. Each name then covers 20 numbers without overlap: keyB, player 1, action
        // 9 is 21 + 10 + 9 = 40, and padA starts at 41.
        const int base = name[0] == 'k' ? (name[3] == 'A' ? 1 : 21) : (name[3] == 'A' ? 41 : 61);
        for (int player = 0; player < 2; ++player) {
            nlohmann::json row = nlohmann::json::array();
            for (int action = 0; action < 10; ++action) row.push_back(base + player * 10 + action);
            f[name].push_back(row);
        }
    }
    f["currentSlot"] = 17, f["language"] = 10, f["fraction"] = 127, f["optionC"] = 7, f["optionD"] = 9;
    f["bossRushDifficulty"] = 1, f["bossRushBossDifficulty"] = 1, f["bossRushOption"] = 0;
    f["bossRushOption2"] = 1, f["bossRushOption3"] = 0, f["flags"] = 0xA1B2C3D4u;
    for (int i = 0; i < 16; ++i) f["costume"].push_back(200 + i);
    return f;
}

class SaveImageTest : public SaveFixture {};

} // namespace

TEST(SaveChecksum, SumsBytesAndFoldsTheCarryIntoBitZeroByOr) {
    const uint8_t abc[] = {0x61, 0x62, 0x63};
    // 97 + 98 + 99 = 294, which stays within 16 bits, so no carry is folded.
    EXPECT_EQ(calcSaveChecksum(abc), 294);
    EXPECT_EQ(calcSaveChecksum({}), 0);
    // 257 bytes of 0xff sum to exactly 0xffff; 2 more carries out of bit 15 onto a low bit that
    // is already set: ORed it stays 1 (added, it would be 2).
    Bytes bytes(257, 0xff);
    EXPECT_EQ(calcSaveChecksum(bytes), 0xffff);
    bytes.push_back(2);
    EXPECT_EQ(calcSaveChecksum(bytes), 1);
}

TEST_F(SaveImageTest, TheImagesHoldHeaderChecksumsAndTheTwiceScrambledRecord) {
    fillNonDefault(system());
    system().params().changed = 1;
    GameData::cGameData& game = entry(3);
    fillGameEntry(game);

    struct Case {
        const char* name;
        SaveImage::Image image;
        const char* magic;
        // The covered count is the header's size less the 16 header bytes: 316 - 16 = 300 and 1484
        // - 16 = 1468.
        uint32_t version, size, covered;
        Bytes record;
    };
    Bytes systemRecord(SystemData::cSystemData::kRecordSize), gameRecord(GameData::kRecordSize);
    system().writeSystemRecord(systemRecord);
    game.writeSaveRecord(gameRecord);
    const Case cases[] = {
        {"system", SaveImage::buildSystemImage(system()), "SYS ", 1, 316, 300, systemRecord},
        {"game", SaveImage::buildGameImage(game), "GAME", 2, 1484, 1468, gameRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t* header = c.image.data();
        // The space in "SYS " makes it four bytes long, and the string's terminator is not
        // compared.
        EXPECT_EQ(0, std::memcmp(header, c.magic, 4));
        // The header holds the magic at 0, the version at 4, the size at 8 and two 16-bit
        // checksums at 12 and 14, all numbers little-endian.
        EXPECT_EQ(qorLoadU32(header + 4), c.version);
        EXPECT_EQ(qorLoadU32(header + 8), c.size);

        Bytes expectedClear(SaveImage::kBlockSize, 0);
        std::copy(c.record.begin(), c.record.end(), expectedClear.begin());
        // In this table version 2 means the game case. Byte 1464 lies within the 1468 covered
        // bytes, so both checksums take it in; its value comes from fillGameEntry.
        if (c.version == 2) expectedClear[1464] = 1;  // the boss difficulty beside the record
        const Bytes clear = clearBlock(c.image);
        EXPECT_EQ(clear, expectedClear) << "the record, the boss byte, and zero everywhere else";
        // The checksum at 12 is taken over the clear bytes and the one at 14 over the same stretch
        // as stored, so the two are checked against different buffers.
        EXPECT_EQ(qorLoadU16(header + 12), calcSaveChecksum({clear.data(), c.covered}));
        EXPECT_EQ(qorLoadU16(header + 14), calcSaveChecksum({c.image.data() + 16, c.covered}));

        // Scrambled with the first key, then the second.
        Bytes scrambled = expectedClear;
        // The passes run over the whole block, not just the covered bytes, so the zeros behind the
        // record are stored scrambled as well.
        encipherBuffer(qor_build::kKeySaveFirst, scrambled.data(), scrambled.size());
        encipherBuffer(qor_build::kKeySaveSecond, scrambled.data(), scrambled.size());
        EXPECT_TRUE(std::equal(scrambled.begin(), scrambled.end(), c.image.begin() + 16));
    }
}

TEST_F(SaveImageTest, TheToolWritesTheSaveTasksImagesByteForByte) {
    fillNonDefault(system());
    // The game entry is marked by fillGameEntry, but the system data needs its mark set here or no
    // file would be written.
    system().params().changed = 1;
    fillGameEntry(entry(4));
    EXPECT_EQ(request(cTaskBackup::kSaveSystem), SaveImage::kDone);
    EXPECT_EQ(request(cTaskBackup::kSaveGame, 4), SaveImage::kDone);

    std::string error;
    const auto systemImage = qordata::buildSaveImage(qordata::SaveKind::kSystem, 1, systemFields(), error);
    ASSERT_TRUE(systemImage) << error;
    // Whole files are compared, so a byte too many or too few at the end fails as well.
    EXPECT_EQ(readBytes(systemFile()), *systemImage);
    const auto gameImage = qordata::buildSaveImage(qordata::SaveKind::kGame, 2, gameFields(), error);
    ASSERT_TRUE(gameImage) << error;
    EXPECT_EQ(readBytes(gameFile(4)), *gameImage);

    // What dump prints, build takes back.
    const nlohmann::json dumped = qordata::dumpSaveImage(*gameImage);
    EXPECT_EQ(dumped["status"], 1);
    EXPECT_EQ(dumped["header"]["size"], 1484);
    // An empty optional is unequal to any image, so a refused build fails here without a
    // dereference. The dumped record has to carry the save time, since a game record without one
    // would be stamped with the current time and differ.
    EXPECT_EQ(qordata::buildSaveImage(qordata::SaveKind::kGame, 2, dumped["record"], error), *gameImage);
}

TEST_F(SaveImageTest, TheCommandBuildsChecksAndRefuses) {
    auto run = [](const std::vector<std::string>& args, std::string* out = nullptr) {
        std::ostringstream o, e;
        const int status = qordata::runCommand(args, o, e);
        // Joins both streams, so a caller finds a message whichever one it was written to.
        if (out != nullptr) *out = o.str() + e.str();
        return status;
    };
    const std::string json = (folder_ / "game.json").string(), image = (folder_ / "game.img").string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream(json) << gameFields().dump();
    ASSERT_EQ(run({"save", "build", "--game", json, image}), 0);
    std::string out;
    EXPECT_EQ(run({"save", "check", image}, &out), 0);
    EXPECT_EQ(out, "1 done\n");

    Bytes bytes = readBytes(image);
    // Byte 20 is the fifth byte of the block behind the 16-byte header. It is covered by the
    // checksums, so one flipped bit gives status 5.
    bytes[20] ^= 1;
    writeBytes(image, bytes);
    EXPECT_EQ(run({"save", "check", image}, &out), 1);
    // The space after the digit keeps a longer number that starts with 5 from matching.
    EXPECT_EQ(out.substr(0, 2), "5 ");
    EXPECT_EQ(run({"save", "check", (folder_ / "none").string()}, &out), 1);
    EXPECT_EQ(out.substr(0, 2), "2 ");

    // The value is out of range for the field, and the message has to name the field.
    std::ofstream(json) << R"({"episode": 256})";
    EXPECT_NE(run({"save", "build", "--game", json, image}, &out), 0);
    EXPECT_NE(out.find("episode"), std::string::npos) << out;
    // The field is called "costume"; an unknown name is refused rather than skipped, so a misspelt
    // record does not build quietly with a default.
    std::ofstream(json) << R"({"costumes": [1]})";
    EXPECT_NE(run({"save", "build", "--system", json, image}, &out), 0);
    EXPECT_NE(out.find("unknown field \"costumes\""), std::string::npos) << out;
    std::ofstream(json) << "{}";
    // Version 2 belongs to the game images; the system images of these tests have versions 0 and
    // 1.
    EXPECT_NE(run({"save", "build", "--system", "--version", "2", json, image}, &out), 0);
    EXPECT_NE(run({"save", "build", json, image}, &out), 0) << "a kind is required";
}

// A slot built from a record that names no save time carries the moment it was built, so that
// the file select shows that date however often the game boots; a record that names a time
// (0 among them, the fixture of a slot that takes the loading game's clock) keeps it.
TEST_F(SaveImageTest, TheCommandStampsAGameSlotWithTheTimeItIsBuilt) {
    // Builds straight into slot 2's file and loads it through the save task, so the returned time
    // has passed through both the tool's writer and the game's reader.
    auto build = [this](const nlohmann::json& fields) {
        const std::string json = (folder_ / "game.json").string();
        std::ofstream(json) << fields.dump();
        std::ostringstream o, e;
        EXPECT_EQ(qordata::runCommand({"save", "build", "--game", json, gameFile(2).string()}, o, e), 0) << e.str();
        EXPECT_EQ(request(cTaskBackup::kLoadGame, 2), SaveImage::kDone);
        return entry(2).params().saveTime.time;
    };
    const nlohmann::json slot = {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 2}, {"stage", 5}};
    // The clock is read on both sides of the build, so a second that ticks over in between does
    // not fail the test.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t stamped = build(slot);
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(stamped, before) << "not the loading game's clock (" << kNow << ")";
    EXPECT_LE(stamped, after);

    struct Case {
        int64_t saveTime;
        int64_t loaded;
    };
    for (const Case& c : {Case{1650000000, 1650000000}, Case{0, kNow}}) {
        SCOPED_TRACE(c.saveTime);
        // Works on a copy, so the shared record still names no time when the next case starts.
        nlohmann::json named = slot;
        named["saveTime"] = c.saveTime;
        EXPECT_EQ(build(named), c.loaded);
    }
}
