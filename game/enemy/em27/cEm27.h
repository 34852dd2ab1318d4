#pragma once
// The hip-drop walkers, Em27. One drops to the floor where it is placed, waits for a player in
// front of it, walks at its healthiest target, jumps, hangs above it and drops straight down:
// the landing shakes the pads and sends a flash out to each side. It rests, moves back and walks
// again. A hit in a jump or a drop knocks it back to the ground. Variants a and c jump back;
// b steps back along the floor, is faster, hits harder and dies without an animation.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

class cEm27 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm27>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    // The placement's option byte that walks as soon as it has landed.
    static constexpr int32_t kWalkAtOnceOption = 1;
    // The chip the walkers keep to: the low byte of its attribute.
    static constexpr uint32_t kWalkFloorChip = 16;

    // The action numbers of the label tables.
    enum Anim : uint32_t {
        kStay, kWalk, kJump, kDrop, kLanding, kHipCare, kDamage, kFrozen0, kFrozen1, kShell, kBack, kDead,
        kAnimCount
    };

    cEm27(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variant, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDamage(DamageInfo& info) override;
    void onDead() override;
    void onDeadFrozen() override;
    // The jump's own track starts faster than the common cap of 8 a frame: the cap would cut the
    // 112-pixel rise short. Still below a chip a frame, so no fall passes through a floor.
    float getMaxSpeedY() override { return 12.0f; }

    virtual const char* getOsbName() const = 0;
    virtual void playLandingSe() = 0;
    virtual void playAnim(uint32_t number) = 0;
    virtual bool hasDeadAnim() const = 0;
    virtual uint8_t getShellPowerIndex() const = 0;

    float getMoveSpeedPerFrame();
    bool isPlayerDetected();
    bool isTargetInJumpRange();
    bool isAboveTarget(float startX);
    bool isFloorChipAhead(float side);
    void setupJumpMotion(float dx, float height, float frames);
    void fireShells();
    // The target's centre x less the enemy's x; 0 without a target.
    float targetDx();

    int32_t variant = 0;
    uint32_t target = 2;
    bool bendBack = false;

protected:
    void startFirstAction() override {}
    float readFloat(const char* item) const;
    int32_t readInt(const char* item) const;
    // Faces player 0 by x alone: right when it is further right, left when further left.
    void facePlayerZeroByX();
    // The variant's back move, started as the next action.
    virtual void startBackMove();
    QorCo coMove(QorTask::QorCoArgs& args);

private:
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coStartJump(QorTask::QorCoArgs& args);
    class QorCoArgscoJump : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoJump(float d) : distance(d) {}
        float distance;
    };
    QorCo coJump(QorCoArgscoJump& args);
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coEndJump(QorTask::QorCoArgs& args);
    QorCo coBackMove(QorTask::QorCoArgs& args);
    QorCo coBendBack(QorTask::QorCoArgs& args);
    QorCo coDieSeq(QorTask::QorCoArgs& args);
};

// Variants a and c: a back jump after the rest.
class cEm27a : public cEm27 {
public:
    cEm27a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variant, uint32_t drawLayer);

    const char* getOsbName() const override;
    void playLandingSe() override;
    void playAnim(uint32_t number) override;
    bool hasDeadAnim() const override { return true; }
    uint8_t getShellPowerIndex() const override { return 0; }

protected:
    void startBackMove() override;

private:
    QorCo coBackMove(QorTask::QorCoArgs& args);
};

// Variant b: steps back along the floor.
class cEm27b : public cEm27 {
public:
    cEm27b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variant, uint32_t drawLayer);

    const char* getOsbName() const override { return "Em_27_b.osb"; }
    void playLandingSe() override;
    void playAnim(uint32_t number) override;
    bool hasDeadAnim() const override { return false; }
    uint8_t getShellPowerIndex() const override { return 1; }
};

cEmWork* createEm27a(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
cEmWork* createEm27b(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
cEmWork* createEm27c(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
void registerEm27aParamSheet();
void registerEm27bParamSheet();
void registerEm27cParamSheet();
