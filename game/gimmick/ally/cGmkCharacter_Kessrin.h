#pragma once
// The sword user among the scripted allies, one per player: for the fourth battle's finish a
// charge that its player steers and releases, a rush and a leaping last slash; for the fifth a
// timed charge and a wait for the button's release. While it charges it holds its player's pad.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cCommand_Kessrin_Bs11_ChargeSlash : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_Kessrin_Bs11_ChargeSlash();
};
class cCommand_Kessrin_Bs11_RushSlash : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_Kessrin_Bs11_RushSlash();
};
class cCommand_Kessrin_Bs11_JumpLastSlash : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    explicit cCommand_Kessrin_Bs11_JumpLastSlash(cWork* boss = nullptr);
    QorTWeakPointer<cWork> target;
};
class cCommand_Kessrin_Bs12_ChargeSlash : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_Kessrin_Bs12_ChargeSlash();
};
class cCommand_Kessrin_Bs12_ChargeSlash_InputWait : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_Kessrin_Bs12_ChargeSlash_InputWait();
};

class cGmkCharacter_Kessrin : public cGmkCharacter_Base {
    QOR_DECLARE_DTI()
public:
    enum KessrinCommand : int32_t {
        kCommandBs11ChargeSlash = 7, kCommandBs11RushSlash = 8, kCommandBs11JumpLastSlash = 9,
        kCommandBs12ChargeSlash = 10, kCommandBs12ChargeSlashInputWait = 11,
    };
    enum KessrinAction : int32_t {
        kActionCharging = 7, kActionFullCharge = 8, kActionRushSlash = 10, kActionJumpLastSlash = 11,
    };
    static constexpr uint32_t kInstanceCount = 2;
    static constexpr uint32_t kReleaseButton = 2;
    // The boss-11 charge's phases and the frames between their cues.
    static constexpr float kPhaseFrames[3] = {116.0f, 112.0f, 120.0f};
    static constexpr float kCueFrames[3] = {29.0f, 28.0f, 30.0f};
    static constexpr float kWalkLimit = 128.0f;
    static constexpr float kRushFrames = 120.0f;
    static constexpr float kRushCueFrames = 20.0f;
    static constexpr float kBs12ChargeFrames = 180.0f;
    static constexpr float kBs12CueFrames = 30.0f;
    // The bit of the boss's event flags that tells it the finishing blow has landed.
    static constexpr uint32_t kFinishingBlowBit = 0x10;

    // Work word 0 of the record is the instance, 0 or 1.
    static cGmkCharacter_Kessrin* create(const cCreateParam& param);
    static cGmkCharacter_Kessrin* getInstance(int32_t index);
    static void destroyInstance(int32_t index);

    explicit cGmkCharacter_Kessrin(const cCreateParam& param);
    ~cGmkCharacter_Kessrin() override;

    uint32_t getCharacterId() override;
    bool startQueuedCommand() override;

    void queueBs11ChargeSlashCommand();
    void queueBs11RushSlashCommand();
    void queueBs11JumpLastSlashCommand(cWork* target);
    void queueBs12ChargeSlashCommand();
    void queueBs12ChargeSlashInputWaitCommand();

    uint32_t instanceIndex() const { return createWord0 == 1 ? 1u : 0u; }

private:
    QorCo coAction_Bs11_ChargeSlash(QorCoArgsAction& args);
    QorCo coAction_Bs11_RushSlash(QorCoArgsAction& args);
    QorCo coAction_Bs11_JumpLastSlash(QorCoArgsAction& args);
    QorCo coAction_Bs12_ChargeSlash(QorCoArgsAction& args);
    QorCo coAction_Bs12_ChargeSlash_InputWait(QorCoArgsAction& args);
    float walkSpeed();
};

}  // namespace GmkAlly
