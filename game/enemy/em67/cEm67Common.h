#pragma once
// What the two mass-produced robots share: they wait hidden in the wall behind a hatch of chips
// (or stand in view), burst out when a player comes near or has passed, fall whenever their floor
// goes, break out of ice early and then fight on in a guarding heat state with their "_heat"
// animations until they have finished a set number of attacks, and die in six bursts of debris.
// Each robot supplies its sprite file, sheet ranges, idle action and footsteps.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

namespace Em67::Common {

class cEm67Common : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm67Common>;
    using Pair = uint32_t[2];

    static constexpr uint32_t kGroupGround = 96;
    static constexpr uint32_t kGroupFreezeWatch = 97;
    // The closed hatch on chip layer 2, and the first of the nine open-hatch chips.
    static constexpr uint32_t kHatchLayer = 2;
    static constexpr uint16_t kHatchChip = 640;
    static constexpr uint16_t kOpenHatchChip = 641;
    static constexpr int32_t kAppearCellOffsets[9][2] = {{-1, 2}, {0, 2}, {1, 2}, {-1, 1}, {0, 1},
                                                         {1, 1},  {-1, 0}, {0, 0}, {1, 0}};

    cEm67Common(const QorVec3& pos, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);

    void onGuard(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return 1; }
    int32_t getDeathEffectIndex() override { return 3; }
    void onDead() override;
    void onDeadFrozen() override;
    void onStartAction() override;

    // May the hidden robot come out now.
    virtual bool isAppearTriggered() { return false; }
    virtual const char* getOsbName() const = 0;
    // Frames a freeze lasts before the robot breaks out.
    virtual float getFreezeTime() = 0;
    virtual void onAppearEnd() {}

    // The hatch at the robot's cells on chip layer 2: closed (640 becomes 641 + i) or back to
    // the wall; other chips stay as they are.
    void markAppearCells(bool on);
    // The rule both robots trigger by, with their forward and backward ranges.
    bool isTriggeredWithin(float forward, float backward);

    // The form of a pair that the heat state picks.
    uint32_t pairLabel(const Pair& pair) const { return pair[heat != 0 ? 1 : 0]; }
    void playPair(const Pair& pair) { playObjSeq(pairLabel(pair), 0); }
    bool isPairCurrent(const Pair& pair) const { return getObjSeqLabel(0) == pairLabel(pair); }
    // No floor under the front (or back) edge; a wall met in the way of this frame's move.
    bool isAheadOpen() { return isMapFreeAtSide(facingSign(), -1.0f); }
    bool isBehindOpen() { return isMapFreeAtSide(-facingSign(), -1.0f); }
    bool isWallStopping() const;
    // The whole frame of part 0's animation within its length; false without a player or with
    // an animation shorter than one frame, which has no footsteps.
    bool footFrame(uint32_t& frame) const;
    void playFootstepPair();
    // One finished attack: in heat, the count that ends it; true when the heat is over now.
    bool countHeatAttack(uint32_t releaseCount);

    // The placement's draw layer, handed on to what the robot throws.
    uint32_t layerWord = 0;
    uint32_t heat = 0;
    uint32_t heatAttackCount = 0;
    bool dying = false;

protected:
    // The robot's idle action, started in the action group; and its footstep watcher.
    virtual void startStay() = 0;
    virtual void startPostFootSE() {}
    void startFirstAction() override {}
    // The two qualifying players, nearest to the robot first.
    uint32_t playersByDistance(uint32_t (&out)[2]);

    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coCheckGround(QorTask::QorCoArgs& args);
    QorCo coCheckFreezingEnd(QorTask::QorCoArgs& args);
    QorCo coActionFreezingEnd(QorTask::QorCoArgs& args);
    class QorCoArgscoActionDead : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionDead(bool wasFrozen) : frozen(wasFrozen) {}
        bool frozen;
    };
    QorCo coActionDead(QorCoArgscoActionDead& args);
    // Leaving the heat: its sounds, "heat_end" and 30 frames.
    QorCo coHeatEnd(QorTask::QorCoArgs& args);

private:
    void die(bool frozen);
};

}  // namespace Em67::Common
