// The walking chargers: each entrance, the patrol legs and their rests, the level search between
// the walls, the found pose with its sounds, the dash, charge and rush, the calm or the tantrum
// after it, the blocked dash, the self-destructing hunter, the five variants' own sounds, embers
// and coins, and the watchers that do not pile up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorSSceneContext.h"
#include "game/enemy/em26/cEm26Types.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em26::Common::cEm26;

constexpr float kFloorY = 128.0f;
constexpr float kStartX = 512.0f;
constexpr int kAppear = 10;
constexpr int kFound = 20;
constexpr int kAttack = 12;
constexpr int kReturn = 8;
// An animation is seen over in the frame after its last.
constexpr int kSeenEnd = 1;
// The rush of 60 nominal frames, its motion run twice a frame.
constexpr int kRush = 30;
constexpr uint32_t kS1 = 0x4b767208u;
constexpr uint32_t kS2 = 0x4b75e8e3u;
constexpr uint32_t kB1 = 0x9cff6001u;

const std::vector<std::pair<const char*, int>> kLabels = {
    {"appear", kAppear}, {"stay", 32},     {"walk", 32},       {"dash", 32},      {"charge", 32},
    {"attack", kAttack}, {"zidanda", 32},  {"return", kReturn}, {"found", kFound}, {"fall", 32},
    {"fire", 32},        {"fire_end", 4},  {"coineff", 30},     {"frozen0", 32},   {"frozen1", 32},
    {"frozen2", 32},     {"frozen3", 32}};

struct Room {
    int leftWall = 16;   // columns of the two walls on the floor
    int rightWall = 48;
    int ledgeFrom = -1;  // the floor ends here (to the right)
};

struct Charger {
    Charger(EnemyFactory factory, uint32_t p0, QorVec3 playerCentre, Room room = {}, float spawnY = kFloorY) {
        for (const char* file : {"Em_26_a.osb", "Em_26_b.osb", "Em_26_c.osb", "Em_26_d.osb", "Em_26_g.osb"})
            loadEnemySprite(w.h, file, kLabels);
        std::vector<std::string> rows(15, std::string(64, ' '));
        rows[7] = std::string(64, '#');
        if (room.ledgeFrom >= 0) {
            for (int c = room.ledgeFrom; c < 64; ++c) rows[7][c] = ' ';
        }
        for (int r = 3; r <= 6; ++r) {
            if (room.leftWall >= 0) rows[r][room.leftWall] = '#';
            if (room.rightWall >= 0) rows[r][room.rightWall] = '#';
        }
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kStartX, 120, 0));
        w.h.links.lifeOrder.player[0] = 0;
        w.h.links.lifeOrder.count = 1;
        place(playerCentre);
        em = w.spawn(factory, QorVec3(kStartX, spawnY, 0), p0);
    }
    ~Charger() { w.h.clearLayers(); }
    cEm26& body() { return static_cast<cEm26&>(*em); }
    void place(QorVec3 centre) { w.placePlayer(0, QorVec3(centre.x, centre.y - 16.0f, 0)); }
    bool is(const char* label) const { return em->getObjSeqLabel(0) == hashName(label); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    // The same, keeping x where it was before the frame that showed the label.
    int until(const char* label, int frames, float& xBefore) {
        for (int i = 1; i <= frames; ++i) {
            xBefore = em->getPosition().x;
            w.h.step();
            if (is(label)) return i;
        }
        return -1;
    }
    size_t sounds(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == cue;
        return n;
    }
    size_t shells() const {
        size_t n = 0;
        for (QorTaskNode* task : w.h.tasksOf(14)) n += dynamic_cast<cEshWork*>(task) != nullptr;
        return n;
    }
    size_t coins() const {
        size_t n = 0;
        for (QorTaskNode* task : w.h.tasksOf(16)) n += dynamic_cast<EffBrokenPiece::cPiece*>(task) != nullptr;
        return n;
    }
    bool gone() const { return em->hasEnded() || em->endRequested != 0; }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

// A player above the floor: never level with the charger.
const QorVec3 kAbove(kStartX, kFloorY + 120.0f, 0);

TEST(cEm26, EachEntranceWaitsForItsRectangleOrStandsAtOnce) {
    const struct {
        uint32_t p0;
        float dx, dy;  // the player's centre from the charger's feet
        bool appears;
    } cases[] = {{0, -156, -16, true}, {0, -12, 80, true},  {0, -11, 0, false}, {0, -157, 0, false},
                 {0, -84, 81, false},  {1, -268, 0, true},  {1, -269, 0, false}, {1, -12, -16, true},
                 {2, 112, 0, true},    {2, 176, 96, true},  {2, 111, 0, false},  {2, 144, 97, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p0 << ": " << c.dx << "," << c.dy);
        Charger s(createEm26a, c.p0, QorVec3(kStartX + c.dx, kFloorY + c.dy, 0), Room{-1, -1});
        const int appeared = s.until("appear", 30);
        EXPECT_EQ(appeared > 0, c.appears);
        EXPECT_EQ(s.em->visible, 1);
        if (!c.appears) {
            // Visible and hurtable, but with nothing played.
            EXPECT_EQ(s.em->getObjSeqLabel(0), 0u);
            EXPECT_NE(s.em->hits().flags & cHitWork::kHitActive, 0);
            continue;
        }
        // p0 2 turned to the player first, and patrols that way.
        EXPECT_EQ(s.em->movement().directionFlags, c.p0 == 2 ? 0u : 1u);
        EXPECT_EQ(s.body().outwardDir, s.em->movement().directionFlags);
        EXPECT_EQ(s.until("stay", kAppear + 2), kAppear + kSeenEnd);
    }
    // p0 3 stands at once, whatever the player does.
    Charger s(createEm26a, 3, kAbove);
    EXPECT_LE(s.until("stay", 5), 3);
    EXPECT_EQ(s.em->getPosition().y, kFloorY);
}

TEST(cEm26, TheHunterDropsInFacingRightHuntsAndDestroysItselfAfter1200UnfrozenFrames) {
    for (EnemyFactory factory : {createEm26a, createEm26g}) {
        Charger s(factory, 4, QorVec3(kStartX + 300, kFloorY + 16, 0), Room{-1, -1}, kFloorY + 64);
        ASSERT_GT(s.until("fall", 5), 0);
        EXPECT_EQ(s.em->movement().directionFlags, 0u);
        // No search has run: it turns to player 0, which stands right of it.
        ASSERT_GT(s.until("found", 80), 0);
        EXPECT_EQ(s.em->movement().directionFlags, 0u);
        s.em->startFreeze(0, 0);
        s.w.h.step();
        ASSERT_TRUE(s.em->isFrozen());
        const float timer = s.body().selfDestructTimer;
        s.w.h.step(50);
        EXPECT_EQ(s.body().selfDestructTimer, timer);
        s.em->stopCoroutines(cHitWork::kGroupFreeze);
        int frames = 0;
        while (!s.gone() && frames < 1300) {
            s.w.h.step();
            ++frames;
        }
        ASSERT_TRUE(s.gone());
        EXPECT_NEAR(timer + static_cast<float>(frames), 1200.0f, 1.5f);
        EXPECT_TRUE(s.w.h.links.slot.scores.empty());
        EXPECT_TRUE(s.w.h.links.items.empty());
        EXPECT_EQ(s.coins(), factory == createEm26g ? 5u : 0u);
    }
}

TEST(cEm26, ThePatrolWalksOutEightyAndBackWithARestAtEachEnd) {
    Charger s(createEm26a, 3, kAbove);
    ASSERT_GT(s.until("walk", 130), 0);
    s.w.h.step();
    float x = s.em->getPosition().x;
    s.w.h.step();
    // Twice its speed of 20 a second: its motion runs twice a frame.
    EXPECT_NEAR(s.em->getPosition().x - x, -2.0f * 20.0f / 60.0f, 1e-3f);
    ASSERT_GT(s.until("stay", 200), 0);
    EXPECT_NEAR(s.em->getPosition().x, kStartX - 80.0f, 0.7f);
    EXPECT_EQ(s.until("walk", 200), 125);
    EXPECT_EQ(s.em->movement().directionFlags, 0u);
    ASSERT_GT(s.until("stay", 200), 0);
    EXPECT_NEAR(s.em->getPosition().x, kStartX, 0.7f);
    EXPECT_EQ(s.until("walk", 200), 125);
    EXPECT_EQ(s.em->movement().directionFlags, 1u);
}

TEST(cEm26, APatrolThatMeetsAWallTurnsThereInsteadOfPressingOn) {
    // A wall at x 464-480, closer on the left than the eighty it walks out: the patrol turns with
    // its body against the wall's face, rests, and walks back.
    Charger s(createEm26a, 3, kAbove, Room{29, 48});
    ASSERT_GT(s.until("walk", 130), 0);
    ASSERT_GT(s.until("stay", 200), 0) << "it kept pressing into the wall";
    EXPECT_NEAR(s.em->getPosition().x - 8.0f, 30 * 16.0f, 0.7f);
    EXPECT_EQ(s.until("walk", 200), 125);
    EXPECT_EQ(s.em->movement().directionFlags, 0u);
}

TEST(cEm26, ALevelPlayerBetweenTheWallsIsFoundChargedAndRushedAt) {
    const struct {
        Room room;
        float dx;
        bool found;
    } cases[] = {{{16, 48}, -230, true},  {{16, 48}, 250, true},   {{24, 48}, -250, false},
                 {{-1, -1}, 399, true},   {{-1, -1}, -401, false}, {{16, 48}, 290, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room.leftWall << "/" << c.room.rightWall << " " << c.dx);
        Charger s(createEm26a, 3, QorVec3(kStartX + c.dx, kFloorY + 8, 0), c.room);
        EXPECT_EQ(s.until("found", 10) > 0, c.found);
    }
    Charger s(createEm26a, 3, QorVec3(kStartX + 250, kFloorY + 8, 0), Room{16, -1});
    ASSERT_GT(s.until("found", 10), 0);
    s.w.h.links.sounds.clear();
    // The pair of sounds on the fifth step and every eighth after it.
    std::vector<int> at;
    for (int i = 1; i <= kFound + 1 && !s.is("dash"); ++i) {
        const size_t before = s.sounds(kS1);
        s.w.h.step();
        if (s.sounds(kS1) > before) at.push_back(i);
    }
    EXPECT_EQ(at, (std::vector<int>{4, 12, 20}));
    EXPECT_EQ(s.sounds(kS1), s.sounds(kS2));
    ASSERT_TRUE(s.is("dash"));
    float x = s.em->getPosition().x;
    s.w.h.step();
    s.w.h.step();
    x = s.em->getPosition().x - x;
    EXPECT_NEAR(x, 2.0f * 2.0f * 140.0f / 60.0f, 1e-2f);
    // The dash runs until the player is within the body width + 128 across.
    ASSERT_GT(s.until("charge", 100), 0);
    EXPECT_LE(kStartX + 250 - s.em->getPosition().x, 72.0f + 4.7f);
    float start = 0.0f;
    EXPECT_EQ(s.until("attack", 30, start), 25);
    int moving = 1;
    for (int i = 0; i < 60; ++i) {
        const float before = s.em->getPosition().x;
        s.w.h.step();
        moving += s.em->getPosition().x != before;
    }
    EXPECT_NEAR(s.em->getPosition().x - start, 120.0f, 0.5f);
    EXPECT_NEAR(moving, kRush, 1);
}

// From the start of the attack: the label changes that follow and the frames they come after.
struct After {
    std::vector<std::pair<uint32_t, int>> labels;
    std::vector<std::pair<int, float>> shakes;  // frame, length
};
After afterAttack(Charger& s, int frames) {
    After out;
    uint32_t label = s.em->getObjSeqLabel(0);
    const size_t calls = s.w.h.links.vibrationCalls.size();
    for (int i = 1; i <= frames; ++i) {
        s.w.h.step();
        if (s.em->getObjSeqLabel(0) != label) {
            label = s.em->getObjSeqLabel(0);
            out.labels.emplace_back(label, i);
        }
        while (s.w.h.links.vibrationCalls.size() > calls + out.shakes.size()) {
            const auto& call = s.w.h.links.vibrationCalls[calls + out.shakes.size()];
            EXPECT_EQ(call.request.power, 0.25f);
            out.shakes.emplace_back(i, call.request.frames);
        }
    }
    return out;
}

TEST(cEm26, ALandedRushRestsAMissThrowsTheTantrumAndNoTantrumTimeRestsSixty) {
    // The rush outlasts the attack animation; then the 30 frames of stiffness.
    constexpr int kAfter = kRush + 30 + 1;
    const uint32_t stay = hashName("stay"), zidanda = hashName("zidanda"), back = hashName("return");
    const struct {
        bool landed;
        float eppyTime;
        std::vector<std::pair<uint32_t, int>> labels;
        std::vector<std::pair<int, float>> shakes;
    } cases[] = {
        {true, 70, {{stay, kAfter + 35}}, {}},
        {false, 0, {{stay, kAfter + 60}}, {}},
        {false, 70,
         {{zidanda, kAfter}, {back, kAfter + 70}, {stay, kAfter + 70 + kReturn + kSeenEnd}},
         {{kAfter + 4, 6}, {kAfter + 16, 6}, {kAfter + 40, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.landed << " " << c.eppyTime);
        // The player stands right beside it: the rush passes it.
        Charger s(createEm26a, 3, QorVec3(kStartX + 150, kFloorY + 8, 0));
        s.body().eppyTime = c.eppyTime;
        ASSERT_GT(s.until("attack", 200), 0);
        if (c.landed) {
            AttackInfo hit;
            s.em->onHitTarget(hit);
        }
        const After after = afterAttack(s, 200);
        ASSERT_GE(after.labels.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(after.labels[i], c.labels[i]) << i;
        EXPECT_EQ(after.shakes, c.shakes);
    }
}

TEST(cEm26, AWallOrLedgeInTheDashGivesSixtyFramesOfStay) {
    // A wall at x 768, or the floor's end at x 640; the player, found level, leaps out of reach.
    for (Room room : {Room{16, 48}, Room{16, -1, 40}}) {
        SCOPED_TRACE(room.ledgeFrom);
        Charger s(createEm26a, 3, QorVec3(kStartX + 100, kFloorY + 8, 0), room);
        ASSERT_GT(s.until("dash", 60), 0);
        s.place(QorVec3(kStartX + 100, kFloorY + 200, 0));
        ASSERT_GT(s.until("stay", 100), 0);
        // Its body short of the wall, or its feet still over the floor's end.
        const float x = s.em->getPosition().x;
        if (room.ledgeFrom > 0) {
            EXPECT_LT(x, 40 * 16.0f);
        } else {
            EXPECT_LE(x + 8.0f, 48 * 16.0f + 0.01f);
        }
        EXPECT_TRUE(s.em->isOnGround());
        // Then the tantrum of a miss.
        EXPECT_EQ(s.until("zidanda", 70), 60);
    }
}

TEST(cEm26, TheVariantsSoundTheirOwnWayAndBurnEmbersAlongTheRush) {
    constexpr uint32_t kC1 = 0x09e94f53u;
    const struct {
        EnemyFactory factory;
        float emberTime;
        size_t embers;
        uint32_t cue;        // its first found or charge sound
        size_t cues, sounds;  // from the found pose to the rush
        const char* tantrum;
        float rush;
    } cases[] = {{createEm26a, 0, 0, kS1, 3 + 3, 12, "zidanda", 120},
                 {createEm26b, 25, 13, kB1, 1, 1, "found", 120},
                 {createEm26b, 0, 0, kB1, 1, 1, "found", 120},
                 {createEm26c, 0, 0, kC1, 3 + 1, 8, "zidanda", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emberTime);
        Charger s(c.factory, 3, QorVec3(kStartX + 300, kFloorY + 8, 0), Room{-1, -1});
        s.body().emberTime = c.emberTime;
        ASSERT_GT(s.until("found", 10), 0);
        s.w.h.links.sounds.clear();
        ASSERT_GT(s.until("charge", 100), 0);
        s.w.h.setCamera(s.em->getPosition());
        float start = 0.0f;
        ASSERT_GT(s.until("attack", 30, start), 0);
        // Less the rush's own sounds.
        const size_t attackSounds = c.factory == createEm26c ? 2 : 1;
        EXPECT_EQ(s.sounds(c.cue), c.cues);
        EXPECT_EQ(s.w.h.links.sounds.size(), c.sounds + attackSounds);
        EXPECT_EQ(s.shells(), c.embers > 0 ? 1u : 0u);
        s.w.h.step(35);
        EXPECT_NEAR(s.em->getPosition().x - start, c.rush, 0.5f);
        // One at the start and one every 10 units, each burning 25 frames.
        size_t made = s.shells();
        if (c.embers > 0) {
            EXPECT_LT(made, c.embers);
            for (int i = 0; i < 30; ++i) {
                s.w.h.step();
                EXPECT_LE(s.shells(), made);
                made = s.shells();
            }
            EXPECT_EQ(made, 0u);
        } else {
            EXPECT_EQ(made, 0u);
        }
        EXPECT_GT(s.until(c.tantrum, 60), 0);
    }
}

// The ember step of the burning charger, open to the test.
class EmberCharger : public Em26::TypeB::cEm26b {
public:
    EmberCharger() : cEm26b(QorVec3(kStartX, kFloorY, 0), 3, 0, 0, 0, 0) {}
    using cEm26b::putEmber;
};

TEST(cEm26, WithoutAShellLayerNoEmberIsMade) {
    Charger s(createEm26b, 3, kAbove);
    QorTSharedPointer<EmberCharger> probe(new EmberCharger);
    auto* current = QorSSceneContext::instance()->current;
    QorSSceneContext::instance()->current = nullptr;
    probe->putEmber(QorVec3(kStartX, kFloorY, 0));
    QorSSceneContext::instance()->current = current;
    EXPECT_EQ(s.shells(), 0u);
    probe->putEmber(QorVec3(kStartX, kFloorY, 0));
    EXPECT_EQ(s.shells(), 1u);
    probe->emberTime = 0.0f;
    probe->putEmber(QorVec3(kStartX, kFloorY, 0));
    EXPECT_EQ(s.shells(), 1u);
}

TEST(cEm26, TheShortTantrumEndsRightAfterItsThirdShake) {
    Charger s(createEm26c, 3, QorVec3(kStartX + 150, kFloorY + 8, 0));
    ASSERT_GT(s.until("attack", 200), 0);
    const After after = afterAttack(s, 120);
    ASSERT_EQ(after.shakes.size(), 3u);
    ASSERT_GE(after.labels.size(), 2u);
    EXPECT_EQ(after.labels[1].first, hashName("return"));
    EXPECT_EQ(after.labels[1].second, after.shakes[2].first);
}

TEST(cEm26, TheWeakOneBurstsIntoCoinsUnlessKilledFrozenAndDiesOnce) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Charger s(createEm26g, 3, kAbove);
        ASSERT_GT(s.until("stay", 5), 0);
        EXPECT_EQ(s.em->getHitParams()->life, 3.0f);
        if (frozen) {
            s.em->onDeadFrozen();
            s.em->onDeadFrozen();
        } else {
            s.em->onDead();
            s.em->onDead();
        }
        s.w.h.step();
        EXPECT_TRUE(s.gone());
        EXPECT_EQ(s.w.h.links.slot.scores, std::vector<uint32_t>{0});
        EXPECT_EQ(s.coins(), frozen ? 0u : 5u);
    }
}

TEST(cEm26, RepeatedAttacksGatherNoWatchers) {
    // The player stays level beside it: it attacks, misses and attacks again and again.
    Charger s(createEm26a, 3, QorVec3(kStartX + 150, kFloorY + 8, 0));
    s.body().waitTime = 400;
    std::vector<uint32_t> contexts;
    for (int cycle = 0; cycle < 4; ++cycle) {
        ASSERT_GT(s.until("attack", 400), 0);
        ASSERT_GT(s.until("stay", 400), 0);
        s.w.h.step();
        contexts.push_back(s.em->liveContexts());
    }
    EXPECT_EQ(contexts.front(), contexts.back());
}

}  // namespace
