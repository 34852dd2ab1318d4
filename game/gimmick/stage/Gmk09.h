#pragma once
// The chandelier: a holder on the ceiling whose string carries a chandelier that drops when the
// first player walks under it or when it is hit, and shatters with a shake where it lands.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk09 {

constexpr const char* kSheetTitle = "[Gmk]09 シャンデリア";
constexpr uint32_t kSubKind = 12;
constexpr float kZoneDepth = 120.0f;

class cGmk09Body;

class cGmk09 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk09>;

    cGmk09(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk09() override;

    bool onSpawnFromSet(bool reset, uint32_t word) override;
    bool onReleaseFromSet(bool release, uint32_t word) override;

    // Hangs a new chandelier on the string and starts watching for the drop.
    void armChandelier();
    cGmk09Body* getBody() const { return body.get(); }

    uint8_t dropped = 1;
    QorTWeakPointer<cGmk09Body> body;
    float triggerWidth = 16.0f;
    int32_t fragments = 1;

private:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coWait(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

class cGmk09Body : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk09Body>;

    cGmk09Body(const QorVec3& position, int32_t fragmentCount);
    ~cGmk09Body() override;

    void onDamage(DamageInfo& info) override;
    virtual int32_t getHitEffectIndex();
    virtual void startDrop();

    uint8_t damaged = 0;
    int32_t fragments = 1;

private:
    QorCo coDrop(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk09ParamSheet();

}  // namespace Gmk09
