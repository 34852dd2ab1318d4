// Boss 07's legion: its routes, the march of whole shells at any time scale, and the marching cue
// only while a legion shell is out.
#include <gtest/gtest.h>

#include <vector>

#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "tests/game/boss/Bs07World.h"

namespace {

using Bs07::cBs07;

size_t legionShells(Bs07World& w) {
    size_t n = 0;
    for (QorTaskNode* task : w.h.tasksOf(Bs07::cEshBs07Region::kShellLayer))
        if (auto* s = dynamic_cast<Bs07::cEshBs07Region*>(task); s != nullptr && !s->endRequested) ++n;
    return n;
}

size_t cues(Bs07World& w, uint32_t label) {
    size_t n = 0;
    for (const auto& s : w.h.links.sounds) n += s.cue == label ? 1 : 0;
    return n;
}

TEST(cBs07Legion, RoutesFromTheScreensCorner) {
    Bs07World w;
    QorVec3 p;
    const float left = Bs07World::kCameraX - 216.0f, bottom = Bs07World::kCameraY - 120.0f;
    struct Case {
        uint32_t direction, index;
        float x, y;
    };
    for (const Case& c : {Case{0, 0, -16, 80}, Case{1, 9, 448, 160}, Case{2, 4, 304, 160}, Case{3, 1, 272, 192}}) {
        cBs07::getLegionPathPoint(p, c.direction, c.index);
        EXPECT_EQ(p.x, left + c.x);
        EXPECT_EQ(p.y, bottom + c.y);
        EXPECT_FALSE(cBs07::isLegionEntryEnd(c.direction, c.index));
    }
    EXPECT_TRUE(cBs07::isLegionEntryEnd(2, 10));
    cBs07::getLegionPathPoint(p, 4, 3);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

TEST(cBs07Legion, MarchesTwentyEightShellsAtAnyTimeScale) {
    for (float scale : {1.0f, 0.5f}) {
        Bs07World w;
        cBs07::SPtr boss = w.spawn();
        boss->timeScale = scale;
        boss->startCo<&cBs07::degionMove>(boss.get(), cBs07::kGroupLegion, 1);
        const int first = [&] {
            for (int i = 1; i < 400; ++i) {
                w.h.step();
                if (legionShells(w) > 0) return i;
            }
            return -1;
        }();
        if (scale == 1.0f) { EXPECT_EQ(first, 61); }
        // The shells are held where they start, so that every one sent is still there to count.
        const auto holdShells = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                for (QorTaskNode* task : w.h.tasksOf(Bs07::cEshBs07Region::kShellLayer))
                    if (auto* s = dynamic_cast<Bs07::cEshBs07Region*>(task)) s->timeScale = 0.0f;
                w.h.step();
            }
        };
        holdShells(scale == 1.0f ? 6 : 12);
        EXPECT_EQ(legionShells(w), 2u);
        holdShells(3000);
        EXPECT_EQ(legionShells(w), 28u) << scale;
        // The marching cue sounds while a shell is out.
        EXPECT_GT(cues(w, 0x26849dbbu), 0u);
        EXPECT_EQ(cues(w, 0x13a78555u), 0u);
        w.h.clearLayers();
    }
}

TEST(cBs07Legion, NoRouteNoLegionAndNoCue) {
    Bs07World w;
    cBs07::SPtr boss = w.spawn();
    boss->startCo<&cBs07::degionMove>(boss.get(), cBs07::kGroupLegion, 4);
    w.h.step(400);
    EXPECT_EQ(legionShells(w), 0u);
    EXPECT_EQ(cues(w, 0x26849dbbu), 0u);
    EXPECT_EQ(cues(w, 0x889c31ddu), 0u);
}

TEST(cBs07Legion, CueEveryTwentyFramesOnHard) {
    Bs07World w(1);
    cBs07::SPtr boss = w.spawn();
    Bs07::cEshBs07Region::create(boss.get(), {5.0f, 0, 1});
    w.h.step(19);
    EXPECT_EQ(cues(w, 0x13a78555u), 0u);
    w.h.step(1);
    EXPECT_EQ(cues(w, 0x13a78555u), 1u);
    w.h.step(40);
    EXPECT_EQ(cues(w, 0x13a78555u), 3u);
    // The fall's dying flag ends the legion, and the cue with it.
    boss->flags |= cBs07::kFlagDying;
    w.h.step(40);
    EXPECT_EQ(legionShells(w), 0u);
    EXPECT_EQ(cues(w, 0x13a78555u), 3u);
}

}  // namespace
