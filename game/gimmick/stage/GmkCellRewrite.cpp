/*
 * Spreads a rewrite from one cell to its connected neighbours, leaving the rule and the change
 * itself to the derived class. The main action starts one search at the origin; each search walks
 * a straight line and starts further searches to its sides. They all share the set of rewritten
 * cells, which ends the spread, and a count of live searches, which tells the main action when to
 * end the object.
 */
#include "game/gimmick/stage/GmkCellRewrite.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/framework/effects/EffBrokenPiece.h"

namespace GmkCellRewrite {

namespace {

constexpr int32_t kDebrisLayer = 16;

// Column and row steps indexed by `Direction`, so the rows must follow the order of that enum:
// origin, right, left, up, down.
const int32_t kStep[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Cells are 16 units wide: 47.9 is cut to 47 and gives cell 2, whose centre is 40.
int32_t cellOf(float v) { return static_cast<int32_t>(v) / 16; }

}  // namespace

cBase::cBase(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
}

cBase::~cBase() = default;

// Not called from the constructor here, because the action depends on `qualifies` and `rewrite`,
// which only the derived class provides.
void cBase::start() {
    if (isFreezing()) {
        SePlayer handle;
        playSe(handle, 0xb8ea3adc, 0x8003, 0.0f);
    }
    switchAction<&cBase::coActionMain>(this);
}

bool cBase::accepts(int32_t column, int32_t row) const {
    // The set is asked first, so a cell already done is refused without reading the map again.
    return rewritten_.count({column, row}) == 0 && qualifies(column, row);
}

void cBase::rewriteOnce(int32_t column, int32_t row) {
    // Recorded before the rewrite, so the cell is already refused to every search by the time the
    // map changes.
    rewritten_.insert({column, row});
    rewrite(column, row);
}

void cBase::breakEffects(int32_t column, int32_t row, const char* osbName, uint32_t pieces) {
    SePlayer handle;
    playSe(handle, kBreakCue, kBreakBank, 0.0f);
    // Static because the piece set keeps a pointer to the array; it also means the names are
    // hashed only once.
    static const uint32_t labels[4] = {hashName("Hahen01"), hashName("Hahen02"), hashName("Hahen03"),
                                       hashName("Hahen04")};
    EffBrokenPiece::PieceSet set;
    set.osbName = osbName;
    set.labels = labels;
    set.labelCount = 4;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    param.count = pieces;
    param.offsetX = param.offsetY = 8.0f;
    param.rangeX = param.rangeY = 8.0f;
    param.speedMin = 0.5f;
    param.speedMax = 1.0f;
    param.mapCollision = param.gravity = param.bounce = 1;
    EffBrokenPiece::Origin origin;
    origin.position = QorVec3(static_cast<float>(column * 16 + 8), static_cast<float>(row * 16 + 8), 0.0f);
    origin.flags = movement().directionFlags;
    const QorVec3 p = getPosition();
    QorVec3 n(origin.position.x - p.x, origin.position.y - p.y, origin.position.z - p.z);
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0.0f) n = QorVec3(n.x / length, n.y / length, n.z / length);
    // Debris flies away from the object sideways and always starts upwards at 4. For cell (3, 2),
    // centred on (56, 40), and an object at (40, 40), the direction is (1, 0, 0) and the velocity
    // (2, 4, 0). If the two points meet, only the upward part remains.
    origin.velocity = QorVec3(2.0f * n.x, 4.0f, n.z);
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kDebrisLayer) : nullptr;
    // The sound has already been played, so without a layer only the debris is lost.
    if (root == nullptr) return;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    if (burst) root->addChild(burst.get());
}

QorCo cBase::coActionMain(QorTask::QorCoArgs& args) {
    const QorVec3 p = getPosition();
    const int32_t column = cellOf(p.x);
    const int32_t row = cellOf(p.y);
    // A dry origin starts no search: nothing is left to wait for.
    if (!accepts(column, row)) {
        requestEnd();
        co_return;
    }
    // The search counts itself on its first step, in the next frame: the count is read after it.
    startCo<&cBase::coWriteCellSearch>(this, kSearchGroup, column, row, kOrigin);
    for (;;) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
        if (searches_ == 0) break;
    }
    requestEnd();
    co_return;
}

QorCo cBase::coWriteCellSearch(QorCoArgscoWriteCellSearch& args) {
    ++searches_;
    // Lowers the count on whichever way the coroutine ends; a search that left without it would
    // keep the main action waiting for ever.
    auto done = co_await qorCleanup([this] { --searches_; });
    int32_t column = args.column;
    int32_t row = args.row;
    const int32_t dir = args.direction;
    // A branch waits before its first cell, so turning a corner costs the same 2 frames as going
    // straight on. The origin is rewritten without delay.
    if (dir != kOrigin) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kStepFrames);
    while (args.isEnd == 0 && accepts(column, row)) {
        rewriteOnce(column, row);
        for (int32_t side = kRight; side <= kDown; ++side) {
            const bool ownAxis = (dir == kRight || dir == kLeft) ? (side == kRight || side == kLeft)
                                 : (dir == kUp || dir == kDown) ? (side == kUp || side == kDown)
                                                                : false;
            // The cell ahead belongs to this search's own loop and the one behind was just
            // rewritten, so a line to the right branches only up and down. The origin has no axis
            // and branches to all four sides.
            if (ownAxis) continue;
            const int32_t c = column + kStep[side][0];
            const int32_t r = row + kStep[side][1];
            // Two searches may be started for one cell: from (0, 0), both the right and the up
            // line branch to (1, 1). The later one fails the test at the top of its loop and ends.
            if (accepts(c, r)) startCo<&cBase::coWriteCellSearch>(this, kSearchGroup, c, r, side);
        }
        // The origin has no step of its own; its four branches carry the spread on.
        if (dir == kOrigin) break;
        column += kStep[dir][0];
        row += kStep[dir][1];
        if (!accepts(column, row)) break;
        // The next cell is tested again after the wait: another search may have taken it.
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kStepFrames);
    }
    co_return;
}

}  // namespace GmkCellRewrite
