// The refracting homing flyers: which placement sights which player, the dash along its snapped
// angle and its length, the rests, the attacking flyer's shots and their keys, the kamikaze's
// vanishing touch, and the generators' flyers that show themselves at once.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/EnemyCatalogue.h"
#include "game/enemy/em38/cEm38.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr int kEm38AppearLength = 6;
constexpr int kDisappearLength = 5;
const std::vector<std::pair<const char*, int>> kEm38Labels = {
    {"appear_loop", 32}, {"appear", kEm38AppearLength}, {"stay", 32},  {"move", 32},     {"attack", 8},
    {"disappear", kDisappearLength}, {"shell", 32}, {"shell_end", 4}, {"frozen0", 32}, {"frozen1", 32}};

struct Flyer {
    Flyer(EnemyFactory factory, uint32_t p0, QorVec3 playerCentre, QorVec3 at = QorVec3(512, 120, 0)) {
        for (const char* file : {"Em_38_a.osb", "Em_38_b.osb", "Em_38_c.osb"}) loadEnemySprite(w.h, file, kEm38Labels);
        w.loadRows({std::string(64, ' ')});
        w.h.setCamera(QorVec3(512, 120, 0));
        placeCentre(0, playerCentre);
        em = w.spawn(factory, at, p0);
    }
    ~Flyer() { w.h.clearLayers(); }
    void placeCentre(uint32_t player, QorVec3 centre) {
        w.placePlayer(player, QorVec3(centre.x, centre.y - 16.0f, 0.0f));
    }
    Em38::cEm38& body() { return static_cast<Em38::cEm38&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm38, EachPlacementWatchesItsBandOnOneAxisOnly) {
    // The flyer's centre is at (512, 120); the player's centre is placed relative to it.
    const struct {
        uint32_t p0;
        float dx, dy;
        bool shows;
    } cases[] = {
        {1, 40, 0, true},     {1, 39, 0, false},  {1, 141, 300, true}, {1, 142, 0, false}, {1, -60, 0, false},
        {0, -40, 0, true},    {0, -141, -90, true}, {0, -142, 0, false}, {0, 60, 0, false},
        {2, 0, 72, true},     {2, 300, 95, true},  {2, 0, 96, false},  {2, 0, 71, false},  {2, 0, -80, false},
        {3, 0, -72, true},    {3, -200, -95, true}, {3, 0, 80, false},
        {4, 3000, 3000, true}, {5, 60, 0, false},   {5, 0, 80, false},
    };
    for (const auto& c : cases) {
        Flyer f(createEm38a, c.p0, QorVec3(512 + c.dx, 120 + c.dy, 0));
        SCOPED_TRACE(testing::Message() << "option " << c.p0 << " at " << c.dx << ", " << c.dy);
        EXPECT_EQ(f.em->movement().directionFlags, c.p0 == 0 ? 1u : 0u);
        EXPECT_EQ(f.until("appear_loop", 20) > 0, c.shows);
        // Hidden, it offers homing attacks nothing to aim at.
        QorVec3 aim;
        f.em->getTargetPoint(aim, 0);
        EXPECT_GT(std::fabs(aim.x), 1e30f);
    }
}

TEST(cEm38, BothPlayersInTheBandLeavePlayerOneTheTarget) {
    Flyer f(createEm38a, 1, QorVec3(600, 120, 0));
    f.w.h.links.players = 2;
    f.placeCentre(1, QorVec3(620, 300, 0));
    ASSERT_GT(f.until("appear_loop", 20), 0);
    EXPECT_EQ(f.body().target, 1u);
    // It shows itself after the show time and becomes a target at its centre.
    const int shown = f.until("appear", 40);
    EXPECT_EQ(shown, 30);
    QorVec3 aim;
    f.em->getTargetPoint(aim, 0);
    EXPECT_EQ(aim.x, 512.0f);
}

// Steps to the next dash and returns the frames it lasts and how far it went.
struct Dash {
    int frames;
    float dx, dy;
};
Dash nextDash(Flyer& f) {
    // The dash moves in the frame that starts it: measure from the frame before.
    QorVec3 from = f.em->getPosition();
    for (int i = 0; i < 200 && f.em->getObjSeqLabel(0) != hashName("move"); ++i) {
        from = f.em->getPosition();
        f.w.h.step();
    }
    const int frames = f.until("stay", 200);
    const QorVec3 to = f.em->getPosition();
    return {frames, to.x - from.x, to.y - from.y};
}

TEST(cEm38, DashesRunTheirLengthAlongTheSnappedAngleAndRestBetween) {
    const struct {
        EnemyFactory factory;
        QorVec3 player;  // relative to the flyer
        int dashFrames;
        float speed;
        float angle;  // degrees from straight up, towards +x
        float facing;
        int rest;
    } cases[] = {
        // Straight up counts as the left side; straight right keeps 10 degrees above it.
        // Straight up counts as the left side, but the dash runs the way the flyer faces.
        {createEm38a, QorVec3(0, 300, 0), 62, 1.3f, -10.0f, 1, 20},
        {createEm38b, QorVec3(300, 0, 0), 64, 1.5f, 80.0f, 1, 90},
        {createEm38c, QorVec3(-300, -300, 0), 49, 1.3f, -135.0f, -1, 90},
        {createEm38a, QorVec3(-300, -5, 0), 62, 1.3f, -100.0f, -1, 20},
        {createEm38a, QorVec3(10, -600, 0), 62, 1.3f, 170.0f, 1, 20},
    };
    for (const auto& c : cases) {
        Flyer f(c.factory, 4, QorVec3(512 + c.player.x, 120 + c.player.y, 0));
        SCOPED_TRACE(c.angle);
        const Dash d = nextDash(f);
        EXPECT_EQ(d.frames, c.dashFrames);
        const float a = c.angle * 3.14159265f / 180.0f;
        EXPECT_NEAR(d.dx, c.facing * std::fabs(std::sin(a)) * c.speed * c.dashFrames, 0.05f);
        EXPECT_NEAR(d.dy, std::cos(a) * c.speed * c.dashFrames, 0.05f);
        // The rest, then the next dash at the healthiest player.
        EXPECT_EQ(f.until("move", 200), c.rest);
    }
}

TEST(cEm38, TheAttackingFlyerFiresIntoEachRestUnderTheCycledKeysAndOnlyOnScreen) {
    Flyer f(createEm38c, 4, QorVec3(900, 120, 0));
    const uint32_t keys[] = {1, 2, 3, 4, 0, 1};
    for (uint32_t key : keys) {
        ASSERT_GT(f.until("stay", 200), 0);
        const size_t sounds = f.w.h.links.sounds.size();
        // In the 40th frame of the rest (the frame the dash ends is its first) it turns, plays
        // its attack and fires.
        EXPECT_EQ(f.until("attack", 100) + 1, 40);
        EXPECT_EQ(f.body().shotCounter, key);
        EXPECT_TRUE(f.em->isShellAlive(key)) << key;
        EXPECT_EQ(f.w.h.links.sounds.back().cue, 0xe59147c0u);
        EXPECT_GT(f.w.h.links.sounds.size(), sounds);
        // Keep the flyer in place so it stays on screen.
        f.em->setPosition(QorVec3(512, 120, 0));
    }
    // Five keys at most: the sixth shot took key 1 over.
    EXPECT_LE(f.em->stdShells.size(), 5u);

    // Off the screen it animates and counts but fires nothing and stays silent (a placed flyer:
    // the generators' one would be let go out there).
    Flyer off(createEm38c, 1, QorVec3(900, 120, 0), QorVec3(800, 120, 0));
    for (uint32_t key : {1u, 2u}) {
        ASSERT_GT(off.until("stay", 300), 0);
        ASSERT_GT(off.until("attack", 300), 0);
        EXPECT_EQ(off.body().shotCounter, key);
        EXPECT_FALSE(off.em->isShellAlive(key));
        for (const auto& s : off.w.h.links.sounds) EXPECT_NE(s.cue, 0xe59147c0u);
    }
}

TEST(cEm38, TheKamikazeThatTouchesAPlayerVanishesDefeatedWithoutScore) {
    Flyer f(createEm38a, 4, QorVec3(600, 120, 0));
    ASSERT_GT(f.until("move", 60), 0);
    AttackInfo info;
    f.em->onHitTarget(info);
    EXPECT_EQ(f.until("disappear", 2), 1);
    const QorVec3 at = f.em->getPosition();
    f.w.h.step(kDisappearLength + 2);
    EXPECT_EQ(f.em->getPosition().x, at.x);
    EXPECT_EQ(f.em->workFlags & 1u, 1u);
    EXPECT_TRUE(f.em->endRequested != 0 || f.em->hasEnded());
    EXPECT_TRUE(f.w.h.links.slot.scores.empty());

    // The others' touch changes nothing; a kill gives the score at once.
    Flyer b(createEm38b, 4, QorVec3(600, 120, 0));
    ASSERT_GT(b.until("move", 60), 0);
    b.em->onHitTarget(info);
    b.w.h.step();
    EXPECT_EQ(b.em->getObjSeqLabel(0), hashName("move"));
    DamageInfo kill;
    kill.damage = 1.0f;
    b.em->onDamage(kill);
    b.w.h.step();
    EXPECT_TRUE(b.em->endRequested != 0 || b.em->hasEnded());
    ASSERT_EQ(b.w.h.links.slot.scores.size(), 1u);
    EXPECT_EQ(b.w.h.links.slot.scores[0], 150u);
}

TEST(cEm38, TheGeneratorsFlyersComeFromTheCatalogueShownAtOnce) {
    EnemyWorld w;
    const QorVec3 at(100, 100, 0);
    const uint32_t scores[] = {100, 150, 200};
    for (int32_t index = 77; index <= 79; ++index) {
        cEmWork::SPtr em(createEnemyByIndex(&at, index, Em38::cEm38::kShownOption, 0, 0, 0, 0));
        auto* flyer = dynamic_cast<Em38::cEm38*>(em.get());
        ASSERT_NE(flyer, nullptr) << index;
        EXPECT_EQ(flyer->variant, index - 77);
        EXPECT_EQ(flyer->subKind, static_cast<uint32_t>(index));
        EXPECT_EQ(flyer->getHitParams()->lifeRecord->score, scores[index - 77]);
        EXPECT_EQ(flyer->movement().outOfRangeX, 32.0f);
        EXPECT_EQ(flyer->movement().outOfRangeY, 32.0f);
    }
}

}  // namespace
