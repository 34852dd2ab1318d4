// The crawlers: walking on floors and ceilings, the jumps over gaps and onto ledges, the turns,
// the drop from the ceiling, the wall in mid-jump and the respawn after death.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemy/em16/cEm16.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

// Each test draws a small cell map, places one Crawler on it with player 0 far to the right as its
// target, and steps the world while reading the crawler's label, position and direction flags. The
// label tells what it is doing, such as walk0 on the floor and walk1 on the ceiling, and
// directionFlags is 0 while it heads right and 1 after a turn. Heights follow from the rows: the
// top of row r lies at 16 times (8 - r), so row 7 gives a floor at 16.
constexpr uint32_t kLandCue = 0xd2a88e70u;
const std::vector<std::pair<const char*, int>> kEm16Labels = {
    {"stay0", 32}, {"stay1", 32},     {"walk0", 32}, {"walk1", 32},     {"jump_start", 6}, {"jump", 32},
    {"jump_end", 8}, {"jump_down", 32}, {"appear", 12}, {"frozen0", 32}, {"frozen1", 32}};

// Rows of 64 cells; row 0 is the top (y 112 to 128) of eight.
std::vector<std::string> rows(std::initializer_list<std::pair<int, std::string>> filled) {
    std::vector<std::string> r(8, std::string(64, ' '));
    // The text is padded to 64 cells and must not be longer, as the pad length is unsigned and
    // would wrap. Rows not listed stay empty, and a row listed twice keeps the later text.
    for (const auto& [row, text] : filled) r[row] = text + std::string(64 - text.size(), ' ');
    return r;
}
// Cells from one column up to another solid.
std::string cells(int from, int to) { return std::string(from, ' ') + std::string(to - from, '#'); }

struct Crawler {
    Crawler(std::vector<std::string> map, uint32_t p0, QorVec3 at = QorVec3(200, 16, 0)) {
        for (const char* file : {"Em_16_a.osb", "Em_16_b.osb"}) loadEnemySprite(w.h, file, kEm16Labels);
        w.loadRows(std::move(map));
        w.h.setCamera(QorVec3(400, 120, 0));
        // The target far to the right: it faces and walks that way.
        w.h.links.lifeOrder = {{0, 1}, 1};
        w.placePlayer(0, QorVec3(2000, 16, 0));
        em = w.spawn(createEm16a, at, p0);
    }
    ~Crawler() { w.h.clearLayers(); }
    Em16::cBase& crawler() { return static_cast<Em16::cBase&>(*em); }
    bool ended() const { return em->hasEnded() || em->endRequested != 0; }
    struct Jump {
        float speed = 0.0f, top = 0.0f;
    };
    // Through the next jump: its speed sideways and its height from the take-off.
    bool jump(Jump& j, int frames = 300) {
        // Keeps the position from before the step that enters the jump: that step gives the speed
        // sideways, and heights are measured from there. If a jump already shows at the call, the
        // speed comes out as 0, so call it while the crawler still walks.
        QorVec3 before = em->getPosition();
        for (int i = 0; i < frames && em->getObjSeqLabel(0) != hashName("jump"); ++i) {
            before = em->getPosition();
            w.h.step();
        }
        if (em->getObjSeqLabel(0) != hashName("jump")) return false;
        j.speed = em->getPosition().x - before.x;
        // Follows the jump to its end, so a caller can then check where it landed; the cap of 200
        // frames keeps a jump that never ends from hanging the test.
        int n = 0;
        while (em->getObjSeqLabel(0) == hashName("jump") && n++ < 200) {
            j.top = std::max(j.top, em->getPosition().y - before.y);
            w.h.step();
        }
        return true;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm16, ItWalksEightyEightUnitsASecondOnTheFloorAndOnTheCeiling) {
    const struct {
        uint32_t p0;
        float y;
    } cases[] = {{0, 16}, {1, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p0);
        // It is placed between the two surfaces, at y 40. Row 7 has its top at 16, and the
        // underside of row 3 is at 64, which is where a ceiling crawler's position must be.
        Crawler m(rows({{3, std::string(64, '#')}, {7, std::string(64, '#')}}), c.p0, QorVec3(200, 40, 0));
        ASSERT_GT(m.w.stepUntilLabel(*m.em, c.p0 == 1 ? "walk1" : "walk0", 10), 0);
        EXPECT_FLOAT_EQ(m.em->getPosition().y, c.y);
        const float x = m.em->getPosition().x;
        m.w.h.step(60);
        EXPECT_NEAR(m.em->getPosition().x - x, 88.0f, 0.01f);
        EXPECT_FLOAT_EQ(m.em->getPosition().y, c.y);
    }
}

TEST(cEm16, AtAGapItJumpsShortToALevelFloorAndLongOntoAHigherOne) {
    const struct {
        int farRows;  // rows of the far floor: 1 level, 2 higher
        float distance, frames, height;
    } cases[] = {{1, 64, 35, 24}, {2, 96, 40, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.farRows);
        // The near floor ends at x 256; the far one starts at x 304.
        const std::string nearAndFar = cells(0, 16) + std::string(3, ' ') + std::string(45, '#');
        auto map = rows({{7, nearAndFar}});
        if (c.farRows == 2) map[6] = std::string(19, ' ') + std::string(45, '#');
        Crawler m(map, 0);
        Crawler::Jump j;
        ASSERT_TRUE(m.jump(j));
        // The short jump makes 64 / 35, about 1.83 a frame, and the long one 96 / 40, or 2.4.
        EXPECT_NEAR(j.speed, c.distance / c.frames, 1e-3f);
        EXPECT_NEAR(j.top, c.height, 0.5f);
        EXPECT_EQ(m.em->movement().directionFlags, 0u);
        EXPECT_GT(m.em->getPosition().x, 304.0f);
    }
}

TEST(cEm16, ItTurnsAtAnEdgeWithAWallFortyAheadOrNoFloorWithinReach) {
    // In the wall case a block fills column 18, x 288 to 304. Forty ahead of the edge at 256 is x
    // 296, inside that block, so it turns although there is floor beyond the gap.
    const struct {
        const char* name;
        std::vector<std::string> map;
    } cases[] = {
        {"wall at foot height", rows({{6, std::string(18, ' ') + "#"}, {7, cells(0, 16) + "  " + std::string(46, '#')}})},
        {"no floor", rows({{7, cells(0, 16)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Crawler m(c.map, 0);
        ASSERT_GT(m.w.stepUntilLabel(*m.em, "walk0", 10), 0);
        int frames = 0;
        while (m.em->movement().directionFlags == 0 && frames++ < 100) m.w.h.step();
        EXPECT_EQ(m.em->movement().directionFlags, 1u);
        EXPECT_NEAR(m.em->getPosition().x, 256.0f, 4.0f);
        EXPECT_FLOAT_EQ(m.em->getPosition().y, 16.0f);
    }
}

TEST(cEm16, OnTheCeilingItDropsOnlyForAPlayerJustAhead) {
    const struct {
        float f;
        bool drops;
    } cases[] = {{1, true}, {17.5f, true}, {19, false}, {0, false}, {-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        Crawler m(rows({{3, std::string(64, '#')}, {7, std::string(64, '#')}}), 1, QorVec3(200, 40, 0));
        ASSERT_GT(m.w.stepUntilLabel(*m.em, "walk1", 10), 0);
        bool dropped = false;
        for (int i = 0; i < 12 && !dropped; ++i) {
            // The player keeps pace below, f ahead of it.
            m.w.placePlayer(0, QorVec3(m.em->getPosition().x + c.f, 16, 0));
            m.w.h.step();
            dropped = m.em->getObjSeqLabel(0) == hashName("stay1");
        }
        EXPECT_EQ(dropped, c.drops);
        if (!c.drops) continue;
        ASSERT_GT(m.w.stepUntilLabel(*m.em, "stay0", 60), 0);
        EXPECT_FLOAT_EQ(m.em->getPosition().y, 16.0f);
        EXPECT_EQ(m.em->movement().body.width, 40.0f);
        // Counted over the whole log, so the landing must sound once, with nothing before it using
        // that cue.
        EXPECT_EQ(std::count_if(m.w.h.links.sounds.begin(), m.w.h.links.sounds.end(),
                                [](const auto& s) { return s.cue == kLandCue; }),
                  1);
        EXPECT_GT(m.w.stepUntilLabel(*m.em, "walk0", 10), 0);
    }
}

TEST(cEm16, AWallInMidJumpTurnsItAndItFallsStraightDown) {
    // Floors at y 48; a gap of three cells over a low floor; a wall rising from the far floor.
    auto map = rows({});
    for (int r = 5; r <= 6; ++r) map[r] = cells(0, 16) + "   " + std::string(45, '#');
    map[7] = std::string(64, '#');
    for (int r = 1; r <= 4; ++r) map[r][19] = '#';
    Crawler m(map, 0, QorVec3(200, 48, 0));
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "jump", 200), 0);
    int frames = 0;
    while (m.em->movement().directionFlags == 0 && frames++ < 60) m.w.h.step();
    ASSERT_EQ(m.em->movement().directionFlags, 1u);
    // The x of the turn is kept: landing within 0.5 of it on the low floor at 16 shows it dropped
    // into the gap with no push sideways.
    const float x = m.em->getPosition().x;
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "jump_end", 100), 0);
    EXPECT_FLOAT_EQ(m.em->getPosition().y, 16.0f);
    EXPECT_NEAR(m.em->getPosition().x, x, 0.5f);
}

TEST(cEm16, ItsDeathScoresButLeavesThePlacementFreeToPlaceItAgain) {
    Crawler m(rows({{7, std::string(64, '#')}}), 0);
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "walk0", 10), 0);
    DamageInfo hit;
    hit.damage = 1.0f;
    m.em->onDamage(hit);
    m.w.h.step();
    EXPECT_TRUE(m.ended());
    // Bit 0 must stay clear for the placement to remain free, while the score is still given once.
    EXPECT_EQ(m.em->workFlags & 1u, 0u);
    EXPECT_EQ(m.w.h.links.slot.scores, std::vector<uint32_t>{200});
}

TEST(cEm16, WithNothingToCrawlOnInReachItKeepsItsPlacedHeight) {
    Crawler m(rows({}), 1, QorVec3(200, 100, 0));
    // It may take a few frames to show itself, so the height is read once it is visible; above 90
    // leaves room for a small shift from 100 but not for a long fall.
    int frames = 0;
    while (m.em->visible == 0 && frames++ < 10) m.w.h.step();
    ASSERT_EQ(m.em->visible, 1);
    EXPECT_GT(m.em->getPosition().y, 90.0f);
}

}  // namespace
