#include "engine/app/QorAppServices.h"

#include "engine/app/QorMessageBox.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorCoroutine.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/storage/QorSSoundEng.h"

#include <cstring>

namespace {

void callGame(const std::function<void()>& step) {
    if (step) step();
}

cConfig* runConfig = nullptr;

// Set while the close question is on screen, so a second close request opens no second box.
bool closeQuestionOpen = false;

// The answer to the close question: "Yes" closes the window, which ends the main loop; any other
// button lets the game go on.
class CloseQuestionHandler : public QorWnd::QorHandler {
public:
    // The box's buttons hold the handler: when the box goes, by an answer or because the window
    // toolkit is torn down with the application, a later close request may ask again.
    ~CloseQuestionHandler() override { closeQuestionOpen = false; }
    void onClick(QorWnd* window, int) override {
        if (window != nullptr && std::strcmp(window->name.getCStr(), "Yes") == 0) {
            if (QorSFrameWindow* frame = QorSFrameWindow::instance()) frame->requestClose();
            return;
        }
        closeQuestionOpen = false;
    }
};

// Opens the question once: while one is on screen a further close request adds nothing.
void askCloseQuestion() {
    if (closeQuestionOpen || QorSWndEng::instance() == nullptr) return;
    closeQuestionOpen = true;
    QorMessageBox box(QorMessageBox::kIconCaution, QorMessageBox::kButtonsNoYes, QorVariant("終了確認"),
                      QorVariant("アプリケーションを終了しますか？\n"));
    box.addButtonHandler(new CloseQuestionHandler());
}

// Asks in the next step of the application's task tree, then ends.
class CloseQuestionTask : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override {
        return qorCoRun<&CloseQuestionTask::coMain>(this, context, entry);
    }
    QorCo coMain(QorCoArgs&) {
        askCloseQuestion();
        co_return;
    }
};

} // namespace

namespace QorAppServices {

GameServices& gameServices() {
    static GameServices services;
    return services;
}

cConfig* programConfig() { return runConfig; }
void setProgramConfig(cConfig* config) { runConfig = config; }

void installFrameSteps(QorSApplication& application) {
    QorSApplication::FrameSteps& steps = application.steps;
    steps.setupSceneGraph = &setupSceneGraph;
    steps.setupWindowEngine = &setupWindowEngine;
    steps.createGameSingletons = &createGameSingletons;
    steps.updateWindowToolkit = &updateWindowToolkit;
    steps.updateSound = &updateSound;
    steps.updateGameMusic = &updateGameMusic;
    steps.updateGameInput = &updateGameInput;
    steps.checkCompletionAchievement = &checkCompletionAchievement;
    steps.drawRootView = &drawRootView;
}

void installCloseQuestion(QorSFrameWindow& frame) { frame.getImpl().closeQuestion = &openCloseQuestion; }

void setupSceneGraph() {
    // The renderers and the default pass exist before anything is drawn.
    if (QorSSceneGraphEng* graphs = QorSSceneGraphEng::instance()) graphs->setup();
}
void setupWindowEngine() {
    if (QorSWndEng* windows = QorSWndEng::instance()) windows->setup();
}
void createGameSingletons() { callGame(gameServices().createGameSingletons); }

void updateWindowToolkit() {
    if (QorSWndEng* windows = QorSWndEng::instance()) windows->update();
}
void updateSound() {
    QorSSoundEng* sound = QorSSoundEng::instance();
    if (sound == nullptr) return;
    const QorSApplication* application = QorSApplication::instance();
    sound->update(application != nullptr ? application->frameStepScale : 1.0f);
    sound->releaseQueuedGroups();
}
void updateGameMusic() { callGame(gameServices().updateGameMusic); }
void updateGameInput() { callGame(gameServices().updateGameInput); }
void checkCompletionAchievement() { callGame(gameServices().checkCompletionAchievement); }

void drawRootView() {
    QorSWndEng* windows = QorSWndEng::instance();
    QorSSceneGraphEng* graphs = QorSSceneGraphEng::instance();
    if (windows == nullptr || graphs == nullptr || windows->rootWindow == nullptr) return;
    graphs->draw(windows->rootWindow->passList.get());
}

void deleteGameSingletons() { callGame(gameServices().deleteGameSingletons); }

bool openCloseQuestion() {
    if (const GameServices& game = gameServices(); game.openCloseQuestion) return game.openCloseQuestion();
    QorSWndEng* windows = QorSWndEng::instance();
    if (windows == nullptr || windows->rootWindow == nullptr) return false;
    // The box is built during a frame, where the uploads of its text reach the device.
    if (QorSApplication* application = QorSApplication::instance()) {
        application->addTask(new CloseQuestionTask());
    } else {
        askCloseQuestion();
    }
    return true;
}

bool isCloseQuestionOpen() {
    if (const GameServices& game = gameServices(); game.isCloseQuestionOpen) return game.isCloseQuestionOpen();
    return closeQuestionOpen;
}

} // namespace QorAppServices
