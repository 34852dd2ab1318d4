// How boss 03 digs through its stage: while it drives it breaks the cells of the one column in
// front of it and throws debris, keeps the room gimmick from staying behind it and frees players
// pressed against the rock; when it halts it clears the lava under it and lets debris trickle
// from the broken face.
#include <cstdint>

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/bs03/cEffBs03.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs03 {

namespace {

constexpr const char* kDebrisOsb = "Set02_01.osb";
constexpr cLabelWord kDebrisLabels[] = {"Map03_A_01", "Map03_A_02", "Map03_A_03",
                                        "Map03_A_04", "Map03_A_05", "Map03_A_06"};
// The label words in the layout the debris burst reads.
constexpr uint32_t kDebrisWords[] = {kDebrisLabels[0], kDebrisLabels[1], kDebrisLabels[2],
                                     kDebrisLabels[3], kDebrisLabels[4], kDebrisLabels[5]};

constexpr uint16_t kFloorChip = 2832;
constexpr uint16_t kLavaPieceChip = 2804;
constexpr uint32_t kCellSize = 16;

struct ChipRange {
    uint32_t layer;
    uint16_t first;
    uint16_t last;
};
// What the driving machine breaks, layer by layer in the order it probes them.
constexpr ChipRange kDriveBreaks[] = {{0, 2848, 2929}, {7, 2800, 2823}, {2, 2833, 2839}};
// A part of the layer 0 range above: chip 2912 is cleared both during the drive and after it, chip
// 2860 only during it.
constexpr ChipRange kAfterDrive{0, 2912, 2929};
constexpr ChipRange kAroundPlayer[] = {{0, 2912, 2929}, {0, 2877, 2878}};
constexpr ChipRange kLava{7, 2800, 2823};

// Both ends belong to the range, so 2848 and 2929 are broken as well.
bool inRange(const ChipRange& r, uint16_t chip) { return chip >= r.first && chip <= r.last; }

// Truncates toward zero: 47.9 gives cell 2, -20 gives -1, but -5 gives 0. The cell size is cast
// because an unsigned divisor would turn a negative coordinate into a huge cell number.
int32_t cellOf(float v) { return static_cast<int32_t>(v) / static_cast<int32_t>(kCellSize); }

QorScroll* stageScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

// The callers pass 6 or 3; a larger number would go past the six words of the table.
EffBrokenPiece::PieceSet debrisSet(uint32_t labels) { return {kDebrisOsb, kDebrisWords, labels, 1}; }

EffBrokenPiece::BurstParam burstParam(uint32_t count, float rangeX, float rangeY, float speedMin, float speedMax) {
    EffBrokenPiece::BurstParam p;
    p.count = count;
    p.rangeX = rangeX;
    p.rangeY = rangeY;
    p.speedMin = speedMin;
    p.speedMax = speedMax;
    p.mapCollision = 0;
    p.gravity = 1;
    p.bounce = 0;
    return p;
}

EffBrokenPiece::Origin burstOrigin(float x, float y, uint32_t flags, float vx, float vy) {
    EffBrokenPiece::Origin o;
    o.position = QorVec3(x, y, 0.0f);
    o.flags = flags;
    o.velocity = QorVec3(vx, vy, 0.0f);
    return o;
}

// A burst in the effects' layer; false when there is no such layer to hold it.
bool burst(cWork& owner, const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::BurstParam& param,
           const EffBrokenPiece::Origin& origin) {
    if (!BossShared::hasSceneLayer(cBs03::kEffectLayer)) return false;
    EffBrokenPiece::cManager::SPtr made = createBrokenPieces(set, param, origin);
    // A failed creation is reported in the same way as a missing layer, so callers can give up on
    // either.
    if (!made) return false;
    owner.addToSceneLayer(made.get(), cBs03::kEffectLayer, nullptr);
    return true;
}

}  // namespace

// Works as a ratchet: the gimmick is pulled up to the boss when it lags and is never moved back.
// With the boss at 400, a gimmick at 380 goes to 400 and one at 420 stays. The pointer is fetched
// anew each frame, and the loop ends when the gimmick is gone.
QorCo cBs03::coSubFollowWall(QorTask::QorCoArgs&) {
    setFlag(kFollowWallActive);
    while (hasFlag(kFollowWallActive)) {
        cWork* g = gimmick.get();
        if (g == nullptr) break;
        const QorVec3 gp = g->getPosition();
        const float x = getPosition().x;
        if (gp.x < x) {
            g->setPosition(QorVec3(x, gp.y, gp.z));
            // The home position moves along with the body, otherwise it would still name the place
            // left behind.
            if (cEmWork* placed = dynamic_cast<cEmWork*>(g)) placed->homePosition = QorVec3(x, gp.y, gp.z);
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Each frame probes one column 12 units ahead, five rows upward from the boss's base. At (500,
// 100) that is column 512 / 16 = 32 and rows 6 to 10. The loop runs until kBreakCellsActive is
// cleared, then tidies up the column beyond.
QorCo cBs03::coSubBreakCell(QorTask::QorCoArgs&) {
    setFlag(kBreakCellsActive);
    const EffBrokenPiece::PieceSet set = debrisSet(6);
    const EffBrokenPiece::BurstParam param = burstParam(6, 16.0f, 16.0f, 6.0f, 3.0f);
    float lastX = getPosition().x + 12.0f;
    while (hasFlag(kBreakCellsActive)) {
        const QorVec3 p = getPosition();
        const float x = p.x + 12.0f;
        const float y = p.y + 4.0f;
        lastX = x;
        if (QorScroll* scroll = stageScroll()) {
            const int32_t column = cellOf(x);
            const int32_t firstRow = cellOf(y);
            bool burstThisFrame = false;
            for (int32_t row = firstRow; row < firstRow + 5; ++row) {
                for (const ChipRange& range : kDriveBreaks) {
                    // The layers are tested one by one, so a cell filled on several of them is
                    // broken on each, with a burst for each.
                    if (!inRange(range, scroll->getChip(range.layer, column, row))) continue;
                    // The lowest row keeps a floor on layer 0 instead of a hole. Neither 2832 nor
                    // 0 lies in a range of kDriveBreaks, so a cell already handled does not burst
                    // again on the next frame.
                    const uint16_t replacement = row == firstRow && range.layer == 0 ? kFloorChip : 0;
                    scroll->setChip(range.layer, column, row, replacement);
                    // The burst stands first in the condition on purpose: every broken chip throws
                    // debris, while the sound is started at most once a frame. With the operands
                    // swapped, only the first chip would burst.
                    if (burst(*this, set, param, burstOrigin(x, y, movement().directionFlags, -6.0f, 3.0f)) && !burstThisFrame) {
                        burstThisFrame = true;
                        startLoopSe(Bs03Cue::kBreakLoop[0].label, Bs03Cue::kBreakLoop[0].bank, 1, 9.0f);
                    }
                }
            }
        }
        co_await qorNextFrame();
    }
    clearLoopBit(1);
    if (QorScroll* scroll = stageScroll()) {
        // Uses the last column probed in the loop, since the boss may have been placed elsewhere
        // by now. With lastX at 512 this clears column 33, one beyond the last one dug.
        const int32_t column = cellOf(lastX) + 1;
        const int32_t firstRow = cellOf(getPosition().y + 4.0f);
        for (int32_t row = firstRow; row < firstRow + 5; ++row)
            if (inRange(kAfterDrive, scroll->getChip(0, column, row))) scroll->setChip(0, column, row, 0);
    }
    co_return;
}

// Clears a block of 5 by 4 cells that begins 16 units left of and below the position. For (200,
// 100) these are columns 11 to 15 and rows 5 to 8.
void cBs03::breakCellsAround(const QorVec3& position) {
    QorScroll* scroll = stageScroll();
    if (scroll == nullptr) return;
    const EffBrokenPiece::PieceSet set = debrisSet(6);
    const EffBrokenPiece::BurstParam param = burstParam(6, 32.0f, 16.0f, 4.0f, 2.0f);
    const int32_t firstColumn = cellOf(position.x - 16.0f);
    const int32_t firstRow = cellOf(position.y - 16.0f);
    for (int32_t column = firstColumn; column < firstColumn + 5; ++column) {
        for (int32_t row = firstRow; row < firstRow + 4; ++row) {
            // Both ranges of kAroundPlayer lie on layer 0, so one read serves both tests. A range
            // on another layer would need its own read.
            const uint16_t chip = scroll->getChip(0, column, row);
            if (!inRange(kAroundPlayer[0], chip) && !inRange(kAroundPlayer[1], chip)) continue;
            scroll->setChip(0, column, row, 0);
            // The result is ignored: the cell is opened even when no debris can be shown.
            burst(*this, set, param,
                  burstOrigin(float(column) * kCellSize, float(row) * kCellSize, movement().directionFlags, -3.0f, 2.0f));
        }
    }
}

QorCo cBs03::coSubPushOutPlayer(QorTask::QorCoArgs&) {
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    // The bodies are gathered once, when the loop starts. They are held weakly, so one that has
    // vanished since is skipped.
    cWorkLinks::players().collectPlayerBodies(bodies, nullptr);
    setFlag(kPushOutActive);
    while (hasFlag(kPushOutActive)) {
        for (const QorTWeakPointer<cHitWork>& body : bodies) {
            const cHitWork* b = body.get();
            if (b == nullptr) continue;
            const QorVec3 at = b->getPosition();
            const float dx = at.x - getPosition().x;
            // The band reaches further ahead than behind and includes its ends: with the boss at
            // 500 it covers 484 to 520.
            if (dx >= -16.0f && dx <= 20.0f) breakCellsAround(at);
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Covers seven columns from the position onward and four rows, from two below it to one above. For
// (320, 160) these are columns 20 to 26 and rows 8 to 11.
void cBs03::clearLavaChips(const QorVec3& position) {
    QorScroll* scroll = stageScroll();
    if (scroll == nullptr) return;
    const int32_t firstColumn = cellOf(position.x);
    const int32_t firstRow = cellOf(position.y) - 2;
    for (int32_t column = firstColumn; column < firstColumn + 7; ++column) {
        for (int32_t row = firstRow; row < firstRow + 4; ++row) {
            const uint16_t chip = scroll->getChip(kLava.layer, column, row);
            if (!inRange(kLava, chip)) continue;
            scroll->setChip(kLava.layer, column, row, 0);
            // Only this one chip throws up a lava piece; the rest of the range disappears without
            // an effect. Cell (20, 8) puts the piece at (312, 120).
            if (chip == kLavaPieceChip)
                cEffBs03::create(QorVec3(float(column) * kCellSize - 8.0f, float(row) * kCellSize - 8.0f, 0.0f),
                                 cEffBs03::kVariantLavaPiece, 0.0f);
        }
    }
}

QorCo cBs03::coSubScatteringPiece(QorTask::QorCoArgs&) {
    setFlag(kScatterActive);
    const EffBrokenPiece::PieceSet set = debrisSet(3);
    const EffBrokenPiece::BurstParam param = burstParam(3, 32.0f, 16.0f, 4.0f, 2.0f);
    const QorVec3 p = getPosition();
    // The origin is fixed once at the start, so the debris keeps coming from the same spot even if
    // the boss moves afterwards.
    const EffBrokenPiece::Origin origin = burstOrigin(p.x + 12.0f, p.y + 4.0f, movement().directionFlags, -3.0f, 2.0f);
    float timer = 30.0f;
    while (hasFlag(kScatterActive) && endRequested == 0) {
        // The timer starts full, so the first pair of bursts comes after 30 frames' worth of time,
        // not at once. If the first burst fails the second is not tried until the next round.
        if (timer <= 0.0f) {
            for (int i = 0; i < 2; ++i)
                if (!burst(*this, set, param, origin)) break;
            timer = 30.0f;
        }
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace Bs03
