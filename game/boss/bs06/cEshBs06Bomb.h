#pragma once
// One blast of the pharaoh's laser on the floor: it stands where it was made, hurts through the
// boxes of its explosion, and ends with it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs06 {

struct BombArgs {
    cWork* owner = nullptr;
    QorVec3 pos;
    int32_t hard = 0;
};

class cEshBs06Bomb : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06Bomb>;
    static constexpr int32_t kShellLayer = 14;

    // Made and put in the shell layer; null without that layer.
    static cEshBs06Bomb* create(BombArgs args);

    explicit cEshBs06Bomb(const BombArgs& args);
    ~cEshBs06Bomb() override;

    int32_t hard = 0;

private:
    QorCo coActMove(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
