// The first stage of the real program as the player sees it: the body standing on its start,
// drawn where the camera looks, and the view kept on the map.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cHudWork.h"
#include "game/framework/links/cMainHudLinks.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/HudMainGame.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace {

TEST(StageViewRun, TheFirstStageShowsThePlayerOnItsStartAndKeepsTheViewOnTheMap) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    startFirstStage(run);
    auto* scene = dynamic_cast<SceneMainGame::cSceneMainGame*>(sApplication::instance()->getCurrentScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->inPlay);
    cTaskCamera* camera = scene->params().camera;
    cPlWork* body = scene->playerBodies[0].get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(body, nullptr);

    // The start "Start0" (40, 32) stands on the ground of the map's bottom rows.
    EXPECT_NEAR(body->getPosition().x, 40.0f, 0.5f);
    EXPECT_NEAR(body->getPosition().y, 32.0f, 0.5f);
    // The body hangs from the camera's transform: drawn on the screen where the camera shows it
    // (the screen's transform scales the picture up to the window).
    const QorMatrix& drawn = body->getWorldMatrix();
    const QorMatrix& screen = scene->getWorldMatrix();
    const QorVec3 view = camera->getPosition();
    EXPECT_FLOAT_EQ(drawn.m[3][0] - screen.m[3][0], (body->getPosition().x - view.x) * screen.m[0][0]);
    EXPECT_FLOAT_EQ(drawn.m[3][1] - screen.m[3][1], (body->getPosition().y - view.y) * screen.m[1][1]);
    // The view (216 either side, 120 up and down) starts at the map's left and bottom edges.
    EXPECT_FLOAT_EQ(view.x, 216.0f);
    EXPECT_FLOAT_EQ(view.y, 120.0f);

    // The main HUD hangs from the screen, not from the moving stage, draws above the stage's
    // layers, and the stage event manager reaches it through the links.
    ASSERT_TRUE(scene->subMainGame);
    cHudWork* hud = cWorkLinks::mainHud().mainHudOf(scene->subMainGame.get());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->QorObjParams::parent, camera->getScreenFixedParams());
    const QorMatrix& placed = hud->getWorldMatrix();
    EXPECT_FLOAT_EQ(placed.m[3][0] - screen.m[3][0], hud->getPosition().x * screen.m[0][0]);
    EXPECT_FLOAT_EQ(placed.m[3][1] - screen.m[3][1], hud->getPosition().y * screen.m[1][1]);
    const QorObjSeq* layout = hud->getObjSeq(0);
    const QorObjSeq* figure = body->getObjSeq(0);  // the first character's figure
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(figure, nullptr);
    EXPECT_GT(layout->renderPass, figure->renderPass);
    auto* events = dynamic_cast<Event::cManager*>(scene->eventManager);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(static_cast<cHudWork*>(events->mainHud.lock().get()), hud);
}

} // namespace
