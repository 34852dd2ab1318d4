#pragma once
// The body's attack records, one per attack-box index of its animations and of its shells'. The
// body rewrites them in place when its powers change; every shell it fires holds the block too,
// so that a shell which outlives its body still reads records that exist, and a shell whose box
// index runs past the records left from its first one reads no attack.
#include <cstdint>
#include <memory>

#include "game/framework/work/cHitWork.h"

namespace PlBase {

class cAttackRecordBlock {
public:
    using Ptr = std::shared_ptr<cAttackRecordBlock>;
    static constexpr uint32_t kCount = 26;

    HitParam::AttackEntry entries[kCount];
};

// A shell's share of the block: the records from `first` to the end.
struct AttackRecordRef {
    std::shared_ptr<const cAttackRecordBlock> block;
    uint32_t first = 0;

    uint32_t count() const { return block != nullptr && first < cAttackRecordBlock::kCount ? cAttackRecordBlock::kCount - first : 0; }
    const HitParam::AttackEntry* data() const { return count() != 0 ? &block->entries[first] : nullptr; }
    // The record at a box's index, or null past the records left.
    const HitParam::AttackEntry* at(uint32_t index) const { return index < count() ? data() + index : nullptr; }
    // Makes the records the hit block's attack table, limited to the records left.
    void bind(HitParam::cHitParams& params) const { params.setAttackTable(data(), count()); }
};

}  // namespace PlBase
