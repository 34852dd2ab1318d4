#pragma once
// Every projectile and hazard of boss 10 in one shell class, its kind choosing look and
// behaviour: javelins that become footholds, homing eye shells, the poison breath, fire and ice
// spheres with their lasers, and pillars of light.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs10 {

class cEshBs10 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs10>;

    enum Kind : int32_t {
        kJavelin = 0,
        kHoming = 1,
        kPoison = 2,
        kSphere = 3,
        kLaser = 4,
        kPillar = 5,
    };
    static constexpr int32_t kShellLayer = 14;
    static constexpr const char* kOsbName = "Bs_20_ef.osb";
    // flags bits.
    static constexpr uint32_t kFlagFired = 1;
    static constexpr uint32_t kFlagVibrating = 2;
    // Solid box keys of the footholds.
    static constexpr uint32_t kFootholdLow = 0;
    static constexpr uint32_t kFootholdHigh = 1;

    class QorCoArgscoActVibration : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActVibration(uint32_t vibrationId, float vibrationPower) : id(vibrationId), power(vibrationPower) {}
        uint32_t id;
        float power;
    };

    cEshBs10(int32_t kind, int32_t variant, int32_t index);
    ~cEshBs10() override;

    // The shell tuning by number: move time, move distance, turn delay, laser interval, ice
    // delay, laser speed, wait before firing, pillar sign time, pillar stay time.
    static float getParam(uint32_t index);

    float getMaxSpeedX() override { return speedClamp; }
    bool isClipToPlayArea() override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;
    void onOwnerLost() override;

    QorCo coActJavelin(QorTask::QorCoArgs& args);
    QorCo coActHoming(QorTask::QorCoArgs& args);
    QorCo coActPoison(QorTask::QorCoArgs& args);
    QorCo coActSphere(QorTask::QorCoArgs& args);
    QorCo coActLaser(QorTask::QorCoArgs& args);
    QorCo coActPillarOfLight(QorTask::QorCoArgs& args);
    QorCo coActDisappear(QorTask::QorCoArgs& args);
    QorCo coChkOwnerDead(QorTask::QorCoArgs& args);
    QorCo coActVibration(QorCoArgscoActVibration& args);

    void spawnFloorFragments();
    void spawnJavelinFragments();
    // Starts the kind's behaviour; called once the creator has set position, owner and extra.
    void startBehaviour();

    int32_t kind = 0;
    int32_t variant = 0;
    int32_t index = 0;
    float speedClamp = 16.0f;
    float extra = 0.0f;
    uint32_t flags = 0;

private:
    void disappear();
    // Waits one frame, then the remaining play time of part 0's animation.
    QorCo coWaitAnim(QorTask::QorCoArgs& args);
    QorCo coWaitMoves(QorTask::QorCoArgs& args);
    void startLeg(float angleDegrees, int32_t curve);
};

// Makes a shell of the kind for the owner at the position and puts it in the shell layer; null
// without that layer.
cEshBs10* createEshBs10(cWork* owner, int32_t kind, int32_t variant, const QorVec3& pos, float extra);
// The same with a laser number and direction flags.
cEshBs10* createEshBs10Dir(cWork* owner, int32_t kind, int32_t variant, int32_t index, uint32_t directionFlags,
                           const QorVec3& pos, float extra);

}  // namespace Bs10
