/*
 * Replaces drawing and real time with recorded commands and hand-set clocks, so a test can run
 * frames and check what the engine executed. The handlers append to a vector the test owns, in the
 * order they run. Display sizes and reset details live in the back end, reached through the engine
 * singleton.
 */
#pragma once
// A back end that writes down the type of every command it executes, and clocks a test moves.
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"
#include "platform/os/Clock.h"

#include <vector>

class CommandLogBackEnd : public QorSGraEng::QorImpl {
public:
    explicit CommandLogBackEnd(QorSGraEng::QorCmdHandOver* handOver, std::vector<uint32_t>* log)
        : QorImpl(handOver), log_(log) {}
    void onInit(QorSGraEng::CmdInit&) override { log_->push_back(QorGraCmd::kInit); }
    void onBeginScene(QorSGraEng::CmdBeginScene&) override { log_->push_back(QorGraCmd::kBeginScene); }
    void onEndScene(QorSGraEng::CmdEndScene&) override { log_->push_back(QorGraCmd::kEndScene); }
    void onClear(QorSGraEng::CmdClear&) override { log_->push_back(QorGraCmd::kClear); }
    void onFlip(QorSGraEng::CmdFlip&) override { log_->push_back(QorGraCmd::kFlip); }
    // The log holds types alone, so the size and mode are kept separately.
    void onReset(QorSGraEng::CmdReset& cmd) override {
        log_->push_back(QorGraCmd::kReset);
        resets.push_back({cmd.width, cmd.height, cmd.windowed});
    }
    uint32_t getDisplayWidth() const override { return displayWidth; }
    uint32_t getDisplayHeight() const override { return displayHeight; }

    struct Reset {
        uint32_t width, height;
        uint8_t windowed;
    };
    std::vector<Reset> resets;
    // Zero until a test sets it. With 640 x 360, client point (330, 170) becomes view position
    // (10, 10).
    uint32_t displayWidth = 0;
    uint32_t displayHeight = 0;

private:
    // Borrowed, so it must outlive the back end.
    std::vector<uint32_t>* log_;
};

// A graphics engine over a recording back end; the back end stays reachable through it.
inline QorSGraEng* makeRecordingEngine(std::vector<uint32_t>* log) {
    return new QorSGraEng([log](QorSGraEng::QorCmdHandOver* handOver) {
        return std::unique_ptr<QorSGraEng::QorImpl>(new CommandLogBackEnd(handOver, log));
    });
}

// The cast is unchecked: the current engine must come from makeRecordingEngine, otherwise the
// behaviour is undefined.
inline CommandLogBackEnd& commandLogBackEnd() {
    return static_cast<CommandLogBackEnd&>(*QorSGraEng::instance()->getBackEnd());
}

class FakeMilliseconds : public os::MillisecondClock {
public:
    uint32_t milliseconds() const override { return now; }
    uint32_t now = 1000;
};

class FakeCounter : public os::MonotonicClock {
public:
    int64_t frequency() const override { return ticksPerSecond; }
    int64_t count() const override { return now; }
    // Makes a sixtieth of a second exactly 100 ticks, so tests can hit the frame limit without
    // rounding.
    int64_t ticksPerSecond = 6000;
    int64_t now = 0;
};
