// The fifth battle with the final boss from the event's side, on stage 11's event manager. The
// appearance runs against the real boss's start; for the climb and the demos the boss is a real
// boss-12 work kept out of the task tree, so that the test writes its floor, its flag bits and
// its states. The demos run with the real scripted allies.
#include "game/event/cEvBoss12.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cSceneManager.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs12/cBs12.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/effects/cEff_AllySupportShell.h"
#include "game/event/effects/cEff_ScreenFade.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"
#include "game/gimmick/ally/cGmkCharacter_Pumble.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/event/FakeFinalBattleAllies.h"
#include "tests/game/event/FinalBattleEventFixture.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using EventBoss::cEvBoss12;
using eventtest::cTestBody;
using eventtest::limitOf;
using eventtest::sameRect;
using GmkAlly::cGmkCharacter_Base;
using GmkAlly::cGmkCharacter_Kessrin;

constexpr float kBoss12FloorY = 1232.0f;
constexpr float kBaseY = 1232.0f;
constexpr float kCameraY = 1320.0f;
constexpr uint32_t kBoss12ReleaseBit = 1u << cGmkCharacter_Kessrin::kReleaseButton;

EventBoss::cManager::Rect raisedBy(float rise, float topExtra = 0.0f) {
    EventBoss::cManager::Rect r = cEvBoss12::kBattleLimit;
    r.top += rise + topExtra;
    r.bottom += rise;
    return r;
}

cHitWork* ally(uint32_t character) { return EventBoss::getFinalBattleAlly(character); }

class cEvBoss12Test : public eventtest::cFinalBattleEventFixture<cEvBoss12, cBs12> {
protected:
    // Solid up to the room's floor at y 1232 (chip 1), the stairs rising to the left from (1061, 76).
    cEvBoss12Test()
        : cFinalBattleEventFixture(QorVec3(cEvBoss12::kBossX, cEvBoss12::kBossY, 0), cEvBoss12::kSlot,
                                   {1096, 128, 77, cEvBoss12::kStairsColumn, cEvBoss12::kStairsRow, -1}, kBoss12FloorY) {
        registerBossParamSheets();
        // The walk speeds of the members' moves.
        registerPlayerParamSheets();
        placeCamera(QorVec3(cEvBoss12::kBossX, kCameraY, 0));
        h.loadSequence("bs21_ef.osb", cSceneHarness::describeLabels({{"arrow", 1000}}));
        for (uint32_t character = 0; character < 8; ++character)
            h.loadSequence(getCharacterOsbName(character),
                           cSceneHarness::describeLabels({{"stay0", 1000},
                                                          {"pose1", 30},
                                                          {"pose2", 30},
                                                          {"rezurrection0", 1000},
                                                          {"rezurrection1", 1000},
                                                          {"Impact0", 1000},
                                                          {"Impact1", 1000},
                                                          {"Impact2", 1000},
                                                          {"demo_Bs011_afterlance", 1000},
                                                          {"demo_Bs11jumpchargefull", 1000},
                                                          {"demo_Bs11_jumpslash", 1000},
                                                          {"demo_Bs11_minijump", 1000},
                                                          {"demo_Bs11_minislash", 1000}}));
    }
    ~cEvBoss12Test() override {
        for (uint32_t character = 0; character < 8; ++character) EventBoss::finalBattleAllyLinks().destroy(character);
        step();
    }
    // Its centre 16 above its feet, where the allies aim.
    cTestBody& player(uint32_t index, float x) {
        cTestBody& body = cFinalBattleEventFixture::player(index, x);
        h.links.player[index].center = body.getPosition() + QorVec3(0, 16, 0);
        return body;
    }
    void setPlayers(uint32_t count) {
        sGameManager::instance()->localParams->playerCount = count;
        h.links.players = count;
    }
    // The fight started and through its appearance, the boss a real one outside the task tree.
    void toBattle() {
        start();
        ASSERT_GT(stepUntilState(cBsWork::kStateAppear, 900), 0);
        fight->battleState = cEvBoss12::kStateHeadsOut;
        ASSERT_GT(stepUntilState(cBsWork::kStateAppear, 3), 0);
        fight->battleState = cBsWork::kStateAppeared;
        ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 300), 0);
        cBs11_Base::cCreateParam param;
        param.position = QorVec3(cEvBoss12::kBossX, cEvBoss12::kBossY, 0);
        inert = new cBs12(param);
        inert->headBaseY = kBaseY;
        fight->boss = inert;
        fight->bs12 = inert.get();
        step();
    }
    float cameraY() { return camera().getPosition().y; }

    cBs12::SPtr inert;
};

TEST_F(cEvBoss12Test, TheRoomAndTheAppearance) {
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->slot, 1);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_21_1.osb");
    EXPECT_STREQ(names[1].getCStr(), "PshShooting.osb");
    // The figure stands in the room; no limit holds the camera before the fight.
    fight->onPlayStart();
    step();
    FinalEffects::cEff_Utility* figure = fight->getBossStandEffect();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getPosition(), QorVec3(cEvBoss12::kBossX, cEvBoss12::kBossY, 0));
    EXPECT_EQ(limitOf(*fight), nullptr);
    figure->visible = 0;
    fight->onPlayRestart();
    EXPECT_EQ(figure->visible, 1);

    cTestBody& p1 = player(0, 16880);
    // The fourth battle's camera moves leave the limits off; the room's limit holds all the same.
    camera().params().limitsEnabled = false;
    start();
    EXPECT_EQ(realBossAt, QorVec3(cEvBoss12::kBossX, cEvBoss12::kBossY, 0));
    EXPECT_EQ(figure->visible, 0);
    step();
    EXPECT_EQ(music(), cEvBoss12::kEntranceMusic);
    EXPECT_TRUE(p1.isDemoMode());
    EXPECT_TRUE(sameRect(limitOf(*fight), cEvBoss12::kBattleLimit));
    EXPECT_TRUE(camera().params().limitsEnabled);
    // The walk; the stairs whole until it ends, then broken from the room's edge leftward.
    ASSERT_GT(stepUntil(
                  [&] {
                      if (!isBroken(1061, 76)) return false;
                      EXPECT_EQ(p1.getPosition().x, cEvBoss12::kWalkTargetX);
                      return true;
                  },
                  300),
              60);
    EXPECT_EQ(scroll->getChip(1, 1061, 76), 1873);
    EXPECT_FALSE(isBroken(1060, 76));
    EXPECT_EQ(fight->battleState, cBsWork::kStateAppear);
    step(80);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(isBroken(1061 - i, 76 - i)) << i;
        EXPECT_TRUE(isBroken(1060 - i, 76 - i)) << i;
    }
    // The heads are out: the entrance music fades; the boss's appearance over, the gauge opens
    // and the battle runs to its own music.
    EXPECT_EQ(music(), cEvBoss12::kEntranceMusic);
    fight->battleState = cEvBoss12::kStateHeadsOut;
    ASSERT_EQ(stepUntilState(cBsWork::kStateAppear, 2), 1);
    EXPECT_EQ(music(), -1);
    fight->battleState = cBsWork::kStateAppeared;
    ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 300), 0);
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_EQ(music(), cEvBoss12::kBattleMusic);
    EXPECT_FALSE(fight->started);
}

TEST_F(cEvBoss12Test, TheClimbFloorByFloor) {
    cTestBody& p1 = player(0, 16880);
    toBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(sameRect(limitOf(*fight), cEvBoss12::kBattleLimit));

    // The demo mode follows the boss's wish between floor changes.
    inert->eventFlags |= cBs12::kEventPlayersAtNextHead;
    step(2);
    EXPECT_TRUE(p1.isDemoMode());
    inert->eventFlags &= ~cBs12::kEventPlayersAtNextHead;
    step(2);
    EXPECT_FALSE(p1.isDemoMode());

    // The next floor: the camera climbs at 2 a frame to the floor + 88, the players walk in, the
    // camera follows them again inside the raised rectangle and the request is answered.
    p1.setPosition(QorVec3(16950, kBoss12FloorY + 64, 0));
    inert->activeHeadIndex = 1;
    inert->eventFlags |= cBs12::kEventCameraMove | cBs12::kEventPlayersAtNextHead;
    std::vector<float> ys;
    const int moved = stepUntil(
        [&] {
            ys.push_back(camera().getFocus().y);
            return (inert->eventFlags & cBs12::kEventCameraMove) == 0;
        },
        400);
    ASSERT_GT(moved, 40);
    EXPECT_EQ(camera().getFocus().y, kBaseY + 64 + 88);
    float fastest = 0.0f;
    for (size_t i = 1; i < ys.size(); ++i) fastest = std::max(fastest, ys[i] - ys[i - 1]);
    EXPECT_NEAR(fastest, 2.0f, 1e-3f);
    EXPECT_EQ(p1.getPosition().x, cEvBoss12::kWalkTargetX);
    EXPECT_EQ(inert->eventFlags & cBs12::kEventPlayersAtNextHead, 0u);
    EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(64)));
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_TRUE(camera().params().limitsEnabled);
    // The floor change forced the demo mode on; the next frame lets the players go.
    step();
    EXPECT_FALSE(p1.isDemoMode());

    // The exorcist's launch: one screen higher while it runs; a floor change meanwhile sets the
    // new floor's rectangle and does not raise it again until the launch is over.
    inert->eventFlags |= cBs12::kEventAttackCamera;
    step();
    EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(64, 240)));
    inert->activeHeadIndex = 2;
    inert->eventFlags |= cBs12::kEventCameraMove;
    ASSERT_GT(stepUntil([&] { return (inert->eventFlags & cBs12::kEventCameraMove) == 0; }, 400), 0);
    step(3);
    EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(128)));
    EXPECT_FALSE(fight->battle.normalLimit);
    inert->eventFlags &= ~cBs12::kEventAttackCamera;
    step();
    EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(128)));
    EXPECT_TRUE(fight->battle.normalLimit);

    // The top floor: the players stand back, the camera looks 128 higher at the head start for
    // 120 frames and comes back before the players are let go.
    inert->activeHeadIndex = cEvBoss12::kTopFloor;
    inert->eventFlags |= cBs12::kEventCameraMove;
    const float floorCamera = kBaseY + 5 * 64 + 88;
    ASSERT_GT(stepUntil([&] { return !p1.commands.empty() && p1.commands.back().kind == kDemoPlayLabel; }, 600), 0);
    EXPECT_EQ(static_cast<uint32_t>(p1.commands.back().words[0]), hashName("demo_stand_back"));
    EXPECT_EQ(camera().getFocus().y, floorCamera);
    ASSERT_GT(stepUntil([&] { return camera().getFocus().y == floorCamera + 128; }, 300), 0);
    int held = 0;
    while (camera().getFocus().y == floorCamera + 128 && held < 300) {
        step();
        ++held;
    }
    EXPECT_NEAR(held, 120, 2);
    EXPECT_NE(inert->eventFlags & cBs12::kEventCameraMove, 0u);
    ASSERT_GT(stepUntil([&] { return (inert->eventFlags & cBs12::kEventCameraMove) == 0; }, 300), 0);
    EXPECT_EQ(camera().getFocus().y, floorCamera);
    EXPECT_EQ(p1.commands.back().kind, kDemoStand);
    EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(320)));

    // The battle is over with the camera held high and the boss already gone: the event waits
    // for the camera to come down to the middle of the last floor's rectangle + 8.
    inert->eventFlags |= cBs12::kEventAttackCamera;
    step();
    camera().params().focusMode = cTaskCamera::kFocusFixed;
    camera().setFocus(QorVec3(cEvBoss12::kBossX, kCameraY + 320 + 100, 0));
    step(3);
    inert->requestEnd();
    fight->battleState = cBsWork::kStateBattleOver;
    step(30);
    EXPECT_FALSE(fight->started);
    EXPECT_TRUE(p1.isDemoMode());
    camera().setFocus(QorVec3(cEvBoss12::kBossX, kCameraY + 320 + 8, 0));
    step(5);
    EXPECT_FALSE(fight->started);
    camera().setFocus(QorVec3(cEvBoss12::kBossX, kCameraY + 320, 0));
    ASSERT_GT(stepUntil([&] { return fight->started; }, 10), 0);
    EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(320)));
    EXPECT_NE(manager->hudHideMask & (1u << cEvBoss12::kHudReason), 0u);
}

// The support shells of four lanes, while the flag holds: every 20, 20, 10 and 20 frames, from
// 160 under the camera and up to 48 off their lane.
TEST_F(cEvBoss12Test, TheSupportShellsRainWhileTheFlagHolds) {
    placeCamera(QorVec3(cEvBoss12::kSpaceX0, cEvBoss12::kSpaceY, 0));
    QorTSharedPointer<eventtest::cBossStandIn> target(new eventtest::cBossStandIn(QorVec3(18360, 2000, 0)));
    QorWorkBase::addToSceneLayer(target.get(), cEvBoss12::kBossLayer, nullptr);
    fight->boss = target;
    std::vector<FinalEffects::cEff_AllySupportShell::WPtr> shells;
    std::vector<QorVec3> starts;
    std::vector<int32_t> kinds;
    // Each new shell as it is first seen in the effects' layer: where it starts and its lane.
    const auto look = [&] {
        for (const auto& child : QorSSceneContext::instance()->getLayerRoot(16)->childList()) {
            auto* shell = dynamic_cast<FinalEffects::cEff_AllySupportShell*>(child.get());
            if (shell == nullptr ||
                std::any_of(shells.begin(), shells.end(), [shell](const auto& s) { return s.get() == shell; }))
                continue;
            shells.emplace_back(shell);
            starts.push_back(shell->getPosition());
            int32_t kind = 0;
            while (kind < 4 && shell->row != &FinalEffects::cEff_AllySupportShell::kindRow(kind)) ++kind;
            kinds.push_back(kind);
            EXPECT_EQ(shell->owner.get(), target.get());
            EXPECT_EQ(shell->getObjSeq(0) != nullptr ? shell->getObjSeq(0)->renderPass : 16u, 16u);
        }
    };
    setNextGameDraw(12345);
    fight->supportShellFlag = 1;
    fight->startCoWith<&cEvBoss12::coBossSpace00Demo_AllySupportShell>(
        QorTSharedPointer<QorTask::QorCoArgs>(new QorTask::QorCoArgs()), cEvBoss12::kSideGroup);
    for (int i = 0; i < 40; ++i) {
        step();
        look();
    }
    int32_t perLane[4] = {0, 0, 0, 0};
    for (int32_t k : kinds) ++perLane[k];
    EXPECT_EQ(perLane[0], 2);
    EXPECT_EQ(perLane[1], 2);
    EXPECT_EQ(perLane[2], 4);
    EXPECT_EQ(perLane[3], 2);
    const float laneX[4] = {-80, 160, -160, 80};
    float least = 1e9f, most = -1e9f;
    for (size_t i = 0; i < starts.size(); ++i) {
        const float off = starts[i].x - cEvBoss12::kSpaceX0 - laneX[kinds[i]];
        EXPECT_LE(std::fabs(off), 48.0f + 6.0f) << i;
        EXPECT_NEAR(starts[i].y, cEvBoss12::kSpaceY - 160 + 3.0f, 3.0f) << i;
        least = std::min(least, off);
        most = std::max(most, off);
    }
    EXPECT_GT(most - least, 8.0f);
    // The flag cleared: no new shell from the next frame, the ones in flight live on.
    fight->supportShellFlag = 0;
    const size_t made = shells.size();
    step();
    look();
    EXPECT_TRUE(std::any_of(shells.begin(), shells.end(), [](const auto& s) { return static_cast<bool>(s); }));
    for (int i = 0; i < 40; ++i) {
        step();
        look();
    }
    EXPECT_EQ(shells.size(), made);
}

struct DemoCase {
    uint32_t players;
};

void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.players << " players"; }

class cEvBoss12Demos : public cEvBoss12Test, public testing::WithParamInterface<DemoCase> {};

// The three demos from the boss's fall to the black picture.
TEST_P(cEvBoss12Demos, FromTheFallToTheBlackPicture) {
    const bool two = GetParam().players == 2;
    setPlayers(GetParam().players);
    cTestBody& p1 = player(0, 16880);
    cTestBody* p2 = two ? &player(1, 16848) : nullptr;
    // The stage's backdrop picture.
    h.loadSequence("Set40_01.osb", cSceneHarness::describeLabels({{"Bs12_Space01", 1}, {"Bs12_Demo01", 1}}));
    QorTSharedPointer<eventtest::cBossStandIn> backdrop(new eventtest::cBossStandIn(QorVec3()));
    backdrop->createObjSeq("Set40_01.osb", 1, 0);
    manager->setBackdrop(backdrop.get());
    cFakeFinalBattleAllies party(finalBattleAllies);
    bool& standing = party.standing.emplace(false);
    toBattle();
    ASSERT_FALSE(HasFatalFailure());
    slot().params().player.maxLife[0] = slot().params().player.maxLife[7] = 200.0f;
    setCurrentCharacterLife(0, 10.0f);
    setCurrentCharacterLife(7, 10.0f);
    fight->battleState = cBsWork::kStateBattleOver;

    // The boss room: once the players have landed the camera looks up at the falling boss and
    // the boss may die.
    ASSERT_GT(stepUntilState(cBsWork::kStateLastAttack, 400), 60);
    EXPECT_EQ(camera().getFocus().y, kBaseY + 480 + 72);
    EXPECT_EQ(ally(EventBoss::kCharSwordUser), nullptr);
    step(10);
    EXPECT_EQ(fight->battleState, cBsWork::kStateLastAttack);
    fight->battleState = cEvBoss12::kStateFlyAway;
    ASSERT_GT(stepUntil([] { return ally(EventBoss::kCharSwordUser) != nullptr; }, 5), 0);
    EXPECT_EQ(getCurrentCharacterLife(0), 100.0f);
    EXPECT_EQ(getCurrentCharacterLife(7), two ? 100.0f : 10.0f);
    EXPECT_EQ(p1.visible, 0);
    ASSERT_FALSE(p1.commands.empty());
    EXPECT_EQ(p1.commands.back().kind, kDemoLeaveHyoutan);
    // The party lined up around the camera's x, on the floor and under the view.
    const float x0 = cEvBoss12::kBossX;
    const struct {
        uint32_t character;
        float dx;
        uint32_t facing;
    } line[] = {{EventBoss::kCharSwordUser, 0, 1},     {EventBoss::kCharExorcist, 64, 1},
                {EventBoss::kCharGunner, 128, 1},      {EventBoss::kCharAlchemist, 192, 1},
                {EventBoss::kCharMechDog, -64, 0},     {EventBoss::kCharWhipUser, -128, 0},
                {EventBoss::kCharBatUser, -192, 0}};
    for (const auto& member : line) {
        cHitWork* m = ally(member.character);
        ASSERT_NE(m, nullptr) << member.character;
        EXPECT_EQ(m->getPosition().x, x0 + member.dx) << member.character;
        EXPECT_EQ(m->movement().directionFlags, member.facing) << member.character;
    }
    EXPECT_EQ(ally(EventBoss::kCharSwordUser2) != nullptr, two);
    EXPECT_EQ(ally(EventBoss::kCharExorcist)->getObjSeq(0)->renderPass, 19u);
    EXPECT_EQ(ally(EventBoss::kCharSwordUser)->getObjSeq(0)->renderPass, 18u);
    // The rite: it waits for the boss's fall, then for the camera's way home.
    ASSERT_GT(stepUntil([] { return ally(EventBoss::kCharExorcist)->getObjSeqLabel(0) == hashName("rezurrection0"); },
                        70),
              0);
    step(100);
    EXPECT_NE(ally(EventBoss::kCharExorcist)->getObjSeqLabel(0), hashName("rezurrection1"));
    fight->battleState = cEvBoss12::kStateFlyAwayOver;
    ASSERT_GT(stepUntil([] { return ally(EventBoss::kCharExorcist)->getObjSeqLabel(0) == hashName("rezurrection1"); },
                        400),
              60);
    EXPECT_LE(std::fabs(cameraY() - kCameraY), 96.0f);

    // The mech dog in the middle with its arrow; the players in the sword users' places.
    ASSERT_GT(stepUntil([] {
                  cHitWork* dog = ally(EventBoss::kCharMechDog);
                  return dog != nullptr && dog->getObjSeq(cGmkCharacter_Base::kMarkerPart) != nullptr;
              },
              3000),
              0);
    EXPECT_EQ(ally(EventBoss::kCharMechDog)->getPosition().x, x0);
    EXPECT_EQ(ally(EventBoss::kCharMechDog)->movement().directionFlags, 1u);
    cHitWork* sword = ally(EventBoss::kCharSwordUser);
    EXPECT_EQ(sword->getPosition().x, x0 - 64);
    EXPECT_EQ(sword->visible, 0);
    EXPECT_EQ(p1.visible, 1);
    EXPECT_EQ(p1.getPosition().x, x0 - 64);
    EXPECT_FALSE(p1.isDemoMode());
    step(30);
    EXPECT_FALSE(p1.isDemoMode());
    // Boarding: the arrow goes, the sword users take the players' places and jump on.
    p1.setPosition(QorVec3(x0 - 8, kBoss12FloorY + 32, 0));
    if (p2 != nullptr) p2->setPosition(QorVec3(x0 + 8, kBoss12FloorY + 32, 0));
    standing = true;
    step(2);
    EXPECT_TRUE(p1.isDemoMode());
    EXPECT_EQ(ally(EventBoss::kCharMechDog)->getObjSeq(cGmkCharacter_Base::kMarkerPart), nullptr);
    step(20);
    EXPECT_EQ(p1.visible, 0);
    EXPECT_EQ(sword->visible, 1);
    EXPECT_NEAR(sword->getPosition().x, x0 - 8, 1.0f);
    if (two) {
        ASSERT_NE(ally(EventBoss::kCharSwordUser2), nullptr);
    }

    // The flight up and the flipped wipe; then everything of the room is put away.
    const auto hovering = [] {
        auto* dog = dynamic_cast<GmkAlly::cGmkCharacter_Pumble*>(ally(EventBoss::kCharMechDog));
        return dog != nullptr && dog->motion.hasTrack(QorObjMotion::kPositionY);
    };
    ASSERT_GT(stepUntil(hovering, 600), 60);
    auto* dog = dynamic_cast<GmkAlly::cGmkCharacter_Pumble*>(ally(EventBoss::kCharMechDog));
    EXPECT_TRUE(dog->invincibleForm);
    const float lift = dog->getPosition().y;
    ASSERT_GT(stepUntil([&] { return !hovering(); }, 200), 110);
    EXPECT_NEAR(dog->getPosition().y - lift, 240.0f, 4.0f);
    step();
    EXPECT_FALSE(h.manager().params().fadeCommands.empty());
    ASSERT_GT(stepUntilState(cEvBoss12::kStateRoomDemoOver, 300), 0);
    EXPECT_EQ(inert->visible, 0);
    EXPECT_EQ(p1.sleeping, 1);
    EXPECT_EQ(limitOf(*fight), nullptr);
    // The room's party is gone; space has its own sword users, exorcist and mech dog.
    for (uint32_t character : {EventBoss::kCharWhipUser, EventBoss::kCharAlchemist, EventBoss::kCharBatUser,
                               EventBoss::kCharGunner})
        EXPECT_EQ(ally(character), nullptr) << character;
    EXPECT_EQ(camera().getFocus(), QorVec3(cEvBoss12::kSpaceX0, cEvBoss12::kSpaceY, 0));
    EXPECT_EQ(inert->getPosition(), QorVec3(cEvBoss12::kSpaceX0, cEvBoss12::kSpaceY + 120, 0));
    const float py = cEvBoss12::kSpaceY;
    EXPECT_EQ(ally(EventBoss::kCharSwordUser)->getPosition().y, py - (two ? 200.0f : 240.0f));
    if (two) {
        EXPECT_EQ(ally(EventBoss::kCharSwordUser2)->getPosition().y, py - 240.0f);
    }
    EXPECT_EQ(ally(EventBoss::kCharExorcist)->getPosition().y, py - 280.0f);
    EXPECT_EQ(ally(EventBoss::kCharMechDog)->getPosition().y, py - 336.0f);
    // The exorcist's three strikes; the shells rain from the second.
    std::vector<uint32_t> strikes;
    const auto noteStrike = [&] {
        cHitWork* e = ally(EventBoss::kCharExorcist);
        const uint32_t label = e != nullptr ? e->getObjSeqLabel(0) : 0;
        for (const char* name : {"Impact0", "Impact1", "Impact2"})
            if (label == hashName(name) && (strikes.empty() || strikes.back() != label)) strikes.push_back(label);
    };
    ASSERT_GT(stepUntil(
                  [&] {
                      noteStrike();
                      return fight->supportShellFlag == 1;
                  },
                  800),
              0);
    ASSERT_GT(stepUntil(
                  [&] {
                      noteStrike();
                      cHitWork* s = ally(EventBoss::kCharSwordUser);
                      return s != nullptr && s->getObjSeqLabel(0) == hashName("demo_Bs11jumpchargefull");
                  },
                  1200),
              0);
    EXPECT_EQ(strikes, (std::vector<uint32_t>{hashName("Impact0"), hashName("Impact1"), hashName("Impact2")}));
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_EQ(fight->supportShellFlag, 1u);
    // The release on button 2 (player 2's when there are two): the slash, the split and the flash.
    step(30);
    const uint32_t presser = two ? 1 : 0;
    h.links.input[presser].actionHeldBits |= kBoss12ReleaseBit;
    step(3);
    h.links.input[presser].actionHeldBits &= ~kBoss12ReleaseBit;
    ASSERT_GT(stepUntil([&] { return fight->supportShellFlag == 0; }, 400), 0);
    EXPECT_TRUE(p1.isDemoMode());
    EXPECT_EQ(inert->getObjSeqLabel(0), 0u);  // the inert boss has no parts: its split is guarded
    FinalEffects::cEff_ScreenFade::SPtr flash;
    FinalEffects::cEff_ScreenFade::getCurrent(flash);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->colourIndex, 0);
    EXPECT_EQ(music(), -1);

    // The last slash: the backdrop's picture in pass 8, the split, then opaque black with the
    // sword users kept.
    ASSERT_GT(stepUntil([] {
                  cHitWork* s = ally(EventBoss::kCharSwordUser);
                  return s != nullptr && s->getObjSeqLabel(0) == hashName("demo_Bs11_minijump");
              },
              100),
              60);
    EXPECT_EQ(camera().getFocus(), QorVec3(cEvBoss12::kSpaceX1, cEvBoss12::kSpaceY, 0));
    EXPECT_EQ(inert->getPosition(), QorVec3(cEvBoss12::kSpaceX1, cEvBoss12::kSpaceY, 0));
    EXPECT_EQ(ally(EventBoss::kCharSwordUser)->getPosition().x, cEvBoss12::kSpaceX1 - (two ? 16.0f : 0.0f));
    EXPECT_EQ(ally(EventBoss::kCharSwordUser2) != nullptr, two);
    ASSERT_NE(backdrop->getObjSeq(0), nullptr);
    EXPECT_EQ(backdrop->getObjSeqLabel(0), hashName("Bs12_Demo01"));
    EXPECT_EQ(backdrop->getObjSeq(0)->renderPass, 8u);
    ASSERT_GT(stepUntil([&] { return fight->concluded; }, 200), 80);
    EXPECT_EQ(fight->battleState, cBsWork::kStateDead);
    EXPECT_EQ(h.manager().params().targetColor, (QorColor4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_NE(ally(EventBoss::kCharSwordUser), nullptr);
    EXPECT_EQ(ally(EventBoss::kCharSwordUser2) != nullptr, two);
    EXPECT_TRUE(p1.isDemoMode());
}

INSTANTIATE_TEST_SUITE_P(Players, cEvBoss12Demos, testing::Values(DemoCase{1}, DemoCase{2}));

// Without a boss nobody answers the boss room's states: the demos go on without it.
TEST_F(cEvBoss12Test, TheDemosGoOnWithoutABoss) {
    player(0, 16880);
    toBattle();
    ASSERT_FALSE(HasFatalFailure());
    inert->requestEnd();
    fight->battleState = cBsWork::kStateBattleOver;
    ASSERT_GT(stepUntil([] { return ally(EventBoss::kCharMechDog) != nullptr; }, 600), 0);
    EXPECT_EQ(fight->battleState, cBsWork::kStateLastAttack);
}

}  // namespace

namespace {

struct FightCase {
    uint32_t players;
};

void PrintTo(const FightCase& c, std::ostream* os) { *os << c.players << " players"; }

class cEvBoss12Fight : public cEvBoss12Test, public testing::WithParamInterface<FightCase> {};

// The whole fight against the real boss, from the boss line's start to the black picture: its
// heads come out, each dies under the players' blows and makes its death assault while its helper
// braces, the players stand on the next floor and the camera climbs, the body fights beside the
// exorcist, and when it falls the three demos run to the end.
TEST_P(cEvBoss12Fight, FromTheBossLineToTheBlackPicture) {
    for (const char* file : {"Bs_21_1", "Bs_21_2", "bs21_ef"})
        h.loadSequence((std::string(file) + ".osb").c_str(), sampleBossSprite((std::string(file) + ".json").c_str()));
    const bool two = GetParam().players == 2;
    setPlayers(GetParam().players);
    cTestBody* bodies[2] = {&player(0, 16880), two ? &player(1, 16848) : nullptr};
    cFakeFinalBattleAllies party(finalBattleAllies);
    bool& standing = party.standing.emplace(false);
    // The players keep their footing on the floor the fight stands on.
    const auto standAt = [&](float floorY) {
        for (uint32_t k = 0; k < 2; ++k) {
            if (bodies[k] == nullptr) continue;
            bodies[k]->setPosition(QorVec3(bodies[k]->getPosition().x, floorY, 0));
            h.links.player[k].position = bodies[k]->getPosition();
            h.links.player[k].center = bodies[k]->getPosition() + QorVec3(0, 16, 0);
        }
    };

    fight->onPlayStart();
    fight->startBossEvent(cEvBoss12::kSlot);
    auto* boss = dynamic_cast<cBs12*>(fight->boss.get());
    ASSERT_NE(boss, nullptr);
    std::vector<int32_t> states = {fight->battleState};
    const auto noteState = [&] {
        if (states.back() != fight->battleState) states.push_back(fight->battleState);
        return fight->battleState == cBsWork::kStateBattle;
    };
    ASSERT_GT(stepUntil(noteState, 3000), 0) << fight->battleState;
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 3, 1, 6, 7}));
    EXPECT_EQ(boss->headBaseY, kBaseY);

    // Head by head: its death, its assault and helper, the players up on the next floor.
    const uint32_t helpers[5] = {EventBoss::kCharMechDog, EventBoss::kCharBatUser, EventBoss::kCharGunner,
                                 EventBoss::kCharAlchemist, EventBoss::kCharWhipUser};
    for (int32_t i = 0; i < cBs12::kHeadCount; ++i) {
        ASSERT_GT(stepUntil([&] { return boss->liveHead(i) != nullptr && boss->activeHeadIndex == i; }, 3000), 0) << i;
        cEmBs11::SPtr head(boss->liveHead(i));
        DamageInfo blow;
        blow.damage = 100000.0f;
        head->onDamage(blow);
        ASSERT_GT(stepUntil([&] { return ally(helpers[i]) != nullptr; }, 3000), 0) << i;
        ASSERT_GT(stepUntil([&] { return (boss->eventFlags & cBs12::kEventCameraMove) != 0; }, 3000), 0) << i;
        standAt(kBaseY + 64.0f * static_cast<float>(i + 1));
        ASSERT_GT(stepUntil([&] { return (boss->eventFlags & cBs12::kEventCameraMove) == 0; }, 3000), 0) << i;
        EXPECT_EQ(camera().getFocus().y, kBaseY + 64.0f * static_cast<float>(i + 1) + 88.0f) << i;
        EXPECT_TRUE(sameRect(limitOf(*fight), raisedBy(64.0f * static_cast<float>(i + 1)))) << i;
    }
    EXPECT_EQ(boss->activeHeadIndex, cBs12::kBodyIndex);

    // The body with the exorcist: one launch of hers raises the limit a screen while it runs.
    bool raisedSeen = false;
    ASSERT_GT(stepUntil(
                  [&] {
                      raisedSeen = raisedSeen || sameRect(limitOf(*fight), raisedBy(320, 240));
                      return raisedSeen && (boss->eventFlags & cBs12::kEventAttackCamera) == 0;
                  },
                  6000),
              0);
    ASSERT_NE(ally(EventBoss::kCharExorcist), nullptr);

    // The last blow; the boss falls and the demos run.
    DamageInfo last;
    last.damage = 100000.0f;
    boss->onDamage(last);
    ASSERT_GT(stepUntilState(cBsWork::kStateLastAttack, 2000), 0);
    ASSERT_GT(stepUntil([] { return ally(EventBoss::kCharSwordUser) != nullptr; }, 2000), 0);
    ASSERT_GT(stepUntil([] { return ally(EventBoss::kCharExorcist) != nullptr &&
                                    ally(EventBoss::kCharExorcist)->getObjSeqLabel(0) == hashName("rezurrection1"); },
                        2000),
              0);
    ASSERT_GT(stepUntil([&] { return bodies[0]->visible == 1; }, 3000), 0);
    standing = true;
    ASSERT_GT(stepUntilState(cEvBoss12::kStateRoomDemoOver, 2000), 0);
    ASSERT_GT(stepUntil([] {
                  cHitWork* s = ally(EventBoss::kCharSwordUser);
                  return s != nullptr && s->getObjSeqLabel(0) == hashName("demo_Bs11jumpchargefull");
              },
              2000),
              0);
    h.links.input[two ? 1 : 0].actionHeldBits |= kBoss12ReleaseBit;
    step(3);
    h.links.input[two ? 1 : 0].actionHeldBits &= ~kBoss12ReleaseBit;
    ASSERT_GT(stepUntil([&] { return boss->getObjSeqLabel(0) == hashName(two ? "body_dead2_split2p" : "body_dead2_split1p"); },
                        600),
              0);
    ASSERT_GT(stepUntil([&] { return boss->getObjSeqLabel(0) == hashName(two ? "body_dead3_split2p" : "body_dead3_split1p"); },
                        600),
              0);
    ASSERT_GT(stepUntil([&] { return fight->concluded; }, 300), 0);
    EXPECT_EQ(h.manager().params().targetColor, (QorColor4{0.0f, 0.0f, 0.0f, 1.0f}));
    party.standing.reset();
    boss->requestEnd();
    step(2);
}

INSTANTIATE_TEST_SUITE_P(Players, cEvBoss12Fight, testing::Values(FightCase{1}, FightCase{2}));

}  // namespace
