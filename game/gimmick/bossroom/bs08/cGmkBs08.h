#pragma once
// The swarm columns of the fly boss's room: after the boss's first form has died, its event
// raises straight columns of swarm units through the room. Units of a breaking column clear the
// map cells they pass through and throw debris; the others only fly.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/gimmick/stage/Gmk52.h"

namespace GmkBs08 {

class cGmkBs08Unit : public Gmk52::cGmk52Unit {
public:
    using SPtr = QorTSharedPointer<cGmkBs08Unit>;

    cGmkBs08Unit(const QorVec3& position, Gmk52::cGmk52Controller* controller, uint32_t label, bool breaks);
    ~cGmkBs08Unit() override;

    QorCo coChk_BreakBlock(QorTask::QorCoArgs& args);

    uint8_t breaks = 0;
};

class cGmkBs08 : public Gmk52::cGmk52Controller {
public:
    using SPtr = QorTSharedPointer<cGmkBs08>;
    static constexpr int32_t kLayer = 4;
    // The straight kind of the swarm, flying up.
    static constexpr uint32_t kControllerType = 3;

    cGmkBs08(const QorVec3& position, int32_t variant);
    ~cGmkBs08() override;

    // The column in the gimmicks' layer; null without it.
    static cGmkBs08* create(const QorVec3& position, int32_t variant);

    void spawnUnit() override;
    QorCo coOnCreate(QorTask::QorCoArgs& args) override;
    QorCo coAtkLoop(QorTask::QorCoArgs& args) override;

    int32_t variantWord = 0;
};

// Two pieces of the room's wall thrown from a cleared cell.
void spawnBs08BlockDebris(int32_t column, int32_t row);

}  // namespace GmkBs08
