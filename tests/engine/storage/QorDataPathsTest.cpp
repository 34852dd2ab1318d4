/*
 * Sets up the data root and executable folder, then opens and queries files through them by
 * logical name. The temporary folder supplies the data tree, and its files are written under the
 * same hashed names that the lookup computes. Opening and querying rely on the paths set up
 * before, so the folder is created first in the tests that use it.
 */
#include "engine/storage/QorDataPaths.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorMd5.h"
#include "StorageTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(QorDataPaths, PrefersTheDataTreeInTheWorkingDirectory) {
    StorageTestFolder folder;
    const std::string root = folder.root().string();
    // The first path names the executable itself, of which the folder is kept. The slash ending
    // the second one must not be doubled in the data root.
    setupDataPaths(root + "/bin/game", root + "/");
    EXPECT_EQ(getExecutableFolderPath(), root + "/bin");
    EXPECT_EQ(getDataRootPath(), root + "/DataHash");

    // Without a data tree in the working directory the one beside the executable is used.
    setupDataPaths(root + "/bin/game", root + "/bin");
    EXPECT_EQ(getDataRootPath(), root + "/bin/DataHash");
}

TEST(QorDataPaths, SetsUpFromTheRunningProgram) {
    setPlatformGlobals();
    setupDataPaths();
    EXPECT_TRUE(std::filesystem::is_directory(getExecutableFolderPath()));
    // Ties the test to the file name of its own program, so renaming that binary breaks this
    // check.
    EXPECT_TRUE(std::filesystem::exists(getExecutableFolderPath() + "/test_engine_storage"));
    EXPECT_EQ(getFileName(getDataRootPath()), "DataHash");
}

TEST(QorDataPaths, OpensDataFilesByLogicalName) {
    StorageTestFolder folder;
    folder.writeData("Map10.scb", 2, "platform");
    // Location 2 puts "Win/" before the name prior to hashing.
    EXPECT_TRUE(std::filesystem::exists(folder.root() / "DataHash" / md5Hex("Win/Map10.scb")));

    QorFileStream stream = openDataFile("Map10.scb", 2, kDataFileModeRead);
    ASSERT_TRUE(stream);
    char bytes[16] = {};
    // The text has 8 bytes and the buffer 16 zeroed ones, so the string compared below is
    // terminated.
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream.get()), 8u);
    EXPECT_STREQ(bytes, "platform");

    // Location 3 hashes the bare name and so looks for another file. The next two calls fail for a
    // mode and a location that are not accepted, although the name exists at location 2.
    EXPECT_FALSE(openDataFile("Map10.scb", 3, kDataFileModeRead));
    EXPECT_FALSE(openDataFile("Map10.scb", 2, 2));
    EXPECT_FALSE(openDataFile("Map10.scb", 7, kDataFileModeRead));

    // Writing creates the file beside the executable; location 0 opens the whole path as given.
    {
        QorFileStream out = openDataFile("save.dat", 1, kDataFileModeWrite);
        ASSERT_TRUE(out);
        std::fputs("x", out.get());
    }
    EXPECT_TRUE(std::filesystem::exists(folder.root() / "bin" / "save.dat"));
    EXPECT_TRUE(openDataFile((folder.root() / "bin" / "save.dat").string(), 0, kDataFileModeRead));
    EXPECT_FALSE(openDataFile("save.dat", 1, 5));
}

TEST(QorDataPaths, FileTimeOfPresentAndMissingFiles) {
    StorageTestFolder folder;
    folder.writeData("a.bin", 3, "a");
    // A recognisable start value shows that a failed query leaves the caller's variable untouched.
    int64_t time = 12345;
    EXPECT_FALSE(getDataFileTime("missing.bin", 3, time));
    EXPECT_EQ(time, 12345);
    EXPECT_TRUE(getDataFileTime("a.bin", 3, time));
    EXPECT_NE(time, 12345);
    // A "Patch:" name is hashed whole here, so it names a different, missing, file.
    folder.writeData("Patch:a.bin", 3, "p");
    int64_t patchTime = 7;
    EXPECT_FALSE(getDataFileTime("Patch:a.bin", 3, patchTime));
    EXPECT_EQ(patchTime, 7);
}
