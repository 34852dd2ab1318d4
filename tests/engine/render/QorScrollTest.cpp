/*
 * Checks a scroll map from its loaded block through to the quads, palette writes and scene graph
 * links it produces. Most tests change the json of scrolltest::baseMap(), load it with scrollOf(),
 * call frame() once per simulated frame and then look at the layers. World matrices and time
 * scales are cached per applicationFrameCounter, so a test that moves the camera or changes the
 * time scale must raise the counter before the next frame() sees it. Events and players act on the
 * same layers and chip definitions, so their effects are read back through getters such as
 * chipDef(). Tests that look at texture writes run inside a RecordingGraphics and bracket the
 * calls with begin() and submit().
 */
#include "engine/render/QorScroll.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSceneGraph.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using scrolltest::json;
using testing::ElementsAre;

namespace {

// One vertex of a quad of a layer's chip object: x, y, z, u, v.
std::vector<float> vertex(const QorScroll::QorLayer& layer, uint32_t quad, uint32_t corner) {
    // A quad is 4 corners of 5 floats, so quad 5, corner 2 starts at float 5 x 20 + 2 x 5 = 110.
    // Corner 0 is the lower left one, 1 the upper left and 2 the upper right; the expectations
    // below depend on this order.
    const float* v = reinterpret_cast<const float*>(layer.vertexData->data) + quad * 20 + corner * 5;
    return {v[0], v[1], v[2], v[3], v[4]};
}

// The texture position of a chip definition as one comparable value. Sequences and animations work
// by copying definitions, so comparing these pairs tells which source chip is showing.
std::vector<float> chipDef(const QorScroll& s, uint32_t chip) {
    float u = 0.0f, v = 0.0f;
    s.chipDef(chip, u, v);
    return {u, v};
}

// A camera whose block places the world at -position, as the scene's camera does.
struct Camera {
    // The scroll keeps a pointer to this block, so the Camera has to live as long as frames are
    // run with it.
    QorObjParams params;
    void at(QorScroll& scroll, float x, float y) {
        params.localMatrix.setTranslation(QorVec3(-x, -y, 0.0f));
        scroll.QorObjParams::parent = &params;
        // Without a new frame number the scroll would go on using the world matrix cached for the
        // old position.
        ++applicationFrameCounter;
    }
};

TEST(QorScroll, BlockRowsAndChipRowsAreFlippedColumnsAreNot) {
    json d = scrolltest::baseMap();
    d["layers"] = json::array({{{"rows", {"0123", "4567", "7654", "3210"}}}});
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    // Each block holds 2 x 2 chips. The last text row, 3210, becomes grid row 0 because y points
    // up; a flip of the blocks without the chips inside them, or the reverse, would swap
    // neighbouring rows.
    const char* expected[4] = {"3210", "7654", "4567", "0123"};  // grid row 0 first
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column)
            EXPECT_EQ(s->getChip(0, column, row), expected[row][column] - '0') << column << "," << row;
    // A column, a row or a layer that does not exist reads as chip 0.
    EXPECT_EQ(s->getChip(0, 4, 0), 0);
    EXPECT_EQ(s->getChip(0, 0, -1), 0);
    EXPECT_EQ(s->getChip(1, 0, 0), 0);
    s->setChip(0, 1, 1, 6);
    // Outside the grid, so this write must not disturb the chip set just before.
    s->setChip(0, 9, 9, 6);
    EXPECT_EQ(s->getChip(0, 1, 1), 6);
}

TEST(QorScroll, BlockNumbersOutsideTheBlockTableReadAsChipZero) {
    std::vector<uint8_t> block = scrolltest::scbBlock(scrolltest::baseMap());
    // Offsets in the block are little-endian. The one at byte 48 leads to the layer table, and the
    // one 4 bytes into the first layer leads to its block numbers.
    const uint32_t layers = block[48] | block[49] << 8 | block[50] << 16 | block[51] << 24;
    const uint32_t indices = block[layers + 4] | block[layers + 5] << 8 | block[layers + 6] << 16;
    // Block numbers take two bytes, so this turns the first one into 0xffff, far past the end of
    // the block table.
    block[indices] = block[indices + 1] = 0xff;
    QorResUpdaterLoadSCB::SPtr loader = scrolltest::loadBlock(block);
    QorScroll s(loader->resource->data, loader->resource->textures, 64, 0, 0.0f, 0.0f);
    // The first block number belongs to the upper left block, which covers columns 0 and 1 of rows
    // 2 and 3. The chips checked after these two lie in other blocks and keep their values.
    EXPECT_EQ(s.getChip(0, 0, 3), 0);
    EXPECT_EQ(s.getChip(0, 1, 2), 0);
    EXPECT_EQ(s.getChip(0, 2, 3), 2);
    EXPECT_EQ(s.getChip(0, 1, 0), 5);
}

TEST(QorScroll, ChipAttributesFollowEveryShapeCode) {
    // One row of 32 chips; chip i has shape code i and flags 0x1234 + i.
    json d = scrolltest::baseMap();
    d["block"] = {{"width", 1}, {"height", 1}};
    std::vector<uint32_t> shapes;
    // The last two chips take 32 and 255, the first code past the 32 shapes and the largest one a
    // byte can hold.
    for (uint32_t i = 0; i < 34; ++i) shapes.push_back(i < 32 ? i : (i == 32 ? 32 : 255));
    d["chips"] = scrolltest::chipList(34, 64, 16, 16, shapes);
    std::string row;
    json legend = json::object();
    // The letters run on from 'A' by character code, so each of the 34 chips gets its own
    // one-character legend key.
    for (int i = 0; i < 34; ++i) {
        const char c = static_cast<char>('A' + i);
        legend[std::string(1, c)] = i;
        row += c;
    }
    d["legend"] = legend;
    d["layers"] = json::array({{{"rows", {row}}}});
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    // Surface heights at x = 5 in 16-unit chips (r = 10); -1: the whole chip is solid.
    const int32_t heights[32] = {-1, 5, 2, 10, 1, 5, 9, 13, 0, 2, 4, 6, 8, 10, 12, 14,
                                 -1, 10, 5, 13, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
    // Codes 4 to 7 are the four pieces of a quarter slope: at x 5 each rises 5 / 4 = 1, on top of
    // 0, 4, 8 or 12. Codes from 16 on are the mirrored shapes, so they use r = 15 - 5 = 10; code
    // 19 gives 10 / 2 + 8 = 13.
    for (uint32_t code = 0; code < 32; ++code) {
        // The low byte of an attribute is the shape code and the upper three bytes are the chip's
        // flags; code 5 gives 0x12340505.
        const uint32_t attr = code | (0x123400u + code) << 8;
        const float x = 16.0f * code + 5.0f;
        if (heights[code] < 0) {
            EXPECT_EQ(s->getChipAttrAt(QorVec3(x, 15.5f, 0)), attr) << code;
            continue;
        }
        // Heights compare in whole units, with the surface itself solid. For code 2 the surface is
        // at 2, so y 2.5 is still inside and y 3 is not.
        EXPECT_EQ(s->getChipAttrAt(QorVec3(x, heights[code] + 0.5f, 0)), attr) << code;
        // A surface at 15 fills the column to the top. One unit higher is y 16, off the one-row
        // grid, where the point is clamped back to y 15 and reads as solid.
        if (heights[code] < 15) {
            // Above the surface the shape byte is 0 but the flags are still reported, so a zero
            // low byte means free space and not a missing chip.
            EXPECT_EQ(s->getChipAttrAt(QorVec3(x, heights[code] + 1.0f, 0)), attr & ~0xffu) << code;
        }
    }
    // The 45-degree chip: on its surface at x 3, y 3; above it at y 4.
    EXPECT_EQ(s->getChipAttrAt(QorVec3(19, 3, 0)), 1u | 0x123401u << 8);
    EXPECT_EQ(s->getChipAttrAt(QorVec3(19, 4, 0)), 0x123401u << 8);
    // Shape codes past the table give 0 for the whole attribute, flags included, even this low in
    // the chip.
    EXPECT_EQ(s->getChipAttrAt(QorVec3(16 * 32 + 2, 2, 0)), 0u);
    EXPECT_EQ(s->getChipAttrAt(QorVec3(16 * 33 + 2, 2, 0)), 0u);
}

TEST(QorScroll, ChipAttributesOffEachSideOfTheGridClampToItsEdge) {
    json d = scrolltest::baseMap();
    d["block"] = {{"width", 1}, {"height", 1}};
    d["chips"] = scrolltest::chipList(2, 64, 16, 16, {1, 17});
    d["layers"] = json::array({{{"rows", {"01"}}}});
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    const uint32_t rising = 1u | 0x123400u << 8, falling = 17u | 0x123401u << 8;
    struct Case {
        const char* side;
        QorVec3 point;
        uint32_t expected;
    };
    // The points are chosen so that the clamped place decides the answer. On the right, x 100
    // becomes x 15 of the falling chip, where the surface is at 0, so y 1 is free. Below, y -20
    // becomes 0, which is under the rising surface of 3 at x 3.
    const Case cases[] = {
        {"left: x 0", {-40.0f, 1.0f, 0.0f}, rising & ~0xffu},
        {"right: x 15", {100.0f, 1.0f, 0.0f}, falling & ~0xffu},
        {"below: y 0", {3.0f, -20.0f, 0.0f}, rising},
        {"above: y 15", {3.0f, 50.0f, 0.0f}, rising & ~0xffu},
    };
    for (const Case& c : cases) EXPECT_EQ(s->getChipAttrAt(c.point), c.expected) << c.side;
}

TEST(QorScroll, FallingSlopesMirrorTheRisingOnesAcrossTheChipsWidth) {
    // Chips twice as wide as tall: 32 by 16 units. Shape 18 (falling, half steep) at x is shape
    // 2 (rising, half steep) at 31 - x, for every column of the chip.
    json d = scrolltest::baseMap();
    d["chip"] = {{"width", 32}, {"height", 16}};
    d["block"] = {{"width", 1}, {"height", 1}};
    d["texture"] = scrolltest::chipTexture(64, 32, 32, 16);
    d["chips"] = scrolltest::chipList(2, 64, 32, 16, {2, 18});
    d["layers"] = json::array({{{"rows", {"01"}}}});
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    for (int32_t x = 0; x < 32; ++x) {
        for (int32_t y = 0; y < 16; ++y) {
            const bool risingSolid = (s->getChipAttrAt(QorVec3(float(31 - x), float(y), 0)) & 0xffu) != 0;
            // The falling chip is the second in the row and starts at x 32, while the rising one
            // starts at 0.
            const bool fallingSolid = (s->getChipAttrAt(QorVec3(float(32 + x), float(y), 0)) & 0xffu) != 0;
            ASSERT_EQ(fallingSolid, risingSolid) << x << "," << y;
        }
    }
    // Column 20 mirrors to 31 - 20 = 11 and half of that, rounded down, is a surface at 5: y 5 is
    // solid and y 6 is free. Mirroring across the 16 units of height would give another column.
    EXPECT_NE(s->getChipAttrAt(QorVec3(32 + 20, 5, 0)) & 0xffu, 0u);
    EXPECT_EQ(s->getChipAttrAt(QorVec3(32 + 20, 6, 0)) & 0xffu, 0u);
}

TEST(QorScroll, RoomsBeforeAndFromVersion140) {
    struct Case {
        uint32_t version;
        bool rooms;
        std::vector<uint32_t> expected;  // at (5, 5), (40, 5), (5, 40), (-9, 99), (99, -9)
    };
    // Both versions must answer alike. The top row comes first, so (5, 5) lies in the lower left
    // room, 3. Points off the map take the nearest room: (-9, 99) gives the upper left one, 1, and
    // (99, -9) the lower right one, 4. A map without rooms answers 0 everywhere.
    const Case cases[] = {{139, true, {3, 4, 1, 1, 4}}, {140, true, {3, 4, 1, 1, 4}}, {139, false, {0, 0, 0, 0, 0}},
                          {140, false, {0, 0, 0, 0, 0}}};
    const QorVec3 points[5] = {{5, 5, 0}, {40, 5, 0}, {5, 40, 0}, {-9, 99, 0}, {99, -9, 0}};
    for (const Case& c : cases) {
        json d = scrolltest::baseMap();
        d["version"] = c.version;
        if (c.rooms) d["rooms"] = {{"rows", {{1, 2}, {3, 4}}}};  // top row first; blocks are 32 units
        QorScroll::SPtr s = scrolltest::scrollOf(d);
        ASSERT_TRUE(s);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s->getAreaAt(points[i]), c.expected[i]) << c.version << " " << i;
    }
}

TEST(QorScroll, PlacementWithParallaxOffsetsWindowMaskAndInsets) {
    json d = scrolltest::baseMap();
    QorScroll::SPtr s = scrolltest::scrollOf(d, 64, 0.5f, 1.0f);
    ASSERT_TRUE(s);
    Camera camera;
    camera.at(*s, 40.0f, 20.0f);
    QorScroll::QorLayer& layer = *s->layers[0];
    // At 0.5 the layer moves half as far as the camera along x; y keeps the full rate.
    layer.parallax[0] = 0.5f;
    layer.baseOffset = QorVec3(3.0f, 0.0f, 0.0f);
    s->frame();
    // P = (40 x 0.5 + 3, 20) = (23, 20).
    EXPECT_FLOAT_EQ(layer.viewPosition.x, 23.0f);
    EXPECT_FLOAT_EQ(layer.viewPosition.y, 20.0f);
    // The layer's own translation is the camera position less P: 40 - 23 = 17 and 20 - 20 = 0.
    // Together with the camera's -40 this puts the layer at -23, which is -P.
    EXPECT_FLOAT_EQ(layer.params.localMatrix.m[3][0], 17.0f);
    EXPECT_FLOAT_EQ(layer.params.localMatrix.m[3][1], 0.0f);
    // The chip object lies at -(P mod CW), -(P mod CH) in the camera's frame, at depth 16 x 0.5 + 1.
    ++applicationFrameCounter;
    const QorMatrix& world = layer.chipObject->getWorldMatrix();
    EXPECT_FLOAT_EQ(world.m[3][0], -7.0f);
    EXPECT_FLOAT_EQ(world.m[3][1], -4.0f);
    EXPECT_FLOAT_EQ(world.m[3][2], 9.0f);
    // A 4 x 4 window from column 1 - 2 and row 1 - 2: quad 0 is off the map and has no area;
    // quad 5 (window column 1, row 1) shows map chip (0, 0), which is '4'.
    EXPECT_EQ(layer.chipObject->chipCount(), 16u);
    // A cell off the map keeps its place in the buffer, but with all corners on one point it draws
    // nothing. The quad count and the numbering of the other quads therefore stay fixed.
    EXPECT_THAT(vertex(layer, 0, 2), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    // The texture coordinates are drawn in by 1/256 of a texel on each side of the 64 x 32
    // texture, so that sampling at a chip's edge does not pick up its neighbour.
    const float i = 1.0f / (256.0f * 64.0f), j = 1.0f / (256.0f * 32.0f);
    // A quad's place follows from its window cell alone: column 1 and row 1 give (1 - 2) x 16 =
    // -16 on both axes. The scroll remainder is in the chip object's matrix, not in the vertices.
    EXPECT_THAT(vertex(layer, 5, 0), ElementsAre(-16.0f, -16.0f, 0.0f, 0.0f + i, 0.0f + j));
    EXPECT_THAT(vertex(layer, 5, 2), ElementsAre(0.0f, 0.0f, 0.0f, 0.25f - i, 0.5f - j));
    // Quad 6 shows chip '5', one chip to the right in the texture.
    EXPECT_FLOAT_EQ(vertex(layer, 6, 0)[3], 0.25f + i);
}

TEST(QorScroll, LeftOfTheMapsOriginTheWindowAndTheRemainderAgreeOnWhereChipsLie) {
    // P = (10 - 16, 20) = (-6, 20). The remainder of -6 taken with the mask is 10, which belongs
    // to the chip column -1 (floor), not 0 (truncation): the window starts at column -1 - 2.
    QorScroll::SPtr s = scrolltest::scrollOf(scrolltest::baseMap(), 64);
    ASSERT_TRUE(s);
    Camera camera;
    camera.at(*s, 10.0f, 20.0f);
    QorScroll::QorLayer& layer = *s->layers[0];
    // A negative offset takes P below zero while the camera itself stays at a positive position.
    layer.baseOffset = QorVec3(-16.0f, 0.0f, 0.0f);
    s->frame();
    ++applicationFrameCounter;
    const float chipX = layer.chipObject->getWorldMatrix().m[3][0];
    EXPECT_FLOAT_EQ(chipX, -10.0f);
    // Window column 3 of row 1 shows map chip (0, 0) ('4'); on screen its left edge is where
    // world x 0 appears, 0 - P.x = 6 units right of the camera. Column 2 is off the map.
    const float i = 1.0f / (256.0f * 64.0f), j = 1.0f / (256.0f * 32.0f);
    EXPECT_THAT(vertex(layer, 7, 0), ElementsAre(16.0f, -16.0f, 0.0f, 0.0f + i, 0.0f + j));
    // If the window were cut by truncation and the remainder by the mask, the chip would show 16
    // units away from this place.
    EXPECT_FLOAT_EQ(chipX + vertex(layer, 7, 0)[0], 6.0f);
    EXPECT_THAT(vertex(layer, 6, 2), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(QorScroll, ChipObjectsHoldTheWholeWindowOfChipsWiderThanTallWithTexelSpans) {
    // 8 x 8 texels scaled 2 x 1: chips 16 wide and 8 tall; a 64 view is 4 by 8 chips.
    json d = scrolltest::baseMap();
    d["chip"] = {{"width", 8}, {"height", 8}, {"scaleX", 2}, {"scaleY", 1}};
    d["chips"] = scrolltest::chipList(8, 64, 8, 8);
    QorScroll::SPtr s = scrolltest::scrollOf(d, 64);
    ASSERT_TRUE(s);
    Camera camera;
    camera.at(*s, 32.0f, 16.0f);
    s->frame();
    const QorScroll::QorLayer& layer = *s->layers[0];
    // The window is counted per axis, 64 / 16 = 4 columns and 64 / 8 = 8 rows. Taking the column
    // count for both would leave room for just 16 quads.
    ASSERT_EQ(layer.chipObject->chipCount(), 32u);
    // Window column 2, row 2 shows map (0, 0); the top row of the window ends at +32.
    const std::vector<float> bl = vertex(layer, 2 * 4 + 2, 0), tr = vertex(layer, 2 * 4 + 2, 2);
    EXPECT_FLOAT_EQ(bl[0], 0.0f);
    EXPECT_FLOAT_EQ(tr[0] - bl[0], 16.0f);
    EXPECT_FLOAT_EQ(tr[1] - bl[1], 8.0f);
    // The span is the chip's 8 texels of 64, not its 16 world units.
    EXPECT_NEAR(tr[3] - bl[3], 8.0f / 64.0f - 2.0f / (256.0f * 64.0f), 1e-6f);
    // Half the rows lie below the window's centre, so the low edge of row 2 is (2 - 4) x 8 = -16
    // and its upper edge is 8 higher.
    EXPECT_FLOAT_EQ(tr[1], -8.0f);
}

TEST(QorScroll, ChipObjectsTakeANewSnapshotOnlyWhenTheirQuadsChange) {
    QorScroll::SPtr s = scrolltest::scrollOf(scrolltest::baseMap(), 64);
    ASSERT_TRUE(s);
    Camera camera;
    camera.at(*s, 32.0f, 32.0f);
    s->frame();
    QorSOMapChip& chip = *s->layers[0]->chipObject;
    const QorSharedBuffer::SPtr first = chip.vertexSnapshot();
    // A copy of the bytes, not of the pointer, so that the last check can tell whether a later
    // frame wrote into the first snapshot.
    const std::vector<uint8_t> firstBytes(first->data, first->data + first->size);
    // Compares a snapshot with the chip object's current vertex data. The pointer checks tell
    // whether a new snapshot was taken, this one whether its content is up to date.
    auto sameAsData = [&](const QorSharedBuffer::SPtr& snapshot) {
        const QorSharedBuffer::SPtr data = chip.getVertexData();
        return snapshot->size == data->size && std::memcmp(snapshot->data, data->data, data->size) == 0;
    };
    EXPECT_TRUE(sameAsData(first));
    // Again, and moved within a chip: the chip object moves, its quads stay.
    s->frame();
    EXPECT_EQ(chip.vertexSnapshot(), first);
    // 35 / 16 and 33 / 16 still round down to 2, so the window starts at the same chip and the
    // quads do not change.
    camera.at(*s, 35.0f, 33.0f);
    s->frame();
    EXPECT_EQ(chip.vertexSnapshot(), first);
    // Across a chip, and a chip of the window changed: new snapshots; the old ones keep their bytes.
    camera.at(*s, 48.0f, 33.0f);
    s->frame();
    const QorSharedBuffer::SPtr moved = chip.vertexSnapshot();
    EXPECT_NE(moved, first);
    EXPECT_TRUE(sameAsData(moved));
    // The camera at (48, 33) starts the window at column 3 - 2 = 1 and row 2 - 2 = 0, so map chip
    // (1, 1) is visible and changing it has to show up in the quads.
    s->setChip(0, 1, 1, 6);
    s->frame();
    const QorSharedBuffer::SPtr set = chip.vertexSnapshot();
    EXPECT_NE(set, moved);
    EXPECT_TRUE(sameAsData(set));
    // The definition of the chip just set, copied from another one: its texels move.
    s->frame();
    EXPECT_EQ(chip.vertexSnapshot(), set);
    // No cell of the map changes here, just the texels behind chip 6, so a check of chip numbers
    // alone would miss the change.
    s->copyChipDef(1, 6);
    s->frame();
    const QorSharedBuffer::SPtr copied = chip.vertexSnapshot();
    EXPECT_NE(copied, set);
    EXPECT_TRUE(sameAsData(copied));
    // An older snapshot may still be in use by a frame being drawn, so new quads must go into
    // another buffer.
    EXPECT_TRUE(std::equal(firstBytes.begin(), firstBytes.end(), first->data));
}

TEST(QorScroll, WavesShiftWholeRowsAndKeepRowsJoined) {
    QorScroll::SPtr s = scrolltest::scrollOf(scrolltest::baseMap(), 64);
    ASSERT_TRUE(s);
    Camera camera;
    camera.at(*s, 32.0f, 32.0f);
    QorScroll::QorLayer& layer = *s->layers[0];
    s->frame();
    const std::vector<float> plain = vertex(layer, 5, 0);
    EXPECT_FLOAT_EQ(plain[0], -16.0f);  // amplitude 0: the plain grid

    layer.waveAmplitude[0] = 3.0f;
    layer.waveFrequency[0] = 0.5f;
    layer.waveSpeed = QorVec3(0.25f, 0.0f, 0.0f);
    s->frame();
    // The phase has advanced once (0.25); row n moves by sin(0.5 n + 0.25) x 3, all four corners.
    for (uint32_t row = 0; row < 4; ++row) {
        // The row number goes into the phase, so rows move by different amounts: row 0 by
        // sin(0.25) x 3, about 0.74, and row 1 by sin(0.75) x 3, about 2.04.
        const float shift = std::sin(0.5f * row + 0.25f) * 3.0f;
        for (uint32_t corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(vertex(layer, row * 4 + 1, corner)[0], (corner < 2 ? -16.0f : 0.0f) + shift, 1e-5f) << row;
    }

    // From here the wave runs along y. The speed along y is 0, so its phase stays 0 and row n's
    // upper edge moves by sin(n) x 2.
    layer.waveAmplitude[0] = 0.0f;
    layer.waveAmplitude[1] = 2.0f;
    layer.waveFrequency[1] = 1.0f;
    s->frame();
    for (uint32_t row = 0; row + 1 < 4; ++row) {
        // A row's upper edge and the lower edge of the row above it must move together, otherwise
        // gaps or overlaps would open between rows.
        const float top = vertex(layer, row * 4 + 1, 1)[1], nextBottom = vertex(layer, (row + 1) * 4 + 1, 0)[1];
        EXPECT_FLOAT_EQ(top, nextBottom) << row;
    }
    EXPECT_FLOAT_EQ(vertex(layer, 1, 0)[1], -32.0f);  // row 0's lower edge stays put
    // Without the wave this edge lies at (2 - 2) x 16 = 0, so the whole value, about 1.68, is the
    // shift.
    EXPECT_FLOAT_EQ(vertex(layer, 5, 1)[1], std::sin(1.0f) * 2.0f);  // row 1's upper edge
}

TEST(QorScroll, LayersDrawByDescendingFlagsAndHiddenOnesLeaveTheGraph) {
    json d = scrolltest::baseMap();
    d["layers"] = json::array({{{"rows", {"0123", "4567"}}, {"flags", 0x10}},
                               {{"rows", {"0123", "4567"}}, {"flags", 0x80}},
                               {{"rows", {"0123", "4567"}}, {"flags", 0x20}},
                               {{"rows", {"0123", "4567"}}, {"flags", 0x10}}});
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    QorSceneGraph::SPtr graph(new QorSceneGraph());
    // The layers' chip objects are linked into this graph by frame(), so it has to be set first.
    s->sceneGraph = graph.get();
    s->frame();
    // Layers of equal flags are all drawn, in file order (the later one over the earlier).
    EXPECT_EQ(s->drawnLayers, 4u);
    // Flag 0x80 sends a layer to the shared render pass; the others go to the scroll's own one.
    EXPECT_EQ(s->layers[1]->renderPass, QorScroll::kSharedRenderPass);
    // The head is part of the ring it starts: its prev side leads to the oldest object and its
    // next side to the newest.
    QorSceneGraph::QorSO* own = graph->head(QorScroll::kOwnRenderPass);
    // Oldest first: the 0x20 layer, then the two 0x10 layers drawn over it.
    EXPECT_EQ(own->prev, s->layers[2]->chipObject.get());
    EXPECT_EQ(own->prev->prev, s->layers[0]->chipObject.get());
    EXPECT_EQ(own->next, s->layers[3]->chipObject.get());
    EXPECT_EQ(graph->head(QorScroll::kSharedRenderPass)->next, s->layers[1]->chipObject.get());
    s->layers[0]->visible = 0;
    // A render pass beyond the graph's 64 layers takes the layer out instead of leaving it where
    // it was drawn before.
    s->layers[3]->renderPass = 70;
    s->frame();
    // Layer 3 is counted although it is linked nowhere, because the count goes by visible layers.
    // Hiding layer 0 is what takes it from 4 to 3.
    EXPECT_EQ(s->drawnLayers, 3u);
    EXPECT_FALSE(s->layers[0]->chipObject->isLinked());
    EXPECT_FALSE(s->layers[3]->chipObject->isLinked());
    EXPECT_EQ(own->next, s->layers[2]->chipObject.get());
}

// A map with 16 x 16 blocks of 16-unit chips, one layer, and the given events.
json eventMap(const json& events) {
    // One block is 16 x 16 units squared, that is 256 units, and 32 columns make the map two
    // blocks wide and one high. The second layer gives the layer command something to switch to.
    json d = scrolltest::baseMap();
    d["block"] = {{"width", 16}, {"height", 16}};
    std::vector<std::string> rows(16, std::string(32, '1'));
    d["layers"] = json::array({{{"rows", rows}}, {{"rows", rows}}});
    d["events"] = events;
    return d;
}

TEST(QorScroll, AutoScrollOfTwoBlocksWrapsEvery512Units) {
    QorScroll::SPtr s = scrolltest::scrollOf(eventMap(json::array(
        {{{"id", 1}, {"commands", {{{"op", "visible"}, {"value", 1}}, {{"op", "autoScroll"}, {"vx", 100}, {"wrapX", 2}}}}}})));
    ASSERT_TRUE(s);
    // Without the visible command in event 1 the layer would stay hidden.
    EXPECT_EQ(s->layers[0]->visible, 0);  // maps with events start hidden
    s->runEvent(1);
    QorScroll::QorLayer& layer = *s->layers[0];
    // A wrap is given in blocks, 2 x 256 = 512. The y wrap was left out and stays 0.
    EXPECT_FLOAT_EQ(layer.scrollWrap[0], 512.0f);
    EXPECT_FLOAT_EQ(layer.scrollWrap[1], 0.0f);
    for (int frame = 1; frame <= 12; ++frame) {
        s->frame();
        EXPECT_LE(std::fabs(layer.scrollOffset.x), 512.0f);
        // After 6 frames the layer has moved 600 units and should stand at 600 - 512 = 88.
        const float expected = std::fmod(100.0f * frame, 512.0f);
        // Adding 512 before the remainder accepts an offset kept on either side of zero, as long
        // as it means the same place.
        EXPECT_FLOAT_EQ(std::fmod(layer.scrollOffset.x + 512.0f, 512.0f), expected) << frame;
    }
}

TEST(QorScroll, TriggerBytesRunTheirEventOnceAndCallbackTasksLiveUntilTheByteChanges) {
    json d = eventMap(json::array({{{"id", 1}, {"commands", {{{"op", "blend"}, {"value", 11}}}}},
                                   {{"id", 2}, {"commands", {{{"op", "blend"}, {"value", 22}}}}}}));
    d["triggers"] = json::array({{{"rows", {{1, 2}}}}});  // one cell per 256-unit block
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    Camera camera;
    QorSOMapChip& chip = *s->layers[0]->chipObject;
    camera.at(*s, 10.0f, 10.0f);
    s->frame();
    EXPECT_EQ(chip.blendMode, 11u);
    // Cleared so that a second run of event 1 would be noticed; the event would set it back to 11.
    chip.blendMode = 0;
    for (int i = 0; i < 5; ++i) s->frame();
    // Another position in the same 256-unit cell, so the trigger byte is still 1.
    camera.at(*s, 200.0f, 100.0f);
    s->frame();
    EXPECT_EQ(chip.blendMode, 0u);  // the same byte runs nothing
    camera.at(*s, 300.0f, 10.0f);
    s->frame();
    EXPECT_EQ(chip.blendMode, 22u);

    // Static because the callback captures nothing, and set to 0 separately because a static keeps
    // its value when the test is run again in one process.
    static int calls;
    calls = 0;
    QorScroll::QorMapTaskLayer& trigger = *s->triggerLayers.front();
    trigger.callback = [](QorScroll::QorMapTaskLayer&, QorScroll&, uint32_t, uint8_t) {
        ++calls;
        return QorTask::SPtr(new QorTask());
    };
    camera.at(*s, 10.0f, 10.0f);
    s->frame();
    ASSERT_TRUE(trigger.task);
    // This reference keeps the first task alive after the scroll lets go of it, so that its parent
    // can still be checked.
    QorTask::SPtr first = trigger.task;
    EXPECT_EQ(first->parentNode(), s.get());
    s->frame();
    // The byte did not change, so the callback was not asked for a second task.
    EXPECT_EQ(calls, 1);
    camera.at(*s, 300.0f, 10.0f);
    s->frame();
    EXPECT_EQ(calls, 2);
    // When the byte changes, the old task is taken out from under the scroll before or as the new
    // one takes its place.
    EXPECT_EQ(first->parentNode(), nullptr);
    EXPECT_NE(trigger.task, first);
}

TEST(QorScroll, ATriggerGridWithoutColumnsNeverTriggers) {
    json d = eventMap(json::array({{{"id", 1}, {"commands", {{{"op", "blend"}, {"value", 11}}}}}}));
    d["triggers"] = json::array({{{"rows", {{1}}}}});
    std::vector<uint8_t> block = scrolltest::scbBlock(d);
    // Byte 60 holds the offset of the trigger table, whose first byte is the column count. The
    // json describes one column, so the 0 is written into the finished block.
    const uint32_t table = block[60] | block[61] << 8 | block[62] << 16 | block[63] << 24;
    block[table] = 0;
    QorResUpdaterLoadSCB::SPtr loader = scrolltest::loadBlock(block);
    QorScroll s(loader->resource->data, loader->resource->textures, 64, 0, 0.0f, 0.0f);
    s.frame();
    // Event 1 would have set 11; the blend mode still has its starting value of 1.
    EXPECT_EQ(s.layers[0]->chipObject->blendMode, 1u);
}

TEST(QorScroll, SceneryCommands) {
    RecordingGraphics gfx;
    // The map names its rendering pass by string, so the pass has to exist before a case loads its
    // map.
    QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass("ScrollPass"));
    uint8_t entry[16] = {};
    pass->addShaderSet(hashName("Water"), entry, sizeof entry, sizeof entry, 1);
    QorSceneGraph::QorShaderSet* water = pass->findShaderSet(hashName("Water"));
    ASSERT_NE(water, nullptr);
    struct Case {
        const char* what;
        // A list rather than a json: a braced list of one object would be read by some compilers
        // as that object itself instead of an array holding it.
        std::vector<json> commands;
        // Gets the scroll and its layer 0, the layer that commands act on until a layer command
        // picks another.
        std::function<void(QorScroll&, QorScroll::QorLayer&)> check;
        // When false, the map names a pass that does not exist, and a shaderSet command must leave
        // the layer without a shader set.
        bool withPass = true;
    };
    const auto op = [](const char* name, json fields = json::object()) {
        fields["op"] = name;
        return fields;
    };
    // Most labels start with the command's number. Parallax steps index a table of rates in which
    // 1 gives 0.75, 2 gives 0.5 and 4 gives 0; the index 7 lies past its end and leaves the full
    // rate of 1.
    const Case cases[] = {
        {"0 then 1 on layer 1", {op("layer", {{"layer", 1}}), op("visible", {{"value", 1}})},
         [](QorScroll& s, QorScroll::QorLayer& l) { EXPECT_EQ(s.layers[1]->visible, 1); EXPECT_EQ(l.visible, 0); }},
        {"0 with a missing layer", {op("layer", {{"layer", 9}}), op("visible", {{"value", 1}})},
         [](QorScroll& s, QorScroll::QorLayer& l) { EXPECT_EQ(s.currentLayer, 9); EXPECT_EQ(l.visible + s.layers[1]->visible, 0); }},
        {"2", {op("renderPass", {{"value", 20}})}, [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.renderPass, 20); }},
        {"3", {op("blend", {{"value", 4}})}, [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.chipObject->blendMode, 4u); }},
        {"4", {op("offset", {{"x", 3}, {"y", -4}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.baseOffset.x, 3.0f); EXPECT_EQ(l.baseOffset.y, -4.0f); }},
        {"5", {op("parallaxStep", {{"x", 1}, {"y", 4}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.parallax[0], 0.75f); EXPECT_EQ(l.parallax[1], 0.0f); }},
        {"5 beyond the table", {op("parallaxStep", {{"x", 7}, {"y", 2}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.parallax[0], 1.0f); EXPECT_EQ(l.parallax[1], 0.5f); }},
        {"6", {op("autoScroll", {{"vx", 1.5}, {"vy", -2}, {"wrapX", 1}, {"wrapY", 3}})},
         [](QorScroll&, QorScroll::QorLayer& l) {
             EXPECT_EQ(l.scrollVelocity.y, -2.0f);
             // Wraps are in blocks of 256 units, so 1 and 3 become 256 and 768.
             EXPECT_EQ(l.scrollWrap[0], 256.0f);
             EXPECT_EQ(l.scrollWrap[1], 768.0f);
         }},
        {"7", {op("wave", {{"amplitude", {1, 2}}, {"speed", {3, 4}}, {"frequency", {5, 6}}})},
         [](QorScroll&, QorScroll::QorLayer& l) {
             EXPECT_EQ(l.waveAmplitude[1], 2.0f);
             EXPECT_EQ(l.waveSpeed.x, 3.0f);
             EXPECT_EQ(l.waveFrequency[1], 6.0f);
         }},
        {"8", {op("playSequence", {{"id", 5}})}, [](QorScroll& s, QorScroll::QorLayer&) { EXPECT_EQ(s.sequencePlayers.size(), 1u); }},
        {"9", {op("playSequence", {{"id", 5}}), op("stopSequence", {{"id", 5}})},
         [](QorScroll& s, QorScroll::QorLayer&) { EXPECT_TRUE(s.sequencePlayers.empty()); }},
        {"10", {op("modColor", {{"color", {0.5, 0.25, 1, 1}}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.chipObject->modColor.g, 0.25f); }},
        {"11", {op("addColor", {{"color", {0.5, 0, 0, 0}}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.chipObject->addColor.r, 0.5f); }},
        {"12", {op("playChipAnime", {{"id", 7}})}, [](QorScroll& s, QorScroll::QorLayer&) { EXPECT_EQ(s.animPlayers.size(), 1u); }},
        {"13", {op("playChipAnime", {{"id", 7}}), op("stopChipAnime", {{"id", 7}})},
         [](QorScroll& s, QorScroll::QorLayer&) { EXPECT_TRUE(s.animPlayers.empty()); }},
        {"14", {op("parallax", {{"x", 0.125}, {"y", 2}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.parallax[0], 0.125f); EXPECT_EQ(l.parallax[2], 0.0f); }},
        {"15 with pass and key", {op("shaderSet", {{"key", "Water"}})},
         [water](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.chipObject->shaderSet.get(), water); }},
        {"15 key 0", {op("shaderSet", {{"key", "Water"}}), op("shaderSet", {{"key", 0}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_FALSE(l.chipObject->shaderSet); }},
        {"15 missing key", {op("shaderSet", {{"key", "Lava"}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_FALSE(l.chipObject->shaderSet); }},
        {"15 missing pass", {op("shaderSet", {{"key", "Water"}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_FALSE(l.chipObject->shaderSet); }, false},
        {"16", {op("playPalette", {{"row", 1}, {"anime", "glow"}, {"track", "on"}}), op("playPalette", {{"row", 1}, {"anime", "glow"}, {"track", "on"}})},
         [](QorScroll& s, QorScroll::QorLayer&) {
             // The second play command finds the player of the first under the same key, so there
             // is still one.
             ASSERT_EQ(s.palettePlayers.size(), 1u);
             const uint32_t a = hashName("glow"), b = hashName("on");
             // The key packs the row into the top 8 bits, followed by the upper 28 bits of each
             // hash. Row 1 with hashes 0x12345678 and 0x9abcdef0 would give 0x0112345679abcdef.
             const uint64_t key = uint64_t((1u << 24) | (a >> 8)) << 32 | uint32_t(((a >> 4) << 28) | (b >> 4));
             EXPECT_EQ(s.palettePlayers.begin()->first, key);
         }},
        {"17", {op("playPalette", {{"row", 1}, {"anime", "glow"}, {"track", "on"}}), op("stopPalette", {{"row", 1}, {"anime", "glow"}, {"track", "on"}})},
         [](QorScroll& s, QorScroll::QorLayer&) { EXPECT_TRUE(s.palettePlayers.empty()); }},
        {"an unknown code ends the event", {op("raw", {{"bytes", {99, 0, 0, 0}}}), op("visible", {{"value", 1}})},
         [](QorScroll&, QorScroll::QorLayer& l) { EXPECT_EQ(l.visible, 0); }},
    };
    for (const Case& c : cases) {
        // Each case gets a freshly loaded map, since commands change layers, players and the
        // current layer.
        json d = eventMap(json::array({{{"id", 3}, {"commands", json(c.commands)}}}));
        d["renderPass"] = c.withPass ? "ScrollPass" : "NoSuchPass";
        d["sequences"] = json::array({{{"id", 5}, {"frames", {{1, 4}}}}});
        d["chipAnimes"] = json::array({{{"id", 7}, {"targets", {0}}, {"sets", {{1}}}, {"frames", {{0, 4}}}}});
        QorScroll::SPtr s = scrolltest::scrollOf(d);
        ASSERT_TRUE(s) << c.what;
        s->runEvent(3);
        // Running an id the map does not have must leave what event 3 did untouched.
        s->runEvent(200);  // no such event
        SCOPED_TRACE(c.what);
        c.check(*s, *s->layers[0]);
    }
}

// Chip 0 follows sequence 5 (sources 2 then 3, 3 and 2 frames, once) and sequence 6 (sources
// 4 and 5, durations 0, looping); chips 0 and 1 follow animation 7 (sets {2, 3} and {4, 5}).
json playerMap() {
    json d = scrolltest::baseMap();
    // A sequence frame is a pair of source chip and duration, while an animation frame below names
    // one of the sets, which holds a source for each target.
    d["sequences"] = json::array({{{"id", 5}, {"loop", "once"}, {"frames", {{2, 3}, {3, 2}}}},
                                  {{"id", 6}, {"frames", {{4, 0}, {5, 0}}}}});
    d["chipAnimes"] = json::array({{{"id", 7}, {"targets", {0, 1}}, {"sets", {{2, 3}, {4, 5}}}, {"frames", {{0, 1}, {1, 1}}}}});
    return d;
}

TEST(QorScroll, SequencesApplyFrameZeroFirstEndOnceAndRestartOnReplay) {
    QorScroll::SPtr s = scrolltest::scrollOf(playerMap());
    ASSERT_TRUE(s);
    // Read before anything plays, because playing overwrites the definition of chip 0 and these
    // are what it is compared with.
    const std::vector<float> chip2 = chipDef(*s, 2), chip3 = chipDef(*s, 3);
    s->playSequence(5);
    s->frame();
    // The first frame() after playSequence shows frame 0 at once and counts as the first of its 3
    // frames, so chip 3 appears at the fourth call.
    EXPECT_EQ(chipDef(*s, 0), chip2);
    s->frame();
    s->frame();
    EXPECT_EQ(chipDef(*s, 0), chip2);
    s->frame();
    EXPECT_EQ(chipDef(*s, 0), chip3);
    // The sequence is in its second frame here; without a restart the next call would still show
    // chip 3.
    s->playSequence(5);  // a replay starts over
    s->frame();
    EXPECT_EQ(chipDef(*s, 0), chip2);
    // With the call above this makes 5 frames, 3 of chip 2 and 2 of chip 3, so the player is in
    // its last frame and must still exist.
    for (int i = 0; i < 4; ++i) s->frame();
    EXPECT_EQ(s->sequencePlayers.count(5), 1u);
    s->frame();  // the last frame's two frames are over: erased, its definitions stay
    EXPECT_EQ(s->sequencePlayers.count(5), 0u);
    EXPECT_EQ(chipDef(*s, 0), chip3);
}

TEST(QorScroll, DurationsOfZeroLastOneFrameAndAnimationsCopyTheirSets) {
    QorScroll::SPtr s = scrolltest::scrollOf(playerMap());
    ASSERT_TRUE(s);
    const std::vector<float> chip2 = chipDef(*s, 2), chip3 = chipDef(*s, 3), chip4 = chipDef(*s, 4),
                             chip5 = chipDef(*s, 5);
    s->playSequence(6);
    // A duration of 0 counts as one frame, so the two sources alternate with each call and the
    // loop comes back to chip 4 at the third.
    const std::vector<float> expected[4] = {chip4, chip5, chip4, chip5};
    for (const auto& e : expected) {
        s->frame();
        EXPECT_EQ(chipDef(*s, 0), e);
    }
    // Sequence 6 and animation 7 both write chip 0, so the sequence has to stop before the
    // animation can be judged.
    s->stopSequence(6);
    s->playChipAnime(7);
    s->frame();
    EXPECT_EQ(chipDef(*s, 0), chip2);
    // Set 0 is {2, 3}, matched to the targets by position: chip 0 takes 2 and chip 1 takes 3.
    EXPECT_EQ(chipDef(*s, 1), chip3);
    s->frame();
    EXPECT_EQ(chipDef(*s, 0), chip4);
    EXPECT_EQ(chipDef(*s, 1), chip5);
    s->playSequence(99);  // unknown ids start nothing
    s->playChipAnime(99);
    EXPECT_TRUE(s->sequencePlayers.empty());
    // The one player left is animation 7 from above.
    EXPECT_EQ(s->animPlayers.size(), 1u);
}

TEST(QorScroll, PaletteRowsAreWrittenWithOneTextureWrite) {
    RecordingGraphics gfx;
    json d = scrolltest::baseMap();
    d["palette"] = json::array({{0xff000000u}, {0xff000000u}});
    d["paletteAnimes"] = json::array({{{"key", "glow"}, {"firstColumn", 2}, {"colors", 2},
                                       {"rows", {{0xff0000ffu, 0xff00ff00u}, {0xffff0000u, 0xffffffffu}}},
                                       {"tracks", {{{"key", "on"}, {"continue", 0}, {"frames", {{0, 2}, {1, 2}}}}}}}});
    d["events"] = json::array({{{"id", 1}, {"commands", {{{"op", "playPalette"}, {"row", 1}, {"anime", "glow"}, {"track", "on"}}}}}});
    // Loading creates the palette texture, so it happens inside a recorded frame too.
    gfx.begin();
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    gfx.submit();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->paletteTexture);
    s->runEvent(1);
    // Drops what loading recorded, so that the writes counted below come from frame() alone.
    gfx.backEnd().clear();
    gfx.begin();
    s->frame();
    gfx.submit();
    const std::vector<std::string> writes = gfx.backEnd().streamOf(QorGraCmd::kWriteTex);
    ASSERT_EQ(writes.size(), 1u);
    const RecordedCmd* write = gfx.backEnd().last(QorGraCmd::kWriteTex);
    // Two colours of 4 bytes each: just the animated columns are sent, not the whole palette row.
    EXPECT_EQ(write->bytes.size(), 8u);
    // After the leading 0 come column 2, row 1, width 2 and height 1, which match firstColumn, the
    // row of the play command and the two colours.
    EXPECT_THAT(std::vector<int64_t>(write->words.end() - 5, write->words.end()), ElementsAre(0, 2, 1, 2, 1));
    gfx.backEnd().clear();
    gfx.begin();
    // The track's first frame lasts 2 frames, so its row is still showing and already in the
    // texture.
    s->frame();  // the same row: nothing to write
    gfx.submit();
    EXPECT_TRUE(gfx.backEnd().streamOf(QorGraCmd::kWriteTex).empty());
}

TEST(QorScroll, APaletteTrackThatEndsInAStepWritesNoRowAndGoes) {
    RecordingGraphics gfx;
    json d = scrolltest::baseMap();
    d["palette"] = json::array({{0xff000000u}});
    d["paletteAnimes"] = json::array({{{"key", "glow"}, {"firstColumn", 0}, {"colors", 1},
                                       {"rows", {{0xff0000ffu}, {0xff00ff00u}}},
                                       {"tracks", {{{"key", "once"}, {"frames", {{0, 2}, {1, 2}}}}}}}});
    d["events"] = json::array({{{"id", 1}, {"commands", {{{"op", "playPalette"}, {"row", 0}, {"anime", "glow"}, {"track", "once"}}}}}});
    gfx.begin();
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    gfx.submit();
    ASSERT_TRUE(s);
    s->runEvent(1);
    // Runs one frame and counts its texture writes alone, by clearing the recording first.
    const auto writesOfAFrame = [&] {
        gfx.backEnd().clear();
        gfx.begin();
        s->frame();
        gfx.submit();
        return gfx.backEnd().streamOf(QorGraCmd::kWriteTex).size();
    };
    EXPECT_EQ(writesOfAFrame(), 1u);  // frame 0 shows
    // One frame now counts as 100, far more than the 4 frames the whole track lasts.
    s->timeScale = 100.0f;
    ++applicationFrameCounter;  // world values are cached per frame
    // The larger step shows its effect in the call after this one, so frame 0 stays and its row is
    // not written again.
    EXPECT_EQ(writesOfAFrame(), 0u);  // still frame 0
    // This step runs past both frames to the end: the player goes without showing frame 1.
    EXPECT_EQ(writesOfAFrame(), 0u);
    // The track has come to its end, so the player must be gone and not stay behind on its last
    // row.
    EXPECT_TRUE(s->palettePlayers.empty());
}

TEST(QorScroll, FiltersAndClipRectanglesReachEveryLayer) {
    json d = scrolltest::baseMap();
    // A second copy of the layer, so that a setting applied to the first layer alone would be
    // caught.
    d["layers"].push_back(d["layers"][0]);
    QorScroll::SPtr s = scrolltest::scrollOf(d);
    ASSERT_TRUE(s);
    s->usePointMinFilter();
    s->setLayerClipRect(-213, -120, 426, 240);
    for (const auto& layer : s->layers) {
        // 0 stands for the point filter here. The magnifying filter still reads 1, so the two
        // calls work independently.
        EXPECT_EQ(layer->chipObject->minFilter, 0u);
        EXPECT_EQ(layer->chipObject->magFilter, 1u);
        // The rectangle is given as left, bottom, width and height, so entry 2 is the width of 426
        // and not a right edge at 213.
        EXPECT_EQ(layer->chipObject->clipRect[2], 426.0f);
    }
    s->usePointMagFilter();
    EXPECT_EQ(s->layers[1]->chipObject->magFilter, 0u);
    EXPECT_EQ(s->minFilterPoint + s->magFilterPoint, 0);
}

} // namespace
