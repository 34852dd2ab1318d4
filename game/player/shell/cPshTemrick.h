#pragma once
// Temrick's spells: the burning aura that hangs under the body (kind 11), the flying ice sword
// that freezes what it strikes (12), three homing bolts of lightning (13 to 15) and a copy of
// Temrick standing beside him (16 to 18), which the enemies take for him.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/player/shell/cPshBase.h"

namespace PlBase { class c2ndFloorObj; class cBody; }

namespace PshStd {

// The items of Temrick's sheet the spells read: 0 bolt speed, 1 leg length, 2 distance after a
// hit, 3 to 5 the copy's near, middle and far distance.
float getTemrickSpellParam(uint32_t index);

class cPshTemrick : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshTemrick>;

    static constexpr uint32_t kAura = 11;
    static constexpr uint32_t kIceSword = 12;
    static constexpr uint32_t kBoltFirst = 13;
    static constexpr uint32_t kBoltLast = 15;
    static constexpr uint32_t kCopyFirst = 16;
    static constexpr uint32_t kCopyLast = 18;
    static constexpr float kAuraFrames = 420.0f;
    static constexpr float kCopyFrames = 480.0f;
    // Aimed legs before the last, straight flight.
    static constexpr uint32_t kAimedLegs = 4;
    static constexpr uint32_t kGroupUpdateSeq = 256;
    static constexpr uint32_t kGroupBlink = 384;

    class QorCoArgscoBlink : public QorTask::QorCoArgs {
    public:
        QorCoArgscoBlink() = default;
        QorCoArgscoBlink(int32_t n, bool hide) : count(n), hideAtEnd(hide) {}
        int32_t count = 0;
        uint8_t hideAtEnd = 0;
    };

    explicit cPshTemrick(const ShellSetup& setup);
    ~cPshTemrick() override;

    void onHitTarget(AttackInfo& info) override;
    void onHitInvincible(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    float getMaxSpeedX() override;
    float getMaxSpeedY() override;
    void onOutOfRange() override;
    // While it hangs under the body its position is relative to the body's.
    QorVec3 getSolidBoxOrigin() override;

    // The bolt's target: a boss on screen before anything, else the nearest enemy on screen.
    void findLightningTarget();

    bool hasStruck = false;
    QorTWeakPointer<cWork> target;
    QorVec3 targetOffset;
    // Aimed legs flown so far by a bolt.
    uint32_t legs = 0;

private:
    QorCo coActionW1(QorTask::QorCoArgs& args);
    QorCo coActionW2(QorTask::QorCoArgs& args);
    QorCo coActionW3(QorTask::QorCoArgs& args);
    QorCo coActionW4(QorTask::QorCoArgs& args);
    QorCo coW4UpdateSeq(QorTask::QorCoArgs& args);
    QorCo coBlink(QorCoArgscoBlink& args);

    PlBase::cBody* ownerBody() const;
    bool isOwnerInDemo() const;
    // A pad vibration of the owner's player (every player's once the owner is gone).
    void shake(float power, float frames) const;
    // One frame of the bolt's trail: a spark every 16 units it has come.
    void trailStep(QorVec3& trail);
    void setAuraLabels(bool pumble, bool ending);
    // The copy's place beside the body.
    void setCopyX(float x);

    QorTWeakPointer<PlBase::c2ndFloorObj> floor_;
    QorVec3 storedPosition_;
    uint32_t storedDirection_ = 0;
    bool blinking_ = false;
    bool pumbleForm_ = false;
    bool demoHidden_ = false;
    bool followsBody_ = false;
};

}  // namespace PshStd
