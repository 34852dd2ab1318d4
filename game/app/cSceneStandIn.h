#pragma once
// A scene whose screens are not built yet: pushed like the real one, it pops itself at once
// without a wipe, so that the scene below it starts over.
#include "game/app/cScene.h"

class cSceneStandIn : public cScene {
public:
    cSceneStandIn();
    ~cSceneStandIn() override;
    void onStart() override;

private:
    QorCo coPop(QorTask::QorCoArgs& args);
};
