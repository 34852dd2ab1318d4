#pragma once
// The places where services of other layers meet the application frame. Each is a plain call
// that does nothing until its service is built (the scene-graph engine, the window toolkit, the
// sound engine, the game); the service then fills in its own call here, and nothing else in the
// frame changes.
class QorSApplication;
class QorSFrameWindow;

namespace QorAppServices {

// Makes these places the application's frame steps.
void installFrameSteps(QorSApplication& application);
// Makes the close question the frame window's answer to a close request.
void installCloseQuestion(QorSFrameWindow& frame);

// First frame.
void setupSceneGraph();
void setupWindowEngine();
void createGameSingletons();

// Every update, after the task-tree walk, in this order.
void updateWindowToolkit();
void updateSound();
void updateGameMusic();
void updateGameInput();
void checkCompletionAchievement();

// The drawing of every frame: the window toolkit's root view through its renderer.
void drawRootView();

// Teardown: the game's four singletons, newest game service first.
void deleteGameSingletons();

// A close request of the frame window. True when a close question took it over: until the game
// brings its own, the toolkit asks "終了確認" with "No" and "Yes", and "Yes" asks the frame window
// to close.
// False without the window toolkit, and the window is closed at once.
bool openCloseQuestion();
// True while the close question is on screen.
bool isCloseQuestionOpen();

} // namespace QorAppServices
