#include "game/framework/work/HitPass.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorSHitEng.h"

namespace {

using Eng = QorSHitEng;

// One block per key 1 to 6, each attacking and damageable with the same box, all overlapping.
class HitPassTest : public testing::Test {
protected:
    HitPassTest() {
        world.rootParams = &root;
        eng.setHitWorld(&world);
        node.parent = &root;
        for (uint32_t key = 1; key <= 6; ++key) {
            owners.emplace_back(new QorObject());
            Eng::QorHitParams::SPtr block(new Eng::QorHitParams(owners.back().get()));
            block->attackKey = key;
            block->damageKey = key;
            block->callback = [this](Eng::QorHitParams& self, Eng::ContactMap& contacts) {
                for (const auto& [flags, list] : contacts) {
                    for (const Eng::QorContact& c : list) {
                        if ((c.flags & Eng::kContactAttacker) != 0) seen.insert({self.attackKey, c.other->damageKey});
                    }
                }
            };
            blocks.push_back(block);
        }
    }
    void registerAll() {
        for (const Eng::QorHitParams::SPtr& block : blocks) {
            for (auto* entries : {&block->attackEntries, &block->damageEntries}) {
                entries->clear();
                Eng::QorHitEntry& e = entries->emplace_back();
                e.params = &node;
                e.boxes = &box;
                e.boxCount = 1;
            }
            eng.registerParams(*block);
        }
    }

    Eng eng;
    Eng::QorHitWorld world;
    QorObjParams root;
    QorObjParams node;
    Eng::QorHitBox box{0, 0, 16, 16, 1};
    std::vector<QorObject::SPtr> owners;
    std::vector<Eng::QorHitParams::SPtr> blocks;
    std::set<std::pair<uint32_t, uint32_t>> seen;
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
    updateHitPass(false);
    updateHitPass(true);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
