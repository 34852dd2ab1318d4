#pragma once
// Boss 01, the wyvern: the body holds the boss's life, hit records and tuning, and steers its
// head, two neck segments and tail, which are works of their own. Its support coroutines keep
// the neck between the head and the body's neck node, the eased head move serves every attack,
// a frozen head pauses the body, and the attacks follow a fixed cycle by difficulty. The
// appearance flies across the screen, dives into the stage, breaks the floor behind the sliding
// body, lands and howls before the fight.
#include <cstdint>
#include <map>
#include <span>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"

#include "game/framework/work/cEshWork.h"

namespace Bs01 {

class cBs01 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs01>;
    class cBs01Head;
    class cBs01Neck;
    class cBs01Tail;

    static constexpr float kStartX = 11445.0f;
    static constexpr float kStartY = 2517.0f;
    static constexpr int32_t kSceneLayer = 12;
    static constexpr uint32_t kGroupWatch = 96;
    // The attacks of the cycle, as currentAction and previousAction hold them.
    enum Action : int32_t {
        kActionLowerBreath = 1, kActionUpperBreath = 2, kActionCallThunder = 3, kActionKillerTail = 4,
    };
    // Battle states beyond the common ones, shared with the fight's event: the wyvern has landed
    // (the event sweeps the camera back), the sweep is over (the cue to drop and howl), the howl
    // begins (the entrance music stops); in the ally's last attack the lance has struck, and the
    // two cues of the ally's shock and of its end.
    enum BattleState : int32_t {
        kStateArrived = 2, kStateSweepOver = 3, kStateMusicOff = 4,
        kStateLanceStruck = 10, kStateAllyReleased = 11, kStateAllyDone = 12,
    };
    // Sprite files of the body and of the stage debris.
    static constexpr const char* kOsbName = "Bs_11.osb";
    static constexpr const char* kDebrisOsbName = "Set02_01.osb";
    // A page of the stage map is one screen wide, 27 cells of 16 pixels; the boss room is page 28.
    static constexpr int32_t kPageWidth = static_cast<int32_t>(kSceneViewWidth);
    static constexpr int32_t kPageColumns = 27;
    static constexpr int32_t kBossRoomPage = 28;

    class QorCoArgscoActMoveHead : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActMoveHead(float moveTime, const QorVec3& moveDelta, int32_t moveCurve)
            : time(moveTime), delta(moveDelta), curve(moveCurve) {}
        float time;  // frames
        QorVec3 delta;
        int32_t curve;  // 1 ease-out, any other ease-in-out
    };

    cBs01();
    ~cBs01() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);
    static std::span<const HitParam::AttackEntry> attackTableFor(bool hard);

    // A hit on the body at life 0 is answered once: one defeat flash, one set of sounds.
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    // Tuning by number; ids outside 1 to 20 read id 0.
    float getParam(int32_t id);
    int32_t chooseNextAction();

    QorVec3* getLancePos(QorVec3* out);
    QorVec3* getShotPos(QorVec3* out);
    QorVec3* getTailShotPos(QorVec3* out);
    QorVec3* getHeadLocalPos(QorVec3* out);
    QorVec3* getNeckRootOffset(QorVec3* out);
    void onHeadDamage(DamageInfo& info);

    // The parts; each does nothing when its part is gone.
    void setPartsActive(bool active);
    void setHeadActive(bool active);
    void enableHeadDamage();
    void setHeadSway(bool sway);
    void playHeadAnim(uint32_t label);
    void setHeadOffset(const QorVec3& offset);
    QorVec3* getHeadOffset(QorVec3* out);
    QorVec3* getHeadPosition(QorVec3* out);
    void setNeckActive(int32_t index, bool active);
    void setNeckPosition(int32_t index, const QorVec3& position);
    QorVec3* getNeckPosition(int32_t index, QorVec3* out);
    void playNeckAnim(int32_t index, uint32_t label);
    uint32_t getNeckAnim(int32_t index);
    void setTailActive(bool active);
    void commandTail(int32_t command);
    void requestTailEnd();
    void pauseTail();
    void resumeTail();
    bool isTailAttacking();
    void onHeadFrozen();
    void onHeadThawed();

    // Stage debris.
    void breakStageColumn(float x);
    void spawnDebris(const char* osbName, const QorVec3& pos, const uint32_t* labels, uint32_t count,
                     const QorVec3& speedOffset, uint32_t word);

    QorCo coSetNeckRootPos(QorTask::QorCoArgs& args);
    QorCo coUpdateNeckSeq(QorTask::QorCoArgs& args);
    QorCo coChkHeadState(QorTask::QorCoArgs& args);
    QorCo coPlayThunderSE(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coSetAct(QorTask::QorCoArgs& args);
    QorCo coActMoveHead(QorCoArgscoActMoveHead& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coActAppFry(QorTask::QorCoArgs& args);
    QorCo coActBootFragment(QorTask::QorCoArgs& args);
    // The dragon breath.
    QorCo coActDragonBreath(QorTask::QorCoArgs& args);
    QorCo coBreathIn(QorTask::QorCoArgs& args);
    QorCo coBreathAttackStart(QorTask::QorCoArgs& args);
    QorCo coBreathAttackEnd(QorTask::QorCoArgs& args);
    QorCo coBreathOut(QorTask::QorCoArgs& args);
    QorCo coBreathReStart(QorTask::QorCoArgs& args);
    void spawnBreath();
    // Call thunder and the killer tail arrow.
    QorCo coActCallThunder(QorTask::QorCoArgs& args);
    QorCo coActKillerTailArrow(QorTask::QorCoArgs& args);
    QorCo coArrowIn(QorTask::QorCoArgs& args);
    QorCo coArrowAttackStart(QorTask::QorCoArgs& args);
    QorCo coArrowAttackEnd(QorTask::QorCoArgs& args);
    QorCo coArrowOut(QorTask::QorCoArgs& args);
    QorCo coArrowReStart(QorTask::QorCoArgs& args);
    void callThunderOnPlayers();
    // The point moved down onto the first solid cell below it, down to the lower screen edge;
    // the point itself when there is none.
    QorVec3 findStrikeY(const QorVec3& p);
    void spawnThunder(const QorVec3& pos, float warning, float strike);
    QorTWeakPointer<cEshWork> spawnTailArrow(float warning, float duration);
    // The last attacks.
    QorCo coActLastAttack(QorTask::QorCoArgs& args);
    QorCo coActLastAttackDefault(QorTask::QorCoArgs& args);
    QorCo coActLastAttackAllyAssist(QorTask::QorCoArgs& args);
    QorCo coActLastAttackSprit(QorTask::QorCoArgs& args);
    QorCo coLanceDamageBlood(QorTask::QorCoArgs& args);
    void callThunderRow(float startX, int32_t count);
    void spawnHeadFragments();
    void spawnHeadBlood();
    void spawnNeckBlood();
    QorTWeakPointer<cWork> spawnFlashLine();
    QorTWeakPointer<cWork> spawnSplitBody();

    int32_t currentAction = 0;
    int32_t previousAction = -1;
    float stayTime = 0.0f;
    uint8_t groundFireFlag = 0;
    uint8_t splitWindow = 0;
    uint8_t breathRestart = 0;
    uint8_t flameFlag = 0;
    uint8_t arrowRestart = 0;
    uint8_t arrowFlag = 0;
    uint8_t frozenPause = 0;
    uint8_t thunderWarningRequest = 0;
    uint8_t thunderStrikeRequest = 0;
    QorVec3 headHome;
    QorVec3 breathStartHeadPos;
    float headMoveElapsed = 0.0f;
    float attackTime = 0.0f;
    int32_t arrowsFired = 0;
    float arrowWarningTime = 0.0f;
    QorTWeakPointer<cBs01Head> head;
    QorTWeakPointer<cBs01Neck> necks[2];
    QorTWeakPointer<cBs01Tail> tail;
    std::map<uint32_t, QorTWeakPointer<cEshWork>> groundFires;
    QorTSharedPointer<QorCoArgscoActMoveHead> currentHeadMove;

private:
    // The attack has ended: the next stay waits the tuning's time.
    // The fires of the last breath go out.
    void clearGroundFires();
    // The breath's labels of body part 0 for the current form.
    uint32_t breathLabel(int32_t stage) const;
    void aimAtHead();
    // The head move of its own in group 128, polled through currentHeadMove.
    void startHeadMove(float time, const QorVec3& delta, int32_t curve);
    bool isHeadMoveRunning() const;
    void playSound(uint32_t cue, uint32_t bank);
    void vibrate(float power, float frames, uint32_t id);
    // The dying period: interval, warning and strike of the last attack's bolts.
    float dyingPeriod();
    BossShared::cOncePerLife death_;
};

}  // namespace Bs01
