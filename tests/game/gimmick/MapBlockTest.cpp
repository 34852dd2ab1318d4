/*
 * Tests two gimmicks on a lifts harness: Gmk06 blocks, which erase chips of the map when they are
 * hit, and Gmk14 fixtures, which flinch, freeze and break. The block tests load a small chip map,
 * place a block over it, step once to make it hittable, hit it, then read back chips, bursts and
 * end requests. The fixture tests register animation labels first and follow the current label
 * through hits and steps. Requested items are caught by a link installed over the harness's own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/work/cPshWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/stage/Gmk06.h"
#include "game/gimmick/stage/Gmk14.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using gimmicktest::cLiftsHarness;

// Passed to hit() between the kind and the position, with kind 0 as well as with kFreezeKind.
constexpr uint32_t kPiercing = 0x08;

// A 3 by 3 square of chips at columns 2-4, rows 1-3: chip 20 everywhere but the centre, which
// holds chip 5 (in no table).
class MapBlockTest : public testing::Test, public cLiftsHarness {
protected:
    MapBlockTest() {
        cTextMap map;
        // The strings run from the top row down, so the last, empty one is row 0 and the chips
        // fill rows 3, 2 and 1.
        map.rows = {"  ttt   ", "  txt   ", "  ttt   ", "        "};
        map.legend['t'] = cMapChip{0, 0, 20};
        map.legend['x'] = cMapChip{0, 0, 5};
        scroll = h.loadMap(map);
    }
    // The position is the lower left corner of the rectangle: x 32 / 16 is column 2 and y 16 / 16
    // is row 1, where the square of chips begins. The size is a choice of rectangle and not a
    // length: 6 gives 3 by 3, 2 gives 2 by 1.
    Gmk06::cGmk06* block(uint32_t group, int32_t size) {
        return place(new Gmk06::cGmk06(QorVec3(32, 16, 0), group, size, 0, 0, 0));
    }
    QorScroll* scroll = nullptr;
};

TEST_F(MapBlockTest, TheBlockErasesTheTableChipsOfItsRectangleWithABurstOfFivePiecesEach) {
    ASSERT_NE(scroll, nullptr);
    Gmk06::cGmk06* b = block(4, 6);
    EXPECT_EQ(b->width(), 3u);
    EXPECT_EQ(b->height(), 3u);
    h.step();
    EXPECT_NE(b->hits().flags & cHitWork::kHitActive, 0);
    hit(*b, 0, 0, QorVec3(0, 16, 0));
    // Eight of the nine chips are in group 4's table and the centre's 5 is not, so there are 8
    // managers and 8 x 5 = 40 pieces.
    EXPECT_EQ(worksOf<Gmk06::cGmk06PieceManager>(16).size(), 8u);
    EXPECT_EQ(pieces(), 40u);
    for (int column = 2; column <= 4; ++column) {
        for (int row = 1; row <= 3; ++row) {
            // An erased chip reads 0; the centre must keep its 5.
            EXPECT_EQ(scroll->getChip(0, column, row), column == 3 && row == 2 ? 5u : 0u) << column << " " << row;
        }
    }
    // The broken block stays on as a work that can no longer be hit. The 130 steps further down
    // are enough for the bursts to finish and the end request to follow.
    h.step();
    EXPECT_EQ(b->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(b->endRequested, 0);  // it waits for its last burst
    h.step(130);
    EXPECT_NE(b->endRequested, 0);
    EXPECT_NE(b->workFlags & 1u, 0u);
    // Placed again, the broken block does not appear.
    cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData());
    record->defeated = 1;
    // Built with the same numbers as the first block but given a record marked defeated:
    // onSpawnFromSet answers false and the end is requested without a step.
    Gmk06::cGmk06::SPtr again(new Gmk06::cGmk06(QorVec3(32, 16, 0), 4, 6, 0, 0, 0));
    again->setSetLayerCtrl(record);
    EXPECT_FALSE(again->onSpawnFromSet(false, 0));
    EXPECT_NE(again->endRequested, 0);
}

TEST_F(MapBlockTest, NineTableChipsMakeNineBurstsOfFivePieces) {
    scroll->setChip(0, 3, 2, 20);  // the centre joins the table
    Gmk06::cGmk06* b = block(4, 6);
    h.step();
    hit(*b, 0, 0, QorVec3(0, 16, 0));
    EXPECT_EQ(worksOf<Gmk06::cGmk06PieceManager>(16).size(), 9u);
    EXPECT_EQ(pieces(), 45u);
    for (int column = 2; column <= 4; ++column) {
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(scroll->getChip(0, column, row), 0u) << column << " " << row;
    }
}

TEST_F(MapBlockTest, GroupsWithoutTheChipEraseNothingAndSizesPastTheTableAreOneCell) {
    struct Case {
        uint32_t group;
        int32_t size;
        uint32_t width, height;
        const char* label;
    };
    // Chip 20 is in no table of group 6 (32-62), and group 9 has none.
    for (const Case& c : {Case{6, 2, 2, 1, "Block_C"}, Case{9, 9, 1, 1, "Block_A"}}) {
        SCOPED_TRACE(c.group);
        // Both cases stand on the same cells. The first changes no chip and has asked to end by
        // its last step, so the second meets the map as it was loaded.
        Gmk06::cGmk06* b = block(c.group, c.size);
        EXPECT_EQ(b->width(), c.width);
        EXPECT_EQ(b->height(), c.height);
        EXPECT_EQ(b->getObjSeqLabel(0), hashName(c.label));
        h.step();
        hit(*b, 0, 0, QorVec3(0, 16, 0));
        EXPECT_EQ(bursts(), 0u);
        EXPECT_EQ(scroll->getChip(0, 2, 1), 20u);
        // With no burst to wait for, one step after the hit is enough for the end request.
        h.step();
        EXPECT_NE(b->endRequested, 0);
    }
}

// Reads the tables without a map. A null result means that the chip is not in the group's table.
// An entry carries a replacement chip and a piece set; for chip 62, the last of group 6, the
// replacement is 0, the value an erased cell holds.
TEST(MapBlockTables, RewritesAndPieceSets) {
    EXPECT_EQ(Gmk06::findRewrite(1, 31), nullptr);
    EXPECT_EQ(Gmk06::findRewrite(1, 44)->pieceSet, 2u);
    EXPECT_EQ(Gmk06::findRewrite(3, 16)->pieceSet, 1u);
    EXPECT_EQ(Gmk06::findRewrite(6, 62)->replacement, 0u);
    EXPECT_EQ(Gmk06::findRewrite(8, 19), nullptr);
}

TEST_F(MapBlockTest, OnlyAllowedAttackersBreakTheBlockAndFreezingNeverFreezesIt) {
    Gmk06::cGmk06* b = block(4, 0);
    DamageInfo info;
    EXPECT_TRUE(b->canTakeDamage(info));  // no attacker: map damage
    cPshWork::SPtr shell(new cPshWork(0, 0, 0, 0, false, 3));
    info.other = shell.get();
    EXPECT_FALSE(b->canTakeDamage(info));
    // The same shell is refused with the hitRule it was built with and let through with 1, so the
    // rule decides and not the type of the attacker.
    shell->hitRule = 1;
    EXPECT_TRUE(b->canTakeDamage(info));
    struct Case {
        uint32_t action;
        uint32_t character;
        bool breaks;
    };
    // The answer needs both numbers: action 14 breaks the block for character 1 but not for
    // character 0. Its neighbours 12, 13, 15 and 16 are refused for character 1, so 14 is a single
    // value and not part of a range.
    const Case cases[] = {{3, 0, true}, {12, 1, false}, {13, 1, false}, {15, 1, false}, {16, 1, false},
                          {14, 0, false}, {14, 1, true}};
    PlBase::cBody& body0 = player(0, QorVec3(0, 0, 0));
    info.other = &body0;
    for (const Case& c : cases) {
        // The character is set on the slot and the action on the body, so both must be in place
        // before the question is asked.
        slot.setPlayer(0, c.character);
        body0.actionId = c.action;
        EXPECT_EQ(b->canTakeDamage(info), c.breaks) << c.action << " " << c.character;
    }
    cGmkWork::SPtr saw(new cGmkWork(0, 0, 0, 0, 0, 3));
    info.other = saw.get();
    EXPECT_TRUE(b->canTakeDamage(info));
    // A gimmick as attacker is judged by its subKind: the one it was built with passes, 40 does
    // not.
    saw->subKind = 40;
    EXPECT_FALSE(b->canTakeDamage(info));
    // Without this step the block might not be hittable yet and would stay unfrozen for the wrong
    // reason.
    h.step();
    hit(*b, kFreezeKind, kPiercing, QorVec3(0, 16, 0));
    EXPECT_FALSE(b->isFrozen());
}

class FixtureTest : public testing::Test, public cLiftsHarness {
protected:
    FixtureTest() {
        std::vector<std::string> names;
        for (const char* shape : {"Side", "UpSide", "Up", "Down", "DownSide"}) {
            for (const char* form : {"", "_stomp", "_frozen1", "_frozen0"}) {
                names.push_back(std::string(shape) + form);
                names.push_back(std::string(shape) + "_2cell" + form);
            }
        }
        // Added beside the regular Side_2cell_frozen1 from the loop, so both spellings exist and a
        // test can tell which one the fixture asks for.
        names.push_back("Side_2cll_frozen1");
        labels("Set014_01.osb", names, 6.0f);
    }
    std::vector<uint32_t> items;
    // The kinds of the items asked for, none made; the weapon shells stay the harness's.
    struct cItemKinds final : cPlayerWorkLinks {
        explicit cItemKinds(std::vector<uint32_t>& kinds) : items(kinds) {}
        QorWorkBase* createItem(const QorVec3&, uint32_t kind) override {
            items.push_back(kind);
            return nullptr;
        }
        cPshWork* createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                    uint32_t character, int32_t word0, int32_t word1, int32_t flag) override {
            return below.createPlayerShell(owner, position, directionFlags, character, word0, word1, flag);
        }
        std::vector<uint32_t>& items;
        // Members are set up in the order written, so this takes the link in force before install
        // puts the new object in its place. The other way round it would refer to this object, and
        // createPlayerShell would call itself without end.
        cPlayerWorkLinks& below = cWorkLinks::playerWorks();
        cLinkInstall<cPlayerWorkLinks> install{*this};
    } itemKinds{items};
};

TEST_F(FixtureTest, AMirroredTwoCellFixtureFlinchesAtHitsButNotAtPureFreezing) {
    // The variants used here fit five shapes followed by their mirrored copies: 0 is Side, 4 is
    // DownSide, and 7 = 5 + 2 is Up with direction bit 0 set.
    Gmk14::cGmk14* fixture = place(new Gmk14::cGmk14(QorVec3(100, 32, 0), 7, 1, 0, 0, 0));
    h.step();
    EXPECT_EQ(fixture->getObjSeqLabel(0), hashName("Up_2cell"));
    EXPECT_NE(fixture->movement().directionFlags & 1u, 0u);
    EXPECT_EQ(fixture->getObjSeq(0)->renderPass, 14u);
    hit(*fixture, 0, kPiercing, QorVec3(80, 40, 0));
    h.step();
    EXPECT_EQ(fixture->getObjSeqLabel(0), hashName("Up_2cell_stomp"));
    // The hit shows only as a flinch; it costs no life.
    EXPECT_EQ(fixture->getHitParams()->life, 1.0f);
    h.step(8);
    EXPECT_EQ(fixture->getObjSeqLabel(0), hashName("Up_2cell"));
    // A pure freezing hit freezes without a flinch, in the two-cell ice block.
    hit(*fixture, kFreezeKind, kPiercing, QorVec3(80, 40, 0));
    h.step();
    EXPECT_TRUE(fixture->isFrozen());
    EXPECT_EQ(gimmicktest::iceFlagsOf(*fixture), 0x01010010u);
    EXPECT_FALSE(fixture->isStomping());
    EXPECT_EQ(fixture->getObjSeqLabel(0), hashName("Up_2cell_frozen1"));
    ASSERT_NE(fixture->freezing().sprites, nullptr);
    EXPECT_EQ(fixture->freezing().sprites->freezeBoxes->width, 32.0f);
    EXPECT_EQ(fixture->freezing().sprites->freezeBoxes->height, 32.0f);
    // Broken while frozen: item 0, gone for good.
    hit(*fixture, 0, kPiercing, QorVec3(80, 40, 0));
    h.step();
    // Compares the whole list, so a second request would fail here as much as a wrong kind.
    EXPECT_EQ(items, std::vector<uint32_t>{0});
    EXPECT_NE(fixture->endRequested, 0);
    EXPECT_NE(fixture->workFlags & 1u, 0u);
}

TEST_F(FixtureTest, TheFirstTwoCellRowKeepsItsSpellingAndVariantsPastNineNeverAppear) {
    Gmk14::cGmk14* side = place(new Gmk14::cGmk14(QorVec3(100, 32, 0), 0, 1, 1, 0, 0));
    EXPECT_EQ(side->freezing().sprites->freezeLabel, hashName("Side_2cll_frozen1"));
    EXPECT_EQ(side->freezing().sprites->blinkLabel, hashName("Side_2cell_frozen0"));
    EXPECT_EQ(side->getObjSeq(0)->renderPass, 8u);
    EXPECT_EQ(side->movement().directionFlags & 1u, 0u);
    Gmk14::cGmk14* small = place(new Gmk14::cGmk14(QorVec3(100, 32, 0), 4, 0, 0, 0, 0));
    EXPECT_EQ(small->freezing().sprites->freezeBoxes->height, 16.0f);
    EXPECT_EQ(small->freezing().sprites->freezeLabel, hashName("DownSide_frozen1"));
    // Variants run from 0 to 9; with 10 the end is already requested when place() returns.
    Gmk14::cGmk14* unknown = place(new Gmk14::cGmk14(QorVec3(100, 32, 0), 10, 0, 0, 0, 0));
    EXPECT_NE(unknown->endRequested, 0);
}

}  // namespace
