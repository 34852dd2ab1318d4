#pragma once
// The game on the engine's frame: its singletons made in the first frame and deleted at the
// teardown, and its per-frame input step.
namespace GameBootstrap {

// The first frame's bootstrap: the system data, the achievements, the input manager, the
// application object (set up and started: the boot scene is on its stack), the game manager,
// and then every installed parameter-sheet registration (GameRegistrations.h).
void createGameSingletons();
// The save requests still queued run to their end; then the game's singletons, newest game
// service first, then the system data.
void deleteGameSingletons();
// Once per frame, after the task tree has run.
void updateGameInput();
// Once per frame, after the sound engine's update: the music ends once none of its tracks plays.
void updateGameMusic();

// Makes these the frame's game steps (the program does this before start-up).
void install();

} // namespace GameBootstrap
