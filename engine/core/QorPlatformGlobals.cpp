#include "engine/core/QorPlatformGlobals.h"

uint32_t applicationFrameCounter = 0;
uint8_t applicationUpdateRunning = 0;

const char* dataFolderWord = "";
const char* platformFolderWord = "";
const char* pathSeparator = "";
uint8_t patchSwitch = 0;
uint32_t backEndSelector = 0;
uint32_t platformFlags = 0;
gpu::Presenter* frameWindowHandle = nullptr;

void setPlatformGlobals() {
    dataFolderWord = "Data";
    platformFolderWord = "Win";
    pathSeparator = "/";
    patchSwitch = 1;
    backEndSelector = 0;
    platformFlags = 1;
}
