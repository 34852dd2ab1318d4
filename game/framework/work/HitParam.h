#pragma once
// The hit block of a hit work and the tables it hits with: attack and defence entries, the life
// record and the drop table.
#include <cstdint>

#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSharedPointer.h"

namespace HitParam {

struct LifeRecord {
    float maxLife = 0.0f;
    uint32_t score = 0;  // for defeating the work
};

struct AttackEntry {
    // Bits of the kind: kinds 0-2 meet the defence's resistances; kind 3 its weakness.
    static constexpr uint32_t kResistedKinds = 3;
    static constexpr uint32_t kKindGuardBreak = 0x1;  // breaks a front or back guard, not a total one
    static constexpr uint32_t kKindFreeze = 0x4;
    static constexpr uint32_t kKindWeakness = 0x8;
    // Bits of the flags.
    static constexpr uint32_t kHitsUndamageable = 0x02;  // also hits a work that takes no damage
    static constexpr uint32_t kUnguardable = 0x04;
    static constexpr uint32_t kPiercing = 0x08;
    static constexpr uint32_t kMissesFrozen = 0x10;
    static constexpr uint32_t kMultiHit = 0x20;     // hits again while the contact lasts
    static constexpr uint32_t kContactOnly = 0x40;  // only tells the attacker of the contact
    static constexpr uint32_t kCopied = 0x80;       // carried into the records' attack flag

    float power[3] = {0.0f, 0.0f, 0.0f};  // first, second, third and later hits
    uint32_t kind = 0;
    uint32_t flags = 0;
    float hitStop = 0.0f;  // frames
};

struct DefenceEntry {
    // Bits of the flags: guards facing the attacker or turned away (all: even from a guard
    // break), and immunities that only piercing or freezing attacks pass.
    static constexpr uint32_t kGuardFront = 0x01;
    static constexpr uint32_t kGuardBack = 0x02;
    static constexpr uint32_t kGuardFrontAll = 0x04;
    static constexpr uint32_t kGuardBackAll = 0x08;
    static constexpr uint32_t kImmuneUnlessPiercing = 0x10;
    static constexpr uint32_t kImmuneUnlessFreeze = 0x20;

    float defence = 0.0f;
    float resistance[3] = {1.0f, 1.0f, 1.0f};
    float weakness = 0.0f;  // 1.0: weak to attack-kind bit 3
    uint32_t flags = 0;
    float freezeTime = 0.0f;  // units of 600 frames
    float hitStopFactor = 1.0f;
};

// A drop table ends at kind 0xffffffff or chance 0.
struct DropEntry {
    uint32_t kind = 0xffffffffu;
    uint32_t chance = 0;  // percent
};

// The hit block of a hit work: the engine's block plus the tables and life it hits with. The
// tables belong to the class that sets them; the block only points to them.
class cHitParams : public QorSHitEng::QorHitParams {
public:
    using SPtr = QorTSharedPointer<cHitParams>;
    explicit cHitParams(QorObject* owner) : QorSHitEng::QorHitParams(owner) {}

    // Box words index the tables with 4 bits but come from data, so the tables carry their
    // length: an attack index past it reads as an all-zero entry, a defence index past it as
    // no defence table.
    template <uint32_t N>
    void setAttackTable(const AttackEntry (&table)[N]) { setAttackTable(table, N); }
    void setAttackTable(const AttackEntry* table, uint32_t count) {
        attackTable = table;
        attackCount = table != nullptr ? count : 0;
    }
    template <uint32_t N>
    void setDefenceTable(const DefenceEntry (&table)[N]) { setDefenceTable(table, N); }
    void setDefenceTable(const DefenceEntry* table, uint32_t count) {
        defenceTable = table;
        defenceCount = table != nullptr ? count : 0;
    }
    // The entry at index, or null past the table's end (or without a table).
    const AttackEntry* findAttackEntry(uint32_t index) const {
        return index < attackCount ? &attackTable[index] : nullptr;
    }
    const DefenceEntry* findDefenceEntry(uint32_t index) const {
        return index < defenceCount ? &defenceTable[index] : nullptr;
    }

    const LifeRecord* lifeRecord = nullptr;
    const AttackEntry* attackTable = nullptr;   // up to 16 entries
    const DefenceEntry* defenceTable = nullptr; // up to 16 entries
    const DropEntry* dropTable = nullptr;       // null: the built-in drop rule
    float life = 0.0f;
    float attackScale = 1.0f;
    float damageScale = 1.0f;
    uint32_t attackCount = 0;
    uint32_t defenceCount = 0;
};

// The damage of one hit: attack entry a of the attacker's block against defence entry d of the
// target's, for the attack source's hit count in the current combo.
float computeDamage(const cHitParams& attacker, uint32_t a, float minimum, const cHitParams& target, uint32_t d,
                    uint32_t hitCount);

}  // namespace HitParam
