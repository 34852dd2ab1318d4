#include "game/menu/cSubRoadMapBase.h"

cSubRoadMapBase::cSubRoadMapBase() = default;

cSubRoadMapBase::~cSubRoadMapBase() = default;

void cSubRoadMapBase::fadeIn() { FadeComponent::fadeInAll(fades, false); }

void cSubRoadMapBase::fadeOut() { FadeComponent::fadeOutAll(fades, false); }

void cSubRoadMapBase::startRun() {
    running = true;
    startCo<&cSubRoadMapBase::coRunFrame>(this, kGroupScreen);
}

void cSubRoadMapBase::startSetup() { startCo<&cSubRoadMapBase::coSetupFrame>(this, kGroupScreen); }

void cSubRoadMapBase::createBackground(bool) {}
void cSubRoadMapBase::createLayout(bool) {}
void cSubRoadMapBase::createRoads(bool) {}
void cSubRoadMapBase::createMapIcons(bool) {}
void cSubRoadMapBase::createBar(bool) {}
void cSubRoadMapBase::createStageMaps(bool) {}
void cSubRoadMapBase::createSmallIcons(bool) {}
void cSubRoadMapBase::createDemo(bool) {}
void cSubRoadMapBase::cacheNodePositions() {}

SeqFadeComponent::cSeqFade* cSubRoadMapBase::addFade(uint32_t, uint32_t, uint32_t, uint32_t) { return nullptr; }

QorCo cSubRoadMapBase::coSetup(QorCoArgs&) { co_return; }

QorCo cSubRoadMapBase::coRun(QorCoArgs&) { co_return; }

// The closing steps: the bytes the scene waits on follow the most derived coroutines.
QorCo cSubRoadMapBase::coSetupFrame(QorCoArgs&) {
    co_await qorCall<&cSubRoadMapBase::coSetup>(this);
    ready = true;
    co_return;
}

QorCo cSubRoadMapBase::coRunFrame(QorCoArgs&) {
    co_await qorCall<&cSubRoadMapBase::coRun>(this);
    running = false;
    co_return;
}
