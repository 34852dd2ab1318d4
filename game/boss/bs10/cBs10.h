#pragma once
// Boss 10, the winged figure over the liquid floor of stage 9. Its body never takes a hit itself:
// it makes its entrance through its event's states, attacks through javelins, eyes and stage
// effects, changes form halfway, and from then on is hurt only through its heart.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/framework/work/cBsWork.h"

namespace EffBs10 {
class cEffBs10Poison;
class cEffBs10Sofa;
}  // namespace EffBs10

namespace Bs10 {

class cBs10Heart;

// What the body, its heart and its eyes share: a boss work under sub-kind 10 at a position.
class cBs10 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs10>;
    static constexpr int32_t kBossNumber = 10;

    cBs10(const QorVec3& pos, int32_t param);
};

class cBs10Body : public cBs10 {
public:
    using SPtr = QorTSharedPointer<cBs10Body>;

    static constexpr int32_t kSceneLayer = 12;
    static constexpr const char* kOsbName = "Bs_20.osb";
    static constexpr uint32_t kPartBody = 0;
    static constexpr uint32_t kPartWings = 1;
    static constexpr uint32_t kPartBack = 2;
    static constexpr float kLife = 256.0f;

    // The action in progress, as the selection reads it.
    enum AttackPhase : uint8_t {
        kPhaseJavelin = 0,
        kPhaseHoming = 1,
        kPhaseSplitLaser = 2,
        kPhasePillar = 3,
        kPhaseFormChange = 4,
    };
    // bodyFlags bits.
    static constexpr uint32_t kFlagJavelinsGo = 2;
    static constexpr uint32_t kFlagRepeated = 4;
    // Battle states beyond the common ones, shared with the fight's event: the glass has opened,
    // the event lets the ally be caught; in the finale the event's cue, the party may come, the
    // act may close.
    enum BattleState : int32_t {
        kStateFinaleCue = 0, kStateGlassOpen = 2, kStateCatchAlly = 3, kStateReadyForParty = 10,
        kStateFinaleClosing = 11,
    };
    // The story states that choose the finale; any other is the extra ending.
    static constexpr uint32_t kStoryBad = 1;
    static constexpr uint32_t kStoryGood = 2;
    // The room gimmick the bad ending drops: the arm.
    static constexpr int32_t kRoomArm = 2;

    class QorCoArgscoActStay : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActStay(uint8_t nextAction, float wait) : next(nextAction), waitTime(wait) {}
        uint8_t next;
        float waitTime;
    };
    class QorCoArgscoActStaySec : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActStaySec(float wait) : waitTime(wait) {}
        float waitTime;
    };

    explicit cBs10Body(const QorVec3& pos);
    ~cBs10Body() override;

    // The one life record of the body and its heart.
    static const HitParam::LifeRecord& lifeRecord();

    // Links the room's objects; an empty argument empties its link. The ally and the two
    // scaffolds are gimmicks above the bosses, reached through the room links.
    void setRoomObjects(cWork* ally, EffBs10::cEffBs10Sofa* sofa, cWork* scaffoldA, cWork* scaffoldB);

    void playBodyAnim(uint8_t index);
    // Rewrites the 17 floor cells under the body: poison chips, or clean ones.
    void setPoisonFloor(bool poison);

    // The second form's choice of the next attack from a raw draw of the game generator; the
    // draw is skipped (and may be any value) while the last choice was a repeat. Updates the
    // repeat bit of bodyFlags.
    uint8_t chooseSecondFormAttack(uint32_t raw);
    // The first attack after the form change from a raw draw.
    static uint8_t chooseFirstSecondFormAttack(uint32_t raw);

    void onDead() override;
    QorCo coActMain(QorTask::QorCoArgs& args) override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;
    QorCo coActStay(QorCoArgscoActStay& args);
    QorCo coActStaySec(QorCoArgscoActStaySec& args);
    QorCo coActFormChange(QorTask::QorCoArgs& args);
    QorCo coActPierceJavelin(QorTask::QorCoArgs& args);
    QorCo coActHormingBullet(QorTask::QorCoArgs& args);
    QorCo coActSplitLaser(QorTask::QorCoArgs& args);
    QorCo coActPillarOfLight(QorTask::QorCoArgs& args);
    QorCo coActLastAttack(QorTask::QorCoArgs& args);
    QorCo coActLastAttackEP2(QorTask::QorCoArgs& args);
    QorCo coActLastAttackEP2Bad(QorTask::QorCoArgs& args);
    QorCo coActLastAttackEPEX(QorTask::QorCoArgs& args);

    uint8_t deadEyeCount = 0;
    uint8_t landedJavelinCount = 0;
    uint8_t attackPhase = kPhaseJavelin;
    uint32_t bodyFlags = 0;
    QorTWeakPointer<cBs10Heart> heart;
    QorTWeakPointer<EffBs10::cEffBs10Poison> poison;
    QorTWeakPointer<cWork> ally;
    QorTWeakPointer<EffBs10::cEffBs10Sofa> sofa;
    QorTWeakPointer<cWork> scaffoldA;
    QorTWeakPointer<cWork> scaffoldB;
    QorTWeakPointer<cWork> handLeft;
    QorTWeakPointer<cWork> handRight;

private:
    // The exorcist's actions the body starts: floating in, being taken, held in the last attack.
    static constexpr int32_t kAllyFloat = 0;
    static constexpr int32_t kAllyCaptured = 1;
    static constexpr int32_t kAllyHeld = 2;
    // A missing ally is skipped, and one gone mid-action ends the wait.
    void startAllyAction(int32_t kind);
    QorCo coWaitAlly(QorTask::QorCoArgs& args);
    // The hands of the last attack: made beside the room's label, and driven together.
    cWork* makeHand(const QorVec3& at, uint32_t side);
    void startHandAction(HandAction action);
    // The remaining play time of the figure's animation, read on the frame after it started.
    QorCo coWaitBodyAnim(QorTask::QorCoArgs& args);
    // Starts the attack of the given phase.
    void startAttack(uint8_t phase);
};

// A firing order of the six eyes whose first is never the excluded eye (nor eye 5 when the
// excluded index is 5 or more); draws five values of the game generator.
void makeBs10EyeOrder(uint8_t out[6], uint8_t excluded);

// Stops the three map animations of the boss room.
void stopBs10StageAnimations();

}  // namespace Bs10
