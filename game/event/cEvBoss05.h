#pragma once
// The fight against the lava dragon on stage 5. The players walk into the room, the camera
// travels in a straight line to the room's fixed point, the dragon surfaces and roars; the
// gauge opens and the battle music starts once it has appeared. Its last attack has no demo of
// its own: the event waits for the end and for the players to land.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss05 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kEntranceMusic = 6;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr float kWalkX = 9192.0f;
    static constexpr float kCameraX = 9288.0f;
    static constexpr float kCameraY = 360.0f;
    static constexpr float kCameraSpeed = 4.0f;

    class QorCoArgscoMoveCamera : public QorCoArgs {
    public:
        QorCoArgscoMoveCamera(const QorVec3& t = QorVec3(), float v = 1.0f) : target(t), speed(v) {}
        QorVec3 target;
        float speed;  // units a frame
    };

    cEvBoss05();

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    // A straight camera move; a target where the camera stands is reached at once.
    QorCo coMoveCamera(QorCoArgscoMoveCamera& args);
};

// The event of stage 5, not yet in the task tree.
cManager* createEvBoss05();

}  // namespace EventBoss
