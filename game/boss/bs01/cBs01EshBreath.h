#pragma once
// The wyvern's flame: it follows the head's shot point while the body keeps it burning, and on a
// hard fight leaves ground fires on the floors below and to the left of it when it goes out.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs01 {
class cBs01;
}

namespace Bs01Esh {

// Scene layer of every boss-01 shell.
inline constexpr int32_t kShellLayer = 14;
inline constexpr uint32_t kShellSubKind = 44;
inline constexpr const char* kShellOsb = "Bs_11.osb";
// Map cells whose attribute has one of these bits are solid.
inline constexpr uint32_t kSolidCellBits = 0x800010u;
bool isSolidCell(float x, float y);

class cBs01EshBreath : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs01EshBreath>;

    cBs01EshBreath(Bs01::cBs01* owner, const QorVec3& pos, bool fireOnEnd, bool hard);
    ~cBs01EshBreath() override;

    // Lays the ground fires: one per empty-above-solid cell of each column within 48 below,
    // walking left to the screen's left edge.
    void spawnFires();

    QorTWeakPointer<Bs01::cBs01> boss;
    bool fireOnEnd = false;
    bool hard = false;

private:
    QorCo coAttack(QorTask::QorCoArgs& args);
};

}  // namespace Bs01Esh
