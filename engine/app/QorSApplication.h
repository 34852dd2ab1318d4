#pragma once
// The application frame: owns the root of the one task tree and makes one frame of the program
// (record a command list, update every service and the task tree, draw, hand the list over).
#include "engine/core/QorSingleton.h"
#include "engine/core/QorTask.h"
#include "platform/os/RecursiveLock.h"

#include <functional>

class QorSApplication : public QorTSingleton<QorSApplication> {
public:
    // The services a frame calls, in the order it calls them. The application services
    // (QorAppServices) fill them in when the engine's singletons are made; until then a frame
    // polls the input only. Tests replace them to watch a frame.
    struct FrameSteps {
        std::function<void()> setupSceneGraph;
        std::function<void()> setupWindowEngine;
        std::function<void()> createGameSingletons;
        std::function<void()> pollInput;  // the keyboard engine's poll, which polls the pads too
        std::function<void()> updateWindowToolkit;
        std::function<void()> updateSound;
        std::function<void()> updateGameMusic;
        std::function<void()> updateGameInput;
        std::function<void()> checkCompletionAchievement;
        std::function<void()> drawRootView;
    };

    QorSApplication();
    ~QorSApplication() override;

    // Adds a task as the last child of the root task, under the application lock.
    void addTask(QorTask* task);

    // The first frame: class descriptors sorted, script primitive types registered, the init
    // command, the scene graph's and the window engine's set-up and the game's bootstrap. It runs
    // no update and leaves the frame counter alone.
    static void presentFirstFrame();
    // One frame of the main loop.
    void runFrame();
    // The update part of a frame.
    void updateFrame();

    QorTask::SPtr rootTask;
    float frameStepScale = 1.0f;
    os::RecursiveLock appLock;
    FrameSteps steps;
};
