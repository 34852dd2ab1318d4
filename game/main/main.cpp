// The program: started from its own folder, it works from the folder above (where the data tree
// lies) and runs until its window is closed.
#include "engine/app/QorRunApplication.h"
#include "game/main/GameInstall.h"

int main() {
    changeToParentDirectory();
    installGame();
    runApplication();
    return 0;
}
