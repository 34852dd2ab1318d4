#include "game/menu/cSubRoadMap.h"

cSubRoadMap::cSubRoadMap(int32_t episodeWord, int32_t stageNumber)
    : episode(episodeWord), stage(stageNumber == 9 ? 8 : stageNumber) {
    startSetup();
}

cSubRoadMap::~cSubRoadMap() = default;

void cSubRoadMap::createBackground(bool shown) { cSubRoadMapBase::createBackground(shown); }
void cSubRoadMap::createStageMaps(bool shown) { cSubRoadMapBase::createStageMaps(shown); }
void cSubRoadMap::createSmallIcons(bool shown) { cSubRoadMapBase::createSmallIcons(shown); }
void cSubRoadMap::createDemo(bool shown) { cSubRoadMapBase::createDemo(shown); }
void cSubRoadMap::buildLayout() {}
void cSubRoadMap::showRoads(bool) {}
float cSubRoadMap::runFrames() const { return kRunSeconds * 60.0f; }

QorCo cSubRoadMap::coSetup(QorCoArgs&) { co_return; }

QorCo cSubRoadMap::coRun(QorCoArgs&) { co_return; }

cSubRoadMap* createRoadMap(int32_t episode, int32_t stage) { return new cSubRoadMap(episode, stage); }
