// The enemy base: waking in the camera's area, the work group, the death path with its sparks,
// the guard rule, spikes, the placement rule, the standard shells and the sweep of
// endWorksOnScreen.
#include "game/framework/work/cEmWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/work/cEshWork.h"
#include "game/framework/links/cShellLinks.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/framework/links/cWorkLinks.h"
#include "tests/game/framework/work/cRecordingHitWork.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EffVFX::cEffVfxCmm;

// An enemy that counts what it is told.
class cTestEnemy : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cTestEnemy>;
    explicit cTestEnemy(bool stopWait = false, uint32_t label = 0) : cEmWork(0, 0, 0, 0, label) {
        // Runs before the first frame, when the wait for the camera has not yet taken a step.
        // Stopping it this early cancels it without onStartAction.
        if (stopWait) stopCoroutines(kGroupAction);
    }
    void onStartAction() override { ++started; }
    void onDead() override { ++dead; }
    void onDeadFrozen() override {
        ++deadFrozen;
        // The base's frozen death goes on to onDead, so one frozen death raises both counters.
        cEmWork::onDeadFrozen();
    }
    int started = 0;
    int dead = 0;
    int deadFrozen = 0;
};

// An enemy whose action starts as real enemies' do: a new coroutine in the action group.
class cActingEnemy : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cActingEnemy>;
    cActingEnemy() : cEmWork(0, 0, 0, 0, 0) {}
    void onStartAction() override {
        // The stop has to come before the start: both use the same group, and the other way round
        // the new coroutine would be stopped at once.
        stopCoroutines(kGroupAction);
        startCo<&cActingEnemy::coAct>(this, kGroupAction);
    }
    QorCo coAct(QorTask::QorCoArgs&) {
        for (;;) {
            ++acted;
            co_await qorNextFrame();
        }
        co_return;
    }
    int acted = 0;
};

// Values copied out of an effect, so that they can be checked after the effect itself is gone.
struct Spark {
    int32_t index;
    QorVec3 position;
    uint32_t direction;
    int32_t renderPass;
};

// The common effects that wait in layer 16 for their first step.
std::vector<Spark> sparksOf(cGameHarness& h) {
    std::vector<Spark> out;
    for (QorTaskNode* task : h.tasksOf(16)) {
        // Other kinds of task in the layer are passed over by the cast. The render pass is read
        // from createWord2.
        if (auto* e = dynamic_cast<cEffVfxCmm*>(task))
            out.push_back({e->index(), e->getPosition(), e->movement().directionFlags, e->createWord2});
    }
    return out;
}

// Area 0 from x 0 to 64, area 1 from 64 to 128.
void loadTwoAreas(cGameHarness& h) {
    cTextMap map;
    map.blockChips = 4;
    // Eight chips across in blocks of four make two blocks side by side, one for each area. An
    // area of 64 units therefore has chips of 16.
    map.rows.assign(4, std::string(8, ' '));
    map.areas = {{0, 1}};
    h.loadMap(map);
}

// Builds an enemy at (100, 50) whose centre is 8 higher, at (100, 58). The record gives the
// maximum life and may be null; life is what the enemy has now and is set apart from it. Only the
// record's address is kept, so the caller's record has to outlive its use.
cTestEnemy::SPtr makeEnemy(cGameHarness& h, const HitParam::LifeRecord* record, float life) {
    cTestEnemy::SPtr enemy(new cTestEnemy);
    enemy->setPosition(QorVec3(100, 50, 0));
    enemy->movement().body.width = 16.0f;
    enemy->movement().body.height = 16.0f;
    enemy->movement().centerOffset = QorVec3(0, 8, 0);
    enemy->getHitParams()->lifeRecord = record;
    enemy->getHitParams()->life = life;
    h.addToLayer(enemy.get(), 10);
    return enemy;
}

DamageInfo damageOf(float damage) {
    DamageInfo info;
    // The contact (92, 56) differs from the enemy's centre (100, 58), so a test can tell at which
    // of the two a spark was placed.
    info.damage = damage;
    info.contactX = 92.0f;
    info.contactY = 56.0f;
    info.side = 1;
    return info;
}

TEST(cEmWork, AnEnemyIsAnEnemyInTheHitPassAndJoinsItsGroupInItsFirstFrame) {
    cGameHarness h;
    cTestEnemy::SPtr enemy = makeEnemy(h, nullptr, 0.0f);
    cTestEnemy::SPtr labelled(new cTestEnemy(false, hashName("LAYER_A")));
    EXPECT_EQ(enemy->getWorkKind(), 1u);
    EXPECT_EQ(enemy->getGroupLabel(), hashName("EMWORK_DEFAULT"));
    EXPECT_EQ(labelled->getGroupLabel(), hashName("LAYER_A"));
    EXPECT_EQ(enemy->hits().attackMask, 1u);
    EXPECT_EQ(enemy->hits().ownGroupBits, 4u);
    EXPECT_EQ(enemy->getHitParams()->attackKey, 2u);
    EXPECT_EQ(enemy->getHitParams()->damageKey, 2u);
    EXPECT_TRUE(enemy->getHitParams()->callback);
    EXPECT_EQ(enemy->hits().flags & 7u, 7u);
    EXPECT_EQ(enemy->getHitEffectIndex(), 0);
    EXPECT_EQ(enemy->getDeathEffectIndex(), 2);

    Work::cWorkGroup* group = Work::getWorkGroup(Work::cWorkGroup::kEnemies);
    // Being in a layer is not enough: the enemy enters the group during its first step. The three
    // later frames must not enter it again. The labelled enemy is in no layer and so is not
    // counted.
    EXPECT_EQ(group->size(), 0u);
    h.step();
    EXPECT_EQ(group->size(), 1u);
    h.step(3);
    EXPECT_EQ(group->size(), 1u);
}

TEST(cEmWork, AnEnemyWakesWhenTheCameraReachesTheAreaOfItsHome) {
    cGameHarness h;
    loadTwoAreas(h);
    h.links.hasScene = true;
    h.setCamera(QorVec3(10, 10, 0));
    cTestEnemy::SPtr enemy(new cTestEnemy);
    // Only the home lies in area 1; the enemy's own position is left alone. It is therefore the
    // home that is compared with the camera's area.
    enemy->homePosition = QorVec3(100, 10, 0);
    h.addToLayer(enemy.get(), 10);
    h.step(10);
    EXPECT_EQ(enemy->started, 0);
    // x 70 is past the border at 64, so the camera is now in the home's area and one step is
    // enough. Five more frames must not start the action again.
    h.setCamera(QorVec3(70, 10, 0));
    h.step();
    EXPECT_EQ(enemy->started, 1);
    h.step(5);
    EXPECT_EQ(enemy->started, 1);
}

TEST(cEmWork, WithoutAScrollMapAnEnemyStartsInItsFirstFrame) {
    cGameHarness h;
    cTestEnemy::SPtr enemy(new cTestEnemy);
    // This one stops its wait in the constructor, and the checks below show that it does not start
    // at all.
    cTestEnemy::SPtr stopped(new cTestEnemy(true));
    h.addToLayer(enemy.get(), 10);
    h.addToLayer(stopped.get(), 10);
    EXPECT_EQ(enemy->started, 0);
    h.step();
    EXPECT_EQ(enemy->started, 1);
    h.step(3);
    EXPECT_EQ(enemy->started, 1);
    // A derived constructor that stopped the wait cancelled it silently.
    EXPECT_EQ(stopped->started, 0);

    cActingEnemy::SPtr acting(new cActingEnemy);
    h.addToLayer(acting.get(), 10);
    h.step(4);
    // Three of the four frames are asked for, which leaves one for the wait to hand over to the
    // action.
    EXPECT_GE(acting->acted, 3);
}

TEST(cEmWork, StoppingTheWaitAfterItsFirstStepStartsTheAction) {
    cGameHarness h;
    loadTwoAreas(h);
    cTestEnemy::SPtr enemy(new cTestEnemy);
    enemy->homePosition = QorVec3(100, 10, 0);
    h.addToLayer(enemy.get(), 10);
    h.step(2);
    EXPECT_EQ(enemy->started, 0);
    // The same call in a constructor cancels silently, but once the wait has taken a step,
    // stopping it calls onStartAction at once, without another frame. Stopping the action group of
    // an enemy that is still waiting therefore wakes it.
    enemy->stopCoroutines(cWork::kGroupAction);
    EXPECT_EQ(enemy->started, 1);
}

TEST(cEmWork, EndWorksOnScreenEndsTheEnemiesOfTheCamerasAreaAndKeepsTheOthers) {
    cGameHarness h;
    loadTwoAreas(h);
    cTestEnemy::SPtr here(new cTestEnemy), there(new cTestEnemy);
    // The two enemies differ only in their homes, so the sweep goes by the area of the home and
    // not by where an enemy stands.
    here->homePosition = QorVec3(10, 10, 0);
    there->homePosition = QorVec3(100, 10, 0);
    h.addToLayer(here.get(), 10);
    h.addToLayer(there.get(), 10);
    cWork::SPtr other(new cWork(0, 0, 0, 0));
    h.addToLayer(other.get(), 10);
    h.step();
    // A plain work put into the enemies' group has no home to compare. The sweep has to leave it
    // alone and not treat it as an enemy.
    Work::getWorkGroup(Work::cWorkGroup::kEnemies)->add(other.get());
    endWorksOnScreen();
    EXPECT_TRUE(here->endRequested != 0);
    EXPECT_FALSE(there->endRequested != 0);
    EXPECT_FALSE(other->endRequested != 0);
}

TEST(cEmWork, TheDeathPath) {
    const HitParam::LifeRecord record{20.0f, 0};
    struct Case {
        const char* name;
        bool withRecord;
        float damage;
        uint8_t mapHazard;
        QorVec3 at;
        float life;
        int dead;
        int32_t spark;  // -1: none
    };
    // Life starts at 10 with a maximum of 20. Damage 4 leaves 6 and damage 25 stops at 0. Healing
    // by 15 would make 25: the record caps it at 20, and without a record 25 stands. Spark 2 marks
    // a death and spark 0 a hit, healing included. Just one case shows none: a death by a map
    // hazard off the screen, while a death by an attack at the same place does show its spark.
    const Case cases[] = {
        {"exactly to 0 kills", true, 10.0f, 0, {100, 50, 0}, 0.0f, 1, 2},
        {"more clamps at 0", true, 25.0f, 0, {100, 50, 0}, 0.0f, 1, 2},
        {"a hit", true, 4.0f, 0, {100, 50, 0}, 6.0f, 0, 0},
        {"healing stops at the maximum", true, -15.0f, 0, {100, 50, 0}, 20.0f, 0, 0},
        {"healing without a record", false, -15.0f, 0, {100, 50, 0}, 25.0f, 0, 0},
        {"a map hazard on screen", true, 10.0f, 1, {100, 50, 0}, 0.0f, 1, 2},
        {"a map hazard off screen", true, 10.0f, 1, {400, 50, 0}, 0.0f, 1, -1},
        {"a hit off screen", true, 10.0f, 0, {400, 50, 0}, 0.0f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so that sparks of the case before are not counted.
        cGameHarness h;
        cTestEnemy::SPtr enemy = makeEnemy(h, c.withRecord ? &record : nullptr, 10.0f);
        enemy->setPosition(c.at);
        enemy->movement().directionFlags = 1;
        DamageInfo info = damageOf(c.damage);
        info.mapHazard = c.mapHazard;
        enemy->onDamage(info);
        EXPECT_EQ(enemy->getHitParams()->life, c.life);
        EXPECT_EQ(enemy->dead, c.dead);
        const std::vector<Spark> sparks = sparksOf(h);
        ASSERT_EQ(sparks.size(), c.spark < 0 ? 0u : 1u);
        if (c.spark < 0) continue;
        EXPECT_EQ(sparks[0].index, c.spark);
        EXPECT_EQ(sparks[0].renderPass, 20);
        if (c.dead != 0) {  // at the centre, facing as the enemy does
            EXPECT_EQ(sparks[0].position.x, c.at.x);
            // The 8 is the centre offset that makeEnemy sets.
            EXPECT_EQ(sparks[0].position.y, c.at.y + 8.0f);
            EXPECT_EQ(sparks[0].direction, 1u);
        } else {  // at the contact, the side as direction
            EXPECT_EQ(sparks[0].position.x, 92.0f);
            EXPECT_EQ(sparks[0].position.y, 56.0f);
            EXPECT_EQ(sparks[0].direction, 1u);
        }
        // Hit and death sparks can both be found on the enemy under the damage label.
        EXPECT_EQ(enemy->findCommonEffect(cEmWork::damageEffectLabel()) != nullptr, true);
    }
}

TEST(cEmWork, APlayersAttackReachesTheEnemyThroughTheHitPass) {
    cGameHarness h;
    const float box[4] = {0.0f, 0.0f, 16.0f, 16.0f};
    // The box is passed in the attack place here and in the damage place on the next line, so just
    // one of the two works can hurt the other.
    h.loadSequence("Attacker.osb", hitSequenceJson(box, 0, nullptr, 0, {"stand"}));
    h.loadSequence("Enemy.osb", hitSequenceJson(nullptr, 0, box, 0, {"stand"}));
    const HitParam::LifeRecord record{20.0f, 0};
    cTestEnemy::SPtr enemy = makeEnemy(h, &record, 10.0f);
    enemy->createObjSeq("Enemy.osb", 10, 0);
    // The part has to exist before the hit parameters can be attached to it, so this follows
    // createObjSeq.
    enemy->attachHitParamsToObjSeq(0);
    enemy->playObjSeq(hashName("stand"), 0);
    cRecordingHitWork::Log log;
    const HitParam::AttackEntry attacks[1] = {{{4.0f, 4.0f, 4.0f}, 0, 0, 0.0f}};
    cRecordingHitWork::SPtr player(new cRecordingHitWork("P", log, cWork::kKindPlayer, 1, 0xe, 1));
    player->getHitParams()->setAttackTable(attacks);
    player->playPart("Attacker.osb", "stand");
    // The player stands 4 to the left of the enemy and the boxes are 16 wide, so they overlap from
    // the start.
    player->setPosition(QorVec3(96, 50, 0));
    h.addToLayer(player.get(), 6);
    h.step(2);
    // One hit of 4 from a life of 10. The overlap lasts for both frames, yet the attack counts
    // once.
    EXPECT_EQ(enemy->getHitParams()->life, 6.0f);
    std::vector<Spark> sparks = sparksOf(h);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0].index, 0);
    // h was declared first and so is destroyed last. Emptying the layers here takes the works out
    // while record, log and attacks still exist.
    h.clearLayers();
}

TEST(cEmWork, SomeHitsShowNoSpark) {
    const HitParam::LifeRecord record{20.0f, 0};
    cGameHarness h;
    cTestEnemy::SPtr enemy = makeEnemy(h, &record, 10.0f);
    cRecordingHitWork::Log log;
    cRecordingHitWork::SPtr silent(new cRecordingHitWork("S", log, cWork::kKindPlayerShell, 1, 0xe, 1));
    // The spark depends on this value of a player's shell: 34 shows none, 33 below does.
    silent->createWord1 = 34;
    cRecordingHitWork::SPtr loud(new cRecordingHitWork("L", log, cWork::kKindPlayerShell, 1, 0xe, 1));
    loud->createWord1 = 33;

    DamageInfo freeze = damageOf(1.0f);
    freeze.attackKind = 4;
    enemy->onDamage(freeze);
    DamageInfo fromSilent = damageOf(1.0f);
    fromSilent.other = silent.get();
    enemy->onDamage(fromSilent);
    // Neither the attack of kind 4 nor the shell with 34 has made a spark, though both have taken
    // life.
    EXPECT_TRUE(sparksOf(h).empty());
    DamageInfo fromLoud = damageOf(1.0f);
    fromLoud.other = loud.get();
    enemy->onDamage(fromLoud);
    // Map spikes have no attacker: the shell test does not read one.
    DamageInfo spike = damageOf(1.0f);
    spike.mapHazard = 1;
    enemy->onDamage(spike);
    EXPECT_EQ(sparksOf(h).size(), 2u);
    // Four hits of 1 leave 6 of 10, so the hits without a spark hurt like the others.
    EXPECT_EQ(enemy->getHitParams()->life, 6.0f);
}

TEST(cEmWork, GuardSparksAndFrozenDeaths) {
    const HitParam::LifeRecord record{20.0f, 0};
    cGameHarness h;
    cTestEnemy::SPtr enemy = makeEnemy(h, &record, 10.0f);
    DamageInfo info = damageOf(3.0f);
    enemy->onGuard(info);
    enemy->onDamageInvincible(info);
    const std::vector<Spark> sparks = sparksOf(h);
    ASSERT_EQ(sparks.size(), 2u);
    for (const Spark& s : sparks) {
        // A guarded hit and a hit on an invincible enemy show the same spark, at the contact and
        // not at the centre. Neither costs any life.
        EXPECT_EQ(s.index, 17);
        EXPECT_EQ(s.position.x, 92.0f);
        EXPECT_EQ(s.direction, 1u);
    }
    EXPECT_EQ(enemy->getHitParams()->life, 10.0f);
    // Clears away the two guard sparks, so that the last check sees what the frozen hits made.
    h.clearLayers();

    enemy = makeEnemy(h, &record, 10.0f);
    DamageInfo small = damageOf(4.0f);
    // Leaves 6 of 10, so the enemy is hurt but does not die; the next hit goes far below 0 and is
    // held at 0.
    enemy->onDamageFrozen(small);
    EXPECT_EQ(enemy->deadFrozen, 0);
    DamageInfo big = damageOf(1000.0f);
    enemy->onDamageFrozen(big);
    EXPECT_EQ(enemy->getHitParams()->life, 0.0f);
    EXPECT_EQ(enemy->deadFrozen, 1);
    EXPECT_EQ(enemy->dead, 1);  // the default frozen death is the plain one
    EXPECT_TRUE(sparksOf(h).empty());
}

TEST(cEmWork, AStrongBurningGuardKillsWeakEnemies) {
    const HitParam::LifeRecord record{20.0f, 0};
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t character;
        float power;
        bool withRecord;
        bool kills;
    };
    // The power is compared with the maximum life of 20 and not with the 10 the enemy has left: 19
    // would cover the rest and still does not kill. It also takes a player whose character is 6.
    // Without a record there is no maximum to compare with, so nothing happens.
    const Case cases[] = {
        {"power equal to the maximum life", cWork::kKindPlayer, 6, 20.0f, true, true},
        {"power above", cWork::kKindPlayer, 6, 50.0f, true, true},
        {"power below", cWork::kKindPlayer, 6, 19.0f, true, false},
        {"another character", cWork::kKindPlayer, 2, 50.0f, true, false},
        {"not a player", cWork::kKindGimmick, 6, 50.0f, true, false},
        {"no life record", cWork::kKindPlayer, 6, 50.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        // The power comes from the links and not from the guarding work, whose kind and subKind
        // are all that each row sets on it.
        h.links.burningPower = c.power;
        cTestEnemy::SPtr enemy = makeEnemy(h, c.withRecord ? &record : nullptr, 10.0f);
        cRecordingHitWork::Log log;
        cRecordingHitWork::SPtr guard(new cRecordingHitWork("G", log, c.kind, 1, 0xe, 1));
        guard->subKind = c.character;
        AttackInfo info;
        info.other = guard.get();
        enemy->onHitGuard(info);
        EXPECT_EQ(enemy->dead, c.kills ? 1 : 0);
        const std::vector<Spark> sparks = sparksOf(h);
        ASSERT_EQ(sparks.size(), c.kills ? 1u : 0u);
        if (c.kills) {
            EXPECT_EQ(sparks[0].index, 2);
        }
    }
    cGameHarness h;
    cTestEnemy::SPtr enemy = makeEnemy(h, &record, 10.0f);
    // An attack without a work on the other side has to be let through before its kind is looked
    // at.
    AttackInfo none;
    enemy->onHitGuard(none);
    EXPECT_EQ(enemy->dead, 0);
}

TEST(cEmWork, SpikesWithBitOneSpareEnemies) {
    cTestEnemy enemy;
    // The test is on the bit of value 2: 0 and 1 lack it and hurt, 2 and 3 have it and spare the
    // enemy.
    EXPECT_TRUE(enemy.isHurtBySpike(0));
    EXPECT_TRUE(enemy.isHurtBySpike(1));
    EXPECT_FALSE(enemy.isHurtBySpike(2));
    EXPECT_FALSE(enemy.isHurtBySpike(3));
}

TEST(cEmWork, ADefeatedPlacedEnemyComesBackOnlyWithAResetOrOnDifficultyZero) {
    struct Case {
        const char* name;
        bool record;
        uint8_t defeated;
        bool reset;
        uint32_t difficulty;
        bool spawns;
        uint8_t defeatedAfter;
    };
    // A reset brings the enemy back and clears the mark in the record. Difficulty 0 brings it back
    // too but leaves the mark at 1, so the enemy still counts as defeated. On difficulties 1 and 2
    // a marked enemy is refused.
    const Case cases[] = {
        {"no record", false, 0, false, 1, true, 0},
        {"not defeated", true, 0, false, 1, true, 0},
        {"defeated with a reset", true, 1, true, 1, true, 0},
        {"defeated on difficulty 0", true, 1, false, 0, true, 1},
        {"defeated", true, 1, false, 1, false, 1},
        {"defeated on difficulty 2", true, 1, false, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        h.links.slot.difficulty = c.difficulty;
        cTestEnemy::SPtr enemy(new cTestEnemy);
        h.addToLayer(enemy.get(), 10);
        // Gravity, a solid box and a speed are given first, so that a refused enemy can be seen to
        // lose them and an accepted one to keep them.
        enemy->movement().flags |= cHitWork::kMoveGravity;
        const float box[4] = {0, 0, 16, 16};
        enemy->addObjAdjust(box, 0x10, 0);
        enemy->setSpeed(QorObjMotion::kPositionX, 1.0f, QorObjMotion::kNeverEnds);
        cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData);
        record->defeated = c.defeated;
        // In the first row the enemy does not get the record, which then has to stay as it was.
        if (c.record) enemy->setSetLayerCtrl(record);
        EXPECT_EQ(enemy->onSpawnFromSet(c.reset, 0), c.spawns);
        EXPECT_EQ(record->defeated, c.defeatedAfter);
        EXPECT_EQ(enemy->endRequested != 0, !c.spawns);
        EXPECT_EQ((enemy->movement().flags & cHitWork::kMoveGravity) != 0, c.spawns);
        EXPECT_EQ((enemy->hits().flags & cHitWork::kHitActive) != 0, c.spawns);
        EXPECT_EQ(enemy->hasSpeed(QorObjMotion::kPositionX), c.spawns);
        // Looks for a solid in the unit square at the origin, which the enemy's box of 16 by 16
        // covers. A refused enemy must not leave something there to stand on.
        EXPECT_EQ(QorSScrollEng::instance()->findAdjust(nullptr, 0, 0, 1, 1) != nullptr, c.spawns);
    }
}

// A standard shell stand-in, made by the factory the test installs.
class cTestShell : public cEshWork {
public:
    // Takes the group label of its owner, so shell and enemy share a label.
    cTestShell(cEmWork& owner, const cEshStdParam& param) : cEshWork(0, 0, 0, 0, owner.getGroupLabel()), renderPass(param.renderPass) {
        setOwner(&owner);
    }
    int32_t renderPass;
};

struct ShellFactory final : cShellLinks {
    explicit ShellFactory(cGameHarness&) {}
    cEshWork* createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                             uint32_t dir) override {
        // The shell is handed back as a raw pointer and in no layer yet; placing it in layer 14 is
        // left to fireStdShell.
        auto* shell = new cTestShell(owner, param);
        shell->setPosition(position);
        shell->movement().directionFlags = dir;
        ++made;
        return shell;
    }
    int made = 0;
    // Makes this object the shell links as soon as it is constructed, so a test only has to
    // declare a factory. It comes last, after made has its value.
    cLinkInstall<cShellLinks> install{*this};
};

TEST(cEmWork, StandardShellsAreKeptOnePerKey) {
    cGameHarness h;
    ShellFactory factory(h);
    cTestEnemy::SPtr enemy = makeEnemy(h, nullptr, 0.0f);
    cEshStdParam param;
    cEshStdParam::init(param);
    cEshWork* first = enemy->fireStdShell(1, param, QorVec3(10, 20, 0), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layerIndex, 14);
    EXPECT_EQ(first->QorObjParams::parent, static_cast<QorObjParams*>(h.layer(14)));
    EXPECT_EQ(first->getOwner(), enemy.get());
    EXPECT_EQ(first->getPosition().x, 10.0f);
    EXPECT_EQ(first->movement().directionFlags, 1u);
    // The shell is freed in a later step, after which first must not be used; the weak pointer
    // tells when that has happened.
    QorTWeakPointer<cEshWork> firstRef(first);
    cEshWork* other = enemy->fireStdShell(2, param, QorVec3(), 0);
    EXPECT_TRUE(enemy->isShellAlive(1));
    EXPECT_TRUE(enemy->isShellAlive(2));

    // Firing under a key in use asks the old shell to end and puts the new one in its place. The
    // shell under key 2 is left alone.
    cEshWork* second = enemy->fireStdShell(1, param, QorVec3(), 0);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->endRequested != 0);
    EXPECT_FALSE(other->endRequested != 0);
    h.step();
    EXPECT_EQ(firstRef.get(), nullptr);
    EXPECT_TRUE(enemy->isShellAlive(1));

    second->requestEnd();
    h.step();
    // The entry of a dead shell stays in the map until somebody asks for it. isShellAlive(1) then
    // answers no and erases it, which is why the count is read before and after.
    EXPECT_EQ(enemy->stdShells.count(1), 1u);
    EXPECT_FALSE(enemy->isShellAlive(1));
    EXPECT_EQ(enemy->stdShells.count(1), 0u);
    EXPECT_FALSE(enemy->isShellAlive(7));
    EXPECT_EQ(factory.made, 3);
}

TEST(cEmWork, WithoutASceneOrAFactoryNoShellIsMade) {
    cGameHarness h;
    cTestEnemy::SPtr enemy = makeEnemy(h, nullptr, 0.0f);
    cEshStdParam param;
    // No factory is installed yet, so this fails for want of a maker; the second attempt has one
    // but no scene.
    EXPECT_EQ(enemy->fireStdShell(1, param, QorVec3(), 0), nullptr);
    EXPECT_FALSE(enemy->isShellAlive(1));
    ShellFactory factory(h);
    QorSSceneContext::instance()->current = nullptr;
    EXPECT_EQ(enemy->fireStdShell(1, param, QorVec3(), 0), nullptr);
    // The missing scene is noticed before the factory is asked, so no shell is made that would
    // have no layer to go to.
    EXPECT_EQ(factory.made, 0);
    EXPECT_TRUE(enemy->stdShells.empty());
}

TEST(cEshStdParam, InitGivesTheDefaults) {
    cEshStdParam param;
    // Values other than the defaults are written first, so that init is seen to overwrite a used
    // parameter block and not just to fill a new one.
    param.renderPass = 3;
    param.osbName = "Em_05.osb";
    param.hitSe.bank = 0;
    cEshStdParam::init(param);
    EXPECT_EQ(param.osbName, nullptr);
    EXPECT_EQ(param.renderPass, 16);
    EXPECT_EQ(param.lifeTime, 120.0f);
    EXPECT_EQ(param.outMarginX, 64.0f);
    EXPECT_EQ(param.probeCountX, 1u);
    EXPECT_EQ(param.hitEffectCategory, 6);
    EXPECT_EQ(param.deadEffectCategory, 6);
    EXPECT_EQ(param.hitSe.label, 0xcc707df6u);
    EXPECT_EQ(param.hitSe.bank, 0x8001u);
    EXPECT_EQ(param.deadSe.label, 0xcc707df6u);
}

} // namespace
