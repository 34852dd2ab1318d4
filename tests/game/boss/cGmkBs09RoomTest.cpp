// The rest of boss 09's room: the players' figures of the opening, which hang beside the screen
// centre and then drop to the floor, and the invisible ceiling above the screen.
#include <gtest/gtest.h>

#include "game/gimmick/bossroom/bs09/cGmkBs09AppearPl.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09Ceil.h"
#include "tests/game/boss/Bs09World.h"

namespace {

using namespace GmkBs09;

TEST(cGmkBs09AppearPl, HangsBesideTheCentreThenLands) {
    Bs09World w;
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.blockChips = 64;
    map.rows.assign(64, std::string(64, ' '));
    map.rows[64 - 1 - 15] = std::string(64, '#');  // top at y 256
    w.h.loadMap(map);
    const QorVec3 camera(400.0f, 300.0f, 0.0f);
    w.h.setCamera(camera);
    cGmkBs09AppearPl::SPtr left(createBs09AppearPl(cGmkBs09AppearPl::kNoCharacter, 0));
    cGmkBs09AppearPl::SPtr right(createBs09AppearPl(cGmkBs09AppearPl::kNoCharacter, 1));
    ASSERT_TRUE(left && right);
    w.h.step(159);
    EXPECT_EQ(left->getPosition().x, camera.x - 16.0f);
    EXPECT_EQ(right->getPosition().x, camera.x + 16.0f);
    EXPECT_EQ(left->getPosition().y, camera.y - 32.0f);
    int frames = 0;
    while (!left->landed && frames < 100) {
        w.h.step();
        ++frames;
    }
    ASSERT_TRUE(left->landed);
    // The body box of 8 stands a whole height above the position: its foot, 4 above, is on the floor.
    EXPECT_NEAR(left->getPosition().y, 256.0f - 4.0f, 0.01f);
    EXPECT_EQ(w.soundsOf(0x367e3277u), 2);
    w.h.step(2);
    EXPECT_TRUE(left->endRequested);
}

TEST(cGmkBs09Ceil, StaysAboveTheScreenUntilTheBossIsGone) {
    Bs09World w;
    BS09::cBs09::SPtr boss = w.spawn();
    cGmkBs09Ceil::SPtr ceil(createBs09Ceil(boss.get()));
    ASSERT_TRUE(ceil);
    w.h.step();
    EXPECT_EQ(ceil->getPosition().y, w.camera.y + 120.0f + 32.0f);
    ASSERT_EQ(ceil->solids().boxes.size(), 1u);
    w.camera.x += 50.0f;
    w.h.setCamera(w.camera);
    w.h.step();
    EXPECT_EQ(ceil->getPosition().x, w.camera.x);
    boss->parts->requestEnd();
    boss->requestEnd();
    boss = nullptr;
    w.h.step(2);
    EXPECT_TRUE(ceil->endRequested);
}

}  // namespace
