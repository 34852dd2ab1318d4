// The flyer's room lights on the stage's map: a restart of play resets them, and while the
// flyer dies each change to its states 10 and 12 turns them on or out once.
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/event/cEvBoss07.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EventBoss::cEvBoss07;

TEST(cEvBoss07Lights, ARestartResetsThemAndEachChangeSwitchesThemOnce) {
    cGameHarness h;
    cTextMap map;
    map.rows = {"#"};
    map.legend = {{'#', {16, 0}}};
    map.sequences = {"Boss_Light_Out", "Boss_Light_In", "Boss_Light_Reset"};
    QorScroll* scroll = h.loadMap(map);
    ASSERT_NE(scroll, nullptr);
    const auto played = [&](const char* id) {
        const bool on = scroll->sequencePlayers.count(hashName(id)) != 0;
        scroll->sequencePlayers.erase(hashName(id));
        return on;
    };
    QorTSharedPointer<cEvBoss07> fight(new cEvBoss07());
    h.rootTask().addChild(fight.get());

    fight->onPlayRestart();
    EXPECT_TRUE(played("Boss_Light_Reset"));

    // Already at 12 when the watch starts: nothing goes out.
    fight->battleState = cEvBoss07::kStateLightsOut;
    auto watch = fight->startCo<&cEvBoss07::coLastAttackDefault>(fight.get(), 5);
    h.step(3);
    EXPECT_FALSE(played("Boss_Light_Out"));
    fight->battleState = cEvBoss07::kStateLightsIn;
    h.step();
    EXPECT_TRUE(played("Boss_Light_In"));
    h.step(3);
    EXPECT_FALSE(played("Boss_Light_In"));
    fight->battleState = cEvBoss07::kStateLightsOut;
    h.step();
    EXPECT_TRUE(played("Boss_Light_Out"));
    h.step(3);
    EXPECT_FALSE(played("Boss_Light_Out"));
    fight->battleState = EventBoss::cManager::kStateDead;
    h.step();
    EXPECT_NE(watch->isEnd, 0u);

    fight->requestEnd();
    h.step(2);
}

}  // namespace
