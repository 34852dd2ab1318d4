// The underfloor clinger: the climb to the floor above, the rectangle it watches, the warning
// and the scattered pair with its glide, rise and end, the cool-down and the wait for both
// shells, a thaw that loses the shot, and a death that runs once.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemy/em32/cEm32.h"
#include "game/shell/Esh32.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr int kShellEndFrames = 4;
const std::vector<std::pair<const char*, int>> kEm32Labels = {
    {"stay", 32},  {"attack_standby", 32}, {"attack", 8},   {"frozen0", 32},
    {"frozen1", 32}, {"shell", 32},        {"shell_end", kShellEndFrames}};

// A floor slab whose underside is at y 160 (row 10 from the bottom, 16 rows in all).
std::vector<std::string> room(bool slab = true) {
    std::vector<std::string> rows(16, std::string(64, ' '));
    if (slab) rows[5] = std::string(64, '#');
    return rows;
}

struct Clinger {
    Clinger(float y, float playerDx, float playerY, bool slab = true) {
        loadEnemySprite(w.h, "Em_32.osb", kEm32Labels);
        w.loadRows(room(slab));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + playerDx, playerY, 0));
        em = w.spawn(createEm32, QorVec3(512, y, 0), 0);
    }
    ~Clinger() { w.h.clearLayers(); }
    Em32::cEm32& body() { return static_cast<Em32::cEm32&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    std::vector<Esh32::cEsh32*> shells() {
        std::vector<Esh32::cEsh32*> out;
        for (QorTaskNode* task : w.h.tasksOf(14))
            if (auto* s = dynamic_cast<Esh32::cEsh32*>(task); s != nullptr && s->endRequested == 0) out.push_back(s);
        return out;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm32, ItClimbsToTheFloorAboveWithin240ElseStays) {
    const struct {
        float y;
        bool slab;
        float then;
    } cases[] = {{100, true, 160}, {150, true, 160}, {20, false, 20}};
    for (const auto& c : cases) {
        Clinger f(c.y, 3000, 0, c.slab);
        f.w.h.step(3);
        EXPECT_EQ(f.em->getPosition().y, c.then) << c.y;
    }
}

TEST(cEm32, TheSearchRectangleAndItsMirroring) {
    Clinger f(100, 3000, 0);
    f.w.h.step(3);
    // The clinger hangs at y 160: 144 to each side, from 2 below to 162 above.
    const struct {
        float dx, centreY;
        bool seen;
    } cases[] = {{0, 158, true}, {144, 200, true}, {-144, 322, true}, {145, 200, false}, {0, 157, false},
                 {0, 323, false}};
    for (const auto& c : cases) {
        f.w.h.links.player[0].center = QorVec3(512 + c.dx, c.centreY, 0);
        EXPECT_EQ(f.body().isPlayerInSearchArea(), c.seen) << c.dx << ", " << c.centreY;
    }
    // With an x offset, a left facing mirrors it; flags 3 mirror nothing.
    f.body().searchRect[0] = 100.0f;
    f.w.h.links.player[0].center = QorVec3(512 + 240, 200, 0);
    const std::pair<uint32_t, bool> facings[] = {{0, true}, {1, false}, {3, true}};
    for (const auto& [flags, seen] : facings) {
        f.em->movement().directionFlags = flags;
        EXPECT_EQ(f.body().isPlayerInSearchArea(), seen) << flags;
    }
}

TEST(cEm32, TheWarnedShotScattersAPairThatGlidesRisesAndEnds) {
    Clinger f(100, 40, 176);
    ASSERT_GT(f.until("attack_standby", 10), 0);
    EXPECT_EQ(f.until("attack", 80), 60);
    std::vector<Esh32::cEsh32*> pair = f.shells();
    ASSERT_EQ(pair.size(), 2u);
    std::sort(pair.begin(), pair.end(), [](auto* a, auto* b) { return a->distance < b->distance; });
    EXPECT_EQ(pair[0]->distance, -32.0f);
    EXPECT_EQ(pair[1]->distance, 32.0f);
    // From the centre, 12 below the clinger's position.
    EXPECT_NEAR(pair[1]->getPosition().y, 148.0f, 0.01f);
    f.w.h.step(20);
    EXPECT_NEAR(pair[1]->getPosition().x, 512.0f + 32.0f, 0.5f);
    EXPECT_NEAR(pair[0]->getPosition().x, 512.0f - 32.0f, 0.5f);
    // The rise of 88 starts after 55/9 frames and lasts 55.
    f.w.h.step(45);
    EXPECT_NEAR(pair[1]->getPosition().y, 148.0f + 88.0f, 1.0f);
    EXPECT_EQ(pair[0]->getPosition().y, pair[1]->getPosition().y);
    // No new shot while they live; once they are gone the cool-down (120 from the shot) decides.
    EXPECT_EQ(f.em->getObjSeqLabel(0), hashName("attack"));
    const int gone = f.until("stay", 40);
    EXPECT_GT(gone, 0);
    EXPECT_TRUE(f.shells().empty());
    EXPECT_NEAR(65 + gone + f.until("attack_standby", 200), 120, 2);
}

TEST(cEm32, AThawInTheWarningLosesTheShotAndADoubleKillDiesOnce) {
    Clinger f(100, 40, 176);
    ASSERT_GT(f.until("attack_standby", 10), 0);
    f.w.h.step(20);
    f.em->onFreezeEnd();
    // Watching again with the cool-down untouched (0), it warns anew: the full 60 frames, no
    // shot from the interrupted warning.
    EXPECT_EQ(f.body().cooldown, 0.0f);
    ASSERT_GT(f.until("attack_standby", 5), 0);
    const int again = f.until("attack", 80);
    EXPECT_GE(again, 59);
    EXPECT_EQ(f.shells().size(), 2u);

    DamageInfo kill;
    kill.damage = 10.0f;
    f.em->onDamage(kill);
    f.em->onDamage(kill);
    f.w.h.step(2);
    EXPECT_EQ(f.w.h.links.slot.scores.size(), 1u);
}

}  // namespace
