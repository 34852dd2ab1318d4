/*
 * Loads groups of files by the hashes of their names. loadContainer turns a container's hashes
 * into requests on the calling thread, QorLoadTask::step issues and awaits the reads on the
 * engine's own thread, and one QorLoadCompleteTask per request makes the resources. The
 * container's pending count ties the three together: it rises with each request before the task is
 * queued and falls when that request's complete task ends. A file list has to be set before
 * loadContainer, which otherwise queues a task with no requests.
 */
#include "engine/storage/QorSFileEng.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorResBin.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSSoundEng.h"

void QorSFileEng::FileList::index() {
    indexOfHash.clear();
    // emplace keeps the first entry of a repeated hash, so later duplicates are never found by
    // name.
    for (uint32_t i = 0; i < entries.size(); ++i) indexOfHash.emplace(entries[i].nameHash, i);
}

std::optional<uint32_t> QorSFileEng::FileList::find(uint32_t nameHash) const {
    const auto found = indexOfHash.find(nameHash);
    if (found == indexOfHash.end()) return std::nullopt;
    return found->second;
}

std::string QorSFileEng::FileList::nameOf(const FileListEntry& entry) const {
    // An offset past the text gives an empty name; otherwise the name runs to the next zero byte,
    // so offset 2 in "a\0b\0" gives "b".
    if (entry.nameOffset >= names.size()) return std::string();
    return std::string(names.c_str() + entry.nameOffset);
}

QorSFileEng::QorSFileEng() : thread_(new QorTaskThread()) { thread_->start(); }

QorSFileEng::~QorSFileEng() {
    // The thread stops first, because a running load task reads the file list and key suffix
    // through its reference to this engine.
    thread_->stopAndJoin();
    thread_.reset();
    loaders_.clear();
}

void QorSFileEng::registerLoader(const char* extension, Factory factory) {
    const uint32_t hash = hashName(extension);
    // Tested before the assignment below inserts the hash. Entering an extension again replaces
    // its factory but keeps its first place in the order.
    if (loaders_.count(hash) == 0) loaderOrder_.emplace_back(extension);
    loaders_[hash] = factory;
}

QorRes::SPtr QorSFileEng::loadSoundBank(uint32_t, const QorSharedBuffer::SPtr& buffer) {
    if (QorSSoundEng* sound = QorSSoundEng::instance()) sound->registerSoundBank(buffer->data, buffer->size);
    return nullptr;
}

QorRes::SPtr QorSFileEng::loadSoundGroup(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer) {
    QorResUpdaterLoadSound::SPtr loader(new QorResUpdaterLoadSound(nameHash, buffer));
    // The loader ran to its end inside its constructor, so the resource can be handed out and the
    // loader dropped.
    return loader->resource;
}

QorRes::SPtr QorSFileEng::createResource(uint32_t extensionHash, uint32_t nameHash,
                                         const QorSharedBuffer::SPtr& buffer) {
    if (!buffer) return nullptr;
    const auto found = loaders_.find(extensionHash);
    if (found != loaders_.end()) return found->second(nameHash, buffer);
    QorResUpdaterLoadBin::SPtr loader(new QorResUpdaterLoadBin(nameHash, buffer));
    return loader->resource;
}

void QorSFileEng::setFileList(std::unique_ptr<FileList> list) {
    QorScopedLock guard(&lock);
    fileList_ = std::move(list);
}

bool QorSFileEng::listNames(uint32_t nameHash) const { return fileList_ && fileList_->find(nameHash).has_value(); }

void QorSFileEng::loadContainer(const QorResContainer::SPtr& container, QorTask* owner) {
    QorLoadTask::SPtr task(new QorLoadTask(*this, owner));
    // Holds the total from before this container's sizes are added, so the growth since then can
    // be told apart.
    requestedSnapshot = requestedBytes.load();
    if (fileList_) {
        const std::vector<FileListEntry>& entries = fileList_->entries;
        for (uint32_t hash : container->names) {
            const std::optional<uint32_t> index = fileList_->find(hash);
            if (!index) continue;
            if (entries[*index].file != 0) {
                task->request(*index, container);
                continue;
            }
            // Tree order makes the folder's content the run of deeper entries after it. With a
            // folder of level 1 at index 4, levels 2, 3 and 1 at 5, 6 and 7 request 5 and 6 and
            // stop at 7. Subfolders are passed over, but their files are still reached.
            const uint8_t level = entries[*index].level;
            for (uint32_t i = *index + 1; i < entries.size() && entries[i].level > level; ++i) {
                if (entries[i].file != 0) task->request(i, container);
            }
        }
    }
    // Queued only after all requests are entered, so from here on the request map belongs to the
    // engine's thread.
    thread_->addJob(task);
}

QorSFileEng::QorResContainer::~QorResContainer() = default;

QorSFileEng::QorLoadTask::QorLoadTask(QorSFileEng& owner, QorTask* ownerTask) : engine(owner), owner(ownerTask) {}

QorSFileEng::QorLoadTask::~QorLoadTask() = default;

void QorSFileEng::QorLoadTask::request(uint32_t index, const QorResContainer::SPtr& container) {
    const FileListEntry& entry = engine.fileList_->entries[index];
    const QorSResPool* pool = QorSResPool::instance();
    // A pooled resource is neither counted in pending nor put into the container's resources.
    if (pool != nullptr && pool->findResource(entry.nameHash) != nullptr) return;
    // A file named both directly and through its folder is requested once, so pending rises once
    // for it.
    if (requests.count(index) != 0) return;
    requests.emplace(index, Request{entry, container, nullptr});
    container->pending.fetch_add(1);
    engine.requestedBytes.fetch_add(entry.size);
}

bool QorSFileEng::QorLoadTask::step() {
    QorSStorageEng* storage = QorSStorageEng::instance();
    const FileList* list = engine.fileList_.get();
    if (storage != nullptr && list != nullptr) {
        // Entries of one package file share one open file.
        storage->setFileCache(true);
        // All reads are issued before the first wait below, so they can overlap in the storage
        // engine.
        for (auto& [index, request] : requests) {
            FileListEntry source = request.entry;
            if ((source.flags & FileListEntry::kFlagLink) != 0) {
                const std::optional<uint32_t> linked = list->find(source.linkHash);
                if (!linked) continue;
                // From here the target's name, flags and size drive the read, while request.entry
                // keeps the link itself for the complete task.
                source = list->entries[*linked];
            }
            // The key comes from the entry's own name even when its bytes lie inside a package.
            const std::string key = list->nameOf(source) + "/" + engine.keySuffix.getCStr();
            const ReaderFlags flags = (source.flags & FileListEntry::kFlagCompressed) != 0 ? 3u : 1u;
            // linkHash has two meanings: with the link flag it is the target entry, without it the
            // package file. Hence a link's target that is itself packaged is still read from its
            // package.
            const std::optional<uint32_t> package =
                (source.flags & FileListEntry::kFlagLink) == 0 && source.linkHash != 0 ? list->find(source.linkHash)
                                                                                         : std::nullopt;
            if (package) {
                storage->read(request.reader, kDataLocationData, list->nameOf(list->entries[*package]), flags, key,
                              source.offset, source.size);
            } else {
                storage->read(request.reader, kDataLocationData, list->nameOf(source), flags, key);
            }
        }
    }
    // Every request gets a complete task, even without a reader, because only that task lowers
    // pending; skipping one would keep the container incomplete for good.
    for (auto& [index, request] : requests) {
        // A link whose target is missing is read by nobody; it completes empty.
        if (request.reader) {
            while (!request.reader->waitComplete(1000)) {
            }
        }
        QorTask::SPtr complete(new QorLoadCompleteTask(engine, request.entry, request.reader, request.container));
        if (owner) {
            // This runs on the engine's thread, so the owner's child list is changed under the
            // engine's lock.
            QorScopedLock guard(&engine.lock);
            owner->addChild(complete.get());
        } else if (QorResUpdater::addTaskHook != nullptr) {
            QorResUpdater::addTaskHook(complete.get());
        } else {
            // Without a frame (a tool) the resources are made here, as an unattached loader would.
            stepTaskTree(complete.get());
        }
    }
    if (storage != nullptr) storage->setFileCache(false);
    return true;
}

QorSFileEng::QorLoadCompleteTask::QorLoadCompleteTask(QorSFileEng& owner, const FileListEntry& entry,
                                                      const QorSStorageEng::QorReader::SPtr& read,
                                                      const QorResContainer::SPtr& target)
    : engine(owner), fileEntry(entry), reader(read), container(target) {}

QorSFileEng::QorLoadCompleteTask::~QorLoadCompleteTask() = default;

bool QorSFileEng::QorLoadCompleteTask::main(QorContext& context, Stack&) {
    // A missing reader, a failed read and an absent buffer all become null, which skips the
    // building but not the count below.
    const QorSharedBuffer::SPtr buffer = reader && !reader->failed() ? reader->buffer() : nullptr;
    if (buffer) {
        const QorSResPool* pool = QorSResPool::instance();
        // One read of a link can make two resources from the same bytes: the target under
        // linkHash, unless pooled already, and then the link under its own nameHash.
        if ((fileEntry.flags & FileListEntry::kFlagLink) != 0 &&
            (pool == nullptr || pool->findResource(fileEntry.linkHash) == nullptr)) {
            if (QorRes::SPtr linked = engine.createResource(fileEntry.extensionHash, fileEntry.linkHash, buffer)) {
                container->resources.push_back(linked);
            }
        }
        if (QorRes::SPtr own = engine.createResource(fileEntry.extensionHash, fileEntry.nameHash, buffer)) {
            container->resources.push_back(own);
        }
        engine.completedBytes.fetch_add(buffer->size);
        reader->releaseBuffer();
    }
    // Lowered after the resources are stored, so a container that reports complete already holds
    // them.
    container->pending.fetch_sub(1);
    context.popStack();
    return true;
}
