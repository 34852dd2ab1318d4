// The buckets and their streams: the area and the rhythm of the pour, the magma bucket's waits,
// how a stream builds itself down to the ground (and stops at the map's bottom over a pit), the
// freezing and shattering that couple bucket and stream, and the magma splash's drops.
#include <gtest/gtest.h>

#include "game/enemy/em37/cEm37.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEm37Esh.h"
#include "game/shell/cEshStd.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em37::cEm37;
using Em37Esh::cEm37EshBase;

const std::vector<std::pair<const char*, int>> kEm37Labels = {
    {"stay_f", 32},       {"attack_standby", 32}, {"attack_f", 32},      {"attack_b", 32},      {"attack_end", 8},
    {"frozen_0", 32},     {"frozen_1", 32},       {"frozen_f0", 32},     {"frozen_f1", 32},     {"frozen_b0", 32},
    {"frozen_b1", 32},    {"shell_head", 32},     {"shell", 32},         {"shell_last", 32},    {"shell_mask", 32},
    {"shell_mask_end", 8}, {"shell_end", 4},      {"shell_par", 32},     {"shell_par_end", 4},  {"frozen_head0", 32},
    {"frozen_head1", 32}, {"frozen_shell0", 32},  {"frozen_shell1", 32}, {"frozen_last0", 32},  {"frozen_last1", 32},
    {"frozen_mask0", 32}, {"frozen_mask1", 32}};

// Rows top first; the last is the floor (top y 16) unless pit is set.
std::vector<std::string> rows(bool pit = false, char floor = '#') {
    std::vector<std::string> out(16, std::string(64, ' '));
    if (!pit) out[15] = std::string(64, floor);
    return out;
}

constexpr uint32_t kFreezing = 0x4;

struct Bucket {
    Bucket(EnemyFactory factory, QorVec3 at, QorVec3 playerCentre, std::vector<std::string> map = rows()) {
        loadEnemySprite(w.h, "Em_37_a.osb", kEm37Labels);
        loadEnemySprite(w.h, "Em_37_b.osb", kEm37Labels);
        cTextMap text;
        text.legend = {{'#', {16, 0}}, {'^', {16, 0x800000 | (2u << 21)}}};
        text.blockChips = 64;
        text.rows = std::move(map);
        w.h.loadMap(text);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(playerCentre.x, playerCentre.y - 16, 0));
        em = w.spawn(factory, at, 0);
    }
    ~Bucket() { w.h.clearLayers(); }
    cEm37& bucket() { return static_cast<cEm37&>(*em); }
    std::vector<cEm37EshBase*> pieces() {
        std::vector<cEm37EshBase*> out;
        for (QorTaskNode* node : w.h.tasksOf(14))
            if (auto* piece = dynamic_cast<cEm37EshBase*>(node); piece != nullptr && piece->endRequested == 0)
                out.push_back(piece);
        return out;
    }
    template <class T>
    std::vector<T*> of() {
        std::vector<T*> out;
        for (QorTaskNode* node : w.h.tasksOf(14))
            if (auto* t = dynamic_cast<T*>(node); t != nullptr && t->endRequested == 0) out.push_back(t);
        return out;
    }
    // Steps until the bucket is in phase p; the frames stepped, or -1.
    int untilPhase(int32_t p, int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (bucket().phase == p) return i;
        }
        return -1;
    }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm37, ItPoursForAPlayerInTheAreaBelowAfterItsWaitAndSign) {
    // Area {x - 128, y - 192, x + 128, y}, bounds inside; bucket at (512, 200).
    const struct {
        float dx, dy;
        bool pours;
    } cases[] = {{128, -192, true}, {-128, 0, true}, {129, -10, false}, {0, 1, false}, {0, -193, false}};
    for (const auto& c : cases) {
        Bucket b(createEm37a, QorVec3(512, 200, 0), QorVec3(512 + c.dx, 200 + c.dy, 0));
        const int sign = b.untilPhase(cEm37::kSign, 140);
        EXPECT_EQ(sign > 0, c.pours) << c.dx << ", " << c.dy;
        if (!c.pours) continue;
        EXPECT_GT(sign, 120) << "the wait of 120 comes first";
        EXPECT_NEAR(b.untilPhase(cEm37::kPouring, 60), 50, 1);
        EXPECT_NEAR(b.untilPhase(cEm37::kPourEnd, 80), 64, 1);
        EXPECT_NEAR(b.w.stepUntilLabel(*b.em, "attack_end", 40), 30, 1);
    }
}

TEST(cEm37, TheMagmaBucketWaitsShortAndLongInItsPattern) {
    Bucket b(createEm37b, QorVec3(512, 200, 0), QorVec3(2000, 0, 0));
    auto& magma = static_cast<Em37::cEm37B&>(b.bucket());
    magma.shortWait = 10.0f;
    magma.longWait = 40.0f;
    const float pattern[8] = {10, 40, 10, 40, 40, 10, 40, 10};
    for (uint32_t start : {0u, 5u}) {
        magma.patternIndex = start;
        for (uint32_t i = 1; i <= 16; ++i) EXPECT_EQ(magma.getWaitTime(), pattern[(start + i) % 8]) << start << " " << i;
    }
}

TEST(cEm37, TheStreamBuildsItselfDownToTheGroundAndEachPieceLivesItsTime) {
    // Bucket 80 above the floor: head at 96, segments at 80 to 32, the ground piece at 16.
    Bucket b(createEm37a, QorVec3(512, 96, 0), QorVec3(512, 40, 0));
    ASSERT_GT(b.untilPhase(cEm37::kPouring, 200), 0);
    std::vector<cEm37EshBase*> first = b.pieces();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(dynamic_cast<Em37Esh::cEm37EshHead*>(first[0]), nullptr);
    // Head and first segment begin 3 frames into their growth of 5 (their first step came in
    // the pour's frame): the next piece two frames later.
    b.w.h.step();
    EXPECT_EQ(b.pieces().size(), 2u);
    b.w.h.step();
    ASSERT_EQ(b.pieces().size(), 3u);
    cEm37EshBase::SPtr third(b.pieces()[2]);
    // Every piece shares one defence entry: scales 1.0, freezable, no hit-stop.
    const HitParam::DefenceEntry* defence = third->getHitParams()->findDefenceEntry(0);
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->defence, 0.0f);
    for (float resistance : defence->resistance) EXPECT_EQ(resistance, 1.0f);
    EXPECT_EQ(defence->weakness, 1.0f);
    EXPECT_EQ(defence->freezeTime, 1.0f);
    EXPECT_EQ(defence->hitStopFactor, 0.0f);
    int phase0 = 1, phase1 = 0, phase2 = 0;
    const auto track = [&] {
        b.w.h.step();
        phase0 += third->phase == 0 && third->endRequested == 0;
        phase1 += third->phase == 1;
        phase2 += third->phase == 2 && third->endRequested == 0;
    };
    for (int i = 0; i < 5; ++i) track();
    EXPECT_EQ(b.pieces().size(), 4u) << "one more every 5 frames";
    for (int i = 0; i < 20; ++i) track();
    const auto grounds = b.of<Em37Esh::cEm37EshGround>();
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds[0]->getPosition().y, 16.0f);
    EXPECT_EQ(b.pieces().size(), 6u);
    EXPECT_EQ(b.bucket().handler()->pieces.size(), 6u);
    // Heads and segments play at the handler's clock, all in step.
    EXPECT_EQ(first[1]->getObjSeqPlayer(0)->time, third->getObjSeqPlayer(0)->time);
    EXPECT_NEAR(first[0]->getObjSeqPlayer(0)->time, b.bucket().handler()->sharedTime, 1.0f);
    // A segment: grows 5, stands 54, drains 5.
    int frames = 0;
    while (third->endRequested == 0 && frames++ < 100) track();
    EXPECT_NEAR(phase0, 5, 1);
    EXPECT_NEAR(phase1, 54, 1);
    EXPECT_NEAR(phase2, 5, 1);
}

TEST(cEm37, AStreamJustAboveTheGroundMeetsItAndOneOverAPitStopsAtTheMapBottom) {
    {
        Bucket b(createEm37a, QorVec3(512, 48, 0), QorVec3(512, 30, 0));
        ASSERT_GT(b.untilPhase(cEm37::kPouring, 200), 0);
        b.w.h.step(4);
        const auto grounds = b.of<Em37Esh::cEm37EshGround>();
        ASSERT_EQ(grounds.size(), 1u);
        EXPECT_EQ(grounds[0]->getPosition().y, 48.0f - 32.0f);
    }
    {
        Bucket b(createEm37a, QorVec3(512, 96, 0), QorVec3(512, 40, 0), rows(true));
        ASSERT_GT(b.untilPhase(cEm37::kPouring, 200), 0);
        b.w.h.step(60);
        EXPECT_TRUE(b.of<Em37Esh::cEm37EshGround>().empty());
        EXPECT_LE(b.bucket().handler()->pieces.size(), 7u) << "pieces down to y 0 and no further";
        // The stream drains and the bucket pours again.
        EXPECT_GT(b.untilPhase(cEm37::kPouring, 400), 0);
    }
}

TEST(cEm37, FreezingAndShatteringCoupleTheBucketAndItsStream) {
    DamageInfo freezing;
    freezing.attackKind = kFreezing;
    DamageInfo blow;
    blow.damage = 1.0f;
    {
        // A freezing hit on a piece of a pouring stream freezes the bucket and every piece; the
        // next blow shatters them all and defeats the bucket.
        Bucket b(createEm37a, QorVec3(512, 96, 0), QorVec3(512, 40, 0));
        ASSERT_GT(b.untilPhase(cEm37::kPouring, 200), 0);
        b.w.h.step(12);
        auto pieces = b.pieces();
        pieces[2]->onDamage(freezing);
        b.w.h.step();
        EXPECT_TRUE(b.bucket().isFrozen());
        EXPECT_EQ(b.em->getObjSeqLabel(0), hashName("frozen_f0"));
        EXPECT_EQ(b.em->getObjSeqLabel(1), hashName("frozen_b0"));
        for (cEm37EshBase* piece : pieces) {
            EXPECT_TRUE(piece->isFrozen());
            EXPECT_FLOAT_EQ(piece->hits().params->life, 0.1f) << "pieces never lose life";
        }
        EXPECT_EQ(pieces[0]->getObjSeqLabel(0), hashName("frozen_head0"));
        blow.contactX = 400.0f;
        pieces[1]->onDamageFrozen(blow);
        for (cEm37EshBase* piece : pieces) EXPECT_NE(piece->endRequested, 0);
        EXPECT_NE(b.em->endRequested, 0);
        EXPECT_NE(b.em->workFlags & 1u, 0u) << "defeated";
    }
    {
        // Outside the pour a freezing hit on a piece freezes only the pieces, and the blow
        // shatters them but leaves the bucket.
        Bucket b(createEm37a, QorVec3(512, 96, 0), QorVec3(512, 40, 0));
        ASSERT_GT(b.untilPhase(cEm37::kPourEnd, 300), 0);
        auto pieces = b.pieces();
        ASSERT_FALSE(pieces.empty());
        pieces.back()->onDamage(freezing);
        b.w.h.step();
        EXPECT_FALSE(b.bucket().isFrozen());
        EXPECT_TRUE(pieces.back()->isFrozen());
        pieces.back()->onDamageFrozen(blow);
        EXPECT_NE(pieces.back()->endRequested, 0);
        EXPECT_EQ(b.em->endRequested, 0);
    }
    {
        // A freezing hit on the bucket outside the pour freezes only it; the thaw replays its
        // phase's labels.
        Bucket b(createEm37a, QorVec3(512, 96, 0), QorVec3(512, 40, 0));
        ASSERT_GT(b.untilPhase(cEm37::kSign, 200), 0);
        b.em->startFreeze(0, 0);
        b.w.h.step();
        EXPECT_EQ(b.em->getObjSeqLabel(0), hashName("frozen_0"));
        EXPECT_TRUE(b.pieces().empty());
        b.em->stopCoroutines(cHitWork::kGroupFreeze);
        EXPECT_EQ(b.em->getObjSeqLabel(0), hashName("attack_standby"));
        EXPECT_EQ(b.bucket().phase, cEm37::kSign);
    }
    {
        // A gone bucket: its segments play "shell_end", the ground piece ends at once.
        Bucket b(createEm37a, QorVec3(512, 48, 0), QorVec3(512, 30, 0));
        ASSERT_GT(b.untilPhase(cEm37::kPouring, 200), 0);
        b.w.h.step(10);
        cEm37EshBase::SPtr head(b.pieces()[0]);
        cEm37EshBase::SPtr ground(b.of<Em37Esh::cEm37EshGround>().at(0));
        b.em->onDamage(blow);
        b.w.h.step(2);
        b.em = cEmWork::SPtr();
        b.w.h.step(2);
        EXPECT_EQ(head->getOwner(), nullptr);
        EXPECT_EQ(head->getObjSeqLabel(0), hashName("shell_end"));
        EXPECT_TRUE(ground->endRequested != 0 || ground->hasEnded());
    }
}

TEST(cEm37, TheMagmaSplashThrowsWideningPairsExceptOnAQuenchingSpike) {
    const struct {
        EnemyFactory factory;
        char floor;
        bool throws;
    } cases[] = {{createEm37b, '#', true}, {createEm37b, '^', false}, {createEm37a, '#', false}};
    for (const auto& c : cases) {
        Bucket b(c.factory, QorVec3(512, 48, 0), QorVec3(512, 30, 0), rows(false, c.floor));
        ASSERT_GT(b.untilPhase(cEm37::kPouring, 200), 0);
        int frames = 0;
        while (b.of<Em37Esh::cEm37EshGround>().empty() && frames++ < 10) b.w.h.step();
        const auto drops = [&] { return b.of<EshStd::cEshStd>(); };
        EXPECT_EQ(drops().size(), c.throws ? 2u : 0u);
        if (!c.throws) continue;
        EXPECT_EQ(drops()[0]->action, 3);
        EXPECT_FLOAT_EQ(drops()[0]->param[0], 16.0f);
        EXPECT_FLOAT_EQ(drops()[0]->param[1], 24.0f);
        b.w.h.step(10);
        EXPECT_EQ(drops().size(), 2u);
        b.w.h.step();
        ASSERT_EQ(drops().size(), 4u) << "the next pair 11 frames later";
        EXPECT_NEAR(drops()[2]->param[0], 16.0f + 16.0f / 6.0f, 1e-4f);
    }
}

}  // namespace
