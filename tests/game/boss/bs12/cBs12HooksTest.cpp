// The fifth battle's hooks: the helper character of each dying head, the waits that hand the
// climb to the event, and the exorcist's cure, entrance, assists and attack camera, against
// stand-in allies.
#include "game/boss/bs12/cBs12.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "tests/game/boss/bs12/Bs12World.h"

namespace {

using H = cEmBs11;
constexpr uint32_t kSelector = cBs11_Base::kGroupSelector;

struct HelperCase {
    int32_t index;
    Bs12Helper helper;
    float x, y;
    const char* label;
    bool mirrored;
    float targetY;
    float entryWait, offsetX, actionTime;
};

void PrintTo(const HelperCase& c, std::ostream* os) { *os << "head " << c.index; }

class cBs12Helper : public testing::TestWithParam<HelperCase> {};

// Each dying head's helper: made after its wait beside the camera, sent to its place, given the
// arrow after its walk, carried with the head's charge and ended with it.
TEST_P(cBs12Helper, SummonedArrowedCarriedAndEnded) {
    const HelperCase& c = GetParam();
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    H::SPtr head = r.spawnHead(*boss, c.index);
    r.w.h.step(2);
    // The head is busy with its assault while the helper comes.
    head->stateWord = H::kStateAssaultResist;
    boss->nextAction->headIndex = c.index;
    boss->startCo<&cBs11_Base::coSub_Event_HelperApp>(boss.get(), kSelector);
    const int made = r.stepUntil([&] { return !r.allies.helpersMade.empty(); }, 300);
    EXPECT_GE(made, c.entryWait - 1.0f);
    EXPECT_LE(made, c.entryWait + 1.0f);
    ASSERT_EQ(r.allies.helpersMade.size(), 1u);
    const HelperCall& call = r.allies.helpersMade[0];
    EXPECT_EQ(call.param.helper, c.helper);
    EXPECT_EQ(call.param.position, QorVec3(Bs11World::kCameraX + c.x, Bs11World::kCameraY + c.y, 0.0f));
    EXPECT_EQ(call.param.startAnimation, hashName(c.label));
    cHitWork* ally = call.made;
    EXPECT_EQ(ally->movement().directionFlags, c.mirrored ? 1u : 0u);
    ASSERT_EQ(r.allies.helperOrders.size(), 1u);
    EXPECT_EQ(r.allies.helperOrders[0].ally, ally);
    EXPECT_EQ(r.allies.helperOrders[0].target,
              QorVec3(Bs11World::kCameraX + c.offsetX, Bs11World::kCameraY + c.targetY, 0.0f));
    EXPECT_EQ(r.allies.helperOrders[0].frames, c.actionTime);
    EXPECT_EQ(r.allies.helperOrders[0].head, head.get());

    // The arrow once its walk is over; the marker stays while the head resists.
    ally->createObjSeq("bs21_ef.osb", 16, 1);
    const int arrowed = r.stepUntil([&] { return !r.allies.arrows.empty(); }, 300);
    EXPECT_GE(arrowed, c.actionTime - 1.0f);
    EXPECT_LE(arrowed, c.actionTime + 1.0f);
    EXPECT_EQ(r.allies.arrows[0], std::make_pair(ally, true));
    r.w.h.step(20);
    EXPECT_NE(ally->getObjSeq(1), nullptr);

    // The head's charge: the marker goes and the helper moves in x with the head.
    head->stateWord = H::kStateAssaultCharge;
    r.w.h.step(2);
    EXPECT_EQ(ally->getObjSeq(1), nullptr);
    for (int i = 0; i < 5; ++i) {
        head->setPosition(head->getPosition() + QorVec3(-3.0f, 0.0f, 0.0f));
        r.w.h.step();
        // The chain follows the head a little late: its lead part moves nearly as far.
        EXPECT_NEAR(ally->getSpeed(QorObjMotion::kPositionX), -3.0f, 0.1f) << i;
    }
    EXPECT_TRUE(r.allies.ended.empty());
    // Standing again: the helper's part is over.
    head->stateWord = H::kStateStay;
    r.w.h.step(2);
    EXPECT_EQ(r.allies.ended, std::vector<cHitWork*>{ally});
    EXPECT_EQ(r.allies.helpersMade.size(), 1u);
    head->requestAction(17);
    r.w.h.step(2);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, cBs12Helper,
    testing::Values(HelperCase{0, Bs12Helper::kMechDog, -248, -88, "attack_stand0", false, 0, 100, 32, 20},
                    HelperCase{1, Bs12Helper::kBatUser, 248, -56, "demo_Bs10_staep", true, 0, 90, -32, 30},
                    HelperCase{2, Bs12Helper::kGunner, -168, -152, "trianglejump1", false, -88, 62, 16, 50},
                    HelperCase{3, Bs12Helper::kAlchemist, 168, -152, "jump0", true, -88, 60, -32, 50},
                    HelperCase{4, Bs12Helper::kWhipUser, -168, -152, "weapon4_stand0", false, -88, 70, 32, 50}));

// Nobody is summoned for an index outside the heads or for a head that has gone; a helper whose
// hook is stopped is ended; a head that ends while the helper braces lets it go.
TEST(cBs12Helpers, NobodyForAMissingHeadAndAnEndForEveryHelper) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    H::SPtr head = r.spawnHead(*boss, 0);
    r.w.h.step(2);
    for (int32_t index : {-1, 5, 1}) {
        boss->nextAction->headIndex = index;
        auto run = boss->startCo<&cBs11_Base::coSub_Event_HelperApp>(boss.get(), kSelector);
        r.w.h.step(2);
        EXPECT_NE(run->isEnd, 0) << index;
    }
    // The head asked to end during the wait.
    boss->nextAction->headIndex = 0;
    auto early = boss->startCo<&cBs11_Base::coSub_Event_HelperApp>(boss.get(), kSelector);
    r.w.h.step(50);
    head->requestEnd();
    r.w.h.step(80);
    EXPECT_NE(early->isEnd, 0);
    EXPECT_TRUE(r.allies.helpersMade.empty());

    // A helper made, then the hook stopped: the helper is ended at once.
    H::SPtr second = r.spawnHead(*boss, 0);
    r.w.h.step(2);
    second->stateWord = H::kStateAssaultResist;
    boss->startCo<&cBs11_Base::coSub_Event_HelperApp>(boss.get(), kSelector);
    ASSERT_GT(r.stepUntil([&] { return !r.allies.helpersMade.empty(); }, 200), 0);
    boss->stopCoroutines(kSelector);
    r.w.h.step();
    EXPECT_EQ(r.allies.ended, std::vector<cHitWork*>{r.allies.helpersMade[0].made});

    // The head ends while the helper is carried: it is let go and ended.
    boss->startCo<&cBs11_Base::coSub_Event_HelperApp>(boss.get(), kSelector);
    ASSERT_GT(r.stepUntil([&] { return r.allies.helpersMade.size() == 2; }, 200), 0);
    ASSERT_GT(r.stepUntil([&] { return r.allies.arrows.size() == 1; }, 200), 0);
    second->stateWord = H::kStateAssaultCharge;
    r.w.h.step(3);
    second->requestEnd();
    r.w.h.step(2);
    EXPECT_EQ(r.allies.ended.size(), 2u);

    // No helper can be made: the hook ends without asking anything of it.
    r.allies.makeHelpers = false;
    H::SPtr third = r.spawnHead(*boss, 0);
    r.w.h.step(2);
    auto unmade = boss->startCo<&cBs11_Base::coSub_Event_HelperApp>(boss.get(), kSelector);
    ASSERT_GT(r.stepUntil([&] { return r.allies.helpersMade.size() == 3; }, 200), 0);
    r.w.h.step();
    EXPECT_NE(unmade->isEnd, 0);
    EXPECT_EQ(r.allies.helperOrders.size(), 2u);
    third->requestAction(17);
    r.w.h.step(2);
}

struct PlayerAt {
    bool listed;  // alive and not waiting for rescue
    bool grounded;
    float y;
};
struct SupportCase {
    const char* name;
    std::vector<PlayerAt> players;
    bool raised;
};

// Bit 2 once every listed player stands on the ground at the next head's height, less one.
TEST(cBs12Hooks, SupportWaitMeasuresFromTheNextHead) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    r.w.h.step(2);
    boss->headBaseY = 100.0f;
    boss->activeHeadIndex = 2;
    const float y = 228.0f;
    cHitWork::SPtr bodies[2] = {cHitWork::SPtr(new cHitWork(0, 0, 0, 0)), cHitWork::SPtr(new cHitWork(0, 0, 0, 0))};
    const SupportCase cases[] = {
        {"no player", {}, true},
        {"one at the height less one", {{true, true, y - 1.0f}}, true},
        {"one too low", {{true, true, y - 2.0f}}, false},
        {"one high but in the air", {{true, false, y + 40.0f}}, false},
        {"two, one too low", {{true, true, y}, {true, true, y - 30.0f}}, false},
        {"two, the low one waits for rescue", {{true, true, y}, {false, true, y - 30.0f}}, true},
    };
    for (const SupportCase& c : cases) {
        cPlayerOrder order;
        for (size_t i = 0; i < c.players.size(); ++i) {
            const PlayerAt& p = c.players[i];
            r.w.h.links.player[i].registered = true;
            r.w.h.links.player[i].body = bodies[i].get();
            r.w.h.links.player[i].center = QorVec3(Bs11World::kCameraX, p.y, 0.0f);
            bodies[i]->movement().flags = p.grounded ? cHitWork::kMoveOnGround : 0u;
            if (p.listed) order.player[order.count++] = static_cast<uint32_t>(i);
        }
        r.w.h.links.lifeOrder = order;
        boss->eventFlags = 0;
        auto run = boss->startCo<&cBs11_Base::coUpdate_Event_HelperSupportWait>(boss.get(), kSelector);
        r.w.h.step();
        EXPECT_EQ((boss->eventFlags & cBs12::kEventPlayersAtNextHead) != 0, c.raised) << c.name;
        EXPECT_EQ(run->isEnd != 0, c.raised) << c.name;
        boss->stopCoroutines(kSelector);
    }
    // The low player climbs up: the bit follows on that frame.
    r.w.h.links.lifeOrder.count = 2;
    r.w.h.links.lifeOrder.player[1] = 1;
    boss->eventFlags = 0;
    auto run = boss->startCo<&cBs11_Base::coUpdate_Event_HelperSupportWait>(boss.get(), kSelector);
    r.w.h.step(30);
    EXPECT_EQ(boss->eventFlags & cBs12::kEventPlayersAtNextHead, 0u);
    r.w.h.links.player[1].center.y = y;
    r.w.h.step();
    EXPECT_NE(boss->eventFlags & cBs12::kEventPlayersAtNextHead, 0u);
    EXPECT_NE(run->isEnd, 0);
    for (auto& p : r.w.h.links.player) p = cFakeWorkLinks::Player();
}

// Bit 3 asks the event for the camera move until it is cleared; unanswered for 10800 frames, the
// hook clears bits 2 and 3 itself.
TEST(cBs12Hooks, CameraMoveWaitsForTheEventOrGivesUp) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    r.w.h.step(2);
    boss->eventFlags = cBs12::kEventPlayersAtNextHead;
    auto answered = boss->startCo<&cBs11_Base::coUpdate_Event_CameraMove>(boss.get(), kSelector);
    r.w.h.step();
    EXPECT_TRUE(boss->isCameraMoveRequested());
    r.w.h.step(100);
    EXPECT_EQ(answered->isEnd, 0);
    boss->finishFloorChange();
    r.w.h.step();
    EXPECT_NE(answered->isEnd, 0);
    EXPECT_EQ(boss->eventFlags, 0u);

    // The time-out counts the boss's own time: a hundredfold, the 10800 frames pass in 108.
    boss->timeScale = 100.0f;
    r.w.h.step();
    boss->eventFlags = cBs12::kEventPlayersAtNextHead;
    auto unanswered = boss->startCo<&cBs11_Base::coUpdate_Event_CameraMove>(boss.get(), kSelector);
    r.w.h.step(107);
    EXPECT_EQ(unanswered->isEnd, 0);
    EXPECT_EQ(boss->eventFlags, cBs12::kEventPlayersAtNextHead | cBs12::kEventCameraMove);
    r.w.h.step(2);
    EXPECT_NE(unanswered->isEnd, 0);
    EXPECT_EQ(boss->eventFlags, 0u);
}

// After the crescents the exorcist is cured once the sheet's 60 frames are over, or at once when
// the hook is cut short.
TEST(cBs12Hooks, TheCrescentsEndCuresTheExorcist) {
    Bs12World r;
    cBs12::SPtr boss = r.spawnBoss();
    r.w.h.step(2);
    auto none = boss->startCo<&cBs11_Base::coCrescentSize_SubEnd>(boss.get(), kSelector);
    r.w.h.step(70);
    EXPECT_NE(none->isEnd, 0);
    EXPECT_EQ(r.allies.curesLifted, 0);

    FakeAlly& exorcist = r.allies.placeExorcist();
    for (bool stopped : {false, true}) {
        exorcist.cursed = true;
        exorcist.work->hits().flags = 0;
        r.allies.curesLifted = 0;
        boss->startCo<&cBs11_Base::coCrescentSize_SubEnd>(boss.get(), kSelector);
        if (stopped) {
            r.w.h.step(30);
            EXPECT_TRUE(exorcist.cursed);
            boss->stopCoroutines(kSelector);
            r.w.h.step();
        } else {
            const int cured = r.stepUntil([&] { return !exorcist.cursed; }, 100);
            EXPECT_GE(cured, 59);
            EXPECT_LE(cured, 61);
        }
        EXPECT_FALSE(exorcist.cursed) << stopped;
        EXPECT_EQ(r.allies.curesLifted, 1) << stopped;
        EXPECT_EQ(exorcist.work->hits().flags & (cHitWork::kHitActive | cHitWork::kHitDamage),
                  cHitWork::kHitActive | cHitWork::kHitDamage)
            << stopped;
    }
}

// The satellite-force waits of the body with the exorcist beside it.
class ExorcistRoom {
public:
    ExorcistRoom() {
        boss = r.spawnBoss();
        r.w.h.step(2);
        // The body alone: the floor of the last head is below the camera.
        boss->activeHeadIndex = cBs12::kBodyIndex;
        boss->headBaseY = -100.0f;
    }
    auto shotWait() {
        return boss->startCo<&cBs11_Base::coSatelliteForce_ShotWait>(boss.get(), kSelector);
    }
    bool cameraRuns() const { return boss->isAttackCameraRunning(); }
    // The boss's own wait for its shot: the two waits of the body sheet.
    float ownShotWait() const {
        const uint32_t sheet = boss->getParamSheetSatelliteForce();
        return getParamValue(sheet, hashName("サテライトフォース：シェル_起動後の待機時間")) +
               getParamValue(sheet, hashName("サテライトフォース：シェル_発射予兆時間"));
    }
    Bs12World r;
    cBs12::SPtr boss;
};

// The first satellite force after the last head brings the exorcist anew, waits for her
// entrance, 60 frames and her first launch, then follows the launch with the camera.
TEST(cBs12Exorcist, TheFirstSatelliteForceBringsHerIn) {
    ExorcistRoom e;
    Bs12World& r = e.r;
    cBs12& boss = *e.boss;
    FakeAlly& old = r.allies.placeExorcist();
    const cHitWork* oldWork = old.work.get();
    boss.headAppearPending = 1;
    auto run = e.shotWait();
    r.w.h.step();
    ASSERT_EQ(r.allies.exorcistsMade.size(), 1u);
    EXPECT_EQ(r.allies.exorcistsMade[0], QorVec3(Bs11World::kCameraX + 184.0f, Bs11World::kCameraY - 152.0f, 0.0f));
    EXPECT_NE(r.allies.exorcist->work.get(), oldWork);
    EXPECT_EQ(r.allies.entrances, 1);
    EXPECT_EQ(boss.headAppearPending, 0);
    r.w.h.step(40);
    EXPECT_TRUE(r.allies.assists.empty());
    r.allies.exorcist->idle = true;
    const int launched = r.stepUntil([&] { return !r.allies.assists.empty(); }, 100);
    EXPECT_GE(launched, 59);
    EXPECT_LE(launched, 61);
    EXPECT_EQ(r.allies.assists, std::vector<bool>{false});
    r.w.h.step(20);
    EXPECT_EQ(run->isEnd, 0);
    EXPECT_FALSE(e.cameraRuns());
    r.allies.exorcist->idle = true;
    r.w.h.step(2);
    EXPECT_NE(run->isEnd, 0);
    EXPECT_TRUE(e.cameraRuns());

    // The camera: up with her, her landing, then the camera back below the floor + 96.
    cHitWork& her = *r.allies.exorcist->work;
    her.setPosition(QorVec3(Bs11World::kCameraX, Bs11World::kCameraY + 10.0f, 0.0f));
    her.movement().flags = 0;
    r.w.h.step(3);
    her.setPosition(QorVec3(Bs11World::kCameraX, Bs11World::kCameraY - 100.0f, 0.0f));
    her.movement().flags = cHitWork::kMoveOnGround;
    r.w.h.step(3);
    EXPECT_TRUE(e.cameraRuns());
    r.w.h.setCamera(QorVec3(Bs11World::kCameraX, boss.floorY() + 95.0f, 0.0f));
    r.w.h.step(2);
    EXPECT_FALSE(e.cameraRuns());

    // The end wait holds while the camera runs, then 60 frames.
    boss.eventFlags |= cBs12::kEventAttackCamera;
    auto endWait = boss.startCo<&cBs11_Base::coSatelliteForce_EndWait>(&boss, kSelector);
    r.w.h.step(100);
    EXPECT_EQ(endWait->isEnd, 0);
    boss.eventFlags &= ~cBs12::kEventAttackCamera;
    const int over = r.stepUntil([&] { return endWait->isEnd != 0; }, 100);
    EXPECT_GE(over, 60);
    EXPECT_LE(over, 62);
}

// Later satellite forces: a cursed exorcist is left alone and the boss fires by itself; one that
// is free is asked to move first and given up after 300 frames, or followed once she is idle.
TEST(cBs12Exorcist, LaterSatelliteForcesAskHerOrFireAlone) {
    ExorcistRoom e;
    Bs12World& r = e.r;
    cBs12& boss = *e.boss;
    FakeAlly& her = r.allies.placeExorcist();

    her.cursed = true;
    auto alone = e.shotWait();
    const int fired = r.stepUntil([&] { return alone->isEnd != 0; }, 600);
    EXPECT_NEAR(static_cast<float>(fired), e.ownShotWait(), 2.0f);
    EXPECT_TRUE(r.allies.assists.empty());
    EXPECT_TRUE(r.allies.exorcistsMade.empty());

    her.cursed = false;
    auto ignored = e.shotWait();
    r.w.h.step();
    EXPECT_EQ(r.allies.assists, std::vector<bool>{true});
    const int givenUp = r.stepUntil([&] { return ignored->isEnd != 0; }, 400);
    EXPECT_GE(givenUp, 298);
    EXPECT_LE(givenUp, 301);
    EXPECT_FALSE(e.cameraRuns());
    boss.stopCoroutines(kSelector);

    her.idle = true;
    auto answered = e.shotWait();
    r.w.h.step(50);
    EXPECT_EQ(answered->isEnd, 0);
    her.idle = true;
    r.w.h.step();
    EXPECT_NE(answered->isEnd, 0);
    EXPECT_TRUE(e.cameraRuns());
    EXPECT_EQ(r.allies.assists.size(), 2u);
}

// An exorcist who leaves the field is waited for by nobody: the entrance wait, the first launch
// and the attack camera all let her go, and the camera gives the raised limit back.
TEST(cBs12Exorcist, AMissingExorcistHoldsNothingUp) {
    ExorcistRoom e;
    Bs12World& r = e.r;
    cBs12& boss = *e.boss;

    r.allies.makeExorcist = false;
    boss.headAppearPending = 1;
    auto unmade = e.shotWait();
    const int fired = r.stepUntil([&] { return unmade->isEnd != 0; }, 600);
    EXPECT_NEAR(static_cast<float>(fired), e.ownShotWait(), 2.0f);
    EXPECT_EQ(r.allies.entrances, 0);

    r.allies.makeExorcist = true;
    boss.headAppearPending = 1;
    auto gone = e.shotWait();
    r.w.h.step(10);
    r.allies.exorcist->work->requestEnd();
    const int over = r.stepUntil([&] { return gone->isEnd != 0; }, 200);
    EXPECT_GE(over, 60);
    EXPECT_LE(over, 63);
    EXPECT_TRUE(r.allies.assists.empty());
    EXPECT_FALSE(e.cameraRuns());

    FakeAlly& her = r.allies.placeExorcist();
    her.work->setPosition(QorVec3(Bs11World::kCameraX, 0.0f, 0.0f));
    boss.startCo<&cBs12::coSatelliteForce_PalvenaAttackCamera>(&boss, cBs12::kGroupAttackCamera);
    r.w.h.step(20);
    EXPECT_TRUE(e.cameraRuns());
    her.work->requestEnd();
    r.w.h.step(2);
    EXPECT_FALSE(e.cameraRuns());
    // No exorcist at all: the camera does not start.
    boss.startCo<&cBs12::coSatelliteForce_PalvenaAttackCamera>(&boss, cBs12::kGroupAttackCamera);
    r.w.h.step(2);
    EXPECT_FALSE(e.cameraRuns());
}

}  // namespace
