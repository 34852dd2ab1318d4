#include "game/app/cSceneStandIn.h"

#include "game/app/SceneFunctions.h"

cSceneStandIn::cSceneStandIn() = default;

cSceneStandIn::~cSceneStandIn() = default;

void cSceneStandIn::onStart() { startCo<&cSceneStandIn::coPop>(this, 0); }

QorCo cSceneStandIn::coPop(QorTask::QorCoArgs&) {
    popScene(false);
    co_return;
}
