#pragma once
// While a player walks stairs, the marked cells of the collision layer around that player take
// the chips of the layer behind them; the saved chips go back once the player has moved on.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkStairsController {

constexpr uint32_t kSubKind = 1;
constexpr uint32_t kStairsCell = 0x20000;
constexpr int32_t kReachCells = 3;
constexpr float kKeepDistance = 64.0f;

struct Rewrite {
    uint32_t valid = 1;
    uint32_t player = 0;
    int32_t column = 0;
    int32_t row = 0;
    uint16_t savedChip = 0;
    uint16_t replacementChip = 0;
};

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    // Leaves the rewritten cells as they are.
    ~cBody() override;

    // One frame: the restore pass, then the rewrite pass.
    void update();

    std::vector<Rewrite> rewrites;

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
    void restorePass();
    void rewritePass(uint32_t player);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkStairsController
