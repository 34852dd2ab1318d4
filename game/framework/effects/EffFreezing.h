#pragma once
// The ice of a frozen work: pieces laid over the work's freeze boxes, optionally solid so that
// other works stand on them, shattering into debris bursts thrown the way the hit went. It ends
// in the frame after its work has gone; the freeze of the work decides every other end.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEffWork.h"

namespace EffFreezing {

class cBody : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kSubKind = 3;
    static constexpr int32_t kBurstLayer = 16;

    struct Piece {
        uint32_t sizeClass = 0;  // 0, 1 or 2 by the box's area
        EffBrokenPiece::BurstParam burst;
    };

    // One piece per freeze box, mirrored as the frozen work faces; with makeSolid each piece is
    // also a solid box (key = its index) with the given flags.
    cBody(cHitWork* frozen, const cHitWork::FreezeBox* boxes, uint32_t count, uint32_t solidFlags, bool makeSolid);
    ~cBody() override;

    // One debris burst per piece into layer 16, from the ice's place, thrown with
    // (direction x 0.5, 2.0); the ice itself stays.
    void shatter(float direction);

    // The ice hangs below its work at an offset of its own: its solid boxes sit at the work's
    // place in the layer plus that offset.
    QorVec3 getSolidBoxOrigin() override;

    // The size class of a box of that area and the shards it breaks into.
    static uint32_t sizeClassOf(float width, float height);
    static uint32_t shardCountOf(float width, float height);

    QorTWeakPointer<cHitWork> owner;
    std::list<Piece> pieces;

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
};

} // namespace EffFreezing
