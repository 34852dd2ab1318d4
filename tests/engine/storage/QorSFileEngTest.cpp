// The file engine: idle without a file list, and loading containers from one given in memory.
#include "engine/storage/QorSFileEng.h"

#include "LoadingSoundEngineTest.h"
#include "engine/storage/QorResBin.h"
#include "engine/storage/QorSSoundEngResSound.h"
#include "engine/storage/QorStreamCipher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace sound_test;
using Entry = QorSFileEng::FileListEntry;

// Enciphers the by-value copy in place, so the caller's plain text stays usable for comparison.
// The keys used below are the entry's name with a slash added, as in "Data/a.bin/".
std::string scrambled(const std::string& key, std::string bytes) {
    encipherBuffer(key, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class FileEngine : public LoadingSoundEngineTest {
protected:
    // Entries with the extension "bigrp" need this loader to become sound groups; it has to be
    // registered before a container asks for one.
    FileEngine() { files_.registerLoader("bigrp", &QorSFileEng::loadSoundGroup); }

    // Adds an entry named name (its text kept in the list's names) and returns its index.
    uint32_t add(QorSFileEng::FileList& list, const std::string& name, Entry entry) {
        entry.nameHash = hashName(name.c_str());
        // The offset is taken before the name is appended, so it points at the name's first
        // character. "Pack.pak" starts at 0 and takes nine bytes with its terminator, so "Data"
        // starts at 9.
        entry.nameOffset = static_cast<uint32_t>(list.names.size());
        list.names += name + '\0';
        list.entries.push_back(entry);
        return static_cast<uint32_t>(list.entries.size() - 1);
    }

    // A tree: folder "Data" holding "Data/a.bin" (a file of its own), "Data/b.bin" and
    // "Data/voice.bigrp" (inside the package file "Pack.pak"), and "Data/c.bin", a link to a.
    void installList() {
        auto list = std::make_unique<QorSFileEng::FileList>();
        const std::string a = "bytes of a";
        const std::string b = "bytes of b";
        const std::string group = text(qordata::writeSoundGroup({shortCue("voice", 4000)}));
        folder_.writeData("Data/a.bin", kDataLocationData, scrambled("Data/a.bin/", a));
        // Each file in the package is enciphered on its own, under its own name, and not the
        // package as a whole. The ten bytes of b come first, so the sound group starts at offset
        // 10, which is the b.size() given in its entry.
        const std::string pack = scrambled("Data/b.bin/", b) + scrambled("Data/voice.bigrp/", group);
        folder_.writeData("Pack.pak", kDataLocationData, pack);
        const uint32_t bin = hashName("bin");
        add(*list, "Pack.pak", Entry{0, 0, 0, hashName("pak"), 0, static_cast<uint32_t>(pack.size()), 0, 0, 1});
        add(*list, "Data", Entry{0, 0, 0, 0, 0, 0, 0, 0, 0});
        add(*list, "Data/a.bin", Entry{0, 0, 0, bin, 0, static_cast<uint32_t>(a.size()), 0, 1, 1});
        // The second value names where the bytes come from: the package for a packed file, the
        // target for a link, and 0 for an entry that is a file of its own.
        add(*list, "Data/b.bin", Entry{0, hashName("Pack.pak"), 0, bin, 0, static_cast<uint32_t>(b.size()), 0, 1, 1});
        add(*list, "Data/voice.bigrp", Entry{0, hashName("Pack.pak"), 0, hashName("bigrp"), static_cast<uint32_t>(b.size()),
                                            static_cast<uint32_t>(group.size()), 0, 1, 1});
        add(*list, "Data/c.bin", Entry{0, hashName("Data/a.bin"), 0, bin, 0, static_cast<uint32_t>(a.size()),
                                      Entry::kFlagLink, 1, 1});
        // The group a cue's own fetch finds through the list.
        add(*list, "voice", list->entries[4]);
        // The bytes were enciphered under "Data/voice.bigrp/", so this second entry has to keep
        // that text although it is looked up by the hash of "voice".
        list->entries.back().nameOffset = list->entries[4].nameOffset;
        list->entries.back().nameHash = hashName("voice");
        list->entries.back().level = 0;
        // A link whose target the list lacks, and an entry whose file is missing.
        add(*list, "lost.bin", Entry{0, hashName("nowhere.bin"), 0, bin, 0, 4, Entry::kFlagLink, 0, 1});
        add(*list, "absent.bin", Entry{0, 0, 0, bin, 0, 4, 0, 0, 1});
        // Indexing comes after the last entry and the last change to a hash, and before the list
        // is handed to the engine.
        list->index();
        files_.setFileList(std::move(list));
    }
    // Waits for the file engine's thread to run out of jobs. That ends the reading only; the
    // resources still need a step of the owner's task tree.
    void waitForReads() {
        while (files_.thread().jobCount() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Gives "" for a null pointer, for a resource of another class and for one without data, so a
    // failed lookup shows up as a plain mismatch and not as a crash.
    static std::string bytesOf(const QorRes* res) {
        const auto* bin = dynamic_cast<const QorResBin*>(res);
        if (bin == nullptr || !bin->data) return "";
        return std::string(reinterpret_cast<const char*>(bin->data->data), bin->data->size);
    }

    QorSFileEng files_;
};

TEST_F(FileEngine, WithoutAFileListTheGroupLoaderReadsThePlainFile) {
    ASSERT_EQ(files_.fileList(), nullptr);
    char name[40];
    std::snprintf(name, sizeof name, "Sounds/%08x.bigrp", hashName("plain"));
    folder_.writeData(name, kDataLocationData, text(qordata::writeSoundGroup({shortCue("plain", 4000)})));
    QorSSoundEng::PlayerPtr player = play("plain");
    // Waits at most 3000 rounds of a millisecond or more. If the voice never appears, the loop
    // ends and the check below fails.
    for (int i = 0; i < 3000 && player->impl->sourceVoice() == nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame();
    }
    EXPECT_NE(player->impl->sourceVoice(), nullptr);
    EXPECT_EQ(files_.thread().jobCount(), 0u);
    // Both counters at zero show that the sound came from the plain file without passing through
    // the file engine's own queue.
    EXPECT_EQ(files_.requestedBytes.load(), 0u);
}

TEST_F(FileEngine, AContainerLoadsAFoldersFilesPackagesAndLinksIntoResourcesOnTheMainThread) {
    installList();
    QorTask::SPtr owner(new QorTask());
    QorSFileEng::QorResContainer::SPtr container(new QorSFileEng::QorResContainer({hashName("Data")}));
    files_.loadContainer(container, owner.get());
    // The folder stands for its four files: a.bin, b.bin, voice.bigrp and the link c.bin. The
    // folder itself and the entry "voice" outside it are not counted.
    EXPECT_EQ(container->pending.load(), 4);
    // The ten bytes of a count twice, once for the file and once for the link that reads it again:
    // 10 * 2 + 10 + the size of the group.
    const uint64_t requested = std::string("bytes of a").size() * 2 + std::string("bytes of b").size() +
                               qordata::writeSoundGroup({shortCue("voice", 4000)}).size();
    EXPECT_EQ(files_.requestedBytes.load(), requested);
    waitForReads();
    EXPECT_EQ(container->pending.load(), 4) << "resources are built on the main thread";
    EXPECT_TRUE(container->resources.empty());
    // One step is enough for all four, since their bytes had already arrived. This step builds the
    // resources, adds them to the container and brings pending to zero.
    stepTaskTree(owner.get());
    EXPECT_TRUE(container->isComplete());
    EXPECT_EQ(files_.completedBytes.load(), requested);
    EXPECT_EQ(bytesOf(pool_.findResource(hashName("Data/a.bin"))), "bytes of a");
    EXPECT_EQ(bytesOf(pool_.findResource(hashName("Data/b.bin"))), "bytes of b");
    EXPECT_EQ(bytesOf(pool_.findResource(hashName("Data/c.bin"))), "bytes of a") << "a link reads its target";
    EXPECT_NE(dynamic_cast<QorSSoundEng::QorResSound*>(pool_.findResource(hashName("Data/voice.bigrp"))), nullptr);
    EXPECT_TRUE(engine_->hasCue(hashName("voice")));

    // Entries whose resources are pooled are not requested again.
    QorSFileEng::QorResContainer::SPtr again(new QorSFileEng::QorResContainer({hashName("Data/a.bin"), hashName("Data")}));
    files_.loadContainer(again, owner.get());
    EXPECT_EQ(again->pending.load(), 0);
    EXPECT_EQ(files_.requestedBytes.load(), requested);
    waitForReads();
}

TEST_F(FileEngine, EntriesThatCannotBeReadMakeNoResourceAndTheirContainerStillCompletes) {
    installList();
    QorTask::SPtr owner(new QorTask());
    QorSFileEng::QorResContainer::SPtr container(
        new QorSFileEng::QorResContainer({hashName("lost.bin"), hashName("absent.bin")}));
    files_.loadContainer(container, owner.get());
    // Entries that are bound to fail are counted too: the link without a target as well as the
    // file that does not exist. Each must be taken off again, or the container would never
    // complete.
    EXPECT_EQ(container->pending.load(), 2);
    waitForReads();
    stepTaskTree(owner.get());
    EXPECT_TRUE(container->isComplete());
    EXPECT_TRUE(container->resources.empty());
    EXPECT_EQ(pool_.findResource(hashName("lost.bin")), nullptr);
    EXPECT_EQ(pool_.findResource(hashName("absent.bin")), nullptr);
    // Failed entries add nothing here, so the completed bytes can stay below the requested ones
    // even when a container is done.
    EXPECT_EQ(files_.completedBytes.load(), 0u);
}

TEST_F(FileEngine, ACueTheListNamesIsFetchedThroughAContainer) {
    installList();
    QorSSoundEng::PlayerPtr player = play("voice");
    for (int i = 0; i < 3000 && player->impl->sourceVoice() == nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame();
    }
    EXPECT_NE(player->impl->sourceVoice(), nullptr);
    // No file under "Sounds" was written, and the plain path leaves the file engine's counters
    // alone, so bytes counted here prove that the cue came through the list.
    EXPECT_GT(files_.completedBytes.load(), 0u);
}

} // namespace
