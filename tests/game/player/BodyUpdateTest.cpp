// The body's per-frame extras: the render passes of its parts, the after-images of the dash,
// steam on ice under the burning aura, and the door event's slide under a low ceiling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/EffAfterShadow.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

constexpr uint32_t kDash = cScriptedPad::bit(cBody::kDash);

// 27 columns; the floor's top at y 16 made of the given chip.
cTextMap floorOf(cMapChip floor) {
    // The rows run from the top down and are 16 high: row 11, the floor, covers y 0 to 16, row 9
    // covers 32 to 48 and row 8 covers 48 to 64. The tests below overwrite one of the last two to
    // make a ceiling. The side walls stay plain whatever floor is given.
    cTextMap map;
    map.legend = {{'#', {16, 0}}, {'=', floor}};
    map.rows.assign(11, "#" + std::string(25, ' ') + "#");
    map.rows.push_back("#" + std::string(25, '=') + "#");
    return map;
}

// The cast also counts classes derived from T, and tasks of other kinds in the layer add nothing.
template <class T>
size_t countIn(const cGameHarness& h, int32_t layer) {
    size_t n = 0;
    for (QorTaskNode* task : h.tasksOf(layer)) n += dynamic_cast<T*>(task) != nullptr ? 1 : 0;
    return n;
}

class BodyUpdate : public testing::Test {
public:
    BodyUpdate() {
        t.slot.join({0, 1}).setPlayMode(2);
        t.h.loadSequence("PlKessrin.osb", R"({"labels": {"stay0": 30}})");
        t.h.loadSequence("PshWeapon.osb", R"({"labels": {"x": 1}})");
    }
    // The map is loaded before the body is made, and the two steps let the body settle on it
    // before a test looks at it.
    cBody& make(const cTextMap& map) {
        t.h.loadMap(map);
        cBody& body = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
        t.step(2);
        return body;
    }
    size_t count(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : t.h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }

    PlayerBodyHarness t;
};

TEST_F(BodyUpdate, PartsTakeTheStairsPassesOnStairsAndTheBodysOwnOffThem) {
    cBody& body = make(floorOf({16, 0}));
    // The flag is set by hand and the passes are updated directly, with no step between, so the
    // result depends on this flag and not on what the map holds.
    body.onStairs = 1;
    body.updateRenderPasses();
    EXPECT_EQ(body.getObjSeq(0)->renderPass, 11u) << "the only body on stairs is the lower";
    EXPECT_EQ(body.getObjSeq(cBody::kPartMask)->renderPass, 10u);
    body.onStairs = 0;
    body.updateRenderPasses();
    EXPECT_EQ(body.getObjSeq(0)->renderPass, 19u);
    EXPECT_EQ(body.getObjSeq(cBody::kPartMask)->renderPass, 14u);
}

TEST_F(BodyUpdate, TheDashLeavesAnAfterImageEverySixFrames) {
    make(floorOf({16, 0}));
    t.pad[0].hold(kDash, 1.0f);
    // With an image every 6 frames, 13 frames hold two or three of them, depending on where the
    // first falls: frames 6 and 12, or 1, 7 and 13. Hence the range below.
    t.step(13);
    const size_t images = countIn<EffAfterShadow::cEffAfterShadow>(t.h, 6);
    EXPECT_GE(images, 2u);
    EXPECT_LE(images, 3u);
    t.pad[0].release();
    t.step(60);
    EXPECT_EQ(countIn<EffAfterShadow::cEffAfterShadow>(t.h, 6), 0u) << "walking leaves none, and old ones fade";
}

TEST_F(BodyUpdate, IceSteamsUnderTheBurningAuraOnly) {
    for (bool ice : {false, true}) {
        SCOPED_TRACE(ice ? "on ice" : "on plain floor");
        PlayerBodyHarness local;
        // Each round builds its own harness, so the sounds and puffs of one floor cannot be
        // counted for the other. The plain floor is the control: same aura, same number of steps,
        // no steam.
        local.slot.join({2});
        local.h.loadMap(floorOf(ice ? cMapChip{16, 0x10000} : cMapChip{16, 0}));
        cBody& body = local.make(0, QorVec3(100.0f, 16.0f, 0.0f));
        local.step(2);
        // A bare task is enough as the aura, since the test only needs burningShell to point at
        // something that lives in the tree.
        cWork::SPtr aura(new cWork(0, 0, 0, 0));
        local.h.addToLayer(aura.get(), 8);
        body.burningShell = aura.get();
        local.step(13);
        size_t sounds = 0;
        for (const auto& s : local.h.links.sounds) sounds += s.cue == 0x1cf8a8f9u ? 1 : 0;
        EXPECT_EQ(sounds, ice ? 1u : 0u) << "once when the steam starts";
        // The pair of this frame's puffs (puffs without a picture go at once).
        EXPECT_EQ(countIn<EffVFX::cEffVfxCmm>(local.h, 16), ice ? 2u : 0u);
        aura->requestEnd();
        aura = nullptr;
        body.burningShell = nullptr;
        local.step();
    }
}

TEST_F(BodyUpdate, UnderALowCeilingTheDoorEventsWalkSlides) {
    // A ceiling chip row from y 32 to 48 over the body.
    cTextMap map = floorOf({16, 0});
    map.rows[9] = "#" + std::string(25, '#') + "#";
    t.slot.setPlayer(0, 1);
    t.h.loadMap(map);
    // This body is built by hand instead of through make because it has to be the kind that
    // records the actions asked of it.
    auto* body = new cAskingBody();
    t.body[0] = body;
    body->setPosition(QorVec3(100.0f, 16.0f, 0.0f));
    t.h.addToLayer(body, 6);
    t.step(2);
    ASSERT_TRUE(body->isUnderLowCeiling());
    t.pad[0].hold(0, 1.0f);
    t.step(2);
    EXPECT_TRUE(std::find(body->asked.begin(), body->asked.end(), 17u) == body->asked.end());
    // The direction is still held, so the event flag is the only thing changed between the two
    // checks, and action 17 must come from it.
    t.h.links.doorEventRunning = true;
    t.step();
    EXPECT_FALSE(std::find(body->asked.begin(), body->asked.end(), 17u) == body->asked.end());
}

TEST_F(BodyUpdate, TheMechDogWalksAtOnceAndTakesTheLabelOfItsFloor) {
    struct Case {
        const char* what;
        cMapChip floor;
        bool ceiling;  // a ceiling row 32 above the floor
        float x, y;
        const char* label;
        float speed;
    };
    const Case cases[] = {
        {"standing", {16, 0}, false, 0.0f, 0.0f, "stay0", 0.0f},
        {"walking on ice", {16, 0x10000}, false, 1.0f, 0.0f, "walk_spike", 1.333333f},
        {"crawling on ice", {16, 0x10000}, false, -1.0f, -1.0f, "squatwalk_spike", -1.333333f},
        {"under a ceiling it stays down", {16, 0}, true, 0.0f, 0.0f, "squat", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerBodyHarness local;
        local.slot.join({6});
        local.h.loadSequence("PlPumble.osb", R"({"labels": {"stay0": 30}})");
        cTextMap map = floorOf(c.floor);
        // Row 8 leaves a gap of 32 above the floor, twice that of the door event's test, which
        // uses row 9.
        if (c.ceiling) map.rows[8] = "#" + std::string(25, '#') + "#";
        local.h.loadMap(map);
        cBody& pumble = local.make(0, QorVec3(100.0f, 16.0f, 0.0f));
        local.step(2);
        local.pad[0].hold(0, c.x, c.y);
        local.step(2);
        EXPECT_EQ(pumble.getObjSeqLabel(6), hashName(c.label));
        // A body at rest may have no speed entry at all, so a missing one is read as 0 before the
        // comparison.
        EXPECT_NEAR(pumble.hasSpeed(0) ? pumble.getSpeed(0) : 0.0f, c.speed, 1e-4f);
    }
}

} // namespace
