/*
 * Defines the engine's process-wide settings and fills most of them from one start-up call. Code
 * that reads them before setPlatformGlobals runs gets the initialisers below, not the platform's
 * values.
 */
#include "engine/core/QorPlatformGlobals.h"

uint32_t applicationFrameCounter = 0;
uint8_t applicationUpdateRunning = 1;

const char* dataFolderWord = "";
const char* platformFolderWord = "";
const char* pathSeparator = "";
uint8_t patchSwitch = 0;
uint32_t backEndSelector = 0;
uint32_t platformFlags = 0;
gpu::Presenter* frameWindowHandle = nullptr;

namespace {
// The array takes its length from kAchievementCount: a name too many fails to compile, while a
// name too few leaves a null pointer at the end.
const char* const kAchievementNames[kAchievementCount] = {
    "NEW_ACHIEVEMENT_1_0",  "NEW_ACHIEVEMENT_1_1",  "NEW_ACHIEVEMENT_1_2",  "NEW_ACHIEVEMENT_1_3",
    "NEW_ACHIEVEMENT_1_4",  "NEW_ACHIEVEMENT_1_5",  "NEW_ACHIEVEMENT_1_6",  "NEW_ACHIEVEMENT_1_7",
    "NEW_ACHIEVEMENT_1_8",  "NEW_ACHIEVEMENT_1_9",  "NEW_ACHIEVEMENT_1_10", "NEW_ACHIEVEMENT_1_11",
    "NEW_ACHIEVEMENT_1_12", "NEW_ACHIEVEMENT_1_13", "NEW_ACHIEVEMENT_1_14", "NEW_ACHIEVEMENT_1_15",
    "NEW_ACHIEVEMENT_1_16", "NEW_ACHIEVEMENT_1_17", "NEW_ACHIEVEMENT_1_18",
};
} // namespace

// A constant table: readable before start-up sets the other globals.
const char* const* achievementNames = kAchievementNames;

void setPlatformGlobals() {
    dataFolderWord = "Data";
    platformFolderWord = "Win";
    pathSeparator = "/";
    patchSwitch = 1;
    backEndSelector = 0;
    platformFlags = 1;
}
