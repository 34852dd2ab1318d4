/*
 * Steps the boss of enemy type 24 through a test scene and pins its timing, parts, animations and
 * music to exact frames. The usual course is to wait for the fight to start, change the body's
 * life or the ship's position, step on, and read flags, labels, positions and counts of live
 * tasks. Events are dated by comparing the state on both sides of one step, so the order of
 * reading and stepping matters. The music test sets up its own scene and manager instead of a
 * BossWorld.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sApplication.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingItem.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/shooting/ShootingEnemyWorld.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using Boss = cShootingEnemy12;

// A boss from the sample sprite, the generator fixed.
class BossWorld : public ShootingEnemyWorld {
public:
    // The sprite is loaded and a frame stepped before the boss is created, and the random draw is
    // set just before creation, so draws made from then on start from the same value in each run.
    // A missing sprite file records a failure but does not stop the constructor.
    explicit BossWorld(uint32_t bossFlag = 1) {
        std::string error;
        auto block = sampleTreeBytes("Bs_Stg.osb", "osb", true, error);
        EXPECT_TRUE(block.has_value()) << error;
        if (block) h.loadSequenceBlock("Bs_Stg.osb", *block);
        h.step();
        setNextGameDraw(0x12345678u);
        cShootingEnemyCreateParam p;
        p.type = 24;
        p.bossFlag = bossFlag;
        body = Boss::SPtr(dynamic_cast<Boss*>(createShootingEnemy(p)));
    }
    // Lists the live parts in the order of their scene layer, which the first test compares and
    // then indexes. A part that has been asked to end is left out at once, even if the layer still
    // holds it.
    std::vector<Boss*> parts() {
        std::vector<Boss*> out;
        for (QorTaskNode* node : h.tasksOf(Boss::kSceneLayer)) {
            if (auto* part = dynamic_cast<Boss*>(node); part != nullptr && part->endRequested == 0) out.push_back(part);
        }
        return out;
    }
    // speedOverride is read here as a signed variant number. The default of -1 admits variants
    // from 0 up, while passing 0 leaves out variant 0, which is how the beam test counts the
    // lightning apart from the other beam shells.
    int count(uint32_t part, int32_t variantAbove = -1) {
        int n = 0;
        for (Boss* b : parts()) {
            n += b->part() == part && static_cast<int32_t>(b->createParam().speedOverride) > variantAbove;
        }
        return n;
    }
    // Counts shells owned by the body itself, so those with an arm as owner stay out. A volley
    // shows as a rise of this count across one step, which is why callers read it before and after
    // stepping.
    int bodyShells() {
        int n = 0;
        for (QorTaskNode* node : h.tasksOf(cShootingEnemyShell::kSceneLayer)) {
            auto* shell = dynamic_cast<cShootingEnemyShell*>(node);
            n += shell != nullptr && shell->endRequested == 0 && shell->local().owner.get() == body.get();
        }
        return n;
    }
    int effects(const char* label) {
        int n = 0;
        for (cShootingEffect* e : tasksOf<cShootingEffect>(8)) n += std::string(e->param().label.getCStr()) == label;
        return n;
    }
    uint32_t flags() const { return body->local().flags; }
    // Steps until the fight starts; the frames it took.
    int untilFight() {
        for (int n = 1; n <= 400; ++n) {
            h.step();
            if (body->isBattleReady()) return n;
        }
        return -1;
    }

    Boss::SPtr body;
};

TEST(ShootingBoss, OneGroupOfThirteenWorksThatGoesWithItsBody) {
    EXPECT_EQ(Boss::partOf(0), Boss::kBody);
    EXPECT_EQ(Boss::partOf(11), Boss::kBody);
    EXPECT_EQ(Boss::partOf(1000), Boss::kBody);
    EXPECT_EQ(Boss::partOf(10), Boss::kBeamShell);
    BossWorld w;
    w.h.step(2);
    std::vector<uint32_t> order;
    for (Boss* b : w.parts()) order.push_back(b->part());
    // Indexes 5 to 8 are the four arms and 9 to 12 the arm effects. The loop below pairs them at a
    // distance of four: the effect at 9 has the arm at 5 as its body work.
    const std::vector<uint32_t> expected = {0, 8, 1, 3, 2, 7, 6, 5, 4, 9, 9, 9, 9};
    EXPECT_EQ(order, expected);
    const auto parts = w.parts();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(parts[9 + i]->bodyWork(), parts[5 + i]) << i;
    EXPECT_FALSE(w.body->isBattleReady());
    // Only the body and the arms are in the enemy group; only the mirrored parts face left.
    for (Boss* b : parts) EXPECT_EQ(b->mirrored(), b->part() == 3 || b->part() == 5 || b->part() == 7 || (b->part() == 9 && b->bodyWork()->mirrored()));

    // The body work goes: its wings and arms are ended by it, the rest end themselves (the arm
    // effects once their arms have gone).
    std::vector<Boss::SPtr> held(parts.begin(), parts.end());
    // held keeps a reference to each part so that its end flags can still be read later. The
    // body's two references, w.body and held[0], are dropped before stepping, so the test itself
    // does not hold the body while the other parts respond to its end.
    w.body->requestEnd();
    w.body = Boss::SPtr();
    held[0] = Boss::SPtr();
    w.h.step(3);
    for (size_t i = 1; i < 9; ++i) EXPECT_TRUE(held[i]->endRequested != 0 || held[i]->hasEnded()) << i;
    for (size_t i = 3; i < 9; ++i) held[i] = Boss::SPtr();
    w.h.step(3);
    for (size_t i = 9; i < held.size(); ++i) EXPECT_TRUE(held[i]->endRequested != 0 || held[i]->hasEnded()) << i;
}

TEST(ShootingBoss, ALabelIsNotRestartedAndOnlyTheFourNextLabelsChain) {
    for (uint32_t i = 0; i < Boss::kLabelCount; ++i) {
        const uint32_t next = i == 2 ? 4u : i == 11 ? 5u : i == 15 ? 6u : i == 19 ? 17u : static_cast<uint32_t>(Boss::kNoAnim);
        EXPECT_EQ(Boss::nextAnim(i), next) << i;
    }
    BossWorld w;
    w.h.step(10);
    ASSERT_EQ(w.body->getObjSeqLabel(0), hashName("demo_appear"));
    // No step lies between the two readings, so an equal time shows that asking for the label
    // already playing leaves it running. The ten steps before matter: at time 0 a restart would
    // look the same.
    const float time = w.body->getObjSeqPlayer(0)->time;
    w.body->playAnim(Boss::kDemoAppear);
    EXPECT_EQ(w.body->getObjSeqPlayer(0)->time, time);
    // "demo_body_actionend" runs into "body_stay" once it has finished.
    w.body->playAnim(Boss::kDemoBodyActionEnd);
    w.h.step(2);
    EXPECT_EQ(w.body->getObjSeqLabel(0), hashName("demo_body_actionend"));
    w.h.step(30);
    EXPECT_EQ(w.body->getObjSeqLabel(0), hashName("body_stay"));
}

TEST(ShootingBoss, TheFightStartsAfterTheEntryFliesTheFigureEightAndFiresInTurn) {
    BossWorld w;
    const int start = w.untilFight();
    // The entry's 120 + 150 frames, 12 of settling and 30 more.
    EXPECT_NEAR(start, 120 + 150 + 12 + 30, 1);
    const QorVec3 home = w.body->local().homeOffset + w.param().cameraPos;
    EXPECT_NEAR(home.y - w.param().cameraPos.y, 80.0f, 1e-3f);
    float maxX = 0.0f, maxY = 0.0f;
    std::vector<int> volleys;
    for (int n = 1; n <= 600; ++n) {
        const int before = w.bodyShells();
        w.h.step();
        if (w.bodyShells() > before) volleys.push_back(n);
        maxX = std::max(maxX, std::fabs(w.body->getPosition().x - home.x));
        maxY = std::max(maxY, std::fabs(w.body->getPosition().y - home.y));
    }
    EXPECT_NEAR(maxX, 160.0f, 0.5f);
    EXPECT_NEAR(maxY, 32.0f, 0.5f);
    // A normal volley after the aimed wait, then aimed (after the normal wait) and normal in turn.
    ASSERT_GE(volleys.size(), 3u);
    // The volleys fall near frames 180, 240 and 420, so the waits go 180, 60, 180. The first has a
    // tolerance because it is counted from the detected start of the fight; the gaps between
    // volleys must be exact.
    EXPECT_NEAR(volleys[0], 180, 1);
    EXPECT_EQ(volleys[1] - volleys[0], 60);
    EXPECT_EQ(volleys[2] - volleys[1], 180);
}

TEST(ShootingBoss, AtHalfLifeTheArmsBreakAndTheBeamRunsOnceThenItFightsEnraged) {
    BossWorld w;
    ASSERT_GT(w.untilFight(), 0);
    w.h.step(5);
    w.body->getHitParams()->life = 144.0f;
    // The frames of each change of the flags, from the trigger.
    int covered = -1, shown = -1, omen = -1, firing = -1, ceased = -1, enraged = -1, firstLightning = -1;
    int volleysInBeam = 0, firstAfter = -1;
    std::vector<int> lightning;
    for (int n = 1; n <= 1400; ++n) {
        const uint32_t before = w.flags();
        const int shells = w.bodyShells();
        const int bolts = w.count(Boss::kBeamShell, 0);
        w.h.step();
        const uint32_t now = w.flags();
        // Both compare the flags on either side of one step, so a change is dated to the step that
        // made it. The assignments below that date the flag changes have no guard against a second
        // change: another beam in this loop would overwrite the frames and break the exact
        // differences checked afterwards.
        const auto rose = [&](uint32_t bit) { return (before & bit) == 0 && (now & bit) != 0; };
        const auto fell = [&](uint32_t bit) { return (before & bit) != 0 && (now & bit) == 0; };
        if (n == 1) {
            EXPECT_EQ(w.effects("bomb_L"), 4);
            EXPECT_EQ(w.count(Boss::kInArm) + w.count(Boss::kInArmMirrored) + w.count(Boss::kOutArm) + w.count(Boss::kOutArmMirrored), 0);
        }
        if (rose(Boss::kFlagFaceCovered)) covered = n;
        if (fell(Boss::kFlagFaceCovered)) shown = n;
        if (rose(Boss::kFlagBeamOmen)) omen = n;
        if (rose(Boss::kFlagBeamFiring)) firing = n;
        if (fell(Boss::kFlagBeamFiring)) ceased = n;
        if (rose(Boss::kFlagEnraged)) enraged = n;
        if (w.count(Boss::kBeamShell, 0) > bolts) {
            lightning.push_back(n);
            if (firstLightning < 0) firstLightning = n;
        }
        if ((now & Boss::kFlagBeamPhase) != 0 && w.bodyShells() > shells) ++volleysInBeam;
        if (enraged > 0 && firstAfter < 0 && w.bodyShells() > shells) firstAfter = n;
        // shown is set earlier in the same pass, so the frame in which the cover lifts is not
        // tested here, while the frame in which it comes down is.
        if (covered > 0 && shown < 0) {
            for (Boss* b : w.parts()) {
                if (b->part() == Boss::kHead || b->part() == Boss::kWingLeft) {
                    EXPECT_EQ(b->visible, 0) << n;
                }
            }
        }
    }
    // Counted from the trigger, the cover comes at frame 61 and lifts at 151, the omen rises at
    // 211, the beam fires at 271 and stops at 1131, and the boss is enraged at 1171. The first
    // lightning falls near 331 and the first volley after the beam near 1351.
    EXPECT_EQ(covered, 1 + 60);
    EXPECT_EQ(shown - covered, 90);
    EXPECT_EQ(omen - shown, 60);
    EXPECT_EQ(firing - omen, 60);
    EXPECT_EQ(ceased - firing, 180 + 680);
    EXPECT_EQ(enraged - ceased, 40);
    EXPECT_EQ(volleysInBeam, 0);
    ASSERT_GE(lightning.size(), 2u);
    EXPECT_NEAR(firstLightning - firing, 30 + 30, 1);
    EXPECT_EQ(lightning[1] - lightning[0], 45);
    EXPECT_EQ(w.flags() & Boss::kFlagBeamAvailable, 0u);
    EXPECT_FALSE(w.body->isBeamConditionMet());
    // Enraged: the first volley 180 frames after the beam, then every 50, and the tenth is
    // followed by the long pause.
    std::vector<int> volleys = {firstAfter};
    // The first loop records one volley, near frame 1351, and this one takes over at 1401, about
    // where the next is due. Twelve volleys need ten gaps of 50 and one of 180, 680 frames in all,
    // which the 900 allow. Changing either loop's length moves the handover and can lose a volley
    // there.
    for (int n = 1401; n <= 1400 + 900 && volleys.size() < 12; ++n) {
        const int shells = w.bodyShells();
        w.h.step();
        if (w.bodyShells() > shells) volleys.push_back(n);
    }
    ASSERT_EQ(volleys.size(), 12u);
    EXPECT_NEAR(volleys[0] - enraged, 180, 1);
    for (size_t i = 1; i < volleys.size(); ++i) EXPECT_EQ(volleys[i] - volleys[i - 1], i == 10 ? 180 : 50) << i;
}

TEST(ShootingBoss, ADeathDuringTheBeamWipesTheShellsEndsTheBeamExplodesAndEnds) {
    BossWorld w;
    ASSERT_GT(w.untilFight(), 0);
    w.body->getHitParams()->life = 100.0f;
    while ((w.flags() & Boss::kFlagBeamFiring) == 0) w.h.step();
    w.h.step(70);
    ASSERT_GT(w.count(Boss::kBeamShell), 0);
    w.body->getHitParams()->life = 0.0f;
    w.h.step();
    EXPECT_NE(w.param().flags & cShootingManagerParam::kFlagShellWipe, 0u);
    EXPECT_NE(w.flags() & Boss::kFlagDying, 0u);
    EXPECT_NE(w.flags() & Boss::kFlagEnraged, 0u);
    EXPECT_EQ(w.flags() & Boss::kFlagBeamPhase, 0u);
    EXPECT_EQ(w.count(Boss::kBeamShell), 0);
    EXPECT_EQ(w.count(Boss::kWingLeft) + w.count(Boss::kWingRight), 0);
    EXPECT_EQ(w.body->getObjSeqLabel(0), hashName("dead_start"));
    // "bomb_M" with its sound every 4 frames, from the frame of the death.
    w.h.step(12);
    // The death frame and frames 4, 8 and 12 after it make four sounds. The sum covers the whole
    // sound log, so it also relies on this cue not being heard earlier in the test.
    int blasts = 0;
    for (const auto& sound : w.h.links.sounds) blasts += sound.cue == 0xa31e13e7u;
    EXPECT_EQ(blasts, 4);
    bool dead = false;
    int frames = 0;
    while (w.body->endRequested == 0 && frames < 300) {
        w.h.step();
        dead = dead || w.body->getObjSeqLabel(0) == hashName("dead");
        ++frames;
    }
    EXPECT_TRUE(dead);
    EXPECT_LT(frames, 300);
}

TEST(ShootingBoss, AWingFoldsOnceWithOneItemAndTheFaceCoverBringsItBack) {
    BossWorld w;
    w.h.loadSequence("Item01.osb", R"({"labels": {"speed_up": 600, "pl5_weapon3": 600}})");
    ASSERT_GT(w.untilFight(), 0);
    Boss* wing = w.body->local().wings[0].get();
    ASSERT_NE(wing, nullptr);
    const auto items = [&] {
        int n = 0;
        for (QorTaskNode* node : w.h.tasksOf(cShootingItem::kSceneLayer)) n += dynamic_cast<cShootingItem*>(node) != nullptr;
        return n;
    };
    wing->getHitParams()->life = 0.0f;
    w.h.step(2);
    EXPECT_EQ(wing->getObjSeqLabel(0), hashName("wing_fold"));
    // Shot again while folded: still shown and hit, no second item.
    wing->getHitParams()->life = 0.0f;
    w.h.step(2);
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(wing->visible, 1);
    EXPECT_NE(wing->hits().flags & cHitWork::kHitActive, 0u);
    // The beam's face cover revives it at once, without its revival time.
    w.body->getHitParams()->life = 100.0f;
    while ((w.flags() & Boss::kFlagFaceCovered) == 0) w.h.step();
    // The extra step gives the wing its turn to react to the flag. It then has 96 life although it
    // was shot down to 0, and it is hidden because the cover is on.
    w.h.step();
    EXPECT_EQ(wing->getHitParams()->life, 96.0f);
    EXPECT_EQ(wing->visible, 0);
}

TEST(ShootingBoss, ArmsAreThrownAtAShipBelowAndOuterArmsShootWhenLevelWithOne) {
    struct Case {
        float dx, dy;     // the ship from the body's centre
        bool belowBody;   // thrown at the point 112 below the body rather than the ship
    };
    for (const Case& c : {Case{20.0f, -120.0f, false}, Case{40.0f, 40.0f, true}}) {
        BossWorld w;
        w.placeShip(0);
        ASSERT_GT(w.untilFight(), 0);
        Boss* arm = w.body->local().inArms[1].get();
        ASSERT_NE(arm, nullptr);
        QorVec3 centre;
        int thrownAt = -1;
        QorVec3 from, aim;
        for (int n = 1; n <= 420 && thrownAt < 0; ++n) {
            // The body keeps moving, so the ship is put back at the same offset before each step.
            // Both possible targets are worked out from this one centre, read before the step in
            // which the arm is thrown.
            w.body->getCenter(centre);
            w.param().players[0].position = centre + QorVec3(c.dx, c.dy, 0.0f);
            w.h.step();
            if (arm->getObjSeqLabel(0) == hashName("hand_hold")) {
                thrownAt = n;
                from = arm->getPosition();
                aim = c.belowBody ? centre + QorVec3(0.0f, -112.0f, 0.0f) : w.param().players[0].position;
            }
        }
        // The throw cycle of 300 frames from the fight start, then the wind-up of 60.
        EXPECT_NEAR(thrownAt, 300 + 60, 2) << c.belowBody;
        EXPECT_EQ(arm->local().targetPlayer, 0);
        w.h.step(20);
        const QorVec3 went = arm->getPosition() - from;
        const QorVec3 wanted = aim - from;
        // The cross product divided by both lengths is the sine of the angle between the path
        // flown and the line to the target, 0 when they are parallel. The limit of 0.02 allows a
        // little over one degree. Twenty frames at 4.5 give the distance of 90.
        const float cross = went.x * wanted.y - went.y * wanted.x;
        EXPECT_NEAR(cross / (std::hypot(went.x, went.y) * std::hypot(wanted.x, wanted.y)), 0.0f, 0.02f) << c.belowBody;
        EXPECT_NEAR(std::hypot(went.x, went.y), 20.0f * 4.5f, 1.0f);
    }
    // An outer arm fires its tall shell only at a ship level with it.
    BossWorld w;
    w.placeShip(0);
    ASSERT_GT(w.untilFight(), 0);
    Boss* outer = w.body->local().outArms[1].get();
    ASSERT_NE(outer, nullptr);
    int shots = 0, firstShot = -1;
    for (int n = 1; n <= 200; ++n) {
        w.param().players[0].position = QorVec3(outer->getPosition().x + (n < 100 ? 40.0f : 10.0f), -100.0f, 0.0f);
        w.h.step();
        for (QorTaskNode* node : w.h.tasksOf(cShootingEnemyShell::kSceneLayer)) {
            auto* shell = dynamic_cast<cShootingEnemyShell*>(node);
            if (shell != nullptr && shell->local().owner.get() == outer && shell->local().create.kind == cShootingEnemyShell::kTall) {
                if (firstShot < 0) firstShot = n;
                ++shots;
            }
        }
        // Stopping at the first frame with a tall shell means that shots counts the shells of that
        // one frame; otherwise the same shell would be counted again in each later frame.
        if (shots > 0) break;
    }
    EXPECT_EQ(shots, 1);
    // From frame 100 the ship is level with it; the stand-by takes 20.
    EXPECT_NEAR(firstShot, 100 + 20, 2);
}

TEST(ShootingBoss, TheBossBattleStartsMusicTenWithTheFightAndAnEnemySetsBossLeavesTheMusic) {
    for (const uint32_t bossFlag : {1u, 0u}) {
        cSceneHarness h;
        registerShootingParamSheets();
        h.loadSequence("Bs_Stg.osb", sampleBossSprite("../stage10/Bs_Stg.json"));
        h.step();
        QorTSharedPointer<cLoggingScene> scene(new cLoggingScene("S", 0, nullptr));
        pushScene(scene.get(), false);
        h.step(2);
        cShootingManager::SPtr manager(new cShootingManager(scene.get()));
        QorSSceneContext::instance()->getLayerRoot(0)->addChild(manager.get());
        setShootingManager(manager.get());
        playBGM(5, 0.0f);
        h.step(2);
        const auto music = [] { return sApplication::instance()->localParams->currentMusicId; };
        // A known track must be playing first, since the case without the boss flag is recognised
        // by that track going on unchanged.
        ASSERT_EQ(music(), 5);
        cShootingEnemyCreateParam p;
        p.type = 24;
        p.bossFlag = bossFlag;
        Boss::SPtr body(dynamic_cast<Boss*>(createShootingEnemy(p)));
        ASSERT_TRUE(body);
        int fight = 0;
        while (!body->isBattleReady() && fight < 400) {
            h.step();
            ++fight;
        }
        h.step(2);
        EXPECT_EQ(music(), bossFlag != 0 ? 10 : 5) << bossFlag;
        body->getHitParams()->life = 0.0f;
        h.step(60);
        // With the boss flag it is enough that track 10 has gone 60 frames after the death; which
        // id follows is left open. Without it, track 5 must still be current.
        EXPECT_EQ(music() == 10, false) << bossFlag;
        if (bossFlag == 0) {
            EXPECT_EQ(music(), 5);
        }
        body = Boss::SPtr();
        manager->requestEnd();
        manager = cShootingManager::SPtr();
        h.step(2);
        clearParamSheets();
    }
}

TEST(ShootingBoss, PhasesWrapByOneRemainderWhateverThePeriod) {
    struct Case {
        float phase, period, wrapped;
    };
    // A period of zero or less counts as 1: 5.25 leaves 0.25, and 7.5 with -3 leaves 0.5, where a
    // period of 3 would leave 1.5. A negative phase comes back into range, -0.5 to 1.5. For 1e9
    // and 480 the remainder is 160, which repeated subtraction would reach after more than two
    // million rounds.
    const Case cases[] = {{2.5f, 2.0f, 0.5f}, {1.0f, 2.0f, 1.0f}, {-0.5f, 2.0f, 1.5f}, {5.25f, 0.0f, 0.25f},
                          {7.5f, -3.0f, 0.5f}, {1e9f, 480.0f, std::fmod(1e9f, 480.0f)}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Boss::wrapPhase(c.phase, c.period), c.wrapped) << c.phase << " " << c.period;
    // Periods of 0 fly as periods of one frame: the boss and its outer arms go on moving.
    BossWorld w;
    for (const char* entry : {"EM24:∞運動周期フレーム", "EM24:外側腕のX軸移動周期フレーム", "EM24:外側腕のY軸移動周期フレーム"}) {
        setShootingSheetFloat(kShootingSheetEnemy24Page1, entry, 0.0f);
    }
    ASSERT_GT(w.untilFight(), 0);
    w.h.step(200);
    // The phase stays from 0 up to but not including 2. Dividing by a zero period would make a
    // position infinite or not a number, which the finite checks catch.
    EXPECT_GE(w.body->local().phase, 0.0f);
    EXPECT_LT(w.body->local().phase, 2.0f);
    ASSERT_NE(w.body->local().outArms[0].get(), nullptr);
    EXPECT_TRUE(std::isfinite(w.body->local().outArms[0].get()->getPosition().x));
    EXPECT_TRUE(std::isfinite(w.body->getPosition().x));
}

}  // namespace
