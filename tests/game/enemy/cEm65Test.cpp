// The running dogs and their shells: the facing by placement, the hidden dog's search modes, the
// provocation by a hit, the sprint and its run-out, the leaps, the hellhound's embers, the hidden
// dog's level run, leap and throw, the freeze of each pose, and the ember and the thrown shell.
#include "game/enemy/em65/cEm65.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjAdjust.h"
#include "engine/render/QorSScrollEng.h"
#include "game/shell/cEm65Esh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em65::cEm65;
using Em65Esh::cEm65Esh;

// Frames given to "appear" in each sprite the room loads. The hidden dog plays it before it
// sprints, so the step budgets that wait for its dash add this number.
constexpr int kEm65AppearFrames = 6;
constexpr int kShellEndFrames = 4;

// Rows of 64 columns, 15 high: the floor is the bottom row (top at y 16) except in the gap
// columns; walls stand at the given columns.
struct DogRoom {
    // With no arguments the room is one unbroken floor. Cells are 16 wide, so column 20 begins at
    // x 320, and the camera rests at x 256, where spawn puts a dog by default.
    explicit DogRoom(std::vector<int> gap = {}, std::vector<int> walls = {}) {
        for (const char* file : {"Em_65_a.osb", "Em_65_b.osb", "Em_65_c.osb"})
            loadEnemySprite(w.h, file,
                            {{"appear", kEm65AppearFrames}, {"stay", 400}, {"dash", 400}, {"jump", 400}, {"shell", 400},
                             {"shell_end", kShellEndFrames}, {"frozen_stay0", 32}, {"frozen_stay1", 32},
                             {"frozen_dash0", 32}, {"frozen_dash1", 32}, {"frozen_jump0", 32},
                             {"frozen_jump1", 32}});
        // The rows run from top to bottom, so the floor is pushed last. Walls are cut into the
        // upper 14 rows only; a gap affects the floor row alone.
        std::vector<std::string> rows(14, std::string(64, ' '));
        for (int wall : walls)
            for (std::string& row : rows) row[static_cast<size_t>(wall)] = '#';
        std::string floor(64, '#');
        for (int column : gap) floor[static_cast<size_t>(column)] = ' ';
        rows.push_back(floor);
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    // This body runs before the members are destroyed, so the layers are emptied while the world
    // still stands. After that enemies goes before w, because it is declared later.
    ~DogRoom() { w.h.clearLayers(); }
    // The room keeps a shared pointer to each dog, so the bare pointer returned stays valid as
    // long as the room does. The variant indexes the factory table unchecked and must be 0, 1 or
    // 2; the static_cast relies on all three factories making a cEm65.
    cEm65* spawn(int32_t variant, uint32_t placement, QorVec3 at = QorVec3(256, 16, 0)) {
        static const EnemyFactory factories[3] = {createEm65a, createEm65b, createEm65c};
        cEmWork::SPtr made = w.spawn(factories[variant], at, placement);
        enemies.push_back(made);
        return static_cast<cEm65*>(made.get());
    }
    // Builds a new list at each call from the tasks now in the shell layer and skips tasks of
    // other types. The pointers own nothing, so use them before the next step, which may end a
    // shell.
    std::vector<cEm65Esh*> shells() const {
        std::vector<cEm65Esh*> out;
        for (QorTaskNode* t : w.h.tasksOf(cEm65Esh::kLayer))
            if (auto* s = dynamic_cast<cEm65Esh*>(t)) out.push_back(s);
        return out;
    }
    // Steps until the dog sprints (at most frames); the frames stepped, or -1.
    int stepUntilDash(cEm65& dog, int frames) { return w.stepUntilLabel(dog, "dash", frames); }
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm65, PlacementTwoFacesRightThreeLeftAndTheOthersTowardsPlayerZero) {
    struct Case {
        uint32_t placement;
        float playerX;
        bool left;
    };
    // The dog stands at x 256. For placements 2 and 3 the player is on the side opposite to the
    // expected facing, so a dog that simply turned to the player would fail. Placement 7 stands
    // for the values without a rule of their own.
    const Case cases[] = {{2, 100, false}, {3, 400, true}, {0, 100, true}, {0, 400, false}, {7, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placement << " " << c.playerX);
        DogRoom r;
        r.w.placePlayer(0, QorVec3(c.playerX, 16, 0));
        cEm65* dog = r.spawn(0, c.placement);
        EXPECT_EQ(dog->facesLeft(), c.left);
        EXPECT_FLOAT_EQ(dog->moveDir.x, c.left ? -1.0f : 1.0f);
    }
    // Placement 1 keeps turning towards player 0 while it waits; 0 does not.
    for (uint32_t placement : {0u, 1u}) {
        SCOPED_TRACE(placement);
        DogRoom r;
        // The player hangs far above the dog while it changes sides, so the dog goes on waiting:
        // "stay" must still be playing at the end.
        r.w.placePlayer(0, QorVec3(20, 200, 0));
        cEm65* dog = r.spawn(0, placement);
        r.w.h.step(10);
        EXPECT_TRUE(dog->facesLeft());
        r.w.placePlayer(0, QorVec3(500, 200, 0));
        r.w.h.step(3);
        // The player is now on the right. Placement 0 must still face left as at its spawn, while
        // placement 1 must have turned.
        EXPECT_EQ(dog->facesLeft(), placement == 0);
        EXPECT_EQ(dog->getObjSeqLabel(0), hashName("stay"));
    }
}

TEST(cEm65, TheHiddenDogsModesSetTheStretchAheadThatStartsIt) {
    struct Case {
        uint32_t placement;
        float ahead;
        float up;
        bool starts;
    };
    // The player's centre stands 16 above its feet: up is measured at the centre.
    const Case cases[] = {
        {1, 150, 0, true},  {1, 100, 0, false}, {1, 161, 0, false}, {3, 144, 48, true}, {3, 150, 49, false},
        {0, 100, 0, true},  {0, 176, 0, true},  {0, 177, 0, false}, {2, 10, 48, true},  {0, 100, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placement << " ahead " << c.ahead << " up " << c.up);
        DogRoom r;
        // Far away at first, so that the four steps below show the dog still hidden before the
        // player is put into its stretch.
        r.w.placePlayer(0, QorVec3(-1000, 16, 0));
        cEm65* dog = r.spawn(2, c.placement);
        r.w.h.step(4);
        EXPECT_EQ(dog->visible, 0);
        EXPECT_EQ(dog->hits().flags & cHitWork::kHitActive, 0);
        // For the hidden dog, placements 2 and 3 search to the left, unlike the waiting dog of
        // variant 0, whose placement 2 faces right.
        const float side = (c.placement == 2 || c.placement == 3) ? -1.0f : 1.0f;
        // Centre and feet are written together, 16 apart. Placement 0 with 176 ahead and 0 up
        // gives a centre of (432, 16), level with the dog's feet, and that still counts.
        r.w.h.links.player[0].center = QorVec3(256 + side * c.ahead, 16 + c.up, 0);
        r.w.h.links.player[0].position = QorVec3(256 + side * c.ahead, c.up, 0);
        r.w.h.step(3);
        EXPECT_EQ(dog->visible != 0, c.starts);
        EXPECT_EQ(dog->getObjSeqLabel(0) == hashName("appear"), c.starts);
    }
}

TEST(cEm65, AHitWhileWaitingStartsTheSprintAndALaterHitOnlyCostsLife) {
    DogRoom r;
    r.w.placePlayer(0, QorVec3(-1000, 16, 0));
    cEm65* dog = r.spawn(0, 2);
    r.w.h.step(4);
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("stay"));
    DamageInfo blow;
    blow.damage = 1.0f;
    dog->onDamage(blow);
    EXPECT_GT(r.stepUntilDash(*dog, 3), 0);
    const float x = dog->getPosition().x;
    r.w.h.step(10);
    // Ten frames at 3 a frame, measured from the first frame of the sprint.
    EXPECT_NEAR(dog->getPosition().x - x, 30.0f, 1e-3f);
    dog->onDamage(blow);
    // Read straight after the second blow, with no step between: a hit in the sprint does not set
    // the flag again, so it cannot queue another start.
    EXPECT_EQ(dog->provoked, 0);
    // Both blows count: this variant begins with 4, and 4 - 1 - 1 leaves 2.
    EXPECT_FLOAT_EQ(dog->getHitParams()->life, 2.0f);
}

TEST(cEm65, EachLeapIsComputedFromItsSheet) {
    struct Case {
        int32_t variant;
        float halfTime;
        float height;
        float vy0;
        float gravity;
    };
    // The last two columns follow from the first two: vy0 is 2 * height / halfTime and gravity is
    // -vy0 / halfTime. For variant 0 that is 96 / 18.6667 = 5.1429 and -5.1429 / 18.6667 =
    // -0.27551. Change a height or a time and both must be worked out again.
    const Case cases[] = {{0, 18.6667f, 48, 5.1429f, -0.27551f},
                          {1, 17.8462f, 56, 6.2759f, -0.35166f},
                          {2, 23.85f, 76.8f, 6.4403f, -0.27003f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        DogRoom r;
        cEm65* dog = r.spawn(c.variant, 2);
        const cEm65::Jump j = dog->computeJump();
        EXPECT_NEAR(j.halfTime, c.halfTime, 1e-3f);
        EXPECT_NEAR(j.height, c.height, 1e-3f);
        EXPECT_NEAR(j.vy0, c.vy0, 1e-3f);
        EXPECT_NEAR(j.gravity, c.gravity, 1e-4f);
    }
}

TEST(cEm65, ReachingTheEdgeFourteenFramesAfterATurnItRunsOutAndFifteenTurnsIt) {
    for (int32_t sinceTurn : {14, 15}) {
        SCOPED_TRACE(sinceTurn);
        DogRoom r;
        r.w.placePlayer(0, QorVec3(-1000, 200, 0));
        cEm65* dog = r.spawn(0, 2, QorVec3(200, 16, 0));
        r.w.h.step(3);
        DamageInfo blow;
        // Enough to provoke the dog but far from killing it. It also leaves the life at 3.5, so
        // the full 4 checked after the run-out must have been refilled.
        blow.damage = 0.5f;
        dog->onDamage(blow);
        ASSERT_GT(r.stepUntilDash(*dog, 3), 0);
        // The dog runs right, so a camera 217 behind it puts the dog just at the screen's edge.
        r.w.h.setCamera(QorVec3(dog->getPosition().x - 217.0f, 120, 0));
        // Set one short because the step below adds a frame: 13 becomes 14 and the dog runs out,
        // 14 becomes 15 and it turns.
        dog->framesSinceTurn = sinceTurn - 1;
        r.w.h.step();
        if (sinceTurn == 15) {
            EXPECT_EQ(dog->leaving, 0);
            EXPECT_TRUE(dog->facesLeft());
            continue;
        }
        EXPECT_EQ(dog->leaving, 1);
        r.w.h.step(8);
        EXPECT_EQ(dog->visible, 0);
        // While invisible it is already back at the x where it was spawned, with its life
        // restored.
        EXPECT_FLOAT_EQ(dog->getPosition().x, 200.0f);
        EXPECT_FLOAT_EQ(dog->getHitParams()->life, 4.0f);
        // The camera moves 300 away from the spawn point, which puts that point off the screen.
        // Within three steps the dog is visible there again and waiting.
        r.w.h.setCamera(QorVec3(200 + 300, 120, 0));
        r.w.h.step(3);
        EXPECT_EQ(dog->visible, 1);
        EXPECT_EQ(dog->getObjSeqLabel(0), hashName("stay"));
    }
}

// Each variant's own record comes back after a run-out: the second and third dogs share a
// maximum life that the first does not have, and each scores its own.
TEST(cEm65, ARunOutDogComesBackWithItsOwnVariantsFullLifeAndScore) {
    struct Case {
        int32_t variant;
        float maxLife;
        uint32_t score;
    };
    for (const Case& c : {Case{0, 4.0f, 300}, Case{1, 6.0f, 350}, Case{2, 6.0f, 400}}) {
        SCOPED_TRACE(c.variant);
        DogRoom r;
        r.w.placePlayer(0, QorVec3(-1000, 200, 0));
        cEm65* dog = r.spawn(c.variant, 2, QorVec3(200, 16, 0));
        r.w.h.step(3);
        DamageInfo blow;
        blow.damage = 0.5f;
        dog->onDamage(blow);
        // Proves that the blow took life, so that the full life found later can only come from the
        // return.
        ASSERT_FLOAT_EQ(dog->getHitParams()->life, c.maxLife - 0.5f);
        ASSERT_GT(r.stepUntilDash(*dog, kEm65AppearFrames + 3), 0);
        // The screen's edge just behind it in its running direction, a frame before it may turn.
        r.w.h.setCamera(QorVec3(dog->getPosition().x - 217.0f * dog->moveDir.x, 120, 0));
        dog->framesSinceTurn = 13;
        r.w.h.step();
        ASSERT_EQ(dog->leaving, 1);
        r.w.h.step(8);
        ASSERT_EQ(dog->visible, 0);
        EXPECT_FLOAT_EQ(dog->getPosition().x, 200.0f);
        EXPECT_FLOAT_EQ(dog->getHitParams()->life, c.maxLife);
        // An ASSERT, because the next two checks read through this pointer.
        ASSERT_NE(dog->getHitParams()->lifeRecord, nullptr);
        EXPECT_FLOAT_EQ(dog->getHitParams()->lifeRecord->maxLife, c.maxLife);
        EXPECT_EQ(dog->getHitParams()->lifeRecord->score, c.score);
    }
}

TEST(cEm65, ASprintingDogLeapsAtAPlayerAheadAndSearchesAgainOnlyThirtyFramesAfter) {
    DogRoom r;
    r.w.placePlayer(0, QorVec3(256 + 150, 16, 0));
    cEm65* dog = r.spawn(0, 2);
    ASSERT_GT(r.stepUntilDash(*dog, 10), 0);
    const float floorY = dog->getPosition().y;
    ASSERT_GT(r.w.stepUntilLabel(*dog, "jump", 40), 0);
    float top = floorY;
    int airborne = 0;
    // "jump" may begin with the dog still on the ground, so being grounded ends the loop only
    // after at least one airborne frame has been counted.
    for (int i = 0; i < 60 && (airborne == 0 || !dog->isOnGround()); ++i) {
        r.w.h.step();
        top = std::max(top, dog->getPosition().y);
        airborne += dog->isOnGround() ? 0 : 1;
    }
    EXPECT_NEAR(top - floorY, 48.0f, 3.0f);
    // Twice the half time of this variant's leap: 2 * 18.6667 is about 37.3 frames.
    EXPECT_NEAR(static_cast<float>(airborne), 37.0f, 2.0f);
    // Landed: with a player kept 60 ahead, the search waits out its 30 frames before a second
    // leap.
    EXPECT_EQ(dog->searchCooling, 1);
    int again = -1;
    for (int i = 1; i <= 40 && again < 0; ++i) {
        // Player and camera both move with the dog, so the player is always in reach and no screen
        // edge turns it. Only the search's wait can then delay the leap.
        r.w.placePlayer(0, QorVec3(dog->getPosition().x + 60.0f, 16, 0));
        r.w.h.setCamera(QorVec3(dog->getPosition().x, 120, 0));
        r.w.h.step();
        if (dog->getObjSeqLabel(0) == hashName("jump")) again = i;
    }
    // Counted from the landing. If no second leap comes within 40 frames, again stays -1 and fails
    // here.
    EXPECT_GE(again, 29);
    EXPECT_LE(again, 34);
}

TEST(cEm65, TheHellhoundLaysAnEmberOnMapFloorAtOnceThenAtItsInterval) {
    for (int32_t interval : {15, 0}) {
        SCOPED_TRACE(interval);
        DogRoom r;
        r.w.placePlayer(0, QorVec3(-1000, 200, 0));
        cEm65* dog = r.spawn(1, 2, QorVec3(100, 16, 0));
        dog->emberInterval = interval;
        r.w.h.step(3);
        DamageInfo blow;
        blow.damage = 0.5f;
        dog->onDamage(blow);
        ASSERT_GT(r.stepUntilDash(*dog, 3), 0);
        r.w.h.step(30);
        // Frames 0, 15 and 30 of the sprint, or every frame with an interval of 0.
        EXPECT_EQ(r.shells().size(), interval == 15 ? 3u : 31u);
    }
}

TEST(cEm65, TheHellhoundLaysNoEmbersWhileItRunsOnASolidBox) {
    // A gap at columns 20-29 (x 320 to 480) bridged by another work's solid box.
    DogRoom r({20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
    // Declared before the bridge, so that the owner outlives the box that points to it.
    QorObject bridgeOwner;
    QorObjAdjust::SPtr bridge(new QorObjAdjust(&bridgeOwner, 0.0f, 0.0f, 160.0f, 16.0f, 0x10));
    // Centred on (400, 8), the 160 by 16 box fills x 320 to 480 with its top at y 16, flush with
    // the floor on both sides.
    bridge->moveTo(QorVec3(400, 8, 0));
    QorSScrollEng::instance()->adjustRoot()->append(bridge.get());
    r.w.placePlayer(0, QorVec3(-1000, 200, 0));
    cEm65* dog = r.spawn(1, 2, QorVec3(200, 16, 0));
    r.w.h.step(3);
    DamageInfo blow;
    blow.damage = 0.5f;
    dog->onDamage(blow);
    ASSERT_GT(r.stepUntilDash(*dog, 3), 0);
    std::vector<float> laid;
    for (int i = 0; i < 100; ++i) {
        r.w.h.setCamera(QorVec3(dog->getPosition().x, 120, 0));
        r.w.h.step();
        // Collected after every step, because an ember may burn out before the run ends. An x
        // already stored is skipped, so each resting place is judged once.
        for (cEm65Esh* s : r.shells())
            if (std::find(laid.begin(), laid.end(), s->getPosition().x) == laid.end()) laid.push_back(s->getPosition().x);
    }
    EXPECT_GT(dog->getPosition().x, 500.0f);
    EXPECT_FLOAT_EQ(dog->getPosition().y, 16.0f);
    // Without this, a dog that laid nothing at all would pass the loop below.
    ASSERT_FALSE(laid.empty());
    for (float x : laid) EXPECT_TRUE(x < 320.0f || x > 480.0f) << x;
    bridge = nullptr;
}

TEST(cEm65, TheHiddenDogRunsLevelOverAGapLeapsThrowsAfterTheApexAndLandsWhereItTookOff) {
    // The gap spans columns 20-23 (x 320 to 384): floor lies within 64 ahead all the way over.
    DogRoom r({20, 21, 22, 23});
    // 156 ahead of the dog at x 200, within the 176 that placement 0 searches.
    r.w.placePlayer(0, QorVec3(256 + 100, 16, 0));
    cEm65* dog = r.spawn(2, 0, QorVec3(200, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*dog, "appear", 10), 0);
    EXPECT_NE(dog->hits().flags & cHitWork::kHitActive, 0);
    // Keep the player out of the leap's reach until the dog is over the gap.
    r.w.placePlayer(0, QorVec3(2000, 200, 0));
    ASSERT_GT(r.stepUntilDash(*dog, kEm65AppearFrames + 2), 0);
    float lowest = 16.0f;
    for (int i = 0; i < 60; ++i) {
        r.w.h.step();
        // The lowest point over all 60 frames, since a dip over the gap would not show in the
        // final height.
        lowest = std::min(lowest, dog->getPosition().y);
    }
    EXPECT_GT(dog->getPosition().x, 384.0f);
    EXPECT_FLOAT_EQ(lowest, 16.0f);
    // A leap: four frames of run-up, then the arc; one throw just after the apex.
    const float baseY = dog->getPosition().y;
    // The screen moves on with it, so that no edge turns it in the leap.
    r.w.h.setCamera(QorVec3(dog->getPosition().x + 100.0f, 120, 0));
    r.w.placePlayer(0, QorVec3(dog->getPosition().x + 40.0f, 16, 0));
    int started = -1;
    int thrown = -1;
    // Once the leap has begun, the loop runs until provoked is back at 0, which marks its end, or
    // for 80 frames at most.
    for (int i = 1; i <= 80 && (started < 0 || dog->provoked != 0); ++i) {
        r.w.h.step();
        if (started < 0 && dog->getObjSeqLabel(0) == hashName("jump")) started = i;
        if (thrown < 0 && !r.shells().empty()) thrown = i;
    }
    ASSERT_GT(started, 0);
    ASSERT_GT(thrown, 0);
    // 23.85 is the half time computeJump gives for this variant, so the shell is due about 28
    // frames after "jump" begins.
    EXPECT_NEAR(static_cast<float>(thrown - started), 23.85f + 4.0f, 1.5f);
    // Checked after the whole leap: the way down adds no second shell.
    EXPECT_EQ(r.shells().size(), 1u);
    EXPECT_FLOAT_EQ(dog->getPosition().y, baseY);
}

TEST(cEm65, TheFreezeTakesTheIceOfThePoseAndTheThawRestoresTimeAndGravity) {
    DogRoom r;
    r.w.placePlayer(0, QorVec3(-1000, 200, 0));
    cEm65* dog = r.spawn(0, 2);
    r.w.h.step(4);
    // The label is ready before any freeze happens; it follows the pose as the dog changes it.
    EXPECT_EQ(dog->freezing().sprites->freezeLabel, hashName("frozen_stay0"));
    DamageInfo blow;
    blow.damage = 0.5f;
    dog->onDamage(blow);
    ASSERT_GT(r.stepUntilDash(*dog, 3), 0);
    EXPECT_EQ(dog->freezing().sprites->freezeLabel, hashName("frozen_dash0"));
    // Moves the animation off its beginning, so that a thaw which merely restarted "dash" would
    // show a different time.
    r.w.h.step(5);
    const float time = dog->getObjSeqPlayer(0)->time;
    // The freeze is played by hand. onFreezeStart must note the pose first; then gravity is taken
    // away and the ice replaces the animation, and onFreezeEnd has to undo both.
    dog->onFreezeStart();
    dog->movement().flags &= ~cHitWork::kMoveGravity;
    dog->playObjSeq(hashName("frozen_dash0"), 0);
    dog->onFreezeEnd();
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("dash"));
    EXPECT_FLOAT_EQ(dog->getObjSeqPlayer(0)->time, time);
    EXPECT_NE(dog->movement().flags & cHitWork::kMoveGravity, 0u);
}

TEST(cEm65, AnEmberBurnsFromItsLandingAndAThrownShellFliesThroughWallsUntilOffScreen) {
    DogRoom r({}, {30});
    cEm65Esh::Params p;
    // For an ember this is the number of frames it burns, counted from its landing and not from
    // its creation, as the check below shows.
    p.value[0] = 50.0f;
    p.value[1] = 3.0f;
    cEm65Esh::SPtr ember = createEm65Esh(QorVec3(100, 40, 0), cEm65Esh::kModeEmber, p, "Em_65_b.osb", 1, 0);
    // Each variable keeps the first frame on which its event was seen. The drop from y 40 takes a
    // while, so the two have to be told apart.
    int landed = -1;
    int out = -1;
    for (int i = 1; i <= 120 && out < 0; ++i) {
        r.w.h.step();
        if (landed < 0 && ember->isOnGround()) landed = i;
        if (out < 0 && ember->getObjSeqLabel(0) == hashName("shell_end")) out = i;
    }
    ASSERT_GT(landed, 0);
    EXPECT_NEAR(static_cast<float>(out - landed), 50.0f, 1.0f);
    EXPECT_FLOAT_EQ(ember->getHitParams()->defenceTable[0].freezeTime, 0.0f);
    // Aimed at player 0 beyond the wall at column 30 (x 480).
    r.w.placePlayer(0, QorVec3(600, 16, 0));
    cEm65Esh::SPtr thrown = createEm65Esh(QorVec3(256, 32, 0), cEm65Esh::kModeThrown, p, "Em_65_c.osb", 2, 0);
    float lastX = 0.0f;
    for (int i = 0; i < 200 && thrown->getObjSeqLabel(0) != hashName("shell_end"); ++i) {
        // Taken before the step, so after the loop it holds the place one frame before the shell
        // ended.
        lastX = thrown->getPosition().x;
        r.w.h.step();
    }
    // An x of 1 means level flight to the right. The shell starts at y 32, which is the height of
    // the centre of a player whose feet are at 16.
    EXPECT_FLOAT_EQ(thrown->aimDir.x, 1.0f);
    // It passed the wall and ended once its centre was 216 + 8 beside the camera.
    EXPECT_NEAR(thrown->getPosition().x, 256.0f + 224.0f, 3.0f);
    EXPECT_GT(lastX, 470.0f);
    cEm65Esh::SPtr hit = createEm65Esh(QorVec3(200, 100, 0), cEm65Esh::kModeThrown, p, "Em_65_c.osb", 2, 0);
    r.w.h.step();
    DamageInfo blow;
    // Even a hundredth of a point ends a thrown shell, and "shell_end" is playing after the next
    // step.
    blow.damage = 0.01f;
    hit->onDamage(blow);
    r.w.h.step();
    EXPECT_EQ(hit->getObjSeqLabel(0), hashName("shell_end"));
}

}  // namespace
