#pragma once
// The exorcist among the scripted allies, whom the last boss drives through its fifth battle:
// she leaps in, plants a healing seed and takes her post; at each satellite force she becomes
// a launch pad that waits for every player and leaps thirteen cells high with them; a cursing
// shell lays her down until the boss lifts the curse. She is hit like a player body.
#include <cstdint>

#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cCommand_Palvena_Bs12Common : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_Palvena_Bs12Common() = default;
    cCommand_Palvena_Bs12Common(int32_t commandType, cWork* orderedBy, bool moveFirst)
        : cCommand_Base(commandType), boss(orderedBy), move(moveFirst) {}
    QorTWeakPointer<cWork> boss;
    bool move = false;  // the assist's first leap goes to the other post
};

class cGmkCharacter_Palvena : public cGmkCharacter_Base, public cAllyOneSlot<cGmkCharacter_Palvena> {
    QOR_DECLARE_DTI()
public:
    static constexpr uint32_t kCharacterId = 4;
    enum PalvenaCommand : int32_t { kCommandAppear = 7, kCommandSatelliteForce = 8 };
    enum PalvenaAction : int32_t { kActionAppear = 7, kActionAssist = 8 };
    static constexpr uint32_t kGroupCheck = 96;
    static constexpr uint32_t kCirclePart = 2;
    static constexpr uint32_t kCursePart = 3;
    static constexpr float kMaxLife = 9999.0f;

    static cGmkCharacter_Palvena* create(const cCreateParam* param);
    // True without an exorcist.
    static bool isIdle();

    explicit cGmkCharacter_Palvena(const cCreateParam& param);
    ~cGmkCharacter_Palvena() override;

    uint32_t getCharacterId() override;
    QorCo coCreateObjSeq(QorTask::QorCoArgs& args) override;
    bool startQueuedCommand() override;
    void onDamage(DamageInfo& info) override;

    void queueBs12AppCommand(cWork* boss);
    void queueBs12SatelliteForceAttackCommand(cWork* boss, bool move);
    void createImpactLanceEffect();

    // The sheet the exorcist's leaps read, under the title boss 12 registers it by.
    static uint32_t helperSheet();
    static float helperValue(const char* entry);

    bool side = false;    // false: post right of the camera centre
    bool cursed = false;  // cleared only by the boss

private:
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coAction_Bs12_App(QorCoArgsAction& args);
    QorCo coAction_Bs12_SatelliteForce_Attack(QorCoArgsAction& args);
    QorCo coAction_CurseWait(QorTask::QorCoArgs& args);
    // The curve move beside the action, with the jump's falling picture once it goes down.
    QorCo coLeap(QorCoArgscoUpdate_BezierMove& args);
};

// Whether the boss's satellite force has no record or its record is finished: the exorcist
// then stops waiting for the players.
bool isSatelliteForceOver(cWork& boss);

}  // namespace GmkAlly
