// The hammer-head hatch: its start-up tables, whom it sees, a's one hammer-head per attack with
// its rest, b's series, the hammer-heads it launches, its limit of live ones, a hit that starts
// it, its cooldowns and the labels of its sample sprites.
#include "game/enemy/em63/cEm63.h"
#include "game/enemy/em63/cEm63Tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "game/framework/links/cPlayerLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em63::cEm63;

struct HatchRoom {
    explicit HatchRoom(int attackFrames = 8, int endFrames = 6) {
        for (const char* name : {"Em_63_a.osb", "Em_63_b.osb"})
            loadEnemySprite(w.h, name,
                            {{"stay", 400}, {"standby", 400}, {"attack", attackFrames}, {"attack_end", endFrames},
                             {"frozen0", 32}, {"frozen1", 32}});
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~HatchRoom() { w.h.clearLayers(); }
    cEm63* spawn(int32_t variant, QorVec3 at = QorVec3(256, 200, 0)) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm63a : createEm63b, at, 0);
        enemies.push_back(made);
        return static_cast<cEm63*>(made.get());
    }
    std::vector<Em08::cEm08*> hammerHeads() {
        std::vector<Em08::cEm08*> out;
        for (QorTaskNode* t : w.h.tasksOf(10))
            if (auto* h = dynamic_cast<Em08::cEm08*>(t)) out.push_back(h);
        return out;
    }
    // The player's centre at the offset from the hatch at (256, 200).
    void placeCentre(float dx, float dy) { w.placePlayer(0, QorVec3(256.0f + dx, 200.0f + dy - 16.0f, 0.0f)); }
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

// The frames at which part 0 starts each label and at which each hammer-head appears.
struct Timeline {
    std::vector<int> attacks;
    std::vector<int> ends;
    std::vector<int> standbys;
    std::vector<int> shots;
};
// With endHeads every hammer-head ends as soon as it is seen, so that none holds back the next
// attack.
Timeline record(HatchRoom& r, cEm63& em, int frames, bool endHeads = false) {
    Timeline t;
    uint32_t last = em.getObjSeqLabel(0);
    size_t seen = r.hammerHeads().size();
    for (int frame = 1; frame <= frames; ++frame) {
        r.w.h.step();
        const uint32_t label = em.getObjSeqLabel(0);
        if (label != last) {
            if (label == hashName("attack")) t.attacks.push_back(frame);
            if (label == hashName("attack_end")) t.ends.push_back(frame);
            if (label == hashName("standby")) t.standbys.push_back(frame);
        }
        last = label;
        if (endHeads) {
            // Those ended before are still listed until the next frame.
            for (Em08::cEm08* h : r.hammerHeads()) {
                if (h->endRequested != 0) continue;
                t.shots.push_back(frame);
                h->requestEnd();
            }
            continue;
        }
        const size_t now = r.hammerHeads().size();
        for (; seen < now; ++seen) t.shots.push_back(frame);
    }
    return t;
}

TEST(cEm63, StartUpTablesHoldTheirLabelsDefenceAndIce) {
    EXPECT_EQ(Em63::tables().stay, hashName("stay"));
    EXPECT_EQ(Em63::tables().standby, hashName("standby"));
    EXPECT_EQ(Em63::tables().attack, hashName("attack"));
    EXPECT_EQ(Em63::tables().attackEnd, hashName("attack_end"));
    const HitParam::DefenceEntry& d = Em63::tables().defence;
    EXPECT_EQ(d.defence, 0.0f);
    EXPECT_EQ(d.resistance[0], 1.0f);
    EXPECT_EQ(d.weakness, 1.0f);
    EXPECT_EQ(d.flags, 0u);
    EXPECT_EQ(d.freezeTime, 1.0f);
    EXPECT_EQ(d.hitStopFactor, 1.0f);
    const cHitWork::FreezeSpriteEntry& ice = Em63::tables().freeze;
    EXPECT_EQ(ice.freezeLabel, hashName("frozen0"));
    EXPECT_EQ(ice.blinkLabel, hashName("frozen1"));
    ASSERT_EQ(ice.freezeBoxCount, 1u);
    EXPECT_EQ(ice.freezeBoxes[0].x, 0.0f);
    EXPECT_EQ(ice.freezeBoxes[0].y, 8.0f);
    EXPECT_EQ(ice.freezeBoxes[0].width, 32.0f);
    EXPECT_EQ(ice.freezeBoxes[0].height, 16.0f);
    EXPECT_EQ(ice.solidFlags, 0x01010010u);
    EXPECT_EQ(ice.makeSolid, 1);
}

TEST(cEm63, ItSeesPlayersLevelOrBelowWithinItsRectangleNeverAbove) {
    const struct {
        float dx;
        float dy;
        bool sees;
    } cases[] = {{0, 0, true},     {176, -240, true}, {-176, -100, true}, {177, -100, false},
                 {0, -241, false}, {0, 1, false},     {0, 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        HatchRoom r;
        cEm63* em = r.spawn(0);
        r.placeCentre(c.dx, c.dy);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "standby", 10) > 0, c.sees);
        EXPECT_FLOAT_EQ(em->getPosition().y, 200.0f);
    }
}

TEST(cEm63, EachHammerHeadLeavesBelowTheHatchAsTheSecondKindLaunchedAtTheTarget) {
    HatchRoom r;
    cEm63* em = r.spawn(0);
    r.placeCentre(-100, -150);
    std::vector<Em08::cEm08*> heads;
    for (int i = 0; i < 80 && heads.empty(); ++i) {
        r.w.h.step();
        heads = r.hammerHeads();
    }
    ASSERT_EQ(heads.size(), 1u);
    Em08::cEm08* h = heads[0];
    EXPECT_FLOAT_EQ(h->getPosition().x, 256.0f);
    // Made at 16 below the hatch, it has sunk one frame towards the player.
    EXPECT_NEAR(h->getPosition().y, 184.0f - 1.3f, 1e-3f);
    EXPECT_EQ(h->variant, 1u);
    EXPECT_EQ(h->createWord0, 2);
    EXPECT_EQ(h->isLaunched, 1);
    EXPECT_NE(h->movement().directionFlags & 1u, 0u);  // facing the player on the left
    EXPECT_EQ(em->targetPlayer, 0u);
    EXPECT_EQ(em->launchSpeed, 1.3f);
    EXPECT_EQ(em->aimConstantY, 12.0f);
}

TEST(cEm63, ItAimsAtTheStrongestPlayerInSightAndKeepsItsTargetWhenNoneIs) {
    HatchRoom r;
    cEm63* em = r.spawn(0);
    r.placeCentre(-50, -100);
    r.w.placePlayer(1, QorVec3(306, 84, 0));
    r.w.h.links.lifeOrder = cPlayerOrder{{1, 0}, 2};
    const Timeline first = record(r, *em, 40);
    ASSERT_EQ(first.shots.size(), 1u);
    EXPECT_EQ(em->targetPlayer, 1u);
    // Both gone above it: the second hammer-head of the burst aims where the first did.
    r.placeCentre(-50, 100);
    r.w.placePlayer(1, QorVec3(306, 300, 0));
    const Timeline second = record(r, *em, 40);
    ASSERT_EQ(second.shots.size(), 1u);
    EXPECT_EQ(em->targetPlayer, 1u);
    EXPECT_EQ(r.hammerHeads().back()->movement().directionFlags & 1u, 0u);  // faces player 1, on the right
}

TEST(cEm63, AFiresOnePerAttackAndRestsOutItsInterval) {
    // 8 + 6 + 5 leaves a rest of 11 in the interval of 30; 20 + 10 + 5 leaves none. Each
    // animation is seen to end in the frame after its last.
    const struct {
        int attack;
        int end;
        int period;
    } cases[] = {{8, 6, 30 + 2}, {20, 10, 35 + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        HatchRoom r(c.attack, c.end);
        cEm63* em = r.spawn(0);
        r.placeCentre(0, -100);
        const Timeline t = record(r, *em, 150);
        ASSERT_EQ(t.attacks.size(), 2u);
        ASSERT_EQ(t.shots.size(), 2u);
        EXPECT_EQ(t.attacks[0] - t.standbys[0], 30);
        EXPECT_EQ(t.shots[0] - t.attacks[0], c.attack + 1);
        EXPECT_EQ(t.ends[0] - t.shots[0], 5);
        EXPECT_EQ(t.attacks[1] - t.attacks[0], c.period);
    }
}

TEST(cEm63, BPlaysOneAttackAndFiresItsSeriesTwentyApart) {
    HatchRoom r;
    cEm63* em = r.spawn(1);
    r.placeCentre(0, -100);
    const Timeline t = record(r, *em, 150);
    ASSERT_EQ(t.attacks.size(), 1u);
    ASSERT_EQ(t.shots.size(), 3u);
    EXPECT_EQ(t.shots[0] - t.attacks[0], 8 + 1);
    EXPECT_EQ(t.shots[1] - t.shots[0], 20);
    EXPECT_EQ(t.shots[2] - t.shots[0], 40);
    ASSERT_EQ(t.ends.size(), 1u);
    EXPECT_EQ(t.ends[0] - t.shots[2], 20);
}

TEST(cEm63, WithItsMaximumAliveASightingIsDroppedUntilOneDies) {
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        HatchRoom r;
        cEm63* em = r.spawn(variant);
        // Hammer-heads of its own that wait unlaunched, so that they live for the whole test.
        std::vector<Em08::cEm08::SPtr> heads;
        for (int i = 0; i < (variant == 0 ? 2 : 6); ++i) {
            heads.emplace_back(new Em08::cEm08(QorVec3(256, 184, 0), 2, 0, 0, 0, 0, 1));
            r.w.h.addToLayer(heads.back().get(), 10);
            em->fired.emplace_back(heads.back().get());
        }
        r.placeCentre(0, -100);
        Timeline t = record(r, *em, 200);
        EXPECT_TRUE(t.standbys.empty());
        EXPECT_EQ(em->sighted, 0);
        heads[0]->requestEnd();
        heads.erase(heads.begin());
        t = record(r, *em, 2);
        EXPECT_EQ(t.standbys.size(), 1u);
    }
}

TEST(cEm63, TheCooldownFollowsTheAttacksEnd) {
    // a: "attack_end" seen over, the rest of 11, then 165; b: "attack_end" seen over, then 210.
    for (const auto& [variant, wait] : {std::pair{0, 7 + 11 + 165}, std::pair{1, 7 + 210}}) {
        SCOPED_TRACE(variant);
        HatchRoom r;
        cEm63* em = r.spawn(variant);
        r.placeCentre(0, -100);
        const Timeline t = record(r, *em, 500, true);
        ASSERT_GE(t.standbys.size(), 2u);
        ASSERT_FALSE(t.ends.empty());
        const int lastEnd = variant == 0 ? t.ends[1] : t.ends[0];
        EXPECT_EQ(t.standbys[1] - lastEnd, wait);
    }
}

TEST(cEm63, AHitStartsAnAttackThoughNobodyIsInSight) {
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        HatchRoom r;
        cEm63* em = r.spawn(variant);
        r.placeCentre(0, 60);  // above it: never seen
        r.w.h.step(3);
        DamageInfo blow;
        blow.damage = 1.0f;
        em->onDamage(blow);
        const Timeline t = record(r, *em, 400);
        EXPECT_EQ(t.standbys.size(), 1u);
        EXPECT_EQ(t.shots.size(), variant == 0 ? 2u : 3u);
        EXPECT_EQ(em->sighted, 0);
    }
}

TEST(cEm63, TheSampleSpritesHoldEveryLabelTheHatchesPlay) {
    for (const char* file : {"Em_63_a", "Em_63_b"}) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/enemy/" + file + ".json");
        const nlohmann::json description = nlohmann::json::parse(in);
        std::set<std::string> names;
        for (const nlohmann::json& label : description.at("data").at("labels")) names.insert(label.at("name"));
        for (const char* label : {"stay", "standby", "attack", "attack_end", "frozen0", "frozen1"})
            EXPECT_EQ(names.count(label), 1u) << label;
    }
}

}  // namespace
