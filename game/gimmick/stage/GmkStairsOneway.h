#pragma once
// One-way stairs: a square of 48 by 48 around the gimmick in which a falling or jumping player
// does not catch onto stairs. It only holds its square, filed with the stage event manager; the
// square leaves the manager's list when the gimmick goes.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/event/cOnewayRectManager.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkStairsOneway {

constexpr uint32_t kSubKind = 26;
constexpr float kSize = 48.0f;

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    // Null without a stage event manager at construction.
    const cOnewayRect* rect() const { return rect_.get(); }

private:
    cOnewayRect::SPtr rect_;
};

// Whether the point lies in a one-way square of the current stage event manager; false without
// one.
bool isInOnewayRect(const QorVec3& position);

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkStairsOneway
