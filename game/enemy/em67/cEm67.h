#pragma once
// The dash robot, Em67: it wanders back and forth until a player comes within its search range
// (behind it too), walks quickly towards the player, winds up, dashes to where the player stood
// and punches; then it backs off when the player is still in front, or chases when the player got
// behind. A hit while it wanders makes it chase at once.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em67/cEm67Common.h"

class cEmWork;

namespace Em67 {

class cEm67 : public Common::cEm67Common {
public:
    using SPtr = QorTSharedPointer<cEm67>;
    static constexpr uint32_t kSubKind = 116;

    cEm67(const QorVec3& pos, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);

    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    bool isAppearTriggered() override;
    const char* getOsbName() const override { return "Em_67.osb"; }
    float getFreezeTime() override;

    uint8_t wandering = 0;

protected:
    void startStay() override;
    void startPostFootSE() override;

private:
    // Chases the nearest qualifying player, if there is one.
    void startChase();
    // A qualifying player whose centre lies within the search range.
    bool isInSearchRange(uint32_t player);

    QorCo coActionStay(QorTask::QorCoArgs& args);
    class QorCoArgsPlayer : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsPlayer(uint32_t p) : player(p) {}
        uint32_t player;
    };
    QorCo coActionMove(QorCoArgsPlayer& args);
    QorCo coActionAttack(QorCoArgsPlayer& args);
    QorCo coActionBackMove(QorCoArgsPlayer& args);
    QorCo coPostFootSE(QorTask::QorCoArgs& args);
};

// The sheet entries 0 to 16 by index, and the attacks that end the heat state.
float getEm67Param(int32_t index);
uint32_t getEm67GuardReleaseCount();

}  // namespace Em67

inline constexpr EnemyFactory createEm67 = &createEnemy<Em67::cEm67>;
void registerEm67ParamSheet();
