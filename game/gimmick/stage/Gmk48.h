#pragma once
// The ceiling volcano: a mouth hanging from the ceiling that throws lava blobs down while a player
// is in its zone. Each blob falls, slowing, turns at its depth and rises back to the mouth's
// height on the far side. The constant type throws bursts of pairs, one to each side; the random
// type single blobs of random reach and depth to a random side. Only freezing attacks touch it;
// frozen, it is silent until it thaws.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk48 {

constexpr const char* kSheetTitle = "[Gmk]48 逆火山";
constexpr uint32_t kSubKind = 36;
constexpr uint32_t kConstantType = 0;
constexpr uint32_t kRandomType = 1;
constexpr float kMouthDrop = 24.0f;

// The zone's left edge (bits 16-27, negative with any of bits 28-31) and right edge (bits 0-11,
// negative with any of bits 12-15), in units.
float zoneLeft(int32_t word);
float zoneRight(int32_t word);

class cGmk48 : public cGmkWork {
public:
    cGmk48(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk48() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;

    bool isPlayerInVolcanoZone() const;
    // A blob from the mouth with that reach and depth; direction bit 0 sends it left.
    void launch(float reach, float depth, uint32_t directionFlags);

    float zone[4] = {0.0f, -256.0f, 0.0f, 256.0f};  // left, bottom, right, top

private:
    QorCo coActionConstant(QorTask::QorCoArgs& args);
    QorCo coActionRandom(QorTask::QorCoArgs& args);
};

namespace Shell {

class cGmk48Shell : public cEshWork {
public:
    // kind: the attack record, 0 for the constant type's blobs and 1 for the random type's.
    cGmk48Shell(const QorVec3& position, uint32_t directionFlags, float reach, float depth, uint32_t kind,
                uint32_t groupLabel);
    ~cGmk48Shell() override;

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    float reach = 1.0f;
    float depth = 1.0f;

private:
    QorCo coActionMove(QorTask::QorCoArgs& args);
};

}  // namespace Shell

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk48ParamSheet();

}  // namespace Gmk48
