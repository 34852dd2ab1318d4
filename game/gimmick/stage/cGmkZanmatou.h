#pragma once
// The sleeping sword: shown in the stage until the story flag of its awakening is set.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

class cGmkZanmatou : public cGmkWork {
public:
    static constexpr uint32_t kSubKind = 39;
    static constexpr uint32_t kAwakeFlag = 97;

    cGmkZanmatou(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmkZanmatou() override;

    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);

private:
    QorCo coStay(QorTask::QorCoArgs& args);
};
