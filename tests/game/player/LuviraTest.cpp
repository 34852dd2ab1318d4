// Luvira's slide and sub-weapons, and her thrown shells.
#include <gtest/gtest.h>

#include <string>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshLuvira.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;
using PshStd::cPshLuvira;

// The constructor loads no map, so each test loads its own ground before make() places the body on
// it.
class LuviraTest : public testing::Test {
protected:
    LuviraTest() {
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        loadShellSprites(t.h, {{"luvira_w1", {60, 0}}, {"luvira_w1_refrect", {60, -1}}, {"luvira_w2_45", {60, 0}},
                               {"luvira_w2_30", {60, 0}}, {"luvira_w2_60", {60, 0}}, {"luvira_w3", {60, 0}},
                               {"luvira_w4_stone1", {30, -1}}, {"luvira_w4_stone2", {30, -1}},
                               {"luvira_w4_stone3", {30, -1}}});
        t.h.loadSequenceDescription("PlLuvira.osb", timedLabels({{"stay0", 30.0}, {"sliding", 60.0}}));
        t.slot.join({1}).setWeaponPoints(30, 30);
    }
    // A floor along the bottom row; '#' marks in the row above the head make a low ceiling.
    void loadRoom(const std::string& ceilingRow = std::string(27, ' ')) {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.rows.assign(9, "#" + std::string(25, ' ') + "#");
        // From the floor up, the rows cover y 0 to 16, 16 to 32, and then this one at 32 to 48. It
        // must be 27 characters long like the others.
        map.rows.push_back(ceilingRow);
        map.rows.push_back(std::string(27, ' '));
        map.rows.push_back(std::string(27, '#'));
        t.h.loadMap(map);
    }
    cBody& make(float x = 100.0f) {
        cBody& b = t.make(0, QorVec3(x, 16.0f, 0.0f));
        t.step(2);
        return b;
    }

    PlayerBodyHarness t;
};

TEST_F(LuviraTest, NoSubWeaponStartsOrPaysUnderALowCeiling) {
    std::string ceiling(27, ' ');
    // Column 6 covers x 96 to 112, right over the body at 104.
    ceiling[6] = '#';
    loadRoom(ceiling);
    cBody& b = make(104.0f);
    ASSERT_TRUE(b.isUnderLowCeiling());
    for (uint32_t selection = 1; selection <= 4; ++selection) {
        t.slot.setSubWeapon(1, selection);
        EXPECT_FALSE(b.changeAction(11 + selection)) << selection;
    }
    // All four starts were refused, so the points are still the 30 given at the join.
    EXPECT_EQ(getCurrentWeaponPoints(), 30u);
}

TEST_F(LuviraTest, AtMostThreeDaggersOneFanAndTwoScythes) {
    loadRoom();
    cBody& b = make();
    struct Case {
        uint32_t selection;
        int allowed;
    };
    // The limit is on shells alive at the same time: with three daggers in flight, the fourth
    // start must be refused.
    for (const Case c : {Case{1, 3}, Case{2, 1}, Case{4, 2}}) {
        SCOPED_TRACE(c.selection);
        t.slot.setSubWeapon(1, c.selection);
        int started = 0;
        for (int throwNo = 0; throwNo < 4; ++throwNo) {
            if (!b.changeAction(11 + c.selection)) break;
            ++started;
            // Without this wait the next start would come before the last throw's shells exist and
            // could be counted.
            t.step(8);  // the shells leave at the sixth frame
        }
        EXPECT_EQ(started, c.allowed);
        b.endShells();
        b.changeAction(cBody::kActionStay);
        t.step(2);
    }
}

TEST_F(LuviraTest, DaggerEndsOnAHitAndBouncesBackFromAGuard) {
    loadRoom();
    cBody& b = make();
    cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(160.0f, 36.0f, 0.0f));
    // Thrown at the enemy's own height, so the dagger strikes in flight; one hit must be both
    // recorded and enough to end it.
    cPshLuvira::SPtr struck(dynamic_cast<cPshLuvira*>(b.firePlayerShell(1, QorVec3(108.0f, 36.0f, 0.0f), 0, 1, 5, 10)));
    ASSERT_NE(struck, nullptr);
    for (int i = 0; i < 30 && enemy->damages.empty(); ++i) t.step();
    ASSERT_EQ(enemy->damages.size(), 1u);
    EXPECT_EQ(struck->endRequested, 1);

    // At height 100 this one passes clear of the enemy at 36, and the guard is reported by hand
    // instead.
    cPshLuvira::SPtr guarded(dynamic_cast<cPshLuvira*>(b.firePlayerShell(2, QorVec3(108.0f, 100.0f, 0.0f), 1, 1, 5, 10)));
    ASSERT_NE(guarded, nullptr);
    t.step();
    AttackInfo info;
    guarded->onHitGuard(info);
    t.step();
    EXPECT_EQ(guarded->getSpeed(0), 1.0f) << "back against its facing";
    EXPECT_EQ(guarded->getSpeed(1), 1.5f);
    // A dagger thrown back can no longer strike, yet it keeps flying, so its end is not requested.
    EXPECT_EQ(guarded->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(guarded->endRequested, 0);
}

TEST_F(LuviraTest, ScytheTurnsNearTheViewEdgeAndGivesAPointWhenCaught) {
    loadRoom();
    cBody& b = make();
    // Starting at 10 of 30 leaves room for the point given back on the catch, 10 + 1 = 11.
    t.slot.setWeaponPoints(10, 30);
    cPshLuvira::SPtr scythe(dynamic_cast<cPshLuvira*>(b.firePlayerShell(7, QorVec3(108.0f, 36.0f, 0.0f), 0, 1, 9, 12)));
    ASSERT_NE(scythe, nullptr);
    EXPECT_EQ(scythe->hits().ownGroupBits, 2u);
    float furthest = 0.0f;
    for (int i = 0; i < 300 && !scythe->hasEnded() && scythe->endRequested == 0; ++i) {
        t.step();
        // The greatest x is kept because the scythe is back at the body by the time the loop ends.
        furthest = std::max(furthest, scythe->getPosition().x);
    }
    EXPECT_TRUE(scythe->turned);
    // The right edge of the view is at 216 + 216 = 432 and the margin is 40 wide, so the turn must
    // come between 392 and 432.
    EXPECT_GE(furthest, 216.0f + 216.0f - 40.0f);
    EXPECT_LT(furthest, 216.0f + 216.0f);
    EXPECT_EQ(scythe->endRequested, 1) << "caught";
    EXPECT_EQ(getCurrentWeaponPoints(), 11u);
    auto& messages = b.getPopupMessages()->messages;
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(dynamic_cast<HudPopupMessage::cMessageWpRecovery*>(messages.back().get()), nullptr) << "message 5";

    // Thrown already inside the margin it never turns.
    cPshLuvira::SPtr far(dynamic_cast<cPshLuvira*>(b.firePlayerShell(8, QorVec3(400.0f, 36.0f, 0.0f), 0, 1, 9, 12)));
    ASSERT_NE(far, nullptr);
    t.step(20);
    EXPECT_TRUE(far->nearEdge);
    EXPECT_FALSE(far->turned);
    EXPECT_GT(far->getSpeed(0), 0.0f);
}

TEST_F(LuviraTest, AxeSlamShakesTheCameraAndThrowsDebrisOnlyOntoSolidGround) {
    // The scene whose camera the slam shakes.
    sApplication app;
    // The scene and camera are held here for the whole test, while the scene's params and the
    // application are given plain pointers to them.
    cScene::SPtr scene(new cScene());
    cTaskCamera::SPtr camera(new cTaskCamera());
    scene->params().camera = camera.get();
    app.setCurrentScene(scene.get());
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid);
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.rows.assign(11, std::string(27, ' '));
        // Without ground the floor ends right after the body's column.
        map.rows.push_back(solid ? std::string(27, '#') : std::string(7, '#') + std::string(20, ' '));
        t.h.loadMap(map);
        t.slot.setSubWeapon(1, 3);
        cBody& b = make(104.0f);
        ASSERT_TRUE(b.isOnFloor());
        ASSERT_TRUE(b.changeAction(14));
        t.step(45);
        int pieces = 0;
        // Only debris managers among the tasks of layer 16 are counted, by their type.
        for (QorTaskNode* task : t.h.tasksOf(16)) pieces += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr;
        EXPECT_EQ(pieces, solid ? 1 : 0);
        // The shake does not depend on the ground: exactly one is expected in both rounds.
        ASSERT_EQ(camera->params().shakes.size(), 1u);
        EXPECT_EQ(camera->params().shakes.front().amplitude.y, 2.0f);
        EXPECT_EQ(camera->params().shakes.front().remaining, 12.0f);
        // Shakes and vibrations are cleared so that the second round counts only its own.
        camera->params().shakes.clear();
        EXPECT_FALSE(t.h.links.vibrations.empty());
        t.h.links.vibrations.clear();
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
    }
}

TEST_F(LuviraTest, SlideLastsItsFramesOnTheGround) {
    loadRoom();
    cBody& b = make();
    ASSERT_TRUE(b.changeAction(17));
    const int frames = t.stepUntilStay(b);
    EXPECT_GE(frames, 63);
    EXPECT_LE(frames, 65);
    // The body must really have travelled, more than 60 units from its start at 100, and not just
    // played the move.
    EXPECT_GT(b.getPosition().x, 100.0f + 60.0f);
}

TEST_F(LuviraTest, ShellOverridesByClass) {
    loadRoom();
    cBody& b = make();
    struct Case {
        uint32_t character, kind;
        bool hurtBySpike, losesLife;
        float margin;
    };
    const Case cases[] = {
        {0, 0, true, true, 64.0f},
        {1, 5, false, false, 6.0f},
        {1, 9, false, false, 30.0f},
        {2, 12, true, true, 32.0f},
        {3, 20, true, true, 32.0f},
        {4, 27, false, false, 32.0f},
        {5, 37, false, false, 32.0f},
    };
    // Each shell gets a key of its own, so no shell of an earlier row shares one with the next.
    uint32_t key = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << "/" << c.kind);
        auto* shell = dynamic_cast<PshStd::cPshBase*>(
            b.firePlayerShell(key++, QorVec3(100.0f, 100.0f, 0.0f), 0, c.character, static_cast<int32_t>(c.kind), 0));
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->isHurtBySpike(0), c.hurtBySpike);
        EXPECT_EQ(shell->movement().outOfRangeX, c.margin);
        // From a life of 5, either kind of damage would take the value below 5. A class that loses
        // no life must therefore ignore both calls.
        shell->getHitParams()->life = 5.0f;
        DamageInfo hit;
        hit.damage = 3.0f;
        shell->onDamage(hit);
        shell->onDamageFrozen(hit);
        EXPECT_EQ(shell->getHitParams()->life < 5.0f, c.losesLife);
    }
}

}  // namespace
