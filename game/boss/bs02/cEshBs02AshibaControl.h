#pragma once
// Boss 02's foothold attack: the controller has the boss call up three butterflies that rise
// around it and later fly one after the other at the strongest player, raises three waves of
// two footing mushrooms (one each side of the boss) for the players to stand on, and at the
// last wave drops the gas bomb. It waits until the mushrooms are gone, asking the clinging ones
// to go; a frozen one is let go and stays in the room as a platform until it thaws.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/boss/bs02/cEshBs02AimPlShell.h"
#include "game/boss/bs02/cEshBs02AshibaShell.h"
#include "game/boss/bs02/cEshBs02ControlBase.h"

namespace EshBs02 {

class cEshBs02AshibaControl : public cEshBs02ControlBase {
public:
    using SPtr = QorTSharedPointer<cEshBs02AshibaControl>;
    static constexpr uint32_t kAimCount = 3;
    static constexpr uint32_t kFootingCount = 6;
    static constexpr float kAimAngles[kAimCount] = {50.0f, 90.0f, 130.0f};
    // The shots follow each other at this fixed pause.
    static constexpr float kShotPause = 30.0f;
    static constexpr float kFirstWaveDelay = 30.0f;

    cEshBs02AshibaControl(QorTWeakPointer<Bs02::cBs02> master, bool hard);
    ~cEshBs02AshibaControl() override;

    QorCo coControlBootShell(QorTask::QorCoArgs& args) override;
    QorCo coControlMasterDead(QorTask::QorCoArgs& args) override;

    class QorCoArgscoBootAshiba : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoBootAshiba(uint8_t waveNumber) : wave(waveNumber) {}
        uint8_t wave;
    };
    class QorCoArgscoShotShell : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoShotShell(Bs02::cBs02* shooter) : boss(shooter) {}
        // Taken from master when the shots start; read only while master still reads it.
        Bs02::cBs02* boss;
    };
    QorCo coAshibaControlMain(QorTask::QorCoArgs& args);
    QorCo coBootAimPlShell(QorTask::QorCoArgs& args);
    QorCo coShotShell(QorCoArgscoShotShell& args);
    QorCo coBootAshiba(QorCoArgscoBootAshiba& args);
    QorCo coBootMushRoomBomb(QorTask::QorCoArgs& args);
    QorCo coCheckNearWall(QorTask::QorCoArgs& args);

    QorTWeakPointer<cEshBs02AimPlShell> aimPlShells[kAimCount];
    // Wave w: 2w the right-hand mushroom, 2w + 1 the left-hand one.
    QorTWeakPointer<cEshBs02AshibaShell> ashibaShells[kFootingCount];
    // The gas bomb (a cEshBs02MushRoomBoom).
    QorTWeakPointer<cEshWork> mushRoomBomb;

private:
    bool bossFrozen() const;
};

}  // namespace EshBs02
