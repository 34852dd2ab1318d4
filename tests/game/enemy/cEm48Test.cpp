// The ice wizard behind its veil: which blows the veil stops, where it looks for a player, the
// volleys of each variant and their keys and muzzles, the screen margins, d's volley that lasts
// while a player stays, and the veil that goes with the wizard.
#include "game/enemy/em48/cEm48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/framework/links/cShellLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em48::cEm48;

struct WizardRoom {
    WizardRoom() {
        const std::string sprite = R"({"cells": [{"size": [8, 8]}], "labels": {"stay": 400, "attack_standby": 400,
            "attack": 400, "attack_end": 6, "fall": 400, "muzzle_standby": 4, "muzzle_shot": 4, "muzzle_end": 4,
            "stay_veil": 400, "attack_veil": 8, "attack_veil_end": 8, "fall_veil": 400, "guard": 6, "shell": 400,
            "shell_break": 4}})";
        for (const char* name : {"Em_48_a.osb", "Em_48_b.osb", "Em_48_c.osb", "Em_48_d.osb"})
            w.h.loadSequence(name, sprite);
        std::vector<std::string> rows(14, std::string(64, ' '));
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~WizardRoom() { w.h.clearLayers(); }
    cEm48* spawn(int32_t variant, uint32_t option, float x = 256.0f) {
        const EnemyFactory factories[4] = {createEm48a, createEm48b, createEm48c, createEm48d};
        cEmWork::SPtr made = w.spawn(factories[variant], QorVec3(x, 16, 0), option);
        enemies.push_back(made);
        return static_cast<cEm48*>(made.get());
    }
    // The wizard's centre is 16 up; players are placed by their feet.
    void placeAt(float dx, float dy = 0.0f) {
        w.placePlayer(0, QorVec3(256.0f + dx, 16.0f + dy, 0));
        w.h.links.player[0].center = QorVec3(256.0f + dx, 16.0f + dy, 0);
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm48, WhileTheVeilIsUpOnlyBlowsOfItsKindAreStoppedAndAsVeilTurnsItsGuardToTheBlow) {
    WizardRoom r;
    cEm48* em = r.spawn(0, 1);
    r.w.h.step(2);
    ASSERT_NE(em->veil(), nullptr);
    ASSERT_EQ(em->veil()->veilUp, 1);
    DamageInfo plain;
    plain.attackKind = 1;
    EXPECT_TRUE(em->canTakeDamage(plain));
    DamageInfo veiled;
    veiled.attackKind = 2;
    veiled.contactX = 200.0f;
    EXPECT_FALSE(em->canTakeDamage(veiled));
    EXPECT_EQ(em->veil()->getObjSeqLabel(1), hashName("guard"));
    EXPECT_FLOAT_EQ(em->veil()->getObjSeqParams(1)->m[0][0], -1.0f);
    veiled.contactX = 300.0f;
    em->canTakeDamage(veiled);
    EXPECT_FLOAT_EQ(em->veil()->getObjSeqParams(1)->m[0][0], 1.0f);
    em->veil()->veilUp = 0;
    EXPECT_TRUE(em->canTakeDamage(veiled));
    // Its freeze time is 0: a freezing blow never freezes it.
    em->startFreeze(0, 0);
    r.w.h.step(2);
    EXPECT_FALSE(em->isFrozen());
}

struct SearchCase {
    int32_t variant;
    uint32_t option;
    float dx;
    float dy;
    bool sees;
};

TEST(cEm48, ItLooksFromItsNearEdgeToItsRangeWithinEightyUpAndItsDepthDown) {
    const SearchCase cases[] = {
        {0, 1, 10.0f, 0.0f, false},  {0, 1, 20.0f, 0.0f, true},   {1, 1, 2.0f, 0.0f, true},
        {0, 1, 152.0f, 0.0f, true},  {0, 1, 160.0f, 0.0f, false}, {1, 1, 176.0f, 0.0f, true},
        {1, 3, 390.0f, 0.0f, true},  {1, 5, 390.0f, 0.0f, true},  {1, 1, 40.0f, 80.0f, true},
        {1, 1, 40.0f, 90.0f, false}, {0, 1, 40.0f, -32.0f, true}, {1, 1, 40.0f, -20.0f, false},
        {1, 0, -40.0f, 0.0f, true},  {1, 0, 40.0f, 0.0f, false},  {1, 7, 40.0f, 0.0f, false},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " option " << c.option << " at " << c.dx << "," << c.dy);
        WizardRoom r;
        cEm48* em = r.spawn(c.variant, c.option);
        r.placeAt(c.dx, c.dy);
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 10) > 0, c.sees);
    }
}

TEST(cEm48, VolleysFireTheirSetsOfThreeUnderTheirKeysFromTheirMuzzles) {
    const std::pair<int32_t, size_t> cases[] = {{0, 12}, {1, 9}, {2, 9}};
    for (const auto& [variant, shells] : cases) {
        SCOPED_TRACE(variant);
        WizardRoom r;
        cEm48* em = r.spawn(variant, 0);
        r.placeAt(-60.0f);
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 80), 0);
        std::set<uint32_t> keys;
        for (int i = 0; i < 200 && em->getObjSeqLabel(0) == hashName("attack"); ++i) {
            for (const auto& [key, link] : em->stdShells) {
                if (keys.count(key) != 0 || link.get() == nullptr) continue;
                keys.insert(key);
                // Facing left: the muzzles are mirrored in x.
                const float heights[3] = {24.0f, 8.0f, 40.0f};
                EXPECT_FLOAT_EQ(link.get()->getPosition().y, 16.0f + heights[key % 3]);
                EXPECT_LT(link.get()->getPosition().x, 256.0f - 20.0f);
            }
            r.w.h.step();
        }
        EXPECT_EQ(keys.size(), shells);
        EXPECT_EQ(*keys.rbegin(), shells - 1);
        // Recovery, the veil's end animation, then the veil is up again.
        ASSERT_GT(r.w.stepUntilLabel(*em, "stay", 20), 0);
        EXPECT_EQ(em->veil()->veilUp, 0);
        r.placeAt(300.0f);
        r.w.h.step(160);
        EXPECT_EQ(em->veil()->veilUp, 1);
    }
}

TEST(cEm48, OffScreenByItsMarginsTheVolleyEndsAtItsNextShot) {
    WizardRoom r;
    cEm48* em = r.spawn(1, 1);
    r.placeAt(60.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 80), 0);
    r.w.h.step(3);
    // Its screen test is 24 narrower on each side: 241 away it is off screen.
    r.w.h.setCamera(QorVec3(256.0f + 241.0f, 120, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_end", 40), 0);
    EXPECT_LT(em->stdShells.size(), 9u);
}

TEST(cEm48, DFiresWhileAPlayerStaysAndStopsAHundredAndTwentyFramesAfterTheLastLeft) {
    WizardRoom r;
    cEm48* em = r.spawn(3, 1);
    r.placeAt(60.0f);
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 80), 0);
    // Far longer than any fixed volley: it keeps firing for the player in front.
    r.w.h.step(400);
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("attack"));
    // The shots from here on, by frame.
    std::vector<int> shots;
    int frame = 0;
    // Counts the shells on their way to the installed factory.
    struct cCountingShells final : cShellLinks {
        cCountingShells(std::vector<int>& shots, const int& frame) : shots(shots), frame(frame) {}
        cEshWork* createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& at,
                                 uint32_t flags) override {
            shots.push_back(frame);
            return inner.createStdShell(owner, param, at, flags);
        }
        std::vector<int>& shots;
        const int& frame;
        cShellLinks& inner = cWorkLinks::shells();
        cLinkInstall<cShellLinks> install{*this};
    } counting(shots, frame);
    r.placeAt(-300.0f);
    while (em->getObjSeqLabel(0) != hashName("attack_end") && frame < 400) {
        ++frame;
        r.w.h.step();
    }
    EXPECT_GE(frame, 120);
    EXPECT_LE(frame, 120 + 60);
    // Every 11 frames to the last, which falls in the frame that gives up: the volley ends in
    // the next.
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(shots[shots.size() - 1] - shots[shots.size() - 2], 11);
    EXPECT_EQ(frame - shots.back(), 1);
}

TEST(cEm48, TheVeilEndsWithTheWizardWhetherKilledOrGone) {
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed);
        WizardRoom r;
        cEm48* em = r.spawn(0, 1);
        r.w.h.step(2);
        QorTWeakPointer<Em48::cEm48Veli> veil;
        veil.assign(em->veil());
        if (killed) {
            em->onDead();
            r.w.h.step();
        } else {
            em->requestEnd();
            r.enemies.clear();
            r.w.h.step(2);
        }
        EXPECT_TRUE(veil.get() == nullptr || veil.get()->endRequested != 0);
    }
}

}  // namespace
