// How a stream of falling water freezes into an ice platform and shatters: the requests travel
// up the chain to its first segment and come back down, each segment starting after the frames
// the freeze took to cross the segments before it.
#include <cmath>

#include "game/gimmick/stage/Gmk43.h"

namespace Gmk43 {

namespace {

constexpr uint32_t kGroupSpread = 96;
constexpr uint32_t kAttackKindFreeze = 4;
constexpr uint32_t kIceCells = 0x1000010;  // floor and ice
// While this much delta time adds up in coPsotCheck, frozen stays set and startFreezing turns new
// requests away.
constexpr float kRefuseFrames = 10.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Requests

// A request keeps the first origin and delay that reached the segment; the spread is the
// frames the freeze takes to cross it, none for a wide fall reached from elsewhere.
float cGmk43WaterManager::takeRequest(uint32_t index, float delay) {
    // The segment that was hit is called twice, once by the hit and once on the way back down, and
    // the second call must not overwrite the first. Say B is hit at piece 5 with 6 pieces shown,
    // below A with 8. B stores origin 5 and delay 0, A stores origin 0 and delay 6, then A hands B
    // a delay of 14. B keeps 5 and 0, so its ice still starts at once where it was hit, and the
    // segments below B get 0 + 6.
    if (freezeOrigin >= kNoOrigin) {
        freezeOrigin = index;
        freezeDelay = delay;
    }
    // This tests the stored delay, not the argument, so a wide fall that was itself hit keeps its
    // full spread on the second call as well.
    if (mode() == kFallWide && freezeDelay != 0.0f) return 0.0f;
    return static_cast<float>(shownPieceCount());
}

void cGmk43WaterManager::startFreezing(uint32_t source, uint32_t index, float delay) {
    // A refused request is not passed on either, so one segment that is frozen or freezing stops
    // it for the rest of the chain in that direction.
    if (frozen != 0 || freezing != 0) return;
    const float spread = takeRequest(index, delay);
    // Anything not sent from upstream climbs first. The early return leaves origin and delay
    // stored here for the moment the request comes back down.
    if (source != kFromUpstream) {
        if (cGmk43WaterManager* up = previous.get()) {
            up->startFreezing(kFromDownstream, 0, freezeDelay + spread);
            return;
        }
    }
    // A lower segment is entered at its last index and an upper one at index 0, so the ice
    // continues from the joint between the two.
    for (auto& n : next) {
        if (cGmk43WaterManager* down = n.get()) down->startFreezing(kFromUpstream, kPieceCount - 1, freezeDelay + spread);
    }
    frozen = 1;
    stopAllMotion();
    // With ice already present there is nothing to stage: every piece is frozen again at once and
    // freezing stays 0.
    if (isAnyPieceFrozen()) {
        freezeEveryPiece();
    } else {
        freezing = 1;
        // The two spreads skip the origin piece, which coDelayPartsFreezing freezes. An origin at
        // either end of the segment has no neighbour on that side and needs one spread only.
        if (freezeOrigin > 0)
            startCo<&cGmk43WaterManager::coFreezingStart>(this, kGroupSpread, freezeOrigin, -1, freezeDelay);
        if (freezeOrigin < kPieceCount - 1)
            startCo<&cGmk43WaterManager::coFreezingStart>(this, kGroupSpread, freezeOrigin, 1, freezeDelay);
        startCo<&cGmk43WaterManager::coDelayPartsFreezing>(this, kGroupSpread, freezeOrigin, freezeDelay, spread);
    }
    // Back to unset, otherwise takeRequest would keep this origin and delay for the next request.
    freezeOrigin = kNoOrigin;
    freezeDelay = 0.0f;
}

void cGmk43WaterManager::startBreaking(uint32_t source, uint32_t index, float delay) {
    // Only an earlier break refuses this one; a segment that is frozen or still freezing can be
    // shattered.
    if (broken != 0) return;
    const float spread = takeRequest(index, delay);
    if (source != kFromUpstream) {
        if (cGmk43WaterManager* up = previous.get()) {
            up->startBreaking(kFromDownstream, 0, freezeDelay + spread);
            return;
        }
    }
    // Set before the lower segments are called, so a second request during the break is refused at
    // the top of this method.
    broken = 1;
    for (auto& n : next) {
        if (cGmk43WaterManager* down = n.get()) down->startBreaking(kFromUpstream, kPieceCount - 1, freezeDelay + spread);
    }
    freezeEveryPiece();
    const uint32_t origin = freezeOrigin < kNoOrigin ? freezeOrigin : 0;
    if (origin > 0) startCo<&cGmk43WaterManager::coFreezingDead>(this, kGroupSpread, origin, -1, freezeDelay);
    if (origin < kPieceCount - 1) startCo<&cGmk43WaterManager::coFreezingDead>(this, kGroupSpread, origin, 1, freezeDelay);
    // The new action breaks the origin piece and ends the manager once all pieces are gone, while
    // the two spreads above break the rest.
    switchAction<&cGmk43WaterManager::coActionDead>(this, origin, freezeDelay);
}

// ---------------------------------------------------------------------------------------------
// The spreading freeze and the shattering

QorCo cGmk43WaterManager::coFreezingStart(QorCoArgscoFreezingStart& args) {
    // Read before the delay, so the end piece goes with the piece that was last shown when this
    // coroutine began, even if pieces hide in the meantime.
    const uint32_t last = lastShownIndex();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), args.delay);
    if (args.isEnd != 0) co_return;
    // The origin piece freezes after the same delay in coDelayPartsFreezing; this extra frame puts
    // its neighbours one frame behind it.
    co_await qorNextFrame();
    // Signed, so that stepping down from 0 gives -1 and ends the loop instead of wrapping to a
    // huge index.
    int32_t i = static_cast<int32_t>(args.origin);
    for (;;) {
        if (args.isEnd != 0) co_return;
        i += args.step;
        if (i < 0 || i >= static_cast<int32_t>(kPieceCount)) co_return;
        const uint32_t at = static_cast<uint32_t>(i);
        cGmk43WaterParts* part = piece(at);
        if (part != nullptr) part->freezePiece();
        if (at == last) {
            if (cGmk43WaterParts* end = endPiece.get()) end->freezePiece();
        }
        // A hidden piece, or one already gone, costs no frame.
        if (part != nullptr && part->isShown()) co_await qorNextFrame();
    }
}

QorCo cGmk43WaterManager::coDelayPartsFreezing(QorCoArgscoDelayPartsFreezing& args) {
    // The early returns below skip the assignment at the end, so the cleanup clears the flag for
    // them. Left set, it would make startFreezing refuse every later request.
    auto cleanup = co_await qorCleanup([this] { freezing = 0; });
    const uint32_t last = lastShownIndex();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), args.delay);
    if (args.isEnd != 0) co_return;
    if (cGmk43WaterParts* part = piece(args.origin)) part->freezePiece();
    if (args.origin == last) {
        if (cGmk43WaterParts* end = endPiece.get()) end->freezePiece();
    }
    // Gives the two spreads time to cross the segment before all pieces are frozen together. With
    // a delay of 6 and a spread of 8, the origin freezes after 6 frames and the whole segment
    // after 14.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), args.spread);
    if (args.isEnd != 0) co_return;
    freezeEveryPiece();
    freezing = 0;
    co_return;
}

// Hidden pieces are ended too, though without the hit, because coActionDead waits until no piece
// is left.
void cGmk43WaterManager::shatter(cGmk43WaterParts* part) {
    if (part == nullptr) return;
    if (part->isShown()) part->hitFrozenBody(0.0f);
    part->requestEnd();
}

QorCo cGmk43WaterManager::coFreezingDead(QorCoArgscoFreezingDead& args) {
    const uint32_t last = lastShownIndex();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), args.delay);
    if (args.isEnd != 0) co_return;
    co_await qorNextFrame();
    int32_t i = static_cast<int32_t>(args.origin);
    for (;;) {
        if (args.isEnd != 0) co_return;
        // Repeated on each step, so that the pieces still waiting for their turn stay where they
        // are.
        for (auto& p : pieces) {
            if (cGmk43WaterParts* part = p.get()) part->clearSpeeds();
        }
        i += args.step;
        if (i < 0 || i >= static_cast<int32_t>(kPieceCount)) co_return;
        const uint32_t at = static_cast<uint32_t>(i);
        shatter(piece(at));
        if (at == last) shatter(endPiece.get());
        // Here a hidden or missing piece costs a frame as well, unlike in the freeze.
        co_await qorNextFrame();
    }
}

QorCo cGmk43WaterManager::coActionDead(QorCoArgscoActionDead& args) {
    const uint32_t last = lastShownIndex();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), args.delay);
    if (args.isEnd != 0) co_return;
    shatter(piece(args.origin));
    if (args.origin == last) shatter(endPiece.get());
    // The manager has to outlive its pieces, since the spreading break runs on it and reaches them
    // through this array.
    for (;;) {
        bool any = false;
        for (const auto& p : pieces) {
            if (p.get() != nullptr) any = true;
        }
        if (!any) {
            requestEnd();
            co_return;
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// The segment's watch: the source, the refusal after a request, the ice platform

QorCo cGmk43WaterManager::coPsotCheck(QorTask::QorCoArgs& args) {
    float thaw = 0.0f;
    while (args.isEnd == 0) {
        if (creator.get() == nullptr) {
            requestEnd();
            co_return;
        }
        // Only the refusal runs out here. A freeze that takes longer is still protected by
        // freezing, which startFreezing checks too.
        if (frozen != 0) {
            thaw += getDeltaTime();
            if (thaw >= kRefuseFrames) {
                thaw = 0.0f;
                frozen = 0;
            }
        }
        updateIceBox();
        co_await qorNextFrame();
    }
    co_return;
}

void cGmk43WaterManager::updateIceBox() {
    const bool any = isAnyPieceFrozen();
    // iceBox remembers whether the box exists, so it is added on the first frozen piece and
    // removed with the last, not on each frame in between. Its size is therefore fixed at the
    // moment the first piece freezes.
    if (any && !iceBox) {
        iceBox = true;
        const QorVec3 at = getPosition();
        QorVec3 far = at;
        for (const auto& p : pieces) {
            // Piece positions are relative to the segment. The last shown piece in array order
            // decides the reach.
            if (const cGmk43WaterParts* part = p.get(); part != nullptr && part->isShown())
                far = at + part->getPosition();
        }
        float box[4] = {0.0f, 0.0f, mode() == kFallWide ? 32.0f : 16.0f, 16.0f};
        if (mode() == kSlide) {
            // The box runs from the segment's position to the last shown piece. With 64 between
            // them the length is 64 + 16 = 80 and the offset 32, halfway along; a slide also turns
            // the offset by its sign.
            box[2] = std::fabs(far.x - at.x) + 16.0f;
            box[0] = (box[2] - 16.0f) * -0.5f * sign();
        } else {
            box[3] = std::fabs(far.y - at.y) + 16.0f;
            box[1] = (box[3] - 16.0f) * 0.5f;
        }
        addObjAdjust(box, kIceCells, 0);
    } else if (!any && iceBox) {
        removeObjAdjust(0);
        iceBox = false;
    }
}

// ---------------------------------------------------------------------------------------------
// A piece's part

void cGmk43WaterParts::freezePiece() {
    clearSpeeds();
    if (!isShown()) return;
    // A running freeze is stopped first, so that the piece starts over with a full one.
    if (isFrozen()) stopCoroutines(kGroupFreeze);
    // onGuard may have set the count to 0, and startFreeze would then find no row to use.
    freezing().spriteCount = 1;
    startFreeze(0, 0);
}

// The hit pass starts a freeze of its own after a guarded freezing hit; the stream stages its
// freeze itself, so until the piece's next check that hit finds no freeze row.
void cGmk43WaterParts::onGuard(DamageInfo& info) {
    stopCoroutines(kGroupFreeze);
    if ((info.attackKind & kAttackKindFreeze) == 0) return;
    if (cGmk43WaterManager* owner = manager.get()) owner->startFreezing(kFromHit, index, 0.0f);
    // Must come after startFreezing, which can lead to freezePiece and set the count back to 1.
    freezing().spriteCount = 0;
}

void cGmk43WaterParts::onDamageFrozen(DamageInfo& info) {
    HitParam::cHitParams& params = *hits().params;
    // Life stays between 0 and the record's maximum, or 1 without a record: 0.5 less a damage of
    // 0.8 gives 0.
    params.life = std::fmax(0.0f, std::fmin(params.life - info.damage, params.lifeRecord != nullptr ? params.lifeRecord->maxLife : 1.0f));
    cGmk43WaterManager* owner = manager.get();
    freezing().spriteCount = 1;
    // One piece out of life breaks the whole chain, and the return keeps the same hit from also
    // asking for a freeze.
    if (params.life <= 0.0f) {
        if (owner != nullptr) owner->startBreaking(kFromHit, index, 0.0f);
        return;
    }
    if ((info.attackKind & kAttackKindFreeze) != 0) {
        if (owner != nullptr) owner->startFreezing(kFromHit, index, 0.0f);
        stopCoroutines(kGroupFreeze);
    }
}

void cGmk43WaterParts::onFreezeStart() {
    clearSpeeds();
    // While the piece is ice, the segment's single box from updateIceBox is what carries a rider.
    setSolid(false);
}

void cGmk43WaterParts::onFreezeEnd() {
    playKind();
    if (isShown()) setSolid(true);
}

}  // namespace Gmk43
