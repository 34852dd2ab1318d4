#pragma once
// The solid box on top of a player body, so that the other player can stand on its head. It
// follows the body's posture (squatting, crawling, sliding, bat form) and moves with the body as
// its child. The stairs probes that the body uses live beside it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cHitWork.h"
#include "game/player/body/StairsSegment.h"

namespace PlBase {

class cBody;

class c2ndFloorObj : public cHitWork {
public:
    using SPtr = QorTSharedPointer<c2ndFloorObj>;

    static constexpr float kStandHeight = 16.0f;

    explicit c2ndFloorObj(cBody* owner);
    ~c2ndFloorObj() override;

    bool main(QorContext& context, Stack& entry) override;
    // Its position is relative to its owner: the boxes sit at the owner's place plus it.
    QorVec3 getSolidBoxOrigin() override;

    // The height the box moves to for the owner's posture.
    static float targetHeight(const cBody& owner);

    QorTWeakPointer<cBody> owner;
    // The work it sits on when that is not the owner (Temrick's copy): the boxes then sit at
    // that work's place plus its position.
    QorTWeakPointer<cHitWork> mount;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

// The attribute of the current scroll map's chip at (x, y); 0 without a map.
uint32_t getMapChipAttr(float x, float y);
// The current scroll map's area at the point; kNoArea without a map.
constexpr uint32_t kNoArea = 0xffffffffu;
uint32_t getMapAreaAt(const QorVec3& point);

// The nearest stairs around pos, searched up or down by the sign of stickY; all zero when none.
void findStairsSegment(StairsSegment& seg, float stickY, const QorVec3& pos);
// A stairs chip lies within 8 units of pos and pos lies between the ends.
bool isInStairsSegment(const StairsSegment& seg, const QorVec3& pos);
// The height of the stairs line at x. A segment whose ends share their x (a single chip, or no
// stairs) has no slope: its lower end's height.
float getStairsHeightAt(const StairsSegment& seg, float x);
// +1 when the upper end lies right of the lower end, else -1.
float getStairsDirection(const StairsSegment& seg);

}  // namespace PlBase
