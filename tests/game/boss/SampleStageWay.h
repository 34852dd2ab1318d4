// The way a player walks on a sample stage from "Start0" to a boss corridor: the start floor up to
// the start area's wall, one-way planks every 32 over x 320-448 from 32 above the start floor to
// below the corridor's floor, and one floor at the corridor's height from the ladder's top over the
// wall to the corridor's start.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/framework/work/cHitWork.h"
#include "tests/support/game/SampleTree.h"

inline void expectWayFromStartToCorridor(const SampleStage& stage, const char* corridorLabel) {
    const QorResSetData& set = *stage.set->resource;
    const std::optional<QorResSetData::Label> start = set.findLabel("Start0");
    const std::optional<QorResSetData::Label> corridor = set.findLabel(corridorLabel);
    ASSERT_TRUE(start.has_value());
    ASSERT_TRUE(corridor.has_value());
    const auto solid = [&](float x, float y) { return stage.solidAt(x, y); };
    constexpr float kLadderX = 384.0f, kWayLeft = 448.0f;
    const float wayTop = corridor->y;

    EXPECT_EQ(start->y, 64.0f);
    for (float x = start->x; x < 472.0f; x += 8.0f) {
        EXPECT_TRUE(solid(x, start->y - 4.0f)) << "the start floor at " << x;
        EXPECT_FALSE(solid(x, start->y + 4.0f)) << x;
    }
    EXPECT_TRUE(solid(488.0f, start->y + 4.0f)) << "the start area's wall";
    for (float top = start->y + 32.0f; top < wayTop; top += 32.0f) {
        const uint32_t plank = stage.scroll->getChipAttrAt(QorVec3(kLadderX, top - 4.0f, 0.0f));
        EXPECT_EQ(plank & 0xffu, 16u) << "plank at " << top;
        EXPECT_NE(plank & cHitWork::kCellOneWay, 0u) << "plank at " << top;
        EXPECT_FALSE(solid(kLadderX, top + 4.0f)) << top;
    }
    EXPECT_FALSE(solid(kWayLeft - 8.0f, wayTop - 12.0f)) << "room to jump from the top plank";
    for (float x = kWayLeft; x <= corridor->x; x += 16.0f) {
        EXPECT_TRUE(solid(x, wayTop - 4.0f)) << "the way at " << x;
        EXPECT_FALSE(solid(x, wayTop + 4.0f)) << x;
        EXPECT_FALSE(solid(x, wayTop + 40.0f)) << x;
    }
}
