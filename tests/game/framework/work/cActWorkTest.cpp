// The acting work: placement records, common effects by name, splashes at liquid surfaces and
// marked floors, and the player-relative tests.
#include "game/framework/work/cActWork.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EffVFX::cEffVfxCmm;

constexpr float kActWorkNever = QorObjMotion::kNeverEnds;

// Map flags are the attribute word's bits 8-31.
constexpr uint32_t kLiquid = cActWork::kCellLiquid >> 8;
constexpr uint32_t kMarked = cActWork::kCellMarkedFloor >> 8;
// The surface number sits from bit 29 up, so surfaces 1, 2 and 3 are 0x20000000, 0x40000000 and
// 0x60000000. As a map flag, surface 2 becomes 0x400000.
constexpr uint32_t kSurface2 = 0x40000000u >> 8;
constexpr uint32_t kSurface3 = 0x60000000u >> 8;
constexpr uint32_t kActWorkSinking = cHitWork::kCellSinking >> 8;

// A 16 by 16 body whose position is its bottom centre, moving against the map.
cActWork::SPtr makeWork(cGameHarness& h, QorVec3 at, uint8_t splash = cActWork::kSplashOn) {
    cActWork::SPtr work(new cActWork(0, 0, 0, 0));
    work->movement().body.width = 16.0f;
    work->movement().body.height = 16.0f;
    work->movement().body.anchorY = -0.5f;
    work->movement().flags = cHitWork::kMoveMap;
    work->splashFlags = splash;
    work->setPosition(at);
    h.addToLayer(work.get(), 10);
    return work;
}

struct Made {
    int32_t index;
    QorVec3 position;
};

// The common effects in layer 16, in the order they were made.
std::vector<Made> effectsOf(cGameHarness& h) {
    std::vector<Made> made;
    for (QorTaskNode* task : h.tasksOf(16)) {
        // Tasks of other types in the layer give a null cast and are passed over, so the counts
        // below are of common effects alone.
        if (auto* effect = dynamic_cast<cEffVfxCmm*>(task)) made.push_back({effect->index(), effect->getPosition()});
    }
    return made;
}

std::vector<int32_t> indicesOf(const std::vector<Made>& made) {
    std::vector<int32_t> indices;
    for (const Made& m : made) indices.push_back(m.index);
    return indices;
}

// Effects that stay long enough to be counted: every common label runs for 600 frames.
void loadEffects(cGameHarness& h) {
    nlohmann::json labels = nlohmann::json::array();
    int32_t count = 0;
    // The call also fills count through its reference, so it must come before the loop that reads
    // count.
    const char* const* names = cEffVfxCmm::animNames(0, count);
    const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
    std::set<std::string> seen;
    for (int32_t i = 0; i < count; ++i) {
        // Several indices may share one animation name. The insert reports false for a repeat, so
        // each name becomes a single label.
        if (!seen.insert(names[i]).second) continue;
        labels.push_back({{"name", names[i]},
                          {"length", 600},
                          {"parts", {{{"name", "n"}, {"parent", ""}, {"tracks", {{{"target", 0}, {"end", 600}, {"keys", keys}}}}}}}});
    }
    // One white pixel and one 8 by 8 cell are all that the labels need here, as the tests look at
    // indices, positions and lifetimes and not at the picture.
    h.loadSequenceDescription("EffCmm.osb", {{"form", "short"},
                                             {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
                                             {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}}}},
                                             {"labels", labels}});
}

TEST(cActWork, APlacedWorkMarksItsRecordDefeatedOnlyWhenItDied) {
    for (bool died : {false, true}) {
        // The record is made outside the inner block so that it outlives the work. The defeated
        // mark is read only after the block has destroyed that work.
        cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData);
        {
            cActWork::SPtr work(new cActWork(0, 0, 0, 0));
            work->setSetLayerCtrl(record);
            // Bit 0 of the work's flags is what separates a death from a plain removal; without it
            // the record keeps defeated at 0.
            if (died) work->workFlags |= 1u;
        }
        EXPECT_EQ(record->defeated, died ? 1 : 0);
        // A count of 1 means the destroyed work gave up its share. This has to be checked before
        // the next work takes a share of its own.
        EXPECT_EQ(record->sharedCount(), 1);
        // The next placement's default answer brings it back.
        cActWork::SPtr again(new cActWork(0, 0, 0, 0));
        again->setSetLayerCtrl(record);
        EXPECT_TRUE(again->onSpawnFromSet(false, 0));
        EXPECT_EQ(record->defeated, 0);
        EXPECT_FALSE(again->onReleaseFromSet(true, 0));
    }
    // A work without a record must still answer the spawn question, here with true, although it
    // has no defeated mark to reset.
    cActWork unplaced(0, 0, 0, 0);
    EXPECT_TRUE(unplaced.onSpawnFromSet(true, 0));
}

TEST(cActWork, CommonEffectsJoinLayerSixteenAndAreKeptOnePerName) {
    cGameHarness h;
    loadEffects(h);
    cActWork::SPtr work = makeWork(h, QorVec3(40, 40, 0), 0);
    cEffVfxCmm* first = work->createCommonEffect(7, QorVec3(10, 20, 0), 1, 0, 17, 20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layerIndex, 16);
    EXPECT_EQ(first->QorObjParams::parent, static_cast<QorObjParams*>(h.layer(16)));
    EXPECT_EQ(first->movement().directionFlags, 1u);
    EXPECT_TRUE(work->isEffectSlot7Alive());

    // Slot 7 is filled a second time. The map then points at index 18 only, while the effect with
    // index 17 plays on with nothing in the map leading to it, so two effects are counted.
    cEffVfxCmm* second = work->createCommonEffect(7, QorVec3(10, 20, 0), 0, 0, 18, 20);
    EXPECT_EQ(work->findCommonEffect(7), second);
    h.step(2);
    EXPECT_FALSE(first->hasEnded());  // replaced in the map, still running
    EXPECT_EQ(effectsOf(h).size(), 2u);

    // Only the effect the map knows is ended. The entry goes at once, but the effect leaves the
    // layer when the tasks are stepped, after which index 17 alone remains.
    work->endEffectSlot7();
    EXPECT_EQ(work->commonEffects.count(7), 0u);
    h.step(2);
    EXPECT_EQ(indicesOf(effectsOf(h)), std::vector<int32_t>({17}));

    // A dead entry goes at the next look-up.
    work->createCommonEffect(7, QorVec3(), 0, 0, 37, 20);
    h.step(3);
    // The effect with index 37 has gone within these three steps, yet its entry is still there,
    // because entries are dropped by a look-up and not by the effect's end.
    EXPECT_EQ(work->commonEffects.count(7), 1u);
    EXPECT_FALSE(work->isEffectSlot7Alive());
    EXPECT_EQ(work->commonEffects.count(7), 0u);
    // The second question finds no entry at all and must give the same answer as the one that
    // found a dead entry.
    EXPECT_FALSE(work->isEffectSlot7Alive());
}

TEST(cActWork, AnAttachedEffectMovesWithItsWork) {
    cGameHarness h;
    loadEffects(h);
    cActWork::SPtr work = makeWork(h, QorVec3(40, 40, 0), 0);
    work->setGroupLabel(hashName("LAYER_A"));
    cEffVfxCmm* effect = work->createAttachedCommonEffect(3, QorVec3(4, 0, 0), 0, 0, 18, 20);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->QorObjParams::parent, static_cast<QorObjParams*>(work.get()));
    EXPECT_EQ(effect->getGroupLabel(), hashName("LAYER_A"));
    // An attached effect takes its work's layer, 10, and its group label, unlike the unattached
    // ones, which go to layer 16.
    EXPECT_EQ(effect->layerIndex, 10);
    work->setSpeed(QorObjMotion::kPositionX, 2.0f, kActWorkNever);
    h.step(5);
    EXPECT_FALSE(effect->hasEnded());
    // The two world matrices are compared with each other, so the test relies only on the offset
    // of 4 and not on how far the work got in five steps.
    EXPECT_EQ(effect->getWorldMatrix().m[3][0], work->getWorldMatrix().m[3][0] + 4.0f);
}

TEST(cActWork, WithoutASceneNoEffectIsMade) {
    cGameHarness h;
    cActWork::SPtr work = makeWork(h, QorVec3(40, 40, 0), 0);
    QorSSceneContext::instance()->current = nullptr;
    EXPECT_EQ(work->createCommonEffect(7, QorVec3(), 0, 0, 17, 20), nullptr);
    // A failed creation must not leave a null entry under its key, or later look-ups would find
    // one.
    EXPECT_TRUE(work->commonEffects.empty());
}

// Rows of the liquid map: liquid from y 16 to 64 above a floor.
cTextMap liquidMap(int rowsAbove) {
    cTextMap map;
    map.legend = {{'~', {0, kLiquid}}, {'#', {16, 0}}};
    map.rows.assign(static_cast<size_t>(rowsAbove), std::string(8, ' '));
    for (int i = 0; i < 3; ++i) map.rows.push_back(std::string(8, '~'));
    map.rows.push_back(std::string(8, '#'));
    return map;
}

TEST(cActWork, FallingIntoALiquidAndRisingOutSplashAtItsSurface) {
    struct Case {
        const char* name;
        uint8_t splash;
        float rise;  // speed after the fall; 0 stays in the liquid
        std::vector<int32_t> indices;
    };
    const Case cases[] = {
        {"splashes off", 0, 2.0f, {}},
        {"in and out", cActWork::kSplashOn, 2.0f, {14, 14}},
        {"second effect", cActWork::kSplashOn | cActWork::kSplashSecond, 2.0f, {15, 15}},
        {"standing in it", cActWork::kSplashOn, 0.0f, {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        loadEffects(h);
        h.loadMap(liquidMap(4));
        cActWork::SPtr work = makeWork(h, QorVec3(40, 100, 0), c.splash);
        work->setSpeed(QorObjMotion::kPositionY, -2.0f, kActWorkNever);
        h.step(35);  // down to 30, inside the liquid
        work->setSpeed(QorObjMotion::kPositionY, c.rise, kActWorkNever);
        // At speed 2 the work climbs from 30 to about 110, well past the surface at 64, so the way
        // out makes a second splash. With a rise of 0 it stays at 30 and only the entry counts.
        h.step(40);
        const std::vector<Made> made = effectsOf(h);
        EXPECT_EQ(indicesOf(made), c.indices);
        for (const Made& m : made) {
            EXPECT_EQ(m.position.x, 40.0f);
            EXPECT_EQ(m.position.y, 64.0f);
        }
    }
}

TEST(cActWork, ASurfaceBeyondThreeCellsOfThePositionMakesNoSplash) {
    // The position is the box centre: feet meet the surface with the position half the height
    // above it.
    for (float height : {64.0f, 128.0f}) {
        // A height of 64 puts the position at 96 when the feet touch 64, which is 32 away and
        // within three cells, or 48. A height of 128 puts it at 128, which is 64 away, so no
        // splash is made.
        SCOPED_TRACE(height);
        cGameHarness h;
        loadEffects(h);
        h.loadMap(liquidMap(8));
        cActWork::SPtr work = makeWork(h, QorVec3(40, 200, 0));
        work->movement().body.height = height;
        work->movement().body.anchorY = 0.0f;
        work->setSpeed(QorObjMotion::kPositionY, -2.0f, kActWorkNever);
        // Sixty steps of 2 take the position from 200 to 80, so the feet of both bodies have
        // passed 64 by the end. The missing splash is therefore not due to a fall that was too
        // short.
        h.step(60);
        EXPECT_EQ(effectsOf(h).size(), height == 64.0f ? 1u : 0u);
    }
}

TEST(cActWork, LandingOnAndLeavingMarkedFloorsMakesTheirEffects) {
    struct Case {
        const char* name;
        uint32_t floorFlags;
        uint32_t map;
        bool eventRunning;
        uint8_t splash;
        std::vector<int32_t> indices;  // landing, then take-off
        float effectY;
    };
    // For surface 2 and the sinking floor the second flag moves the index up by one: 19 to 20, 30
    // to 31 on map 11, and 32 to 33.
    const uint8_t on = cActWork::kSplashOn, second = cActWork::kSplashOn | cActWork::kSplashSecond;
    // Surface 2 needs the mark as well, surface 1 makes nothing even with it, and a sinking floor
    // needs no mark. The running event lowers the effect to 13, three below the floor's top, on
    // map 9 but not on map 1.
    const Case cases[] = {
        {"surface 2", kMarked | kSurface2, 1, false, on, {19, 19}, 16.0f},
        {"surface 2, second", kMarked | kSurface2, 1, false, second, {20, 20}, 16.0f},
        {"surface 2 on map 11", kMarked | kSurface2, 11, false, on, {30, 30}, 16.0f},
        {"surface 2 on map 11, second", kMarked | kSurface2, 11, false, second, {31, 31}, 16.0f},
        {"surface 3", kMarked | kSurface3, 1, true, on, {28, 28}, 16.0f},
        {"surface 3 on map 9", kMarked | kSurface3, 9, false, second, {29, 29}, 16.0f},
        {"surface 3 on map 9 in an event", kMarked | kSurface3, 9, true, on, {28, 28}, 13.0f},
        {"surface 1", kMarked | (0x20000000u >> 8), 1, false, on, {}, 0.0f},
        {"surface 2 without the mark", kSurface2, 1, false, on, {}, 0.0f},
        {"sinking floor", kActWorkSinking, 1, false, on, {32, 32}, 16.0f},
        {"sinking floor, second", kActWorkSinking, 1, false, second, {33, 33}, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        loadEffects(h);
        h.links.slot.stage = c.map;
        h.links.registeredEventRunning = c.eventRunning;
        cTextMap map;
        map.legend = {{'#', {16, c.floorFlags}}};
        map.rows = {"        ", "        ", "        ", "        ", "########"};
        h.loadMap(map);
        cActWork::SPtr work = makeWork(h, QorVec3(40, 40, 0), c.splash);
        work->setSpeed(QorObjMotion::kPositionY, -2.0f, kActWorkNever);
        h.step(20);
        // From 40 at 2 a step the work reaches the floor's top at 16 after 12 steps. Without these
        // checks, the rows that expect no effect would also pass for a work that never landed.
        ASSERT_TRUE(work->isOnGround());
        ASSERT_EQ(work->getPosition().y, 16.0f);
        h.step(5);  // standing makes nothing more
        EXPECT_EQ(effectsOf(h).size(), c.indices.empty() ? 0u : 1u);
        work->setSpeed(QorObjMotion::kPositionY, 2.0f, kActWorkNever);
        h.step(5);
        const std::vector<Made> made = effectsOf(h);
        EXPECT_EQ(indicesOf(made), c.indices);
        // Rows without effects have nothing to compare, and their effectY of 0 is never read.
        if (!made.empty()) {
            EXPECT_EQ(made[0].position.y, c.effectY);
        }
    }
}

TEST(cActWork, PlayerRelativeTests) {
    cGameHarness h;
    cActWork::SPtr work = makeWork(h, QorVec3(100, 50, 0), 0);
    h.links.player[0].registered = true;
    // Offset and size: the centre lies 10 ahead and the width is 20. Facing left and mirrored, the
    // work at 100 covers x 80 to 100, so 80 is inside and 79 outside; otherwise it covers 100 to
    // 120. In y it covers 30 to 70.
    const float centred[4] = {10, 0, 20, 40};
    // Two opposite corners relative to the work, not a corner and a size. Mirrored to the left, x
    // 5 to 20 becomes 80 to 95, so 96 is inside the centred rectangle but outside this one. The
    // player's y of 60 lies exactly on the upper edge, which counts as inside.
    const float relative[4] = {5, -10, 20, 10};
    struct Case {
        float playerX;
        uint32_t direction;
        bool mirror;
        bool inCentred;
        bool inRelative;
    };
    const Case cases[] = {
        {90, 1, true, true, true},     {80, 1, true, true, true},    {79, 1, true, false, false},
        {101, 1, true, false, false},  {110, 0, true, true, true},   {90, 1, false, false, false},
        {110, 1, false, true, true},   {121, 0, false, false, false}, {96, 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << " dir " << c.direction << " mirror " << c.mirror);
        h.links.player[0].center = QorVec3(c.playerX, 60, 0);
        work->movement().directionFlags = c.direction;
        EXPECT_EQ(work->isPlayerInCenteredRect(centred, c.mirror, 0), c.inCentred);
        EXPECT_EQ(work->isPlayerInRelativeRect(relative, c.mirror, 0), c.inRelative);
    }
    // Mirrored y: a work turned upside down sees a player above it below.
    h.links.player[0].center = QorVec3(110, 30, 0);
    work->movement().directionFlags = 2;
    // The player is 20 below the work. Direction bit 2 turns that into 20 above when mirroring is
    // asked for, which fits 0 to 30; unmirrored, -20 falls outside.
    const float below[4] = {0, 0, 20, 30};
    EXPECT_TRUE(work->isPlayerInRelativeRect(below, true, 0));
    EXPECT_FALSE(work->isPlayerInRelativeRect(below, false, 0));

    // Facing the player: equal x keeps the flags.
    struct Face {
        float playerX;
        uint32_t before, after;
        float answer;
    };
    // Turning replaces both direction bits: 3 becomes 0 and 2 becomes 1, so the upside-down bit is
    // lost too. The answer in these rows is the greater of the two x values, 150, 100 and 100.
    for (const Face& f : {Face{150, 3, 0, 150}, Face{20, 2, 1, 100}, Face{100, 3, 3, 100}}) {
        // Facing goes by the player's position, whereas the rectangle tests above go by its
        // center, so setting one does not move the other.
        h.links.player[0].position = QorVec3(f.playerX, 0, 0);
        work->movement().directionFlags = f.before;
        EXPECT_EQ(work->faceTowardsPlayer(0), f.answer);
        EXPECT_EQ(work->movement().directionFlags, f.after);
        // The starting value 7 is no valid answer, so the check shows that the call writes its
        // result even when that result is 0, as it is for equal x.
        uint32_t toPlayer = 7;
        work->getDirectionToPlayer(toPlayer, 0);
        EXPECT_EQ(toPlayer, f.playerX < 100 ? 1u : 0u);
    }
    // An empty entry reads as the zero vector.
    h.links.player[1].position = QorVec3(500, 0, 0);
    work->movement().directionFlags = 0;
    // Player 1 has a position but was never registered, so x reads as 0. That puts it left of the
    // work and sets flag 1; reading 500 would have given flag 0.
    EXPECT_EQ(work->faceTowardsPlayer(1), 100.0f);
    EXPECT_EQ(work->movement().directionFlags, 1u);
}

TEST(cActWork, TouchedCellFlagsAreThoseOfOtherWorksBoxesAtThePoint) {
    cGameHarness h;
    cActWork::SPtr work = makeWork(h, QorVec3(0, 0, 0), 0);
    cActWork::SPtr other = makeWork(h, QorVec3(100, 100, 0), 0);
    const float box[4] = {0, 0, 20, 20};
    other->addObjAdjust(box, 0x2000010, 0);
    // The boxes are centred on their offsets: the first spans x 90 to 110 and this one 95 to 115.
    // The point at 100 is in both and gets their flags joined, 0x2000010 with 0x800000 giving
    // 0x2800010, while 112 is in this one alone.
    const float second[4] = {5, 0, 20, 20};
    other->addObjAdjust(second, 0x800000, 1);
    work->addObjAdjust(box, 0x1, 0);
    EXPECT_EQ(work->getTouchedCellFlags(QorVec3(100, 100, 0)), 0x2800010u);
    EXPECT_EQ(work->getTouchedCellFlags(QorVec3(112, 100, 0)), 0x800000u);
    EXPECT_EQ(work->getTouchedCellFlags(QorVec3(200, 100, 0)), 0u);
    // The mask belongs to the work that asks, not to the one that owns the boxes. It takes
    // 0x800000 out of the joined answer and leaves 0x2000010.
    work->movement().body.skipMask = 0x800000;
    EXPECT_EQ(work->getTouchedCellFlags(QorVec3(100, 100, 0)), 0x2000010u);
    EXPECT_EQ(other->getTouchedCellFlags(QorVec3(0, 0, 0)), 0x1u);
}

} // namespace
