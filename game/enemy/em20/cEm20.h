#pragma once
// The headless warrior: it stands its ground and fights with its own head on a chain. It winds
// the head up, hurls it out high or low and pulls it back; variant b also slams it down just in
// front of itself at a close player, and drops in from above at its entrance. A player behind it
// makes it turn and hop back (unless p0 forbids it). Variant a bursts into pieces at its defeat;
// variant b plays its death and stays as a still body.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm20Esh.h"

class cEmWork;

namespace Em20 {

// What the body hands its head when it throws or slams it.
struct cEm20HeadParam {
    cWork* owner = nullptr;
    float reach = 0.0f;
    float time = 0.0f;
    float returnTime = 0.0f;
    int32_t variant = 0;
};

class cEm20 : public cEmStdWork, public Em20Esh::cEm20HeadOwner {
public:
    using SPtr = QorTSharedPointer<cEm20>;

    static constexpr uint32_t kVariantA = 0;
    static constexpr uint32_t kVariantB = 1;
    // The layers the head and the chain are put in.
    static constexpr int32_t kHeadLayer = 16;
    static constexpr int32_t kChainLayer = 15;

    cEm20(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variantIndex);
    ~cEm20() override;

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;

    // A player 0 or 1 ahead within the throw box (384 either way, 0 to 80 above the feet) while
    // the body is on screen and player 0 is not behind it.
    bool isPlayerInThrowRange();
    // Variant b only: a player within the slam box (the slam's reach either way, 0 to 16 up).
    virtual bool isPlayerInSwingRange();
    // Player 0 behind it, when p0 lets it hop back.
    bool isPlayerBehind();

    QorVec3& getPointBehind(QorVec3& out) override;
    QorVec3& getPointAhead(QorVec3& out) override;
    // The body's end of the chain: the raised hand, or behind the body while the head comes
    // back or the body is frozen or recovering.
    QorVec3& getChainAnchor(QorVec3& out);

    QorTWeakPointer<Em20Esh::cEm20Esh> head;
    uint8_t headReturning = 0;
    uint8_t recovering = 0;
    int32_t noBackJump = 0;
    uint32_t variant = kVariantA;
    int32_t chainCount = 4;
    float waitScale = 2.0f;
    float firstWait = 25.0f;
    float smallShake = 1.0f;
    float mediumShake = 4.0f;
    float headLandShakeTime = 8.0f;
    float jumpLandShakeTime = 4.0f;
    float headReturnTime = 96.0f;
    float throwReadyTime = 25.0f;
    float throwHoldTime = 15.0f;
    float upperThrowHeight = 32.0f;
    float lowerThrowHeight = 16.0f;
    float throwDistance = 320.0f;
    float throwArriveTime = 64.0f;
    float windUpTime = 30.0f;
    float swingReadyTime = 90.0f;
    float swingHoldTime = 30.0f;
    float swingOffsetX = 112.0f;
    float swingImpactTime = 8.0f;
    float backJumpWait = 12.0f;
    float backJumpWidth = 144.0f;
    float backJumpHeight = 16.0f;
    float backJumpTime = 30.0f;
    uint8_t deathStarted = 0;

protected:
    void startFirstAction() override {}

private:
    class QorCoArgshorizonAttackReady : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgshorizonAttackReady(float time) : readyTime(time) {}
        float readyTime;
    };
    class QorCoArgsheadThrow : public QorTask::QorCoArgs {
    public:
        QorCoArgsheadThrow(const QorVec3& offset, float r) : start(offset), reach(r) {}
        QorVec3 start;
        float reach;
    };
    class QorCoArgsjump : public QorTask::QorCoArgs {
    public:
        QorCoArgsjump(float w, float h, float t) : width(w), height(h), time(t) {}
        float width;
        float height;
        float time;
    };
    class QorCoArgshorizonAttack : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgshorizonAttack(bool high) : upper(high) {}
        bool upper;
    };

    void readParams(const char* title);
    bool isPlayerInBox(float xMin, float xMax, float yMin, float yMax);
    // Makes the head (none without the scene layer) unless one is out, then its chain.
    void throwHead(const QorVec3& start, int32_t mode, const cEm20HeadParam& param);
    void createChainLinks();
    void spawnDebris();
    // The part-0 animation's place within its loop.
    float loopPosition() const;
    QorCoCall waitFrames(float frames);
    QorCoCall waitAnimationEnd();

    QorCo app(QorTask::QorCoArgs& args);
    QorCo stay(QorTask::QorCoArgs& args);
    QorCo horizontaAttack(QorTask::QorCoArgs& args);
    QorCo SwingAttack(QorTask::QorCoArgs& args);
    QorCo BackJump(QorTask::QorCoArgs& args);
    QorCo FreezeEnd(QorTask::QorCoArgs& args);
    QorCo DeadEnd(QorTask::QorCoArgs& args);
    QorCo horizonAttackReady(QorCoArgshorizonAttackReady& args);
    QorCo horizonAttackThrow(QorCoArgshorizonAttack& args);
    QorCo jump(QorCoArgsjump& args);
    QorCo headThrow(QorCoArgsheadThrow& args);
    QorCo headSwing(QorTask::QorCoArgs& args);
    QorCo headBack(QorTask::QorCoArgs& args);
    QorCo waitHeadTrhowEnd(QorTask::QorCoArgs& args);
    QorCo coWaitAnimation(QorTask::QorCoArgs& args);
};

}  // namespace Em20

inline constexpr EnemyFactory createEm20a = &createEnemy<Em20::cEm20, Em20::cEm20::kVariantA>;
inline constexpr EnemyFactory createEm20b = &createEnemy<Em20::cEm20, Em20::cEm20::kVariantB>;
void registerEm20aParamSheet();
void registerEm20bParamSheet();
