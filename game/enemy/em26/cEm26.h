#pragma once
// The walking charger, common to its five variants: it patrols out from its spot and back,
// notices a player level with it between the walls, poses, dashes, charges when the player is
// close and rushes a fixed distance; a rush that hit rests, a miss throws a tantrum that shakes
// the pads. Walls and ledges stop it; leaving the floor makes it fall. p0 picks its entrance:
// 0-2 wait unanimated for a player in a rectangle and then appear, 3 stands at once, 4 drops in
// as a hunter that destroys itself after 1200 unfrozen frames. Its steps are virtual so that
// each variant changes sounds, labels and two hooks while the states stay here.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

namespace Em26::Common {

// A sound as its cue hash and bank word; the all-ones pair plays nothing.
struct SoundId {
    uint32_t cue = 0xffffffffu;
    uint32_t bank = 0xffffu;
    bool isNone() const { return cue == 0xffffffffu && bank == 0xffffu; }
};

class cEm26 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm26>;

    // Search modes.
    static constexpr uint32_t kSearchAppear = 0;
    static constexpr uint32_t kSearchLevel = 1;
    static constexpr uint32_t kSearchNear = 2;
    static constexpr uint32_t kGroupWatch = 96;
    static constexpr int32_t kEntranceHunter = 4;
    static constexpr float kSelfDestructFrames = 1200.0f;

    cEm26(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onHitTarget(AttackInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    void onStartAction() override;

    // The first player (by life) in the mode's rectangle becomes targetPlayer.
    bool searchPlayer(uint32_t mode);

    // Read by the variants from their sheets.
    float waitTime = 0.0f;
    float specialWaitTime = 0.0f;
    float wanderSpeed = 0.0f;
    float wanderDistance = 0.0f;
    float dashSpeed = 0.0f;
    float chargeTime = 0.0f;
    float rushTime = 0.0f;
    float rushDistance = 0.0f;
    float recoverTime = 0.0f;
    float emberInterval = 0.0f;
    float emberTime = 0.0f;
    float eppyTime = 0.0f;

    QorVec3 spawnPos;
    uint32_t outwardDir = 1;
    float selfDestructTimer = 0.0f;
    bool attackLanded = false;
    bool isDead = false;
    uint32_t targetPlayer = 0;

    class QorCoArgscoActDead : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActDead(bool diedFrozen) : frozen(diedFrozen) {}
        bool frozen;
    };
    class QorCoArgscoChkSearchPl : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoChkSearchPl(uint32_t searchMode) : mode(searchMode) {}
        uint32_t mode;
    };

protected:
    void startFirstAction() override {}

    virtual QorCo coPostProc(QorTask::QorCoArgs& args);
    virtual QorCo coActApp(QorTask::QorCoArgs& args);
    virtual QorCo coActStay(QorTask::QorCoArgs& args);
    virtual QorCo coActWalk(QorTask::QorCoArgs& args);
    virtual QorCo coActSpeStay(QorTask::QorCoArgs& args);
    virtual QorCo coActFind(QorTask::QorCoArgs& args);
    virtual QorCo coActDash(QorTask::QorCoArgs& args);
    virtual QorCo coActAttack(QorTask::QorCoArgs& args);
    virtual QorCo coActEppy(QorTask::QorCoArgs& args);
    virtual QorCo coActWall(QorTask::QorCoArgs& args);
    virtual QorCo coActFall(QorTask::QorCoArgs& args);
    virtual QorCo coActDead(QorCoArgscoActDead& args);
    virtual QorCo coActDieByMyself(QorTask::QorCoArgs& args);
    virtual void putEmber(QorVec3 position);
    virtual void burstCoins();
    // The charge wait, with the charge sounds every 8 frames.
    virtual QorCo coAtkReadySePlay(QorTask::QorCoArgs& args);
    // The charge wait of the variants whose charge sound plays once, at its start.
    QorCo coAtkReadySeOnce(QorTask::QorCoArgs& args);
    virtual uint32_t getEppyLabel();
    virtual SoundId getFoundSeA();
    virtual SoundId getFoundSeB();
    virtual SoundId getChargeSeA();
    virtual SoundId getChargeSeB();
    virtual SoundId getAttackSeA();
    virtual SoundId getAttackSeB();

    void playSound(SoundId id);
    // The variants' share of the construction: sub-kind, sheet, records, sprite and body.
    void setUpVariant(uint32_t variantSubKind, const char* sheetTitle, const char* osbName,
                      const HitParam::LifeRecord& life, const HitParam::AttackEntry& attack,
                      const HitParam::DefenceEntry& defence);

    QorCo coChkStop(QorTask::QorCoArgs& args);
    QorCo coChkFall(QorTask::QorCoArgs& args);
    QorCo coChkSearchPl(QorCoArgscoChkSearchPl& args);
    QorCo coChkDieByMyself(QorTask::QorCoArgs& args);

private:
    // Speed a second of the sheet as a frame's speed at the work's time scale now.
    float perFrame(float perSecond);
    bool isWallAhead() const;
    bool isLedgeAhead();
    void stopX();
    // A watcher is started only while none of its kind and mode runs: watchers of one kind all
    // switch alike in the same frame, so a second one adds nothing but another switch.
    void startFallWatcher();
    void startSearchWatcher(uint32_t mode);

    QorTSharedPointer<QorTask::QorCoArgs> fallWatcher;
    QorTSharedPointer<QorTask::QorCoArgs> searchWatchers[3];
};

// The sheet items of every variant, in their order, and its registration.
void registerEm26Sheet(const char* title, float rushDistance, float emberTime, float eppyTime);

}  // namespace Em26::Common
