#pragma once
// The ice wizard, Em48: it stands where it lands behind its veil, and blows of the kind the veil
// stops do not hurt it while the veil is up. When a player comes in front of it, it turns, warns,
// lowers the veil and fires sets of three ice shells straight ahead, then recovers and raises
// the veil again. d keeps firing for as long as a player stays in front of it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/enemy/em48/cEm48Veli.h"

class cEmWork;

namespace Em48 {

class cEm48 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm48>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    static constexpr int32_t kVariantD = 3;

    cEm48(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm48() override;

    void onStartAction() override;
    void onDead() override;
    void onFreezeEnd() override;
    bool canTakeDamage(DamageInfo& info) override;

    bool fireShell(int32_t set, int32_t shot);
    bool isStayOrAnimEnded() const;
    cEm48Veli* veil() const { return veilLink.get(); }

    int32_t variant = 0;
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float warningTime = 0.0f;
    float recoverTime = 0.0f;
    float shellOffsetX = 0.0f;
    float shotInterval = 0.0f;
    float setInterval = 0.0f;
    float shellSpeed = 0.0f;
    int32_t setCount = 0;
    QorTWeakPointer<cEm48Veli> veilLink;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    bool isSingleMuzzle() const { return variant == kVariantA || variant == kVariantD; }
    void playMuzzles(uint32_t label);
    // A player in front: the wizard and its veil turn to it.
    bool findPlayerInFront(bool mirror);
    void faceWithVeil(uint32_t player);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coSpell(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coSpAttack(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em48

inline constexpr EnemyFactory createEm48a = &createEnemy<Em48::cEm48, 0>;
inline constexpr EnemyFactory createEm48b = &createEnemy<Em48::cEm48, 1>;
inline constexpr EnemyFactory createEm48c = &createEnemy<Em48::cEm48, 2>;
inline constexpr EnemyFactory createEm48d = &createEnemy<Em48::cEm48, 3>;
void registerEm48aParamSheet();
void registerEm48bParamSheet();
void registerEm48cParamSheet();
void registerEm48dParamSheet();
