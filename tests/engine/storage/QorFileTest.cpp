/*
 * Opens files through the reference-counted file object and checks its size, its position and the
 * moment its stream closes. A failed open still yields a usable object, so callers must ask
 * whether it is open before using the stream. The stream lives as long as the last strong
 * reference.
 */
#include "engine/storage/QorFile.h"

#include "StorageTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(QorFile, FailedOpenHasNoStreamAndNoSize) {
    StorageTestFolder folder;
    QorFile::SPtr file = new QorFile("missing.bin", kDataLocationData, kDataFileModeRead);
    EXPECT_FALSE(file->isOpen());
    EXPECT_EQ(file->stream(), nullptr);
    EXPECT_EQ(file->getSize(), 0u);
    // Seeking without a stream must do nothing rather than crash.
    file->seek(10);
    EXPECT_FALSE(QorFile("x", 9, kDataFileModeRead).isOpen());
    EXPECT_FALSE(QorFile("x", kDataLocationData, 4).isOpen());
}

TEST(QorFile, SizeLeavesThePositionAndSeekMoves) {
    StorageTestFolder folder;
    folder.writeData("ten.bin", kDataLocationData, "0123456789");
    QorFile::SPtr file = new QorFile("ten.bin", kDataLocationData, kDataFileModeRead);
    ASSERT_TRUE(file->isOpen());
    file->seek(3);
    EXPECT_EQ(file->getSize(), 10u);
    // Reading '3' proves that asking for the size put the position back to 3.
    EXPECT_EQ(std::fgetc(file->stream()), '3');
    file->seek(4);
    // The repeated seek shows that offsets count from the start of the file, not from the current
    // position.
    file->seek(4);
    EXPECT_EQ(std::fgetc(file->stream()), '4');
    file->seek(0);
    EXPECT_EQ(std::fgetc(file->stream()), '0');
}

TEST(QorFile, ReleasingTheLastReferenceClosesTheStream) {
    StorageTestFolder folder;
    const std::string path = *resolveDataPath("out.bin", kDataLocationExecutable);
    QorFile::SPtr file = new QorFile("out.bin", kDataLocationExecutable, kDataFileModeWrite);
    ASSERT_TRUE(file->isOpen());
    // Bytes still in the stream's buffer reach the file only when the stream is closed.
    std::fwrite("abc", 1, 3, file->stream());
    QorFile::SPtr second = file;
    file.reset();
    // The second reference keeps the stream open, so the three bytes are still buffered and the
    // file on disk is empty.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    // A weak pointer does not hold the file open and turns null once the last strong reference
    // goes.
    QorTWeakPointer<QorFile> weak(second);
    second.reset();
    EXPECT_FALSE(weak);
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
}
