#pragma once
// The task that reads and writes the save files: the system data as "fenwoxasd" and each of the
// 33 game-data entries as "fenwoxagd00" to "fenwoxagd32", beside the executable. Its owner queues
// requests and sets `run` while any remain; the task runs one request per `run`, leaves a status
// word and tells through `mode` whether it is loading or saving. All of it runs on the main
// thread; only the file input and output happen on the storage engine's threads.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class QorTaskNode;

class cTaskBackup : public QorTask {
public:
    using SPtr = QorTSharedPointer<cTaskBackup>;

    enum RequestType : uint32_t {
        kSaveSystem = 0,
        kLoadSystem = 1,
        kSaveGame = 2,
        kLoadGame = 3,
    };
    enum Mode : uint32_t { kIdle = 0, kLoading = 1, kSaving = 2 };

    struct Request {
        uint32_t type = 0;
        uint32_t slot = 0;
    };

    class LocalParam {
    public:
        uint8_t run = 0;             // set by the owner to start the front request
        uint32_t status = 0;         // the result of the last request
        uint32_t loadedVersion = 0;  // the version of the image last loaded successfully
        uint32_t mode = kIdle;
        std::deque<Request> requests;  // front first
    };

    class QorCoArgscoSaveGame : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSaveGame(uint32_t slot) : slot(slot) {}
        uint32_t slot;
    };
    using QorCoArgscoLoadGame = QorCoArgscoSaveGame;

    cTaskBackup();
    ~cTaskBackup() override;

    bool main(QorContext& context, Stack& entry) override;

    // Runs every queued request to its end at once, waiting on the storage engine's threads: at
    // the end of the program nothing that was asked to be saved is lost.
    void runToEnd();
    // runToEnd on every save task in the tree below root (root included).
    static void runAllToEnd(QorTaskNode* root);

    // The file of the system image and of a game slot's image.
    static std::string systemFileName();
    static std::string gameFileName(uint32_t slot);

    LocalParam& params() { return *params_; }
    const LocalParam& params() const { return *params_; }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coSaveSystem(QorTask::QorCoArgs& args);
    QorCo coLoadSystem(QorTask::QorCoArgs& args);
    QorCo coSaveGame(QorCoArgscoSaveGame& args);
    QorCo coLoadGame(QorCoArgscoLoadGame& args);

    class QorCoArgscoWriteImage;
    class QorCoArgscoReadImage;
    QorCo coWriteImage(QorCoArgscoWriteImage& args);
    QorCo coReadImage(QorCoArgscoReadImage& args);

    std::unique_ptr<LocalParam> params_;
};
