#pragma once
// The bomb robot's bomb and the embers it leaves. A bomb (heat bomb) is lobbed in an arc towards
// a point short of its target, shakes the screen where it lands and lays pairs of ground embers
// outwards along the floor (two pairs, four for a heat bomb); against a wall in mid-air it throws
// air embers back, which burn on as ground embers where they land. Any of them hurts players on
// contact, and a player's hit puts any of them out with a spark.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em69::Shell {

// The bomb robot's sheet, which holds the bomb's entries too.
inline constexpr const char* kSheetTitle = "[EM]69 量産型パンブル:爆弾タイプ";
struct ShellItem {
    const char* name;
    float value;
};
// Column B: apex height, vertical acceleration, shortest and longest throw, ember life, and how
// far short of the target the bomb lands.
inline constexpr ShellItem kShellItems[6] = {
    {"シェル:飛ぶ高さ", 28.0f},           {"シェル:縦の移動速度", 0.25f},
    {"シェル:最短飛距離", 44.0f},         {"シェル:最長飛距離", 192.0f},
    {"シェル:残り火の生存時間", 120.0f},  {"偏差射撃の距離", 32.0f},
};
float getEm69ShellParam(int32_t index);

struct Em69ShellLaunch {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t dirFlags = 0;
    float targetX = 0.0f;
};

class cEm69Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm69Esh>;
    static constexpr int32_t kBomb = 0;
    static constexpr int32_t kHeatBomb = 1;
    static constexpr int32_t kGroundEmber = 2;
    static constexpr int32_t kAirEmber = 3;
    static constexpr int32_t kLayer = 14;

    cEm69Esh(const Em69ShellLaunch& launch, int32_t variant, int32_t layer);

    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    int32_t variant() const { return createWord0; }
    bool isEmber() const { return variant() == kGroundEmber || variant() == kAirEmber; }

    // Bomb: the target's centre x; air ember: the spread that sets its speed.
    float targetX = 0.0f;
    // The creator's draw layer, which the embers take over.
    int32_t layerWord = 0;

private:
    void destroy();
    bool isWallStopping() const;
    // Makes an ember of the variant at the point in the shells' layer.
    void spawnEmber(const QorVec3& at, uint32_t dirFlags, float spread, int32_t emberVariant);
    void playEmberSe();

    QorCo coActionBomb(QorTask::QorCoArgs& args);
    QorCo coActionFire(QorTask::QorCoArgs& args);
    QorCo coActionAirFire(QorTask::QorCoArgs& args);
    QorCo coActionFireEnd(QorTask::QorCoArgs& args);
};

}  // namespace Em69::Shell
