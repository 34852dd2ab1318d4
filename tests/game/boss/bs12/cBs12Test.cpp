// The final boss's fifth battle against a stand-in event: its five heads stacked up the tower and
// brought to life against the event's states, its head-by-head patterns and the body's cycle, and
// its death from the open wings to the fly-away.
#include "game/boss/bs12/cBs12.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "tests/game/boss/bs12/Bs12World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using H = cEmBs11;
using Next = cBs11_Base::cNextActionData;

constexpr uint32_t kQuakeCue = 0x9331e8b6u;
constexpr uint32_t kOutQuakeCue = 0xc0bde285u;
constexpr uint32_t kDeadCueA = 0x96e1cfacu;
constexpr uint32_t kDeadCueB = 0xbf55309au;
constexpr uint32_t kDeadCueC = 0x380c9562u;
constexpr uint32_t kSplashCue = 0xe0f6e092u;

// The heads stop their own coroutines and leave the room with the test.
void releaseAll(Bs12World& r, cBs12& boss) {
    boss.releaseRabbitHeads();
    r.w.h.step(2);
}

TEST(cBs12, RecordsAndKeys) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    // The event lies in the stage's second slot; the record goes under that key.
    EXPECT_EQ(boss->bossId, 1u);
    EXPECT_EQ(boss->subKind, 12);
    EXPECT_EQ(boss->getHitParams()->life, 102.0f);
    ASSERT_NE(boss->getLifeRecord(1), nullptr);
    EXPECT_EQ(boss->getLifeRecord(1)->maxLife, 128.0f);
    EXPECT_NE(boss->getLifeRecord(2), nullptr);
    const struct {
        int32_t index;
        float power;
    } attacks[] = {{0, 0}, {1, 2}, {8, 2}, {9, 1}, {10, 0}, {11, 3}, {13, 3}, {14, 2}, {16, 2}, {17, 0}, {-1, 0}};
    for (const auto& a : attacks) {
        const HitParam::AttackEntry* entry = boss->getAttackRecord(a.index);
        if (a.power == 0.0f) {
            EXPECT_EQ(entry, nullptr) << a.index;
            continue;
        }
        ASSERT_NE(entry, nullptr) << a.index;
        for (float p : entry->power) EXPECT_EQ(p, a.power) << a.index;
        EXPECT_EQ(entry->hitStop, 6.0f);
    }
    EXPECT_EQ(boss->getParamSheetMain(), hashName("BS12_堕天使ネフィラス:cBs12_Params.h"));
    EXPECT_EQ(boss->getParamSheetRabbitHeadDeadAssault(),
              hashName("BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h"));
    EXPECT_NE(qorCast<cEshBs12_ShellManager>(boss->shellManager.get()), nullptr);
}

// The quake, five heads on alternating sides, the first two coming out, the first alone roaring,
// each step against the event's answer.
TEST(cBs12, EntranceStacksTheHeadsAgainstTheEventsStates) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    r.w.h.step(20);
    EXPECT_FALSE(r.shook(1.0f, 120.0f));
    r.state() = cBsWork::kStateAppear;
    r.w.h.step();
    EXPECT_EQ(boss->headBaseY, Bs11World::kCameraY - 120.0f + 32.0f);
    EXPECT_TRUE(r.shook(1.0f, 120.0f));
    EXPECT_EQ(boss->nextAction->kind, Next::kKindEntrance);
    const int toHeads = r.stepUntil([&] { return static_cast<bool>(boss->rabbitHeads[0]); }, 200);
    EXPECT_GE(toHeads, 119);
    EXPECT_LE(toHeads, 121);
    // The quake sounds every 28 frames and stops with the heads.
    const int quakes = r.soundsOf(kQuakeCue);
    EXPECT_EQ(quakes, 5);
    for (int i = 0; i < cBs12::kHeadCount; ++i) {
        H* head = boss->rabbitHeads[i].get();
        ASSERT_NE(head, nullptr) << i;
        const bool right = i % 2 == 0;
        EXPECT_EQ(head->getPosition(), QorVec3(Bs11World::kCameraX + (right ? 216.0f : -216.0f),
                                               boss->headBaseY + 32.0f + 64.0f * i, 0.0f))
            << i;
        EXPECT_EQ(head->movement().directionFlags, right ? 1u : 0u) << i;
        EXPECT_EQ(head->createWord0, 1) << i;
        EXPECT_NE(head->requestFlags & H::kReqKnockBackOnly, 0u) << i;
        EXPECT_EQ((head->requestFlags & H::kReqStone) != 0, i != 0) << i;
        EXPECT_EQ((head->requestFlags & H::kReqApp) != 0, i < 2) << i;
    }
    EXPECT_EQ(boss->headAppearPending, 0);
    H* first = boss->rabbitHeads[0].get();
    H* second = boss->rabbitHeads[1].get();
    ASSERT_GT(r.stepUntil([&] { return boss->areHeadsReady(); }, 400), 0);
    const int toHeadsOut = r.stepUntil([&] { return r.state() == 3; }, 100);
    EXPECT_GE(toHeadsOut, 60);
    EXPECT_LE(toHeadsOut, 62);
    r.w.h.step(30);
    EXPECT_EQ(first->stateWord, H::kStateStay);
    r.state() = cBsWork::kStateAppear;
    ASSERT_GT(r.w.stepUntilHeadState(*first, H::kStateRoar, 3), 0);
    EXPECT_NE(second->stateWord, H::kStateRoar);
    ASSERT_GT(r.stepUntil([&] { return boss->areHeadsReady(); }, 400), 0);
    const int toAppeared = r.stepUntil([&] { return r.state() == cBsWork::kStateAppeared; }, 100);
    EXPECT_GE(toAppeared, 60);
    EXPECT_LE(toAppeared, 62);
    EXPECT_EQ(r.soundsOf(kQuakeCue), quakes);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    r.state() = cBsWork::kStateBattle;
    r.w.h.step(2);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0);
    // Its first choice is head 0's own attack.
    ASSERT_TRUE(boss->nextAction);
    EXPECT_TRUE(boss->nextAction->kind == 5 || boss->nextAction->kind == 6) << boss->nextAction->kind;
    EXPECT_EQ(boss->nextAction->primaryHead.get(), first);
    releaseAll(r, *boss);
}

// A head that could not be made leaves its link empty: the requests skip it and the others come.
TEST(cBs12, AMissingHeadIsSkippedAtTheEntrance) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    r.state() = cBsWork::kStateAppear;
    ASSERT_GT(r.stepUntil([&] { return static_cast<bool>(boss->rabbitHeads[1]); }, 200), 0);
    boss->rabbitHeads[1].get()->requestEnd();
    r.w.h.step();
    ASSERT_GT(r.stepUntil([&] { return r.state() == 3; }, 500), 0);
    r.state() = cBsWork::kStateAppear;
    ASSERT_GT(r.stepUntil([&] { return r.state() == cBsWork::kStateAppeared; }, 500), 0);
    releaseAll(r, *boss);
    for (const auto& link : boss->rabbitHeads) EXPECT_FALSE(link);
}

struct PatternCase {
    const char* name;
    int32_t active;
    int32_t step;
    int32_t lastAction;
    int32_t repeatCount;
    // The next draw of the game's generator (its bit 0 decides the random choices).
    uint32_t draw;
    int32_t kind;
    int32_t primary;    // head index, -1 none
    int32_t secondary;  // head index, -1 none
    int32_t nextStep;
};

// One table over (active head, step, last action, repeat count) -> (kind, primary, secondary).
TEST(cBs12, PatternsByHeadAndStep) {
    const PatternCase cases[] = {
        {"head 0 after four flames slams", 0, 0, 11, 3, 0, 6, 0, -1, 1},
        {"head 0 after four slams flames", 0, 2, 12, 3, 1, 5, 0, -1, 1},
        {"head 0 twice repeated draws: bit 0", 0, 0, 11, 2, 0, 5, 0, -1, 1},
        {"head 0 twice repeated draws: bit 1", 0, 0, 11, 2, 1, 6, 0, -1, 1},
        {"head 0 step 1: head 1's energy", 0, 1, 1, 0, 0, 9, 1, 0, 2},
        {"head 1 after four shock waves bites", 1, 0, 13, 3, 0, 8, 1, -1, 1},
        {"head 1 after four bites: shock wave", 1, 3, 14, 4, 0, 7, 1, -1, 1},
        {"head 1 draws: bit 1", 1, 0, 1, 0, 1, 8, 1, -1, 1},
        {"head 1 step 1: head 2's javelin", 1, 1, 1, 0, 0, 10, 2, 1, 2},
        {"head 2 draws: bit 0", 2, 0, 1, 0, 2, 5, 2, -1, 1},
        {"head 2 step 1: head 3's javelin", 2, 1, 1, 0, 0, 10, 3, 2, 2},
        {"head 3 after four bites: shock wave", 3, 0, 14, 3, 0, 7, 3, -1, 1},
        {"head 3 step 1: head 4's energy", 3, 1, 1, 0, 0, 9, 4, 3, 2},
        {"head 4 step 1 with bit 0: its own shock wave", 4, 1, 1, 0, 0, 7, 4, -1, 2},
        {"head 4 step 1 with bit 1: its own bite", 4, 1, 1, 0, 1, 8, 4, -1, 2},
        // Weights 4, 3, 4, 3 over 14: draws 0-3 flame, 4-6 slam, 7-10 javelin, 11-13 energy.
        {"head 4 weighted: flame", 4, 0, 11, 5, 3, 5, 4, -1, 1},
        {"head 4 weighted: slam", 4, 0, 1, 0, 4, 6, 4, -1, 1},
        {"head 4 weighted: javelin", 4, 2, 1, 0, 10, 10, 4, -1, 1},
        {"head 4 weighted: energy", 4, 0, 1, 0, 11, 9, 4, -1, 1},
    };
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    H::SPtr heads[cBs12::kHeadCount];
    for (int i = 0; i < cBs12::kHeadCount; ++i) heads[i] = r.spawnHead(*boss, i);
    r.w.h.step(2);
    const QorRand saved = QorRand::game();
    for (const PatternCase& c : cases) {
        boss->activeHeadIndex = c.active;
        boss->patternStep = c.step;
        heads[c.active]->lastAction = c.lastAction;
        heads[c.active]->repeatCount = c.repeatCount;
        setNextGameDraw(c.draw);
        Next out;
        ASSERT_TRUE(boss->selectNextAction(out)) << c.name;
        EXPECT_EQ(out.kind, c.kind) << c.name;
        EXPECT_EQ(out.headIndex, c.active) << c.name;
        EXPECT_EQ(out.primaryHead.get(), c.primary >= 0 ? heads[c.primary].get() : nullptr) << c.name;
        EXPECT_EQ(out.secondaryHead.get(), c.secondary >= 0 ? heads[c.secondary].get() : nullptr) << c.name;
        EXPECT_EQ(boss->patternStep, c.nextStep) << c.name;
        EXPECT_EQ(boss->activeHeadIndex, c.active) << c.name;
        heads[c.active]->lastAction = 1;
        heads[c.active]->repeatCount = 0;
    }
    QorRand::game() = saved;
    releaseAll(r, *boss);
}

// A dying head makes its assault with the next as partner and hands the turn on; the next one
// comes to life first; a gone head hands the turn on without an action; after the last head the
// body runs its cycle until its life is gone.
TEST(cBs12, HeadProgressionAndTheBodysCycle) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    H::SPtr heads[cBs12::kHeadCount];
    for (int i = 0; i < cBs12::kHeadCount; ++i) heads[i] = r.spawnHead(*boss, i);
    r.w.h.step(2);

    boss->activeHeadIndex = 2;
    boss->patternStep = 1;
    heads[2]->requestFlags |= H::kReqDead;
    Next assault;
    ASSERT_TRUE(boss->selectNextAction(assault));
    EXPECT_EQ(assault.kind, 12);
    EXPECT_EQ(assault.headIndex, 2);
    EXPECT_EQ(assault.primaryHead.get(), heads[2].get());
    EXPECT_EQ(assault.secondaryHead.get(), heads[3].get());
    EXPECT_EQ(boss->activeHeadIndex, 3);
    EXPECT_EQ(boss->headAppearPending, 1);
    EXPECT_EQ(boss->patternStep, 0);

    heads[3]->requestFlags |= H::kReqStone;
    Next wake;
    ASSERT_TRUE(boss->selectNextAction(wake));
    EXPECT_EQ(wake.kind, 11);
    EXPECT_EQ(wake.primaryHead.get(), heads[3].get());
    EXPECT_EQ(wake.secondaryHead.get(), heads[4].get());
    EXPECT_EQ(heads[3]->requestFlags & H::kReqStone, 0u);
    EXPECT_EQ(boss->headAppearPending, 0);

    // Head 3 gone (ended, its memory still held here): no action, the turn goes on.
    heads[3]->requestEnd();
    Next none;
    EXPECT_FALSE(boss->selectNextAction(none));
    EXPECT_EQ(none.kind, Next::kKindNone);
    EXPECT_EQ(boss->activeHeadIndex, 4);
    EXPECT_EQ(boss->headAppearPending, 1);
    Next wake4;
    ASSERT_TRUE(boss->selectNextAction(wake4));
    EXPECT_EQ(wake4.kind, 11);
    EXPECT_EQ(wake4.secondaryHead.get(), nullptr);

    // The last head's assault has no partner and leaves the body alone.
    heads[4]->requestFlags |= H::kReqDead;
    Next last;
    ASSERT_TRUE(boss->selectNextAction(last));
    EXPECT_EQ(last.kind, 12);
    EXPECT_EQ(last.headIndex, 4);
    EXPECT_EQ(last.secondaryHead.get(), nullptr);
    EXPECT_EQ(boss->activeHeadIndex, cBs12::kBodyIndex);
    EXPECT_EQ(boss->floorY(), boss->headBaseY + 320.0f);

    std::vector<int32_t> kinds;
    for (int i = 0; i < 7; ++i) {
        Next out;
        ASSERT_TRUE(boss->selectNextAction(out));
        EXPECT_EQ(out.primaryHead.get(), nullptr);
        EXPECT_EQ(out.secondaryHead.get(), nullptr);
        EXPECT_EQ(out.headIndex, cBs12::kBodyIndex);
        kinds.push_back(out.kind);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3, 4, 2, 3, 4, 2}));
    boss->getHitParams()->life = 0.0f;
    Next dead;
    EXPECT_FALSE(boss->selectNextAction(dead));
    EXPECT_EQ(boss->patternStep, 1);

    // Ready means every head still in play idle; an ended head no longer counts.
    for (const H::SPtr& head : heads) head->requestFlags = 0;
    boss->activeHeadIndex = 0;
    EXPECT_TRUE(boss->areHeadsReady());
    heads[0]->requestAction(7);
    EXPECT_FALSE(boss->areHeadsReady());
    heads[0]->requestFlags = 0;
    heads[1]->stateWord = H::kStateFlameRadiation;
    EXPECT_FALSE(boss->areHeadsReady());
    heads[1]->requestEnd();
    EXPECT_TRUE(boss->areHeadsReady());
    releaseAll(r, *boss);
}

// In the battle a felled head makes its death assault while its helper comes; once the players
// stand at the next floor and the event has moved the camera, the next head comes to life.
TEST(cBs12, AFelledHeadsAssaultClimbsToTheNext) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    r.state() = cBsWork::kStateAppear;
    ASSERT_GT(r.stepUntil([&] { return r.state() == 3; }, 900), 0);
    r.state() = cBsWork::kStateAppear;
    ASSERT_GT(r.stepUntil([&] { return r.state() == cBsWork::kStateAppeared; }, 900), 0);
    r.state() = cBsWork::kStateBattle;
    r.w.h.step(2);
    H* first = boss->rabbitHeads[0].get();
    H* second = boss->rabbitHeads[1].get();
    ASSERT_NE(first, nullptr);
    DamageInfo hit;
    hit.damage = 1000.0f;
    first->onDamage(hit);
    ASSERT_GT(r.stepUntil([&] { return boss->activeHeadIndex == 1; }, 600), 0);
    EXPECT_EQ(boss->nextAction->kind, 12);
    EXPECT_EQ(boss->nextAction->headIndex, 0);
    ASSERT_GT(r.stepUntil([&] { return !r.allies.helpersMade.empty(); }, 600), 0);
    EXPECT_EQ(r.allies.helpersMade[0].param.helper, Bs12Helper::kMechDog);
    // No player to wait for: the support wait passes and the camera move is asked for.
    ASSERT_GT(r.stepUntil([&] { return boss->isCameraMoveRequested(); }, 900), 0);
    EXPECT_TRUE(boss->isDemoWanted());
    EXPECT_EQ(r.allies.ended.size(), 1u);
    r.w.h.step(30);
    EXPECT_EQ(boss->nextAction->kind, 12);
    boss->finishFloorChange();
    ASSERT_GT(r.stepUntil([&] { return boss->nextAction && boss->nextAction->kind == 11; }, 200), 0);
    EXPECT_EQ(boss->nextAction->primaryHead.get(), second);
    EXPECT_EQ(boss->nextAction->secondaryHead.get(), boss->rabbitHeads[2].get());
    EXPECT_EQ(second->requestFlags & H::kReqStone, 0u);
    EXPECT_EQ(boss->floorY(), boss->headBaseY + 64.0f);
    releaseAll(r, *boss);
}

struct DeathRoom {
    explicit DeathRoom(bool onScreen) {
        std::string error;
        std::optional<std::vector<uint8_t>> blood = sampleTreeBytes("EffCmm.osb", "osb", true, error);
        EXPECT_TRUE(blood) << error;
        if (blood) r.w.h.loadSequenceBlock("EffCmm.osb", *blood);
        boss = r.spawnBoss();
        // Looking up at the flight, or far below it, where the blood is drawn out of the picture.
        r.w.h.setCamera(QorVec3(Bs11World::kCameraX, onScreen ? 600.0f : -2000.0f, 0.0f));
        r.w.h.step(2);
        boss->eventFlags |= cBs11_Base::kEventDead;
        r.w.h.step(2);
    }
    template <class T>
    int count(int32_t layer) const {
        int n = 0;
        for (QorTaskNode* task : r.w.h.tasksOf(layer)) n += dynamic_cast<T*>(task) != nullptr ? 1 : 0;
        return n;
    }
    Bs12World r;
    cBs12::SPtr boss;
};

class cBs12Death : public testing::TestWithParam<bool> {};

TEST_P(cBs12Death, WingsChainPurgesAndTheFlightInBlood) {
    const bool onScreen = GetParam();
    DeathRoom d(onScreen);
    Bs12World& r = d.r;
    cBs12& boss = *d.boss;
    const uint32_t body = cBs11_Base::kPartBody;
    const uint32_t head = cBs11_Base::kPartHead;
    // The sample sprite holds the death's labels.
    QorObjSeq* sprite = boss.getObjSeq(body);
    ASSERT_NE(sprite, nullptr);
    for (const char* l : {"body_damage", "body_wingopen1", "body_wingopen2", "body_purge1", "body_purge2",
                          "body_purge3", "body_purge4", "body_purge_bigface", "body_purge_fly", "chain_hahen1",
                          "chain_hahen2", "chain_hahen3", "chain_hahen4"})
        EXPECT_TRUE(sprite->setup->hasLabel(*sprite, hashName(l))) << l;

    EXPECT_EQ(boss.nextAction->kind, 13);
    EXPECT_EQ(boss.getObjSeqLabel(body), hashName("body_damage"));
    EXPECT_EQ(sprite->findNode(hashName("head"))->visible, 1);
    EXPECT_EQ(boss.getObjSeq(head)->visible, 0);
    EXPECT_FALSE(boss.shellManager->angelRing);
    r.w.h.step(100);
    EXPECT_EQ(boss.getObjSeqLabel(body), hashName("body_damage"));
    EXPECT_GE(r.soundsOf(kOutQuakeCue), 3);

    r.state() = cBsWork::kStateLastAttack;
    ASSERT_EQ(r.w.stepUntilLabel(boss, body, "body_wingopen1", 2), 1);
    EXPECT_EQ(d.count<EffBrokenPiece::cManager>(EffBrokenPiece::cManager::kPieceLayer), 0);
    const int toWings = r.w.stepUntilLabel(boss, body, "body_wingopen2", 100);
    EXPECT_GE(toWings, 79);
    EXPECT_LE(toWings, 81);
    // Seventeen bursts of chain pieces, and the first cues of the death.
    EXPECT_EQ(d.count<EffBrokenPiece::cManager>(EffBrokenPiece::cManager::kPieceLayer), 17);
    EXPECT_EQ(r.soundsOf(kDeadCueA), 1);
    EXPECT_EQ(r.w.stepUntilLabel(boss, body, "body_purge1", 40), 26);
    for (const char* purge : {"body_purge2", "body_purge3", "body_purge4"})
        EXPECT_EQ(r.w.stepUntilLabel(boss, body, purge, 100), 60) << purge;
    EXPECT_EQ(r.soundsOf(kDeadCueB), 4);
    EXPECT_EQ(r.vibrations(1.0f, 20.0f), 4);
    EXPECT_EQ(boss.flyAwayStarted, 0);

    EXPECT_EQ(r.w.stepUntilLabel(boss, body, "body_purge_bigface", 100), 60);
    const int quakesBefore = r.soundsOf(kOutQuakeCue);
    EXPECT_EQ(r.vibrations(1.0f, 40.0f), 1);
    EXPECT_EQ(r.soundsOf(kDeadCueC), 1);
    EXPECT_EQ(boss.flyAwayStarted, 1);
    EXPECT_EQ(r.state(), cBs12::kStateFlyAway);
    EXPECT_EQ(boss.getObjSeq(head)->visible, 1);
    EXPECT_EQ(boss.getObjSeqLabel(head), hashName("body_purge_fly"));
    // From 80 up by 256 in 120 frames, speeding up; blood every six frames.
    std::vector<float> ys;
    // Each drop of blood once, held weakly so that a drop gone reads null.
    std::vector<QorTWeakPointer<EffVFX::cEffVfxCmm>> blood;
    const auto noteBlood = [&] {
        for (QorTaskNode* task : r.w.h.tasksOf(cBsWork::kEffectLayer)) {
            auto* drop = dynamic_cast<EffVFX::cEffVfxCmm*>(task);
            if (drop == nullptr) continue;
            const bool known = std::any_of(blood.begin(), blood.end(), [&](const auto& b) { return b.get() == drop; });
            if (!known) blood.emplace_back(drop);
        }
    };
    int frames = 0;
    noteBlood();
    while (r.state() == cBs12::kStateFlyAway && frames < 200) {
        ys.push_back(boss.getObjSeqParams(head)->m[3][1]);
        r.w.h.step();
        noteBlood();
        ++frames;
    }
    EXPECT_EQ(r.state(), cBs12::kStateFlyAwayOver);
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);
    EXPECT_NEAR(ys.front(), 80.0f, 1.0f);
    EXPECT_NEAR(boss.getObjSeqParams(head)->m[3][1], 336.0f, 0.5f);
    EXPECT_LT(ys[10] - ys[9], ys[100] - ys[99]);
    EXPECT_EQ(blood.size(), 20u);
    EXPECT_EQ(r.soundsOf(kOutQuakeCue), quakesBefore);
    // The splash is heard only while the blood is in the picture, at most every 25 frames.
    const int splashes = r.soundsOf(kSplashCue);
    if (onScreen) {
        EXPECT_GE(splashes, 2);
        EXPECT_LE(splashes, 5);
    } else {
        EXPECT_EQ(splashes, 0);
    }

    r.w.h.step(30);
    EXPECT_NE(boss.getObjSeq(head), nullptr);
    r.state() = cBs12::kStateRoomDemoOver;
    r.w.h.step(2);
    for (uint32_t part : {cBs11_Base::kPartHead, cBs11_Base::kPartBase, cBs11_Base::kPartChain})
        EXPECT_EQ(boss.getObjSeq(part), nullptr) << part;
    EXPECT_NE(boss.getObjSeq(body), nullptr);
    // It waits for ever: the event ends it.
    r.w.h.step(300);
    EXPECT_EQ(boss.endRequested, 0);
    EXPECT_EQ(r.state(), cBs12::kStateRoomDemoOver);
}

INSTANTIATE_TEST_SUITE_P(Blood, cBs12Death, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OnScreen" : "OffScreen"; });

}  // namespace
