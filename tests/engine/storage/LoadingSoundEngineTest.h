#pragma once
// The sound-engine fixture over a data tree with a resource pool and a storage engine, and a
// frame that steps the loaders attached to it before the sound engine's update.
#include "SoundTestEngine.h"
#include "StorageTestFolder.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorTaskNode.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"

namespace sound_test {

class LoadingSoundEngineTest : public SoundEngineTest {
protected:
    LoadingSoundEngineTest() : frameRoot_(new QorTask()) {
        sFrameRoot = frameRoot_.get();
        QorResUpdater::addTaskHook = &addToFrame;
    }
    ~LoadingSoundEngineTest() override {
        frameRoot_->removeAllChildren();
        QorResUpdater::addTaskHook = nullptr;
        sFrameRoot = nullptr;
    }
    void TearDown() override {
        frameRoot_->removeAllChildren();
        SoundEngineTest::TearDown();
    }
    void frame(int count = 1) override {
        for (int i = 0; i < count; ++i) {
            stepTaskTree(frameRoot_.get());
            SoundEngineTest::frame();
        }
    }

    StorageTestFolder folder_;
    QorSResPool pool_;
    QorSStorageEng storage_;
    QorTask::SPtr frameRoot_;

private:
    static void addToFrame(QorTask* task) { sFrameRoot->addChild(task); }
    static inline QorTaskNode* sFrameRoot = nullptr;
};

} // namespace sound_test
