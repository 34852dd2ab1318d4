#pragma once
// The gunner among the scripted allies: it arcs in front of a dying rabbit head with its gun
// crouched, fires pair after pair of shots at the head until its last charge, puts the gun away
// as the head is held back and is thrown back by the charge.
#include <cstdint>

#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cCommand_Bs12_Helper;

class cGmkCharacter_Orvick : public cGmkCharacter_Base, public cAllyOneSlot<cGmkCharacter_Orvick> {
    QOR_DECLARE_DTI()
public:
    static constexpr uint32_t kCharacterId = 5;
    static constexpr uint32_t kGroupAttack = kGroupSubAction;
    static constexpr uint32_t kGroupGunAway = 384;
    static constexpr uint32_t kGunPart = 2;
    static constexpr float kLineLength = 512.0f;
    static constexpr float kLinePictureLength = 32.0f;
    // The shots aim this far short of the head's lead part.
    static constexpr float kAimShort = 16.0f;

    class QorCoArgscoAttackAction : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAttackAction(float x) : targetX(x) {}
        float targetX;
    };

    static cGmkCharacter_Orvick* create(const cCreateParam* param);

    explicit cGmkCharacter_Orvick(const cCreateParam& param);
    ~cGmkCharacter_Orvick() override;

    uint32_t getCharacterId() override;
    QorCo coAction_Bs12_Helper(QorCoArgsAction& args) override;
    QorCo coAttackAction(QorCoArgscoAttackAction& args);
    QorCo coEffectW4CreepEnd(QorTask::QorCoArgs& args);

    // The length of a shot's line from x towards the target: the distance in front, else 512.
    float lineLength(float fromX, float targetX) const;

private:
    void shoot(const QorVec3& at, float targetX);
    QorTSharedPointer<QorCoArgscoAttackAction> fire(const cCommand_Bs12_Helper& command);
};

}  // namespace GmkAlly
