/*
 * Checks hits, freezes, line attacks, score and drops by running works in a game harness and
 * reading back what they did. Many tests build a Duel from a Setup, step some frames and inspect
 * the log that both recording works write to; the line attack has its own LineDuel, while the
 * damage formula, score and drops are checked by direct calls. Contacts are worked out inside
 * h.step(), so flags and tables have to be in place before the step that is to use them. The log
 * keeps the calls in the order they were made, and several tests compare that order itself.
 */
#include "game/framework/work/cHitWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorPlatformGlobals.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "tests/game/framework/work/cRecordingHitWork.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using Log = cRecordingHitWork::Log;
using Names = std::vector<std::string>;

// Offset of the box's centre, then width and height: on a work at (120, 50) it covers x 112 to 128
// and y 42 to 58.
const float kBox16[4] = {0.0f, 0.0f, 16.0f, 16.0f};

// An attacker A and a target T whose boxes overlap: T's 16 by 16 damage box sits on its
// position (100, 50), A's attack box on A's position plus an offset. By default A is a player
// (key 1) and T an enemy (key 2); a player target swaps the roles of the keys.
struct Duel {
    // The defaults make one plain hit of 10 - 2 = 8 damage. A's box covers x 88 to 104 and T's 92
    // to 108, so the two touch from the first frame, with A slightly behind T, which faces right.
    struct Setup {
        uint32_t attackWord = 0;
        // Selects T's table entries: 0x01 asks for defence entry 1 and 0x10 for freeze sprite 1,
        // both one past the end of the one-entry tables below.
        uint32_t damageWord = 0;
        HitParam::AttackEntry attack{{10.0f, 20.0f, 30.0f}, 0, 0, 0.0f};
        HitParam::DefenceEntry defence{2.0f, {1.0f, 1.0f, 1.0f}, 0.0f, 0, 0.0f, 1.0f};
        QorVec3 attackerAt{96.0f, 50.0f, 0.0f};
        float attackBox[4] = {0.0f, 0.0f, 16.0f, 16.0f};
        float damageBox[4] = {0.0f, 0.0f, 16.0f, 16.0f};
        uint32_t targetKind = cWork::kKindEnemy;
        bool playerTarget = false;
        bool withTables = true;
    };

    // The sequences are loaded before playPart() names them, and tables, life and freeze sprites
    // are set before the first frame. The works refer to the log, the life record and the sprites
    // held here, so later edits such as d.life.maxLife still reach T.
    explicit Duel(const Setup& s) : setup(s) {
        attacks[0] = s.attack;
        defences[0] = s.defence;
        h.loadSequence("DuelA.osb", hitSequenceJson(s.attackBox, s.attackWord, nullptr, 0, {"stand"}));
        h.loadSequence("DuelT.osb",
                       hitSequenceJson(nullptr, 0, s.damageBox, s.damageWord, {"stand", "frz", "blk"}));
        const uint32_t attackerKey = s.playerTarget ? 2 : 1, targetKey = s.playerTarget ? 1 : 2;
        const uint32_t attackerKind = s.playerTarget ? cWork::kKindEnemy : cWork::kKindPlayer;
        const uint32_t targetKind = s.playerTarget ? cWork::kKindPlayer : s.targetKind;
        A = new cRecordingHitWork("A", log, attackerKind, attackerKey, s.playerTarget ? 1u : 0xeu,
                                  s.playerTarget ? 4u : 1u);
        T = new cRecordingHitWork("T", log, targetKind, targetKey, s.playerTarget ? 1u : 0xeu,
                                  s.playerTarget ? 1u : 4u);
        if (s.withTables) {
            A->getHitParams()->setAttackTable(attacks);
            T->getHitParams()->setDefenceTable(defences);
        }
        T->getHitParams()->lifeRecord = &life;
        // Starts at the record's maximum, so the life lost later is the plain sum of the hits.
        T->getHitParams()->life = 1000.0f;
        T->freezing().sprites = freezeSprites;
        T->freezing().spriteCount = 1;
        A->playPart("DuelA.osb", "stand");
        T->playPart("DuelT.osb", "stand");
        A->setPosition(s.attackerAt);
        T->setPosition(QorVec3(100.0f, 50.0f, 0.0f));
        h.addToLayer(A.get(), 6);
        // T's part shows render pass 10 outside a freeze, which the freeze tests compare with the
        // 14 of a frozen one.
        h.addToLayer(T.get(), 10);
    }
    // The works leave the layers while the log, tables and sprites they use still exist. The
    // members then go in reverse order, A and T before the harness.
    ~Duel() { h.clearLayers(); }

    // The calls of the log since the last take, as names.
    Names take() {
        Names out = cRecordingHitWork::names(log);
        log.clear();
        return out;
    }
    // The damage of T's hits in call order, on the normal and the frozen path. Hits on the
    // invincible path are not included.
    std::vector<float> damages() const {
        std::vector<float> out;
        for (const auto& c : log) {
            if (c.name == "T.onDamage" || c.name == "T.onDamageFrozen") out.push_back(c.info.damage);
        }
        return out;
    }
    // Gives the first call of that name, or null. The pointer leads into the log, so it must not
    // be kept across log.clear() or further steps; the tests look the call up again instead.
    const cRecordingHitWork::Call* find(const std::string& name) const {
        for (const auto& c : log) {
            if (c.name == name) return &c;
        }
        return nullptr;
    }
    // A stops attacking for that many frames and touches T again in the next one.
    void breakContact(int frames) {
        A->setAttackEnabled(false);
        // These are exactly the frames without a touch: breakContact(14) has 14 empty frames and
        // the new touch comes in the 15th.
        h.step(frames);
        A->setAttackEnabled(true);
        h.step(1);
    }
    // Makes T count as frozen without a freeze running.
    void fakeFrozen() { T->freezing().ice = stand.get(); }

    Setup setup;
    cGameHarness h;
    Log log;
    HitParam::AttackEntry attacks[1];
    HitParam::DefenceEntry defences[1];
    HitParam::LifeRecord life{1000.0f, 500};
    cHitWork::FreezeBox freezeBoxes[2] = {{0, 0, 16, 16}, {0, 12, 8, 8}};
    // The two boxes make two pieces when the ice breaks. "frz" is the label shown in the plain
    // phase and "blk" the one for the blinking phase.
    cHitWork::FreezeSpriteEntry freezeSprites[1] = {
        {freezeBoxes, 2, 0, hashName("frz"), hashName("blk"), 0, 0}};
    // Serves as the ice in fakeFrozen(). It is in no layer, so it is not stepped.
    cWork::SPtr stand{new cWork(0, 0, 0, 0)};
    cRecordingHitWork::SPtr A, T;
};

bool contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// ---------------------------------------------------------------------------------------------

TEST(cHitWorkHits, DamageFollowsTheTables) {
    struct Case {
        const char* name;
        HitParam::AttackEntry attack;
        HitParam::DefenceEntry defence;
        uint32_t hitCount;
        float minimum;
        float attackScale, damageScale;
        uint32_t a, d;  // indices into one-entry tables
        bool attackTable, defenceTable;
        float expect;
    };
    const HitParam::AttackEntry plain{{10, 20, 30}, 0, 0, 0};
    const HitParam::DefenceEntry def2{2, {1, 1, 1}, 0, 0, 0, 1};
    // The hit count picks the power, the defence comes off, and only then the factors multiply:
    // bits 0 and 1 give (10 - 2) x 0.5 x 3 = 12, where multiplying first would give 13. Bit 3
    // against a weakness of 1.0 gives 8 x 1000 = 8000 and ignores the resistances, even 0.25;
    // against 0.5 it changes nothing.
    const Case cases[] = {
        {"first hit", plain, def2, 1, 0, 1, 1, 0, 0, true, true, 8},
        {"second hit", plain, def2, 2, 0, 1, 1, 0, 0, true, true, 18},
        {"third and later", plain, def2, 5, 0, 1, 1, 0, 0, true, true, 28},
        {"a player takes at least 1", {{2, 2, 2}, 0, 0, 0}, def2, 1, 1, 1, 1, 0, 0, true, true, 1},
        {"resistances of bits 0 and 1 multiply", {{10, 0, 0}, 3, 0, 0}, {2, {0.5f, 3, 7}, 0, 0, 0, 1}, 1, 0, 1, 1, 0, 0, true, true, 12},
        {"the resistance of bit 2 multiplies", {{10, 0, 0}, 4, 0, 0}, {2, {3, 5, 0.25f}, 0, 0, 0, 1}, 1, 0, 1, 1, 0, 0, true, true, 2},
        {"all three resistances multiply", {{10, 0, 0}, 7, 0, 0}, {2, {0.5f, 3, 0.25f}, 0, 0, 0, 1}, 1, 0, 1, 1, 0, 0, true, true, 3},
        {"weakness replaces the resistance of bit 2", {{10, 0, 0}, 12, 0, 0}, {2, {1, 1, 0.25f}, 1.0f, 0, 0, 1}, 1, 0, 1, 1, 0, 0, true, true, 8000},
        {"weakness replaces the resistances", {{10, 0, 0}, 9, 0, 0}, {2, {0.5f, 1, 1}, 1.0f, 0, 0, 1}, 1, 0, 1, 1, 0, 0, true, true, 8000},
        {"bit 3 without weakness 1.0", {{10, 0, 0}, 8, 0, 0}, {2, {1, 1, 1}, 0.5f, 0, 0, 1}, 1, 0, 1, 1, 0, 0, true, true, 8},
        {"scales multiply", plain, def2, 1, 0, 2, 0.25f, 0, 0, true, true, 4},
        {"no attack table: the minimum", plain, def2, 1, 1, 1, 1, 0, 0, false, true, 1},
        {"no defence table: first power x attack scale", plain, def2, 3, 0, 2, 0.25f, 0, 0, true, false, 20},
        {"attack index past the table: the minimum", plain, def2, 1, 0, 1, 1, 5, 0, true, true, 0},
        {"defence index past the table: no defence", plain, def2, 1, 0, 1, 1, 0, 15, true, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitParam::cHitParams attacker(nullptr), target(nullptr);
        // The explicit count of 1 lets indices 5 and 15 be recognised as past the table. Without
        // an attack entry only the minimum is left; with an index past the defence table nothing
        // is subtracted, 10 - 0 = 10.
        if (c.attackTable) attacker.setAttackTable(&c.attack, 1);
        if (c.defenceTable) target.setDefenceTable(&c.defence, 1);
        attacker.attackScale = c.attackScale;
        // This scale counts only together with a defence table: the row without one expects 10 x 2
        // = 20, although its damage scale is 0.25 and its hit count 3.
        target.damageScale = c.damageScale;
        EXPECT_FLOAT_EQ(HitParam::computeDamage(attacker, c.a, c.minimum, target, c.d, c.hitCount), c.expect);
    }
}

TEST(cHitWorkHits, OnDamageKeepsTheLifeBetweenZeroAndTheMaximum) {
    struct Case {
        float life, damage;
        bool record;
        float expect;
    };
    // Negative damage heals: 50 + 80 stops at the record's 100, but reaches 130 without a record,
    // which is where the maximum comes from. The floor does not need a record: 50 - 80 gives 0
    // either way.
    const Case cases[] = {
        {50, 20, true, 30}, {50, 80, true, 0}, {50, -80, true, 100}, {50, 80, false, 0}, {50, -80, false, 130},
    };
    cGameHarness h;
    for (const Case& c : cases) {
        cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
        const HitParam::LifeRecord record{100.0f, 0};
        work->getHitParams()->lifeRecord = c.record ? &record : nullptr;
        work->getHitParams()->life = c.life;
        DamageInfo info;
        info.damage = c.damage;
        work->onDamage(info);
        EXPECT_EQ(work->getHitParams()->life, c.expect) << c.life << " - " << c.damage;
        // The call above has changed the life, so it is put back before the frozen variant is held
        // to the same bounds.
        work->getHitParams()->life = c.life;
        work->onDamageFrozen(info);
        EXPECT_EQ(work->getHitParams()->life, c.expect);
    }
}

TEST(cHitWorkHits, HitsOfOneSourceComboWithinFifteenFrames) {
    Duel::Setup s;
    s.attack.flags = 0x20;  // every frame of contact
    Duel d(s);
    // Three hits in a row walk through the powers 10, 20 and 30, each less the defence of 2.
    d.h.step(3);
    EXPECT_EQ(d.damages(), (std::vector<float>{8, 18, 28}));
    d.log.clear();
    d.breakContact(14);
    EXPECT_EQ(d.damages(), std::vector<float>{28}) << "14 frames apart: the combo goes on";
    d.log.clear();
    // One empty frame more than before, and the count starts over at the first power instead of
    // staying at the third.
    d.breakContact(15);
    EXPECT_EQ(d.damages(), std::vector<float>{8}) << "15 frames without a hit: a new combo";
    EXPECT_EQ(d.T->getHitParams()->life, 1000.0f - 8 - 18 - 28 - 28 - 8);
}

TEST(cHitWorkHits, AContactHitsOnceUntilItBreaks) {
    Duel d{Duel::Setup()};
    // Five frames of unbroken touch are one contact and so one hit. A single frame apart is enough
    // to end it.
    d.h.step(5);
    EXPECT_EQ(d.damages().size(), 1u);
    d.breakContact(1);
    // Two more frames of touch show that the new contact, too, hits only once.
    d.h.step(2);
    EXPECT_EQ(d.damages().size(), 2u) << "a broken contact hits again";
}

TEST(cHitWorkHits, AContinuingContactHitsAPlayerAgainAfterFifteenFrames) {
    Duel::Setup s;
    s.playerTarget = true;
    Duel d(s);
    // Read before the first step, so a call logged during that step comes out as frame 0.
    const uint32_t first = applicationFrameCounter;
    d.h.step(30);
    std::vector<uint32_t> frames;
    for (const auto& c : d.log) {
        if (c.name == "T.onDamage") frames.push_back(c.frame - first);
    }
    // The second hit comes 17 frames after the first, beyond the 15 frames a combo lasts, so it
    // starts over at 10 - 2 = 8 instead of 18.
    EXPECT_EQ(frames, (std::vector<uint32_t>{0, 17}));
    EXPECT_EQ(d.damages(), (std::vector<float>{8, 8})) << "the combo has run out by the second hit";
}

TEST(cHitWorkHits, MultiHitAndContactOnlyAttacks) {
    {
        Duel::Setup s;
        // With 0x20 the contact hits anew in each frame: 5 steps, 5 hits.
        s.attack.flags = 0x20;
        Duel d(s);
        d.h.step(5);
        EXPECT_EQ(d.damages().size(), 5u);
    }
    {
        Duel::Setup s;
        // With 0x40 the contact is only reported to A, once in three frames; T is neither asked
        // nor damaged.
        s.attack.flags = 0x40;
        Duel d(s);
        d.h.step(3);
        EXPECT_EQ(d.take(), Names{"A.onAttackContact"});
        EXPECT_EQ(d.T->getHitParams()->life, 1000.0f);
    }
}

TEST(cHitWorkHits, ContactPointAndSideFaceTheAttacker) {
    struct Case {
        const char* name;
        QorVec3 attackerAt;
        float boxX, boxY;  // the attack box's offset from the attacker
        float damageSize;
        float x, y;
        uint32_t side;
    };
    // The expected point is the attacker's position clamped to T's damage box, here x 92 to 108
    // and y 42 to 58: (70, 53) becomes (92, 53) and (97, 80) becomes (97, 58). A box without size
    // has a single point, so (70, 50) becomes (100, 50).
    const Case cases[] = {
        {"left", {70, 53, 0}, 25, 0, 16, 92, 53, 1},
        {"right", {130, 47, 0}, -25, 0, 16, 108, 47, 0},
        {"above", {97, 80, 0}, 0, -25, 16, 97, 58, 0},
        {"below", {103, 20, 0}, 0, 25, 16, 103, 42, 2},
        {"a damage box without size", {70, 50, 0}, 28, 0, 0, 100, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel::Setup s;
        s.attackerAt = c.attackerAt;
        s.attackBox[0] = c.boxX;
        s.attackBox[1] = c.boxY;
        // A small box on an offset reaches T while the attacker itself stays outside T's box: 70 +
        // 25 puts it at x 91 to 99.
        s.attackBox[2] = s.attackBox[3] = 8.0f;
        s.damageBox[2] = s.damageBox[3] = c.damageSize;
        Duel d(s);
        d.h.step(1);
        const auto* hit = d.find("T.onDamage");
        // Ends the case when there was no hit, because the pointer is read below.
        ASSERT_NE(hit, nullptr);
        EXPECT_FLOAT_EQ(hit->info.contactX, c.x);
        EXPECT_FLOAT_EQ(hit->info.contactY, c.y);
        EXPECT_EQ(hit->info.contactZ, 0.0f);
        EXPECT_EQ(hit->info.side, c.side);
        // A is told the same side as T, not the mirrored one.
        EXPECT_EQ(d.find("A.onHitTarget")->info.side, c.side);
    }
}

TEST(cHitWorkHits, ImmunitiesDecideWhetherAHitReachesTheTarget) {
    struct Case {
        const char* name;
        bool damageable;
        uint32_t attackFlags, attackKind, defenceFlags;
        bool frozen;
        bool reaches;
    };
    // Each bar has its own way through: attack flag 0x02 passes an undamageable target, 0x08
    // passes defence 0x10, and kind 4 passes defence 0x20. Ice lifts both defence bars. Attack
    // flag 0x10 works the other way round and fails only against a frozen target.
    const Case cases[] = {
        {"undamageable", false, 0, 0, 0, false, false},
        {"undamageable, flag 0x02", false, 0x02, 0, 0, false, true},
        {"defence 0x10", true, 0, 0, 0x10, false, false},
        {"defence 0x10, flag 0x08", true, 0x08, 0, 0x10, false, true},
        {"defence 0x10, frozen", true, 0, 0, 0x10, true, true},
        {"defence 0x20", true, 0, 0, 0x20, false, false},
        {"defence 0x20, freeze attack", true, 0, 4, 0x20, false, true},
        {"defence 0x20, frozen", true, 0, 0, 0x20, true, true},
        {"flag 0x10, frozen", true, 0x10, 0, 0, true, false},
        {"flag 0x10, not frozen", true, 0x10, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel::Setup s;
        s.attack.flags = c.attackFlags;
        s.attack.kind = c.attackKind;
        s.defence.flags = c.defenceFlags;
        Duel d(s);
        // The ~ widens the flag to int, so the mask is narrowed to a byte again before it is
        // applied.
        if (!c.damageable) d.T->hits().flags &= static_cast<uint8_t>(~cHitWork::kHitDamage);
        if (c.frozen) d.fakeFrozen();
        d.h.step(1);
        const Names calls = d.take();
        // Being asked already counts as reached, on the normal or the frozen path; whether damage
        // follows is not the question here.
        EXPECT_EQ(contains(calls, "T.canTakeDamage") || contains(calls, "T.canTakeDamageFrozen"), c.reaches);
    }
}

TEST(cHitWorkHits, GuardsStopHitsFromTheirSide) {
    struct Case {
        const char* name;
        uint32_t defenceFlags, attackKind, attackFlags;
        float attackerX;
        bool targetFacesLeft;
        bool guarded;
    };
    // T stands at x 100 and faces right, so 110 is in front and 90 behind, until facing left swaps
    // them. Defence flags 0x01 and 0x02 stop kind 0 from the front and from behind but let kind 1
    // pass; 0x04 and 0x08 hold against kind 1 as well. Attack flag 0x04 breaks through those last
    // two.
    const Case cases[] = {
        {"0x01 front, kind 0", 0x01, 0, 0, 110, false, true},
        {"0x01 front, kind 1", 0x01, 1, 0, 110, false, false},
        {"0x01 behind", 0x01, 0, 0, 90, false, false},
        {"0x04 front, kind 0", 0x04, 0, 0, 110, false, true},
        {"0x04 front, kind 1", 0x04, 1, 0, 110, false, true},
        {"0x04 behind", 0x04, 0, 0, 90, false, false},
        {"0x02 behind, kind 0", 0x02, 0, 0, 90, false, true},
        {"0x02 behind, kind 1", 0x02, 1, 0, 90, false, false},
        {"0x08 behind, kind 1", 0x08, 1, 0, 90, false, true},
        {"0x08 front", 0x08, 0, 0, 110, false, false},
        {"front is by facing", 0x01, 0, 0, 90, true, true},
        {"the same x is in front", 0x01, 0, 0, 100, false, true},
        {"0x04 against flag 0x04", 0x04, 0, 0x04, 110, false, false},
        {"0x08 against flag 0x04", 0x08, 0, 0x04, 90, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel::Setup s;
        s.defence.flags = c.defenceFlags;
        s.attack.kind = c.attackKind;
        s.attack.flags = c.attackFlags;
        s.attackerAt = QorVec3(c.attackerX, 50, 0);
        Duel d(s);
        if (c.targetFacesLeft) d.T->movement().directionFlags = 1;
        d.h.step(1);
        const Names calls = d.take();
        EXPECT_EQ(contains(calls, "T.onGuard"), c.guarded);
        // The two outcomes exclude each other: a guarded hit brings no onDamage, an unguarded one
        // does.
        EXPECT_EQ(contains(calls, "T.onDamage"), !c.guarded);
    }
}

TEST(cHitWorkHits, EachPathAsksAndTellsInItsOrder) {
    struct Case {
        const char* name;
        bool invincible, guard, frozen;
        const char* deniedA;
        const char* deniedT;
        Names expect;
    };
    // On each path A is asked, A is told, T is asked, T is told. A refusal drops only the
    // refuser's own second call: if A declines, T is still damaged, and if T declines, A has
    // already been told of the hit.
    const Case cases[] = {
        {"normal", false, false, false, "", "", {"A.canHitTarget", "A.onHitTarget", "T.canTakeDamage", "T.onDamage"}},
        {"normal, attacker declines", false, false, false, "canHitTarget", "", {"A.canHitTarget", "T.canTakeDamage", "T.onDamage"}},
        {"normal, target declines", false, false, false, "", "canTakeDamage", {"A.canHitTarget", "A.onHitTarget", "T.canTakeDamage"}},
        {"invincible", true, false, false, "", "",
         {"A.canHitInvincible", "A.onHitInvincible", "T.canTakeDamageInvincible", "T.onDamageInvincible"}},
        {"invincible, both decline", true, false, false, "canHitInvincible", "canTakeDamageInvincible",
         {"A.canHitInvincible", "T.canTakeDamageInvincible"}},
        {"guard", false, true, false, "", "", {"A.canHitGuard", "A.onHitGuard", "T.canGuard", "T.onGuard"}},
        {"guard, target declines", false, true, false, "", "canGuard", {"A.canHitGuard", "A.onHitGuard", "T.canGuard"}},
        {"frozen", false, false, true, "", "", {"A.canHitFrozen", "A.onHitFrozen", "T.canTakeDamageFrozen", "T.onDamageFrozen"}},
        {"frozen, target declines", false, false, true, "canHitFrozen", "canTakeDamageFrozen",
         {"A.canHitFrozen", "T.canTakeDamageFrozen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel::Setup s;
        if (c.guard) s.defence.flags = 0x04;
        // Puts A in front of T, because guard 0x04 does not cover the back and the default x of 96
        // lies behind T.
        s.attackerAt = QorVec3(104, 50, 0);
        Duel d(s);
        if (c.invincible) d.T->hits().flags |= cHitWork::kHitInvincible;
        if (c.frozen) d.fakeFrozen();
        // The set takes the bare method name, without the "A." or "T." that the log puts in front.
        if (*c.deniedA != 0) d.A->denied.insert(c.deniedA);
        if (*c.deniedT != 0) d.T->denied.insert(c.deniedT);
        d.h.step(1);
        EXPECT_EQ(d.take(), c.expect);
    }
}

TEST(cHitWorkHits, HitStopHoldsMotionAndAnimation) {
    Duel::Setup s;
    s.attack.hitStop = 4.0f;
    // The stop is the attack's time multiplied by this factor, 4 x 0.5 = 2 frames, and both sides
    // are told the same value.
    s.defence.hitStopFactor = 0.5f;
    Duel d(s);
    d.T->setSpeed(QorObjMotion::kPositionX, 1.0f, QorObjMotion::kNeverEnds);
    d.h.step(1);
    ASSERT_NE(d.find("T.onDamage"), nullptr);
    EXPECT_EQ(d.find("T.onDamage")->info.hitStop, 2.0f);
    EXPECT_EQ(d.find("A.onHitTarget")->info.hitStop, 2.0f);
    // The frame of the hit does not count towards the stop, so the timer is still at its full 2
    // after it.
    EXPECT_EQ(d.T->hits().hitStopTimer, 2.0f);
    const float x = d.T->getPosition().x;
    d.h.step(1);
    EXPECT_EQ(d.T->getPosition().x, x);
    EXPECT_EQ(d.T->getObjSeq(0)->timeScale, 0.0f);
    d.h.step(1);
    // The second stopped frame takes the timer to 0, and the time scale is back by the end of that
    // same step.
    EXPECT_EQ(d.T->hits().hitStopTimer, 0.0f);
    EXPECT_EQ(d.T->getObjSeq(0)->timeScale, 1.0f);
    d.h.step(2);
    EXPECT_GT(d.T->getPosition().x, x);

    // Below 0 the timer is not counted down, so the hold lasts until something sets it to 0. The
    // lasting contact does not hit again, so no new hit overwrites this value during the 20
    // frames.
    d.T->hits().hitStopTimer = -1.0f;
    const float held = d.T->getPosition().x;
    d.h.step(20);
    EXPECT_EQ(d.T->getPosition().x, held) << "a negative hit-stop holds";
    d.T->hits().hitStopTimer = 0.0f;
    d.h.step(2);
    EXPECT_GT(d.T->getPosition().x, held);
}

TEST(cHitWorkHits, TheDamageFlashLastsThreeFramesAndTheBlinkShowsOneInThree) {
    Duel d{Duel::Setup()};
    // Alpha gets a value of its own to show that the flash sets and clears only red, green and
    // blue.
    d.T->seqTransform.addColor.a = 0.5f;
    d.h.step(1);
    // A reference, so the checks below see the colour as it is after each further step.
    const QorColor4& add = d.T->seqTransform.addColor;
    EXPECT_EQ(add.r + add.g + add.b, 3.0f);
    d.h.step(2);
    EXPECT_EQ(add.r, 1.0f);
    // The frame of the hit is the first of the three, so the flash still shows after 1 + 2 steps
    // and the fourth clears it.
    d.h.step(1);
    EXPECT_EQ(add.r + add.g + add.b, 0.0f);
    EXPECT_EQ(add.a, 0.5f);

    d.T->hits().flags |= cHitWork::kHitInvincible;
    std::string shown;
    for (int i = 0; i < 6; ++i) {
        d.h.step(1);
        shown += d.T->seqTransform.visible != 0 ? '1' : '0';
    }
    EXPECT_EQ(shown, "001001");
    d.T->hits().flags &= static_cast<uint8_t>(~cHitWork::kHitInvincible);
    // In the rhythm of the blink the next frame would be hidden, so a visible work here shows that
    // clearing the flag ended it.
    d.h.step(1);
    EXPECT_EQ(d.T->seqTransform.visible, 1);
}

// ---------------------------------------------------------------------------------------------
// Freezing

Duel::Setup freezeSetup(float units, uint32_t targetKind = cWork::kKindEnemy) {
    Duel::Setup s;
    s.attack.kind = 4;
    s.defence.freezeTime = units;
    s.targetKind = targetKind;
    return s;
}

TEST(cHitWorkHits, AFreezeRunsItsPhasesWithTheWorkSuspended) {
    struct Case {
        float units;
        uint32_t plain, blinking;
    };
    // At most the last 150 frames blink. Of 300 frames the first 150 are plain, while 120 frames
    // leave no room for a plain phase, so that freeze starts with the label "blk" at once.
    for (const Case& c : {Case{0.2f, 0, 120}, Case{0.5f, 150, 150}}) {
        SCOPED_TRACE(c.units);
        Duel d(freezeSetup(c.units));
        // Sets the two counters going, one in task group 128 and one in 256, which show below
        // whether those groups run.
        d.T->startCounters();
        d.h.step(1);
        ASSERT_NE(d.find("T.onDamage"), nullptr);
        // The freeze starts one frame after the hit. Setting the bits in between makes sure that
        // it is the start of the freeze that clears them.
        d.T->movement().flags |= cHitWork::kMoveGravity | cHitWork::kMoveFriction;
        d.h.step(1);
        const uint32_t start = d.find("T.onFreezeStart")->frame;
        EXPECT_TRUE(d.T->isFrozen());
        EXPECT_EQ(d.T->getObjSeq(0)->renderPass, 14u);
        EXPECT_EQ(d.T->getObjSeqLabel(0), hashName(c.plain > 0 ? "frz" : "blk"));
        EXPECT_EQ(d.T->movement().flags & (cHitWork::kMoveGravity | cHitWork::kMoveFriction), 0u);
        ASSERT_FALSE(d.h.links.sounds.empty());
        EXPECT_EQ(d.h.links.sounds.back().cue, 0xb8ea3adcu);
        EXPECT_EQ(d.h.links.sounds.back().bank, 0x8003u);
        const int counted[2] = {d.T->counted[0], d.T->counted[1]};

        // Runs one frame past the expected end, so a freeze that lasts too long by more than that
        // is noticed.
        d.h.step(static_cast<int>(c.plain + c.blinking) + 1);
        ASSERT_NE(d.find("T.onFreezeEnd"), nullptr);
        EXPECT_EQ(d.find("T.onFreezeBlink")->frame - start, c.plain);
        EXPECT_EQ(d.find("T.onFreezeEnd")->frame - start, c.plain + c.blinking);
        EXPECT_FALSE(d.T->isFrozen());
        EXPECT_EQ(d.T->getObjSeq(0)->renderPass, 10u);
        // The end of the freeze gives back the render pass but leaves gravity and friction off;
        // they are not restored with it.
        EXPECT_EQ(d.T->movement().flags & (cHitWork::kMoveGravity | cHitWork::kMoveFriction), 0u);
        // The limit is 3 and not 0 because the frames around the end of the freeze may already
        // count.
        EXPECT_LT(d.T->counted[0] - counted[0], 3) << "group 128 stood still while frozen";
        EXPECT_LT(d.T->counted[1] - counted[1], 3) << "group 256 stood still while frozen";
        d.h.step(2);
        EXPECT_GE(d.T->counted[0] - counted[0], 2) << "and runs again";
        EXPECT_GE(d.T->counted[1] - counted[1], 2);
    }
}

TEST(cHitWorkHits, AFreezeEndsWithoutOnFreezeEndWhenTheLifeIsGone) {
    Duel d(freezeSetup(0.2f));
    d.h.step(2);
    ASSERT_TRUE(d.T->isFrozen());
    // The life goes while the ice is standing. The 130 frames outlast the 120 of the freeze, so
    // the ice is gone by then, yet T is not told of an end.
    d.T->getHitParams()->life = 0.0f;
    d.h.step(130);
    EXPECT_FALSE(d.T->isFrozen());
    EXPECT_EQ(d.find("T.onFreezeEnd"), nullptr);
}

TEST(cHitWorkHits, WhatStartsAFreezeIsBoundsChecked) {
    struct Case {
        const char* name;
        uint32_t damageWord;
        uint32_t partKey;
        bool freezes;
    };
    // A freeze needs a sprite entry and a defence entry, and an index of 1 into a one-entry table
    // has to be refused in both. A part key that matches no part is not refused: the freeze runs,
    // and only part 0 keeps its render pass of 10.
    const Case cases[] = {
        {"the table's entry", 0x00, 0, true},
        {"a freeze-sprite index past the table", 0x10, 0, false},
        {"a defence index past the table", 0x01, 0, false},
        {"a part key without a part", 0x00, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel::Setup s = freezeSetup(0.2f);
        s.damageWord = c.damageWord;
        Duel d(s);
        // Changed after the Duel is built but before the first step, in time for the freeze that
        // looks it up.
        d.freezeSprites[0].partKey = c.partKey;
        d.h.step(2);
        EXPECT_EQ(d.T->isFrozen(), c.freezes);
        EXPECT_EQ(d.T->getObjSeq(0)->renderPass, c.partKey == 0 && c.freezes ? 14u : 10u);
    }
}

TEST(cHitWorkHits, AGuardStillFreezes) {
    Duel::Setup s = freezeSetup(0.2f);
    s.defence.flags = 0x04;
    // In front of T, where the guard holds. The guard keeps off the damage but not the freeze.
    s.attackerAt = QorVec3(104, 50, 0);
    Duel d(s);
    d.h.step(2);
    const Names calls = d.take();
    EXPECT_TRUE(contains(calls, "T.onGuard"));
    EXPECT_TRUE(contains(calls, "T.onFreezeStart"));
}

TEST(cHitWorkHits, AFreezeHitOnAFrozenWorkRestartsTheFreeze) {
    Duel d(freezeSetup(0.5f));
    // At frame 20 the ice is still in its plain phase of 150 frames, so the next freeze hit meets
    // a frozen target.
    d.h.step(20);
    d.log.clear();
    d.breakContact(1);
    const Names calls = d.take();
    // The old freeze ends in the frame of the hit and the new one starts a frame later, so
    // onFreezeStart must not be in this list yet.
    EXPECT_EQ(calls, (Names{"A.canHitFrozen", "A.onHitFrozen", "T.canTakeDamageFrozen", "T.onDamageFrozen",
                            "T.onFreezeEnd"}));
    d.h.step(1);
    ASSERT_NE(d.find("T.onFreezeStart"), nullptr);
    const uint32_t restart = d.find("T.onFreezeStart")->frame;
    EXPECT_TRUE(d.T->isFrozen());
    // One frame more than a full freeze of 300, counted from the restart and not from the first
    // start.
    d.h.step(301);
    EXPECT_EQ(d.find("T.onFreezeEnd")->frame - restart, 300u) << "a whole new freeze";
    EXPECT_EQ(d.T->getHitParams()->life, 1000.0f - 8.0f) << "the freeze attack on ice deals nothing";
}

TEST(cHitWorkHits, AnotherHitOnAFrozenWorkShattersTheIce) {
    struct Case {
        uint32_t kind;
        float damage;
    };
    // The shattering hit deals 1000 to this enemy, but only 16 to a boss, twice the 10 - 2 = 8 of
    // a plain first hit.
    for (const Case& c : {Case{cWork::kKindEnemy, 1000.0f}, Case{cWork::kKindBoss, 16.0f}}) {
        SCOPED_TRACE(c.kind);
        Duel d(freezeSetup(0.5f, c.kind));
        // T has to outlive the shatter, because a work without life gets no onFreezeEnd. Starting
        // from 1000, the first hit would leave 992, less than the 1000 that follow.
        d.life.maxLife = 3000.0f;
        d.T->getHitParams()->life = 3000.0f;
        d.h.step(20);
        ASSERT_TRUE(d.T->isFrozen());
        // A weak pointer does not keep the ice alive, so it can show below that the ice has ended.
        QorTWeakPointer<cWork> ice;
        d.T->getFrozenBody(ice);
        // The duel goes on with another attack: the entry is read again at the next hit, which
        // then no longer freezes but breaks the ice.
        d.attacks[0].kind = 0;
        d.log.clear();
        d.breakContact(1);
        ASSERT_EQ(d.damages(), std::vector<float>{c.damage});
        EXPECT_NE(d.find("T.onFreezeEnd"), nullptr);
        EXPECT_FALSE(d.T->isFrozen());
        EXPECT_EQ(d.h.links.sounds.back().cue, 0xe26cc60bu);
        EXPECT_EQ(d.h.links.sounds.back().bank, 0x8001u);
        size_t bursts = 0, shards = 0;
        // Bursts and shards are tasks of the same group, so they are told apart by their type.
        for (QorTaskNode* task : d.h.tasksOf(16)) {
            bursts += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr ? 1 : 0;
            shards += dynamic_cast<EffBrokenPiece::cPiece*>(task) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(bursts, 2u) << "one burst per piece";
        EXPECT_EQ(shards, 5u + 1u);
        // The ice gets one more frame to end before the pointer is checked.
        d.h.step(1);
        EXPECT_EQ(ice.get(), nullptr) << "the ice has ended";
    }
}

// ---------------------------------------------------------------------------------------------
// The line attack

struct LineDuel {
    LineDuel() {
        const float longBox[4] = {100.0f, 0.0f, 200.0f, 16.0f};
        h.loadSequence("LineA.osb", hitSequenceJson(longBox, 0, nullptr, 0, {"stand"}));
        h.loadSequence("LineT.osb", hitSequenceJson(nullptr, 0, kBox16, 0, {"stand"}));
        A = new cRecordingHitWork("A", log, cWork::kKindPlayer, cHitWork::kLineAttackKey, 0xe, 1);
        A->getHitParams()->setAttackTable(attacks);
        A->playPart("LineA.osb", "stand");
        A->setPosition(QorVec3(0, 50, 0));
        h.addToLayer(A.get(), 6);
        for (int i = 0; i < 2; ++i) {
            T[i] = new cRecordingHitWork(i == 0 ? "Near" : "Far", log, cWork::kKindEnemy, 2, 1, 4);
            T[i]->getHitParams()->setDefenceTable(defences);
            T[i]->playPart("LineT.osb", "stand");
            T[i]->setPosition(QorVec3(i == 0 ? 120.0f : 150.0f, 50.0f, 0.0f));
            h.addToLayer(T[i].get(), 10);
        }
    }
    // Takes the works out of the layers while the tables and the log still exist.
    ~LineDuel() { h.clearLayers(); }

    cGameHarness h;
    Log log;
    HitParam::AttackEntry attacks[1] = {{{10, 10, 10}, 0, 0, 0}};
    HitParam::DefenceEntry defences[1] = {{2, {1, 1, 1}, 0, 0, 0, 1}};
    cRecordingHitWork::SPtr A, T[2];
};

TEST(cHitWorkHits, ALineAttackHitsOnlyTheFirstTargetAlongTheLine) {
    struct Case {
        const char* name;
        float fromX, toX;
        const char* struck;  // null: none
        float entry;
    };
    // The entry is where the line first meets a box: 120 - 8 = 112 going right and 150 + 8 = 158
    // going left. A start inside a box strikes right there, at 120, and a line that ends at 100
    // does not get as far as 112.
    const Case cases[] = {
        {"rightwards: the near edge of the nearer box", 0, 300, "Near.onDamage", 112},
        {"leftwards", 300, 0, "Far.onDamage", 158},
        {"from inside a box", 120, 300, "Near.onDamage", 120},
        {"a line short of both", 0, 100, nullptr, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineDuel d;
        d.h.step(1);
        EXPECT_TRUE(d.log.empty()) << "a line attacker's contacts wait for the line";
        ASSERT_EQ(d.A->hits().lineContacts.size(), 2u);
        QorVec3 out;
        // The start has y 50 and z 3, the end y 60 and z 4, so the result shows from which end
        // each value was taken.
        d.A->hitFirstAlongLine(out, QorVec3(c.fromX, 50, 0), 3.0f, QorVec3(c.toX, 60, 0), 4.0f);
        // The gathered contacts are used up by the call, whether or not it struck something.
        EXPECT_TRUE(d.A->hits().lineContacts.empty());
        std::vector<std::string> damaged;
        for (const auto& call : d.log) {
            if (call.name.find(".onDamage") != std::string::npos) damaged.push_back(call.name);
        }
        if (c.struck == nullptr) {
            EXPECT_TRUE(damaged.empty());
            // With nothing struck the result is the end of the line, with the end's y and z.
            EXPECT_EQ(out, QorVec3(c.toX, 60, 4.0f));
            continue;
        }
        EXPECT_EQ(damaged, Names{c.struck});
        // A strike moves only x and keeps the start's y and z: on the slope from 50 to 60 the
        // point at x 112 would have a y of about 53.7, not 50.
        EXPECT_EQ(out, QorVec3(c.entry, 50, 3.0f));
        // T is told last, so the newest call is its onDamage, with the entry point as the contact.
        const auto& info = d.log.back().info;
        EXPECT_EQ(info.contactX, c.entry);
        EXPECT_EQ(info.contactY, 50.0f);
        EXPECT_EQ(info.contactZ, 3.0f);
        EXPECT_EQ(info.damage, 8.0f);
    }
}

TEST(cHitWorkHits, ALineAttackerThatDoesNotFireKeepsOnlyRecentContacts) {
    LineDuel d;
    d.h.step(50);
    // 2 targets x 2 frames = 4: older contacts are dropped, so the list does not grow over the 50
    // frames.
    EXPECT_EQ(d.A->hits().lineContacts.size(), 4u) << "two targets, this frame and the last";
    QorVec3 out;
    // Both targets are now in the list twice, and the line still stops at the near edge of Near.
    d.A->hitFirstAlongLine(out, QorVec3(0, 50, 0), 0.0f, QorVec3(300, 50, 0), 0.0f);
    EXPECT_EQ(out.x, 112.0f);
    EXPECT_TRUE(d.A->hits().lineContacts.empty());
}

TEST(cHitWorkHits, ALinePassesSomeGimmicks) {
    struct Case {
        uint32_t subKind;
        bool frozen;
        bool freezableCell;
        const char* struck;
    };
    // Sub-kinds 3, 29 and 44 let the line through to Far, though 3 stops it once frozen; sub-kind
    // 4 stops it unfrozen. For 50 the answer of freezableCellNear decides.
    const Case cases[] = {
        {3, false, false, "Far"},  {44, false, false, "Far"}, {29, false, false, "Far"},
        {3, true, false, "Near"},  {4, false, false, "Near"}, {50, false, false, "Far"},
        {50, false, true, "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subKind);
        LineDuel d;
        // Only Near becomes a gimmick. Far stays an enemy behind it, so a line that passes Near
        // still has something to strike.
        d.T[0]->reservedWord = cWork::kKindGimmick;
        d.T[0]->subKind = c.subKind;
        cWork::SPtr ice(new cWork(0, 0, 0, 0));
        if (c.frozen) d.T[0]->freezing().ice = ice.get();
        // No line here enters at this point, so a probe that was never called shows up in the
        // check below.
        QorVec3 probed(-1, -1, -1);
        d.h.links.freezableCellNear = [&](const QorVec3& p) {
            probed = p;
            return c.freezableCell;
        };
        d.h.step(1);
        QorVec3 out;
        d.A->hitFirstAlongLine(out, QorVec3(0, 50, 0), 0.0f, QorVec3(300, 50, 0), 0.0f);
        std::string struck;
        for (const auto& call : d.log) {
            if (struck.empty() && call.name.find(".onDamage") != std::string::npos) struck = call.name;
        }
        EXPECT_EQ(struck.substr(0, struck.find('.')), c.struck);
        if (c.subKind == 50) {
            EXPECT_EQ(probed, QorVec3(112, 50, 0)) << "probed at the entry point";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Score and drops

TEST(cHitWorkHits, TheDefeatScoreGoesToASaveSlot) {
    struct Case {
        bool record, slot;
        uint32_t index;
        std::vector<uint32_t> expect;
    };
    // The 500 comes from the life record and goes to a slot with an index below 32: 31 still takes
    // it, 32 does not. Without a record or without a slot nothing is added.
    const Case cases[] = {
        {true, true, 0, {500}}, {true, true, 31, {500}}, {true, true, 32, {}}, {false, true, 0, {}}, {true, false, 0, {}},
    };
    for (const Case& c : cases) {
        cGameHarness h;
        h.links.hasSlot = c.slot;
        h.links.slot.index = c.index;
        cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
        const HitParam::LifeRecord record{10, 500};
        if (c.record) work->getHitParams()->lifeRecord = &record;
        work->addDefeatScore();
        EXPECT_EQ(h.links.slot.scores, c.expect) << c.record << c.slot << c.index;
    }
}

// A work at (100, 50) facing left with its centre 8 above its position.
struct Dropper {
    Dropper() {
        work->movement().centerOffset = QorVec3(0, 8, 0);
        work->movement().directionFlags = 1;
        work->setPosition(QorVec3(100, 50, 0));
        h.addToLayer(work.get(), 10);
        h.step(1);
    }
    ~Dropper() { h.clearLayers(); }
    // The kind dropped after the next draw is set, or -1.
    int64_t drop(uint32_t draw) {
        h.links.items.clear();
        setNextGameDraw(draw);
        work->dropItem(4, 2);
        return h.links.items.empty() ? int64_t{-1} : int64_t{h.links.items.back().kind};
    }
    cGameHarness h;
    cHitWork::SPtr work{new cHitWork(0, 0, 0, 0)};
};

TEST(cHitWorkHits, ADropTablePicksTheFirstEntryWithinItsChance) {
    Dropper d;
    // The draw counts by its remainder by 100: 129 gives 29, below 30, so kind 5 drops; 130 gives
    // 30, misses that entry and falls to kind 6 with its chance of 100.
    const HitParam::DropEntry table[] = {{5, 30}, {6, 100}, {0xffffffffu, 0}};
    d.work->getHitParams()->dropTable = table;
    EXPECT_EQ(d.drop(129), 5);
    EXPECT_EQ(d.drop(130), 6);
    // A chance of 0 ends the table. The entry behind it would take any draw, yet nothing drops.
    const HitParam::DropEntry zeroChance[] = {{5, 0}, {6, 100}};
    d.work->getHitParams()->dropTable = zeroChance;
    EXPECT_EQ(d.drop(0), -1);
    // The kind 0xffffffff ends the table as well, even with a chance of 100.
    const HitParam::DropEntry ended[] = {{0xffffffffu, 100}, {6, 100}};
    d.work->getHitParams()->dropTable = ended;
    EXPECT_EQ(d.drop(0), -1);

    d.work->getHitParams()->dropTable = table;
    d.drop(0);
    ASSERT_EQ(d.h.links.items.size(), 1u);
    // Facing left turns the offset of 4 into 100 - 4 = 96. The height starts from the centre: 50 +
    // 8 + 2 = 60.
    EXPECT_EQ(d.h.links.items[0].position, QorVec3(96, 60, 0)) << "the offset mirrors with the work";
    const auto items = d.h.tasksOf(18);
    EXPECT_NE(std::find(items.begin(), items.end(), d.h.links.items[0].work), items.end());
}

TEST(cHitWorkHits, WithoutADropTableTheDifficultyDecides) {
    struct Case {
        uint32_t difficulty;
        std::vector<int64_t> kinds;  // for draws 0 to 8
    };
    const Case cases[] = {
        {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {1, {3, 3, 8, 8, -1, -1, -1, -1, -1}},
        {2, {3, 3, 4, 0, 0, 1, 8, 8, -1}},
    };
    Dropper d;
    for (const Case& c : cases) {
        d.h.links.slot.difficulty = c.difficulty;
        std::vector<int64_t> kinds;
        // Adding 16 must not change the result: 21 gives kind 1 at difficulty 2, as does the draw
        // of 5 in the next test. The draws do not repeat after 8, since 16 gives kind 3 there and
        // 24 gives nothing.
        for (uint32_t r = 0; r <= 8; ++r) kinds.push_back(d.drop(r + 16));
        EXPECT_EQ(kinds, c.kinds) << "difficulty " << c.difficulty;
    }
}

TEST(cHitWorkHits, ARecoveryItemSuitsThePlayerWhoLostMoreLife) {
    Dropper d;
    d.h.links.slot.difficulty = 2;
    d.h.links.slot.characters[0] = 2;
    d.h.links.slot.characters[1] = 4;
    // Puts player 1 first, whose character is 4. Taking player 0 by mistake would give 46 + 2 = 48
    // instead of the expected 50.
    d.h.links.lostLifeOrder = cPlayerOrder{{1, 0}, 2};
    EXPECT_EQ(d.drop(5), 1) << "one player";
    // The order counts only with a game manager and two players; before that the same draw gives
    // the plain kind 1.
    d.h.links.hasGameManager = true;
    d.h.links.players = 2;
    EXPECT_EQ(d.drop(5), 46 + 4);
    // Without a character there is no number to add to 46, so the drop falls back to the plain
    // kind 1.
    d.h.links.slot.characters[1] = cGameSlotLink::kNoCharacter;
    EXPECT_EQ(d.drop(5), 1) << "that player has no character";
}

}  // namespace
