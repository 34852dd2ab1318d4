#pragma once
// The sound-engine fixture over a data tree with a resource pool and the loaders' frame, which
// each frame steps before the sound engine's update.
#include "LoaderTestFrame.h"
#include "SoundTestEngine.h"
#include "StorageTestFolder.h"
#include "engine/core/QorTaskNode.h"
#include "engine/storage/QorSResPool.h"

namespace sound_test {

class LoadingSoundEngineTest : public SoundEngineTest {
protected:
    void TearDown() override {
        loaders_.root->removeAllChildren();
        SoundEngineTest::TearDown();
    }
    void frame(int count = 1) override {
        for (int i = 0; i < count; ++i) {
            stepTaskTree(loaders_.root.get());
            SoundEngineTest::frame();
        }
    }

    StorageTestFolder folder_;
    QorSResPool pool_;
    LoaderTestFrame loaders_;
};

} // namespace sound_test
