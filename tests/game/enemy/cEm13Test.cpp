// The ambush enemies: the rectangles that wake them, the rest after closing up, Em13b's solid
// box and shell, and the fall when the floor goes away mid-attack.
#include <gtest/gtest.h>

#include "engine/core/QorObjAdjust.h"
#include "engine/render/QorSScrollEng.h"
#include "game/enemy/em13/cEm13a.h"
#include "game/enemy/em13/cEm13b.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

// Each test builds an Ambusher, a small world with one ambush enemy on the raised floor and two
// players parked far to the left, and drives it frame by frame. placeCentre puts player 0 at an
// offset from the enemy, the world is stepped, and the enemy's state is read from the label its
// sprite part 0 shows. The label lengths below therefore set the animation times, and a fresh
// Ambusher per case keeps one case's state out of the next.
constexpr int kCloseFrames = 12;
const std::vector<std::pair<const char*, int>> kLabels = {
    {"stay0", 32}, {"stay1", 32},      {"close", kCloseFrames}, {"atack_start", 8}, {"atack", 32},
    {"atack_end", 8}, {"shot_start", 32}, {"shot", 10},          {"shell", 32},      {"shell_end", 4},
    {"frozen0", 32}, {"frozen1", 32},   {"frozen2", 32},         {"frozen3", 32}};

// A raised floor (y 48) left of x 640, a low one (y 16) beyond it.
const std::vector<std::string> kRows = {std::string(64, ' '), std::string(64, ' '), std::string(64, ' '),
                                        std::string(40, '#') + std::string(24, ' '), std::string(40, '#') + std::string(24, ' '),
                                        std::string(64, '#')};

// Members are destroyed in reverse order after the destructor has cleared the layers, so em goes
// first and the world w last.
struct Ambusher {
    Ambusher(EnemyFactory factory, uint32_t p0) {
        loadEnemySprite(w.h, "Em_13_a.osb", kLabels);
        loadEnemySprite(w.h, "Em_13_b.osb", kLabels, {{"Shell_pos", 10, 14}});
        w.loadRows(kRows);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.h.links.players = 2;
        // Out of sight until a test places them.
        w.placePlayer(0, QorVec3(-2000, 48, 0));
        w.placePlayer(1, QorVec3(-2000, 48, 0));
        em = w.spawn(factory, QorVec3(512, 48, 0), p0);
        w.h.step(3);
    }
    ~Ambusher() { w.h.clearLayers(); }
    // Player 0's centre at (dx, dy) from the feet, facing the given way.
    void placeCentre(float dx, float dy, uint32_t direction = 0) {
        // The offset is taken from where the enemy is now, so a test whose enemy moves must call
        // this again to keep the player in place relative to it.
        w.h.links.player[0].center = QorVec3(em->getPosition().x + dx, em->getPosition().y + dy, 0);
        w.h.links.player[0].direction = direction;
    }
    // Steps before it looks, so attacks(1) is a one-frame step with an answer, and a label already
    // showing still costs a frame.
    bool attacks(int frames) {
        const uint32_t a = hashName("atack_start"), b = hashName("shot_start");
        for (int i = 0; i < frames; ++i) {
            w.h.step();
            if (em->getObjSeqLabel(0) == a || em->getObjSeqLabel(0) == b) return true;
        }
        return false;
    }
    QorObjAdjust* solidBox() {
        auto it = em->solids().boxes.find(0);
        return it != em->solids().boxes.end() ? it->second.box.get() : nullptr;
    }
    // Compares addresses in the scroll engine's list, so a box the enemy holds but that is not
    // linked there counts as inactive. A null box matches nothing, as the walk stops at null.
    bool isSolidBoxActive() {
        QorObjAdjust* box = solidBox();
        QorObjAdjustRoot* root = QorSScrollEng::instance()->adjustRoot();
        for (QorObjAdjust* s = root->first(); s != nullptr; s = root->after(s)) {
            if (s == box) return true;
        }
        return false;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

// Many cases sit in pairs around a bound: Em13a facing right takes 96 ahead but not 97, and 48
// below but not 49. For Em13b facing left, 160 ahead appears with both player directions, and only
// direction 1 draws the attack.
TEST(cEm13, EachVariantAttacksOnlyForAPlayerInsideItsRectangle) {
    const struct {
        EnemyFactory factory;
        uint32_t p0;  // 2 faces right, 4 faces left
        float dx, dy;
        uint32_t playerDirection;
        bool attacks;
    } cases[] = {
        {createEm13a, 2, 0, 0, 0, true},      {createEm13a, 2, 96, 0, 0, true},    {createEm13a, 2, 97, 0, 0, false},
        {createEm13a, 2, -1, 0, 0, false},    {createEm13a, 2, 50, -48, 0, true},  {createEm13a, 2, 50, -49, 0, false},
        {createEm13a, 2, 50, 64, 0, true},    {createEm13a, 2, 50, 65, 0, false},  {createEm13b, 2, 128, 0, 0, true},
        {createEm13b, 2, 129, 0, 0, false},   {createEm13b, 2, 129, 0, 0, false},  {createEm13b, 4, -160, 0, 1, true},
        {createEm13b, 4, -160, 0, 0, false},  {createEm13b, 4, -161, 0, 1, false}, {createEm13b, 4, -20, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.factory == createEm13a ? "a" : "b") << " p0 " << c.p0 << " (" << c.dx
                                        << ", " << c.dy << ") facing " << c.playerDirection);
        Ambusher m(c.factory, c.p0);
        m.placeCentre(c.dx, c.dy, c.playerDirection);
        EXPECT_EQ(m.attacks(5), c.attacks);
    }
}

TEST(cEm13, AfterClosingUpItRestsItsTimeEvenWithAPlayerInFront) {
    const struct {
        EnemyFactory factory;
        int rest;
    } cases[] = {{createEm13a, 90}, {createEm13b, 120}};
    for (const auto& c : cases) {
        Ambusher m(c.factory, 2);
        m.placeCentre(40, 10);
        ASSERT_TRUE(m.attacks(5));
        ASSERT_GT(m.w.stepUntilLabel(*m.em, "close", 300), 0);
        ASSERT_GT(m.w.stepUntilLabel(*m.em, "stay0", kCloseFrames + 2), 0);
        // Each attacks(1) that returns false counts one frame of rest. The player stays 40 ahead,
        // inside both rectangles, so only the rest holds the enemy back.
        int frames = 0;
        while (!m.attacks(1) && frames < 300) ++frames;
        EXPECT_NEAR(frames, c.rest, 1);
    }
}

TEST(cEm13, TheShooterShootsFromItsMuzzleAndNarrowsItsSolidBoxMeanwhile) {
    Ambusher m(createEm13b, 4);
    ASSERT_NE(m.solidBox(), nullptr);
    EXPECT_FLOAT_EQ(m.solidBox()->right - m.solidBox()->left, 32.0f);
    m.placeCentre(-60, 10, 1);
    ASSERT_TRUE(m.attacks(5));
    m.w.h.step();
    EXPECT_FLOAT_EQ(m.solidBox()->right - m.solidBox()->left, 20.0f);
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "shot", 60), 0);
    std::vector<cEshWork*> shells;
    for (QorTaskNode* task : m.w.h.tasksOf(14)) {
        if (auto* s = dynamic_cast<cEshWork*>(task)) shells.push_back(s);
    }
    ASSERT_EQ(shells.size(), 1u);
    cEshWork* shell = shells[0];
    // Facing left, the muzzle 10 ahead is 10 to the left.
    EXPECT_NEAR(shell->getPosition().x, 512 - 10, 1.34f);
    // The height comes from the same Shell_pos point, 14 above the feet at 48, so 62; the looser x
    // bound leaves room for one frame of flight at 1.33.
    EXPECT_NEAR(shell->getPosition().y, 48 + 14, 0.01f);
    const float x = shell->getPosition().x;
    m.w.h.step(3);
    EXPECT_NEAR(shell->getPosition().x - x, -3 * 1.33f, 0.01f);
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "stay0", 200), 0);
    EXPECT_FLOAT_EQ(m.solidBox()->right - m.solidBox()->left, 32.0f);
}

TEST(cEm13, AFreezingHitTakesTheSolidBoxAwayUntilTheIceMelts) {
    for (uint32_t kind : {0x4u, 0x1u}) {
        SCOPED_TRACE(kind);
        Ambusher m(createEm13b, 2);
        DamageInfo hit;
        hit.damage = 0.5f;
        hit.attackKind = kind;
        m.em->onDamage(hit);
        m.em->startFreeze(0, 1);
        m.w.h.step(5);
        EXPECT_TRUE(m.em->isFrozen());
        // Both kinds get the same startFreeze, so the difference comes from the blow before it:
        // kind 4 takes the box off the list, kind 1 leaves it.
        EXPECT_EQ(m.isSolidBoxActive(), kind != 0x4u);
        m.em->stopCoroutines(cHitWork::kGroupFreeze);
        m.w.h.step();
        EXPECT_TRUE(m.isSolidBoxActive());
    }
}

TEST(cEm13, AFloorTakenAwayMidAttackGivesAFallAndAFreshWatch) {
    Ambusher m(createEm13a, 2);
    m.placeCentre(40, 10);
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "atack", 20), 0);
    // Over the low floor: it falls 32 and, landed, looks at once.
    m.em->setPosition(QorVec3(800, 48, 0));
    m.w.h.step(2);
    EXPECT_EQ(m.em->getObjSeqLabel(0), hashName("stay0"));
    m.placeCentre(40, 10);
    int frames = 0;
    while (!m.attacks(1) && frames < 60) {
        // The enemy may still be falling, so the offset from its feet is renewed after each frame.
        m.placeCentre(40, 10);
        ++frames;
    }
    // Twenty is far below the 90 frames Em13a rests after closing up, so the fall must not leave
    // it resting.
    EXPECT_LT(frames, 20);
    EXPECT_FLOAT_EQ(m.em->getPosition().y, 16.0f);
}

TEST(cEm13, AKillInTheFrameItsFloorGoesStillEndsIt) {
    Ambusher m(createEm13a, 2);
    // Over the low floor, the move of this frame finds no floor under it, and a blow of the same
    // frame kills it.
    m.em->setPosition(QorVec3(800, 48, 0));
    m.w.h.step();
    // The kill has to land on an enemy already off the ground, or this would be an ordinary death.
    ASSERT_FALSE(m.em->isOnGround());
    m.em->getHitParams()->life = 0.0f;
    m.em->onDead();
    m.w.h.step(2);
    EXPECT_TRUE(m.em->endRequested != 0 || m.em->hasEnded());
    EXPECT_EQ(m.w.h.links.slot.scores, std::vector<uint32_t>{200});
}

}  // namespace
