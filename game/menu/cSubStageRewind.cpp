#include "game/menu/cSubStageRewind.h"

cSubStageRewind::cSubStageRewind(const SubScreen::RouteArgs& args) : episode(args.episode), player(args.player) {
    startCo<&cSubStageRewind::coSetup>(this, kGroupScreen);
}

cSubStageRewind::~cSubStageRewind() = default;

void cSubStageRewind::open() { FadeComponent::fadeInAll(fades, false); }
void cSubStageRewind::close() { FadeComponent::fadeOutAll(fades, false); }
bool cSubStageRewind::isBusy() { return FadeComponent::isAnyBusy(fades); }

void cSubStageRewind::startRun() {
    running = true;
    startCo<&cSubStageRewind::coRun>(this, kGroupScreen);
}

void cSubStageRewind::relayout() {}
void cSubStageRewind::setStageName(uint32_t) {}
uint32_t cSubStageRewind::mapOfStage(uint32_t) { return kMapNone; }
void cSubStageRewind::setupMaps() {}
void cSubStageRewind::setupGrid() {}
QorObjParams* cSubStageRewind::partParams(uint32_t) { return nullptr; }

QorCo cSubStageRewind::coSetup(QorCoArgs&) {
    ready = true;
    co_return;
}

QorCo cSubStageRewind::coRun(QorCoArgs&) {
    running = false;
    co_return;
}

cSubStageRewind* createStageRewind(const SubScreen::RouteArgs& args) { return new cSubStageRewind(args); }
