#pragma once
// The lantern goblins, Em42: a floating goblin that never moves. When a player comes within a
// horizontal distance, at any height, it winds up and, once it is on screen, throws two lanterns
// at once, one to each side. Variant A's lanterns set a short fire where they land; variant B's
// spread ice themselves and B acts from the frame it is made, wherever the camera is. Its
// lanterns are made with it and made again when ended; dead, it waits for a throw in flight,
// then ends them with itself, and released by its set layer it ends them too.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm42LanternEsh.h"

class cEmWork;

namespace Em42 {

// What the two goblins share; each variant makes its own lanterns and says what a landing does.
class cEm42 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm42>;

    struct Variant {
        const char* sheetTitle;
        const char* osbName;
        uint32_t kindWord;
        const HitParam::LifeRecord* life;
    };

    cEm42(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          const Variant& variant);
    ~cEm42() override;

    void onFreezeEnd() override;
    void onDead() override;

    // Makes the lanterns whose links are empty at the position (the first flies to the left).
    void createShells(const QorVec3& position);
    // Hands every lantern its flight from the position.
    void setupShells(const QorVec3& position);
    // False while a throw is in flight or the goblin is off screen; otherwise both are thrown.
    bool launchShells();
    bool isAnimationDone() const;
    Em42Esh::cEm42LanternEsh* lantern(uint32_t index) const { return lanterns_[index].get(); }

    float searchHalfWidth = 0.0f;
    float omenTime = 0.0f;
    float recoverTime = 0.0f;
    float shellDistance = 0.0f;
    float shellRise = 0.0f;
    float fallDistance = 0.0f;
    float fallAcceleration = 0.0f;
    uint8_t throwInFlight = 0;

protected:
    void startFirstAction() override {}
    // The variant's lantern, and the flight it is handed.
    virtual Em42Esh::cEm42LanternEsh* makeLantern(const QorVec3& position, bool flip) = 0;
    virtual void setupLantern(Em42Esh::cEm42LanternEsh& lantern, const QorVec3& position) = 0;
    // A lantern has landed on the floor; true once that is dealt with.
    virtual bool onLanternLanded(uint32_t index) = 0;
    void startWatching();

private:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coCheckShell(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);

    QorTWeakPointer<Em42Esh::cEm42LanternEsh> lanterns_[2];
};

namespace TypeA {

class cEm42a : public cEm42 {
public:
    static constexpr const char* kSheetTitle = "[EM]42a ゴブリンランタン";
    static constexpr uint32_t kKindWord = 82;

    cEm42a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    // Sets fire where the first (key 0) or second (key 1) lantern landed.
    bool spawnFire(uint32_t key, bool first);

    float fireDuration = 0.0f;

protected:
    Em42Esh::cEm42LanternEsh* makeLantern(const QorVec3& position, bool flip) override;
    void setupLantern(Em42Esh::cEm42LanternEsh& lantern, const QorVec3& position) override;
    bool onLanternLanded(uint32_t index) override;
};

}  // namespace TypeA

namespace TypeB {

class cEm42b : public cEm42 {
public:
    static constexpr const char* kSheetTitle = "[EM]42b ゴブリンランタン亜種";
    static constexpr uint32_t kKindWord = 83;

    cEm42b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override {}

    float riseTime = 0.0f;

protected:
    Em42Esh::cEm42LanternEsh* makeLantern(const QorVec3& position, bool flip) override;
    void setupLantern(Em42Esh::cEm42LanternEsh& lantern, const QorVec3& position) override;
    bool onLanternLanded(uint32_t) override { return false; }
};

}  // namespace TypeB

}  // namespace Em42

inline constexpr EnemyFactory createEm42a = &createEnemy<Em42::TypeA::cEm42a>;
inline constexpr EnemyFactory createEm42b = &createEnemy<Em42::TypeB::cEm42b>;
void registerEm42aParamSheet();
void registerEm42bParamSheet();
