#pragma once
// The punish blast a missile head raises on hard play: it warns, burns on top of the head for
// its time, and goes out early when the head starts to go.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs06 {

class cEmBs06MissileHead;

struct UpShellArgs {
    QorTWeakPointer<cEmBs06MissileHead> owner;
    QorVec3 pos;
    float time = 0.0f;     // frames
    float warning = 0.0f;  // frames
};

class cEshBs06UpShell : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06UpShell>;
    static constexpr int32_t kShellLayer = 14;

    // Made and put in the shell layer; null without that layer.
    static cEshBs06UpShell* create(UpShellArgs args);

    explicit cEshBs06UpShell(const UpShellArgs& args);
    ~cEshBs06UpShell() override;

    QorTWeakPointer<cEmBs06MissileHead> head;
    float time = 0.0f;
    float warning = 0.0f;

private:
    QorCo coActAttack(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
