#pragma once
// Debris bursts: a ring of small pieces scattered from a point, each flying at a fixed start
// velocity, optionally falling, colliding with the map, bouncing and blinking, gone after 120
// frames of its own time. The manager lives until its last piece has gone.
#include <cstdint>
#include <list>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffBrokenPiece {

// Read at construction only.
struct PieceSet {
    const char* osbName = nullptr;
    const uint32_t* labels = nullptr;  // animation labels, used in turn
    uint32_t labelCount = 0;
    uint8_t blink = 0;
};

struct BurstParam {
    uint32_t count = 0;
    float offsetX = 0.0f;  // from the origin, mirrored by the origin's flags
    float offsetY = 0.0f;
    float rangeX = 0.0f;  // the ellipse the pieces start in
    float rangeY = 0.0f;
    float speedMin = 0.0f;  // pixels a frame
    float speedMax = 0.0f;
    uint8_t mapCollision = 0;
    uint8_t gravity = 0;
    uint8_t bounce = 0;
};

struct Origin {
    QorVec3 position;
    uint32_t flags = 0;  // bit 0 mirrors offset x, bit 1 offset y
    QorVec3 velocity;    // x and y added to every piece's velocity
};

class cPiece : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cPiece>;

    static constexpr float kLifetime = 120.0f;
    static constexpr uint32_t kRenderPass = 20;

    cPiece(const char* osbName, uint32_t label, bool mapCollision, bool gravity, bool bounce, bool blink);

    bool main(QorContext& context, Stack& entry) override;

    uint8_t blink = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

class cManager : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cManager>;

    static constexpr int32_t kPieceLayer = 16;

    // Creates the pieces in layer 16 of the current scene context. A set without labels makes
    // no pieces.
    cManager(const PieceSet& set, const BurstParam& param, const Origin& origin);

    bool main(QorContext& context, Stack& entry) override;

    std::list<QorTWeakPointer<cPiece>> pieces;

protected:
    // A manager whose derived class lays out its own pieces.
    cManager();

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

} // namespace EffBrokenPiece

// The caller puts the manager into a layer (normally layer 16 of the scene context).
EffBrokenPiece::cManager::SPtr createBrokenPieces(const EffBrokenPiece::PieceSet& set,
                                                  const EffBrokenPiece::BurstParam& param,
                                                  const EffBrokenPiece::Origin& origin);
void initBrokenPieceParam(EffBrokenPiece::Origin& origin);
