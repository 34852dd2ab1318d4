#pragma once
// The frame that attached loaders join in a test: a root task that the loaders' hook adds them
// to and that the test steps, and the storage engine that serves their reads. Declare it after
// the data folder and the resource pool, so that the loaders go before the pool does.
#include "engine/core/QorTask.h"
#include "engine/storage/QorRes.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorSStorageEng.h"

#include <chrono>
#include <memory>
#include <thread>

class LoaderTestFrame {
public:
    LoaderTestFrame() : root(new QorTask()), storage(std::make_unique<QorSStorageEng>()) {
        current() = root.get();
        QorResUpdater::addTaskHook = &join;
    }
    ~LoaderTestFrame() {
        root->removeAllChildren();
        QorResUpdater::addTaskHook = nullptr;
        current() = nullptr;
        storage.reset();
    }
    LoaderTestFrame(const LoaderTestFrame&) = delete;
    LoaderTestFrame& operator=(const LoaderTestFrame&) = delete;

    // Runs frames until res is ready; returns the number of frames it took.
    int framesUntilReady(const QorRes& res) {
        int frames = 0;
        while (res.ready == 0 && frames < 5000) {
            stepTaskTree(root.get());
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    QorTask::SPtr root;
    std::unique_ptr<QorSStorageEng> storage;

private:
    static QorTaskNode*& current() {
        static QorTaskNode* node = nullptr;
        return node;
    }
    static void join(QorTask* task) { current()->addChild(task); }
};
