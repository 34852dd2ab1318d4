#include "engine/app/QorRunApplication.h"

#include "engine/app/QorAppServices.h"
#include "engine/app/QorEngineSingletons.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSDirectInput.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorWndTreeView.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorTimer.h"
#include "engine/storage/QorDataPaths.h"
#include "platform/os/Clock.h"
#include "platform/os/ModulePath.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/TerminateSignal.h"
#include "platform/steam/SteamClient.h"
#include "platform/window/FailureReport.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

void onFatalSignal(int /*signalNumber*/) {
    // Only async-signal-safe calls here: no exit handlers, no flushing, no teardown.
    _exit(1);
}

void installFatalSignalHandlers() {
    std::signal(SIGABRT, &onFatalSignal);
    std::signal(SIGILL, &onFatalSignal);
    std::signal(SIGSEGV, &onFatalSignal);
    std::signal(SIGFPE, &onFatalSignal);
}

bool changeToProgramParentDirectory(std::string_view moduleFilePath) {
    // The data tree lies beside the program's folder; a launcher or a terminal elsewhere starts
    // the program in a folder that says nothing about where that is.
    const std::filesystem::path module(moduleFilePath);
    if (!module.is_absolute()) return false;
    const std::filesystem::path target = module.parent_path().parent_path();
    // Folder by folder from the root: a whole path may be longer than the system takes. The
    // start is kept, so that a failure on the way changes nothing.
    const int start = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool reached = true;
    for (const std::filesystem::path& part : target) {
        if (::chdir(part.c_str()) != 0) {
            reached = false;
            break;
        }
    }
    if (!reached && start >= 0 && ::fchdir(start) != 0) reached = false;
    if (start >= 0) ::close(start);
    return reached;
}

bool drainMessageQueue(int* exitCode) {
    QorSFrameWindow* frame = QorSFrameWindow::instance();
    int code = 0;
    const bool end = frame != nullptr && frame->getImpl().drainMessages(code);
    if (end && exitCode != nullptr) *exitCode = code;
    return end;
}

void startApplication(QorRunState& state, const QorRunOptions& options) {
    setPlatformGlobals();
    if (options.backEndSelector >= 0) backEndSelector = static_cast<uint32_t>(options.backEndSelector);
    if (options.installSignalHandlers) {
        installFatalSignalHandlers();
        // Before any SDL start-up, so that SDL finds them taken.
        os::installTerminateSignalHandlers();
    }

    const std::string module = options.moduleFilePath.empty() ? os::getModuleFilePath() : options.moduleFilePath;
    const std::string working = options.workingDirectory.empty() ? os::getWorkingDirectory() : options.workingDirectory;
    setupDataPaths(module, working);
    if (!dataRootExists()) {
        // Nothing of the game could be read: a window would stay black and wait for keys.
        wnd::reportFailure(QorSFrameWindow::QorImpl::kTitle,
                           "The game's data was not found. The folder \"" +
                               std::filesystem::path(getDataRootPath()).filename().string() +
                               "\" must lie in the folder above the program's own folder (" + working + ").");
        state.ended = true;
        state.exitCode = kExitNoDataTree;
        return;
    }

    createEngineSingletons();

    if (steam::init()) {
        state.steamUp = true;
        if (steam::UserStats* stats = steam::userStats()) stats->requestCurrentStats();
    }

    if (QorSFrameWindow* frame = QorSFrameWindow::instance()) {
        // The settings the game's application object keeps and writes back at its end; read here
        // first so that the window opens at the client size the game asks for at its set-up.
        state.config = QorTSharedPointer<cConfig>(new cConfig(getExecutableFolderPath()));
        cConfig& config = *state.config;
        config.load();
        QorAppServices::setProgramConfig(state.config.get());
        QorSFrameWindow::QorImpl::CreateOptions window;
        window.placementFile = os::RegistryStore::fileBeside(module);
        window.clientWidth = static_cast<uint32_t>(config.resolution + 1) * 426u;
        window.clientHeight = static_cast<uint32_t>(config.resolution + 1) * 240u;
        window.fixedFrame = state.steamUp;
        window.pictureInMemory = options.pictureInMemory;
        frame->getImpl().createWindow(window);
    }

    if (QorSDirectInput::instance() == nullptr) new QorSDirectInput();
    QorSDirectInput::instance()->start(QorSInputEng::instance());

    state.sleeper = options.sleeper;
    if (options.useSystemClocks) {
        state.timer = QorTimer::create();
        if (state.sleeper == nullptr) {
            state.ownSleeper = QorLoopSleeper::createSystem();
            state.sleeper = state.ownSleeper.get();
        }
    } else {
        state.timer = QorTimer::create(options.counter, options.milliseconds != nullptr ? *options.milliseconds
                                                                                         : os::systemMillisecondClock());
    }

    // The toolkit's one tree item without a tree, made once the font engine exists.
    QorWndTreeView::createGlobalItem();
    QorSApplication::presentFirstFrame();
    // The loop's first drain comes before its first pass.
    state.ended = drainMessageQueue(&state.exitCode);
}

void waitForFrame(QorLoopSleeper& sleeper, double untilDue) {
    // Long waits listen for window messages but may overrun by a millisecond or so; the last
    // stretch is slept closely. A frame is due only past the period, so the close sleep aims a
    // little beyond it.
    constexpr double kCloseStretch = 0.002, kPastDue = 0.00002;
    if (untilDue > kCloseStretch) sleeper.waitForMessages(untilDue - kCloseStretch);
    else sleeper.sleepPrecisely(std::max(untilDue, 0.0) + kPastDue);
}

// A frame at most this late (seconds) was held back by the sleep's wake-up, not by a slow frame.
constexpr float kCarriedLateness = 0.002f;

bool runLoopPass(QorRunState& state) {
    if (state.ended) return false;
    if (state.steamUp) steam::runCallbacks();
    if (QorSFrameWindow* frame = QorSFrameWindow::instance()) frame->getImpl().applyDisplayRequests();

    QorSApplication* app = QorSApplication::instance();
    const float elapsed = state.timer->elapsedSeconds();
    const float period = (app != nullptr ? app->frameStepScale : 1.0f) / 60.0f;
    if (elapsed > period) {
        // The schedule restarts at the frame: a late frame moves it and lost frames are not made
        // up. A frame woken a little past its time by the sleep keeps the schedule instead, so
        // that the wake-up's lateness does not add up to fewer than sixty frames a second; the
        // millisecond clock's whole milliseconds keep the plain restart.
        const float lateness = elapsed - period;
        if (state.timer->usesCounter() && lateness < kCarriedLateness) state.timer->setElapsed(lateness);
        else state.timer->restart();
        if (app != nullptr) app->runFrame();
        ++state.framesRun;
    } else if (state.sleeper != nullptr) {
        waitForFrame(*state.sleeper, period - elapsed);
    } else {
        std::this_thread::yield();
    }
    state.ended = drainMessageQueue(&state.exitCode);
    if (!state.ended && os::terminateRequested()) endOnTerminateRequest(state);
    return !state.ended;
}

void endOnTerminateRequest(QorRunState& state) {
    // As the close question's "Yes" does, without asking: the placement now, the settings in
    // the teardown, status 0.
    if (QorSFrameWindow* frame = QorSFrameWindow::instance()) frame->getImpl().saveWindowPlacement();
    state.ended = true;
    state.exitCode = 0;
}

void teardownApplication(QorRunState& state) {
    QorAppServices::deleteGameSingletons();
    QorAppServices::setProgramConfig(nullptr);
    state.config = nullptr;
    QorWndTreeView::releaseGlobalItem();
    destroyAllSingletons();
    steam::shutdown();
    state.steamUp = false;
    QorTimer::destroy(state.timer);
    state.sleeper = nullptr;
    state.ownSleeper.reset();
}

int runApplication() {
    QorRunState state;
    startApplication(state, QorRunOptions{});
    while (runLoopPass(state)) {
    }
    teardownApplication(state);
    return state.exitCode;
}
