// The ground-shell casters: the watch rectangle of each form, the strike cycle and what a hit
// does to it, the rows their generators lay (spacing, count, interval, where the floor ends or
// a wall stands), the freezing immunities and the deaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemy/em17/cEm17EshGnt.h"
#include "game/enemy/em17/cEm17Types.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr int kDeadLabelFrames = 16;
constexpr int kBackFrames = 8;

const std::vector<std::pair<const char*, int>> kEm17Labels = {
    {"stay", 32},        {"attack_standby", 32}, {"attack", 32},         {"attack_back", kBackFrames},
    {"attack_end", kBackFrames}, {"dead", kDeadLabelFrames}, {"frozen0", 32}, {"frozen1", 32},
    {"frozen_attack0", 32}, {"frozen_attack1", 32}, {"shell", 40},    {"shell_end", 4},
    {"shell2cell", 40},  {"shell3cell", 40},     {"shell4cell", 40},     {"shell2cell_end", 4},
    {"shell3cell_end", 4}, {"shell4cell_end", 4}, {"coineff", 30},       {"fragment1", 32},
    {"fragment2", 32},   {"fragment3", 32},      {"fragment4", 32},      {"fragment5", 32},
    {"fragment6", 32},   {"fragment7", 32},      {"fragment8", 32},      {"fragment9", 32},
    {"fragment10", 32}};

constexpr float kFloorY = 128.0f;
constexpr float kX = 256.0f;

struct Caster {
    // The caster stands at (256, 128) on a floor that ends at column floorEnd (exclusive); a wall
    // stands from column wallAt on when given.
    Caster(EnemyFactory factory, uint32_t p0, int floorEnd = 64, int wallAt = -1, float atX = kX) : x(atX) {
        for (const char* file : {"Em_17_a.osb", "Em_17_b.osb", "Em_17_c.osb", "Em_17_d.osb", "Em_17_e.osb",
                                 "Em_17_f.osb", "Em_17_g.osb", "Em_17_h.osb", "Em_17_i.osb"})
            loadEnemySprite(w.h, file, kEm17Labels);
        std::vector<std::string> rows(15, std::string(64, ' '));
        for (int c = 0; c < floorEnd; ++c) rows[7][c] = '#';
        for (int c = std::max(wallAt, 0); wallAt >= 0 && c < 64; ++c) rows[6][c] = rows[5][c] = '#';
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kX + 100, 120, 0));
        w.h.links.player[0].registered = true;
        w.h.links.player[0].center = QorVec3(-3000, kFloorY + 16, 0);
        em = w.spawn(factory, QorVec3(x, kFloorY, 0), p0);
        w.h.step(2);
    }
    ~Caster() { w.h.clearLayers(); }
    Em17::Common::cEm17& body() { return static_cast<Em17::Common::cEm17&>(*em); }
    // The player's centre at the offset from the caster's feet (its feet 16 lower).
    void placeCentre(float dx, float dy = 16.0f) { w.placePlayer(0, QorVec3(x + dx, kFloorY + dy - 16.0f, 0)); }
    std::vector<cEshWork*> shells() const {
        std::vector<cEshWork*> out;
        for (QorTaskNode* task : w.h.tasksOf(14)) {
            if (auto* s = dynamic_cast<cEshWork*>(task)) out.push_back(s);
        }
        return out;
    }
    size_t generators() const {
        size_t n = 0;
        for (QorTaskNode* task : w.h.tasksOf(10)) n += dynamic_cast<Em17::Common::cEm17EshGnt*>(task) != nullptr;
        return n;
    }
    size_t pieces() const {
        size_t n = 0;
        for (QorTaskNode* task : w.h.tasksOf(16)) {
            if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) n += burst->pieces.size();
        }
        return n;
    }
    // Frames until part 0 shows the label (at most frames), -1 for never.
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    float x;
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm17, EachFormWatchesItsOwnRectangle) {
    const struct {
        EnemyFactory factory;
        uint32_t p0;  // 1, 4: facing left; 2, 5: right
        float dx;
        bool strikes;
    } cases[] = {
        {createEm17a, 2, 176.0f, true},   {createEm17a, 2, 176.01f, false}, {createEm17a, 2, 0.0f, true},
        {createEm17a, 2, -1.0f, false},   {createEm17a, 1, -176.0f, true},  {createEm17a, 4, -336.0f, true},
        {createEm17a, 4, -336.5f, false}, {createEm17a, 4, 10.0f, false},   {createEm17c, 2, -40.0f, true},
        {createEm17c, 2, -41.0f, false},  {createEm17c, 2, 336.0f, true},   {createEm17f, 2, -40.0f, true},
        {createEm17f, 2, 177.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 " << c.p0 << " dx " << c.dx);
        Caster s(c.factory, c.p0);
        s.placeCentre(c.dx);
        EXPECT_EQ(s.until("attack_standby", 3) > 0, c.strikes);
    }
    // Height: 256 above or below the enemy's feet, inclusive.
    for (float dy : {256.0f, -256.0f}) {
        Caster s(createEm17a, 2);
        s.placeCentre(50, dy);
        EXPECT_GT(s.until("attack_standby", 3), 0);
    }
    Caster s(createEm17a, 2);
    s.placeCentre(50, 256.5f);
    EXPECT_EQ(s.until("attack_standby", 3), -1);
}

TEST(cEm17, TheCycleKeepsEachTypesTimes) {
    const struct {
        EnemyFactory factory;
        const char* back;
        int standby, attack, backTime, rest;
    } cases[] = {
        {createEm17a, "attack_back", 90, 60, 30, 30}, {createEm17d, "attack_end", 90, 70, 30, 0},
        {createEm17e, "attack_end", 90, 50, 30, 10},  {createEm17h, "attack_end", 30, 90, 40, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        Caster s(c.factory, 2);
        s.placeCentre(100);
        ASSERT_GT(s.until("attack_standby", 3), 0);
        EXPECT_NEAR(s.until("attack", 200), c.standby, 1);
        EXPECT_NEAR(s.until(c.back, 200), c.attack, 1);
        // The player still on the faced side, out of the watch: it strikes again after the rest.
        s.placeCentre(2000);
        EXPECT_NEAR(s.until("attack_standby", 300), c.backTime + c.rest, 1);
    }
    // A player behind it after the strike sends it back to watching.
    Caster s(createEm17a, 2);
    s.placeCentre(100);
    ASSERT_GT(s.until("attack", 100), 0);
    s.placeCentre(-100);
    ASSERT_GT(s.until("stay", 200), 0);
    EXPECT_EQ(s.until("attack_standby", 200), -1);
    EXPECT_TRUE(s.body().counterReady);
}

TEST(cEm17, AHitWhileIdleStrikesAtOnceButNotDuringTheWindUp) {
    Caster s(createEm17a, 2);
    ASSERT_TRUE(s.body().counterReady);
    DamageInfo hit;
    hit.damage = 1.0f;
    s.em->onDamage(hit);
    EXPECT_FALSE(s.body().counterReady);
    EXPECT_EQ(s.until("attack_standby", 2), 1);
    s.w.h.step(40);
    s.em->onDamage(hit);
    // The wind-up runs on from where it was: the strike comes 90 frames after the first hit.
    EXPECT_NEAR(s.until("attack", 100), 90 - 41, 1);
    // A freezing hit does not make it strike.
    Caster t(createEm17a, 2);
    DamageInfo freezing;
    freezing.damage = 1.0f;
    freezing.attackKind = 4;
    t.em->onDamage(freezing);
    EXPECT_EQ(t.until("attack_standby", 5), -1);
}

TEST(cEm17, AFloorTakenAwayDuringTheWindUpCancelsTheStrike) {
    Caster s(createEm17a, 2);
    s.placeCentre(100);
    ASSERT_GT(s.until("attack_standby", 3), 0);
    s.w.h.step(20);
    std::vector<std::string> rows(15, std::string(64, ' '));
    rows[13] = std::string(64, '#');
    s.w.loadRows(rows);
    int landed = -1;
    for (int i = 0; i < 200 && landed < 0; ++i) {
        s.w.h.step();
        EXPECT_EQ(s.generators(), 0u);
        if (s.em->isOnGround()) landed = i;
        // The watch sees the floor gone within a frame.
        if (landed < 0 && i > 1) {
            EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("stay"));
        }
    }
    ASSERT_GT(landed, 0);
    EXPECT_FLOAT_EQ(s.em->getPosition().y, 32.0f);
    // Where it lands it watches again.
    EXPECT_GT(s.until("attack_standby", 5), 0);
}

struct Row {
    std::vector<float> ahead;  // shell x minus the caster's, in order of making
    std::vector<int> made;     // frame of each
    std::vector<uint32_t> labels;
};

// Strikes at once (a hit) and follows the row until its generator is gone.
Row followRow(Caster& s, int frames = 600) {
    Row row;
    DamageInfo hit;
    hit.damage = 0.0f;
    s.em->onDamage(hit);
    for (int i = 0; i < frames; ++i) {
        s.w.h.step();
        for (cEshWork* shell : s.shells()) {
            // Shells stand still and a row never puts two at one place.
            const float ahead = shell->getPosition().x - s.x;
            if (std::find(row.ahead.begin(), row.ahead.end(), ahead) != row.ahead.end()) continue;
            row.ahead.push_back(ahead);
            row.made.push_back(i);
            row.labels.push_back(shell->getObjSeqLabel(0));
        }
        if (i > 100 && s.generators() == 0) break;
    }
    return row;
}

TEST(cEm17, TheCommonRowIsFiveShellsTenFramesApartUntilItsRange) {
    Caster s(createEm17a, 2);
    s.w.h.links.sounds.clear();
    const Row row = followRow(s);
    // Every place any shell was seen at: shells stand where they are made.
    EXPECT_EQ(row.ahead, (std::vector<float>{48, 80, 112, 144, 176}));
    ASSERT_EQ(row.made.size(), 5u);
    for (size_t k = 1; k < row.made.size(); ++k) EXPECT_NEAR(row.made[k] - row.made[k - 1], 10, 1);
    size_t shellSounds = 0;
    for (const auto& sound : s.w.h.links.sounds) shellSounds += sound.cue == 0x59fca48eu;
    EXPECT_EQ(shellSounds, 5u);
}

TEST(cEm17, ARowStopsWhereTheFloorEndsOrAWallStands) {
    const struct {
        EnemyFactory factory;
        float x;
        int floorEnd, wallAt;
        size_t shells;
    } cases[] = {
        // The floor ends 100 ahead (at 352): the third probe, at 128 ahead, looks past it.
        {createEm17a, 252, 22, -1, 2},
        // It ends 96 ahead: the second probe stands on the edge itself.
        {createEm17a, 256, 22, -1, 1},
        // A wall 64 ahead is no farther than 48 + 16: no shell at all.
        {createEm17a, 256, 64, 20, 0},
        // A wall 65 ahead: room for one shell.
        {createEm17a, 255, 64, 20, 1},
        // The long rows: twenty apart up to their range, 988 ahead.
        {createEm17d, 256, 64, -1, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floorEnd << " wall " << c.wallAt << " x " << c.x);
        Caster s(c.factory, 2, c.floorEnd, c.wallAt, c.x);
        s.w.h.setCamera(QorVec3(640, 120, 0));
        const Row row = followRow(s);
        EXPECT_EQ(row.ahead.size(), c.shells);
        if (c.factory == createEm17d && row.made.size() > 1) {
            EXPECT_EQ(row.ahead[1] - row.ahead[0], 20.0f);
            EXPECT_NEAR(row.made[1] - row.made[0], 6, 1);
        }
    }
}

TEST(cEm17, TheSphinxRepeatsItsShellHeightsAndTheRowOutlivesItsCaster) {
    Caster s(createEm17h, 2, 40);
    s.w.h.setCamera(QorVec3(450, 120, 0));
    DamageInfo hit;
    s.em->onDamage(hit);
    std::vector<uint32_t> labels;
    std::vector<float> seen;
    bool killed = false;
    for (int i = 0; i < 400; ++i) {
        s.w.h.step();
        for (cEshWork* shell : s.shells()) {
            if (std::find(seen.begin(), seen.end(), shell->getPosition().x) != seen.end()) continue;
            seen.push_back(shell->getPosition().x);
            labels.push_back(shell->getObjSeqLabel(0));
        }
        if (!killed && seen.size() == 2) {
            s.em->getHitParams()->life = 0.0f;
            s.em->onDead();
            killed = true;
        }
    }
    const uint32_t two = hashName("shell2cell"), three = hashName("shell3cell"), four = hashName("shell4cell");
    // The floor ends at 640: shells at 48 ... 368 ahead, seventeen of them.
    ASSERT_EQ(labels.size(), 17u);
    const uint32_t pattern[6] = {four, three, two, two, two, three};
    for (size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(labels[k], pattern[k % 6]) << k;
}

TEST(cEm17, FreezingHitsOnTheImmuneTypes) {
    for (EnemyFactory factory : {createEm17b, createEm17f}) {
        Caster s(factory, 2);
        const float life = s.em->getHitParams()->life;
        DamageInfo freezing;
        freezing.attackKind = 4;
        freezing.damage = 3.0f;
        EXPECT_FALSE(s.em->canTakeDamage(freezing));
        EXPECT_EQ(s.em->getHitParams()->life, life);
        // B answers it with its strike; F only shows the spark.
        EXPECT_EQ(s.until("attack_standby", 2) > 0, factory == createEm17b);
        DamageInfo plain;
        plain.attackKind = 1;
        EXPECT_TRUE(s.em->canTakeDamage(plain));
    }
}

TEST(cEm17, TheGuardsRecordsLetOnlyAPiercingFreezeThroughOnC) {
    const auto damageOn = [](EnemyFactory factory, uint32_t kind, float power) {
        Caster s(factory, 2);
        HitParam::cHitParams attacker(nullptr);
        const HitParam::AttackEntry attack{{power, power, power}, kind, 0, 6.0f};
        attacker.setAttackTable(&attack, 1);
        const HitParam::cHitParams& target = *s.em->getHitParams();
        EXPECT_EQ(target.findDefenceEntry(0)->flags, 12u);
        EXPECT_EQ(target.findDefenceEntry(0)->hitStopFactor, 0.0f);
        EXPECT_EQ(s.em->hits().flags & cHitWork::kHitFlash, 0u);
        return HitParam::computeDamage(attacker, 0, 0.0f, target, 0, 0);
    };
    EXPECT_FLOAT_EQ(damageOn(createEm17c, 4, 60.0f), 10.0f);
    EXPECT_FLOAT_EQ(damageOn(createEm17c, 1, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ(damageOn(createEm17f, 4, 60.0f), 0.0f);
}

TEST(cEm17, DeathsBurstScoreAndDrop) {
    const struct {
        EnemyFactory factory;
        size_t pieces;
        bool coinCue;
    } cases[] = {{createEm17a, 8, false}, {createEm17c, 8, false}, {createEm17f, 10, false}, {createEm17i, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces);
        Caster s(c.factory, 2);
        s.w.h.links.sounds.clear();
        s.em->getHitParams()->life = 0.0f;
        s.em->onDead();
        s.w.h.step();
        EXPECT_EQ(s.pieces(), c.pieces);
        EXPECT_NE(s.em->workFlags & 1u, 0u);
        EXPECT_TRUE(s.em->endRequested != 0 || s.em->hasEnded());
        const bool cue = std::any_of(s.w.h.links.sounds.begin(), s.w.h.links.sounds.end(),
                                     [](const auto& sound) { return sound.cue == 0x3a360e67u; });
        EXPECT_EQ(cue, c.coinCue);
    }
    // D plays "dead" first; frozen, it goes at once, with its score and its drop in that frame.
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Caster s(createEm17d, 2);
        static const HitParam::DropEntry alwaysHeart[] = {{5, 100}, {0xffffffffu, 0}};
        s.em->getHitParams()->dropTable = alwaysHeart;
        s.em->getHitParams()->life = 0.0f;
        if (frozen) {
            s.em->startFreeze(0, 0);
            s.w.h.step();
            ASSERT_TRUE(s.em->isFrozen());
            // The killing blow as the hit pass lands it: the ice shatters and the freeze ends.
            DamageInfo blow;
            blow.damage = 1.0f;
            s.em->onDamageFrozen(blow);
            s.em->hitFrozenBody(1.0f);
            s.em->stopCoroutines(cHitWork::kGroupFreeze);
        } else {
            s.em->onDead();
        }
        s.w.h.step();
        EXPECT_EQ(s.em->getObjSeqLabel(0) == hashName("dead"), !frozen);
        EXPECT_EQ(s.w.h.links.slot.scores.size(), frozen ? 1u : 0u);
        EXPECT_EQ(s.w.h.links.items.size(), frozen ? 1u : 0u);
        s.w.h.step(kDeadLabelFrames + 2);
        EXPECT_EQ(s.w.h.links.slot.scores, std::vector<uint32_t>{500});
        EXPECT_EQ(s.pieces() > 0, frozen) << "D bursts into nothing; its ice into its shards";
    }
}

TEST(cEm17, AFloorTakenAwayWhileItDiesLetsTheDeathRunOn) {
    Caster s(createEm17d, 2);
    s.em->getHitParams()->life = 0.0f;
    s.em->onDead();
    s.w.h.step(2);
    std::vector<std::string> rows(15, std::string(64, ' '));
    rows[13] = std::string(64, '#');
    s.w.loadRows(rows);
    s.w.h.step(kDeadLabelFrames + 2);
    EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("dead"));
    EXPECT_TRUE(s.em->endRequested != 0 || s.em->hasEnded());
    EXPECT_EQ(s.w.h.links.slot.scores, std::vector<uint32_t>{500});
}

TEST(cEm17, TheTwinCasterLaysTwoRowsFortyFiveFramesApart) {
    Caster s(createEm17g, 2);
    s.w.h.setCamera(QorVec3(640, 120, 0));
    DamageInfo hit;
    s.em->onDamage(hit);
    // The first shell of each row stands 48 ahead: count the frames it appears in anew.
    std::vector<int> firstShells;
    bool standing = false;
    for (int i = 0; i < 200; ++i) {
        s.w.h.step();
        bool now = false;
        for (cEshWork* shell : s.shells()) now = now || shell->getPosition().x - s.x == 48.0f;
        if (now && !standing) firstShells.push_back(i);
        standing = now;
    }
    ASSERT_EQ(firstShells.size(), 2u);
    EXPECT_NEAR(firstShells[1] - firstShells[0], 45, 1);
}

}  // namespace
