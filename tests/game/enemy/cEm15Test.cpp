// The standing shooters: the band ahead and the column below, the volley and its rest, the shot
// after a hit, Em15b's volley without end, and the keys of shells still flying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemy/em15/cEm15.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

// Each test stands a Shooter on a floor at y 128, sets player 0's centre at an offset from its
// feet, and steps the world to see whether a volley starts and in which direction. volley
// recognises a start by a change to one of the two start labels, and shells gathers the live
// shells from their layer. Most tests first wait for a volley to start and only then count shells
// or frames, so each count has a known beginning.
const std::vector<std::pair<const char*, int>> kEm15Labels = {
    {"stay", 32},  {"guard", 32},          {"shot_start0", 6},     {"shot_start1", 4},  {"shot", 4},
    {"downshot", 4}, {"downshot_start0", 6}, {"downshot_start1", 4}, {"shell", 32},       {"shell1", 32},
    {"frozen0", 32}, {"frozen1", 32}};

struct Shooter {
    Shooter(EnemyFactory factory, uint32_t p0) {
        for (const char* file : {"Em_15_a.osb", "Em_15_b.osb", "Em_15_f.osb"}) loadEnemySprite(w.h, file, kEm15Labels);
        // Standing on a floor at y 128, open below it except for the ground far down.
        std::vector<std::string> rows(15, std::string(64, ' '));
        // Fifteen rows of 16 make 240, and row 7 starts 112 below that, so its top is at 128,
        // where the shooter stands.
        rows[7] = std::string(64, '#');
        rows.back() = std::string(64, '#');
        w.loadRows(rows);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.h.links.player[0].registered = true;
        w.h.links.player[0].center = QorVec3(-3000, 0, 0);
        em = w.spawn(factory, QorVec3(512, 128, 0), p0);
        w.h.step(3);
    }
    ~Shooter() { w.h.clearLayers(); }
    Em15::cBody& body() { return static_cast<Em15::cBody&>(*em); }
    void placeCentre(float dx, float dy) { w.h.links.player[0].center = QorVec3(512 + dx, 128 + dy, 0); }
    // Scans the layer afresh and hands out bare pointers, so the result describes this frame; a
    // test should not hold on to it for long while stepping.
    std::vector<cEshWork*> shells() const {
        std::vector<cEshWork*> out;
        for (QorTaskNode* task : w.h.tasksOf(14)) {
            if (auto* s = dynamic_cast<cEshWork*>(task)) out.push_back(s);
        }
        return out;
    }
    // Whether it starts a volley within frames: 0 none, 1 ahead, 2 down.
    int volley(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Only a change of label counts, so a volley already under way at the call is not
            // reported and the next one is awaited.
            const uint32_t before = em->getObjSeqLabel(0);
            w.h.step();
            const uint32_t label = em->getObjSeqLabel(0);
            if (label == before) continue;
            if (label == hashName("shot_start0")) return 1;
            if (label == hashName("downshot_start0")) return 2;
        }
        return 0;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

// A value on the bound is outside: Em15a takes 63 above and not 64, and Em15b takes 103 and not
// 104. For the column, 23 aside and 111 below is in, while 24 aside or 112 below is out.
TEST(cEm15, TheBandAheadAndTheColumnBelowHaveStrictBounds) {
    const struct {
        EnemyFactory factory;
        uint32_t p0;  // even: faces left
        float dx, dy;
        int volley;
    } cases[] = {
        {createEm15a, 0, -1, 0, 1},    {createEm15a, 0, -177, 0, 1},  {createEm15a, 0, -178, 0, 0},
        {createEm15a, 0, 10, 0, 0},    {createEm15a, 0, -50, 63, 1},  {createEm15a, 0, -50, 64, 0},
        {createEm15b, 0, -50, 103, 1}, {createEm15b, 0, -50, 104, 0}, {createEm15f, 0, -50, -47, 1},
        {createEm15f, 0, -50, -48, 0}, {createEm15a, 1, 50, 0, 1},    {createEm15a, 0, 0, -50, 0},
        {createEm15a, 4, 0, -17, 2},   {createEm15a, 4, 0, -16, 0},   {createEm15a, 4, 23, -111, 2},
        {createEm15a, 4, 0, -112, 0},  {createEm15a, 4, 24, -50, 0},  {createEm15f, 0, -10, -50, 2},
        // Below and ahead at once: it looks below first.
        {createEm15a, 5, 10, -50, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 " << c.p0 << " (" << c.dx << ", " << c.dy << ")");
        Shooter s(c.factory, c.p0);
        s.placeCentre(c.dx, c.dy);
        EXPECT_EQ(s.volley(3), c.volley);
    }
}

TEST(cEm15, AVolleyIsThreeShellsAcrossTheLineThenARestByDirection) {
    const struct {
        float dx, dy;
        int rest;
        bool down;
    } cases[] = {{-60, 0, 90, false}, {0, -60, 60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        Shooter s(createEm15a, 4);
        s.placeCentre(c.dx, c.dy);
        ASSERT_NE(s.volley(3), 0);
        int frames = 0;
        while (s.shells().size() < 3 && frames++ < 60) s.w.h.step();
        std::vector<cEshWork*> shells = s.shells();
        ASSERT_EQ(shells.size(), 3u);
        // The shells left the centre (512, 144) offset -2, +4, -2 across their line of flight.
        std::vector<float> across;
        // A shell keeps its coordinate across the line of flight, so the offsets can be read after
        // the earlier shells have flown on.
        for (cEshWork* shell : shells) across.push_back(c.down ? shell->getPosition().x - 512 : shell->getPosition().y - 144);
        EXPECT_EQ(across, (std::vector<float>{-2, 4, -2}));
        const QorVec3 before = shells[2]->getPosition();
        s.w.h.step();
        const QorVec3 after = shells[2]->getPosition();
        EXPECT_NEAR(c.down ? after.y - before.y : after.x - before.x, -4.5f, 1e-4f);
        EXPECT_NEAR(s.volley(200), c.down ? 2 : 1, 0);
    }
    // The rest before the next volley, with the player still there.
    for (const auto& c : cases) {
        Shooter s(createEm15a, 4);
        s.placeCentre(c.dx, c.dy);
        ASSERT_NE(s.volley(3), 0);
        int frames = 0;
        while (s.shells().size() < 3 && frames++ < 60) s.w.h.step();
        // The count runs from the frame the third shell exists, and each volley(1) that returns 0
        // adds one frame.
        int rest = 0;
        while (s.volley(1) == 0 && rest < 300) ++rest;
        EXPECT_NEAR(rest, c.rest, 2);
    }
}

TEST(cEm15, AHitMakesItFireOnceAtAPlayerAheadAtAnyDistance) {
    Shooter s(createEm15a, 0);
    s.placeCentre(-1000, 10);
    // At 1000 the player is far outside the band, which ends before 178, so without a hit nothing
    // fires.
    EXPECT_EQ(s.volley(10), 0);
    DamageInfo hit;
    hit.damage = 0.5f;
    s.em->onDamage(hit);
    EXPECT_EQ(s.volley(3), 1);
    // Three hundred frames outlast the rest of 90, so a second volley would show; the hit must
    // have been used up by the first.
    EXPECT_EQ(s.volley(300), 0);
    EXPECT_FALSE(s.body().wasHit);
}

TEST(cEm15, TheGuardingShooterFiresOnWhileAPlayerStaysAndLiveShellsKeepTheirKeys) {
    Shooter s(createEm15b, 0);
    s.placeCentre(-60, 0);
    ASSERT_EQ(s.volley(3), 1);
    int frames = 0;
    while (s.shells().size() < 7 && frames++ < 100) s.w.h.step();
    EXPECT_EQ(s.shells().size(), 7u);
    std::vector<uint32_t> keys;
    for (const auto& [key, shell] : s.em->stdShells) keys.push_back(key);
    // Seven shells alive at once need seven different keys; a count restarting after three shells
    // would reuse 0 to 2 while those still fly.
    EXPECT_EQ(keys, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
    // The player leaves: the volley ends after the shot in hand and it rests.
    s.placeCentre(-1000, 0);
    s.w.h.step(20);
    EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("shot"));
    const auto shots = [&] {
        return std::count_if(s.w.h.links.sounds.begin(), s.w.h.links.sounds.end(),
                             [](const auto& sound) { return sound.cue == 0xa5b9fe82u; });
    };
    // The lambda counts the whole log each time, so the figure taken here is the baseline for the
    // 60 frames that follow.
    const auto fired = shots();
    s.w.h.step(60);
    EXPECT_EQ(shots(), fired);
}

}  // namespace
