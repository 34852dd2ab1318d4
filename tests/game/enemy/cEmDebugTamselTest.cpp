// The test enemies: the walkers' walk and rest rhythm in front of player 0, the second one's
// attack after every walk, edges and the air; the flyer's hidden wait, chase, knock-back and
// swelling, its death with its explosion; and the explosion itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/enemy/emdebug/cEmDebugTamsel.h"
#include "game/enemy/emdebug/cEmDebugTamsel3.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/shell/cEshEmDebugTamsel3.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Runs = std::vector<std::pair<std::string, int>>;

// The labels part 0 shows, one run per label, over the frames.
Runs labelRuns(EnemyWorld& w, cEmWork& em, int frames, const std::vector<const char*>& names) {
    // Each frame is read after its step, so the first run starts with the first stepped frame. A
    // label outside the given names is recorded as "?", which keeps an unexpected label visible in
    // the runs and makes a comparison with the expected list fail.
    Runs runs;
    for (int i = 0; i < frames; ++i) {
        w.h.step();
        std::string name = "?";
        for (const char* n : names) {
            if (em.getObjSeqLabel(0) == hashName(n)) name = n;
        }
        if (runs.empty() || runs.back().first != name) runs.emplace_back(name, 0);
        ++runs.back().second;
    }
    return runs;
}

struct Room {
    // The floor is the bottom one of four rows. A column is 16 wide (14 of them end at x 224) and
    // the floor's top is at y 16, the height at which the walkers are placed.
    explicit Room(std::string floor = std::string(64, '#')) {
        w.loadRows({std::string(64, ' '), std::string(64, ' '), std::string(64, ' '), std::move(floor)});
        w.h.setCamera(QorVec3(300, 120, 0));
    }
    // Clears the layers while the world they belong to still exists, because the destructor's body
    // runs before the member w is destroyed.
    ~Room() { w.h.clearLayers(); }
    EnemyWorld w;
};

TEST(cEmDebugTamsel, WalkersWalkRestAndWalkBackInFrontOfPlayer0AndTheSecondAttacksAfterEveryWalk) {
    const std::vector<const char*> names = {"stay", "walk0", "walk1", "atack_start", "atack", "atack_end"};
    {
        // Each walk is long while player 0 is more than 80 ahead, forwards, and short backwards:
        // from 150 ahead both walks see it beyond 80, from 100 the walk back starts at 44.
        for (const auto& [ahead, back] : {std::pair<float, int>{150.0f, 30}, {100.0f, 43}}) {
            SCOPED_TRACE(ahead);
            Room r;
            // A long walk covers 43 * 1.3 = 55.9, so the walker turns to its walk back at about x
            // 256. A player at 350 is then 94 ahead and the walk back is short (30); one at 300 is
            // only 44 ahead and it is long (43).
            r.w.placePlayer(0, QorVec3(200 + ahead, 16, 0));
            cEmWork::SPtr em = r.w.spawn(createEmDebugTamsel, QorVec3(200, 16, 0), 0);
            EXPECT_EQ(em->subKind, 139u);
            const Runs runs = labelRuns(r.w, *em, 200, names);
            // This must stop the test when it fails, since the iterator begin() + 5 below would
            // run past the end of a shorter list.
            ASSERT_GE(runs.size(), 5u);
            // Its first frame it has not landed yet, and that frame is not counted.
            const Runs expected = {{"walk0", 44}, {"stay", 30}, {"walk1", back}, {"stay", 30}, {"walk0", 43}};
            // Only the first five runs are compared, as the 200 frames cut off the last one: the
            // five add up to 177 frames in the first case and 190 in the second.
            EXPECT_EQ(Runs(runs.begin(), runs.begin() + 5), expected);
            // It still faces as it was placed, so walk1 is a walk backwards without a turn.
            EXPECT_EQ(em->movement().directionFlags, 0u);
        }
    }
    {
        Room r;
        r.w.placePlayer(0, QorVec3(350, 16, 0));
        cEmWork::SPtr em = r.w.spawn(createEmDebugTamsel2, QorVec3(200, 16, 0), 0);
        // The ten runs take 71 + 57 = 128 frames, so 150 let the tenth finish. With an attack in
        // between, the rest is 10 frames where the first walker has 30.
        const Runs runs = labelRuns(r.w, *em, 150, names);
        ASSERT_GE(runs.size(), 10u);
        // Each attack label runs to its end (4, 6 and 4 frames here), seen over the next frame.
        const Runs expected = {{"walk0", 44}, {"atack_start", 5}, {"atack", 7}, {"atack_end", 5}, {"stay", 10},
                               {"walk1", 30}, {"atack_start", 5}, {"atack", 7}, {"atack_end", 5}, {"stay", 10}};
        EXPECT_EQ(Runs(runs.begin(), runs.begin() + 10), expected);
    }
}

TEST(cEmDebugTamsel, AWalkMovesAt1Point3AnEdgeEndsItAndTheAirCountsNothing) {
    {
        Room r;
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        cEmWork::SPtr em = r.w.spawn(createEmDebugTamsel, QorVec3(200, 16, 0), 0);
        // One frame of landing, 43 of walking and the first of the rest. The tolerance of 1.5 is a
        // little more than a single step of 1.3.
        r.w.h.step(45);
        EXPECT_NEAR(em->getPosition().x - 200.0f, 43 * 1.3f, 1.5f);
    }
    {
        // The floor ends at x 224: the walk ends there and it does not fall.
        Room r(std::string(14, '#') + std::string(50, ' '));
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        cEmWork::SPtr em = r.w.spawn(createEmDebugTamsel, QorVec3(200, 16, 0), 0);
        const Runs runs = labelRuns(r.w, *em, 40, {"stay", "walk0"});
        ASSERT_GE(runs.size(), 2u);
        // The edge is 24 ahead, about 19 steps of 1.3, so the walk must stop well short of its 43
        // frames.
        EXPECT_LT(runs[0].second, 43);
        EXPECT_EQ(runs[1].first, "stay");
        EXPECT_LE(em->getPosition().x, 226.0f);
        EXPECT_EQ(em->getPosition().y, 16.0f);
    }
    {
        // Placed 32 above its floor: the fall neither moves it sideways nor counts.
        Room r;
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        cEmWork::SPtr em = r.w.spawn(createEmDebugTamsel, QorVec3(200, 48, 0), 0);
        // 80 frames hold the fall and the whole walk but end within the rest, before a walk back
        // could change the distance measured below.
        const Runs runs = labelRuns(r.w, *em, 80, {"stay", "walk0"});
        ASSERT_GE(runs.size(), 1u);
        // The frames in the air lengthen the first run beyond 43, while the distance stays that of
        // 43 steps.
        EXPECT_GT(runs[0].second, 43);
        EXPECT_NEAR(em->getPosition().x - 200.0f, 43 * 1.3f, 1.5f);
    }
}

// The flyer's own pointer is a member of the derived struct, so it is released before the room
// clears its layers.
struct Flyer : Room {
    // Shown and flying, player 0 at dx ahead of the placement.
    void appear(float dx, uint32_t a = 0) {
        w.placePlayer(0, QorVec3(300 + dx, 16, 0));
        em = w.spawn(createEmDebugTamsel3, QorVec3(300, 24, 0), a);
        // A fatal assertion needs a function returning void, and it leaves only this function: the
        // calling test goes on. The limit of 80 covers the 40 frames of the loop and the
        // appearance after it.
        ASSERT_GT(w.stepUntilLabel(*em, "stay0", 80), 0);
    }
    // The cast to a reference throws when the spawned work is of another type, so the callers need
    // no null check.
    EmDebugTamsel3::cBody& flyer() { return dynamic_cast<EmDebugTamsel3::cBody&>(*em); }
    cEmWork::SPtr em;
};

TEST(cEmDebugTamsel3, ItShowsOnlyForPlayer0InFrontWithin88) {
    // The limit is exclusive, 87 shows it and 88 does not. With a = 1 it faces the other way, so
    // the sign of dx that counts as in front is reversed.
    const struct {
        uint32_t a;
        float dx;
        bool shows;
    } cases[] = {{0, 60, true}, {0, 87, true}, {0, 88, false}, {0, -60, false}, {1, -60, true}, {1, 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.dx);
        Flyer f;
        f.w.placePlayer(0, QorVec3(300 + c.dx, 16, 0));
        f.em = f.w.spawn(createEmDebugTamsel3, QorVec3(300, 24, 0), c.a);
        EXPECT_EQ(f.em->movement().directionFlags, c.a);
        EXPECT_EQ(f.w.stepUntilLabel(*f.em, "appear_loop", 5) > 0, c.shows);
        if (c.shows) {
            // 40 frames of the loop, then the appearance.
            EXPECT_EQ(f.w.stepUntilLabel(*f.em, "appear", 45), 40);
        }
    }
}

TEST(cEmDebugTamsel3, ItRampsTo0Point81AFrameOvershootsAndTurnsOncePast50) {
    Flyer f;
    f.appear(80);
    std::vector<float> xs;
    // Twelve frames are enough for the ramp to be over, so the last difference between two
    // positions is the full speed.
    for (int i = 0; i < 12; ++i) {
        f.w.h.step();
        xs.push_back(f.em->getPosition().x);
    }
    EXPECT_NEAR(xs[11] - xs[10], 0.81f, 0.01f);
    EXPECT_EQ(f.em->movement().directionFlags, 0u);
    // It passes the player at 380 and turns only once it is 50 beyond.
    int turnedAt = 0;
    // From 300 to the turn at 430 is 130, about 160 frames at 0.81, well inside the limit of 300.
    for (int i = 0; i < 300 && turnedAt == 0; ++i) {
        f.w.h.step();
        if (f.em->movement().directionFlags == 1u) turnedAt = i;
    }
    ASSERT_GT(turnedAt, 0);
    EXPECT_NEAR(f.em->getPosition().x, 430.0f, 2.0f);
}

TEST(cEmDebugTamsel3, TheFirstHitThrowsItBackThenItSwellsLaterHitsOnlyTakeLife) {
    Flyer f;
    f.appear(60);
    f.w.h.step(20);
    DamageInfo hit;
    hit.damage = 1.0f;
    f.em->onDamage(hit);
    // Taken after the blow but before the next step, so that the whole knock-back is measured from
    // here.
    const QorVec3 start = f.em->getPosition();
    EXPECT_EQ(f.w.stepUntilLabel(*f.em, "hitstaop", 2), 1);
    f.w.h.step(40);
    float expected = 0.0f;
    // The k-th frame of the throw moves it 8 / k, thus 8, 4, 2.67 and so on. The 39 terms add up
    // to about 34, which it travels both away from the player and upwards.
    for (int k = 1; k < 40; ++k) expected += 8.0f / static_cast<float>(k);
    EXPECT_NEAR(start.x - f.em->getPosition().x, expected, 1.5f);
    EXPECT_NEAR(f.em->getPosition().y - start.y, expected, 1.5f);
    // The blow alone does not set damaged: it stays 0 through the throw and is 1 once the swelling
    // label shows.
    EXPECT_EQ(f.flyer().damaged, 0u);
    EXPECT_GT(f.w.stepUntilLabel(*f.em, "fat", 35), 25);
    EXPECT_EQ(f.flyer().damaged, 1u);
    // The swelling also exchanges what it shows and the box it uses when frozen, so both are
    // checked in the swollen state.
    EXPECT_EQ(f.em->freezing().sprites->freezeLabel, hashName("frozen2"));
    EXPECT_EQ(f.em->freezing().sprites->freezeBoxes[0].width, 32.0f);
    EXPECT_EQ(hashName("fat"), 0x93c223d4u);
    EXPECT_GT(f.w.stepUntilLabel(*f.em, "stay1", kSwellFrames + 35), 0);
    // A blow in the swollen state starts neither a new throw nor a new swelling: three frames
    // later it still shows stay1, and only its life has gone down.
    f.em->onDamage(hit);
    f.w.h.step(3);
    EXPECT_EQ(f.em->getObjSeqLabel(0), hashName("stay1"));
    EXPECT_FLOAT_EQ(f.em->getHitParams()->life, 3.0f);
}

size_t piecesOf(EnemyWorld& w) {
    size_t n = 0;
    // The layer also holds other tasks, the explosion among them. The cast gives null for those,
    // so only the pieces of the bursts are counted.
    for (QorTaskNode* task : w.h.tasksOf(14))
        if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) n += burst->pieces.size();
    return n;
}

TEST(cEmDebugTamsel3, ItDiesIn60FramesIntoItsExplosionAndPiecesWithoutScoreAndNoTouchRevivesIt) {
    for (bool swollen : {false, true}) {
        SCOPED_TRACE(swollen);
        Flyer f;
        f.appear(60);
        // Setting damaged directly skips the hit and the swelling. It decides both the death label
        // and the size of the explosion.
        f.flyer().damaged = swollen ? 1 : 0;
        DamageInfo hit;
        hit.damage = 5.0f;
        f.em->onDamage(hit);
        EXPECT_EQ(f.w.stepUntilLabel(*f.em, swollen ? "dead1" : "dead0", 2), 1);
        f.w.h.step(20);
        // Its body still touching a player, and a blow more, change nothing.
        AttackInfo touch;
        f.em->onHitTarget(touch);
        f.em->onDamage(hit);
        // 1 + 20 + 38 = 59 frames since the blow, one short of the end. Had the touch or the
        // second blow restarted the death, it would still be alive two frames later.
        f.w.h.step(38);
        EXPECT_EQ(f.em->endRequested, 0);
        f.w.h.step(2);
        EXPECT_NE(f.em->endRequested, 0);
        EshEmDebugTamsel3::cEshEmDebugTamsel3* blast = nullptr;
        for (QorTaskNode* task : f.w.h.tasksOf(14)) {
            if (auto* b = dynamic_cast<EshEmDebugTamsel3::cEshEmDebugTamsel3*>(task)) blast = b;
        }
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->large, swollen ? 1u : 0u);
        EXPECT_EQ(piecesOf(f.w), 4u);
        EXPECT_TRUE(f.w.h.links.slot.scores.empty());
    }
}

TEST(cEshEmDebugTamsel3, TheExplosionStandsPlaysItsBurstBySizeAndEndsWithIt) {
    EnemyWorld w;
    const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
    nlohmann::json labels = nlohmann::json::array();
    // The two labels differ in length, so the moment at which the explosion ends also tells which
    // of them was played.
    for (const auto& [name, frames] : {std::pair<const char*, int>{"bomb_M", 10}, {"bomb_L", 20}}) {
        labels.push_back({{"name", name},
                          {"length", frames},
                          {"parts", {{{"name", "n"}, {"parent", ""},
                                      {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keys}}}}}}}});
    }
    w.h.loadSequenceDescription("EffCmm.osb", {{"form", "short"},
                                               {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
                                               {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}}}},
                                               {"labels", labels}});
    w.h.runUntilLoaded();
    w.loadRows({std::string(32, ' '), std::string(32, ' '), std::string(32, '#')});
    // Only size 1 picks the large burst. 2 and -1 fall back to bomb_M just as 0 does, so the
    // choice is not simply zero against non-zero.
    const struct {
        int32_t size;
        const char* label;
        int frames;
    } cases[] = {{0, "bomb_M", 10}, {1, "bomb_L", 20}, {2, "bomb_M", 10}, {-1, "bomb_M", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QorVec3 at(100, 80, 0);
        // The pointer keeps the explosion alive, so that endRequested can still be read after it
        // has ended.
        EshEmDebugTamsel3::cEshEmDebugTamsel3::SPtr blast(new EshEmDebugTamsel3::cEshEmDebugTamsel3(at, c.size));
        w.h.addToLayer(blast.get(), 14);
        w.h.step();
        EXPECT_EQ(blast->getObjSeqLabel(0), hashName(c.label));
        EXPECT_EQ(blast->getWorkKind(), 4u);
        // With the step above this makes frames - 2, for bomb_M 8 of 10. The 4 steps further down
        // lead to 12, past the end of the label.
        w.h.step(c.frames - 3);
        EXPECT_EQ(blast->endRequested, 0);
        // It was placed at y 80, well above the floor, and must neither fall nor drift.
        EXPECT_EQ(blast->getPosition(), at);
        w.h.step(4);
        EXPECT_NE(blast->endRequested, 0);
        w.h.clearLayers();
    }
}

}  // namespace
