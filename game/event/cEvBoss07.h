#pragma once
// The fight against the flyer on stage 7. The players walk in and step back; the camera flies
// to the flyer's silhouette and back, speeding up, cruising and slowing down; the flyer descends
// and shows off before the gauge opens. While it dies the room's lights go out and come back on
// through the stage's map sequences, and a restart of play resets them.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs07/cBs07.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss07 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr float kBossX = 5400.0f;
    static constexpr float kBossY = 1098.0f;
    // The players first gather where the room begins, facing back, then walk to their places.
    static constexpr float kGatherX = 5258.0f;
    static constexpr float kStandX = 5304.0f;
    static constexpr float kCameraAccelDistance = 32.0f;
    static constexpr float kCameraSpeed = 4.0f;
    static constexpr float kCameraOutDecelDistance = 32.0f;
    static constexpr float kCameraBackDecelDistance = 128.0f;
    static constexpr float kMusicFade = 30.0f;
    // States beyond the common ones: the boss's.
    using enum Bs07::cBs07::BattleState;

    class QorCoArgscoMoveCamera : public QorCoArgs {
    public:
        QorCoArgscoMoveCamera(const QorVec3& t = QorVec3(), float a = 0.0f, float v = 0.0f, float d = 0.0f)
            : target(t), accelDistance(a), maxSpeed(v), decelDistance(d) {}
        QorVec3 target;
        float accelDistance;
        float maxSpeed;  // units a frame
        float decelDistance;
    };

    cEvBoss07();

    void onPlayRestart() override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    // The camera's focus along the straight line to the target: it speeds up over the first
    // distance, cruises at the speed and slows down to rest over the last distance.
    QorCo coMoveCamera(QorCoArgscoMoveCamera& args);
};

// The event of stage 7, not yet in the task tree.
cManager* createEvBoss07();

}  // namespace EventBoss
