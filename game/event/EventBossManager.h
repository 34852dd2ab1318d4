#pragma once
// The base of every boss-fight event. The boss line starts a fight; the event runs it through
// appearance, battle, last attack and the dead demo, each a step a concrete fight overrides, and
// the boss reports its own progress through the battle-state word. The common end of a fight
// gives the bonus for a last attack without damage, turns weapon points into score, heals the
// party, tops the lives up, revives fallen characters; the boss's remaining life is carried
// over to the next try.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventBase.h"
#include "game/framework/links/cEventLinks.h"

class cHitWork;
class cWork;

namespace EventBoss {

class cManager : public Event::cEventBase, public cBossEventLink {
public:
    using SPtr = QorTSharedPointer<cManager>;

    enum State : int32_t {
        kStateIdle = 0,
        kStateAppear = 1,
        kStateAppeared = 6,
        kStateBattle = 7,
        kStateBattleOver = 8,
        kStateLastAttack = 9,
        kStateLastAttackEnd = 15,
        kStateDead = 16,
    };
    static constexpr uint32_t kScriptGroup = 0;
    static constexpr uint32_t kLastAttackBonus = 20000;
    static constexpr uint32_t kWeaponPointScore = 100;
    static constexpr uint32_t kLivesAfterFight = 3;
    static constexpr int32_t kDeadDemoMusic = 36;
    static constexpr int32_t kBossMusic = 6;
    // The game manager's per-play flag that a reset or the end of a dead demo clears.
    static constexpr uint32_t kPlayFlagBossDown = 4;

    struct Rect {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    explicit cManager(int32_t slot);
    ~cManager() override;

    bool isRunning() override;

    // The battle-state word and the bonus flag as the boss reaches them.
    uint32_t getState() const override { return static_cast<uint32_t>(battleState); }
    void setState(uint32_t state) override { battleState = static_cast<int32_t>(state); }
    void setFirstFlag(uint8_t value) override { lastAttackBonusLost = value != 0; }
    bool useAllyAssist() const override;

    virtual void onPlayStart() {}
    virtual void onPlayRestart() {}
    virtual void onPlayEnd() {}
    virtual void collectSoundList(std::vector<QorKEMString>&) {}
    virtual void collectOSBList(std::vector<QorKEMString>&) {}
    virtual void collectTTBList(std::vector<QorKEMString>&) {}
    virtual void createBoss() {}
    virtual void createAssistAlly() {}
    virtual void dismissAssistAlly() {}
    virtual bool addCameraLimit(const Rect& r, int32_t key);
    virtual bool arePlayersStill();

    virtual QorCo coActionBossEvent(QorCoArgs& args);
    virtual QorCo coAppear(QorCoArgs& args);
    virtual QorCo coBattle(QorCoArgs& args);
    virtual QorCo coLastAttack(QorCoArgs& args);
    virtual QorCo coLastAttackDefault(QorCoArgs& args);
    virtual QorCo coLastAttackAllyAssist(QorCoArgs& args);
    virtual QorCo coDeadDemo(QorCoArgs& args);
    virtual QorCo coCommonDeadDemo(QorCoArgs& args);
    virtual QorCo coWaitPlStay(QorCoArgs& args);

    QorCo coAddScoreToLastAttack(QorCoArgs& args);
    QorCo coAddScoreToWp(QorCoArgs& args);
    QorCo coRecoverPlVital(QorCoArgs& args);
    QorCo coRecoverLife(QorCoArgs& args);
    QorCo coRevivalFellow(QorCoArgs& args);
    QorCo coOpenBossGauge(QorCoArgs& args);
    QorCo coCloseBossGauge(QorCoArgs& args);

    // Nothing while concluded.
    void startBossEvent(int32_t triggerId);
    void restoreBossLife(int32_t index);
    void saveBossLife(bool save, bool keepBoss, int32_t index);
    void releaseBossAndAlly();
    void releaseActor(int32_t key);
    void clearActors() { actors.clear(); }
    void openBossGauge();
    // The manager's play-end reset, and its stage-end reset.
    void resetOnPlayEnd(bool keepBossDamage);
    void reset();
    // Moves the first fallen player outside the screen to the nearest alive player on it.
    void bringFallenPlayerIntoView();
    void playBgmByIndex(int32_t index);
    void playBossBgm() { playBgmByIndex(kBossMusic); }

    int32_t slot;
    int32_t triggerId = -1;
    bool lastAttackBonusLost = true;
    bool started = false;
    int32_t battleState = kStateIdle;
    QorTSharedPointer<cHitWork> boss;
    QorTSharedPointer<cWork> ally;
    // What a fight keeps alive by key: a camera limit or a scripted object.
    struct Actor {
        cTaskCamera::cLimit::SPtr limit;
        QorTask::SPtr task;
    };
    std::map<int32_t, Actor> actors;
    int32_t bossLifeIndex = 0;
    QorTSharedPointer<QorCoArgs> runningHandle;
    bool concluded = false;
    uint32_t outroPlayerMask = 0xffffffffu;

protected:
    void clearResetFields();
};

}  // namespace EventBoss
