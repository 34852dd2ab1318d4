/*
 * Tests the quads of a scene graph's stage layers against a rectangle about the origin, and times
 * how long none of them has reached it. stageShows walks the layers and returns at the first quad
 * that overlaps. Sprites and map chips differ only in how their corners are read from memory; both
 * are placed by placedMatrix and judged by overlaps. look keeps the only state, the start of the
 * current blank stretch, and expects the caller to pass it what stageShows found for that frame.
 */
#include "bench/SoakScreen.h"

#include "engine/core/QorMatrix.h"
#include "engine/render/QorSOMapChip.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSceneGraph.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kCorners = 4;
constexpr uint32_t kChipFloats = QorSOMapChip::kVertexSize / sizeof(float);

struct Screen {
    float halfWidth;
    float halfHeight;
};

// The world matrix the renderers place an object's quads with: whole pixels when it snaps.
QorMatrix placedMatrix(QorSceneGraph::QorSO& object, bool snapToPixels) {
    // Snapping cuts the x and y of the position towards zero, so 12.7 becomes 12 and -3.6 becomes
    // -3; the rest of the matrix stays as it was.
    QorMatrix world = object.getWorldMatrix();
    if (!snapToPixels) return world;
    float numbers[16];
    std::memcpy(numbers, world.m, sizeof numbers);
    numbers[12] = std::trunc(numbers[12]);
    numbers[13] = std::trunc(numbers[13]);
    world.setElements(numbers);
    return world;
}

// Whether the corners, placed by the matrix, make a quad that overlaps the screen: a quad of no
// area (a chip beyond the map's edge) or one at a position that is no number overlaps nothing.
bool overlaps(const QorMatrix& world, const QorVec3 (&corners)[kCorners], const Screen& screen) {
    if (corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3]) return false;
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const QorVec3& corner : corners) {
        const QorVec3 at = world.transformCoord(corner);
        // One bad corner rejects the whole quad. The test has to come before the box is widened:
        // std::fmin and std::fmax pass over a NaN operand, so such a corner would drop out of the
        // box unnoticed.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
        left = std::fmin(left, at.x);
        right = std::fmax(right, at.x);
        bottom = std::fmin(bottom, at.y);
        top = std::fmax(top, at.y);
    }
    // The box around the corners is tested, so a rotated quad can count when only its box reaches
    // in. Touching an edge is not enough: with a halfWidth of 320, a quad from 320 to 336 is out
    // and one from 319 is in.
    return left < screen.halfWidth && right > -screen.halfWidth && bottom < screen.halfHeight &&
           top > -screen.halfHeight;
}

QorVec3 readPoint(const uint8_t* vertex) {
    // Copied bytewise because a vertex inside a blob need not be aligned for float.
    float xyz[3];
    std::memcpy(xyz, vertex, sizeof xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

bool sectionShows(const QorMatrix& world, const QorSharedBuffer* blob, const uint8_t* section, const Screen& screen) {
    QorSOSprite::QorSectionView view;
    if (blob == nullptr || section == nullptr || !QorSOSprite::readSection(blob, section, view)) return false;
    // The builders write four corners a quad; a ribbon's points stand in pairs, four of them a
    // stretch between two points.
    for (uint32_t first = 0; first + kCorners <= view.vertexCount; first += kCorners) {
        QorVec3 corners[kCorners];
        // The offset is worked out in 64 bits so that a large section cannot wrap it. Vertices
        // after the last full four are left out: ten of them give the quads at 0 and 4.
        for (uint32_t k = 0; k < kCorners; ++k)
            corners[k] = readPoint(view.vertices + uint64_t(first + k) * view.vertexSize);
        if (overlaps(world, corners, screen)) return true;
    }
    return false;
}

bool spriteShows(QorSOSprite& sprite, const Screen& screen) {
    // A sprite faded out entirely puts nothing on the picture, wherever its quads lie.
    if (sprite.getWorldModColor().a <= 0.0f) return false;
    const QorMatrix world = placedMatrix(sprite, sprite.snapToPixels != 0);
    if (sectionShows(world, sprite.geometry.get(), sprite.section, screen)) return true;
    for (const auto& record : sprite.batchList)
        if (sectionShows(world, record.geometry.get(), record.section, screen)) return true;
    return false;
}

bool chipsShow(QorSOMapChip& chips, const Screen& screen) {
    const QorSharedBuffer::SPtr data = chips.getVertexData();
    if (!data) return false;
    const QorMatrix world = placedMatrix(chips, chips.snapToPixels != 0);
    // The smaller of the two counts keeps the loop inside the buffer when it holds fewer chips
    // than the map names; the division drops an incomplete chip at the end.
    const uint32_t count = std::min<uint32_t>(chips.chipCount(), data->size / QorSOMapChip::kChipBytes);
    const auto* floats = reinterpret_cast<const float*>(data->data);
    for (uint32_t chip = 0; chip < count; ++chip) {
        const float* q = floats + size_t(chip) * kCorners * kChipFloats;
        QorVec3 corners[kCorners];
        for (uint32_t k = 0; k < kCorners; ++k)
            corners[k] = {q[k * kChipFloats], q[k * kChipFloats + 1], q[k * kChipFloats + 2]};
        if (overlaps(world, corners, screen)) return true;
    }
    return false;
}

}  // namespace

bool SoakScreen::stageShows(QorSceneGraph& graph, float halfWidth, float halfHeight) {
    const Screen screen{halfWidth, halfHeight};
    for (int32_t layer = 0; layer < kFirstHudLayer; ++layer) {
        QorSceneGraph::QorSO* head = graph.head(layer);
        if (head == nullptr) continue;
        // The objects form a ring closed by the head, which is no object itself, so an empty layer
        // ends the loop at once.
        for (QorSceneGraph::QorSO* o = head->next; o != head; o = o->next) {
            if (o->isVisible() == 0) continue;
            if (o->kind == QorSceneGraph::kKindSprite && spriteShows(static_cast<QorSOSprite&>(*o), screen)) return true;
            if (o->kind == QorSceneGraph::kKindMapChip && chipsShow(static_cast<QorSOMapChip&>(*o), screen)) return true;
        }
    }
    return false;
}

bool SoakScreen::look(unsigned frame, bool mainGame, bool stageShown) {
    if (!mainGame || stageShown) {
        blank_ = false;
        return false;
    }
    if (!blank_) {
        // Only the first blank frame sets the start; later ones must leave it alone, or the
        // stretch would never grow.
        blank_ = true;
        blankSince_ = frame;
    }
    // Blank from frame 100 on, this turns true at frame 700 and stays so until the stage shows or
    // another scene comes up. The unsigned difference holds even if the count wraps.
    return frame - blankSince_ >= kBlankFrames;
}
