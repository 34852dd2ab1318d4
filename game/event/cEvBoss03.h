#pragma once
// The fight against the digging machine on stage 3, a room that moves: the players walk in, the
// camera whips back and glides forward while two map layers start scrolling without end and a
// wide floor is laid under the players; every time the machine rushes on, the camera and that
// floor advance 240. The fight ends by the machine's own last attack or after the mech dog's
// steam.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs03/cBs03.h"
#include "game/event/EventBossManager.h"
#include "game/framework/helpers/CameraHelpers.h"

class cWork;

namespace EventBoss {

class cEvBoss03 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kBlockLayer = 4;
    static constexpr uint32_t kAllyBoss = 3;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr uint32_t kInitGroup = 1;
    static constexpr uint32_t kWatchGroup = 96;
    static constexpr uint32_t kLayerGroup = 385;
    static constexpr float kWalkFrames = 110.0f;
    static constexpr float kLayerWrap = kSceneViewWidth;
    static constexpr float kLayerRunOut = 2592.0f;
    static constexpr float kLayerSpeed = 12.0f;
    static constexpr float kAdvance = 240.0f;
    static constexpr float kWatchMargin = 64.0f;
    // The room block's row of the object-type table.
    static constexpr uint32_t kBlockTypeId = 0x6001e;
    // States beyond the common ones: the boss's.
    using enum Bs03::cBs03::BattleState;

    class QorCoArgscoMoveMapLayer : public QorCoArgs {
    public:
        QorCoArgscoMoveMapLayer(int32_t layerIndex, int32_t stop) : layer(layerIndex), stopState(stop) {}
        int32_t layer;
        int32_t stopState;  // -1 never matches
    };
    class QorCoArgscoEaseFixCam : public QorCoArgs {
    public:
        QorCoArgscoEaseFixCam(float* sum, float d, float t, bool slowDown)
            : accumulator(sum), distance(d), duration(t), decelerate(slowDown) {}
        float* accumulator;
        float distance;
        float duration;
        bool decelerate;
    };

    cEvBoss03();
    ~cEvBoss03() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;
    void createAssistAlly() override;
    void dismissAssistAlly() override;

    QorCo coActionBossEvent(QorCoArgs& args) override;
    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coLastAttackAllyAssist(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;

    QorCo coEvent03End(QorCoArgs& args);
    QorCo coChk_PlayerIsAlive(QorCoArgs& args);
    QorCo coMoveCam(QorCoArgs& args);
    QorCo coEaseFixCam(QorCoArgscoEaseFixCam& args);
    QorCo coBeginCam(QorCoArgs& args);
    QorCo coMovePl(QorCoArgs& args);
    QorCo coMoveMapLayer(QorCoArgscoMoveMapLayer& args);

    void createRoomBlock();
    bool isLastAttackOver() const;
    // Nothing for a layer the stage's map does not have.
    static void setScrollLayerOffsetX(float x, uint32_t layer);

    float layerSpeed = 0.0f;
    float layerBase = 0.0f;
    uint8_t moveCount = 0;
    bool layerScrollEnabled = false;
    QorTWeakPointer<cWork> roomBlock;

private:
    QorCo coEventMain(QorCoArgs& args);
    QorCo coInitialize(QorCoArgs& args);
};

// The event of stage 3, not yet in the task tree.
cManager* createEvBoss03();

}  // namespace EventBoss
