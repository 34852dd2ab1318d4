/*
 * Coroutines that carry saves and loads between the game's data objects and their files. coMain
 * takes the front request to one of four workers; the save workers build an image and pass it to
 * coWriteImage, the load workers get a checked one back from coReadImage. They share the
 * LocalParam block, where the worker leaves its status before coMain pops the request. File work
 * is polled one frame at a time, so the task has to keep being stepped until a request ends;
 * runToEnd does that stepping itself.
 */
#include "game/app/cTaskBackup.h"

#include "engine/core/QorTaskNode.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/app/GameData.h"
#include "game/app/SaveImage.h"
#include "game/app/SystemData.h"

#include <chrono>
#include <cstdio>
#include <span>
#include <thread>
#include <utility>
#include <vector>

// One complete image to write, and the changed mark that a written image clears. The storage
// engine replaces the file atomically: the previous save stays whole until the new one is.
class cTaskBackup::QorCoArgscoWriteImage : public QorTask::QorCoArgs {
public:
    // The image is copied into the arguments because the write goes on over several frames. The
    // mark is only pointed to, so the data object that holds it must outlive the write.
    QorCoArgscoWriteImage(std::string name, const SaveImage::Image& image, uint8_t* changed)
        : name(std::move(name)), image(image.begin(), image.end()), changed(changed) {}
    std::string name;
    std::vector<uint8_t> image;
    uint8_t* changed;
};

// One file to read as stored and check as an image of its kind.
class cTaskBackup::QorCoArgscoReadImage : public QorTask::QorCoArgs {
public:
    QorCoArgscoReadImage(std::string name, SaveImage::Kind kind) : name(std::move(name)), kind(kind) {}
    std::string name;
    SaveImage::Kind kind;
    // Stays as constructed when the read fails, and the load worker then takes its status from
    // that.
    std::unique_ptr<SaveImage::Checked> result = std::make_unique<SaveImage::Checked>();
};

namespace {

// Tests by opening for reading, so a file that cannot be opened counts as missing too.
bool fileExists(const std::string& name) {
    return openDataFile(name, kDataLocationExecutable, kDataFileModeRead) != nullptr;
}

// The slot is unsigned, so the upper bound alone is enough.
bool validSlot(uint32_t slot) { return slot < GameData::kEntryCount; }

} // namespace

cTaskBackup::cTaskBackup() : params_(std::make_unique<LocalParam>()) {}

cTaskBackup::~cTaskBackup() = default;

std::string cTaskBackup::systemFileName() { return "fenwoxasd"; }

// Slot 7 gives "fenwoxagd07". Even a ten-digit number fits the buffer: 9 letters, 10 digits and
// the terminator make 20 of 24 bytes.
std::string cTaskBackup::gameFileName(uint32_t slot) {
    char name[24];
    std::snprintf(name, sizeof name, "fenwoxagd%02u", static_cast<unsigned>(slot));
    return name;
}

bool cTaskBackup::main(QorContext& context, Stack& entry) { return qorCoRun<&cTaskBackup::coMain>(this, context, entry); }

QorCo cTaskBackup::coMain(QorTask::QorCoArgs&) {
    LocalParam& p = *params_;
    p.mode = kIdle;
    for (;;) {
        while (p.run == 0) co_await qorNextFrame();
        // A run set with nothing queued is taken back, and the task returns to waiting.
        if (p.requests.empty()) {
            p.run = 0;
            continue;
        }
        const Request request = p.requests.front();
        switch (request.type) {
        case kSaveSystem:
            p.mode = kSaving;
            co_await qorCall<&cTaskBackup::coSaveSystem>(this);
            break;
        case kLoadSystem:
            p.mode = kLoading;
            co_await qorCall<&cTaskBackup::coLoadSystem>(this);
            break;
        case kSaveGame:
            p.mode = kSaving;
            co_await qorCall<&cTaskBackup::coSaveGame>(this, request.slot);
            break;
        case kLoadGame:
            p.mode = kLoading;
            co_await qorCall<&cTaskBackup::coLoadGame>(this, request.slot);
            break;
        default:
            break;  // an unknown request is dropped
        }
        // The request leaves the queue only after its work has ended, so an empty queue means that
        // no work is under way.
        p.requests.pop_front();
        // Cleared before the frame wait: a run the owner sets during that wait survives and starts
        // the next request as soon as the task resumes.
        p.run = 0;
        // Keeps the mode at loading or saving for one more frame, so that even a request that had
        // nothing to do can be seen by whoever polls it.
        co_await qorNextFrame();
        p.mode = kIdle;
    }
    co_return;
}

QorCo cTaskBackup::coWriteImage(QorCoArgscoWriteImage& args) {
    LocalParam& p = *params_;
    QorSStorageEng* storage = QorSStorageEng::instance();
    bool written = false;
    if (storage != nullptr) {
        QorSStorageEng::QorWriter::SPtr writer;
        storage->write(writer, kDataLocationExecutable, args.name, args.image.data(),
                       static_cast<uint32_t>(args.image.size()));
        while (!writer->done()) co_await qorNextFrame();
        // done() also ends the wait for a write that failed; error() tells the two apart.
        written = !writer->error();
    }
    if (!written) {
        // The mark stays, so the next save tries again.
        p.status = SaveImage::kInputOutputError;
        co_return;
    }
    *args.changed = 0;
    p.status = SaveImage::kDone;
    co_return;
}

QorCo cTaskBackup::coReadImage(QorCoArgscoReadImage& args) {
    QorSStorageEng* storage = QorSStorageEng::instance();
    if (storage == nullptr) co_return;
    QorSStorageEng::QorReader::SPtr reader;
    storage->read(reader, kDataLocationExecutable, args.name, 0, "");
    while (!reader->isComplete()) co_await qorNextFrame();
    const QorSharedBuffer::SPtr& bytes = reader->buffer();
    // Leaves the result untouched, as does a lack of the storage engine above.
    if (reader->failed() || !bytes) co_return;
    *args.result = SaveImage::checkImage(args.kind, std::span<const uint8_t>(bytes->data, bytes->size));
    co_return;
}

QorCo cTaskBackup::coSaveSystem(QorTask::QorCoArgs&) {
    LocalParam& p = *params_;
    SystemData::cSystemData* data = SystemData::cSystemData::instance();
    if (data == nullptr) {
        p.status = SaveImage::kInputOutputError;
        co_return;
    }
    // Unchanged data counts as saved without touching the file.
    if (data->params().changed == 0) {
        p.status = SaveImage::kDone;
        co_return;
    }
    // The image is built in full before the first wait, so a setting changed during the write
    // cannot end up half in the file.
    co_await qorCall<&cTaskBackup::coWriteImage>(this, systemFileName(), SaveImage::buildSystemImage(*data),
                                                 &data->params().changed);
    co_return;
}

QorCo cTaskBackup::coSaveGame(QorCoArgscoSaveGame& args) {
    LocalParam& p = *params_;
    // A slot outside the table names no entry and no file.
    if (!validSlot(args.slot)) {
        p.status = SaveImage::kInputOutputError;
        co_return;
    }
    GameData::cGameData& entry = GameData::gameDataTable().entries[args.slot];
    if (entry.params().changed == 0) {
        p.status = SaveImage::kDone;
        co_return;
    }
    co_await qorCall<&cTaskBackup::coWriteImage>(this, gameFileName(args.slot), SaveImage::buildGameImage(entry),
                                                 &entry.params().changed);
    co_return;
}

QorCo cTaskBackup::coLoadSystem(QorTask::QorCoArgs&) {
    LocalParam& p = *params_;
    SystemData::cSystemData* data = SystemData::cSystemData::instance();
    if (data == nullptr) {
        p.status = SaveImage::kInputOutputError;
        co_return;
    }
    if (!fileExists(systemFileName())) {
        p.status = SaveImage::kMissing;
        data->reset();
        // Marks the defaults as changed, so the next save request creates the file.
        data->params().changed = 1;
        co_return;
    }
    // The arguments are made here and kept, because the result inside them is read after the
    // coroutine has ended.
    auto read = makeCoArgs<QorCoArgscoReadImage>(systemFileName(), SaveImage::Kind::kSystem);
    co_await qorCallWith<&cTaskBackup::coReadImage>(this, read);
    const SaveImage::Checked& checked = *read->result;
    p.status = checked.status;
    if (checked.status == SaveImage::kDone) {
        if (checked.version != 0) {
            data->readSystemRecord({checked.block.data(), SystemData::cSystemData::kRecordSize});
        } else {
            // An image of version 0 passes the check but no record is read from it: the data keeps
            // its present values, and the mark makes the next save write the file anew.
            data->params().changed = 1;
        }
        p.loadedVersion = checked.version;
        co_return;
    }
    data->reset();
    // A newer file was written by a newer program: the defaults stand in for this run, but the
    // file is not overwritten unless the player changes a setting.
    if (checked.status != SaveImage::kNewerVersion) data->params().changed = 1;
    co_return;
}

QorCo cTaskBackup::coLoadGame(QorCoArgscoLoadGame& args) {
    LocalParam& p = *params_;
    if (!validSlot(args.slot)) {
        p.status = SaveImage::kInputOutputError;
        co_return;
    }
    GameData::cGameData& entry = GameData::gameDataTable().entries[args.slot];
    const std::string name = gameFileName(args.slot);
    if (!fileExists(name)) {
        p.status = SaveImage::kMissing;
        // Unlike coLoadSystem, this path sets no changed mark of its own.
        entry.reset(0);
        co_return;
    }
    auto read = makeCoArgs<QorCoArgscoReadImage>(name, SaveImage::Kind::kGame);
    co_await qorCallWith<&cTaskBackup::coReadImage>(this, read);
    const SaveImage::Checked& checked = *read->result;
    p.status = checked.status;
    if (checked.status != SaveImage::kDone) {
        entry.reset(0);
        co_return;
    }
    if (checked.version != 0) entry.readSaveRecord({checked.block.data(), GameData::kRecordSize});
    // The boss difficulty lies outside the record and is taken from version 2 on. Version 1 gives
    // the record alone, version 0 neither.
    if (checked.version > 1) entry.params().bossDifficulty = checked.block[SaveImage::kBossDifficultyOffset];
    p.loadedVersion = checked.version;
    co_return;
}

// The mode is part of the condition because coMain empties the queue and clears run one frame
// before it goes idle; stopping on the queue alone would leave that last step undone.
void cTaskBackup::runToEnd() {
    LocalParam& p = *params_;
    // The loop as the scene manager drives it, one step after another; between steps the
    // storage engine's threads get on with the file work.
    while (!p.requests.empty() || p.run != 0 || p.mode != kIdle) {
        // coMain clears run after each request, so it is set again on every pass while requests
        // remain. Setting it during a request does no harm, as it is not looked at until that
        // request is over.
        if (!p.requests.empty()) p.run = 1;
        if (step()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void cTaskBackup::runAllToEnd(QorTaskNode* root) {
    if (root == nullptr) return;
    // The walk holds each node it visits: a request's work must not free the tree under it.
    QorTaskNode::SPtr held(root);
    if (auto* task = dynamic_cast<cTaskBackup*>(root)) task->runToEnd();
    // The children are copied as owning pointers after the root's own requests have run, so work
    // done in one child may change the list without upsetting the walk.
    std::vector<QorTaskNode::SPtr> children(root->childList().begin(), root->childList().end());
    for (const QorTaskNode::SPtr& child : children) runAllToEnd(child.get());
}
