#pragma once
// Globals that the program sets once at start and the engine only reads, and the two counters of
// the application update.
#include <cstdint>

namespace gpu {
class Presenter;
}

// Count of application updates; object parameters stamp their cached world values with it.
extern uint32_t applicationFrameCounter;
// 1 while an application update runs, and from program start until the first update ends (the
// start-up moves objects as an update does); cached world matrices are recomputed meanwhile.
extern uint8_t applicationUpdateRunning;

extern const char* dataFolderWord;       // "Data"
extern const char* platformFolderWord;   // "Win"
extern const char* pathSeparator;        // "/"
extern uint8_t patchSwitch;              // 1: "Patch:" names are looked up
extern uint32_t backEndSelector;         // 0 Direct3D 9 style back end, 1 the threaded one
extern uint32_t platformFlags;           // bit 0: each frame waits for its list to be consumed

// The store's names of the achievements, addressed by index 0 to kAchievementCount - 1.
constexpr int kAchievementCount = 19;
extern const char* const* achievementNames;

// The frame window's drawing surface: set by the frame window when it creates its window, before
// the first frame. The graphics device is created for it.
extern gpu::Presenter* frameWindowHandle;

// Runs once at program start, before any engine singleton exists and any file is opened.
void setPlatformGlobals();
