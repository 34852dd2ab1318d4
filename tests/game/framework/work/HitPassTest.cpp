/*
 * Registers six mutually overlapping blocks in a private hit world, runs the hit pass and compares
 * the attacker and target keys noted in a shared set with the pairing table.
 */
#include "game/framework/work/HitPass.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorSHitEng.h"
#include "tests/support/game/KeyedHitBlocks.h"

namespace {

using Eng = QorSHitEng;

// The six keyed blocks, all overlapping, in a hit world of their own.
class HitPassTest : public testing::Test {
protected:
    HitPassTest() {
        world.rootParams = &root;
        eng.setHitWorld(&world);
    }
    void registerAll() { keyed.registerAll(eng); }

    Eng eng;
    Eng::QorHitWorld world;
    QorObjParams root;
    cKeyedHitBlocks keyed{&root};
    std::set<std::pair<uint32_t, uint32_t>>& seen = keyed.seen;
};

TEST_F(HitPassTest, AttackersMeetExactlyTheTargetsOfTheGamesPairings) {
    registerAll();
    updateHitPass(true);
    std::set<std::pair<uint32_t, uint32_t>> expected;
    for (const cHitPairing& p : kHitPairings) expected.insert({p.attacker, p.target});
    EXPECT_EQ(expected.size(), 18u);
    EXPECT_EQ(seen, expected);

    // The registrations went with the pass.
    seen.clear();
    updateHitPass(true);
    EXPECT_TRUE(seen.empty());
}

TEST_F(HitPassTest, WithoutPairingOnlyTheRegistrationsGo) {
    registerAll();
    // This pass should leave the set empty whether or not it drops the registrations, so a second
    // pass given true is needed to tell dropped blocks from merely unpaired ones.
    updateHitPass(false);
    updateHitPass(true);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
