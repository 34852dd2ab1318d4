/*
 * Checks how the shooting stage's enemies and their shells are created, fly, take hits and are
 * removed. Tests spawn them into a ShootingEnemyWorld, step its harness, and read labels, flags,
 * positions, sounds and the numbers of living enemies and items. Most hits are handed straight to
 * a work through its damage or hit handler, which tests the reaction alone; one test lets the
 * boxes meet in the regular hit pass. The reaction to such a call is checked after a further step,
 * and works to be read after their end are held by shared pointers.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <numbers>

#include <gtest/gtest.h>

#include "game/shooting/cSceneShootingPart.h"
#include "game/shooting/cShootingPlayerShell.h"
#include "tests/game/shooting/ShootingEnemyWorld.h"

namespace {

constexpr uint32_t kShotKind = 112;

// A player shot or any other attacker, as the damage names it.
cShootingWork::SPtr attacker(ShootingEnemyWorld& w, uint32_t kind, uint32_t typeWord) {
    cShootingWork::SPtr a(new cShootingWork());
    w.h.addToLayer(a.get(), 4);
    a->reservedWord = kind;
    // The word holds the shot type above the low byte and the player in the low byte: 11 * 256 + 0
    // is the shield, type 11, of player 0, and 0 * 256 + 1 is a main shot of player 1.
    a->subKind = typeWord;
    return a;
}

// Calls the target's damage handler directly, so no boxes need to overlap. from may be null, which
// stands for damage without a known source.
void hit(cHitWork& target, cHitWork* from, float damage) {
    DamageInfo info;
    info.other = from;
    info.damage = damage;
    target.onDamage(info);
}

TEST(ShootingEnemy, ResidentListNamesTheShellsAfterThePlayerShotsAndTheEnemiesByType) {
    cShootingResidentList list;
    collectShootingResidentResources(list);
    std::vector<std::string> names;
    for (const QorKEMString& n : list.sequences) names.emplace_back(n.getCStr());
    // A name that is not listed gives the size of the list, and a repeated one gives its first
    // position. The assertion below rules out 0 before the entry in front of the shell file is
    // read.
    const auto at = [&names](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_GT(at("Esh_Stg_Cmm.osb"), 0);
    EXPECT_EQ(names[at("Esh_Stg_Cmm.osb") - 1], "PshShooting.osb");
    EXPECT_EQ(at("Item01.osb"), at("Esh_Stg_Cmm.osb") + 1);
    // The enemies lie between the effect file and the set file. Repeats are kept and must match
    // too: the two ab files come twice in a row and Em_Stg_02 four times.
    const std::vector<std::string> enemies(names.begin() + at("EffCmm.osb") + 1, names.begin() + at("Set40_01.osb"));
    EXPECT_EQ(enemies, (std::vector<std::string>{
                           "Em_Stg_01_ab_01.osb", "Em_Stg_01_ab_02.osb", "Em_Stg_01_ab_01.osb", "Em_Stg_01_ab_02.osb",
                           "Em_Stg_01_c_01.osb", "Em_Stg_01_c_02.osb", "Em_Stg_01_d_01.osb", "Em_Stg_01_d_02.osb",
                           "Em_Stg_02.osb", "Em_Stg_02.osb", "Em_Stg_02.osb", "Em_Stg_02.osb", "Em_Stg_03.osb",
                           "Em_Stg_04_a_01.osb", "Em_Stg_04_a_02.osb", "Em_Stg_04_b_01.osb", "Em_Stg_04_b_02.osb",
                           "Em_Stg_04_c_01.osb", "Em_Stg_04_c_02.osb", "Em_Stg_05.osb", "Em_Stg_06.osb",
                           "Em_Stg_07_a.osb", "Em_Stg_07_b.osb", "Em_Stg_07_a.osb", "Em_Stg_07_b.osb",
                           "Em_Stg_07_a.osb", "Em_Stg_07_b.osb", "Em_Stg_08_a.osb", "Em_Stg_08_b.osb",
                           "Em_Stg_09.osb", "Em_Stg_10.osb", "Em_Stg_11.osb", "Em_Stg_12.osb", "Set12_01.osb",
                           "Bs_Stg.osb"}));
}

TEST(ShootingEnemy, LifeFromTheSheetStaysWithinOneAnd9999) {
    struct Case {
        float entry;
        int32_t type;
        float life;
    };
    // Type 5 is a block, which reads no entry.
    const Case cases[] = {{0.5f, 1, 1.0f}, {20000.0f, 1, 9999.0f}, {3.0f, 1, 3.0f}, {0.5f, 5, 1.0f}};
    for (const Case& c : cases) {
        ShootingEnemyWorld w;
        setShootingSheetFloat(kShootingSheetEnemyLife, "斜めに画面を横断するザコA", c.entry);
        cShootingEnemy* e = w.spawn(c.type, QorVec3());
        w.h.step(1);
        EXPECT_EQ(e->getHitParams()->life, c.life) << c.entry << " " << c.type;
        EXPECT_EQ(e->getHitParams()->lifeRecord->maxLife, c.life);
        EXPECT_EQ(e->getHitParams()->lifeRecord->score, 0u);
    }
}

TEST(ShootingEnemy, CatalogueSpawnsNothingOutsideItsTypesAndCountsTheLiving) {
    ShootingEnemyWorld w;
    for (int32_t type : {0, 25, -1}) {
        cShootingEnemyCreateParam p;
        p.type = type;
        EXPECT_EQ(createShootingEnemy(p), nullptr) << type;
    }
    EXPECT_EQ(w.param().liveEnemies, 0);
    cShootingEnemy* a = w.spawn(1, QorVec3());
    w.spawn(10, QorVec3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(w.param().liveEnemies, 2);
    EXPECT_EQ(a->getWorkKind(), 113u);
    EXPECT_EQ(a->subKind, 1u);
    w.h.step(1);
    hit(*a, nullptr, 10.0f);
    w.h.step(1);
    w.kept.erase(w.kept.begin());
    EXPECT_EQ(w.param().liveEnemies, 1);
}

TEST(ShootingEnemy, RemovedOnceItCameInAndLeftOrAfterItsTimeLimit) {
    ShootingEnemyWorld w;
    // Straight down through the screen at 2 a frame, from 12 above the top edge.
    cShootingEnemy* through = w.spawn(1, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f));
    // A block that drifts nowhere just above the screen, and one without a time limit.
    cShootingEnemy* outside = w.spawn(5, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(0.0f, 1.0f, 0.0f));
    cShootingEnemy* forever = w.spawn(5, QorVec3(0.5f, 1.0f, 0.0f), QorVec3(0.5f, 1.0f, 0.0f));
    w.h.step(1);
    cShootingEnemy::AutoRemoveParams unlimited;
    unlimited.time = 0.0f;
    unlimited.width = unlimited.height = 16.0f;
    forever->startAutoRemove(unlimited);
    int removedAt = -1;
    for (int frame = 2; frame <= 1000 && removedAt < 0; ++frame) {
        // The position is read before the step, since the enemy may be gone after it. With a half
        // height of 12 the box is outside once the centre is 132 from the middle, and the reading
        // can lag by one move of 2, hence 120 - 2. The whole way of 264 units takes about 132
        // frames.
        const float before = through->getPosition().y;
        w.h.step(1);
        if (!w.alive(through)) {
            removedAt = frame;
            // Its full box had just left the screen.
            EXPECT_GE(std::fabs(before) - 12.0f, 120.0f - 2.0f) << before;
        }
    }
    EXPECT_GT(removedAt, 100);
    EXPECT_LT(removedAt, 200);
    // Brings the total to 898 frames however long the loop ran. The drifting block is still there
    // then and gone three frames later, which puts its time limit at about 900; the one with a
    // time of 0 outlasts it.
    w.h.step(898 - static_cast<int>(w.h.framesStepped()));
    EXPECT_TRUE(w.alive(outside));
    w.h.step(3);
    EXPECT_FALSE(w.alive(outside));
    w.h.step(200);
    EXPECT_TRUE(w.alive(forever));
}

TEST(ShootingEnemy, ItemCarrierLeavesItsItemOnceForTheShipThatShotIt) {
    struct Case {
        uint32_t kind;
        uint32_t typeWord;
        int32_t items;
        uint32_t player;
    };
    const Case cases[] = {
        {kShotKind, 0 * 256 + 1, 1, 1},   // a main shot of player 1
        {kShotKind, 11 * 256 + 0, 1, 0},  // the shield of player 0
        {111, 1, 1, 1},                   // the ship itself
        {0, 1, 0, 0},                     // the bat option
        {kShotKind, 2, 0, 0},             // no player
    };
    for (const Case& c : cases) {
        ShootingEnemyWorld w;
        cShootingEnemy* e = w.spawn(1, QorVec3(0.25f, 0.0f, 0.0f), QorVec3(0.25f, 0.0f, 0.0f), 5);
        w.h.step(1);
        cShootingWork::SPtr from = attacker(w, c.kind, c.typeWord);
        hit(*e, from.get(), 1.0f);
        hit(*e, from.get(), 1.0f);  // a second lethal hit in the same frame
        w.h.step(1);
        // The item goes to the player in the low byte of the attacker's word. A shot whose word is
        // 2 names no valid player, so it kills the enemy without leaving an item, and so does the
        // attacker of kind 0.
        ASSERT_EQ(static_cast<int32_t>(w.items().size()), c.items) << c.kind << " " << c.typeWord;
        if (c.items > 0) {
            EXPECT_EQ(w.items()[0]->param().kind, 5u);
            EXPECT_EQ(w.items()[0]->param().playerIndex, c.player);
        }
        EXPECT_FALSE(w.alive(e));
        from->requestEnd();
    }
    // Removed rather than killed: nothing.
    ShootingEnemyWorld w;
    w.spawn(1, QorVec3(0.0f, 1.0f, 0.0f), QorVec3(0.0f, 1.0f, 0.0f), 5);
    w.h.step(905);
    w.kept.clear();
    EXPECT_EQ(w.param().liveEnemies, 0);
    EXPECT_TRUE(w.items().empty());
}

// Declared ahead because the hit pass test uses it before its definition. The default for sound
// stands here, and C++ does not let the later definition repeat it.
cShootingEnemyShell* fire(int32_t kind, QorVec3 at, QorVec3 direction, float speed, bool sound = true);

// A ship's body for the shells to hit: own group 1 with a damage box, counting its damage.
class ShipBody : public cShootingWork {
public:
    ShipBody() {
        // Kind 111 marks the body as a ship, and the group, damage key and standard callback let
        // the hit pass treat it as a target. Map movement is switched off, so terrain plays no
        // part.
        reservedWord = 111;
        hits().ownGroupBits = 1;
        hits().params->damageKey = 1;
        hits().params->callback = &cHitWork::standardHitCallback;
        hits().flags = kHitActive | kHitDamage;
        movement().flags &= ~kMoveMap;
    }
    void onDamage(DamageInfo& info) override { damage += info.damage; }
    float damage = 0.0f;
};

TEST(ShootingEnemy, ShotsAndShellsMeetTheirTargetsThroughTheHitPass) {
    ShootingEnemyWorld w;
    cShootingEnemy* craft = w.spawn(1, QorVec3(0.0f, 0.5f, 0.0f), QorVec3(0.0f, 0.5f, 0.0f));
    w.h.step(1);
    cShootingPlayerShellCreateParam shot;
    shot.kind = 0;
    shot.position = QorVec3(0.0f, -60.0f, 0.0f);
    cShootingPlayerShell::create(shot);
    bool burst = false;
    for (int f = 0; f < 40 && w.alive(craft); ++f) w.h.step(1);
    for (cShootingEffect* e : w.tasksOf<cShootingEffect>(8)) burst = burst || std::string(e->param().label.getCStr()) == "bomb_S";
    EXPECT_FALSE(w.alive(craft));
    EXPECT_TRUE(burst);

    w.h.loadSequence("Ship.osb", R"({"cells": [{"size": [16, 16], "damage": [[-8, -8, 16, 16, 0]]}],
                                    "labels": {"stay": {"length": 600, "nodes": {"body": {"cell": 0}}}}})");
    QorTSharedPointer<ShipBody> ship(new ShipBody());
    w.h.addToLayer(ship.get(), 3);
    ship->setPosition(QorVec3(50.0f, -80.0f, 0.0f));
    ship->createObjSeq("Ship.osb", 15, 0);
    ship->playObjSeq(hashName("stay"), 0);
    ship->attachHitParamsToObjSeq(0);
    cShootingEnemyShell::SPtr shell(fire(0, QorVec3(50.0f, 0.0f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f), 4.0f));
    for (int f = 0; f < 40 && w.alive(shell.get()); ++f) w.h.step(1);
    EXPECT_FALSE(w.alive(shell.get()));
    EXPECT_EQ(ship->damage, 1.0f);
    // The shell still shows its flying label, so a hit ends it without the end animation. The
    // ship's box reaches up to -72, and a shell stopped by it cannot have come down to the ship's
    // centre at -80.
    EXPECT_EQ(shell->getObjSeqLabel(0), hashName("8_shell"));
    EXPECT_GT(shell->getPosition().y, -80.0f);
}

// ---------------------------------------------------------------------------------------------
// Shells

cShootingEnemyShell* fire(int32_t kind, QorVec3 at, QorVec3 direction, float speed, bool sound) {
    cShootingEnemyShell::cCreateParams p;
    p.kind = kind;
    p.position = at;
    p.direction = direction;
    p.speed = speed;
    p.spawnSound = sound;
    return p.create();
}

TEST(ShootingEnemyShell, ShapesBoxesLabelsAndLaunchSounds) {
    struct Case {
        int32_t kind;
        bool spawnSound;
        float w, h;
        const char* label;
        uint32_t cue;  // 0: silent
    };
    // Some rows break the plain pattern: kind 3 is silent though the sound is asked for, kind 4
    // sounds though it is not, and kind 9 takes its shape, label and sound from kind 0.
    const Case cases[] = {
        {0, true, 8, 8, "8_shell", 0xAAD0880Eu},    {0, false, 8, 8, "8_shell", 0},
        {1, true, 24, 24, "24_shell", 0xEDBE640Au}, {1, false, 24, 24, "24_shell", 0},
        {3, true, 8, 8, "bone_shell", 0},           {4, false, 16, 32, "16_32_shell", 0x1CF8D480u},
        {9, true, 8, 8, "8_shell", 0xAAD0880Eu},
    };
    for (const Case& c : cases) {
        ShootingEnemyWorld w;
        cShootingEnemyShell::SPtr s(fire(c.kind, QorVec3(), QorVec3(0.0f, -1.0f, 0.0f), 1.0f, c.spawnSound));
        w.h.step(1);
        EXPECT_EQ(s->movement().body.width, c.w) << c.kind;
        EXPECT_EQ(s->movement().body.height, c.h) << c.kind;
        EXPECT_EQ(s->movement().body.skipMask, 0x20000u);
        EXPECT_EQ(s->getObjSeqLabel(0), hashName(c.label)) << c.kind;
        EXPECT_EQ(s->getWorkKind(), 114u);
        EXPECT_EQ(w.h.links.sounds.size(), c.cue != 0 ? 1u : 0u) << c.kind << " " << c.spawnSound;
        if (c.cue != 0 && !w.h.links.sounds.empty()) { EXPECT_EQ(w.h.links.sounds[0].cue, c.cue); }
        EXPECT_EQ((s->hits().flags & cHitWork::kHitDamage) != 0, c.kind == 1) << c.kind;
    }
}

TEST(ShootingEnemyShell, FliesAtLeastOneAPixelAFrameAndStraightDownWithoutADirection) {
    ShootingEnemyWorld w;
    cShootingEnemyShell::SPtr slow(fire(0, QorVec3(-50.0f, 0.0f, 0.0f), QorVec3(), 0.25f));
    cShootingEnemyShell::SPtr aimed(fire(0, QorVec3(50.0f, 0.0f, 0.0f), QorVec3(0.6f, 0.8f, 0.0f), 5.0f));
    // Two steps bring the shells into flight before the ten measured frames. The speed 0.25 is
    // raised to 1, which makes 10 units, and the zero direction becomes straight down. The aimed
    // shell moves 5 * (0.6, 0.8) = (3, 4) a frame, so 30 and 40 in all.
    w.h.step(2);
    const QorVec3 a = slow->getPosition(), b = aimed->getPosition();
    w.h.step(10);
    EXPECT_FLOAT_EQ(slow->getPosition().y - a.y, -10.0f);
    EXPECT_FLOAT_EQ(slow->getPosition().x, a.x);
    EXPECT_NEAR(aimed->getPosition().x - b.x, 30.0f, 1e-3f);
    EXPECT_NEAR(aimed->getPosition().y - b.y, 40.0f, 1e-3f);
}

TEST(ShootingEnemyShell, LargeShellBreaksAfterFifteenPowerWithItsSoundAndEndAnimation) {
    ShootingEnemyWorld w;
    cShootingEnemyShell::SPtr s(fire(1, QorVec3(), QorVec3(0.0f, -1.0f, 0.0f), 1.0f, false));
    w.h.step(1);
    hit(*s, nullptr, 14.0f);
    w.h.step(1);
    EXPECT_TRUE(w.alive(s.get()));
    EXPECT_EQ(w.soundCount(0xAC3307B0u), 0u);
    hit(*s, nullptr, 1.0f);
    w.h.step(1);
    EXPECT_EQ(w.soundCount(0xAC3307B0u), 1u);
    EXPECT_EQ(s->getObjSeqLabel(0), hashName("24_shell_end"));
    // Hits are off as soon as the end animation starts, so the broken shell no longer takes part
    // in the hit pass during the frames in which it is still shown.
    EXPECT_EQ(s->hits().flags & cHitWork::kHitActive, 0);
    // No spark and no explosion.
    EXPECT_TRUE(w.tasksOf<cShootingEffect>(8).empty());
    w.h.step(14);
    EXPECT_FALSE(w.alive(s.get()));
}

TEST(ShootingEnemyShell, EndsAloneOnAHitWithItsAnimationOnAWipeAndWithoutOffScreen) {
    ShootingEnemyWorld w;
    cShootingEnemyShell::SPtr struck(fire(0, QorVec3(0.0f, 0.0f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f), 1.0f));
    cShootingEnemyShell::SPtr wiped(fire(4, QorVec3(40.0f, 0.0f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f), 1.0f));
    cShootingEnemyShell::SPtr leaving(fire(0, QorVec3(0.0f, -112.0f, 0.0f), QorVec3(0.0f, -1.0f, 0.0f), 8.0f));
    w.h.step(1);
    AttackInfo info;
    struck->onHitTarget(info);
    w.h.step(1);
    EXPECT_FALSE(w.alive(struck.get()));
    EXPECT_EQ(struck->getObjSeqLabel(0), hashName("8_shell"));
    w.h.step(3);
    EXPECT_FALSE(w.alive(leaving.get()));
    EXPECT_EQ(leaving->getObjSeqLabel(0), hashName("8_shell"));
    EXPECT_TRUE(w.alive(wiped.get()));
    w.wiper->on = true;
    w.h.step(1);
    EXPECT_EQ(wiped->getObjSeqLabel(0), hashName("16_32_shell_end"));
    w.h.step(13);
    EXPECT_FALSE(w.alive(wiped.get()));
}

TEST(ShootingEnemyShell, EndsWithItsAnimationAtAWallUnlessItIgnoresWalls) {
    ShootingEnemyWorld w;
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows = {std::string(16, ' '), std::string(16, ' '), std::string(16, ' '), std::string(16, ' '),
                std::string(16, '#')};
    w.h.loadMap(map);
    // A tall shell: the 8 by 8 shapes have no map probes.
    cShootingEnemyShell::cCreateParams p;
    p.kind = 4;
    p.position = QorVec3(40.0f, 60.0f, 0.0f);
    p.speed = 4.0f;
    cShootingEnemyShell::SPtr walled(p.create());
    p.position.x = 120.0f;
    p.ignoreWalls = true;
    cShootingEnemyShell::SPtr through(p.create());
    // Both shells start at 60 and can fall 48 units in 12 frames, to about 12. The first meets the
    // solid bottom row and switches to its end animation; the other ignores it and is below 16
    // with its flying label.
    w.h.step(12);
    EXPECT_EQ(walled->getObjSeqLabel(0), hashName("16_32_shell_end"));
    EXPECT_EQ(through->getObjSeqLabel(0), hashName("16_32_shell"));
    EXPECT_LT(through->getPosition().y, 16.0f);
}

// A chain fired straight up from below the centre at 2 a frame.
struct ChainShells {
    cShootingEnemyShell::SPtr head, middle, tail;
    explicit ChainShells(QorVec3 at = QorVec3(0.0f, -100.0f, 0.0f)) {
        cShootingEnemyShell::cCreateParams p;
        p.kind = 2;
        p.position = at;
        p.direction = QorVec3(0.0f, 1.0f, 0.0f);
        p.speed = 2.0f;
        // One create call makes the whole chain, and the other two shells are reached through the
        // follower links. All three are held, so a test can end one and still read the others.
        head = p.create();
        middle = head->local().follower.get();
        tail = middle->local().follower.get();
    }
};

TEST(ShootingEnemyShell, ChainKeepsItsGapsStopsLevelWithAShipAndTurnsTowardsIt) {
    ShootingEnemyWorld w;
    w.shipAt(0, QorVec3(100.0f, 0.0f, 0.0f));
    ChainShells c;
    // The ship stands 100 to the side, beyond the speed + 4 = 6 that counts as level, so the chain
    // flies straight on. The gaps are 8 and then 6, and the three shells share one launch sound.
    w.h.step(20);
    EXPECT_EQ(c.head->getObjSeqLabel(0), hashName("chain_shell1"));
    EXPECT_EQ(c.middle->getObjSeqLabel(0), hashName("chain_shell2"));
    EXPECT_EQ(c.tail->getObjSeqLabel(0), hashName("chain_shell3"));
    EXPECT_EQ(c.tail->movement().body.width, 8.0f);
    EXPECT_NEAR(c.head->getPosition().y - c.middle->getPosition().y, 8.0f, 0.01f);
    EXPECT_NEAR(c.middle->getPosition().y - c.tail->getPosition().y, 6.0f, 0.01f);
    EXPECT_EQ(w.soundCount(0xADE3F2C5u), 1u);
    // Level with a ship: |dx| <= speed + 4. The ship moves beside it.
    w.param().players[0].position = QorVec3(5.0f, 50.0f, 0.0f);
    int still = 0;
    QorVec3 stopped = c.head->getPosition();
    // The loop ends with the first step that raises the head again, so still counts one unbroken
    // stop. The ship is now 5 beside the path, within the 6, and the stop must begin in the very
    // first step: if the head moved there, the count would be 0.
    for (int f = 0; f < 40 && c.head->getPosition().y <= stopped.y; ++f) {
        stopped = c.head->getPosition();
        w.h.step(1);
        still += c.head->getPosition().y == stopped.y ? 1 : 0;
    }
    // The stop of "EM18": 20 frames.
    EXPECT_EQ(still, 20);
    w.h.step(10);
    // The ship lay above: it goes on up.
    EXPECT_GT(c.head->getPosition().y, stopped.y + 10.0f);
    EXPECT_EQ(c.head->getPosition().x, stopped.x);

    // From above a ship below it turns it down.
    ShootingEnemyWorld below;
    below.shipAt(0, QorVec3(1.0f, -90.0f, 0.0f));
    ChainShells d(QorVec3(0.0f, 0.0f, 0.0f));
    // A sideways distance of 1 stops this chain at once. About 20 of the 40 frames go on the stop,
    // and the rest, at 2 a frame, take it well below -10.
    below.h.step(40);
    EXPECT_LT(d.head->getPosition().y, -10.0f);
}

TEST(ShootingEnemyShell, ChainTailFliesOnWhenTheMiddleEndsAndTheShieldBreaksAll) {
    {
        ShootingEnemyWorld w;
        ChainShells c;
        w.h.step(10);
        AttackInfo info;
        c.middle->onHitTarget(info);
        w.h.step(1);
        EXPECT_FALSE(w.alive(c.middle.get()));
        // The test's own reference goes as well, and one more step passes before the positions are
        // noted, so the tail is already without the shell ahead of it. Ten frames at 2 then give
        // 20 for tail and head alike, and the tail keeps its x.
        c.middle = cShootingEnemyShell::SPtr();
        w.h.step(1);
        const QorVec3 tail = c.tail->getPosition(), head = c.head->getPosition();
        w.h.step(10);
        EXPECT_NEAR(c.tail->getPosition().y - tail.y, 20.0f, 0.5f);
        EXPECT_NEAR(c.tail->getPosition().x, tail.x, 0.01f);
        EXPECT_NEAR(c.head->getPosition().y - head.y, 20.0f, 0.01f);
    }
    {
        ShootingEnemyWorld w;
        ChainShells c;
        w.h.step(10);
        // Type 11 in the attacker's word marks the shield. Meeting it with the middle shell gives
        // all three the hit and end animation flags by the next step, whereas the hit without an
        // attacker above ended the middle one alone. The comparison is exact, so no other flag may
        // be set.
        cShootingWork::SPtr shield = attacker(w, kShotKind, 11 * 256);
        AttackInfo info;
        info.other = shield.get();
        c.middle->onHitTarget(info);
        w.h.step(1);
        for (auto* s : {c.head.get(), c.middle.get(), c.tail.get()}) {
            EXPECT_EQ(s->local().flags, cShootingEnemyShell::kFlagHit | cShootingEnemyShell::kFlagEndAnim);
        }
        EXPECT_EQ(c.head->getObjSeqLabel(0), hashName("chain_shell1_end"));
        EXPECT_EQ(c.tail->getObjSeqLabel(0), hashName("chain_shell3_end"));
        shield->requestEnd();
    }
}

} // namespace
