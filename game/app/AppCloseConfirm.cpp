/*
 * Asks whether to close the game and, on "Yes", ends the program. createCloseConfirm adds a task
 * whose coroutine opens the message box with a click handler. The handler either starts
 * cAppEndTask or clears questionOpen so that the question can be asked again. The end task waits
 * frame by frame while isBackupBusy holds and then asks the frame window to close.
 */
#include "game/app/AppCloseConfirm.h"

#include "engine/app/QorMessageBox.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSWndEng.h"
#include "engine/core/QorCoroutine.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneManager.h"
#include "game/app/cApplicationLinks.h"

#include <cstring>

namespace {

// One question at a time: a second close request while it is on screen opens nothing.
bool questionOpen = false;
int endCount = 0;

// Compares the button's name, which is "Yes" in every language, not its label.
class cAppSaveConfirmHandler : public QorWnd::QorHandler {
public:
    void onClick(QorWnd* window, int) override {
        // "Yes" leaves questionOpen set, so no second question opens while the end task is still
        // waiting.
        if (window != nullptr && std::strcmp(window->name.getCStr(), "Yes") == 0) {
            endProgramWhenSaved();
            return;
        }
        questionOpen = false;
    }
};

// Held locally for the length of the call, so the task has an owner even when neither the
// application nor a manager takes it.
void addUnderRoot(QorTask* task) {
    QorTask::SPtr held(task);
    if (QorSApplication* application = QorSApplication::instance()) {
        application->addTask(task);
        return;
    }
    if (cSceneManager* manager = applicationLinks().getSceneManager(0)) manager->addChild(task);
}

} // namespace

bool createCloseConfirm() {
    addUnderRoot(new cAppCloseConfirm());
    return false;
}

bool isCloseConfirmOpen() { return questionOpen; }

void endProgramWhenSaved() { addUnderRoot(new cAppEndTask()); }

bool cAppEndTask::main(QorContext& context, Stack& entry) { return qorCoRun<&cAppEndTask::coMain>(this, context, entry); }

int cAppEndTask::endsRequested() { return endCount; }

QorCo cAppEndTask::coMain(QorCoArgs&) {
    while (isBackupBusy()) co_await qorNextFrame();
    // Counted before the window is looked up, so the count also rises in a run without a frame
    // window.
    ++endCount;
    if (QorSFrameWindow* frame = QorSFrameWindow::instance()) frame->requestClose();
    co_return;
}

bool cAppCloseConfirm::main(QorContext& context, Stack& entry) {
    return qorCoRun<&cAppCloseConfirm::coMain>(this, context, entry);
}

QorCo cAppCloseConfirm::coMain(QorCoArgs&) {
    // Tested here because two requests may each have added a task before either ran; the later one
    // ends at this line.
    if (questionOpen || QorSWndEng::instance() == nullptr) co_return;
    questionOpen = true;
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const bool japanese = system != nullptr && system->params().option.language == 0;
    // The buttons show the labels of the question's language.
    QorMessageBox::captionYes = QorVariant(japanese ? "はい" : "Yes");
    QorMessageBox::captionNo = QorVariant(japanese ? "いいえ" : "No");
    {
        QorMessageBox box(QorMessageBox::kIconCaution, QorMessageBox::kButtonsNoYes,
                          QorVariant(japanese ? "終了確認" : "Close game"),
                          QorVariant(japanese ? "アプリケーションを終了しますか？\n" : "Close the game?\n"));
        box.addButtonHandler(new cAppSaveConfirmHandler());
    }
    co_return;
}
