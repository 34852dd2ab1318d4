#pragma once
// The ground-shell row of the casters: an invisible enemy work placed where the caster struck,
// facing its way, that lays standard shells along the floor ahead one step and one interval
// apart until the row reaches its range or the floor ahead ends or is blocked, then removes
// itself. It keeps no link to its caster and outlives it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEmWork.h"

struct cEshStdParam;

namespace Em17::Common {

struct cEm17EshGntParam {
    QorVec3 position;
    uint32_t directionFlags = 0;
    const cEshStdParam* shellParams = nullptr;  // null: no row
    int32_t shellParamCount = 1;
    float interval = 10.0f;  // frames between two shells
    float step = 32.0f;      // distance between two shells
    float range = 180.0f;    // farthest distance of a shell
    bool shake = true;
    int32_t ownerKind = 0;  // the caster's sub-kind: which sound the shells make
    const int32_t* kindTable = nullptr;  // descriptor index per shell number, or null
    uint32_t kindCount = 0;
};

class cEm17EshGnt : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEm17EshGnt>;

    // The first shell stands this far ahead of the caster.
    static constexpr float kFirstDistance = 48.0f;

    cEm17EshGnt(const cEm17EshGntParam& param, uint32_t drawLayer);

    // Whether a shell may stand half a step ahead of the point: nothing solid there and floor
    // right under it.
    bool canPlaceShell(float step, const QorVec3& at);

    const cEshStdParam* shellParams = nullptr;
    float shellInterval = 0.0f;
    float shellStep = 0.0f;
    float shellRange = 0.0f;
    bool shakeOn = false;
    int32_t ownerKind = 0;
    const int32_t* kindTable = nullptr;
    uint32_t kindCount = 0;

private:
    int32_t kindOf(int32_t shellCount) const;
    void makeShell(int32_t shellCount, int32_t shellKind, const QorVec3& at);
    QorCo coGenerator(QorTask::QorCoArgs& args);
    QorCo coRemove(QorTask::QorCoArgs& args);
};

}  // namespace Em17::Common
