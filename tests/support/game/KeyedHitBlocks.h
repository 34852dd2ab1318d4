#pragma once
// Six hit blocks for the tests of the hit pass, one per key 1 to 6, each attacking and
// damageable with one box of 16 by 16 on the node given, so that all of them overlap. Each
// contact in which a block attacks is noted as the pair (its key, the target's key).
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorSHitEng.h"

class cKeyedHitBlocks {
public:
    using Eng = QorSHitEng;
    static constexpr uint32_t kFirstKey = 1;
    static constexpr uint32_t kLastKey = 6;

    explicit cKeyedHitBlocks(QorObjParams* parent) {
        node.parent = parent;
        for (uint32_t key = kFirstKey; key <= kLastKey; ++key) {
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
    cKeyedHitBlocks(const cKeyedHitBlocks&) = delete;
    cKeyedHitBlocks& operator=(const cKeyedHitBlocks&) = delete;

    // Registers every block for the next pass, as works do each frame.
    void registerAll(Eng& eng) {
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

    QorObjParams node;
    Eng::QorHitBox box{0, 0, 16, 16, 1};
    std::vector<QorObject::SPtr> owners;
    std::vector<Eng::QorHitParams::SPtr> blocks;
    std::set<std::pair<uint32_t, uint32_t>> seen;
};
