#pragma once
// The exit of a stage: once every active player stands at it, it walks them onto its spot, stops
// the music, wipes the screen out and asks the stage event manager to end the play.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk39 {

constexpr uint32_t kSubKind = 46;
constexpr float kReachX = 8.0f;
constexpr float kReachY = 16.0f;

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    // At least one active player, and every active one within reach.
    bool areAllPlayersAtExit() const;
    // The players arrived so far during the walk (bit per player).
    uint32_t arrived = 0;

private:
    QorCo coActionCheck(QorTask::QorCoArgs& args);
    QorCo coAct_MovePlayer(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk39
