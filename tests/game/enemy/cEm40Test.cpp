// The toads and the volcano toad's blobs: the placement modes, the search box against both player
// slots, the drop, the hops and their arcs, walls, the mode-2 toad's exit, the spikes that the
// volcano toad shrugs off, and the blobs' arcs, burn and fall below the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QorRand.h"
#include "game/enemy/em40/cEm40.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/shell/cEm40Esh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em40::cEm40;
using Em40Esh::cEm40Esh;

const std::vector<std::pair<const char*, int>> kEm40Labels = {
    {"appear", 12}, {"stay0", 32}, {"stay1", 32},   {"jump_up", 32},  {"jump_dowm", 32},
    {"shell", 32},  {"shell_end", 4}, {"frozen0", 32}, {"frozen1", 32}};

std::vector<std::string> floorRows() {
    std::vector<std::string> rows(16, std::string(128, ' '));
    rows[15] = std::string(128, '#');
    return rows;
}

// A toad at (x, y) over a floor whose top is y 16, the camera at (512, 120), player 0's centre given.
struct Toad {
    Toad(EnemyFactory factory, uint32_t mode, QorVec3 at, QorVec3 playerCentre,
         std::vector<std::string> rows = floorRows()) {
        QorRand::game().setState(QorRand::kInitX, QorRand::kInitY, QorRand::kInitZ, QorRand::kInitW);
        loadEnemySprite(w.h, "Em_40_a.osb", kEm40Labels);
        loadEnemySprite(w.h, "Em_40_b.osb", kEm40Labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(playerCentre.x, playerCentre.y - 16, 0));
        em = w.spawn(factory, at, mode);
    }
    ~Toad() { w.h.clearLayers(); }
    cEm40& toad() { return static_cast<cEm40&>(*em); }
    bool shows(const char* label) const { return em->getObjSeqLabel(0) == hashName(label); }
    // Steps until part 0 shows the label; the frames stepped, or -1.
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    std::vector<cEm40Esh*> blobs() {
        std::vector<cEm40Esh*> out;
        for (QorTaskNode* node : w.h.tasksOf(14))
            if (auto* blob = dynamic_cast<cEm40Esh*>(node)) out.push_back(blob);
        return out;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm40, TheModesChooseHowItStarts) {
    // Mode 0 lurks out of reach once on screen; 1 and other modes hop; 2 drops at once.
    Toad lurker(createEm40a, 0, QorVec3(512, 16, 0), QorVec3(2000, 32, 0));
    EXPECT_EQ(lurker.until("jump_up", 60), -1);
    EXPECT_TRUE(lurker.shows("stay0"));
    EXPECT_EQ(lurker.em->hits().flags & cHitWork::kHitDamage, 0);
    QorVec3 aim;
    lurker.em->getTargetPoint(aim, 0);
    EXPECT_GT(aim.x, 1e30f) << "no aim point while it lurks";
    EXPECT_EQ(lurker.em->getObjSeq(0)->renderPass, 13u);

    Toad hopper(createEm40a, 1, QorVec3(512, 16, 0), QorVec3(2000, 32, 0));
    EXPECT_GT(hopper.until("jump_up", 5), 0);
    EXPECT_NE(hopper.em->hits().flags & cHitWork::kHitDamage, 0);

    Toad other(createEm40a, 7, QorVec3(512, 80, 0), QorVec3(2000, 32, 0));
    EXPECT_EQ(other.em->movement().flags & cHitWork::kMoveGravity, 0u) << "no gravity until its first landing";
    EXPECT_GT(other.until("jump_up", 5), 0);
    other.w.h.step(90);
    EXPECT_NE(other.em->movement().flags & cHitWork::kMoveGravity, 0u);

    Toad dropper(createEm40a, 2, QorVec3(512, 80, 0), QorVec3(2000, 32, 0));
    EXPECT_GT(dropper.until("appear", 3), 0);
    EXPECT_EQ(dropper.em->getObjSeq(0)->renderPass, 16u);
}

TEST(cEm40, ALurkerDropsForAPointInItsBoxFromEitherSlot) {
    // The box is 352 by 360 centred on the toad; an empty second slot reports the origin.
    const struct {
        QorVec3 at;
        float dx, dy;
        bool drops;
    } cases[] = {
        {QorVec3(512, 16, 0), 176, 180, true},    {QorVec3(512, 16, 0), -176, -180, true},
        {QorVec3(512, 16, 0), 177, 0, false},     {QorVec3(512, 16, 0), 0, 181, false},
        {QorVec3(150, 16, 0), 600, 0, true},  // the empty slot's origin lies in its box
    };
    for (const auto& c : cases) {
        Toad t(createEm40a, 0, c.at, QorVec3(c.at.x + c.dx, c.at.y + c.dy, 0));
        t.w.h.setCamera(QorVec3(c.at.x, 120, 0));
        t.w.h.step(40);
        // Standing on the floor it lands in the frame it drops: the drop shows in its pass.
        const bool dropped = t.em->getObjSeq(0)->renderPass == 16u;
        EXPECT_EQ(dropped, c.drops) << c.at.x << " " << c.dx << ", " << c.dy;
    }
}

TEST(cEm40, TheDropSplashesWaitsAndThenHopsItsArc) {
    for (EnemyFactory factory : {createEm40a, createEm40b}) {
        const bool b = factory == createEm40b;
        Toad t(factory, 2, QorVec3(512, 64, 0), QorVec3(900, 32, 0));
        ASSERT_GT(t.until("appear", 3), 0);
        // The splash of its own kind, 16 above where it dropped.
        const EffVFX::cEffVfxCmm* splash = nullptr;
        for (QorTaskNode* task : t.w.h.tasksOf(16))
            if (auto* e = dynamic_cast<EffVFX::cEffVfxCmm*>(task)) splash = e;
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->index(), b ? 35 : 34);
        EXPECT_EQ(splash->getPosition().x, 512.0f);
        EXPECT_EQ(splash->getPosition().y, 64.0f + 16.0f);
        int fall = 0;
        while (!t.em->isOnGround() && fall++ < 60) t.w.h.step();
        const int wait = t.until("jump_up", 60);
        EXPECT_NEAR(wait, b ? 15 : 30, 2) << "the wait after the fall";
        EXPECT_EQ(t.blobs().size(), b ? 2u : 0u);
        if (b) continue;
        // A: 1.6 a frame towards the player, 72 high with the apex 20 frames up.
        // The take-off frame has moved it once already.
        const QorVec3 start(t.em->getPosition().x - 1.6f, 16.0f, 0.0f);
        float top = start.y;
        int apex = 0;
        for (int i = 1; i <= 30; ++i) {
            t.w.h.step();
            if (t.em->getPosition().y > top) {
                top = t.em->getPosition().y;
                apex = i;
            }
        }
        EXPECT_NEAR(top - start.y, 72.0f, 4.0f);
        EXPECT_NEAR(apex, 19, 1);
        EXPECT_NEAR((t.em->getPosition().x - start.x) / 31.0f, 1.6f, 0.05f);
        // Landed, it takes off again two frames later.
        int air = 0;
        while (!t.em->isOnGround() && air++ < 60) t.w.h.step();
        EXPECT_EQ(t.until("jump_up", 5), 2);
    }
}

TEST(cEm40, TheVolcanoToadMixesItsTwoArcsNeverThreeAlike) {
    Toad t(createEm40b, 1, QorVec3(512, 16, 0), QorVec3(2000, 32, 0));
    int run = 0;
    int last = -1;
    int counts[2] = {0, 0};
    for (int i = 0; i < 300; ++i) {
        const int p = t.toad().chooseJumpPattern();
        run = p == last ? run + 1 : 1;
        last = p;
        ++counts[p];
        ASSERT_LT(run, 3) << "at " << i;
    }
    EXPECT_GT(counts[0], 50);
    EXPECT_GT(counts[1], 50);
    EXPECT_FLOAT_EQ(t.toad().jumpX[1] / t.toad().jumpFrames[1], 8.0f / 3.0f);
    EXPECT_FLOAT_EQ(t.toad().jumpX[0] / t.toad().jumpFrames[0], 1.2f);
    Toad a(createEm40a, 1, QorVec3(512, 16, 0), QorVec3(2000, 32, 0));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.toad().chooseJumpPattern(), 0);
}

TEST(cEm40, AWallTurnsAHopAndTheModeTwoToadGoesOnceOffScreen) {
    std::vector<std::string> rows = floorRows();
    for (int r = 0; r < 15; ++r) rows[r][36] = '#';  // a wall at x 576
    Toad t(createEm40a, 1, QorVec3(540, 16, 0), QorVec3(900, 32, 0), rows);
    ASSERT_EQ(t.em->movement().directionFlags & 1u, 0u);
    bool turned = false;
    for (int i = 0; i < 60 && !turned; ++i) {
        t.w.h.step();
        turned = (t.em->movement().directionFlags & 1u) != 0;
    }
    EXPECT_TRUE(turned);
    const float x = t.em->getPosition().x;
    t.w.h.step(5);
    EXPECT_LT(t.em->getPosition().x, x) << "the hop runs back the other way";
    EXPECT_LT(t.em->getPosition().x, 576.0f - 12.0f + 0.5f);

    Toad d(createEm40a, 2, QorVec3(512, 64, 0), QorVec3(900, 32, 0));
    d.w.h.step(40);
    EXPECT_EQ(d.em->endRequested, 0);
    d.w.h.setCamera(QorVec3(512 + 300, 120, 0));
    d.w.h.step(2);
    EXPECT_TRUE(d.em->endRequested != 0 || d.em->hasEnded());
    EXPECT_EQ(d.em->workFlags & 1u, 0u) << "deleted, not defeated";
}

TEST(cEm40, OnlyTheVolcanoToadShrugsOffSpikesWithFlagBitTwo) {
    const struct {
        EnemyFactory factory;
        uint32_t flags;
        bool hurt;
    } cases[] = {{createEm40b, 4, false}, {createEm40b, 5, false}, {createEm40b, 1, true}, {createEm40a, 4, true}};
    for (const auto& c : cases) {
        Toad t(c.factory, 1, QorVec3(512, 16, 0), QorVec3(2000, 32, 0));
        DamageInfo spike;
        spike.mapHazard = 1;
        spike.spikeFlags = c.flags;
        EXPECT_EQ(t.em->canTakeDamage(spike), c.hurt) << c.flags;
    }
}

TEST(cEm40Esh, ABlobArcsWiderFromHigherBurnsAndGoesOut) {
    // (start height above the floor) -> (distance, frames to land).
    const struct {
        float above;
        float distance;
        int frames;
    } cases[] = {{0, 30, 20}, {48, 48, 30}};
    for (const auto& c : cases) {
        Toad t(createEm40b, 1, QorVec3(100, 16, 0), QorVec3(2000, 32, 0));
        const float values[5] = {30, 6, 16, 60, 10};
        const QorVec3 from(512, 16 + c.above, 0);
        cEm40Esh::SPtr blob(new cEm40Esh(from, values, "Em_40_b.osb", 1.0f));
        EXPECT_FLOAT_EQ(blob->heightCells, c.above / 16.0f);
        int frames = 0;
        while (!blob->isOnGround() && frames++ < 60) t.w.h.step();
        EXPECT_NEAR(frames, c.frames, 2);
        EXPECT_NEAR(blob->getPosition().x - from.x, c.distance, 1.5f);
        t.w.h.step(58);
        EXPECT_EQ(blob->getObjSeqLabel(0), hashName("shell")) << "it burns 60 frames";
        t.w.h.step(4);
        EXPECT_EQ(blob->getObjSeqLabel(0), hashName("shell_end"));
        t.w.h.step(6);
        EXPECT_TRUE(blob->endRequested != 0 || blob->hasEnded());
    }
}

TEST(cEm40Esh, BelowTheScreenItGoesOutAtOnceAndBlobsOutliveTheirToad) {
    // No floor: a blob that starts below the bottom of the screen counts as standing on it.
    Toad t(createEm40b, 2, QorVec3(512, 64, 0), QorVec3(900, 32, 0), std::vector<std::string>(16, std::string(128, ' ')));
    const float values[5] = {30, 6, 16, 60, 10};
    cEm40Esh::SPtr low(new cEm40Esh(QorVec3(512, -20, 0), values, "Em_40_b.osb", -1.0f));
    EXPECT_EQ(low->heightCells, 0.0f);
    t.w.h.step(2);
    EXPECT_EQ(low->getObjSeqLabel(0), hashName("shell_end"));
    EXPECT_FALSE(std::isnan(low->getPosition().x));

    Toad v(createEm40b, 2, QorVec3(512, 64, 0), QorVec3(900, 32, 0));
    ASSERT_GT(v.until("appear", 3), 0);
    ASSERT_EQ(v.blobs().size(), 2u);
    v.em->onDead();
    v.w.h.step(3);
    EXPECT_EQ(v.blobs().size(), 2u);
    EXPECT_EQ(v.blobs()[0]->endRequested, 0);
}

}  // namespace
