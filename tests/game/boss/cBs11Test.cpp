// The final boss's fourth battle against a stand-in event: its two heads brought out and made to
// roar against the event's states, its cycle of selectors, and its death up to the split.
#include "game/boss/bs11/cBs11.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cEshBs11_AngelRing.h"
#include "game/boss/bs11/cEshBs11_CrescentSize.h"
#include "game/boss/bs11/cEshBs11_MoonfallTwi.h"
#include "game/boss/bs11/cEshBs11_SatelliteForce.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs11World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using H = cEmBs11;
using Next = cBs11_Base::cNextActionData;

constexpr uint32_t kOutQuakeCue = 0xc0bde285u;

cBs11::SPtr spawnBs11(Bs11World& w) {
    cBs11_Base::cCreateParam param;
    param.position = QorVec3(Bs11World::kCameraX, Bs11World::kFloorY, 0.0f);
    cBs11::SPtr boss(new cBs11(param));
    boss->setupBoss();
    w.h.addToLayer(boss.get(), cBs11_Base::kSceneLayer);
    return boss;
}

// Both heads there, standing and free of requests.
bool headsStand(const cBs11& boss) {
    for (const H* head : {boss.rightHead.get(), boss.leftHead.get()})
        if (head != nullptr && !head->isState(H::kStateStay)) return false;
    return true;
}

int stepUntil(Bs11World& w, const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        w.h.step();
        if (done()) return i;
    }
    return -1;
}

// From the boss's first frame to the battle: the states the event would write, written here.
void toBattle(Bs11World& w) {
    w.h.step();
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(3, 900), 0);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 600), 0);
    w.state() = cBsWork::kStateBattle;
    w.h.step(2);
}

// The heads' turns taken out of the cycle while it lives: their rate lists read zero.
class cHeadsAtRest {
public:
    explicit cHeadsAtRest(uint32_t sheet) {
        for (const char* name : {"0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]",
                                 "2_左頭：行動選択率[火炎放射:エネルギー:衝撃波:噛みつき]"}) {
            auto* entry = const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), hashName(name)));
            EXPECT_NE(entry, nullptr) << name;
            if (entry == nullptr) continue;
            saved_.emplace_back(entry, *entry);
            cParamEntry::initBytes(*entry, name, {0, 0, 0, 0});
        }
    }
    ~cHeadsAtRest() {
        for (auto& [entry, value] : saved_) *entry = value;
    }

private:
    std::vector<std::pair<cParamEntry*, cParamEntry>> saved_;
};

TEST(cBs11, HeadsComeOutAndRoarAgainstTheEventsStates) {
    Bs11World w;
    cBs11::SPtr boss = spawnBs11(w);
    EXPECT_EQ(boss->bossId, 0u);
    EXPECT_EQ(boss->selectIndex, 0);
    w.h.step(30);
    EXPECT_FALSE(boss->rightHead);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(stepUntil(w, [&] { return static_cast<bool>(boss->rightHead); }, 300), 0);
    H* right = boss->rightHead.get();
    H* left = boss->leftHead.get();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(boss->headBaseY, Bs11World::kCameraY - 120.0f + 32.0f);
    EXPECT_EQ(right->getPosition(), QorVec3(Bs11World::kCameraX + 216.0f, boss->headBaseY + 32.0f, 0));
    EXPECT_EQ(left->getPosition(), QorVec3(Bs11World::kCameraX - 216.0f, boss->headBaseY + 32.0f, 0));
    EXPECT_EQ(right->movement().directionFlags, 1u);
    EXPECT_EQ(left->movement().directionFlags, 0u);
    for (H* head : {right, left}) {
        EXPECT_NE(head->requestFlags & H::kReqRevivalWait, 0u);
        EXPECT_NE(head->requestFlags & H::kReqApp, 0u);
        EXPECT_EQ(head->createWord0, 1);
    }
    ASSERT_EQ(w.stepUntilHeadState(*right, H::kStateApp, 2), 1);
    EXPECT_EQ(left->stateWord, H::kStateApp);
    // Both out and standing, then the sheet's 60 frames before the event hears of it.
    ASSERT_GT(stepUntil(w, [&] { return headsStand(*boss); }, 300), 60);
    const int toHeadsOut = w.stepUntilState(3, 100);
    EXPECT_GE(toHeadsOut, 60);
    EXPECT_LE(toHeadsOut, 62);
    // No roar until the event answers.
    w.h.step(40);
    EXPECT_EQ(right->stateWord, H::kStateStay);
    EXPECT_EQ(w.state(), 3u);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilHeadState(*right, H::kStateRoar, 3), 0);
    EXPECT_EQ(left->stateWord, H::kStateRoar);
    ASSERT_GT(stepUntil(w, [&] { return headsStand(*boss); }, 300), 0);
    const int toAppeared = w.stepUntilState(cBsWork::kStateAppeared, 100);
    EXPECT_GE(toAppeared, 60);
    EXPECT_LE(toAppeared, 62);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    w.state() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0);
    for (H* head : {right, left}) head->requestAction(17);
    w.h.step(2);
}

// A head that is gone before it is out is left out: the other comes out, roars and fights on.
TEST(cBs11, OneHeadLeftFightsOn) {
    Bs11World w;
    cBs11::SPtr boss = spawnBs11(w);
    w.h.step();
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(stepUntil(w, [&] { return static_cast<bool>(boss->leftHead); }, 300), 0);
    boss->leftHead.get()->requestEnd();
    w.h.step();
    EXPECT_FALSE(boss->leftHead);
    ASSERT_GT(w.stepUntilState(3, 400), 0);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 400), 0);
    w.state() = cBsWork::kStateBattle;
    std::set<int32_t> kinds;
    for (int i = 0; i < 8; ++i) {
        Next out;
        EXPECT_TRUE(boss->selectNextAction(out));
        kinds.insert(out.kind);
        EXPECT_EQ(out.secondaryHead.get(), nullptr);
    }
    // The left head's own kinds (shock wave, biting) never come up.
    EXPECT_EQ(kinds.count(7) + kinds.count(8), 0u);
    boss->rightHead.get()->requestAction(17);
    w.h.step(2);
}

struct SelectorRow {
    int32_t index;
    std::set<int32_t> kinds;
    bool rightPrimary, leftPrimary, leftSecondary;
};

// Over a seeded run the selectors take turns: right head, body, left head, body, each drawing by
// its own rates; a link without a head yields nothing and the next selector is tried.
TEST(cBs11, TheCycleOfSelectors) {
    Bs11World w(94);
    cBs11::SPtr boss = spawnBs11(w);
    H::SPtr right = w.spawnHead(boss.get(), 1, 0);
    H::SPtr left = w.spawnHead(boss.get(), 0, 0);
    w.h.step(2);
    boss->rightHead = right.get();
    boss->leftHead = left.get();
    const SelectorRow rows[4] = {
        {0, {5, 6, 10, 9}, true, false, false},
        {1, {2, 3, 4}, true, false, true},
        {2, {5, 9, 7, 8}, false, true, false},
        {3, {2, 3, 4}, true, false, true},
    };
    std::map<int32_t, int> rightDraws;
    for (int i = 0; i < 400; ++i) {
        const SelectorRow& r = rows[i % 4];
        Next out;
        ASSERT_TRUE(boss->selectNextAction(out));
        EXPECT_EQ(r.kinds.count(out.kind), 1u) << i << " " << out.kind;
        EXPECT_EQ(out.primaryHead.get(), r.rightPrimary ? right.get() : r.leftPrimary ? left.get() : nullptr) << i;
        EXPECT_EQ(out.secondaryHead.get(), r.leftSecondary ? left.get() : nullptr) << i;
        EXPECT_EQ(boss->selectIndex, (r.index + 1) % 4);
        if (r.index == 0) ++rightDraws[out.kind];
    }
    // The right head's rates 4:4:6:2 over a hundred draws.
    EXPECT_GT(rightDraws[10], rightDraws[9]);
    EXPECT_GT(rightDraws[5], rightDraws[9]);
    EXPECT_GT(rightDraws[9], 0);

    // Without the right head its turn yields nothing and the body's is taken.
    boss->selectIndex = 0;
    boss->rightHead = nullptr;
    Next skipped;
    boss->selectNextAction(skipped);
    EXPECT_EQ(rows[1].kinds.count(skipped.kind), 1u);
    EXPECT_EQ(skipped.primaryHead.get(), nullptr);
    EXPECT_EQ(skipped.secondaryHead.get(), left.get());
    EXPECT_EQ(boss->selectIndex, 2);
    boss->rightHead = right.get();

    // A head that cannot act keeps the drawn kind, without the head.
    const struct {
        uint32_t flags;
        int32_t state;
    } unable[] = {{H::kReqDead, H::kStateStay}, {0, H::kStateRevivalWait}, {0, H::kStateFlameRadiation}};
    for (const auto& u : unable) {
        const uint32_t flags = right->requestFlags;
        const int32_t state = right->stateWord;
        right->requestFlags |= u.flags;
        right->stateWord = u.state;
        boss->selectIndex = 0;
        Next out;
        boss->selectNextAction(out);
        EXPECT_EQ(rows[0].kinds.count(out.kind), 1u) << u.state;
        EXPECT_EQ(out.primaryHead.get(), nullptr) << u.state;
        EXPECT_EQ(boss->selectIndex, 1);
        right->requestFlags = flags;
        right->stateWord = state;
    }

    // Every list at zero: four tries, nothing, and the cycle back where it was.
    const uint32_t sheet = boss->getParamSheetMain();
    const char* lists[4] = {"0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]",
                            "1_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]",
                            "2_左頭：行動選択率[火炎放射:エネルギー:衝撃波:噛みつき]",
                            "3_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]"};
    std::vector<cParamEntry> saved;
    for (const char* name : lists) {
        cParamEntry* entry = const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), hashName(name)));
        ASSERT_NE(entry, nullptr);
        saved.push_back(*entry);
        cParamEntry::initBytes(*entry, name, {0, 0, 0, 0});
    }
    boss->selectIndex = 3;
    Next none;
    EXPECT_TRUE(boss->selectNextAction(none));
    EXPECT_EQ(none.kind, Next::kKindNone);
    EXPECT_EQ(boss->selectIndex, 3);
    for (size_t i = 0; i < 4; ++i)
        *const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), hashName(lists[i]))) = saved[i];
    for (H* head : {right.get(), left.get()}) head->requestAction(17);
    w.h.step(2);
}

// In the battle, a head turn that finds its head busy runs without it: the head is not asked and
// the selector comes back after the wait for an action that was not possible.
TEST(cBs11, ABusyHeadsTurnOnlyWaits) {
    Bs11World w;
    cBs11::SPtr boss = spawnBs11(w);
    w.h.step();
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(3, 900), 0);
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 600), 0);
    H* right = boss->rightHead.get();
    // Its first turn is the right head's: the head is still busy with something else.
    right->stateWord = H::kStateNotice;
    w.state() = cBsWork::kStateBattle;
    Next* chosen = nullptr;
    for (int i = 0; i < 3 && chosen == nullptr; ++i) {
        w.h.step();
        if (boss->nextAction && boss->nextAction->kind != Next::kKindNone) chosen = boss->nextAction.get();
    }
    ASSERT_NE(chosen, nullptr);
    const Next::SPtr held(chosen);
    EXPECT_EQ((std::set<int32_t>{5, 6, 10, 9}).count(held->kind), 1u) << held->kind;
    EXPECT_EQ(held->primaryHead.get(), nullptr);
    const uint32_t commandBits = (1u << 7) | (1u << 8) | (1u << 11) | (1u << 12);
    EXPECT_EQ(right->requestFlags & commandBits, 0u);
    const char* missing = held->kind == 5   ? "火炎放射：行動を行えなかった時の待機時間"
                          : held->kind == 6 ? "叩きつけ：行動を行えなかった時の待機時間"
                          : held->kind == 9 ? "エネルギー：行動を行えなかった時の待機時間"
                                            : "ジャベリン：行動を行えなかった時の待機時間";
    const uint32_t sheet = held->kind == 5 || held->kind == 6 ? boss->getParamSheetRabbitHeadAttack00()
                                                               : boss->getParamSheetRabbitHeadAttack02();
    const float wait = getParamValue(sheet, hashName(missing));
    const int next = stepUntil(w, [&] { return boss->nextAction.get() != held.get(); }, 400);
    EXPECT_NEAR(static_cast<float>(next), wait, 2.0f);
    for (H* head : {right, boss->leftHead.get()}) head->requestAction(17);
    w.h.step(2);
}

struct DeathCase {
    uint32_t players;
    bool rightHeadDead;
    const char* split;
    const char* fade;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.players << " players"; }

class cBs11Death : public testing::TestWithParam<DeathCase> {};

TEST_P(cBs11Death, ShudderSinkSplitAndFade) {
    const DeathCase& c = GetParam();
    Bs11World w;
    w.h.links.players = c.players;
    w.h.links.hasGameManager = true;
    cBs11::SPtr boss = spawnBs11(w);
    const cHeadsAtRest rest(boss->getParamSheetMain());
    toBattle(w);
    // The sample sprite holds the death's labels.
    QorObjSeq* sprite = boss->getObjSeq(cBs11_Base::kPartBody);
    ASSERT_NE(sprite, nullptr);
    for (const char* l : {"body_damage", "body_dead1_split1p", "body_dead1_split1p_fade", "body_dead1_split2p",
                          "body_dead1_split2p_fade"})
        EXPECT_TRUE(sprite->setup->hasLabel(*sprite, hashName(l))) << l;
    H::SPtr right(boss->rightHead.get());
    H::SPtr left(boss->leftHead.get());
    if (c.rightHeadDead) {
        DamageInfo hit;
        hit.damage = 1000.0f;
        right->onDamage(hit);
        ASSERT_GT(w.stepUntilHeadState(*right, H::kStateRevivalWait, 300), 0);
    }
    // The body's volleys in the air.
    cEshBs11_ShellManager& shells = *boss->shellManager;
    const QorTWeakPointer<cEshBs11_AngelRing> ring = shells.angelRing;
    ASSERT_TRUE(ring);
    shells.chooseMoonfallSide();
    shells.createMoonfallTwi();
    shells.beginCrescentSize();
    for (int i = 0; i < 30; ++i) {
        shells.updateCrescentSize();
        w.h.step();
    }
    shells.createSatelliteForce();
    shells.createPillarOfFire(200.0f, 1);
    w.h.step();
    const QorTWeakPointer<cEshBs11_MoonfallTwi_PillarOfFire> pillar = shells.pillarOfFire[0];
    ASSERT_TRUE(pillar);
    const QorTWeakPointer<cEshBs11_MoonfallTwi> moon = shells.moonfallTwi[0];
    ASSERT_TRUE(shells.crescentSizeInfo);
    const QorTWeakPointer<cEshBs11_CrescentSize> crescent = shells.crescentSizeInfo->shells.front();
    ASSERT_TRUE(shells.satelliteForceInfo);
    const QorTWeakPointer<cEshBs11_SatelliteForce_BallLight> ball = shells.satelliteForceInfo->ballLights[0];
    ASSERT_TRUE(moon);
    ASSERT_TRUE(crescent);
    ASSERT_TRUE(ball);

    DamageInfo blow;
    blow.damage = 100000.0f;
    boss->onDamage(blow);
    EXPECT_EQ(w.state(), cBsWork::kStateBattleOver);
    ASSERT_GT(stepUntil(w, [&] { return boss->nextAction && boss->nextAction->kind == 13; }, 3), 0);
    // The requests of the death, before the heads have served them.
    EXPECT_NE(right->requestFlags & (c.rightHeadDead ? H::kReqFullRevival : H::kReqDamageDefMove), 0u);
    EXPECT_NE(left->requestFlags & H::kReqDamageDefMove, 0u);
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartBody), hashName("body_damage"));
    QorObjSeq* body = boss->getObjSeq(cBs11_Base::kPartBody);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->findNode(hashName("head")), nullptr);
    EXPECT_EQ(body->findNode(hashName("head"))->visible, 1);
    EXPECT_EQ(boss->getObjSeq(cBs11_Base::kPartHead)->visible, 0);
    EXPECT_FALSE(shells.crescentSizeInfo);
    EXPECT_FALSE(shells.satelliteForceInfo);
    w.h.step(2);
    EXPECT_FALSE(ring);
    EXPECT_FALSE(moon);
    EXPECT_FALSE(crescent);
    EXPECT_FALSE(ball);
    // A pillar, which keeps its own time, is gone with the boss's life long before it.
    EXPECT_FALSE(pillar);

    // The quake every 28 frames until the split; state 9 once both heads stand again, not
    // before the shudder's 60 frames.
    const size_t quakes = std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                        [](const auto& s) { return s.cue == kOutQuakeCue; });
    const int down = w.stepUntilState(9, 600);
    ASSERT_GE(down, 57);
    EXPECT_NE(right->requestFlags & H::kReqNoticeShot, 0u);
    EXPECT_NE(left->requestFlags & H::kReqNoticeShot, 0u);
    const size_t quakesAtDown = std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                              [](const auto& s) { return s.cue == kOutQuakeCue; });
    EXPECT_NEAR(static_cast<float>(quakesAtDown - quakes), (down + 2) / 28.0f, 1.0f);

    // It waits for 10, then sinks 0.05 a frame.
    w.h.step(20);
    const float y0 = boss->getPosition().y;
    EXPECT_EQ(y0, Bs11World::kFloorY);
    w.state() = 10;
    w.h.step(21);
    EXPECT_NEAR(boss->getPosition().y - y0, -1.0f, 0.06f);
    // The last slash: the sink and the quake stop and the split plays.
    boss->eventFlags |= cBs11::kEventLastSlash;
    w.h.step();
    const float y1 = boss->getPosition().y;
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartBody), hashName(c.split));
    const size_t quakesAtSplit = std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                               [](const auto& s) { return s.cue == kOutQuakeCue; });
    w.h.step(60);
    EXPECT_EQ(boss->getPosition().y, y1);
    EXPECT_EQ(std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                            [](const auto& s) { return s.cue == kOutQuakeCue; }),
              static_cast<std::ptrdiff_t>(quakesAtSplit));
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartBody), hashName(c.split));
    w.h.step(60);
    EXPECT_EQ(boss->endRequested, 0);
    // At 16 the fade, and the boss ends with it.
    w.state() = cBsWork::kStateDead;
    w.h.step();
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartBody), hashName(c.fade));
    const int gone = stepUntil(w, [&] { return boss->endRequested != 0; }, 200);
    EXPECT_GE(gone, 55);
    EXPECT_LE(gone, 62);
    for (H* head : {right.get(), left.get()}) head->requestAction(17);
    w.h.step(2);
}

INSTANTIATE_TEST_SUITE_P(Players, cBs11Death,
                         testing::Values(DeathCase{1, true, "body_dead1_split1p", "body_dead1_split1p_fade"},
                                         DeathCase{2, false, "body_dead1_split2p", "body_dead1_split2p_fade"}));

}  // namespace
