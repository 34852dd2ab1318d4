#pragma once
// The places where services of other layers meet the application frame. Each is a plain call
// that does nothing until its service is built (the scene-graph engine, the window toolkit, the
// sound engine, the game); the service then fills in its own call here, and nothing else in the
// frame changes.
#include <functional>

class QorSApplication;
class QorSFrameWindow;
class cConfig;

namespace QorAppServices {

// What the game brings to the frame. The program fills these in before start-up (the engine
// includes nothing of the game); an entry left empty is a step that does nothing.
struct GameServices {
    std::function<void()> createGameSingletons;
    std::function<void()> updateGameMusic;
    std::function<void()> updateGameInput;
    std::function<void()> checkCompletionAchievement;
    std::function<void()> deleteGameSingletons;
    // The game's own close question; answers as openCloseQuestion does.
    std::function<bool()> openCloseQuestion;
    std::function<bool()> isCloseQuestionOpen;
};
GameServices& gameServices();

// The settings the program runs with, from start-up to the teardown; null outside a run. The run
// holds them until the game's application object keeps them itself.
cConfig* programConfig();
void setProgramConfig(cConfig* config);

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
