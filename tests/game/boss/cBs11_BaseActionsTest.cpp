// The final boss's entrance against its event's states, its selector and weighted pick, and the
// actions that command its heads.
#include <gtest/gtest.h>

#include "game/framework/GameGeometry.h"
#include "game/framework/cParamSheet.h"
#include "tests/game/boss/Bs11World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using H = cEmBs11;
using Next = cBs11_Base::cNextActionData;

TEST(cBs11_BaseActions, EntranceOpensTheBattleAndStartsTheSelector) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    boss->choose = true;
    boss->refusals = 3;
    w.h.step(2);
    const cPlayAreaRect& area = getPlayAreaRect();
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
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartHead), hashName("head_stay"));
    EXPECT_EQ(boss->headBaseY, Bs11World::kCameraY - 88.0f);
    w.h.step(20);
    EXPECT_EQ(boss->hitFlags & cHitWork::kHitActive, 0);
    EXPECT_EQ(boss->choices, 0);

    w.state() = cBsWork::kStateBattle;
    w.h.step();
    EXPECT_NE(boss->hitFlags & cHitWork::kHitActive, 0);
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
        {true, false, false, false, 60, 62},
        {false, false, false, false, 240, 242},
        // Busy with its exit: the boss waits for it, then takes the wait after the action.
        {true, true, false, false, 110, 122},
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
        while (boss->choices == 0 && frames < 400) {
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
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.step(2);
    cEshBs11_ShellManager& manager = *boss->shellManager;
    QorTWeakPointer<cEshBs11_AngelRing> ring(manager.angelRing.get());
    ASSERT_NE(ring.get(), nullptr);
    EXPECT_EQ(ring.get()->getObjSeq(0)->clipRect[2], getPlayAreaRect().width);
    EXPECT_EQ(ring.get()->getHitParams()->attackTable, boss->getAttackRecord(11));
    EXPECT_NE(ring.get()->hitFlags & cHitWork::kHitActive, 0);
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
