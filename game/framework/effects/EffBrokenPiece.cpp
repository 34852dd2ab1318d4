/*
 * Throws a ring of sprite pieces outward from an origin and lets each fly until its lifetime is
 * over. The manager's constructor creates all pieces at once, puts them into the scene layer and
 * keeps weak references to them. Each piece then runs its own coroutine, reacting to walls and
 * ground, while the manager only polls its list and ends when no piece is left.
 */
#include "game/framework/effects/EffBrokenPiece.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/GameRandom.h"

namespace EffBrokenPiece {

// The create words hold gravity and bounce inverted: 0 means on, 1 means off. coMain reads them
// back in that sense.
cPiece::cPiece(const char* osbName, uint32_t label, bool mapCollision, bool gravity, bool bounce, bool blinks)
    : cEffWork(0, gravity ? 0 : 1, bounce ? 0 : 1, 0), blink(blinks ? 1 : 0) {
    subKind = 2;
    createObjSeq(osbName, kRenderPass, 0);
    playObjSeq(label, 0);
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 8.0f;
    movement().body.height = 8.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    constexpr uint32_t collision = kMoveMap | kMoveSolidBoxes;
    // Each flag is set or cleared explicitly, so the result does not depend on what the base class
    // left in the word.
    movement().flags = mapCollision ? (movement().flags | collision) : (movement().flags & ~collision);
    movement().flags = gravity ? (movement().flags | kMoveGravity) : (movement().flags & ~kMoveGravity);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().outOfRangeX = 64.0f;
    movement().outOfRangeY = 64.0f;
}

bool cPiece::main(QorContext& context, Stack& entry) { return qorCoRun<&cPiece::coMain>(this, context, entry); }

QorCo cPiece::coMain(QorTask::QorCoArgs&) {
    float elapsed = 0.0f;
    uint32_t counter = 0;
    for (;;) {
        // The counter runs 0, 1, 2, so a blinking piece is hidden for one pass in three, starting
        // with the first.
        if (blink != 0) setObjSeqVisible(counter != 0, 0);
        if (elapsed >= kLifetime) {
            requestEnd();
            co_return;
        }
        // The last displacement is the velocity the move acted on.
        const QorVec3 velocity = motion.displacement();
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) {
            // A wall sends the piece back at a quarter of its speed: 4 becomes -1.
            setSpeed(QorObjMotion::kPositionX, velocity.x * -0.25f, QorObjMotion::kNeverEnds);
        }
        if ((movement().flags & kMoveOnGround) != 0) {
            // Only a piece with both gravity and bounce rebounds: a displacement of (4, 6) gives
            // speeds of 1 and -2.4. Any other piece stops where it lands.
            if (createWord1 == 0 && createWord2 == 0) {
                setSpeed(QorObjMotion::kPositionX, velocity.x * 0.25f, QorObjMotion::kNeverEnds);
                setSpeed(QorObjMotion::kPositionY, velocity.y * -0.4f, QorObjMotion::kNeverEnds);
            } else {
                motion.stopPositionMoves();
            }
        }
        elapsed += getDeltaTime();
        counter = (counter + 1) % 3;
        co_await qorNextFrame();
    }
}

cManager::cManager(const PieceSet& set, const BurstParam& param, const Origin& origin) : cEffWork(1, 0, 0, 0) {
    // Returning here leaves the list empty, so coMain ends the manager on its first pass.
    subKind = 2;
    // Without labels there is nothing to show; drawing a label index would divide by zero.
    if (set.labels == nullptr || set.labelCount == 0 || param.count == 0) return;
    const float step = 6.2831855f / static_cast<float>(param.count);
    uint32_t labelIndex = randomInt(set.labelCount);
    const float sx = (origin.flags & 1u) != 0 ? -1.0f : 1.0f;
    const float sy = (origin.flags & 2u) != 0 ? -1.0f : 1.0f;
    float base = 0.0f;
    for (uint32_t i = 0; i < param.count; ++i) {
        const float u1 = randomFloat(1.0f);
        const float u2 = randomFloat(1.0f);
        const float u3 = randomFloat(1.0f);
        const float u4 = randomFloat(1.0f);
        // Each piece gets its own sector of the circle and is shifted by at most half a sector.
        // With 4 pieces the step is about 1.571, and u1 = 0.25 shifts the angle by about -0.393.
        const float angle = base + (u1 - 0.5f) * step;
        // Start point and speed share the angle, so pieces fly away from the centre. The origin's
        // flags mirror only the offset, not the spread or the speed.
        const float px = u2 * param.rangeX * 0.5f * std::cos(angle) + sx * param.offsetX;
        const float py = u3 * param.rangeY * 0.5f * std::sin(angle) + sy * param.offsetY;
        const float speed = u4 * (param.speedMax - param.speedMin) + param.speedMin;
        const float vx = speed * std::cos(angle) + origin.velocity.x;
        const float vy = speed * std::sin(angle) + origin.velocity.y;

        cPiece::SPtr piece(new cPiece(set.osbName, set.labels[labelIndex], param.mapCollision != 0,
                                      param.gravity != 0, param.bounce != 0, set.blink != 0));
        addToSceneLayer(piece.get(), kPieceLayer, nullptr);
        piece->setPosition(QorVec3(origin.position.x + px, origin.position.y + py, 0.0f));
        piece->setSpeed(QorObjMotion::kPositionX, vx, QorObjMotion::kNeverEnds);
        piece->setSpeed(QorObjMotion::kPositionY, vy, QorObjMotion::kNeverEnds);
        pieces.emplace_back(piece);
        // Labels are dealt in turn from a random start: with 3 labels and a start of 2 the order
        // is 2, 0, 1, 2.
        labelIndex = (labelIndex + 1) % set.labelCount;
        base += step;
    }
}

// Starts with an empty list, so the manager ends on its first pass unless pieces are added before
// it.
cManager::cManager() : cEffWork(1, 0, 0, 0) { subKind = 2; }

bool cManager::main(QorContext& context, Stack& entry) { return qorCoRun<&cManager::coMain>(this, context, entry); }

QorCo cManager::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        pieces.remove_if([](const QorTWeakPointer<cPiece>& piece) { return !piece || piece->hasEnded(); });
        if (pieces.empty()) {
            requestEnd();
            co_return;
        }
        // The list is checked only every six frames, so the manager can outlast its last piece by
        // about that long.
        co_await qorCall<&QorWorkBase::waitProc>(this, 6.0f);
    }
}

} // namespace EffBrokenPiece

// The pieces are already in their layer when this returns; the manager itself is not put into one
// here.
EffBrokenPiece::cManager::SPtr createBrokenPieces(const EffBrokenPiece::PieceSet& set,
                                                  const EffBrokenPiece::BurstParam& param,
                                                  const EffBrokenPiece::Origin& origin) {
    return EffBrokenPiece::cManager::SPtr(new EffBrokenPiece::cManager(set, param, origin));
}

void initBrokenPieceParam(EffBrokenPiece::Origin& origin) { origin = EffBrokenPiece::Origin(); }
