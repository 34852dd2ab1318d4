#pragma once
// The ground-shell casters: nine stationary enemies on one class. Each stands on a floor facing
// one way, watches a rectangle ahead and, when a live player enters it or a hit lands while it
// stands idle, winds up, strikes and (most of them) leaves a shell generator that raises a row
// of shells along the floor. After the strike it strikes again at once while a player stands on
// the faced side, else it watches again. The types differ only by the virtual values below.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "engine/storage/QorSSoundEng.h"
#include "game/framework/work/cEmWork.h"

struct cEshStdParam;

namespace Em17::Common {

struct cEm17EshGntParam;

// The watch rectangle, relative to the enemy and its facing, bounds inclusive.
struct WatchRect {
    float xMin, yMin, xMax, yMax;
};

struct ShellKindTable {
    const int32_t* table = nullptr;
    uint32_t count = 0;
};

class cEm17 : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEm17>;

    // The catalogue places of the nine types, which are also their sub-kinds.
    enum Kind : int32_t { kA = 33, kB = 34, kC = 35, kD = 36, kE = 37, kF = 129, kH = 130, kG = 134, kI = 137 };

    cEm17(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    ~cEm17() override;

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    int32_t getHitEffectIndex() override { return hitEffectIndex; }
    int32_t getDeathEffectIndex() override { return deathEffectIndex; }

    virtual bool isPlayerInAttackRange();
    virtual float getStandbyTime() { return 90.0f; }
    virtual float getAttackTime() { return 60.0f; }
    virtual float getBackTime() { return 30.0f; }
    virtual float getRestTime() { return 30.0f; }
    virtual uint32_t getBackLabel() = 0;
    virtual const cEshStdParam* getShellParams() { return nullptr; }
    virtual int32_t getShellParamCount() { return 1; }
    virtual float getShellInterval() { return 10.0f; }
    virtual float getShellStep() { return 32.0f; }
    virtual float getShellRange() { return 180.0f; }
    virtual bool isShellShakeOn() { return true; }
    virtual ShellKindTable getShellKindTable() { return {}; }
    virtual void onDeadEffect() {}
    virtual void onAttackStandby() {}
    virtual void onAttackFire() {}

    // A row from where the enemy stands; none without the scene's enemy layer.
    void createShellGenerator(const cEm17EshGntParam& param, uint32_t drawLayer);
    // The generator's description from this enemy's values.
    cEm17EshGntParam makeShellGeneratorParam();
    // Cuts the standby sound at once when it still plays.
    void stopStandbySound();

    bool counterReady = false;
    bool standbySoundOn = false;
    QorTWeakPointer<QorSSoundEng::QorPlayer> standbySound;

protected:
    // Records and body shared by every type: the sprite part, the hit tables, the map
    // collision, the body box and probes, the centre offset; ends playing "stay".
    void setupBody(int32_t kind, const char* osbName, const HitParam::LifeRecord& life,
                   const HitParam::AttackEntry& attack, const HitParam::DefenceEntry& defence,
                   const FreezeSpriteEntry* freeze, uint32_t freezeCount, float centreX = 8.0f);
    bool isInRect(const WatchRect& rect);
    // Waits frames on the work's clock.
    QorCoCall waitFrames(float frames);
    QorCoCall waitAnimationEnd();
    void startStandbySound(uint32_t cue, uint32_t bank);
    // Eight or ten one-piece bursts of the numbered fragment labels, or count pieces of one label.
    void burstFragments(const char* osbName, uint32_t labelCount, float offsetY);
    void burstCoins(const char* osbName);
    void markDefeated();

    class QorCoArgscoActionDead : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionDead(bool frozenFlag) : frozen(frozenFlag) {}
        bool frozen;
    };
    virtual QorCo coActionAttack(QorTask::QorCoArgs& args);
    virtual QorCo coActionDead(QorCoArgscoActionDead& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    // The animated death of the types that play "dead".
    QorCo coActionDeadAnimated(QorCoArgscoActionDead& args);
    // After an attack: strike again at a live player on the faced side, else watch.
    void repeatOrStay();

    const char* osbName = nullptr;
    int32_t hitEffectIndex = 1;
    int32_t deathEffectIndex = 3;

private:
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coCheckGround(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coWaitAnimation(QorTask::QorCoArgs& args);
};

}  // namespace Em17::Common
