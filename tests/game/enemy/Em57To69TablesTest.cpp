// The start-up tables of enemies 57 to 69 and of the test enemies, read back by value: every
// label, every defence entry, every ice record and the boxes the sprinters derive from their sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/enemy/em57/cEm57Tables.h"
#include "game/enemy/em60/cEm60Tables.h"
#include "game/enemy/em64/cEm64Tables.h"
#include "game/enemy/em65/cEm65Tables.h"
#include "game/enemy/em67/cEm67Tables.h"
#include "game/enemy/em69/cEm69Tables.h"
#include "game/enemy/emdebug/cEmDebugTamsel3Tables.h"
#include "game/enemy/emdebug/cEmDebugTamselTables.h"

namespace {

// One expected label: the hash stored in a table beside the text it must have been made from. The
// hash can't be turned back into its text, so the text is kept here for the failure message, and
// `where` tells which enemy the row belongs to.
struct LabelRow {
    const char* where;
    uint32_t actual;
    const char* text;
};

// Hashing the literal text again at run time and comparing it with the stored number catches a
// misspelt label as well as a label put in the wrong field, since either gives a different hash.
TEST(Em57To69Tables, EveryLabelIsTheHashOfItsText) {
    const auto& e57 = Em57::tables();
    const auto& e60 = Em60::tables();
    const auto& e65 = Em65::tables();
    const auto& e67 = Em67::tables();
    const auto& e69 = Em69::tables();
    const auto& d1 = EmDebugTamsel::tables();
    const auto& d2 = EmDebugTamsel2::tables();
    const auto& d3 = EmDebugTamsel3::tables();
    // The texts must stay letter for letter as they are, including "atack", "scrambe" and "hahen",
    // because one changed letter changes the hash. In the paired labels of 67 and 69, index 0 is
    // the plain one and index 1 the heat one. The suffix is not simply appended each time:
    // "punch_safe" pairs with "punch_heat_safe". Enemies 67 and 69 use "frozen0" for both freezing
    // and blinking, where the others have a second label. For enemy 65 one variant stands in for
    // each motion: stay 2, dash 0 and jump 1.
    const std::vector<LabelRow> rows = {
        {"57", e57.stay, "stay"}, {"57", e57.attackStandby, "attack_standby"}, {"57", e57.attack, "attack"},
        {"57", e57.attackEnd, "attack_end"}, {"57", e57.dead, "dead"}, {"57", e57.groundShell, "groundshell"},
        {"57", e57.debris[0], "hahen1"}, {"57", e57.debris[1], "hahen2"}, {"57", e57.debris[2], "hahen3"},
        {"57", e57.debris[3], "hahen4"}, {"57", e57.debris[4], "hahen5"}, {"57", e57.debris[5], "hahen6"},
        {"57", e57.debris[6], "hahen7"}, {"57", e57.freeze.freezeLabel, "frozen0"},
        {"57", e57.freeze.blinkLabel, "frozen1"},
        {"60", e60.stay, "stay"}, {"60", e60.shotCharge, "shot_charge"}, {"60", e60.shell, "shell"},
        {"60", e60.shellEnd, "shell_end"}, {"60", e60.shot, "shot"}, {"60", e60.puff.startAnim, "deadeff_blood"},
        {"60", e60.freeze.freezeLabel, "frozen0"}, {"60", e60.freeze.blinkLabel, "frozen1"},
        {"64", Em64::tables().freeze.freezeLabel, "frozen0"}, {"64", Em64::tables().freeze.blinkLabel, "frozen1"},
        {"65", e65.appear, "appear"}, {"65", e65.stay, "stay"}, {"65", e65.dash, "dash"}, {"65", e65.jump, "jump"},
        {"65", e65.shell, "shell"}, {"65", e65.shellEnd, "shell_end"},
        {"65", e65.stayFreeze[2].freezeLabel, "frozen_stay0"}, {"65", e65.stayFreeze[2].blinkLabel, "frozen_stay1"},
        {"65", e65.dashFreeze[0].freezeLabel, "frozen_dash0"}, {"65", e65.dashFreeze[0].blinkLabel, "frozen_dash1"},
        {"65", e65.jumpFreeze[1].freezeLabel, "frozen_jump0"}, {"65", e65.jumpFreeze[1].blinkLabel, "frozen_jump1"},
        {"67", e67.stay[0], "stay"}, {"67", e67.stay[1], "stay_heat"}, {"67", e67.fall[0], "fall"},
        {"67", e67.fall[1], "fall_heat"}, {"67", e67.landing[0], "landing"}, {"67", e67.landing[1], "landing_heat"},
        {"67", e67.walk[0], "walk"}, {"67", e67.walk[1], "walk_heat"}, {"67", e67.quickWalk[0], "quickwalk"},
        {"67", e67.quickWalk[1], "quickwalk_heat"}, {"67", e67.dash[0], "dash"}, {"67", e67.dash[1], "dash_heat"},
        {"67", e67.punch[0], "punch"}, {"67", e67.punch[1], "punch_heat"}, {"67", e67.punchSafe[0], "punch_safe"},
        {"67", e67.punchSafe[1], "punch_heat_safe"}, {"67", e67.backDash[0], "backdash"},
        {"67", e67.backDash[1], "backdash_heat"}, {"67", e67.backDashEnd[0], "backdashend"},
        {"67", e67.backDashEnd[1], "backdashend_heat"}, {"67", e67.scrambe, "scrambe"}, {"67", e67.heat, "heat"},
        {"67", e67.heatEnd, "heat_end"}, {"67", e67.dead, "dead"}, {"67", e67.debris[0], "dead_hahen1"},
        {"67", e67.debris[1], "dead_hahen2"}, {"67", e67.debris[2], "dead_hahen3"},
        {"67", e67.debris[3], "dead_hahen4"}, {"67", e67.debris[4], "dead_hahen5"},
        {"67", e67.debris[5], "dead_hahen6"}, {"67", e67.freeze.freezeLabel, "frozen0"},
        {"67", e67.freeze.blinkLabel, "frozen0"},
        {"69", e69.stay[0], "stay"}, {"69", e69.stay[1], "stay_heat"}, {"69", e69.walk[0], "walk"},
        {"69", e69.walk[1], "walk_heat"}, {"69", e69.backWalk[0], "backwalk"},
        {"69", e69.backWalk[1], "backwalk_heat"}, {"69", e69.shot[0], "shot"}, {"69", e69.shot[1], "shot_heat"},
        {"69", e69.heatEnd, "heat_end"}, {"69", e69.shell, "shell"}, {"69", e69.shellEnd, "shell_end"},
        {"69", e69.groundFire, "ground_fire"}, {"69", e69.groundFireEnd, "ground_fireend"},
        {"69", e69.airFire, "air_fire"}, {"69", e69.airFireEnd, "air_fireend"},
        {"69", e69.freeze.freezeLabel, "frozen0"}, {"69", e69.freeze.blinkLabel, "frozen0"},
        {"T1", d1.stay, "stay"}, {"T1", d1.walk0, "walk0"}, {"T1", d1.walk1, "walk1"},
        {"T1", d1.freeze.freezeLabel, "frozen0"}, {"T1", d1.freeze.blinkLabel, "frozen1"},
        {"T2", d2.stay, "stay"}, {"T2", d2.walk0, "walk0"}, {"T2", d2.walk1, "walk1"},
        {"T2", d2.atackStart, "atack_start"}, {"T2", d2.atack, "atack"}, {"T2", d2.atackEnd, "atack_end"},
        {"T2", d2.freeze.freezeLabel, "frozen0"}, {"T2", d2.freeze.blinkLabel, "frozen1"},
        {"T3", d3.appearLoop, "appear_loop"}, {"T3", d3.appear, "appear"}, {"T3", d3.stay0, "stay0"},
        {"T3", d3.stay1, "stay1"}, {"T3", d3.fat, "fat"}, {"T3", d3.hitStaop, "hitstaop"},
        {"T3", d3.dead0, "dead0"}, {"T3", d3.dead1, "dead1"}, {"T3", d3.debris[0], "fragment0"},
        {"T3", d3.debris[1], "fragment1"}, {"T3", d3.debris[2], "fragment2"},
        {"T3", d3.normalFreeze.freezeLabel, "frozen0"}, {"T3", d3.normalFreeze.blinkLabel, "frozen1"},
        {"T3", d3.damagedFreeze.freezeLabel, "frozen2"}, {"T3", d3.damagedFreeze.blinkLabel, "frozen3"},
        {"T3", d3.bombM, "bomb_M"}, {"T3", d3.bombL, "bomb_L"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists all the
    // wrong labels.
    for (const LabelRow& row : rows) {
        EXPECT_EQ(row.actual, hashName(row.text)) << row.where << " " << row.text;
    }
}

// The expected contents of one defence entry. The rows below fill it by position, so the order of
// these members must match them: three resistances, weakness, flags, freeze time, hit stop.
struct DefenceRow {
    const char* where;
    // Points into the enemy's own table and is not owned here. This relies on tables() handing out
    // a reference to an object that outlives the test.
    const HitParam::DefenceEntry* entry;
    float resistance[3];
    float weakness;
    uint32_t flags;
    float freezeTime;
    float hitStop;
};

TEST(Em57To69Tables, EveryDefenceEntryReadsBack) {
    // Flags of 12 do not by themselves mean an entry that can't be frozen. "67 1" has 12 with a
    // third resistance of 0 and a freeze time of 0, while "T1 1" has 12 with resistance 1
    // throughout, freeze time 1 and hit stop 0.
    const DefenceRow rows[] = {
        {"57", &Em57::tables().defence, {1, 1, 1}, 1, 0, 1, 1},
        {"57 blast", &Em57::tables().groundShellDefence, {1, 1, 1}, 1, 0, 1, 0},
        {"60", &Em60::tables().defence, {1, 1, 1}, 1, 0, 1, 1},
        {"60 shot", &Em60::tables().shellDefence, {1, 1, 1}, 1, 0, 0, 0},
        {"64", &Em64::tables().defence, {1, 1, 1}, 1, 0, 1, 1},
        {"65", &Em65::tables().defence, {1, 1, 1}, 1, 0, 1, 1},
        {"67 0", &Em67::tables().defence[0], {1, 1, 1}, 1, 0, 1, 1},
        // The heat boxes take nothing from freezing attacks and are never frozen.
        {"67 1", &Em67::tables().defence[1], {1, 1, 0}, 1, 12, 0, 1},
        {"69 0", &Em69::tables().defence[0], {1, 1, 1}, 1, 0, 1, 1},
        {"69 1", &Em69::tables().defence[1], {1, 1, 0}, 1, 12, 0, 1},
        {"69 fire", &Em69::tables().shellDefence, {1, 1, 1}, 1, 0, 1, 1},
        {"T1 0", &EmDebugTamsel::tables().defence[0], {1, 1, 1}, 1, 0, 1, 1},
        {"T1 1", &EmDebugTamsel::tables().defence[1], {1, 1, 1}, 1, 12, 1, 0},
        {"T2 1", &EmDebugTamsel2::tables().defence[1], {1, 1, 1}, 1, 12, 1, 0},
        {"T3", &EmDebugTamsel3::tables().defence, {1, 1, 1}, 1, 0, 1, 1},
    };
    for (const DefenceRow& row : rows) {
        // The checks below print only values, so the trace adds the row's name to any failure.
        SCOPED_TRACE(row.where);
        // Zero is shared by all the listed entries, which is why it is written here and has no
        // column in the row.
        EXPECT_EQ(row.entry->defence, 0.0f);
        // Compared one by one because EXPECT_EQ on two plain arrays would compare their addresses,
        // not their contents.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(row.entry->resistance[i], row.resistance[i]);
        }
        EXPECT_EQ(row.entry->weakness, row.weakness);
        EXPECT_EQ(row.entry->flags, row.flags);
        // Exact comparison of floats is sound here, as the expected values are 0 and 1, which a
        // float holds without rounding.
        EXPECT_EQ(row.entry->freezeTime, row.freezeTime);
        EXPECT_EQ(row.entry->hitStopFactor, row.hitStop);
    }
}

// The expected ice of one enemy state. The box is held by value, while the entry is a pointer into
// the enemy's table.
struct IceRow {
    const char* where;
    const cHitWork::FreezeSpriteEntry* entry;
    cHitWork::FreezeBox box;
    uint32_t flags;
    uint8_t solid;
};

TEST(Em57To69Tables, EveryIceRecordHasItsBoxFlagsAndSolidity) {
    const auto& e65 = Em65::tables();
    // The second number of a box can't be worked out from its size. For 57 it is half the fourth,
    // 32 for 64, and likewise for 65, 67, 69, T1 and T2; but 64 has 0 for 16, and the two T3 rows
    // have the full 16 and 32. Variant c of enemy 65 also changes with its motion: its jump box is
    // 24 where stay and dash have 40.
    const IceRow rows[] = {
        {"57", &Em57::tables().freeze, {0, 32, 80, 64}, 0x01010010u, 1},
        // The larva's ice floats in open air: no box, nothing to stand on.
        {"60", &Em60::tables().freeze, {0, 0, 0, 0}, 0x01000000u, 0},
        {"64", &Em64::tables().freeze, {0, 0, 16, 16}, 0x01010010u, 1},
        {"65a stay", &e65.stayFreeze[0], {0, 12, 48, 24}, 0x01010010u, 1},
        {"65b dash", &e65.dashFreeze[1], {0, 12, 48, 24}, 0x01010010u, 1},
        {"65b jump", &e65.jumpFreeze[1], {0, 12, 48, 24}, 0x01010010u, 1},
        {"65c stay", &e65.stayFreeze[2], {0, 20, 24, 40}, 0x01010010u, 1},
        {"65c dash", &e65.dashFreeze[2], {0, 20, 24, 40}, 0x01010010u, 1},
        {"65c jump", &e65.jumpFreeze[2], {0, 12, 24, 24}, 0x01010010u, 1},
        {"67", &Em67::tables().freeze, {0, 24, 32, 48}, 0x01010010u, 1},
        {"69", &Em69::tables().freeze, {0, 24, 32, 48}, 0x01010010u, 1},
        {"T1", &EmDebugTamsel::tables().freeze, {0, 16, 16, 32}, 0x01010010u, 1},
        {"T2", &EmDebugTamsel2::tables().freeze, {0, 16, 16, 32}, 0x01010010u, 1},
        {"T3", &EmDebugTamsel3::tables().normalFreeze, {0, 16, 16, 16}, 0x01010010u, 1},
        {"T3 swollen", &EmDebugTamsel3::tables().damagedFreeze, {0, 32, 32, 32}, 0x01010010u, 1},
    };
    for (const IceRow& row : rows) {
        SCOPED_TRACE(row.where);
        // These two must hold before the first box is read, so they are ASSERTs: a failure leaves
        // the whole test, and the rows after it go unchecked. The larva passes too, since its
        // record still has one box, with all four numbers 0.
        ASSERT_EQ(row.entry->freezeBoxCount, 1u);
        ASSERT_NE(row.entry->freezeBoxes, nullptr);
        const cHitWork::FreezeBox& b = row.entry->freezeBoxes[0];
        EXPECT_EQ(b.x, row.box.x);
        EXPECT_EQ(b.y, row.box.y);
        EXPECT_EQ(b.width, row.box.width);
        EXPECT_EQ(b.height, row.box.height);
        // The same for all the listed records, so it has no column.
        EXPECT_EQ(row.entry->partKey, 0u);
        EXPECT_EQ(row.entry->solidFlags, row.flags);
        EXPECT_EQ(row.entry->makeSolid, row.solid);
    }
}

// Ties the derived numbers to the sizes, so changing a sprinter's size without its centre offset
// fails here.
TEST(Em57To69Tables, TheSprintersCentreAndBodyFollowTheirSizes) {
    const auto& t = Em65::tables();
    // Width, then height, for variants a, b and c. The first two are equal.
    const float sizes[3][2] = {{48, 24}, {48, 24}, {24, 40}};
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(t.centreOffset[v].x, 0.0f);
        // Half the height: 24 gives 12 for the first two variants, and 40 gives 20 for the third.
        EXPECT_EQ(t.centreOffset[v].y, sizes[v][1] / 2.0f);
        // Stays -0.5 whatever the height, unlike the centre offset, which grows with it.
        EXPECT_EQ(t.body[v].anchorY, -0.5f);
        EXPECT_EQ(t.body[v].width, sizes[v][0]);
        EXPECT_EQ(t.body[v].height, sizes[v][1]);
        // The probe counts and the skip mask don't depend on the size either: the 24 by 40 body
        // has the same 2 by 2 as the 48 by 24 ones.
        EXPECT_EQ(t.body[v].probeColumns, 2);
        EXPECT_EQ(t.body[v].probeRows, 2);
        EXPECT_EQ(t.body[v].skipMask, 0u);
    }
}

// The expected values are written out, not taken from a freshly made cEshStdParam, so a change to
// the defaults themselves also shows up here. The start label is checked with the other labels
// above, as "deadeff_blood".
TEST(Em57To69Tables, TheLarvasPuffIsTheDefaultDescriptionWithItsSpriteAndStartLabel) {
    const cEshStdParam& puff = Em60::tables().puff;
    // STREQ compares the characters; EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(puff.osbName, "EffCmm.osb");
    EXPECT_EQ(puff.renderPass, 16);
    // The move and end labels stay 0, leaving the start label as the one animation named.
    EXPECT_EQ(puff.moveAnim, 0u);
    EXPECT_EQ(puff.endAnim, 0u);
    EXPECT_EQ(puff.action, 0);
    EXPECT_EQ(puff.lifeTime, 120.0f);
    // The puff has neither a life record nor an attack record, so code that reads these pointers
    // from a description must allow for null.
    EXPECT_EQ(puff.lifeRecord, nullptr);
    EXPECT_EQ(puff.attackRecord, nullptr);
    EXPECT_EQ(puff.hitEffectCategory, cEshStdParam::kNoEffect);
}

}  // namespace
