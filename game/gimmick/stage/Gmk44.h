#pragma once
// A wheel of platforms: a ring with 2 to 64 lifts that circle its centre at a common speed. A
// lift far below or above the view stops being solid, so that a rider drops off. Every wheel
// of a scene turns on one shared timer, so wheels placed apart stay in step. One class serves
// the ring (variants 0-5) and its lifts (variant 6).
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk44 {

constexpr uint32_t kSubKind = 31;
constexpr uint32_t kLiftVariant = 6;
constexpr const char* kSheetTitle = "[Gmk]44 回転リフト";
constexpr const char* kSyncTimer = "cGmk44_SyncTimer";

// The sheet's entries by index: 0 the base turning speed, 1-3 the radii, 4 and 5 how far below
// and above the view a lift stays solid.
float sheetEntry(uint32_t index);

class cGmk44 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk44>;

    struct Role {
        QorVec3 centre;
        float startAngle = 0.0f;  // radians
        uint32_t sizeType = 0;
        float direction = 1.0f;
        float speedScale = 1.0f;
        QorTWeakPointer<cGmk44> ring;
    };

    cGmk44(const QorVec3& position, const Role& role, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk44() override;

    bool isClipToPlayArea() override;
    bool isLift() const { return createWord0 == static_cast<int32_t>(kLiftVariant); }
    // The lift's angle at the shared timer's present value.
    float angle() const;
    // Whether the lift's solid box is on.
    bool isSolid() const { return solid_; }

    Role role;
    uint32_t liftCount = 0;

private:
    QorCo coActionLift(QorTask::QorCoArgs& args);
    // Places the lift on its circle and switches its box by its height.
    void updateLift();

    bool solid_ = true;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk44ParamSheet();

}  // namespace Gmk44
