#pragma once
// Boss 10's room: floor scaffolds over the liquid that break under the first javelin, the
// boss's stand-by figure, the arm that falls away in the bad ending, and the two giant hands of
// the last attack, which take hits that never lower their life.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkBsWork.h"

namespace GmkBs10 {

constexpr uint32_t kTypeId = 0x6002d;
constexpr int32_t kLayer = 4;

class cGmkBs10 : public cGmkBsWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs10>;
    enum Variant : int32_t { kScaffold = 0, kStandby = 1, kArm = 2 };

    class QorCoArgscoActVibration : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActVibration(float frames, float pixels) : duration(frames), amplitude(pixels) {}
        float duration;
        float amplitude;
    };

    cGmkBs10(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t layer);

    // Made and put in layer 4; null, keeping nothing, without that layer.
    static cGmkBs10* create(const QorVec3& position, int32_t variant);

    bool isClipToPlayArea() override { return true; }
    float getMaxSpeedX() override { return 16.0f; }

    // Scaffolds only: shake, sink, burst and go.
    void startActScaffold();

    QorCo coActArm(QorTask::QorCoArgs& args);
    QorCo coActScaffold(QorTask::QorCoArgs& args);
    QorCo coActVibration(QorCoArgscoActVibration& args);
};

class cGmkBs10Hand : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs10Hand>;

    cGmkBs10Hand(const QorVec3& position, uint32_t directionFlags, uint32_t layer);

    void onDamage(DamageInfo& info) override;
    // The strike covers 64 in 6 frames, beyond the common limit of 8 a frame.
    float getMaxSpeedX() override { return 16.0f; }

    void startActionAttack();
    void startActionDamage();
    void startActionReactive();
    void startActionFall();

    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionAttack(QorTask::QorCoArgs& args);
    QorCo coActionDamage(QorTask::QorCoArgs& args);
    QorCo coActionReactive(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);

    bool busy = true;

private:
    float side() const { return (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f; }
    // Each start cancels the running action and marks the hand busy again.
    template <auto Method>
    void startAction() {
        busy = true;
        switchAction<Method>(this);
    }
    QorCo coWaitMove(QorTask::QorCoArgs& args);
    int32_t waitedComponent_ = 0;
};

// The caller adds the hand as its child work.
cGmkBs10Hand* createBs10Hand(const QorVec3& position, uint32_t directionFlags, uint32_t layer);

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkBs10
