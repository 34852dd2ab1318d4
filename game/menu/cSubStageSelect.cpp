#include "game/menu/cSubStageSelect.h"

cSubStageSelect::cSubStageSelect(const SubScreen::RouteArgs& args) {
    setStageInfo(args);
    startSetup();
}

cSubStageSelect::~cSubStageSelect() = default;

void cSubStageSelect::createBackground(bool shown) { cSubRoadMapBase::createBackground(shown); }
void cSubStageSelect::createMapIcons(bool shown) { cSubRoadMapBase::createMapIcons(shown); }
void cSubStageSelect::cacheNodePositions() { cSubRoadMapBase::cacheNodePositions(); }
void cSubStageSelect::setStageInfo(const SubScreen::RouteArgs& args) { episode = args.episode; }
void cSubStageSelect::showRoute(bool) {}
void cSubStageSelect::relayout() {}
void cSubStageSelect::updateScroll() {}
QorVec3 cSubStageSelect::getStagePosition(int32_t) const { return {}; }
uint32_t cSubStageSelect::mapOfStage(uint32_t) { return kMapNone; }
void cSubStageSelect::setupItems() {}
void cSubStageSelect::setupFaces() {}
void cSubStageSelect::setupClearMarks() {}
void cSubStageSelect::setupBaseCamp() {}
void cSubStageSelect::createTitle() {}

QorCo cSubStageSelect::coSetup(QorCoArgs&) { co_return; }

QorCo cSubStageSelect::coRun(QorCoArgs&) { co_return; }

cSubStageSelect* createStageSelect(const SubScreen::RouteArgs& args) { return new cSubStageSelect(args); }
