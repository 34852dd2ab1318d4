#pragma once
// The game's own close question ("Close the game?" in the system data's language), which the
// frame window asks when the user closes it, and the end of the program that its "Yes" and the
// title's Quit lead to: the window goes only once the save task has written everything queued,
// so that a save asked for just before is never cut off halfway.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"

// Opens the question in the next step of the application's task tree and answers false: the
// window stays until "Yes" is pressed.
bool createCloseConfirm();
// True while the question is on screen.
bool isCloseConfirmOpen();

// Ends the program once the save task is idle: a task below the application's root (or, in a
// run without one, below the primary scene manager) that waits for it and then closes the
// frame window.
void endProgramWhenSaved();

// The end of the program as a task: waits while a save request is queued, then closes the frame
// window and counts the end (tests read the count).
class cAppEndTask : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override;
    static int endsRequested();

private:
    QorCo coMain(QorCoArgs& args);
};

// The task that opens the question; ends after one step.
class cAppCloseConfirm : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override;

private:
    QorCo coMain(QorCoArgs& args);
};
