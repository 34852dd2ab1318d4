#pragma once
// Boss 02's spore attack: the controller places two invisible movements above the boss, one to
// each side; each throws one spore and grows a mushroom where it settles. A press landing
// clears the standing mushrooms; the boss's death or last attack removes spores and mushrooms.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cEshBs02ControlBase.h"
#include "game/boss/bs02/cEshBs02Houshi.h"
#include "game/boss/bs02/cEshBs02MushRoom.h"

namespace EshBs02 {

struct cEshBs02CreateParam {
    cEshBs02Param param;
    QorVec3 pos;
    int32_t index = 0;
    bool hard = false;
    QorTWeakPointer<Bs02::cBs02> master;
};

class cEshBs02HoushiMovement : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02HoushiMovement>;
    explicit cEshBs02HoushiMovement(const cEshBs02CreateParam& p);
    ~cEshBs02HoushiMovement() override;

    void startCoMasterPress();

    class QorCoArgscoMushRoom : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoMushRoom(const QorVec3& at) : landing(at) {}
        QorVec3 landing;
    };
    virtual QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coHoushiControlMain(QorTask::QorCoArgs& args);
    QorCo coHoushi(QorTask::QorCoArgs& args);
    QorCo coMushRoom(QorCoArgscoMushRoom& args);
    QorCo coMasterDead(QorTask::QorCoArgs& args);
    QorCo coMasterPress(QorTask::QorCoArgs& args);

    QorTWeakPointer<cEshBs02Houshi> houshi;
    QorTWeakPointer<cEshBs02MushRoom> mushRoom;
    int32_t index = 0;
    bool masterDead = false;
    cEshBs02Param param;
    bool hard = false;
    QorTWeakPointer<Bs02::cBs02> master;
};

class cEshBs02HoushiControl : public cEshBs02ControlBase {
public:
    using SPtr = QorTSharedPointer<cEshBs02HoushiControl>;
    cEshBs02HoushiControl(QorTWeakPointer<Bs02::cBs02> master, bool hard);
    ~cEshBs02HoushiControl() override;

    QorCo coControlBootShell(QorTask::QorCoArgs& args) override;
    QorCo coControlMasterDead(QorTask::QorCoArgs& args) override;
    QorCo coCheck(QorTask::QorCoArgs& args);

    // 0 to the right of the boss, 1 to the left.
    QorTWeakPointer<cEshBs02HoushiMovement> movements[2];
};

}  // namespace EshBs02
