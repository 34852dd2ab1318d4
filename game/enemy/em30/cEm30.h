#pragma once
// The flying demon: hidden until a player comes within 128 units sideways, it hovers at its home
// height, drifts towards a far player, side-steps after a hit and, when its stay runs out, fires
// a volley of parallel shots or tackles along a curve through a pass point and back up to its
// home height; a player right below draws a tackle at once. Two variants differ in sprite, body,
// power, ice and sounds; their sheets are read at each use.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEm30 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm30>;

    // Sheet items read through getParam.
    enum Param : uint32_t {
        kRouteADrop,
        kRouteADropFrames,
        kRouteAArrival,
        kRouteAFrames,
        kRouteBArrival,
        kRouteBFrames,
        kShotSpeed,
        kShotInterval,
        kAimHeight,
    };
    static constexpr uint32_t kStateHit = 0x1;
    static constexpr uint32_t kStateVolley = 0x2;

    // p3 is the variant index (0 or 1).
    cEm30(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t variantIndex, uint32_t drawLayer);

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    void onStartAction() override;

    virtual bool wantsVerticalMove() { return false; }
    virtual bool isHit() { return (state & kStateHit) != 0; }
    virtual uint32_t getAppearSe() { return 0xffffffffu; }
    virtual uint32_t getShotSe() { return 0xffffffffu; }

    // The item of the variant's sheet.
    float getParam(uint32_t item) const;
    uint32_t getShotCount() const;
    // The quadratic curve from a to b that passes through m at t 0.5, one coordinate.
    static float bezierThrough(float a, float m, float b, float t);
    // Where a route-B tackle passes: beside the target on the near side, at aiming height, at
    // least 32 ahead and never above home height.
    QorVec3 getSwoopPoint();

    QorVec3 homePos;
    float tackleCooldown = 0.0f;
    float driftCooldown = 0.0f;
    float sidestepCooldown = 0.0f;
    uint32_t targetPlayer = 0;
    uint8_t moveCount = 0;
    uint8_t sidestepSide = 0;
    uint32_t state = 0;
    uint32_t layerWord = 0;

    class QorCoArgscoStay : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoStay(float time) : stayTime(time) {}
        float stayTime;
    };
    class QorCoArgscoMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoMove(const QorVec3& d, float s, float t) : direction(d), distance(s), time(t) {}
        QorVec3 direction;
        float distance;
        float time;
    };
    class QorCoArgscoSubMoveBezieCurve : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSubMoveBezieCurve(const QorVec3& a, const QorVec3& m, const QorVec3& b, float t)
            : start(a), pass(m), end(b), time(t) {}
        QorVec3 start;
        QorVec3 pass;
        QorVec3 end;
        float time;
    };

protected:
    void startFirstAction() override {}
    // The shape of a variant: sub-kind, sprite, body, records and ice.
    void setUpVariant(uint32_t variantSubKind, const char* osbName, float bodySize,
                      const HitParam::AttackEntry& attack, const FreezeSpriteEntry& ice);
    virtual QorCo coDead(QorTask::QorCoArgs& args);

private:
    QorVec3 targetCentre();
    // +1 when the target is at or right of the demon.
    float targetSide();
    void startStay();
    void chooseAttack();
    void startShot();
    void startTackle();
    void fireShell(float vx, float vy);
    void playSound(uint32_t cue);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coStay(QorCoArgscoStay& args);
    QorCo coMove(QorCoArgscoMove& args);
    QorCo coShot(QorTask::QorCoArgs& args);
    QorCo coTackleRootA(QorTask::QorCoArgs& args);
    QorCo coTackleRootB(QorTask::QorCoArgs& args);
    QorCo coSubMoveBezieCurve(QorCoArgscoSubMoveBezieCurve& args);
};

class cEm30a : public cEm30 {
public:
    cEm30a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    uint32_t getAppearSe() override { return 0xa1197526u; }
    uint32_t getShotSe() override { return 0x7e458d33u; }
};

class cEm30b : public cEm30 {
public:
    cEm30b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    uint32_t getAppearSe() override { return 0x7cfa00d8u; }
    uint32_t getShotSe() override { return 0x8f3a7695u; }
};

inline constexpr EnemyFactory createEm30a = &createEnemy<cEm30a>;
inline constexpr EnemyFactory createEm30b = &createEnemy<cEm30b>;
void registerEm30aParamSheet();
void registerEm30bParamSheet();
