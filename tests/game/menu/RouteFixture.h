#pragma once
// What the road-map, stage-select and stage-rewind tests share: a "RoadMap.osb" whose layouts
// carry every node the screens read (with a child sequence where a node becomes a part), the
// background and character files, the screens' text tables, and reading a part's place.
#include "engine/core/QorVec3.h"
#include "game/framework/work/cWork.h"
#include "tests/game/menu/MenuFixture.h"

#include <cstdint>

namespace routetest {

// Layout places: stage anchors "UpNN" step 40 in x from (-140, 20); the strip's "Map01"/"Map02"
// and small icons step kMapStep and kIconStep.
inline constexpr float kAnchorStep = 40.0f;
inline constexpr float kMapStep = 50.0f;
inline constexpr float kIconStep = 30.0f;
inline constexpr float kCampStep = 16.0f;
// The character walk-on of the first episode's stage 2 map, longer than the run's 390 frames.
inline constexpr float kLongWalkOn = 400.0f;

void loadRouteData(menutest::MenuEnvironment& env);
QorVec3 partPlace(cWork& work, uint32_t key);
bool partShown(const cWork& work, uint32_t key);

} // namespace routetest
