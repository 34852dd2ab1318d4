// The final boss's entrance against its event's states, its selector and weighted pick, and the
// actions that command its heads.
#include <cmath>

#include <gtest/gtest.h>

#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/boss/BossParamSheets.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/game/boss/Bs11World.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cFakePictureScaleLinks.h"
#include "tests/support/game/cGameSlotFixture.h"

namespace {

using H = cEmBs11;
using Next = cBs11_Base::cNextActionData;

// In a window three times the picture's size, as the program's is, the parts keep to the play
// area in the target pixels that the drawing cuts in.
TEST(cBs11_BaseActions, EntranceOpensTheBattleAndStartsTheSelector) {
    Bs11World w;
    const cFakePictureScaleLinks tripled(3.0f);
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 3;
    w.h.step(2);
    const cPlayAreaRect area{0.0f, 0.0f, 3.0f * getPlayAreaRect().width, 0.0f};
    for (uint32_t key = 0; key < 4; ++key) {
        QorObjSeq* seq = boss->getObjSeq(key);
        ASSERT_NE(seq, nullptr) << key;
        EXPECT_EQ(seq->clipRect[2], area.width) << key;
    }
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartHead), hashName("head_start0"));
    EXPECT_EQ(boss->getObjSeqParams(cBs11_Base::kPartBase)->m[3][1], -240.0f);
    EXPECT_EQ(boss->getObjSeqParams(cBs11_Base::kPartChain)->m[3][1], -240.0f);
    EXPECT_EQ(boss->getObjSeq(cBs11_Base::kPartBody)->findNode(hashName("head"))->visible, 0);
    EXPECT_EQ(boss->nextAction->kind, Next::kKindNone);

    w.state() = cBsWork::kStateAppear;
    w.h.step(2);
    EXPECT_EQ(boss->nextAction->kind, Next::kKindEntrance);
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartHead), hashName("head_start"));
    for (uint32_t key : {0u, 1u, 3u}) EXPECT_EQ(boss->getObjSeq(key)->clipRect[2], 0.0f) << key;
    EXPECT_EQ(boss->getObjSeq(cBs11_Base::kPartBase)->clipRect[2], area.width);
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 200), 0);
    // A plain state write: the event's last-attack flag is left alone.
    EXPECT_EQ(w.h.links.bossEvents[0].firstFlag, 0xffu);
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartHead), hashName("head_stay"));
    EXPECT_EQ(boss->headBaseY, Bs11World::kCameraY - 88.0f);
    w.h.step(20);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(boss->choices, 0);

    w.state() = cBsWork::kStateBattle;
    w.h.step();
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0);
    // A choice that answers false is asked again each frame, the record meanwhile of no kind.
    EXPECT_EQ(boss->choices, 1);
    EXPECT_EQ(boss->nextAction->kind, Next::kKindNone);
    w.h.step(3);
    EXPECT_EQ(boss->choices, 4);
    // Kinds outside 2 to 12 cost one frame and a fresh selector with a fresh record.
    Next::SPtr chosen(boss->nextAction.get());
    EXPECT_EQ(chosen->kind, 1);
    w.h.step();
    EXPECT_EQ(boss->choices, 5);
    EXPECT_NE(boss->nextAction.get(), chosen.get());
    w.h.step();
    EXPECT_EQ(boss->choices, 6);
}

TEST(cBs11_BaseActions, WeightedPick) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    const int32_t kinds[4] = {5, 6, 10, 9};
    const uint32_t sheet = boss->getParamSheetMain();
    const uint32_t entry = hashName("0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]");
    struct Row {
        uint32_t draw;
        int32_t kind;
    };
    const Row rows[] = {{0, 5}, {3, 5}, {4, 6}, {7, 6}, {8, 10}, {13, 10}, {14, 9}, {15, 9}, {16 * 7 + 5, 6}};
    for (const Row& r : rows) {
        setNextGameDraw(r.draw);
        EXPECT_EQ(boss->pickWeightedAction(kinds, 4, sheet, entry), r.kind) << r.draw;
    }
    // No rates at all: nothing chosen, one draw all the same.
    cParamEntry* rates = const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), entry));
    ASSERT_NE(rates, nullptr);
    cParamEntry::initBytes(*rates, "0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]", {0, 0, 0, 0});
    setNextGameDraw(3);
    QorRand once = QorRand::game();
    once.next();
    EXPECT_EQ(boss->pickWeightedAction(kinds, 4, sheet, entry), 1);
    EXPECT_EQ(QorRand::game().next(), once.next());
    cParamEntry::initBytes(*rates, "0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]", {4, 4, 6, 2});
}

// A head command from its start until the selector is asked again.
TEST(cBs11_BaseActions, HeadCommands) {
    struct Row {
        bool present;
        bool busy;
        bool partnerDead;
        bool cancelPosted;
        int from, to;  // frames until the selector runs again
    };
    const Row rows[] = {
        // The head's flame stream takes 294 frames; the boss waits for it to be back in stay,
        // then takes the wait after the action (60).
        {true, false, false, false, 354, 356},
        {false, false, false, false, 240, 242},
        // Busy with its exit: the boss waits for it, then for the stream.
        {true, true, false, false, 410, 412},
        {true, true, true, true, 60, 62},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.present << r.busy << r.partnerDead);
        Bs11World w;
        cTestBs11::SPtr boss = w.spawnBoss();
        boss->choose = true;
        boss->refusals = 100000;
        H::SPtr head = w.spawnHead(boss.get(), 0);
        H::SPtr partner = w.spawnHead(boss.get(), 1);
        w.h.step(2);
        if (r.busy) {
            head->requestAction(3);
            w.h.step(2);
            ASSERT_EQ(head->stateWord, H::kStateExit);
        }
        if (r.partnerDead) partner->getHitParams()->life = 0.0f;
        Next::SPtr record(new Next());
        record->kind = 5;
        if (r.present) record->primaryHead = head.get();
        record->secondaryHead = partner.get();
        boss->startCo<&cBs11_Base::coAct_Head_FlameRadiation>(boss.get(), cBs11_Base::kGroupSelector, record.get());
        w.h.step();
        EXPECT_EQ((head->requestFlags & H::kReqCancel) != 0, r.cancelPosted);
        EXPECT_EQ((head->requestFlags & H::kReqFlame) != 0, r.present);
        int frames = 1;
        while (boss->choices == 0 && frames < 800) {
            w.h.step();
            ++frames;
        }
        EXPECT_GE(frames, r.from);
        EXPECT_LE(frames, r.to);
    }
}

TEST(cBs11_BaseActions, HeadAppearanceAndDeathAssault) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 100000;
    H::SPtr left = w.spawnHead(boss.get(), 0);
    H::SPtr right = w.spawnHead(boss.get(), 1);
    w.h.step(2);
    Next::SPtr record(new Next());
    record->primaryHead = left.get();
    record->secondaryHead = right.get();
    boss->startCo<&cBs11_Base::coAct_Head_App>(boss.get(), cBs11_Base::kGroupSelector, record.get());
    // The heads step before the boss: they take the command in the next frame.
    w.h.step(2);
    EXPECT_EQ(left->stateWord, H::kStateApp);
    EXPECT_EQ(right->stateWord, H::kStateApp);
    int frames = 1;
    while (!left->isState(H::kStateStay)) {
        w.h.step();
        ++frames;
    }
    const int stay = frames;
    while (boss->choices == 0 && frames < 400) {
        w.h.step();
        ++frames;
    }
    EXPECT_NEAR(frames - stay, 60, 1);

    // The death assault: exit, the assault once the head is back in stay, the go signal once it
    // trembles in place, and the hooks in order.
    left->requestAction(18);
    w.h.step();
    DamageInfo info;
    info.damage = 1000.0f;
    left->onDamage(info);
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateStay, 200), 50);
    boss->stopCoroutines(cBs11_Base::kGroupSelector);
    boss->choices = 0;
    boss->startCo<&cBs11_Base::coAct_Head_DeadAssault>(boss.get(), cBs11_Base::kGroupSelector, record.get());
    ASSERT_EQ(w.stepUntilHeadState(*left, H::kStateExit, 2), 2);
    EXPECT_EQ(right->stateWord, H::kStateExit);
    EXPECT_EQ(boss->hooks, "");
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateAssault, 200), 0);
    EXPECT_EQ(boss->hooks, "a");
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateAssaultReady, 300), 0);
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateAssaultResist, 3), 0);
    EXPECT_EQ(boss->hooks, "as");
    ASSERT_GT(w.stepUntilHeadState(*left, H::kStateStay, 300), 0);
    w.h.step();
    EXPECT_EQ(boss->hooks, "asc");
    w.h.step(57);
    EXPECT_EQ(boss->choices, 0);
    w.h.step(3);
    EXPECT_GE(boss->choices, 1);
}

}  // namespace

namespace {

// The two moon-eye flashes, the interval apart on the chosen side first, each part gone once its
// own animation has played.
TEST(cBs11_BaseActions, MoonEyeFlashes) {
    for (int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        Bs11World w;
        cTestBs11::SPtr boss = w.spawnBoss();
        w.h.step();
        boss->startCo<&cBs11_Base::coAttackEffect_MoonEye>(boss.get(), cWork::kGroupPost, side, 10.0f);
        w.h.step();
        ASSERT_NE(boss->getObjSeq(cBs11_Base::kPartMoonEye0), nullptr);
        EXPECT_EQ(boss->getObjSeqParams(cBs11_Base::kPartMoonEye0)->m[3][0], side == 0 ? -72.0f : 76.0f);
        EXPECT_EQ(boss->getObjSeq(cBs11_Base::kPartMoonEye1), nullptr);
        w.h.step(10);
        ASSERT_NE(boss->getObjSeq(cBs11_Base::kPartMoonEye1), nullptr);
        EXPECT_EQ(boss->getObjSeqParams(cBs11_Base::kPartMoonEye1)->m[3][0], side == 0 ? 76.0f : -72.0f);
        EXPECT_NE(boss->getObjSeq(cBs11_Base::kPartMoonEye0), nullptr);
        w.h.step(12);
        EXPECT_EQ(boss->getObjSeq(cBs11_Base::kPartMoonEye0), nullptr);
        EXPECT_NE(boss->getObjSeq(cBs11_Base::kPartMoonEye1), nullptr);
        w.h.step(10);
        EXPECT_EQ(boss->getObjSeq(cBs11_Base::kPartMoonEye1), nullptr);
    }
}

}  // namespace

#include "game/boss/bs11/cEshBs11_AngelRing.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"

namespace {

// The ring idles, attacks while its byte is 1, plays its return out before the next attack, and
// goes with its boss in the next frame without an end.
TEST(cEshBs11_AngelRing, IdlesAttacksAndReturns) {
    Bs11World w;
    const cFakePictureScaleLinks tripled(3.0f);
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    QorTWeakPointer<cEshBs11_AngelRing> ring(manager.angelRing.get());
    ASSERT_NE(ring.get(), nullptr);
    EXPECT_EQ(ring.get()->getObjSeq(0)->clipRect[2], 3.0f * getPlayAreaRect().width) << "in target pixels";
    EXPECT_EQ(ring.get()->getHitParams()->attackTable, boss->getAttackRecord(11));
    EXPECT_NE(ring.get()->hits().flags & cHitWork::kHitActive, 0);
    const auto label = [&] { return ring.get()->getObjSeqLabel(0); };
    EXPECT_EQ(label(), hashName("ring"));
    manager.startAngelRingAttack();
    w.h.step();
    EXPECT_EQ(label(), hashName("ring_attack"));
    w.h.step(50);
    EXPECT_EQ(label(), hashName("ring_attack"));
    manager.stopAngelRingAttack();
    w.h.step();
    EXPECT_EQ(label(), hashName("ring_attack_back"));
    // An attack asked for during the return waits for it.
    manager.startAngelRingAttack();
    w.h.step(20);
    EXPECT_EQ(label(), hashName("ring_attack_back"));
    w.h.step(12);
    EXPECT_EQ(label(), hashName("ring_attack"));
    manager.stopAngelRingAttack();
    w.h.step(40);
    EXPECT_EQ(label(), hashName("ring"));

    // A new ring replaces the old one, which ends.
    manager.createAngelRing();
    w.h.step(3);
    EXPECT_EQ(ring.get(), nullptr);
    ring = manager.angelRing.get();
    ASSERT_NE(ring.get(), nullptr);
    // The check sees the boss at zero life and the ring's life cycle ends its task at once, with
    // no end action; the tree lets it go at its next step.
    boss->getHitParams()->life = 0.0f;
    w.h.step(2);
    ASSERT_NE(ring.get(), nullptr);
    EXPECT_EQ(ring.get()->ending, 1);
    EXPECT_EQ(ring.get()->getObjSeqLabel(0), hashName("ring"));
    w.h.step();
    EXPECT_EQ(ring.get(), nullptr);
}

}  // namespace

#include "game/boss/bs11/cEshBs11_MoonfallTwi.h"

namespace {

// One moon fall with the defaults, from the base's own choice, with both heads away and back.
TEST(cBs11_BaseActions, MoonFallTimeline) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr left = w.spawnHead(boss.get(), 0, 0);
    H::SPtr right = w.spawnHead(boss.get(), 1, 0);
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    cEshBs11_AngelRing* ring = manager.angelRing.get();
    ASSERT_NE(ring, nullptr);
    Next::SPtr record(new Next());
    record->kind = Next::kKindMoonfall;
    record->primaryHead = left.get();
    record->secondaryHead = right.get();
    boss->setCurrentNextAction(record.get());
    boss->startCo<&cBs11_Base::coAct_Body_MoonfallTwi>(boss.get(), cBs11_Base::kGroupSelector, record.get());

    // Frame of each event, counted from the action's first step.
    int eyes[2] = {-1, -1}, ringOn = -1, moons = -1, shots[2] = {-1, -1}, sinking = -1, burst = -1, ringOff = -1,
        pillarsEnd = -1, headsBack = -1, selector = -1;
    int quakes = 0;
    std::vector<cEshBs11_MoonfallTwi_PillarOfFire*> pillars;
    size_t vibrationsSeen = w.h.links.vibrationCalls.size();
    for (int frame = 1; frame <= 900 && selector < 0; ++frame) {
        w.h.step();
        if (eyes[0] < 0 && boss->getObjSeq(cBs11_Base::kPartMoonEye0) != nullptr) eyes[0] = frame;
        if (eyes[1] < 0 && boss->getObjSeq(cBs11_Base::kPartMoonEye1) != nullptr) eyes[1] = frame;
        if (ringOn < 0 && ring->attack == 1) ringOn = frame;
        if (moons < 0 && manager.moonfallTwi[0].get() != nullptr) moons = frame;
        for (int k = 0; k < 2; ++k) {
            const int index = (manager.moonfallSide == 0) == (k == 0) ? 0 : 1;
            const cEshBs11_MoonfallTwi* moon = manager.moonfallTwi[index].get();
            if (shots[k] < 0 && moon != nullptr && moon->shotNotice == 1) shots[k] = frame;
        }
        if (sinking < 0 && moons > 0 && manager.moonfallTwi[0].get() && manager.isMoonfallTwiSinking()) sinking = frame;
        if (burst < 0 && manager.pillarOfFire[0].get() != nullptr) {
            burst = frame;
            pillars = {manager.pillarOfFire[0].get(), manager.pillarOfFire[1].get()};
        }
        if (ringOn > 0 && ringOff < 0 && ring->attack == 0) ringOff = frame;
        for (size_t i = vibrationsSeen; i < w.h.links.vibrationCalls.size(); ++i) {
            const auto& call = w.h.links.vibrationCalls[i];
            if (call.added && call.request.power == 1.0f && call.request.frames == 15.0f) ++quakes;
        }
        vibrationsSeen = w.h.links.vibrationCalls.size();
        if (burst > 0 && pillarsEnd < 0 && manager.isMoonfallTwiFinished()) pillarsEnd = frame;
        if (pillarsEnd > 0 && headsBack < 0 && left->stateWord == H::kStateApp) headsBack = frame;
        if (boss->choices > 0) selector = frame;
        if (burst == frame) {
            ASSERT_NE(pillars[0], nullptr);
            ASSERT_NE(pillars[1], nullptr);
            // The left-starting moon's pillar stands at the left edge, mirrored.
            EXPECT_EQ(pillars[0]->getPosition().x, Bs11World::kCameraX - 216.0f);
            EXPECT_EQ(pillars[0]->movement().directionFlags, 1u);
            EXPECT_EQ(pillars[1]->getPosition().x, Bs11World::kCameraX + 216.0f);
            EXPECT_EQ(pillars[1]->movement().directionFlags, 0u);
            EXPECT_EQ(pillars[1]->getPosition().y, Bs11World::kCameraY - 120.0f);
            // The left-starting moon rests on its fall point near the right lower corner.
            EXPECT_EQ(manager.moonfallTwi[0].get()->getPosition().x, Bs11World::kCameraX + 168.0f);
            EXPECT_EQ(manager.moonfallTwi[0].get()->getPosition().y, Bs11World::kCameraY - 120.0f + 16.0f);
        }
        if (frame == 100) {
            EXPECT_EQ(left->stateWord, H::kStateStay);
            EXPECT_NE(left->requestFlags & H::kReqTempExitRunning, 0u);
            EXPECT_EQ(left->requestFlags & H::kReqOnStage, 0u);
        }
    }
    EXPECT_EQ(eyes[0], 1);
    EXPECT_EQ(eyes[1], 11);
    EXPECT_EQ(ringOn, 21);
    EXPECT_EQ(moons, 51);
    EXPECT_EQ(shots[0], 81);
    EXPECT_EQ(shots[1], 141);
    // The second moon: flash 40, flight 96; then 90 to the burst.
    EXPECT_NEAR(sinking, 141 + 40 + 96, 2);
    EXPECT_NEAR(burst, sinking + 90, 2);
    EXPECT_EQ(ringOff, burst);
    EXPECT_EQ(quakes, 16);
    EXPECT_NEAR(pillarsEnd, burst + 120, 2);
    EXPECT_NEAR(headsBack, pillarsEnd + 1, 2);
    // 120 frames after the pillars, then the heads are waited for.
    EXPECT_GT(selector, pillarsEnd + 120);
    EXPECT_TRUE(left->isWaitingState());
    EXPECT_TRUE(right->isWaitingState());
    EXPECT_EQ(left->requestFlags & H::kReqTempExitRunning, 0u);
}

}  // namespace

#include "game/boss/bs11/cEshBs11_CrescentSize.h"

namespace {

// One volley with the defaults: eleven crescents 35 frames apart from a shuffled order, each
// hovering, aiming 20 above the leading player and speeding up to 8 a frame; a hit breaks one.
TEST(cBs11_BaseActions, CrescentVolley) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 100000;
    w.h.links.player[0].registered = true;
    w.h.links.player[0].center = QorVec3(Bs11World::kCameraX + 100.0f, Bs11World::kFloorY + 16.0f, 0.0f);
    w.h.links.lifeOrder.count = 1;
    w.h.links.lifeOrder.player[0] = 0;
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    const QorRand before = QorRand::game();
    Next::SPtr record(new Next());
    record->kind = 3;
    boss->startCo<&cBs11_Base::coAct_Body_CrescentSize>(boss.get(), cBs11_Base::kGroupSelector, record.get());
    w.h.step();
    ASSERT_TRUE(manager.crescentSizeInfo);
    // Two passes over the eleven offsets, one draw each.
    QorRand replay = before;
    std::vector<uint32_t> order(11);
    for (uint32_t i = 0; i < 11; ++i) order[i] = i;
    for (int pass = 0; pass < 2; ++pass)
        for (uint32_t i = 0; i < 11; ++i) std::swap(order[i], order[replay.next() % 11]);
    EXPECT_EQ(manager.crescentSizeInfo->order, order);
    ASSERT_EQ(manager.crescentSizeInfo->shells.size(), 1u);
    cEshBs11_CrescentSize* first = manager.crescentSizeInfo->shells[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition().x, Bs11World::kCameraX + (std::vector<float>{-170, -124, -108, -70, -36, 0, 36, 70, 108, 124, 170})[order[0]]);
    EXPECT_FALSE(first->checkVariant());

    int frames = 1;
    while (manager.crescentSizeInfo->shells.size() < 11 && frames < 400) {
        w.h.step();
        ++frames;
    }
    EXPECT_EQ(frames, 1 + 10 * 35);
    // The volley is over: the selector comes 300 frames later.
    w.h.step(298);
    EXPECT_EQ(boss->choices, 0);
    w.h.step(3);
    EXPECT_GE(boss->choices, 1);
}

TEST(cEshBs11_CrescentSize, HoversAimsSpeedsUpAndBreaks) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.links.player[0].registered = true;
    const QorVec3 target(Bs11World::kCameraX + 200.0f, Bs11World::kCameraY - 100.0f, 0.0f);
    w.h.links.player[0].center = target;
    w.h.links.lifeOrder.count = 1;
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    manager.beginCrescentSize();
    cEshBs11_CrescentSize::SPtr shell(manager.createCrescentSize(5, 0));
    ASSERT_TRUE(shell);
    const QorVec3 start = shell->getPosition();
    EXPECT_EQ(start.y, Bs11World::kCameraY + 48.0f);
    // Its standby (20 frames) and 60 of hovering.
    w.h.step(80);
    EXPECT_EQ(shell->getPosition().x, start.x);
    EXPECT_EQ(shell->getObjSeqLabel(0), hashName("ef_scythe_stay0"));
    w.h.step(3);
    EXPECT_EQ(shell->getObjSeqLabel(0), hashName("ef_scythe_move0"));
    const float expected = std::atan2(target.y + 20.0f - start.y, target.x - start.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(shell->angle, expected, 1e-3f);
    int speedingUp = 0;
    while (shell->motion.tracks().count(0) != 0 && std::hypot(shell->motion.tracks().at(0).speed,
                                                              shell->motion.tracks().at(1).speed) < 8.0f - 1e-4f) {
        w.h.step();
        ++speedingUp;
    }
    EXPECT_NEAR(speedingUp, 160, 2);

    // A hit breaks it, with one effect however many hits land.
    cEshBs11_CrescentSize::SPtr other(manager.createCrescentSize(0, 1));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->checkVariant());
    EXPECT_EQ(other->getObjSeq(0) != nullptr, true);
    DamageInfo info;
    info.damage = 0.01f;
    other->onDamage(info);
    other->onDamage(info);
    EXPECT_EQ(other->broken, 1);
    EXPECT_EQ(other->hits().flags & cHitWork::kHitActive, 0);
    QorTWeakPointer<cEshBs11_CrescentSize> watch(other.get());
    other = nullptr;
    w.h.step(5);
    EXPECT_EQ(watch.get(), nullptr);

    // A new volley ends what is left of the old one.
    QorTWeakPointer<cEshBs11_CrescentSize> flying(shell.get());
    shell = nullptr;
    manager.beginCrescentSize();
    w.h.step(3);
    EXPECT_EQ(flying.get(), nullptr);
    EXPECT_EQ(shell.get(), nullptr);
}

}  // namespace

#include "game/boss/bs11/cEshBs11_SatelliteForce.h"

namespace {

// Six balls at their offsets; the sign every 10 frames through the shot wait (45 + 15); notices
// in offset order every 5 frames, each ball firing 15 later at the player's position 8 lower; a
// 32-segment laser that hits in its first 2 frames and lasts 12.
TEST(cBs11_BaseActions, SatelliteForce) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 100000;
    const QorVec3 player(Bs11World::kCameraX + 60.0f, Bs11World::kFloorY, 0.0f);
    w.h.links.player[0].registered = true;
    w.h.links.player[0].position = player;
    w.h.links.lifeOrder.count = 1;
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    Next::SPtr record(new Next());
    record->kind = 4;
    const size_t soundsBefore = w.h.links.sounds.size();
    boss->startCo<&cBs11_Base::coAct_Body_SatelliteForce>(boss.get(), cBs11_Base::kGroupSelector, record.get());
    w.h.step();
    ASSERT_TRUE(manager.satelliteForceInfo);
    const float xs[6] = {-100, 100, -148, 148, -196, 196};
    cEshBs11_SatelliteForce_BallLight* balls[6];
    for (int i = 0; i < 6; ++i) {
        balls[i] = manager.satelliteForceInfo->ballLights[i].get();
        ASSERT_NE(balls[i], nullptr) << i;
        EXPECT_EQ(balls[i]->getPosition().x, Bs11World::kCameraX + xs[i]) << i;
    }
    EXPECT_EQ(balls[0]->getHitParams()->attackTable, boss->getAttackRecord(14));
    int notices[6] = {-1, -1, -1, -1, -1, -1};
    int standby = -1, laserFrame = -1;
    cEshBs11_SatelliteForce_Laser* laser = nullptr;
    QorTWeakPointer<cEshBs11_SatelliteForce_Laser> laserLink;
    int selector = -1;
    for (int frame = 2; frame <= 400 && selector < 0; ++frame) {
        w.h.step();
        if (standby < 0 && balls[5]->getObjSeqLabel(0) == hashName("ef_satellite_standby")) standby = frame;
        for (int i = 0; i < 6; ++i)
            if (notices[i] < 0 && manager.satelliteForceInfo && balls[i]->fireNotice == 1) notices[i] = frame;
        if (laserFrame < 0) {
            for (QorTaskNode* n : w.h.tasksOf(14))
                if (auto* l = dynamic_cast<cEshBs11_SatelliteForce_Laser*>(n)) {
                    laser = l;
                    laserFrame = frame;
                }
            if (laser != nullptr) {
                laserLink = laser;
                EXPECT_EQ(laser->objSeqParts.size(), 32u);
                EXPECT_NE(laser->hits().flags & cHitWork::kHitActive, 0);
                const QorVec3 aim(player.x, player.y - 8.0f, 0.0f);
                const QorVec3 from = balls[0]->getPosition();
                EXPECT_NEAR(laser->angle, std::atan2(aim.y - from.y, aim.x - from.x) * 180.0f / 3.14159265f, 1e-3f);
            }
        } else if (frame == laserFrame + 2 && laserLink.get() != nullptr) {
            EXPECT_EQ(laserLink.get()->hits().flags & cHitWork::kHitActive, 0);
        } else if (frame == laserFrame + 16) {
            EXPECT_EQ(laserLink.get(), nullptr);
        }
        if (boss->choices > 0) selector = frame;
    }
    EXPECT_EQ(standby, 45);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(notices[i], 60 + 5 * i) << i;
    EXPECT_EQ(laserFrame, notices[0] + 15);
    // The sign: one cue every 10 frames over the 60 of the shot wait.
    int signs = 0;
    for (size_t i = soundsBefore; i < w.h.links.sounds.size(); ++i) signs += w.h.links.sounds[i].cue == 0x00474478u;
    EXPECT_EQ(signs, 6);
    // The end wait of 120 comes after the last ball has begun to end.
    EXPECT_GT(selector, notices[5] + 15 + 12 + 120);
    EXPECT_LT(selector, notices[5] + 15 + 12 + 120 + 10);
    // The record goes with the action, however it ends.
    EXPECT_FALSE(manager.satelliteForceInfo);
}

}  // namespace

namespace {

// The fifth battle's manager with a stand-in exorcist ally.
TEST(cEshBs12_ShellManager, TheAllyTakesTheLastCrescentAndTheAim) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.step(2);
    FakeAlly ally;
    ally.work->setPosition(QorVec3(Bs11World::kCameraX - 40.0f, Bs11World::kFloorY, 0.0f));
    ally.work->movement().centerOffset = QorVec3(0.0f, 24.0f, 0.0f);
    w.room.exorcist = &ally;
    cEshBs12_ShellManager* manager = new cEshBs12_ShellManager(boss.get());
    boss->shellManager = manager;
    EXPECT_NE(qorCast<cEshBs11_ShellManager>(manager), nullptr);

    // The variant and x of each crescent as it is made.
    const auto volley = [&](int allyArrivesAfter) {
        std::vector<std::pair<bool, float>> made;
        const auto& shells = manager->crescentSizeInfo->shells;
        for (bool more = true; more;) {
            if (static_cast<int>(made.size()) == allyArrivesAfter) w.room.exorcist = &ally;
            more = manager->updateCrescentSize();
            if (shells.size() > made.size()) {
                cEshBs11_CrescentSize* shell = shells.back().get();
                made.emplace_back(shell != nullptr && shell->checkVariant(), shell != nullptr ? shell->getPosition().x : 0.0f);
            }
            if (more) w.h.step();
        }
        return made;
    };
    manager->beginCrescentSize();
    EXPECT_EQ(manager->crescentSizeInfo->order[10], 10u);
    std::vector<std::pair<bool, float>> made = volley(-1);
    ASSERT_EQ(made.size(), 11u);
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(made[i].first, i == 10) << i;
    EXPECT_EQ(made[10].second, Bs11World::kCameraX + 170.0f);

    // Arriving mid-volley: the last crescent is hers, from wherever the shuffle put it.
    w.room.exorcist = nullptr;
    manager->beginCrescentSize();
    const uint32_t last = manager->crescentSizeInfo->order[10];
    made = volley(5);
    ASSERT_EQ(made.size(), 11u);
    EXPECT_TRUE(made[10].first);
    EXPECT_FALSE(made[9].first);
    const float xs[11] = {-170, -124, -108, -70, -36, 0, 36, 70, 108, 124, 170};
    EXPECT_EQ(made[10].second, Bs11World::kCameraX + xs[last]);

    // The balls stand at the fifth battle's places and aim at her centre unless she is cursed.
    QorVec3 offset;
    EXPECT_EQ(manager->getSatelliteOffset(offset, 4).y, -64.0f);
    EXPECT_EQ(manager->getSatelliteOffset(offset, 9).x, -128.0f);
    QorVec3 aim;
    EXPECT_EQ(manager->getSatelliteTarget(aim).y, Bs11World::kFloorY + 24.0f);
    ally.cursed = true;
    w.h.links.player[0].registered = true;
    w.h.links.player[0].position = QorVec3(Bs11World::kCameraX + 77.0f, Bs11World::kFloorY, 0.0f);
    EXPECT_EQ(manager->getSatelliteTarget(aim).x, Bs11World::kCameraX + 77.0f);
}

}  // namespace

namespace {

// A seeded fight of the body alone between its heads: three moon falls with the heads withdrawn
// and returned, one crescent volley, one satellite force, each action handing back to the
// selector.
TEST(cBs11_BaseActions, ThreeMoonFallsAVolleyAndASatelliteForce) {
    Bs11World w(1234);
    cTestBs11::SPtr boss = w.spawnBoss();
    H::SPtr left = w.spawnHead(boss.get(), 0);
    H::SPtr right = w.spawnHead(boss.get(), 1);
    boss->primary = left.get();
    boss->secondary = right.get();
    boss->script = {2, 2, 2, 3, 4};
    boss->choose = true;
    boss->refusals = 100000;
    w.h.links.player[0].registered = true;
    w.h.links.player[0].position = QorVec3(Bs11World::kCameraX, Bs11World::kFloorY, 0.0f);
    w.h.links.player[0].center = QorVec3(Bs11World::kCameraX, Bs11World::kFloorY + 16.0f, 0.0f);
    w.h.links.lifeOrder.count = 1;
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 200), 0);
    for (H* head : {left.get(), right.get()}) head->requestAction(1);
    w.h.step(150);
    w.state() = cBsWork::kStateBattle;
    cEshBs11_ShellManager& manager = *boss->shellManager;
    std::vector<int32_t> kinds;
    int moonFalls = 0, withdrawals = 0;
    bool attacking = false, away = false;
    uint32_t satelliteShots = 0;
    const cEshBs11_AngelRing* ring = manager.angelRing.get();
    ASSERT_NE(ring, nullptr);
    // Until the selector is asked after the five scripted actions.
    for (int frame = 0; frame < 4000 && boss->choices <= 5; ++frame) {
        w.h.step();
        if (kinds.size() < static_cast<size_t>(boss->choices) && boss->nextAction) kinds.push_back(boss->nextAction->kind);
        if (manager.satelliteForceInfo) satelliteShots = manager.satelliteForceInfo->shotIndex;
        if (ring->attack == 1 && !attacking) ++moonFalls;
        attacking = ring->attack == 1;
        const bool out = (left->requestFlags & H::kReqTempExitRunning) != 0;
        if (out && !away) ++withdrawals;
        away = out;
    }
    ASSERT_GE(kinds.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(kinds.begin(), kinds.begin() + 5), (std::vector<int32_t>{2, 2, 2, 3, 4}));
    EXPECT_EQ(moonFalls, 3);
    EXPECT_EQ(withdrawals, 3);
    EXPECT_FALSE(away);
    ASSERT_TRUE(manager.crescentSizeInfo);
    EXPECT_EQ(manager.crescentSizeInfo->shells.size(), 11u);
    // Every ball was told to fire, and the record went with the action.
    EXPECT_EQ(satelliteShots, 6u);
    EXPECT_FALSE(manager.satelliteForceInfo);
    EXPECT_TRUE(left->isWaitingState());
    EXPECT_TRUE(right->isWaitingState());
}

}  // namespace

namespace {

TEST(cBs11_BaseActions, AStoppedSatelliteForceAndCrescentsOutOfRange) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 100000;
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    Next::SPtr record(new Next());
    boss->startCo<&cBs11_Base::coAct_Body_SatelliteForce>(boss.get(), cBs11_Base::kGroupSelector, record.get());
    w.h.step(30);
    QorTWeakPointer<cEshBs11_SatelliteForce_BallLight> ball(manager.satelliteForceInfo->ballLights[0].get());
    ASSERT_NE(ball.get(), nullptr);
    // Stopped as the death watch stops it: no more sign, the balls gone without their end.
    boss->stopCoroutines(cBs11_Base::kGroupSelector);
    EXPECT_FALSE(manager.satelliteForceInfo);
    const size_t sounds = w.h.links.sounds.size();
    w.h.step(3);
    EXPECT_EQ(ball.get(), nullptr);
    w.h.step(20);
    for (size_t i = sounds; i < w.h.links.sounds.size(); ++i) EXPECT_NE(w.h.links.sounds[i].cue, 0x00474478u);

    // A crescent goes once it is more than 432 beyond the view on either axis.
    manager.beginCrescentSize();
    for (const QorVec3& away : {QorVec3(216.0f + 431.0f, 0.0f, 0.0f), QorVec3(216.0f + 433.0f, 0.0f, 0.0f),
                                QorVec3(0.0f, -(120.0f + 433.0f), 0.0f)}) {
        QorTWeakPointer<cEshBs11_CrescentSize> crescent(manager.createCrescentSize(0, 0));
        ASSERT_NE(crescent.get(), nullptr);
        crescent.get()->setPosition(QorVec3(Bs11World::kCameraX, Bs11World::kCameraY, 0.0f) + away);
        w.h.step(3);
        EXPECT_EQ(crescent.get() != nullptr, away.x == 216.0f + 431.0f) << away.x << " " << away.y;
    }
}

}  // namespace

namespace {

// The exorcist at a real satellite force: with a player who does not board she waits while any
// ball has not begun to end, and gives up as the last one does, before the boss's end wait.
TEST(cBs11_BaseActions, TheExorcistWaitsOutTheSatelliteForce) {
    Bs11World w;
    cGameSlotFixture slot;
    slot.join({0}, 10.0f);
    registerBossParamSheets();
    registerPlayerParamSheets();
    std::string error;
    std::optional<std::vector<uint8_t>> sprite = sampleTreeBytes("PlPalvena.osb", "osb", true, error);
    ASSERT_TRUE(sprite) << error;
    w.h.loadSequenceBlock("PlPalvena.osb", *sprite);
    w.h.runUntilLoaded();
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 100000;
    // A player standing on the floor beside her, not on her.
    const QorVec3 beside(Bs11World::kCameraX + 60.0f, Bs11World::kFloorY, 0.0f);
    PlBase::cBody::SPtr body(new PlBase::cBody(0));
    body->setPosition(beside);
    body->movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    body->movement().flags |= cHitWork::kMoveOnGround;
    setPlayerBody(body.get(), 0);
    w.h.links.player[0].registered = true;
    w.h.links.player[0].body = body.get();
    w.h.links.player[0].position = beside;
    w.h.links.lifeOrder.count = 1;
    GmkAlly::cGmkCharacter_Base::cCreateParam param;
    param.position = QorVec3(Bs11World::kCameraX, Bs11World::kFloorY + 20.0f, 0.0f);
    param.hitParamWord = 1;
    GmkAlly::cGmkCharacter_Palvena* exorcist = GmkAlly::cGmkCharacter_Palvena::create(&param);
    ASSERT_NE(exorcist, nullptr);
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    Next::SPtr record(new Next());
    record->kind = 4;
    boss->startCo<&cBs11_Base::coAct_Body_SatelliteForce>(boss.get(), cBs11_Base::kGroupSelector, record.get());
    // Her assist comes once the balls are out, as the fifth battle's shot wait orders it.
    w.h.step();
    ASSERT_TRUE(manager.satelliteForceInfo);
    exorcist->queueBs12SatelliteForceAttackCommand(boss.get(), false);
    int finished = -1, gaveUp = -1, selector = -1;
    for (int frame = 2; frame <= 400 && selector < 0; ++frame) {
        w.h.step();
        if (finished < 0 && manager.isSatelliteForceFinished()) finished = frame;
        if (gaveUp < 0 && frame > 2 && exorcist->cGmkCharacter_Base::isIdle()) gaveUp = frame;
        if (boss->choices > 0) selector = frame;
    }
    // The force fires its six balls from frame 60 on, so she waits well past that.
    EXPECT_GT(finished, 60 + 25 + 15);
    EXPECT_GE(gaveUp, finished);
    EXPECT_LE(gaveUp, finished + 1);
    EXPECT_GT(selector, gaveUp + 100);
    EXPECT_EQ(exorcist->getObjSeq(GmkAlly::cGmkCharacter_Base::kMarkerPart), nullptr);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("stay0"));
    GmkAlly::cGmkCharacter_Palvena::destroyInstance();
    w.h.step(2);
    setPlayerBody(nullptr, 0);
}

}  // namespace
