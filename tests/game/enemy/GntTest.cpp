// The enemy generators: their spawn patterns, factories and rows, one stay of a player in the
// area, and each file's spawn-position rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemy/gnt/GntManagers.h"
#include "game/enemy/gnt/GntPatternTable.h"
#include "game/framework/work/cEmWork.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "tests/support/game/cGameHarness.h"

namespace {

int32_t bytes(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3) {
    return static_cast<int32_t>(b0 | (b1 << 8) | (b2 << 16) | (b3 << 24));
}

// A pattern written as the table reads: P position, S spawn, A await slot, W wait, C candidate,
// R spawn candidate.
std::string spelled(const std::vector<GntCommand>& commands) {
    std::string out;
    for (const GntCommand& c : commands) {
        if (!out.empty()) out += ' ';
        switch (c[0]) {
        case 0: out += "W" + std::to_string(static_cast<int>(std::bit_cast<float>(c[1]))); break;
        case 1: out += "A"; break;
        case 2: out += "S"; break;
        case 4: out += "P" + std::to_string(c[1]); break;
        case 5: out += "C" + std::to_string(c[1]); break;
        case 6: out += "R"; break;
        default: out += "?"; break;
        }
        for (int i = 2; i < 6; ++i) EXPECT_EQ(c[i], 0u);
    }
    return out;
}

TEST(GntPatterns, TheFourteenPatternsCommandByCommandAndNoneElsewhere) {
    buildGntPatternTable();
    const std::pair<uint32_t, const char*> patterns[] = {
        {0, "P0 S A W240"},
        {1, "W0 P1 S W105 P2 S W120 P0 S W120 P1 S W105 P1 S W120 P5 S W150"},
        {2, "W0 P0 S W85 P5 S W100 P0 S W85 P1 S W130"},
        {3, "W0 P1 S W195 P2 S W210 P3 S W195 P1 S W240"},
        {4, "P0 C50 C1050 R W120"},
        {5, "W0 P0 S W300"},
        {6, "W0 P0 S W420"},
        {7, ""},
        {8, "W0 P0 S W240"},
        {9, "W120 P0 S W120"},
        {10, "W0 P0 S W420"},
        {11, ""},
        {12, "W0 P0 S W120"},
        {13, "W0 P0 S W300"},
        {14, "W0 P0 S W600"},
    };
    for (const auto& [number, commands] : patterns) EXPECT_EQ(spelled(findGntPattern(number)), commands) << number;
    for (uint32_t n = 15; n <= 255; ++n) EXPECT_TRUE(findGntPattern(n).empty()) << n;
    EXPECT_TRUE(findGntPattern(0xffffffffu).empty());
}

TEST(GntFactories, EveryVariantByItsOptionByteAndTheRows) {
    cGameHarness h;
    for (const GntVariantRow& row : gntVariantRows()) {
        const QorObjectFactory factories[] = {&createGnt01, &createGnt02, &createGnt03,
                                              &createGnt04, &createGnt05, &createGnt06};
        const QorObjectFactory factory = factories[row.typeId - 0xa0001];
        QorWorkBase::SPtr made = factory(QorVec3(100, 100, 0), row.typeId, row.option, 0, 0, 0, 0);
        auto* generator = dynamic_cast<cGntManagerBase*>(made.get());
        ASSERT_NE(generator, nullptr) << row.className;
        EXPECT_EQ(generator->getGroupLabel(), hashName("GNTWORK_DEFAULT")) << row.className;
        if (auto* ground = dynamic_cast<Gnt06::cManager*>(generator)) {
            EXPECT_EQ(ground->spawnWidth, row.spawnWidth);
        }
        // One past the last option of each file makes nothing.
        EXPECT_FALSE(factory(QorVec3(), row.typeId, 11, 0, 0, 0, 0)) << row.className;
    }
    EXPECT_EQ(gntVariantRows().size(), 29u);
    EXPECT_FALSE(createGnt01(QorVec3(), 0xa0001, 2, 0, 0, 0, 0));
    EXPECT_FALSE(createGnt06(QorVec3(), 0xa0006, 11, 0, 0, 0, 0));

    // The preloads: the catalogue's files of the entry, two for the mixed Em10 generator.
    QorKEMString name;
    QorWorkBase::SPtr crows = createGnt01(QorVec3(), 0xa0001, 0, 0, 0, 0, 0);
    auto& g1 = dynamic_cast<cGntWork&>(*crows);
    EXPECT_STREQ(g1.getLoadResName(name, 0).getCStr(), "Em12_a.osb/Em11_a.osb");
    EXPECT_STREQ(g1.getLoadResName(name, 1).getCStr(), "");
    QorWorkBase::SPtr mixed = createGnt04(QorVec3(), 0xa0004, 2, 0, 0, 0, 0);
    auto& g4 = dynamic_cast<Gnt04::cGntEm10AB&>(*mixed);
    EXPECT_STREQ(g4.getLoadResName(name, 0).getCStr(), "Em10_a.osb");
    EXPECT_STREQ(g4.getLoadResName(name, 1).getCStr(), "Em10_b.osb");
    EXPECT_STREQ(g4.getLoadResName(name, 2).getCStr(), "");
    cGntWork::SpawnParams params;
    EXPECT_EQ(g4.getSpawnParams(0, params).kind, 19u);
    EXPECT_EQ(params.words[0], 1);
    EXPECT_EQ(g4.getSpawnParams(1, params).kind, 20u);

    std::vector<ObjectTypeRecord> rows;
    appendGeneratorObjectTypes(rows);
    ASSERT_EQ(rows.size(), 7u);
    for (uint32_t n = 0; n < 7; ++n) {
        EXPECT_EQ(rows[n].typeId, 0xa0000 + n);
        EXPECT_EQ(rows[n].sceneLayer, 18);
        EXPECT_EQ(rows[n].activationRange, 65536.0f);
        EXPECT_STREQ(rows[n].files, "");
    }
    EXPECT_FALSE(rows[0].factory(QorVec3(), 0xa0000, 0, 0, 0, 0, 0));
    h.clearLayers();
}

// A room with one player body, the camera at (1000, 500) and a catalogue fake that notes every
// spawn.
struct GntRoom : ::testing::Test {
    cGameHarness h;
    cHitWork::SPtr body{new cHitWork(0, 0, 0, 0)};
    struct Spawn {
        uint32_t index;
        QorVec3 at;
        int32_t option;
        uint32_t label;
        uint32_t frame;
    };
    std::vector<Spawn> spawns;
    uint32_t frame = 0;

    GntRoom() {
        buildGntPatternTable();
        h.links.player[0].registered = true;
        h.links.player[0].body = body.get();
        h.links.lifeOrder = {{0, 1}, 1};
        h.links.enemyCatalogue = 200;
        h.links.enemyFactory = [this](uint32_t index, const QorVec3& at, const int32_t (&words)[4],
                                      uint32_t label) -> cEmWork* {
            spawns.push_back({index, at, words[0], label, frame});
            return new cEmWork(0, 0, 0, 0, label);
        };
        h.links.setCamera(QorVec3(1000, 500, 0));
        movePlayer(QorVec3(3000, 3000, 0));
    }
    ~GntRoom() override {
        h.links.player[0].body = nullptr;
        h.clearLayers();
    }
    void movePlayer(const QorVec3& p) {
        body->setPosition(p);
        h.links.player[0].position = p;
        h.links.player[0].center = QorVec3(p.x, p.y + 16, 0);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            h.step();
        }
    }
    template <class T = cGntManagerBase>
    T& place(QorWorkBase::SPtr& holder, QorWorkBase::SPtr made) {
        holder = made;
        h.addToLayer(holder.get(), 18);
        return dynamic_cast<T&>(*holder);
    }
};

TEST_F(GntRoom, AStayQueuesTheKindRunsThePatternAndALeaveStopsIt) {
    // Gnt03 (beside the leader) with pattern 9 (wait 120, position, spawn, wait 120); area of
    // 4 x 4 tiles at (1000, 500); three alive at most.
    QorWorkBase::SPtr holder;
    auto& g = place(holder, createGnt03(QorVec3(1000, 500, 0), 0xa0003, 1, 0, 0, bytes(4, 4, 3, 9), 0));
    step(3);
    EXPECT_TRUE(g.commands.empty());
    movePlayer(QorVec3(1010, 510, 0));
    step();
    // The kind command is queued in the entry frame and applied in the next; the pattern's
    // first command, a wait of 120, runs one frame later.
    ASSERT_EQ(g.commands.size(), 1u);
    EXPECT_EQ(g.commands.front().kind, cGntWork::kCmdSetKind);
    EXPECT_EQ(g.commands.front().args[0], 15u);
    EXPECT_EQ(g.commands.front().args[1], 1u);
    step();
    EXPECT_EQ(g.spawnKind, 15u);
    EXPECT_EQ(g.commands.size(), 4u);
    const uint32_t patternStart = frame + 1;
    step(125);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].index, 15u);
    EXPECT_EQ(spawns[0].option, 1);
    EXPECT_EQ(spawns[0].label, 0u);
    EXPECT_EQ(spawns[0].frame, patternStart + 120);
    // Beside the leader: within 108 of the centre and facing right, 128 right of it.
    EXPECT_EQ(spawns[0].at.x, 1128.0f);
    EXPECT_EQ(spawns[0].at.y, 526.0f);
    // The pattern repeats while the player stays.
    step(240);
    EXPECT_EQ(spawns.size(), 2u);
    // Leaving stops it; the spawned enemies stay.
    movePlayer(QorVec3(3000, 3000, 0));
    step(400);
    EXPECT_EQ(spawns.size(), 2u);
    EXPECT_EQ(h.tasksOf(10).size(), 2u);
}

TEST_F(GntRoom, ComingBackWhileTheLastStaysWaitRunsLosesOnlyTheKindCommandAndNoSpawn) {
    // Gnt03 with pattern 9 (wait 120, position, spawn, wait 120), as above.
    QorWorkBase::SPtr holder;
    auto& g = place(holder, createGnt03(QorVec3(1000, 500, 0), 0xa0003, 1, 0, 0, bytes(4, 4, 3, 9), 0));
    movePlayer(QorVec3(1010, 510, 0));
    step(2);
    const uint32_t waitEnds = frame + 1 + 120;
    step(10);
    movePlayer(QorVec3(3000, 3000, 0));
    step(70);
    movePlayer(QorVec3(1010, 510, 0));
    step();
    ASSERT_EQ(g.commands.size(), 1u);
    EXPECT_EQ(g.commands.front().kind, cGntWork::kCmdSetKind);
    // The first stay's wait runs on and, when it ends, takes the new stay's kind command away
    // unexecuted. Only the variant queues such a command, always the same one, and the first
    // stay has applied it: the new stay's pattern comes whole and spawns the same enemy.
    while (frame < waitEnds) step();
    EXPECT_EQ(g.commands.size(), 4u);
    EXPECT_TRUE(spawns.empty());
    step(121);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].index, 15u);
    EXPECT_EQ(spawns[0].option, 1);
    EXPECT_EQ(spawns[0].frame, waitEnds + 1 + 120);
}

TEST_F(GntRoom, APatternWithoutCommandsAndALiveCountOfZeroSpawnNothingAndHoldNoFrame) {
    QorWorkBase::SPtr empty, none;
    auto& g7 = place(empty, createGnt02(QorVec3(1000, 500, 0), 0xa0002, 0, 0, 0, bytes(4, 4, 3, 7), 0));
    auto& g0 = place(none, createGnt02(QorVec3(1000, 500, 0), 0xa0002, 0, 0, 0, bytes(4, 4, 0, 0), 0));
    movePlayer(QorVec3(1010, 510, 0));
    step(300);
    EXPECT_TRUE(spawns.empty());
    EXPECT_TRUE(g7.commands.empty());
    // Live count 0: the pattern stops at its first waiting command, the position.
    ASSERT_FALSE(g0.commands.empty());
    EXPECT_EQ(g0.commands.front().kind, cGntWork::kCmdSetPoint);
}

TEST_F(GntRoom, EdgePointsOfTheCrowGenerator) {
    // Region of 40 x 10 tiles from the area corner (992, 492): x 992-1632, y 492-652.
    QorWorkBase::SPtr holder;
    auto& g = place<Gnt01::cManager>(holder, createGnt01(QorVec3(1000, 500, 0), 0xa0001, 0, 0, bytes(40, 10, 0, 0),
                                                          bytes(1, 1, 1, 0), 0));
    struct Case {
        int32_t index;
        float cameraX;
        float x, y;  // 0, 0: no position
    };
    const Case cases[] = {
        {0, 1200, 1448, 620}, {1, 1200, 1448, 596}, {2, 1200, 1448, 572}, {3, 1200, 0, 0},
        {3, 1300, 1052, 620}, {5, 1300, 1052, 572}, {0, 1500, 0, 0},      {6, 1200, 0, 0},
        {-1, 1200, 0, 0},
    };
    for (const Case& c : cases) {
        h.links.setCamera(QorVec3(c.cameraX, 500, 0));
        QorVec3 out;
        g.getSpawnOffset(out, c.index);
        EXPECT_EQ(out.x, c.x) << c.index << " at " << c.cameraX;
        EXPECT_EQ(out.y, c.y) << c.index << " at " << c.cameraX;
    }
}

TEST_F(GntRoom, BesideTheLeaderAndOutsideTheScreenEdge) {
    QorWorkBase::SPtr h3, h4;
    auto& g3 = place<Gnt03::cManager>(h3, createGnt03(QorVec3(1000, 500, 0), 0xa0003, 0, 0, 0, bytes(1, 1, 1, 0), 0));
    struct Leader {
        float x;
        uint32_t direction;
        float spawnX;
    };
    // Within 108 of the centre the facing decides; beyond, the side away from the player.
    const Leader leaders[] = {{1050, 0, 1128}, {1050, 1, 872}, {1107, 1, 872}, {1108, 0, 872},
                              {893, 0, 1128}, {892, 1, 1128}};
    for (const Leader& l : leaders) {
        movePlayer(QorVec3(l.x, 400, 0));
        h.links.player[0].direction = l.direction;
        QorVec3 out;
        g3.getSpawnOffset(out, 0);
        EXPECT_EQ(out.x, l.spawnX) << l.x << " facing " << l.direction;
        EXPECT_EQ(out.y, 416.0f);
    }
    h.links.lifeOrder = {{0, 1}, 0};
    QorVec3 out(1, 1, 0);
    EXPECT_EQ(g3.getSpawnOffset(out, 0).x, 0.0f);

    // The region from the camera, its offsets subtracted: x from 1000 - 16 w, width 32 w.
    struct Region {
        uint32_t xOffsetTiles, widthTiles;
        float x;  // 0: no position
    };
    const Region regions[] = {
        {30, 60, 1240},  // 520 on each side beyond the screen: a tie gives the right
        {40, 60, 760},   // more beyond the left edge
        {10, 60, 1240},  // more beyond the right
        {10, 20, 0},     // wholly within the screen
    };
    for (const Region& r : regions) {
        place<Gnt04::cManager>(h4, createGnt04(QorVec3(1000, 500, 0), 0xa0004, 0, 0x111,
                                               bytes(r.widthTiles, 2, 0, r.xOffsetTiles), bytes(1, 1, 1, 0), 0));
        QorVec3 spot;
        auto& g4 = dynamic_cast<Gnt04::cManager&>(*h4);
        g4.getSpawnOffset(spot, 0);
        EXPECT_EQ(spot.x, r.x) << r.xOffsetTiles << " " << r.widthTiles;
        if (r.x != 0.0f) {
            EXPECT_EQ(spot.y, 500.0f);
        }
    }
}

TEST_F(GntRoom, FreePlacesOnTheScreenAndOnTheGround) {
    const QorRand saved = QorRand::game();
    QorRand::game().setState(1, 2, 3, 4);
    // A region over the whole screen: every place is well on screen and away from the player.
    movePlayer(QorVec3(1000, 470, 0));
    QorWorkBase::SPtr h2;
    auto& g2 = place<Gnt02::cManager>(h2, createGnt02(QorVec3(1000, 500, 0), 0xa0002, 0, 1, bytes(27, 15, 0, 0),
                                                       bytes(1, 1, 1, 0), 0));
    g2.updateSpawnArea();
    QorVec3 centre;
    body->getCenter(centre);
    for (int i = 0; i < 50; ++i) {
        QorVec3 p;
        g2.getSpawnOffset(p, 0);
        ASSERT_NE(p.x, 0.0f);
        EXPECT_TRUE(p.x >= 816 && p.x <= 1184 && p.y >= 412 && p.y <= 556) << p.x << ", " << p.y;
        EXPECT_TRUE(std::fabs(p.x - centre.x) >= 64 || std::fabs(p.y - centre.y) >= 64) << p.x << ", " << p.y;
    }
    // A region wholly off screen: nothing after the last draw.
    place<Gnt02::cManager>(h2, createGnt02(QorVec3(3000, 500, 0), 0xa0002, 0, 0, bytes(4, 4, 0, 0),
                                           bytes(1, 1, 1, 0), 0));
    QorVec3 none;
    EXPECT_EQ(dynamic_cast<Gnt02::cManager&>(*h2).getSpawnOffset(none, 0).x, 0.0f);

    // The ground: floor cells up to y 464 (rows top first, 16 high, the last spanning 0-16),
    // a wall 20 rows thick from x 1120 on.
    cTextMap map;
    map.legend = {{'#', {16, 1}}};
    map.blockChips = 64;
    std::vector<std::string> rows(64, std::string(128, ' '));
    for (int r = 35; r < 64; ++r) rows[r] = std::string(128, '#');
    for (int r = 15; r < 35; ++r)
        for (int c = 70; c < 128; ++c) rows[r][c] = '#';
    map.rows = rows;
    h.loadMap(map);
    movePlayer(QorVec3(2000, 3000, 0));
    QorWorkBase::SPtr h6;
    auto& g6 = place<Gnt06::cManager>(h6, createGnt06(QorVec3(900, 440, 0), 0xa0006, 3, 0, bytes(12, 6, 0, 0),
                                                       bytes(1, 1, 1, 0), 0));
    for (int i = 0; i < 30; ++i) {
        QorVec3 p;
        g6.getSpawnOffset(p, 0);
        ASSERT_NE(p.x, 0.0f);
        EXPECT_EQ(p.y, 464.0f) << p.x;
        EXPECT_LT(p.x, 1120.0f - 8.0f);
    }
    // Drawn inside the wall 20 rows thick from x 1120 on: fifteen rows up it is still inside and
    // the place is refused, every time.
    QorWorkBase::SPtr inWall;
    auto& gw = place<Gnt06::cManager>(inWall, createGnt06(QorVec3(1130, 470, 0), 0xa0006, 3, 0, bytes(2, 0, 0, 0),
                                                           bytes(1, 1, 1, 0), 0));
    QorVec3 up;
    gw.getSpawnOffset(up, 0);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_EQ(up.y, 0.0f);
    EXPECT_EQ(gw.findGroundBelow(1000, 690), 690.0f);  // more than 224 above the floor
    EXPECT_EQ(g6.findGroundBelow(1000, 680), 464.0f);
    EXPECT_TRUE(g6.isRowSolid(1000, 450));
    EXPECT_FALSE(g6.isRowSolid(1000, 470));
    QorRand::game() = saved;
}

}  // namespace
