#pragma once
// A player's attack for the bosses' tests: one box of 64 by 64 around its position that lands
// through the hit pass wherever it is put, power 1 (or as set). Its sprite "BossTestAttack.osb"
// must be in the pool (bossTestAttackSprite gives the data tool's description).
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cHitWork.h"
#include "tests/support/game/PlayerSideAttack.h"

inline constexpr const char* kBossTestAttackOsb = "BossTestAttack.osb";

inline nlohmann::json bossTestAttackSprite() {
    const nlohmann::json cell0 = {{"target", 0}, {"keys", {{{"time", 0}, {"interp", 0}, {"value", 0}}}}};
    return {{"form", "short"},
            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
            {"cells", {{{"quad", {0, 0, 64, 64}}, {"uv", {0, 0, 1, 1}}, {"attack", {{-32, -32, 64, 64, 0}}}}}},
            {"labels", {{{"name", "on"},
                         {"length", 100000},
                         {"parts", {{{"name", "body"}, {"parent", ""}, {"tracks", {cell0}}}}}}}}};
}

class cBossTestAttack : public cHitWork {
public:
    using SPtr = QorTSharedPointer<cBossTestAttack>;
    explicit cBossTestAttack(float power = 1.0f, uint32_t flags = 0) : cHitWork(0, 0, 0, 0) {
        attack[0] = {{power, power, power}, 0, flags, 0.0f};
        armPlayerSideAttack(*this, kKindPlayerShell, attack, 1);
        createObjSeq(kBossTestAttackOsb, 10, 0);
        attachHitParamsToObjSeq(0);
        playObjSeq(hashName("on"), 0);
    }
    void setActive(bool on) {
        if (on) hits().flags |= kHitActive;
        else hits().flags &= static_cast<uint8_t>(~kHitActive);
    }
    HitParam::AttackEntry attack[1];
};
