#pragma once
// The base of every boss body and of the boss parts that take hits. A boss does not wait for the
// camera: it stands still, running its initialisation, until its fight's boss event begins the
// appearance (state 1), and then reports its own battle states back to that event. The base also
// picks the hard items of the boss sheets, plays the common defeat sounds and shows the white
// defeat flash when it falls.
#include <cstdint>
#include <initializer_list>

#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cEmWork.h"

class cBsWork : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cBsWork>;

    // States of the boss event.
    static constexpr uint32_t kStateAppear = 1;
    static constexpr uint32_t kStateAppeared = 6;
    static constexpr uint32_t kStateBattle = 7;
    static constexpr uint32_t kStateBattleOver = 8;
    static constexpr uint32_t kStateLastAttack = 9;
    static constexpr uint32_t kStateLastAttackEnd = 15;
    static constexpr uint32_t kStateDead = 16;
    // The game manager's per-play flag that the bosses' death handlers set.
    static constexpr uint32_t kPlayFlagBossDown = 4;
    static constexpr int32_t kEffectLayer = 16;

    // The label is kept as given, 0 included.
    cBsWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel);

    void onDead() override;

    virtual QorCo coActMain(QorTask::QorCoArgs& args);
    virtual QorCo coActInit(QorTask::QorCoArgs& args);
    virtual QorCo coActApp(QorTask::QorCoArgs& args);
    virtual QorCo coActCommonDead(QorTask::QorCoArgs& args);
    // Whether the boss reads the hard ("[高難度]") items of its sheet.
    virtual bool isHardBossDifficulty();

    // The state of this boss's event; false, and the setters nothing, without the stage event
    // manager or without an event under the boss id.
    bool isBattleState(uint32_t state);
    bool isBattleStateAppear() { return isBattleState(kStateAppear); }
    bool isBattleState7() { return isBattleState(kStateBattle); }
    void setBattleState(uint32_t state);
    void setBattleState6();
    void setBattleState8();
    void setBattleState9() { setBattleState(kStateLastAttack); }
    void setBattleStateDead() { setBattleState(kStateDead); }
    bool isAllyAssistBattle();

    void playDefeatSounds();
    // Waits while duration frames of the work's own time remain; 0 or less returns at once.
    class QorCoArgscoWaitProc : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoWaitProc(float waitDuration) : duration(waitDuration) {}
        float duration;
    };
    QorCo coWaitProc(QorCoArgscoWaitProc& args);

    // The key of this boss's event: 0 for the first boss of a stage, 1 for the second.
    uint32_t bossId = 0;
};

// The five sounds of a boss's defeat, played now with their handles let go.
void playBossDefeatSounds(cWork& work);

// A defence entry of a hit block: up to four multipliers (resistances 0-2, then the weakness),
// the missing ones 1.0. Constant, so that static records are filled before the first frame.
constexpr HitParam::DefenceEntry makeDefenceRecord(float defence, std::initializer_list<float> multipliers,
                                                   uint32_t flags, float freezeTime, float hitStopFactor) {
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t n = 0;
    for (float value : multipliers) {
        if (n == 4) break;
        values[n++] = value;
    }
    HitParam::DefenceEntry out;
    out.defence = defence;
    out.resistance[0] = values[0];
    out.resistance[1] = values[1];
    out.resistance[2] = values[2];
    out.weakness = values[3];
    out.flags = flags;
    out.freezeTime = freezeTime;
    out.hitStopFactor = hitStopFactor;
    return out;
}

void initDefenceRecord(HitParam::DefenceEntry& out, float defence, std::initializer_list<float> multipliers,
                       uint32_t flags, float freezeTime, float hitStopFactor);
