// The HUD's band over the picture's top 32 rows in the real program. While the HUD shows, the map
// keeps to the play area below the band, which the HUD covers; while it is hidden (the stage's
// intro with its title card) nothing covers the band, and the map and the sky are drawn up to the
// picture's top edge, where a clip kept to the play area left a black band.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "engine/render/QorScroll.h"
#include "engine/render/QorSOMapChip.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace hudbandrun {

// The band's rows in the smallest window, where a picture pixel is a window pixel.
constexpr uint32_t kBandRows = 32;
// Frames into the intro, its title card shown.
constexpr unsigned kIntoTheIntro = 60;

// The clip of the stage map's first layer, the play area or the whole picture.
const float* mapClip() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    QorScroll* map = game != nullptr ? game->scroll.get() : nullptr;
    QorScroll::QorLayer* layer = map != nullptr ? map->layerAt(0) : nullptr;
    return layer != nullptr ? layer->chipObject->clipRect : nullptr;
}

TEST(HudBandRun, WhileTheHudIsHiddenTheStageFillsItsBandAndOnceItShowsTheMapKeepsBelowIt) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    skipToNewGamesFirstStage(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 3000))
        << run.topScene();

    // The intro hides the HUD: the stage is drawn in the band, in every column.
    run.runToPicture(run.frames() + kIntoTheIntro);
    EXPECT_EQ(blackColumnsIn(run.picture(), 0, kBandRows), 0u) << "columns left black in the HUD's band";
    ASSERT_NE(mapClip(), nullptr);
    EXPECT_EQ(mapClip()[3], kPictureHeight) << "the map reaches the picture's top";

    // The play is the player's and the HUD shows: the map keeps to the play area below it.
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    run.runTo(run.frames() + 1);
    ASSERT_NE(mapClip(), nullptr);
    EXPECT_EQ(mapClip()[3], getPlayAreaRect().height) << "the map keeps below the HUD's band";
    EXPECT_EQ(mapClip()[1], getPlayAreaRect().y);
}

}  // namespace hudbandrun
