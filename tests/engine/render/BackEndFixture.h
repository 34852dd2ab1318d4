#pragma once
// The graphics engine with a back end of either kind over a headless window, and the resource
// pool, in the engine's start-up order; the back-end tests of both kinds drive it. submit
// executes the list on this thread unless the render thread runs, and returns once it has been
// executed.
#include "tests/engine/render/BufferTestSupport.h"

#include <gtest/gtest.h>

#include "engine/render/QorGraCmd.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/HeadlessPresenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class BackEnd>
class BackEndFixture {
public:
    using Tweak = std::function<void(typename BackEnd::QorOptions&)>;
    explicit BackEndFixture(uint32_t width = 427, uint32_t height = 240, const Tweak& tweak = nullptr)
        : window(width, height) {
        engine = new QorSGraEng([&](QorSGraEng::QorCmdHandOver* handOver) {
            typename BackEnd::QorOptions options;
            options.window = &window;
            options.adapter.rasterThreads = 1;
            if (tweak) tweak(options);
            auto made = std::make_unique<BackEnd>(handOver, options);
            backEnd = made.get();
            return std::unique_ptr<QorSGraEng::QorImpl>(std::move(made));
        });
        pool = new QorSResPool();
        engine->beginCommandList();
    }
    ~BackEndFixture() {
        delete pool;
        delete engine;
    }
    BackEndFixture(const BackEndFixture&) = delete;
    BackEndFixture& operator=(const BackEndFixture&) = delete;

    template <class T, class... Args>
    void rec(Args&&... args) {
        ASSERT_TRUE(engine->record<T>(std::forward<Args>(args)...));
    }
    void startThread() {
        backEnd->startRenderThread();
        threaded = true;
    }
    void submit() {
        engine->submitCommandList();
        if (threaded) engine->getHandOver().consumedEvent.wait();
        else backEnd->executeCommandList();
        engine->beginCommandList();
    }
    void init() {
        rec<QorSGraEng::CmdInit>();
        submit();
    }

    gpu::HeadlessPresenter window;
    QorSGraEng* engine = nullptr;
    BackEnd* backEnd = nullptr;
    QorSResPool* pool = nullptr;
    bool threaded = false;
};

// Bytes as a whole shared-buffer range, the form the texture and buffer writes take.
inline QorSharedBufferRange bytesOf(const std::vector<uint8_t>& bytes) {
    return QorSharedBufferRange(bufferOf(bytes), 0, static_cast<uint32_t>(bytes.size()));
}
