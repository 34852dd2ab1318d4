// Boss 02's aimed shell: the backwards appearance, the rise and the pause, facing the first
// player while it waits, the flight from rest at the player with the most life, the height
// above which it passes through the map, its end, and the two ways a blow ends it.
#include "game/boss/bs02/cEshBs02AimPlShell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/boss/Bs02FootingWorld.h"

namespace {

using namespace EshBs02;

cEshBs02AimPlShellParam butterfly(const QorVec3& at, float moveTime = 60.0f) {
    return {at, QorVec3(0.0f, 1.0f, 0.0f), 32.0f, 30.0f, moveTime, 16.0f, false};
}

TEST(cEshBs02AimPlShell, RisesPausesThenFacesTheFirstPlayerAndFliesAtTheStrongest) {
    Bs02FootingWorld w;
    const QorVec3 start(20088.0f, 582.0f, 0.0f);
    QorTWeakPointer<cEshBs02AimPlShell> shell = w.make<cEshBs02AimPlShell>(butterfly(start));
    // Player 0 is to the left: the left-facing picture stays unmirrored.
    EXPECT_EQ(shell->movement().directionFlags, 0u);
    // The appearance runs backwards: the rise starts when it is over.
    int rise = -1;
    for (int f = 1; f <= 40 && rise < 0; ++f) {
        w.h.step();
        if (shell->getObjSeqLabel(0) == hashName("butterfly_shell")) rise = f;
    }
    ASSERT_GT(rise, 0);
    EXPECT_NEAR(rise, Bs02FootingWorld::kAppear, 1);
    EXPECT_NEAR(shell->getPosition().y, start.y, 0.1f);
    w.h.step(30);
    EXPECT_NEAR(shell->getPosition().y, start.y + 32.0f, 1e-3f);
    // Still for 21 frames, then turned towards player 0 wherever it goes.
    w.placePlayer(0, QorVec3(20300.0f, Bs02FootingWorld::kFloorTop, 0.0f));
    w.h.step(20);
    EXPECT_EQ(shell->movement().directionFlags, 0u);
    w.h.step(3);
    EXPECT_EQ(shell->movement().directionFlags, 1u);
    EXPECT_NEAR(shell->getPosition().y, start.y + 32.0f, 1e-3f);

    // Fired: from rest along the line to player 1 (the most life) plus 16, 400 over its time.
    const QorVec3 from = shell->getPosition();
    const QorVec3 target = w.h.links.player[1].position + QorVec3(0.0f, 16.0f, 0.0f);
    const float dx = target.x - from.x, dy = target.y - from.y, length = std::sqrt(dx * dx + dy * dy);
    shell->fire = true;
    w.h.step();
    EXPECT_NEAR(shell->getAccel(QorObjMotion::kPositionX), 2.0f * 400.0f * dx / length / 3600.0f, 1e-5f);
    EXPECT_NEAR(shell->getAccel(QorObjMotion::kPositionY), 2.0f * 400.0f * dy / length / 3600.0f, 1e-5f);
    // The first frame of the flight moves already.
    w.h.step(12);
    const QorVec3 p = shell->getPosition();
    const float moved = std::sqrt((p.x - from.x) * (p.x - from.x) + (p.y - from.y) * (p.y - from.y));
    EXPECT_NEAR((p.x - from.x) / moved, dx / length, 1e-3f);
    EXPECT_NEAR(moved, 400.0f * (13.0f / 60.0f) * (13.0f / 60.0f), 0.05f);
}

// High above the room the shell flies through the map, unless player 0 is up there too; any
// contact with the map ends it, and so does the end of its flight.
TEST(cEshBs02AimPlShell, PassesThroughTheMapOnlyHighAboveTheRoom) {
    const struct {
        const char* name;
        float playerY;  // player 0
        bool passes;
    } cases[] = {{"players below", Bs02FootingWorld::kFloorTop, true}, {"player 0 above", 800.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bs02FootingWorld w(0, false);
        // A slab above the height limit, right under the shell.
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows.assign(60, std::string(1408, ' '));
        map.rows[59 - 23] = std::string(1408, '#');
        for (int col = 1240; col < 1270; ++col) map.rows[59 - 43][col] = '#';
        w.h.loadMap(map);
        w.placePlayer(0, QorVec3(19960.0f, c.playerY, 0.0f));
        w.placePlayer(1, QorVec3(20088.0f, 384.0f, 0.0f));
        QorTWeakPointer<cEshBs02AimPlShell> shell = w.make<cEshBs02AimPlShell>(butterfly({20088.0f, 720.0f, 0.0f}));
        w.h.step(Bs02FootingWorld::kAppear + 30 + 21 + 2);
        shell->fire = true;
        float lowest = shell->getPosition().y;
        int dying = -1;
        for (int f = 1; f <= 80 && dying < 0; ++f) {
            w.h.step();
            lowest = std::fmin(lowest, shell->getPosition().y);
            if (shell->getObjSeqLabel(0) == hashName("butterfly_end")) dying = f;
        }
        ASSERT_GT(dying, 0);
        if (c.passes) {
            EXPECT_LT(lowest, 690.0f);
            EXPECT_GE(dying, 59);
        } else {
            EXPECT_GE(lowest, 703.0f);
            EXPECT_LT(dying, 30);
        }
        // Where it ends it stays, and it is gone once its end has played.
        const QorVec3 at = shell->getPosition();
        w.h.step(5);
        EXPECT_EQ(shell->getPosition().y, at.y);
        w.h.step(Bs02FootingWorld::kAppear);
        EXPECT_EQ(shell.get(), nullptr);
    }
}

TEST(cEshBs02AimPlShell, ABlowEndsItWithASparkUnlessItIsSilent) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        Bs02FootingWorld w;
        QorTWeakPointer<cEshBs02AimPlShell> shell = w.make<cEshBs02AimPlShell>(butterfly({20088.0f, 600.0f, 0.0f}));
        w.h.step(3);
        DamageInfo info;
        info.damage = 1.0f;
        info.attackKind = silent ? 4u : 0u;
        shell->onDamage(info);
        EXPECT_EQ(shell->getHitParams()->life, 0.0f);
        EXPECT_EQ(shell->commonEffects.count(hashName("Damage Effect")), silent ? 0u : 1u);
        w.h.step();
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("butterfly_end"));
        for (int f = 0; f < Bs02FootingWorld::kAppear + 3 && shell.get() != nullptr; ++f) w.h.step();
        EXPECT_EQ(shell.get(), nullptr);
    }
}

// A short flight is faster than the usual 8 a frame on either axis; the shell still covers
// the whole 400 in its time and stops there.
TEST(cEshBs02AimPlShell, AFastFlightCoversItsWholeDistance) {
    const struct {
        const char* name;
        float moveTime;
        QorVec3 target;  // player 1, relative to the fired shell
    } cases[] = {{"sideways", 20.0f, {500.0f, -16.0f, 0.0f}}, {"diagonal", 15.0f, {-300.0f, 284.0f, 0.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bs02FootingWorld w(0, false);
        QorTWeakPointer<cEshBs02AimPlShell> shell =
            w.make<cEshBs02AimPlShell>(butterfly({20088.0f, 900.0f, 0.0f}, c.moveTime));
        w.h.step(Bs02FootingWorld::kAppear + 30 + 21 + 2);
        const QorVec3 from = shell->getPosition();
        w.placePlayer(1, from + c.target);
        shell->fire = true;
        w.h.step(static_cast<int>(c.moveTime) + 3);
        ASSERT_NE(shell.get(), nullptr);
        const QorVec3 p = shell->getPosition();
        const float dx = p.x - from.x, dy = p.y - from.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 400.0f, 2.0f);
        const float length = std::sqrt(c.target.x * c.target.x + (c.target.y + 16.0f) * (c.target.y + 16.0f));
        EXPECT_NEAR(dx / 400.0f, c.target.x / length, 0.01f);
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("butterfly_end"));
    }
}

}  // namespace
