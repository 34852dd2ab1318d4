#pragma once
// A work of a test that strikes as a player's attack does: of the kind given, in the players'
// group, striking the enemies' groups, its hits landing through the standard callback with the
// attack table given (which the caller keeps alive).
#include <cstdint>

#include "game/framework/work/cHitWork.h"

inline constexpr uint32_t kPlayerSideAttackMask = 0xe;
inline constexpr uint32_t kPlayerSideGroupBits = 1;

inline void armPlayerSideAttack(cHitWork& work, uint32_t kind, const HitParam::AttackEntry* table, uint32_t count) {
    work.reservedWord = kind;
    work.hits().attackMask = kPlayerSideAttackMask;
    work.hits().ownGroupBits = kPlayerSideGroupBits;
    work.hits().flags = cHitWork::kHitActive | cHitWork::kHitAttack;
    work.hits().params->attackKey = 1;
    work.hits().params->damageKey = 1;
    work.hits().params->callback = &cHitWork::standardHitCallback;
    work.hits().params->setAttackTable(table, count);
}
