// The boss base: waiting for its event's appearance, the battle states by boss id, the common
// death step, the hard-item choice, the timed wait, the defence records and the defeat flash.
#include "game/framework/work/cBsWork.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorObjAdjust.h"
#include "game/framework/effects/EffBossDead.h"
#include "game/framework/helpers/SlotQueries.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// Counts what the boss base calls on it, so that a test can tell how far a boss has come: inits
// for the preparation, appFrames for each frame of the action. coDie and coWait wrap two
// coroutines of the base, so that a test can start them by itself at a chosen moment.
class cTestBoss : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cTestBoss>;
    // bossId is assigned after the base constructor has run, so nothing done in that constructor
    // can depend on the id passed here.
    explicit cTestBoss(uint32_t id = 0, uint32_t label = 0) : cBsWork(0, 0, 0, 0, label) { bossId = id; }
    void onStartAction() override { ++started; }
    QorCo coActInit(QorTask::QorCoArgs&) override {
        ++inits;
        co_return;
    }
    QorCo coActApp(QorTask::QorCoArgs&) override {
        for (;;) {
            ++appFrames;
            co_await qorNextFrame();
        }
        co_return;
    }
    QorCo coDie(QorTask::QorCoArgs&) {
        co_await qorCall<&cBsWork::coActCommonDead>(this);
        co_return;
    }
    QorCo coWait(QorTask::QorCoArgs&) {
        // waitFor is read when the coroutine gets here, so a test sets it before startCo. waited
        // turns true only once the wait has returned.
        co_await qorCall<&cBsWork::coWaitProc>(this, waitFor);
        waited = true;
        co_return;
    }
    int started = 0;
    int inits = 0;
    int appFrames = 0;
    float waitFor = 0.0f;
    bool waited = false;
};

TEST(cBsWork, TheBossWaitsForItsEventsAppearanceAndThenActsInTheActionGroup) {
    cGameHarness h;
    h.links.hasEventManager = true;
    h.links.bossEvents[0].state = 0;
    cTestBoss::SPtr boss(new cTestBoss);
    h.addToLayer(boss.get(), 12);
    EXPECT_EQ(boss->getWorkKind(), 2u);
    h.step(10);
    // The preparation has run once without the event's help; it is the action that state 0 holds
    // back, even over ten frames.
    EXPECT_EQ(boss->inits, 1);
    EXPECT_EQ(boss->appFrames, 0);
    // The enemies' camera wait was cancelled without its action start.
    EXPECT_EQ(boss->started, 0);

    h.links.bossEvents[0].state = cBsWork::kStateAppear;
    h.step(3);
    EXPECT_EQ(boss->inits, 1);
    // Two of the three frames are enough, which leaves one for the wait to notice the new state.
    EXPECT_GE(boss->appFrames, 2);
    const int frames = boss->appFrames;
    // Pausing this one group stops the counter, which shows that the action runs in it. In another
    // group it would go on counting through the next two frames.
    boss->setCoroutineGroupPaused(cWork::kGroupAction, true);
    h.step(2);
    EXPECT_EQ(boss->appFrames, frames);
    EXPECT_EQ(boss->started, 0);
}

TEST(cBsWork, WithoutAStageEventManagerTheBossWaitsForEver) {
    cGameHarness h;
    cTestBoss::SPtr boss(new cTestBoss);
    h.addToLayer(boss.get(), 12);
    h.step(5);
    EXPECT_EQ(boss->inits, 1);
    EXPECT_EQ(boss->appFrames, 0);
    EXPECT_FALSE(boss->isBattleStateAppear());
    EXPECT_FALSE(boss->isAllyAssistBattle());
    boss->setBattleState6();  // nothing to write to
    h.links.hasEventManager = true;
    // The question is about state 0 on purpose: a missing event must not pass for one whose state
    // happens to be 0.
    EXPECT_FALSE(boss->isBattleState(0));  // no event under id 0
    boss->setBattleState8();
    // Neither the query nor the setter may create an event as a side effect of looking for id 0.
    EXPECT_TRUE(h.links.bossEvents.empty());
}

TEST(cBsWork, TwoBossIdsAddressTwoEventsAndTheSettersWriteTheirStates) {
    cGameHarness h;
    h.links.hasEventManager = true;
    h.links.bossEvents[0].allyAssist = true;
    // The bare subscript creates event 1 with its default values, state 0 and firstFlag 0xff. Both
    // events exist before the references to them are taken below.
    h.links.bossEvents[1];
    cTestBoss::SPtr first(new cTestBoss(0)), second(new cTestBoss(1));
    auto& e0 = h.links.bossEvents[0];
    auto& e1 = h.links.bossEvents[1];

    // State 6 goes together with a firstFlag of 1, state 8 with 0. The other event still holding 0
    // and 0xff shows that the write went by boss id.
    first->setBattleState6();
    EXPECT_EQ(e0.state, 6u);
    EXPECT_EQ(e0.firstFlag, 1u);
    EXPECT_EQ(e1.state, 0u);
    EXPECT_EQ(e1.firstFlag, 0xffu);

    second->setBattleState8();
    EXPECT_EQ(e1.state, 8u);
    EXPECT_EQ(e1.firstFlag, 0u);
    EXPECT_EQ(e0.state, 6u);

    second->setBattleState9();
    EXPECT_EQ(e1.state, 9u);
    // Written past the setters, so that the queries are seen to read the event itself and not a
    // state kept in the boss.
    e0.state = 7;
    EXPECT_TRUE(first->isBattleState7());
    EXPECT_FALSE(second->isBattleState7());
    EXPECT_TRUE(first->isAllyAssistBattle());
    EXPECT_FALSE(second->isAllyAssistBattle());
}

TEST(cBsWork, ConstructionKeepsALabelOfZeroAndClearsThePlayFlagOfABossDown) {
    cGameHarness h;
    h.links.hasGameManager = true;
    // All eight low bits are set before the bosses are made, because the constructor does the
    // clearing. 0xff becomes 0xfb: only the bit of value 4 goes, and the second boss clearing it
    // again changes nothing.
    h.links.playFlagWord = 0xff;
    cTestBoss::SPtr boss(new cTestBoss);
    cTestBoss::SPtr labelled(new cTestBoss(0, hashName("LAYER_B")));
    // A boss keeps a label of 0, where a plain enemy made with 0 gets the label EMWORK_DEFAULT.
    EXPECT_EQ(boss->getGroupLabel(), 0u);
    EXPECT_EQ(labelled->getGroupLabel(), hashName("LAYER_B"));
    EXPECT_EQ(h.links.playFlagWord, 0xfbu);
}

TEST(cBsWork, TheCommonDeathReportsTheDeathAddsTheScoreAndStopsTakingPartWhileTheWorkLives) {
    cGameHarness h;
    h.links.hasEventManager = true;
    h.links.bossEvents[0];
    h.links.slot.index = 3;
    // The second value is the score that the death must hand to the slot, here 500. The hit
    // parameters hold the address of this record, so it has to stay alive while the boss may read
    // it.
    const HitParam::LifeRecord record{100.0f, 500};
    cTestBoss::SPtr boss(new cTestBoss);
    boss->getHitParams()->lifeRecord = &record;
    // Gravity, a solid box and a speed are given to the boss first, so that the checks below see
    // the death take each of them away.
    boss->movement().flags |= cHitWork::kMoveGravity;
    const float box[4] = {-8, 0, 16, 16};
    boss->addObjAdjust(box, 0x10, 0);
    // A speed that does not run out by itself: if it is gone later, the death has stopped it.
    boss->setSpeed(0, 2.0f, QorObjMotion::kNeverEnds);
    h.addToLayer(boss.get(), 12);
    h.step();
    boss->startCo<&cTestBoss::coDie>(boss.get(), cWork::kGroupAction);
    h.step();
    EXPECT_EQ(h.links.bossEvents[0].state, 16u);
    ASSERT_EQ(h.links.slot.scores.size(), 1u);
    EXPECT_EQ(h.links.slot.scores[0], 500u);
    EXPECT_EQ(boss->movement().flags & cHitWork::kMoveGravity, 0u);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    QorObjAdjust* solid = boss->solids().boxes.at(0).box.get();
    // A link whose next is itself hangs in no list. The box object still exists, but it has been
    // taken out of the list of solids.
    EXPECT_EQ(solid->next, static_cast<QorAdjustLink*>(solid));
    EXPECT_FALSE(boss->hasSpeed(0));
    h.step(2);
    // The common step leaves the end of the work to the boss: two frames after the death no end
    // has been requested.
    EXPECT_EQ(boss->endRequested, 0u);
}

// In the boss rush slot only the rush setting counts, and only 1 is hard: slot difficulty 0 with
// rush 1 is hard, 1 with 0 is not. In slot 4, episodes 1 to 3 are hard at slot difficulty 0, while
// episodes 0 and 4 need it to be 1, as 2 is not hard either. Without a slot the answer is no, even
// with both settings at 1.
TEST(cBsWork, HardItemsByTheSlotAndTheBossRushSetting) {
    struct Case {
        bool slot;
        uint32_t index;
        uint32_t episode;
        uint32_t bossDifficulty;
        uint32_t rushDifficulty;
        bool hard;
    };
    const Case cases[] = {
        {true, kBossRushSlot, 0, 1, 0, false}, {true, kBossRushSlot, 1, 0, 1, true},
        {true, kBossRushSlot, 2, 1, 2, false}, {true, 4, 1, 0, 0, true},
        {true, 4, 2, 0, 0, true},              {true, 4, 3, 0, 1, true},
        {true, 4, 0, 0, 1, false},             {true, 4, 0, 1, 0, true},
        {true, 4, 4, 2, 1, false},             {true, 4, 4, 1, 0, true},
        {false, 0, 1, 1, 1, false},
    };
    cGameHarness h;
    cTestBoss::SPtr boss(new cTestBoss);
    // One boss serves all the rows, since the answer is worked out from the links at each call.
    // Each row sets all five inputs, so nothing is left over from the row before.
    for (const Case& c : cases) {
        h.links.hasSlot = c.slot;
        h.links.slot.index = c.index;
        h.links.slot.episode = c.episode;
        h.links.slot.bossDifficulty = c.bossDifficulty;
        h.links.systemData.bossRushBossDifficulty = c.rushDifficulty;
        EXPECT_EQ(boss->isHardBossDifficulty(), c.hard)
            << "slot " << c.slot << " index " << c.index << " episode " << c.episode;
    }
}

TEST(cBsWork, TheTimedWaitCountsTheWorksOwnTime) {
    cGameHarness h;
    cTestBoss::SPtr boss(new cTestBoss);
    h.addToLayer(boss.get(), 12);
    h.step();
    boss->waitFor = 0.0f;
    boss->startCo<&cTestBoss::coWait>(boss.get(), 600);
    // A wait of 0 is over within the frame in which it starts.
    h.step();
    EXPECT_TRUE(boss->waited);

    boss->waited = false;
    // A wait of 1 is still running after its first frame and over after the second.
    boss->waitFor = 1.0f;
    boss->startCo<&cTestBoss::coWait>(boss.get(), 600);
    h.step();
    EXPECT_FALSE(boss->waited);
    h.step();
    EXPECT_TRUE(boss->waited);
}

TEST(cBsWork, DefenceRecordsFillTheMissingMultipliersWithOne) {
    HitParam::DefenceEntry none, two, four;
    // The first three list values go to resistance 0 to 2 and the fourth to weakness; places the
    // list does not reach get 1, which changes nothing as a multiplier. Two values thus leave
    // resistance[2] and weakness at 1.
    initDefenceRecord(none, 5.0f, {}, 3u, 0.5f, 0.25f);
    EXPECT_EQ(none.defence, 5.0f);
    EXPECT_EQ(none.resistance[0], 1.0f);
    EXPECT_EQ(none.resistance[2], 1.0f);
    EXPECT_EQ(none.weakness, 1.0f);
    EXPECT_EQ(none.flags, 3u);
    EXPECT_EQ(none.freezeTime, 0.5f);
    EXPECT_EQ(none.hitStopFactor, 0.25f);
    initDefenceRecord(two, 0.0f, {0.5f, 2.0f}, 0u, 0.0f, 1.0f);
    EXPECT_EQ(two.resistance[0], 0.5f);
    EXPECT_EQ(two.resistance[1], 2.0f);
    EXPECT_EQ(two.resistance[2], 1.0f);
    EXPECT_EQ(two.weakness, 1.0f);
    initDefenceRecord(four, 0.0f, {0.1f, 0.2f, 0.3f, 0.4f}, 0u, 0.0f, 1.0f);
    EXPECT_EQ(four.resistance[2], 0.3f);
    EXPECT_EQ(four.weakness, 0.4f);
}

const uint32_t kDefeatCues[] = {0x1f319ad1u, 0x1f2fc968u, 0x1f305200u, 0x1f30528du, 0x1f322483u};
// Entry i belongs to cue i above. Both tables are in playing order, which is not the order of the
// bank numbers.
const uint16_t kDefeatBanks[] = {0x8004, 0x8001, 0x8002, 0x8003, 0x8006};

void expectDefeatSounds(const cGameHarness& h, size_t from) {
    // The exact count catches a sixth sound as well as a missing one, and keeps the loop inside
    // the list. A failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_EQ(h.links.sounds.size(), from + 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(h.links.sounds[from + i].cue, kDefeatCues[i]) << i;
        EXPECT_EQ(h.links.sounds[from + i].bank, kDefeatBanks[i]) << i;
    }
}

TEST(cBsWork, TheDefeatSoundsPlayInOrder) {
    cGameHarness h;
    cTestBoss::SPtr boss(new cTestBoss);
    boss->playDefeatSounds();
    expectDefeatSounds(h, 0);
}

TEST(cBsWork, TheBossesDeathShowsTheFlashInTheEffectsLayer) {
    cGameHarness h;
    h.loadSequence("BlackBg00.osb", R"({"labels": {"BlackBg": 1}})");
    h.links.hasScene = true;
    // The camera is moved off the origin so that a flash placed relative to the world could be
    // told from one placed on the screen.
    h.setCamera(QorVec3(100, 50, 0));
    cTestBoss::SPtr boss(new cTestBoss);
    h.addToLayer(boss.get(), 12);
    boss->onDead();
    EffBossDead::cBossDead* flash = nullptr;
    int flashes = 0;
    for (QorTaskNode* task : h.tasksOf(16)) {
        if (auto* found = dynamic_cast<EffBossDead::cBossDead*>(task)) {
            flash = found;
            ++flashes;
        }
    }
    // Stops the test before flash is used, as it is still null when no flash was found.
    ASSERT_EQ(flashes, 1);
    EXPECT_EQ(flash->getWorkKind(), 5u);
    EXPECT_EQ(flash->getGroupLabel(), hashName("EFFWORK_DEFAULT"));
    QorObjSeq* part = flash->getObjSeq(0);
    ASSERT_NE(part, nullptr);
    // It covers the screen wherever the camera looks: below the camera's parameters it stood at
    // the world's origin, off a screen whose camera looks at (100, 50).
    const QorMatrix& placed = part->getWorldMatrix();
    EXPECT_EQ(placed.m[3][0], 0.0f);
    EXPECT_EQ(placed.m[3][1], 0.0f);
    EXPECT_EQ(flash->getObjSeqLabel(0), hashName("BlackBg"));
    EXPECT_EQ(part->addColor.r, 1.0f);
    EXPECT_EQ(part->addColor.g, 1.0f);
    EXPECT_EQ(part->addColor.b, 1.0f);

    std::vector<float> alphas;
    // The flash ends by itself while the loop runs, so it is reached through a weak pointer; the
    // raw pointer would dangle.
    QorTWeakPointer<EffBossDead::cBossDead> watch(flash);
    // The limit of 20 frames makes a flash that does not end fail the size check instead of
    // hanging the test.
    for (int i = 0; i < 20 && watch.get() != nullptr; ++i) {
        h.step();
        if (watch.get() != nullptr) alphas.push_back(watch.get()->getObjSeq(0)->modColor.a);
    }
    // Checked after the flash has run out, so the five sounds are all that the whole death plays.
    expectDefeatSounds(h, 0);
    // Alpha climbs from 0 to 1 in steps of a sixth and comes down the same way, which makes 13
    // values. The fourteenth step frees the flash and adds none.
    const std::vector<float> expected = {0.0f,        1.0f / 6.0f, 2.0f / 6.0f, 3.0f / 6.0f, 4.0f / 6.0f,
                                         5.0f / 6.0f, 1.0f,        5.0f / 6.0f, 4.0f / 6.0f, 3.0f / 6.0f,
                                         2.0f / 6.0f, 1.0f / 6.0f, 0.0f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], expected[i]) << i;
    EXPECT_EQ(watch.get(), nullptr);
}

TEST(cBsWork, WithoutASceneTheDeathMakesNoFlash) {
    cGameHarness h;
    cTestBoss::SPtr boss(new cTestBoss);
    QorSSceneContext::instance()->current = nullptr;
    // Taken after the boss is made, so the boss is in both counts and any difference would be a
    // task made by onDead.
    const int32_t before = QorTaskNode::liveCount();
    boss->onDead();
    EXPECT_EQ(QorTaskNode::liveCount(), before);
}

} // namespace
