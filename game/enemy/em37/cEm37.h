#pragma once
// The buckets, Em37: a bucket hanging in place that pours a stream (acid for A, magma for B)
// straight down when a player comes into the area below it, and pours again only once its last
// stream has gone and its wait is over. Bucket and stream are coupled through the stream's
// handler: a freezing hit on a pouring bucket or on any piece freezes them together, and an
// ordinary hit on a frozen piece shatters every frozen piece and, frozen too, the bucket.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm37Esh.h"

class cEmWork;

namespace Em37 {

class cEm37 : public cEmStdWork, public Em37Esh::cEm37StreamOwner {
public:
    using SPtr = QorTSharedPointer<cEm37>;
    enum Phase : int32_t { kStanding = 0, kSign = 1, kPouring = 2, kPourEnd = 3 };

    struct Variant {
        const char* sheetTitle;
        const char* osbName;
        uint32_t kindWord;
        const HitParam::LifeRecord* life;
        const HitParam::AttackEntry* attack;
        uint32_t pourCue;
    };

    cEm37(const QorVec3& position, int32_t liquid, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          const Variant& variant);

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeBlink() override;
    void onFreezeEnd() override;
    void onDead() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

    virtual void setupSearchArea();
    virtual float getWaitTime() = 0;
    virtual float getSignTime() { return signTime; }
    virtual float getShellLifetime() { return shellLifetime; }
    virtual float getShellInterval() { return shellInterval; }

    int32_t getStreamPhase() const override { return phase; }
    Em37Esh::Handler* freezeAllShells() override;
    void defeatWithShells(float direction) override;
    void shatterFrozenShells(float direction);

    Em37Esh::Handler* handler() const { return handler_.get(); }

    int32_t phase = kStanding;
    float searchArea[4] = {};  // min x, min y, max x, max y
    float rangeX = 0.0f;
    float rangeY = 0.0f;
    float signTime = 0.0f;
    float shellLifetime = 0.0f;
    float shellInterval = 0.0f;

protected:
    void startFirstAction() override {}
    const Variant& variant_;

private:
    void playStayAnims();
    void playAttackAnims();
    void playAttackEndAnims();
    void playPhaseAnims();
    // The freeze and blink labels: those of the pour while it pours.
    void playFreezeAnims(uint32_t plain, uint32_t front, uint32_t back);
    QorCo postProc(QorTask::QorCoArgs& args);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttackSign(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);

    Em37Esh::Handler::SPtr handler_;
};

class cEm37A : public cEm37 {
public:
    static constexpr const char* kSheetTitle = "[EM]37a 強酸バケツザコ";
    static constexpr uint32_t kKindWord = 75;

    cEm37A(const QorVec3& position, int32_t liquid, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void setupSearchArea() override;
    float getWaitTime() override { return waitTime; }

    float waitTime = 0.0f;
};

class cEm37B : public cEm37 {
public:
    static constexpr const char* kSheetTitle = "[EM]37b マグマバケツザコ";
    static constexpr uint32_t kKindWord = 76;

    cEm37B(const QorVec3& position, int32_t liquid, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void setupSearchArea() override;
    // The next wait of the pattern short, long, short, long, long, short, long, short.
    float getWaitTime() override;

    float shortWait = 0.0f;
    float longWait = 0.0f;
    uint32_t patternIndex = 0;
};

}  // namespace Em37

inline constexpr EnemyFactory createEm37a = &createEnemyWithVariantFirstWord<Em37::cEm37A, 0>;
inline constexpr EnemyFactory createEm37b = &createEnemyWithVariantFirstWord<Em37::cEm37B, 1>;
void registerEm37aParamSheet();
void registerEm37bParamSheet();
