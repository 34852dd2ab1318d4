#pragma once
// Groups of files named in a file list, loaded in one request. A container names the entries;
// a load task reads them all through the storage engine on the file engine's own thread, and
// for each finished file a complete task on the main thread turns the bytes into a resource
// through the loader table, keyed by the hash of the file's extension.
//
// Nothing installs a file list in this system, so the engine stays idle and its one client,
// the sound group loader, reads plain files; the container machinery works for a list given in
// memory (setFileList), which is how the tests drive it.
//
// The table lives in storage, but most formats are built above it: their factories are entered
// at engine start-up (registerLoader), in the table's order.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSingleton.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorTaskNodeAtomic.h"
#include "engine/core/QorTaskThread.h"
#include "engine/storage/QorRes.h"
#include "engine/storage/QorSStorageEng.h"
#include "platform/os/RecursiveLock.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QorSFileEng : public QorTSingleton<QorSFileEng> {
public:
    class QorResContainer;
    class QorLoadTask;
    class QorLoadCompleteTask;

    // Builds the resource of a file's bytes, pooled under nameHash; null when the format makes
    // none (the sound bank) or the bytes are refused.
    using Factory = QorRes::SPtr (*)(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer);

    struct FileListEntry {
        static constexpr uint32_t kFlagCompressed = 1;  // else scrambled only
        static constexpr uint32_t kFlagLink = 2;        // stands for the entry of linkHash

        uint32_t nameHash = 0;
        uint32_t linkHash = 0;  // the linked entry, or the package file holding this one; 0 none
        uint32_t nameOffset = 0;
        uint32_t extensionHash = 0;
        uint32_t offset = 0;  // inside the package file
        uint32_t size = 0;
        uint32_t flags = 0;
        uint8_t level = 0;  // depth in the folder tree
        uint8_t file = 1;   // 1 a file, 0 a folder
    };

    // The index of the data files, in tree order: a folder is followed by everything inside it
    // at greater levels.
    struct FileList {
        std::vector<FileListEntry> entries;
        std::string names;  // name texts at the entries' name offsets, each ended by a 0
        std::map<uint32_t, uint32_t> indexOfHash;

        // Fills indexOfHash from the entries.
        void index();
        std::optional<uint32_t> find(uint32_t nameHash) const;
        std::string nameOf(const FileListEntry& entry) const;
    };

    // Starts the engine's task thread; the table is empty until registerLoader fills it.
    QorSFileEng();
    ~QorSFileEng() override;

    // Enters a format's factory under the hash of its extension (without the dot).
    void registerLoader(const char* extension, Factory factory);
    // The extensions of the table in the order they were entered.
    const std::vector<std::string>& loaderOrder() const { return loaderOrder_; }
    // The storage formats' factories: the bank registers its instance groups and makes no
    // resource; a group registers its cues.
    static QorRes::SPtr loadSoundBank(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer);
    static QorRes::SPtr loadSoundGroup(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer);
    // The table's resource for the bytes; an extension without a factory gives a binary resource.
    QorRes::SPtr createResource(uint32_t extensionHash, uint32_t nameHash, const QorSharedBuffer::SPtr& buffer);

    void setFileList(std::unique_ptr<FileList> list);
    const FileList* fileList() const { return fileList_.get(); }
    // Whether a file list names the hash.
    bool listNames(uint32_t nameHash) const;

    // Requests every file the container names (a folder names every file inside it) and queues
    // the reads on the engine's thread; complete tasks join owner, or the application's frame
    // when owner is null.
    void loadContainer(const QorTSharedPointer<QorResContainer>& container, QorTask* owner = nullptr);

    QorTaskThread& thread() { return *thread_; }

    std::atomic<uint64_t> requestedBytes{0};
    uint64_t requestedSnapshot = 0;
    std::atomic<uint64_t> completedBytes{0};
    QorKEMString keySuffix;
    os::RecursiveLock lock;

private:
    friend class QorLoadTask;
    QorTaskThread::SPtr thread_;
    std::map<uint32_t, Factory> loaders_;
    std::vector<std::string> loaderOrder_;
    std::unique_ptr<FileList> fileList_;
};

// The files one request loads, and the resources made of them.
class QorSFileEng::QorResContainer : public QorTSharedInstanceAtomic<QorResContainer> {
public:
    using SPtr = QorTSharedPointer<QorResContainer>;

    QorResContainer() = default;
    explicit QorResContainer(std::vector<uint32_t> hashes) : names(std::move(hashes)) {}
    virtual ~QorResContainer();

    bool isComplete() const { return pending.load() == 0; }

    std::vector<uint32_t> names;
    std::vector<QorRes::SPtr> resources;  // main thread only
    std::atomic<int32_t> pending{0};
};

// The reads of one request, on the file engine's thread.
class QorSFileEng::QorLoadTask : public QorTaskNodeAtomic {
public:
    using SPtr = QorTSharedPointer<QorLoadTask>;
    struct Request {
        FileListEntry entry;
        QorResContainer::SPtr container;
        QorSStorageEng::QorReader::SPtr reader;
    };

    QorLoadTask(QorSFileEng& engine, QorTask* owner);
    ~QorLoadTask() override;

    // Requests the entry unless its resource is pooled or it is requested already.
    void request(uint32_t index, const QorResContainer::SPtr& container);
    bool step() override;

    QorSFileEng& engine;
    std::map<uint32_t, Request> requests;
    QorTask::SPtr owner;
};

// One finished read made into its resources on the main thread, in one frame.
class QorSFileEng::QorLoadCompleteTask : public QorTask {
public:
    QorLoadCompleteTask(QorSFileEng& engine, const FileListEntry& entry, const QorSStorageEng::QorReader::SPtr& reader,
                        const QorResContainer::SPtr& container);
    ~QorLoadCompleteTask() override;
    bool main(QorContext& context, Stack& entry) override;

    QorSFileEng& engine;
    FileListEntry fileEntry;
    QorSStorageEng::QorReader::SPtr reader;
    QorResContainer::SPtr container;
};
