#pragma once
// The ice charger and the assassin, Em44: unseen until a player comes near, it shows itself,
// dashes at the player and throws itself into a long slide once close. Then it looks around and
// dashes again at a player close by, or vanishes to show itself again later. A dash that runs up
// to a ledge ends with it vanishing and coming back where it first stood. a retreats on foot
// after its slide; b, faster and farther, jumps back while firing one straight shot.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;

namespace Em44 {

class cEm44 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm44>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;

    cEm44(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;

    bool isMotionSettled() const;
    void fireShell();

    int32_t variant = 0;
    float appearRect[4] = {0.0f, 0.0f, -1.0f, -1.0f};
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float hidingRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    cPlayerOrder order;
    uint32_t target = 0;
    float standAfterAppear = 0.0f;
    float dashSpeed = 0.0f;
    float dashTime = 0.0f;
    float slideTrigger = 0.0f;
    float slideWindUp = 0.0f;
    float slideTime = 0.0f;
    float slideDistance = 0.0f;
    float glideTime = 0.0f;
    float slideStiffness = 0.0f;
    float backstepDistance = 0.0f;
    float backstepHeight = 0.0f;
    float backstepTime = 0.0f;
    float backstepStiffness = 0.0f;
    float retreatTime = 0.0f;
    float retreatSpeed = 0.0f;
    float retreatStiffness = 0.0f;
    float lookAroundTime = 0.0f;
    float failWait = 0.0f;
    float landWait = 0.0f;
    float shellSpeed = 0.0f;
    QorVec3 returnPosition;
    bool hidden = true;
    uint32_t savedLabel = 0;
    float savedTime = 0.0f;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    // 0 none; 1 the two-player choice (acts this frame); 2 the index-order one (acts next frame).
    int32_t searchPlayers(const float rect[4]);
    bool isLedgeAhead();
    bool isLedgeBehind();
    bool isWallAhead() const;
    bool isWallBehind() const;
    void useSlidingBody(bool sliding);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coShowItself(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coSliding(QorTask::QorCoArgs& args);
    QorCo coBack(QorTask::QorCoArgs& args);
    QorCo coBackstepB(QorTask::QorCoArgs& args);
    QorCo coHiding(QorTask::QorCoArgs& args);
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em44

inline constexpr EnemyFactory createEm44a = &createEnemy<Em44::cEm44, Em44::cEm44::kVariantA>;
inline constexpr EnemyFactory createEm44b = &createEnemy<Em44::cEm44, Em44::cEm44::kVariantB>;
void registerEm44aParamSheet();
void registerEm44bParamSheet();
