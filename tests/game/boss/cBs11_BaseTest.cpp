// The final boss's shared base: its hit records, its set-up, the damage flash and death watch,
// and the boss-shell bases' life cycle and moves.
#include "game/boss/bs11/cBs11_Base.h"

#include <gtest/gtest.h>

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/boss/bs11/cEsh_Base.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "tests/game/boss/Bs11World.h"

namespace {

// Spawns the boss and its shells in a small simulated world, advances it frame by frame with
// h.step, and compares the resulting state with literal tables. Each test builds its own world,
// and the life-cycle test builds a fresh one per row, so nothing carries over between cases.
// ShellWorld extends the common world with a spawner for cTestShell, which exposes protected-style
// move coroutines by using declarations and reports its end action through a pointer. Order
// matters throughout: an object is spawned, stepped, then given a hit, request or coroutine, and
// its state is read after further steps.
struct RecordRow {
    int32_t index;
    float life;   // < 0: none
    float power;  // < 0: none
    // 'A' stands for weakness 0, freeze time 0.5 and hit stop factor 1; 'B' for weakness 1 and
    // zero for the other two. Both expect a first resistance of 1.
    char defence; // 'A', 'B' or '-'
};

TEST(cBs11_Base, RecordsByIndex) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    // Indices -1 and 17 lie just outside the table on either side and must give null for all three
    // records. Index 0 is the one valid row without an attack record.
    const RecordRow rows[] = {
        {-1, -1, -1, '-'}, {0, 300, -1, 'A'}, {1, 96, 4, 'A'}, {2, 1, 4, '-'},   {3, 0.1f, 5, 'B'}, {4, 1, 4, '-'},
        {5, 1, 4, '-'},    {6, 1, 4, '-'},    {7, 1, 5, '-'},  {8, 1, 5, '-'},   {9, 1, 4, '-'},    {10, 1, 4, '-'},
        {11, 1, 6, '-'},   {12, 1, 5, '-'},   {13, 1, 5, '-'}, {14, 0.1f, 4, 'B'}, {15, 1, 4, '-'}, {16, 1, 4, '-'},
        {17, -1, -1, '-'},
    };
    for (const RecordRow& r : rows) {
        SCOPED_TRACE(r.index);
        const HitParam::LifeRecord* life = boss->getLifeRecord(r.index);
        const HitParam::AttackEntry* attack = boss->getAttackRecord(r.index);
        const HitParam::DefenceEntry* defence = boss->getDefenceRecord(r.index);
        // Negative numbers are the sentinel for an absent record, so the pointer itself is
        // compared here and its fields are read in the other branch alone.
        if (r.life < 0) {
            EXPECT_EQ(life, nullptr);
        } else {
            // A fatal assertion leaves the whole test, which keeps the dereferences below from
            // running on null.
            ASSERT_NE(life, nullptr);
            EXPECT_FLOAT_EQ(life->maxLife, r.life);
            EXPECT_EQ(life->score, 0u);
        }
        if (r.power < 0) {
            EXPECT_EQ(attack, nullptr);
        } else {
            ASSERT_NE(attack, nullptr);
            for (float p : attack->power) EXPECT_EQ(p, r.power);
            EXPECT_EQ(attack->kind, 1u);
            EXPECT_EQ(attack->flags, 0u);
            EXPECT_EQ(attack->hitStop, 6.0f);
        }
        if (r.defence == '-') {
            EXPECT_EQ(defence, nullptr);
            // This skips the rest of the row, so a check added below the defence block would not
            // run for rows marked '-'.
            continue;
        }
        ASSERT_NE(defence, nullptr);
        EXPECT_EQ(defence->resistance[0], 1.0f);
        EXPECT_EQ(defence->weakness, r.defence == 'A' ? 0.0f : 1.0f);
        EXPECT_EQ(defence->freezeTime, r.defence == 'A' ? 0.5f : 0.0f);
        EXPECT_EQ(defence->hitStopFactor, r.defence == 'A' ? 1.0f : 0.0f);
    }
    // The heads' attacking records are the very records of their plain ones.
    EXPECT_EQ(boss->getAttackRecord(9), boss->getAttackRecord(1));
    EXPECT_EQ(boss->getAttackRecord(10), boss->getAttackRecord(2));
    // Records 1 and 2 both hold power 4 and the same other checked values, so comparing addresses
    // is what tells them apart.
    EXPECT_NE(boss->getAttackRecord(1), boss->getAttackRecord(2));
    EXPECT_EQ(boss->getDefenceRecord(0), boss->getDefenceRecord(1));
}

TEST(cBs11_Base, SetUpAndSheetTitles) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    EXPECT_EQ(boss->subKind, 11u);
    EXPECT_EQ(boss->renderPass, 7);
    EXPECT_EQ(boss->getHitParams()->life, 300.0f);
    // The hit parameters point at the table's own record 0, which is also where the starting life
    // of 300 is listed.
    EXPECT_EQ(boss->getHitParams()->lifeRecord, boss->getLifeRecord(0));
    // The mask limits the check to these three bits; the remaining flags may have any value right
    // after the spawn.
    EXPECT_EQ(boss->hits().flags & (cHitWork::kHitActive | cHitWork::kHitAttack | cHitWork::kHitFlash), 0);
    EXPECT_EQ(boss->movement().centerOffset.y, 360.0f);
    EXPECT_EQ(boss->getOffsetPoint(0).y, 360.0f);
    ASSERT_TRUE(boss->shellManager);
    EXPECT_EQ(boss->shellManager->getBoss(), boss.get());
    // The count is asserted fatally because sprites[0] is read next.
    ASSERT_EQ(boss->freezing().spriteCount, 1u);
    EXPECT_EQ(boss->freezing().sprites[0].partKey, 1u);
    EXPECT_EQ(boss->freezing().sprites[0].freezeLabel, hashName("head_frozen1"));
    EXPECT_EQ(boss->freezing().sprites[0].freezeBoxes->y, 368.0f);
    ASSERT_TRUE(boss->nextAction);
    EXPECT_EQ(boss->nextAction->kind, 1);
    EXPECT_EQ(boss->getParamSheetRabbitHead(), hashName("BS11_ウサギヘッド:cBs11_Params_RabbitHead.h"));
    // The qualified call bypasses virtual dispatch, so the base class's own version is tested even
    // if the test boss overrides it.
    EXPECT_EQ(boss->cBs11_Base::getParamSheetRabbitHeadDeadAssault(), boss->getParamSheetRabbitHead());
    EXPECT_EQ(boss->getParamSheetCrescentSize(), hashName("BS11_堕天使ネフィラス_本体:cBs11_Params_Body.h"));
    cBs11_Base::cNextActionData out;
    // The choice is written to a separate record: out receives kind 2, while the boss's own
    // nextAction was just seen holding kind 1.
    EXPECT_TRUE(boss->selectNextAction(out));
    EXPECT_EQ(out.kind, 2);
    // The record stays the same object when it is reset.
    cBs11_Base::cNextActionData* record = boss->nextAction.get();
    // A value other than 1 is written first, so that the later check proves the reset really wrote
    // the kind.
    record->kind = 5;
    boss->resetCurrentNextAction(1);
    EXPECT_EQ(boss->nextAction.get(), record);
    EXPECT_EQ(record->kind, 1);
}

// Every hit flashes the head part for its first step and two more frames, the killing one too;
// the death starts at the death watch's next step.
TEST(cBs11_Base, HitsFlashTheHeadAndTheDeathWatchEndsTheBoss) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.step();
    QorObjSeq* head = boss->getObjSeq(cBs11_Base::kPartHead);
    ASSERT_NE(head, nullptr);
    DamageInfo info;
    info.damage = 10.0f;
    // The hit is delivered by a direct call between frames, with no collision involved, so the
    // first sample below is taken after the first step that follows it.
    boss->onDamage(info);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        w.h.step();
        seen.push_back(head->addColor.r);
    }
    // One sample per step: the red is full after the first and second steps and back to zero from
    // the third on.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    // 300 minus the 10 of the first hit; the boss stays in state 0 because life is left.
    EXPECT_EQ(boss->getHitParams()->life, 290.0f);
    EXPECT_EQ(w.state(), 0u);
    // The killing hit flashes too; its death takes the boss away in the next frame.
    info.damage = 1000.0f;
    // 1000 exceeds the remaining 290, so this hit kills.
    boss->onDamage(info);
    // The state changes inside onDamage itself, before any step; the step below then carries it on
    // from battle over to dead.
    EXPECT_EQ(w.state(), cBsWork::kStateBattleOver);
    EXPECT_EQ(w.h.links.bossEvents[0].firstFlag, 0xffu);
    w.h.step();
    EXPECT_EQ(head->addColor.r, 1.0f);
    EXPECT_NE(boss->eventFlags & cBs11_Base::kEventDead, 0u);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitDamage, 0);
    // The watch saw the bit in the frame after the hit and the base death ended the boss.
    EXPECT_EQ(w.state(), cBsWork::kStateDead);
    EXPECT_EQ(boss->visible, 0);
}

// The sample sprite files hold every label the boss base and its heads play, with boxes where
// the heads hit and are hit.
TEST(cBs11SampleData, TheSpriteFilesHoldEveryLabel) {
    using namespace Bs11Label;
    Bs11World w;
    // A bare work object serves as owner of the sprite parts, so the labels can be checked without
    // spawning a boss.
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* boss = work->createObjSeq(kBossOsb, 7, 0);
    QorObjSeq* head = work->createObjSeq(kHeadOsb, 16, 1);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(head, nullptr);
    for (const cLabelWord& l : {kBodyStay, kHeadStart0, kHeadStart, kHeadStay, kHeadFrozen0, kHeadFrozen1, kBase, kChain,
                                kAttackEffectR})
        EXPECT_TRUE(boss->setup->hasLabel(*boss, l)) << l.text;
    for (const char* l : {"ring", "ring_attack", "ring_attack_back"}) EXPECT_TRUE(boss->setup->hasLabel(*boss, hashName(l))) << l;
    // The label tables are flattened into one list. A label added to one of these tables is
    // therefore checked without touching the test, whereas a new table must be added here.
    std::vector<cLabelWord> heads = {kHeadShot, kHeadRevive1, kHeadRevive2, kHeadBiteTackle, kHitDeadTackle};
    for (const auto& row : kHeadAnims) heads.insert(heads.end(), std::begin(row), std::end(row));
    for (const cLabelWord& l : kHeadSwing) heads.push_back(l);
    for (const auto& row : kBodyLooks) heads.insert(heads.end(), std::begin(row), std::end(row));
    for (const auto& row : kJointLooks) heads.insert(heads.end(), std::begin(row), std::end(row));
    heads.insert(heads.end(), std::begin(kBodyDeadLooks), std::end(kBodyDeadLooks));
    heads.insert(heads.end(), std::begin(kJointDeadLooks), std::end(kJointDeadLooks));
    for (const cLabelWord& l : heads) EXPECT_TRUE(head->setup->hasLabel(*head, l)) << l.text;
    QorObjSeq* effects = work->createObjSeq("bs21_ef.osb", 16, 2);
    ASSERT_NE(effects, nullptr);
    for (const char* l : {"ef_Month_standby", "ef_Month_flash", "ef_Month", "ef_Fire wall", "ef_Fire wall_end",
                          "ef_scythe_standby0", "ef_scythe_stay0", "ef_scythe_move0", "ef_scythe_standby1",
                          "ef_scythe_stay1", "ef_scythe_move1", "ef_satellite", "ef_satellite_standby",
                          "ef_satellite_shot", "ef_satellite_end", "ef_force"})
        EXPECT_TRUE(effects->setup->hasLabel(*effects, hashName(l))) << l;
    w.h.clearLayers();
}

// A shell of the boss that records whether its end action ran.
class cTestShell : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cTestShell>;
    explicit cTestShell(const cCreateParam& param) : cEshBs11_Base(param) {}
    // Replaces the real end action with one that finishes in a single run: it notes the call, then
    // sets both the request and the done mark.
    QorCo coActEnd(QorTask::QorCoArgs&) override {
        // The pointer stays null in the move tests, which do not watch the end action.
        if (endActionRan != nullptr) *endActionRan = true;
        endRequest = 1;
        endDone = 1;
        co_return;
    }
    using cEsh_Base::coUpdateMove_Acceleration;
    using cEsh_Base::coUpdateMove_Point_EaseIn;
    using cEsh_Base::coUpdateMove_Point_Linear;
    // Not owned: the bool it points to must outlive every step in which the end action could run.
    bool* endActionRan = nullptr;
};

struct ShellWorld : Bs11World {
    // Boss and master are separate arguments so that a test can leave out the master while the
    // boss is still there. The tests pass an end timer of -1 for a shell that must not run out by
    // itself.
    cTestShell::SPtr spawn(cBs11_Base* boss, QorObject* master, float endTimer) {
        cEshBs11_Base::cCreateParam param;
        param.master = master;
        param.boss = boss;
        param.endTimer = endTimer;
        param.position = QorVec3(kCameraX, kCameraY, 0.0f);
        cTestShell::SPtr shell(new cTestShell(param));
        h.addToLayer(shell.get(), 14);
        return shell;
    }
};

TEST(cEshBs11_Base, LifeCycle) {
    enum Case { kTimer, kNoTimer, kNoMaster, kBossDead, kBossGone };
    struct Row {
        Case what;
        float timer;
        int endsBy;  // frames after the first three; -1: never
        bool endAction;
    };
    // The frame limits count from after three initial steps. A timer of 30 must thus end the shell
    // 26 to 30 counted frames later, which is 29 to 33 steps after the spawn.
    const Row rows[] = {
        {kTimer, 30.0f, 30, true}, {kNoTimer, -1.0f, -1, false}, {kNoMaster, -1.0f, 1, true},
        {kBossDead, -1.0f, 3, false}, {kBossGone, -1.0f, 3, false},
    };
    EXPECT_EQ(cEsh_Base::cCreateParam().endTimer, 65536.0f);
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.what));
        ShellWorld w;
        cTestBs11::SPtr boss = w.spawnBoss();
        bool ran = false;
        cTestShell::SPtr shell = w.spawn(boss.get(), r.what == kNoMaster ? nullptr : boss.get(), r.timer);
        shell->endActionRan = &ran;
        EXPECT_EQ(shell->subKind, 54u);
        EXPECT_TRUE(shell->checkVariant());
        EXPECT_NE(qorCast<cEshBs11_Base>(shell.get()), nullptr);
        EXPECT_EQ(shell->hits().flags & (cHitWork::kHitActive | cHitWork::kHitAttack | cHitWork::kHitDamage), 0);
        // A weak pointer observes the shell without keeping it alive. The test's own strong
        // reference has to go as well, or the shell would never be seen to disappear.
        QorTWeakPointer<cTestShell> watch(shell.get());
        shell = nullptr;
        w.h.step(3);
        // Life is written directly rather than through onDamage, so the immediate switch to battle
        // over made there does not come from this line.
        if (r.what == kBossDead) boss->getHitParams()->life = 0.0f;
        if (r.what == kBossGone) {
            boss->requestEnd();
            // The test's strong reference is dropped too, since it would keep the boss object in
            // existence after its end.
            boss = nullptr;
        }
        int frames = 0;
        // The cap of 200 frames stops the wait for a shell that never ends; for the row without a
        // timer, surviving all of them is the expected result.
        for (; frames < 200 && watch.get() != nullptr; ++frames) w.h.step();
        if (r.endsBy < 0) {
            EXPECT_NE(watch.get(), nullptr);
            // The end action column is not compared for a shell that is still alive.
            continue;
        }
        EXPECT_EQ(watch.get(), nullptr);
        EXPECT_LE(frames, r.endsBy);
        if (r.what == kTimer) { EXPECT_GE(frames, 26); }
        // Running out of time or lacking a master goes through the end action; a dead or vanished
        // boss ends the shell without it.
        EXPECT_EQ(ran, r.endAction);
    }
}

TEST(cEshBs11_Base, Moves) {
    ShellWorld w;
    cTestBs11::SPtr boss = w.spawnBoss();
    const QorVec3 start(Bs11World::kCameraX, Bs11World::kCameraY, 0.0f);
    // Acceleration: bounded only at the maximum, so a negative one turns the shell round.
    {
        cTestShell::SPtr shell = w.spawn(boss.get(), boss.get(), -1.0f);
        w.h.step();
        // Direction 0, speed 1, maximum 1.5, gain 0.25 per step: four steps would reach 2.0
        // without the limit, so 1.5 shows the cap at work.
        shell->startCo<&cTestShell::coUpdateMove_Acceleration>(shell.get(), cWork::kGroupAction, 0.0f, 1.0f, 1.5f,
                                                                0.25f);
        w.h.step(4);
        EXPECT_FLOAT_EQ(shell->motion.tracks().at(0).speed, 1.5f);
        // The first move must stop before the second starts, or both would drive the same shell's
        // speed.
        shell->stopCoroutines(cWork::kGroupAction);
        // Direction 90 puts the motion on track 1. Starting at 1 and losing 0.5 per step, six
        // steps give 1 - 3 = -2, a reversed speed.
        shell->startCo<&cTestShell::coUpdateMove_Acceleration>(shell.get(), cWork::kGroupAction, 90.0f, 1.0f, 4.0f,
                                                                -0.5f);
        w.h.step(6);
        EXPECT_FLOAT_EQ(shell->motion.tracks().at(1).speed, -2.0f);
        // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero
        // in floating point.
        EXPECT_NEAR(shell->motion.tracks().at(0).speed, 0.0f, 1e-6f);
        shell->endRequest = 1;
    }
    // The point moves end exactly on the target, at once for a duration of 0.
    for (bool easeIn : {false, true}) {
        for (float duration : {20.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << easeIn << " " << duration);
            cTestShell::SPtr shell = w.spawn(boss.get(), boss.get(), -1.0f);
            w.h.step();
            const QorVec3 target = start + QorVec3(37.0f, -21.0f, 0.0f);
            if (easeIn) shell->startCo<&cTestShell::coUpdateMove_Point_EaseIn>(shell.get(), 128, target, duration);
            else shell->startCo<&cTestShell::coUpdateMove_Point_Linear>(shell.get(), 128, target, duration);
            int frames = 0;
            // The body runs at least once, so a duration of 0 gives a count of 1. The loop ends
            // when x equals the target exactly and track 0 has been removed; running into the cap
            // of 40 fails the frame checks below.
            do {
                w.h.step();
                ++frames;
            } while (frames < 40 && (shell->getPosition().x != target.x || shell->motion.hasTrack(0)));
            // The loop condition already covers x and track 0, so y and track 1 are checked
            // separately here.
            EXPECT_EQ(shell->getPosition().y, target.y);
            EXPECT_FALSE(shell->motion.hasTrack(1));
            if (duration > 0.0f) {
                // One frame of leeway on either side of the duration of 20.
                EXPECT_GE(frames, 19);
                EXPECT_LE(frames, 21);
            } else {
                EXPECT_EQ(frames, 1);
            }
            // The cases share one world, so each shell is asked to end before the next is spawned.
            shell->endRequest = 1;
        }
    }
}

}  // namespace

namespace {

TEST(cBs11_Base, BloodSplashAnswersOncePerPauseAndScreenRange) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.step();
    // Counts this cue over everything logged since the world began, so the expected numbers are
    // running totals.
    const auto splashes = [&] {
        int n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == 0xe0f6e092u;
        return n;
    };
    boss->bloodSplashRequest = 1;
    boss->startCo<&cBs11_Base::coPlaySound_BS11_BLOOD_SPLASH>(boss.get(), cWork::kGroupPost);
    // A request made before the loop starts is dropped at its start.
    w.h.step(2);
    EXPECT_EQ(splashes(), 0);
    boss->bloodSplashRequest = 1;
    // The request is a flag, not a counter: setting it twice before a step still gives one sound.
    boss->bloodSplashRequest = 1;
    w.h.step();
    EXPECT_EQ(splashes(), 1);
    // Asked again during the 25-frame pause: answered after it.
    w.h.step(5);
    boss->bloodSplashRequest = 1;
    // 5 + 15 steps make 20 since the sound, still inside the pause; the 10 after that make 30,
    // past its end, and the waiting request is answered.
    w.h.step(15);
    EXPECT_EQ(splashes(), 1);
    w.h.step(10);
    EXPECT_EQ(splashes(), 2);

    struct Row {
        float dx, dy;
        bool in;
    };
    // Offsets from the camera: with a range argument of 8 the limits are 224 sideways and 128 up
    // or down. Both limits count as inside, shown by the corner at (-224, 128), and 0.1 beyond
    // either is outside.
    const Row rows[] = {{224.0f, 0.0f, true}, {224.1f, 0.0f, false}, {-224.0f, 128.0f, true},
                        {0.0f, -128.1f, false}, {0.0f, 128.1f, false}};
    for (const Row& r : rows)
        EXPECT_EQ(isPosInScreenRange(8.0f, QorVec3(Bs11World::kCameraX + r.dx, Bs11World::kCameraY + r.dy, 0.0f)), r.in)
            << r.dx << " " << r.dy;
}

}  // namespace
