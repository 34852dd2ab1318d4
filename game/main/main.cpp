// The program: it works from the folder above its own folder (where the data tree lies),
// wherever it was started from, and runs until its window is closed.
#include "engine/app/QorRunApplication.h"
#include "game/main/GameInstall.h"
#include "platform/os/ModulePath.h"

int main() {
    changeToProgramParentDirectory(os::getModuleFilePath());
    const cGameInstall game;
    return runApplication();
}
