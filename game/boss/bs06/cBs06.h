#pragma once
// Boss 06, the pharaoh: it rises out of the sand at the back of its room, cracks its face open
// and fights from a row of seven lanes 48 pixels apart. It slides from lane to lane, throws
// saucers, and whenever its missile set is complete fires its laser across the floor. Its
// missile set and the wall reliefs live beside it from the start of the battle.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cBsWork.h"

namespace Bs06 {

class cEmBs06MissileAllCtrl;
class cEmBs06ReliefCtrl;

class cBs06 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs06>;

    static constexpr int32_t kSceneLayer = 12;
    static constexpr uint32_t kSubKind = 6;
    static constexpr const char* kOsbName = "Bs_16.osb";
    static constexpr float kRise = 193.0f;
    static constexpr float kLaneWidth = 48.0f;
    static constexpr int32_t kLaneCount = 7;
    static constexpr uint32_t kGroupSpiderSound = 384;

    // State flags.
    static constexpr uint8_t kFlagDead = 0x02;
    static constexpr uint8_t kFlagDeathHandled = 0x08;
    static constexpr uint8_t kFlagSpiderSound = 0x10;
    // The battle state beyond the common ones, shared with the fight's event: the face has
    // cracked and the entrance is done.
    enum BattleState : int32_t { kStateEntranceDone = 2 };

    struct CreateArgs {
        QorVec3 pos;
        int32_t work[4] = {0, 0, 0, 0};
        uint32_t layerWord = 0;
    };

    // The room point of the boss once risen, as its event places it.
    static constexpr float kRoomX = 8426.0f;
    static constexpr float kRoomY = 2208.0f;

    explicit cBs06(const CreateArgs& args);
    ~cBs06() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);

    int32_t getFrozenRenderPass() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override;
    int32_t getDeathEffectIndex() override;
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    // The sheet value of the pair id for the current difficulty; ids outside 1 to 17 read id 0.
    float getParam(int32_t id);
    // Either entry of a pair, read directly.
    float getParamEntry(int32_t id);
    QorVec3 getAimPoint();
    bool isMissileSetReady();
    void clearMissileSetReady();
    void requestReliefWave();

    void spawnDebris(const QorVec3& pos, const uint32_t* labels, uint32_t count, float vx, float vy);
    void spawnCrackDebris();
    void spawnBreakDebris();
    void spawnShatterDebris();

    // The lane a move from the lane goes to and its direction; draws from the game random
    // generator from the inner lanes only.
    struct MoveTarget {
        int32_t lane;
        int32_t direction;
    };
    static MoveTarget pickMoveTarget(int32_t lane);

    // The first blast x, the sweep direction and the blast count of a laser from the side
    // (0 left wall, 1 right wall). A wall the probes do not find is the screen edge on its side.
    struct Sweep {
        float startX;
        float direction;
        int32_t count;
    };
    static Sweep laserSweep(float leftWall, float rightWall, uint32_t side, float screenLeft, float screenRight);

    QorCo coSetAct(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActMove(QorTask::QorCoArgs& args);
    QorCo coActMoveSandSmoke(QorTask::QorCoArgs& args);
    QorCo coActSaucer(QorTask::QorCoArgs& args);
    QorCo coActPharaohLaser(QorTask::QorCoArgs& args);
    QorCo coActLaserBomb(QorTask::QorCoArgs& args);
    QorCo coActLastAttack(QorTask::QorCoArgs& args);
    QorCo coPlaySpiderSE(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);

    int32_t lane = 0;
    int32_t actionCounter = -1;
    uint32_t savedLabel = 0;
    float savedTime = 0.0f;
    QorTWeakPointer<cEmBs06MissileAllCtrl> missileCtrl;
    QorTWeakPointer<cEmBs06ReliefCtrl> reliefCtrl;
    std::vector<uint8_t> stateFlags;
    // Held while a laser bomb runs.
    QorTSharedPointer<QorTask::QorCoArgs> laserBomb;
    // The x of every blast of the latest sweep, in order.
    std::vector<float> laserBlastXs;

private:
    void playCues(const uint32_t (*cues)[2], uint32_t count);
    void vibrate(float power, float frames, const char* id);
    // The shake of the appearance and the death: 60 frames of ±2 about the current x.
    QorCo coShake(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
