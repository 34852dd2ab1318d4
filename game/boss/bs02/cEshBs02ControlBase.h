#pragma once
// The base of boss 02's attack controllers: an invisible shell that boots its attack's shells
// once, then watches the boss and winds the shells up when the boss is gone or makes its last
// attack. Also the range test the press controller uses on its shells.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/bs02/cEshBs02Param.h"
#include "game/framework/work/cEshWork.h"

namespace EshBs02 {

class cEshBs02ControlBase : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02ControlBase>;
    static constexpr uint32_t kGroupMain = 96;

    cEshBs02ControlBase(int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t layer,
                        QorTWeakPointer<Bs02::cBs02> master, bool hard);
    ~cEshBs02ControlBase() override;

    void readParam();

    virtual QorCo coControlMain(QorTask::QorCoArgs& args);
    virtual QorCo coControlBootShell(QorTask::QorCoArgs& args);
    virtual QorCo coControlMasterDead(QorTask::QorCoArgs& args);

    QorTWeakPointer<Bs02::cBs02> master;
    cEshBs02Param param;
    bool hard = false;
};

// Whether every pointer from first up to count - 1 is empty; true when first is not below count.
template <class T>
bool isWeakRangeEmpty(const QorTWeakPointer<T>* array, uint8_t count, uint8_t first) {
    for (uint8_t i = first; i < count; ++i)
        if (array[i].get() != nullptr) return false;
    return true;
}

}  // namespace EshBs02
