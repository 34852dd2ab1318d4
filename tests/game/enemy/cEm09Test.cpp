// The armoured walkers: the length of each step by where the player is, the turn that makes the
// next step a backward one, the ledge and the air, the lancer's thrust and the restart after a
// freeze.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "game/enemy/em09/cBody.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/PlayerSideAttack.h"

namespace {

using Em09::cBody;

// The labels part 0 shows, each with the frames it was shown, over frames steps.
std::vector<std::pair<std::string, int>> pace(EnemyWorld& w, cEmWork& em, int frames) {
    // Labels outside this list are recorded as "?", so a run the tests do not expect shows up in
    // the comparison and is not dropped.
    const char* names[] = {"walk0", "walk1", "stay", "atack_start", "atack", "atack_end"};
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i < frames; ++i) {
        w.h.step();
        std::string now = "?";
        for (const char* n : names)
            if (em.getObjSeqLabel(0) == hashName(n)) now = n;
        // Frames are grouped into runs: a new entry starts at count 0 when the label differs from
        // the last one, and the line after it counts the current frame. Three frames of "stay"
        // therefore give one entry {"stay", 3}, and a label that returns later gets an entry of
        // its own.
        if (out.empty() || out.back().first != now) out.emplace_back(now, 0);
        ++out.back().second;
    }
    return out;
}

// A walker at x 512 standing on the top of the bottom row, y 16, with player 0 placed playerDx to
// its right, or to its left when negative. The player is placed before the spawn, so the walker's
// first step can already depend on where the player is.
struct Walker {
    explicit Walker(EnemyFactory factory, float playerDx, std::vector<std::string> rows = {
                                                            std::string(64, ' '), std::string(64, ' '),
                                                            std::string(64, ' '), std::string(64, '#')}) {
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + playerDx, 16, 0));
        em = w.spawn(factory, QorVec3(512, 16, 0), 0);
    }
    // The layers are emptied while the world and the walker are both still alive, since members
    // are destroyed only after this body has run.
    ~Walker() { w.h.clearLayers(); }
    EnemyWorld w;
    cEmWork::SPtr em;
};

using Steps = std::vector<std::pair<std::string, int>>;

TEST(cEm09, StepsLastByWhereThePlayerIsAndATurnMakesTheNextStepBackward) {
    const struct {
        const char* name;
        float playerDx;
        Steps steps;
    } cases[] = {
        // More than 80 ahead: a long forward step; within 48 after it: a long backward one.
        {"far ahead", 100, {{"walk0", 35}, {"stay", 30}, {"walk1", 35}, {"stay", 30}}},
        {"near ahead", 60, {{"walk0", 20}, {"stay", 30}, {"walk1", 35}, {"stay", 30}}},
        {"very far ahead", 200, {{"walk0", 35}, {"stay", 30}, {"walk1", 20}, {"stay", 30}}},
        // Spawned facing away: the turn makes the first step backward, away from the player.
        {"behind", -100, {{"walk1", 20}, {"stay", 30}, {"walk0", 35}, {"stay", 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walker k(createEm09a, c.playerDx);
        // 140 frames cover the longest row: 1 + 35 + 30 + 35 + 30 = 131. The fourth run is then
        // complete and a fifth has begun, which the size check below requires.
        Steps seen = pace(k.w, *k.em, 140);
        // The first frame is spent landing.
        ASSERT_GE(seen.size(), 5u);
        // A first step of 35 frames is seen as 36 because the landing frame already shows its
        // label.
        seen.front().second -= 1;
        // The fifth run is cut off by the frame limit, so its length means nothing and is left
        // out.
        EXPECT_EQ(Steps(seen.begin(), seen.begin() + 4), c.steps);
    }
}

TEST(cEm09, APlayerPassingBehindWhileItStandsTurnsItAndTheNextStepGoesBack) {
    Walker k(createEm09a, 60);
    ASSERT_GT(k.w.stepUntilLabel(*k.em, "stay", 40), 0);
    k.w.placePlayer(0, QorVec3(400, 16, 0));
    // The count starts on the first "stay" frame, so 30 is the whole rest: the turn does not cut
    // it short.
    EXPECT_EQ(k.w.stepUntilLabel(*k.em, "walk1", 40), 30);
    EXPECT_EQ(k.em->movement().directionFlags, 1u);
    // Direction 1 faces left, towards the player at 400, so a growing x means the walker is
    // stepping backward.
    const float x = k.em->getPosition().x;
    k.w.h.step(10);
    EXPECT_GT(k.em->getPosition().x, x) << "backing away from the player";
}

TEST(cEm09, ALedgeEndsAForwardStepAtTheEdgeAndInTheAirNoTimerRuns) {
    // The floor ends 24 beyond the walker's position.
    Walker edge(createEm09a, 200,
                {std::string(64, ' '), std::string(64, ' '), std::string(64, ' '), std::string(33, '#')});
    // With the player 200 ahead on an unbroken floor this first step would last 35 frames. Fewer
    // than 20, landing included, is shorter than either step length, so only the edge can have
    // ended it.
    const Steps seen = pace(edge.w, *edge.em, 40);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "walk0");
    EXPECT_LT(seen[0].second, 20);
    EXPECT_TRUE(edge.em->isOnGround());
    EXPECT_LE(edge.em->getPosition().x, 528.0f + 2.0f) << "stops at the edge";

    Walker air(createEm09a, 60);
    // This lifts the walker 48 above the floor after the spawn. On the ground its first step would
    // show for 20 frames and one for landing, so more than 25 means the timer was held during the
    // fall.
    air.em->setPosition(QorVec3(512, 64, 0));
    const Steps falling = pace(air.w, *air.em, 60);
    EXPECT_EQ(falling[0].first, "walk0");
    EXPECT_GT(falling[0].second, 20 + 5) << "the step waits for the floor";
}

TEST(cEm09, TheLancerThrustsAfterEveryStep) {
    Walker l(createEm09b, 60);
    // The thrust cycle fits well inside 80 frames: 21 of walking, 5 + 7 + 5 of thrust and 10 of
    // rest put the start of "walk1" at frame 49. The first run is skipped below, as its length
    // belongs to the step and not to the thrust.
    const Steps seen = pace(l.w, *l.em, 80);
    ASSERT_GE(seen.size(), 6u);
    // Each animation shows for its length and the frame that finds it over.
    const Steps expected = {{"atack_start", 4 + 1}, {"atack", 6 + 1}, {"atack_end", 4 + 1}, {"stay", 10}};
    EXPECT_EQ(Steps(seen.begin() + 1, seen.begin() + 5), expected);
    EXPECT_EQ(seen[5].first, "walk1");
    const auto& sounds = l.w.h.links.sounds;
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& s) { return s.cue == 0xebbaa954u; }));
}

TEST(cEm09, AfterAFreezeThePacingStartsOverWithoutGravity) {
    Walker k(createEm09a, 100);
    // The freeze has to come during the first rest. Left alone, this walker would go on with
    // "walk1", so seeing "walk0" one frame after the freeze ends shows a restart and not a resumed
    // pace.
    ASSERT_GT(k.w.stepUntilLabel(*k.em, "stay", 60), 0);
    static_cast<cBody&>(*k.em).startFreeze(0, 0);
    k.w.h.step(3);
    ASSERT_TRUE(k.em->isFrozen());
    k.em->stopCoroutines(cHitWork::kGroupFreeze);
    EXPECT_EQ(k.em->movement().flags & (cHitWork::kMoveGravity | cHitWork::kMoveFriction), 0u);
    EXPECT_EQ(k.w.stepUntilLabel(*k.em, "walk0", 3), 1) << "a fresh forward step";
}

}  // namespace

namespace {

// A player's blow: one 16 by 16 attack box on its position with the attack kind given.
class cBlow : public cHitWork {
public:
    // The entry is filled before arming because the arming call receives its address. As a member
    // it lives as long as the blow does.
    explicit cBlow(uint32_t kind) : cHitWork(0, 0, 0, 0) {
        attack = HitParam::AttackEntry{{1.0f, 1.0f, 1.0f}, kind, 0, 6.0f};
        armPlayerSideAttack(*this, kKindPlayer, &attack, 1);
    }
    HitParam::AttackEntry attack;
};

// Builds a sprite whose labels all use a single cell, so the one box is there whichever label is
// playing. The labels last 600 frames, far longer than the test runs.
nlohmann::json boxedSprite(const char* boxKind, uint32_t word, const std::vector<const char*>& names) {
    const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
    nlohmann::json labels = nlohmann::json::array();
    for (const char* name : names) {
        labels.push_back({{"name", name},
                          {"length", 600},
                          {"parts", {{{"name", "n"}, {"parent", ""},
                                      {"tracks", {{{"target", 0}, {"end", 600}, {"keys", keys}}}}}}}});
    }
    const nlohmann::json box = nlohmann::json::array({nlohmann::json::array({0, 16, 16, 32, word})});
    return {{"form", "short"},
            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
            {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}, {boxKind, box}}}},
            {"labels", labels}};
}

TEST(cEm09, TheKnightsFrontGuardPassesKindBitZeroItsAllRoundGuardTakesNoHitStop) {
    // Entry 0 guards only a blow of kind 0 from the right, the side the knight faces. Entry 1
    // guards kind 0 from both sides; kind 1 still gets through it, but without hit stop.
    const struct {
        uint32_t entry;
        float attackerDx;
        uint32_t kind;
        bool guarded;
        float hitStop;
    } cases[] = {{0, 8, 0, true, 0},  {0, -8, 0, false, 6}, {0, 8, 1, false, 6},
                 {1, -8, 0, true, 0}, {1, 8, 0, true, 0},  {1, -8, 1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " at " << c.attackerDx << " kind " << c.kind);
        EnemyWorld w;
        w.loadRows({std::string(64, ' '), std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        // The entry number travels in the box's last word, so each case picks its guard through
        // the sprite. Both sprites must be loaded before the knight and the blow are made.
        w.h.loadSequenceDescription("Em09_a.osb", boxedSprite("damage", c.entry, {"stay", "walk0", "walk1"}));
        w.h.loadSequenceDescription("Blow.osb", boxedSprite("attack", 0, {"hit"}));
        w.h.runUntilLoaded();
        // Far to the right: the knight faces right.
        w.placePlayer(0, QorVec3(900, 16, 0));
        cEmWork::SPtr knight = w.spawn(createEm09a, QorVec3(512, 16, 0), 0);
        w.h.step(2);
        cHitWork::SPtr blow(new cBlow(c.kind));
        blow->createObjSeq("Blow.osb", 16, 0);
        blow->attachHitParamsToObjSeq(0);
        blow->playObjSeq(hashName("hit"), 0);
        blow->setPosition(QorVec3(512 + c.attackerDx, 16, 0));
        w.h.addToLayer(blow.get(), 6);
        float hitStop = 0.0f;
        for (int i = 0; i < 3; ++i) {
            w.h.step();
            // The highest value over the three frames is kept, so a timer that has dropped again
            // by the last frame still counts. The tolerance of 1 below allows for a reading one
            // frame late.
            hitStop = std::max(hitStop, knight->hits().hitStopTimer);
        }
        // Life still at exactly 5 is the sign of a guarded blow.
        EXPECT_EQ(knight->getHitParams()->life == 5.0f, c.guarded);
        EXPECT_NEAR(hitStop, c.hitStop, 1.0f);
        // No fixture destructor does this here, so each case empties the layers itself before its
        // world goes.
        w.h.clearLayers();
    }
}

}  // namespace
