#pragma once
// The fire arc: it leaps out of one lava pool and dives into another 192 units away while a
// player is near. A freezing attack turns its head into a block of ice where it is, a perch that
// never thaws by itself, and freezes the pools at its active ends; any other hit then shatters it
// for good and breaks the ice it made. An arc that comes down on a pool turned to ice freezes;
// an idle arc whose pools are gone removes itself.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk47 {

constexpr const char* kSheetTitle = "[Gmk]47 プロミネンス";
constexpr uint32_t kSubKind = 37;
constexpr uint32_t kLavaBit = 0x80000000u;

// A zone word: bit 28 makes the cell count in the low 28 bits negative; in units.
float zoneEdge(int32_t word);
// 0 before time 24, 1 from 24 to before 39, then 2.
uint32_t arcPhase(float time);

class cGmk47 : public cGmkWork {
public:
    cGmk47(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk47() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeBlink() override;

    bool isPlayerInZone() const;
    // Rewrite objects at the ends the arc is on: 0 freezes the pools, 1 breaks the ice.
    void spawnFreezeWriters(uint32_t mode);

    uint32_t shape() const { return static_cast<uint32_t>(createWord0) & 3u; }
    bool freezable() const { return (static_cast<uint32_t>(createWord0) & 4u) == 0; }

    float arcTime = 0.0f;
    float zone[4] = {0.0f, -256.0f, 0.0f, 256.0f};  // left, bottom, right, top
    bool erupting = false;

private:
    // A freeze that starts over, so that the ice lasts until it is broken.
    void refreeze();
    QorCo coActionMain(QorTask::QorCoArgs& args);
    QorCo coCollCheck(QorTask::QorCoArgs& args);

    FreezeSpriteEntry freezeEntry_;
    bool refreezeDue_ = false;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk47ParamSheet();

}  // namespace Gmk47
