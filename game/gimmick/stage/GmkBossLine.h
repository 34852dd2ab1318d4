#pragma once
// The invisible trigger before a boss room: when the players reach its area it starts the boss
// event of its slot and is gone for good.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBossLine {

constexpr uint32_t kSubKind = 19;
constexpr uint32_t kCheckGroup = 96;

struct Area {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    // a: shape (0 vertical line, 1 horizontal line, 2 box any player, 3 box all players); b: boss
    // slot; c: box width and height in cells (upper and lower halves, 0 meaning 3); d 1: players
    // must stand on the ground.
    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    uint32_t shape() const { return createWord0 <= 3 ? static_cast<uint32_t>(createWord0) : 0u; }
    int32_t bossSlot() const { return createWord1; }
    bool needsGround() const { return createWord3 == 1; }
    // Recomputed every frame from the position and the map.
    Area area();
    bool isTriggered();

private:
    QorCo coCheck(QorTask::QorCoArgs& args);
    bool anyPlayerTriggers(const Area& a);
    bool allPlayersTrigger(const Area& a);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace GmkBossLine
