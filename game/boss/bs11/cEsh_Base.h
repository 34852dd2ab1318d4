#pragma once
// The bases of every shell of the final boss and its rabbit heads. cEsh_Base is a boss shell made
// from one creation record: it keeps a weak link to what fired it, may carry an end timer, and
// runs a start action and an end action that the shells supply; it offers three moves the shells
// start when they need them. cEshBs11_Base adds the link to the final boss, ends the shell at once
// (without its end action) when the boss dies or goes, and fetches the boss's records and target
// for shells that make further shells.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

class cBs11_Base;

class cEsh_Base : public cEshWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEsh_Base>;

    static constexpr float kDefaultEndTimer = 65536.0f;

    struct cCreateParam {
        int32_t params[4] = {0, 0, 0, 0};
        int32_t drawLayer = 0;
        QorObject* master = nullptr;
        QorVec3 position;
        float endTimer = kDefaultEndTimer;  // frames; negative: never
        const HitParam::LifeRecord* lifeRecord = nullptr;
        const HitParam::AttackEntry* attackRecord = nullptr;
        const HitParam::DefenceEntry* defenceRecord = nullptr;
    };

    class QorCoArgscoUpdateMove_Acceleration : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdateMove_Acceleration(float degrees, float start, float maximum, float accel)
            : angle(degrees), startSpeed(start), maxSpeed(maximum), acceleration(accel) {}
        float angle;  // 0 along +x, growing towards +y
        float startSpeed;
        float maxSpeed;
        float acceleration;
    };
    class QorCoArgscoUpdateMove_Point : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdateMove_Point(const QorVec3& to, float frames) : target(to), duration(frames) {}
        QorVec3 target;
        float duration;
    };
    using QorCoArgscoUpdateMove_Point_Linear = QorCoArgscoUpdateMove_Point;
    using QorCoArgscoUpdateMove_Point_EaseIn = QorCoArgscoUpdateMove_Point;

    explicit cEsh_Base(const cCreateParam& param);
    ~cEsh_Base() override;

    // Null once the master is gone.
    QorObject* getMaster() const;

    float getMaxSpeedX() override { return 16.0f; }
    float getMaxSpeedY() override { return 16.0f; }

    QorTWeakPointer<QorObject> master;
    float endTimer = kDefaultEndTimer;
    uint8_t ending = 0;
    uint8_t endRequest = 0;
    uint8_t endDone = 0;

protected:
    virtual void startChecks();
    // The shell's active life; returning from it does not end the shell.
    virtual QorCo coActStart(QorTask::QorCoArgs& args);
    // Must set endDone when it is over.
    virtual QorCo coActEnd(QorTask::QorCoArgs& args);

    QorCo coUpdateMove_Acceleration(QorCoArgscoUpdateMove_Acceleration& args);
    QorCo coUpdateMove_Point_Linear(QorCoArgscoUpdateMove_Point& args);
    QorCo coUpdateMove_Point_EaseIn(QorCoArgscoUpdateMove_Point& args);
    // Makes the x and y tracks constant speeds that never end.
    void setTrackSpeeds(float x, float y);
    // The same for one component (0 x, 1 y).
    void setTrackSpeed(int32_t component, float speed);

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coCheck_Master(QorTask::QorCoArgs& args);
    QorCo coCheck_EndTimer(QorTask::QorCoArgs& args);
    void snapTo(const QorVec3& target);
};

class cEshBs11_Base : public cEsh_Base {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEshBs11_Base>;

    static constexpr uint32_t kSubKind = 54;

    struct cCreateParam : cEsh_Base::cCreateParam {
        cBs11_Base* boss = nullptr;
    };

    explicit cEshBs11_Base(const cCreateParam& param);
    ~cEshBs11_Base() override;

    cBs11_Base* getBoss() const;
    const HitParam::LifeRecord* getBossLifeRecord(int32_t index) const;
    const HitParam::AttackEntry* getBossAttackRecord(int32_t index) const;
    // The record of index 16, whatever the argument: the boss shells take no damage record.
    const HitParam::DefenceEntry* getBossDefenceRecord(int32_t index) const;
    // The player with the most life; 0 without a boss or a listed player.
    uint32_t getTargetPlayerIndex() const;
    QorVec3& getTargetPlayerCenter(QorVec3& out) const;
    // Asked by the ally a shell hurts.
    virtual bool checkVariant();

    QorTWeakPointer<cBs11_Base> boss;

protected:
    void startChecks() override;

private:
    QorCo coCheck_BossDead(QorTask::QorCoArgs& args);
};
