#pragma once
// Boss 02's spore mushroom and its soldiers: the mushroom grows where a spore landed, sends out
// soldiers in pairs (one walking right, one left) and withers; a soldier walks away from it
// until it meets a wall, and once its mushroom is gone it dies with the boss or its press.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cBs02.h"
#include "game/framework/work/cEmWork.h"

namespace EshBs02 {

struct cEshBs02MushRoomParam {
    QorVec3 pos;
    float soldierInterval = 0.0f;
    float soldierSpeedX = 0.0f;
    float soldierOffsetX = 0.0f;
    bool hard = false;
    int32_t soldierCount = 0;
    float soldierBootWait = 0.0f;
    QorTWeakPointer<Bs02::cBs02> master;
};

class cEshBs02MushRoomSoldierBase;

class cEshBs02MushRoom : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02MushRoom>;
    static constexpr int32_t kSoldierLayer = 10;
    explicit cEshBs02MushRoom(const cEshBs02MushRoomParam& p);
    ~cEshBs02MushRoom() override;

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    void startCoMasterDead();
    void playAppSe();

    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coMasterDead(QorTask::QorCoArgs& args);
    QorCo coBootMushRoomSoldier(QorTask::QorCoArgs& args);
    QorCo coDead(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    std::list<QorTWeakPointer<cEshBs02MushRoomSoldierBase>> soldiers;
    float soldierInterval = 0.0f;
    float soldierSpeedX = 0.0f;
    float soldierOffsetX = 0.0f;
    bool hard = false;
    int32_t soldierCount = 0;
    float soldierBootWait = 0.0f;
    QorTWeakPointer<Bs02::cBs02> master;
};

struct cEshBs02MushRoomSoldierParam {
    QorVec3 pos;
    uint32_t left = 0;
    float speedX = 0.0f;
    bool hard = false;
    QorTWeakPointer<Bs02::cBs02> master;
    QorTWeakPointer<cEshBs02MushRoom> mushRoom;
};

class cEshBs02MushRoomSoldierBase : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02MushRoomSoldierBase>;
    cEshBs02MushRoomSoldierBase();
    ~cEshBs02MushRoomSoldierBase() override;

    void onDamage(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    virtual void onMasterDead();

    virtual QorCo coApp(QorTask::QorCoArgs& args);
    virtual QorCo coMove(QorTask::QorCoArgs& args);
    virtual QorCo coDead(QorTask::QorCoArgs& args);
    virtual QorCo coFreezeDead(QorTask::QorCoArgs& args);
    virtual QorCo coCheck(QorTask::QorCoArgs& args);

    float speedX = 0.0f;
    bool hard = false;
    uint32_t savedLabel = 0;
    float savedTime = 0.0f;
    QorTWeakPointer<Bs02::cBs02> master;
    QorTWeakPointer<cEshBs02MushRoom> mushRoom;

protected:
    // What both kinds take from their record; the kinds differ in records and sprite pass only.
    void setUp(const cEshBs02MushRoomSoldierParam& p, uint32_t renderPass, const HitParam::LifeRecord& life,
               const HitParam::AttackEntry* attack, const HitParam::DefenceEntry* defence,
               const cHitWork::FreezeSpriteEntry* freeze);
};

class cEshBs02MushRoomSoldierDefault : public cEshBs02MushRoomSoldierBase {
public:
    explicit cEshBs02MushRoomSoldierDefault(const cEshBs02MushRoomSoldierParam& p);
};

class cEshBs02MushRoomSoldierB : public cEshBs02MushRoomSoldierBase {
public:
    explicit cEshBs02MushRoomSoldierB(const cEshBs02MushRoomSoldierParam& p);
};

}  // namespace EshBs02
