// The fourth battle with the final boss from the event's side, on stage 11's event manager with a
// stand-in in the boss's place: the room before the fight, the walk-in with the stairs breaking
// behind the players and the camera's climb, the hand-over of the states, the battle, and the
// party's last attack with the real scripted allies up to the black screen.
#include "game/event/cEvBoss11.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cSceneManager.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs11/cBs11.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/event/effects/cEff_MagicalPower_Aura.h"
#include "game/event/effects/cEff_ScreenFade.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/event/FakeFinalBattleAllies.h"
#include "tests/game/event/FinalBattleEventFixture.h"
#include "tests/support/game/cScriptedPad.h"

namespace {

using EventBoss::cEvBoss11;
using eventtest::cTestBody;
using eventtest::limitOf;
using eventtest::sameRect;
using GmkAlly::cGmkCharacter_Base;
using GmkAlly::cGmkCharacter_Kessrin;

constexpr float kFloorY = 1712.0f;
constexpr uint32_t kReleaseBit = 1u << cGmkCharacter_Kessrin::kReleaseButton;

class cEvBoss11Test : public eventtest::cFinalBattleEventFixture<cEvBoss11, cBs11> {
protected:
    // The room's floor (chip 1) up to y 1712, the stairs rising to the right from (980, 106).
    cEvBoss11Test()
        : cFinalBattleEventFixture(QorVec3(cEvBoss11::kBossX, cEvBoss11::kBossY, 0), 0,
                                   {1000, 112, 107, cEvBoss11::kStairsColumn, cEvBoss11::kStairsRow, 1}, kFloorY) {
        registerBossParamSheets();
        placeCamera(QorVec3(cEvBoss11::kBossX, 1600, 0));
        // The party's poses take their time.
        for (uint32_t character = 0; character < 8; ++character)
            h.loadSequence(getCharacterOsbName(character),
                           cSceneHarness::describeLabels({{"stay0", 1000}, {"pose1", 30}}));
    }
    ~cEvBoss11Test() override {
        for (int32_t i = 0; i < 2; ++i) cGmkCharacter_Kessrin::destroyInstance(i);
        step();
    }
    static void setPlayers(uint32_t count) {
        sGameManager::instance()->localParams->playerCount = count;
    }
    // The fight from the boss line to the boss's fall, the boss's states written here.
    void toBossDown() {
        start();
        ASSERT_GT(stepUntilState(cBsWork::kStateAppear, 900), 0);
        fight->battleState = 3;
        ASSERT_GT(stepUntilState(cBsWork::kStateAppear, 3), 0);
        fight->battleState = cBsWork::kStateAppeared;
        ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 300), 0);
        fight->battleState = cBsWork::kStateBattleOver;
        step(3);
    }
    cGmkCharacter_Kessrin* swordUser(uint32_t character) const {
        return dynamic_cast<cGmkCharacter_Kessrin*>(fight->ally(character));
    }
    int32_t actionOf(uint32_t character) const {
        const cGmkCharacter_Base* a = dynamic_cast<cGmkCharacter_Base*>(fight->ally(character));
        return a != nullptr ? a->actionNumber : -1;
    }

};

// The render pass of a screen fade's picture; -1 without one.
int32_t passOf(const FinalEffects::cEff_ScreenFade& fade) {
    const QorObjSeq* seq = fade.getObjSeq(0);
    return seq != nullptr ? static_cast<int32_t>(seq->renderPass) : -1;
}

TEST_F(cEvBoss11Test, TheRoomBeforeTheFight) {
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->slot, 0);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_21_1.osb");
    EXPECT_STREQ(names[1].getCStr(), "bs21_ef.osb");
    EXPECT_STREQ(names[2].getCStr(), "Bs_21_2.osb");

    fight->onPlayStart();
    step();
    FinalEffects::cEff_Utility* figure = fight->getBossStandEffect();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->params.type, FinalEffects::cEff_Utility::kBs11Stay);
    EXPECT_EQ(figure->getPosition(), QorVec3(cEvBoss11::kBossX, cEvBoss11::kBossY, 0));
    EXPECT_TRUE(sameRect(limitOf(*fight), cEvBoss11::kStartLimit));
    // A restart shows the same figure again and renews the limit.
    figure->visible = 0;
    fight->onPlayRestart();
    EXPECT_EQ(fight->getBossStandEffect(), figure);
    EXPECT_EQ(figure->visible, 1);
    EXPECT_TRUE(sameRect(limitOf(*fight), cEvBoss11::kStartLimit));
    size_t listed = 0;
    for (const auto& l : camera().params().limits) listed += l ? 1 : 0;
    EXPECT_EQ(listed, 1u);
    // A new play start makes a new figure.
    fight->onPlayStart();
    step(2);
    EXPECT_NE(fight->getBossStandEffect(), nullptr);
    EXPECT_NE(fight->getBossStandEffect(), figure);
    // The boss takes the figure's place: hidden, and the boss where it stood.
    player(0, 15600);
    start();
    EXPECT_EQ(realBossAt, QorVec3(cEvBoss11::kBossX, cEvBoss11::kBossY, 0));
    ASSERT_NE(fight->getBossStandEffect(), nullptr);
    EXPECT_EQ(fight->getBossStandEffect()->visible, 0);
}

TEST_F(cEvBoss11Test, TheAppearanceFrameByFrame) {
    cTestBody& p1 = player(0, 15600);
    fight->onPlayStart();
    start();
    step();
    EXPECT_EQ(music(), cEvBoss11::kEntranceMusic);
    EXPECT_TRUE(p1.isDemoMode());
    // The walk, the stairs whole until it ends.
    ASSERT_GT(stepUntil([&] { return p1.getPosition().x == cEvBoss11::kWalkTargetX; }, 300), 60);
    EXPECT_FALSE(isBroken(980, 106));
    ASSERT_EQ(stepUntil([&] { return isBroken(980, 106); }, 3), 1);
    EXPECT_EQ(scroll->getChip(1, 980, 106), 1873);
    EXPECT_EQ(std::count_if(h.links.sounds.begin(), h.links.sounds.end(),
                            [](const auto& s) { return s.cue == 0x916756fdu; }),
              1);
    // The stand-back, then the climb from 1600 to 1800: 32 frames up to speed, 68 cruising, 32
    // braking.
    ASSERT_GT(stepUntil([&] { return !p1.commands.empty() && p1.commands.back().kind == kDemoPlayLabel; }, 3), 0);
    EXPECT_EQ(static_cast<uint32_t>(p1.commands.back().words[0]), hashName("demo_stand_back"));
    EXPECT_EQ(fight->battleState, 0);
    std::vector<float> ys;
    const int climbed = stepUntil(
        [&] {
            ys.push_back(camera().getFocus().y);
            return fight->battleState == cBsWork::kStateAppear;
        },
        300);
    ASSERT_GT(climbed, 0);
    EXPECT_NEAR(climbed, 32 + 68 + 32, 3);
    EXPECT_EQ(camera().getFocus(), QorVec3(cEvBoss11::kBossX, cEvBoss11::kCameraTargetY, 0));
    EXPECT_TRUE(sameRect(limitOf(*fight), cEvBoss11::kBattleLimit));
    float fastest = 0.0f;
    for (size_t i = 1; i < ys.size(); ++i) fastest = std::max(fastest, ys[i] - ys[i - 1]);
    EXPECT_NEAR(fastest, 2.0f, 1e-3f);
    // Twelve cells, the last six rows down and six columns right of the first.
    step(60);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(isBroken(980 + i, 106 - i)) << i;
        EXPECT_TRUE(isBroken(981 + i, 106 - i)) << i;
    }
    EXPECT_EQ(scroll->getChip(2, 986, 101), 0);

    // The heads are out: the entrance music fades and the boss may go on.
    step(20);
    EXPECT_EQ(fight->battleState, cBsWork::kStateAppear);
    EXPECT_EQ(music(), cEvBoss11::kEntranceMusic);
    fight->battleState = 3;
    ASSERT_EQ(stepUntilState(cBsWork::kStateAppear, 2), 1);
    EXPECT_EQ(music(), -1);
    // Its appearance over, the players stand, the gauge opens and the battle starts.
    fight->battleState = cBsWork::kStateAppeared;
    ASSERT_GT(stepUntil([&] { return !p1.commands.empty() && p1.commands.back().kind == kDemoStand; }, 3), 0);
    const int toBattle = stepUntilState(cBsWork::kStateBattle, 300);
    EXPECT_GE(toBattle, 15);
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_EQ(music(), cEvBoss11::kBattleMusic);
    EXPECT_FALSE(fight->started);
    step(30);
    EXPECT_EQ(fight->battleState, cBsWork::kStateBattle);
    // The boss is beaten: the HUD hides, the gauge closes and the event waits for the fall.
    fight->battleState = cBsWork::kStateBattleOver;
    step(2);
    EXPECT_TRUE(fight->started);
    EXPECT_NE(manager->hudHideMask & (1u << cEvBoss11::kHudReason), 0u);
    step(60);
    EXPECT_EQ(fight->battleState, cBsWork::kStateBattleOver);
    EXPECT_EQ(fight->ally(EventBoss::kCharSwordUser), nullptr);
}

struct PartyCase {
    uint32_t players;
    std::vector<uint32_t> joined;  // flags 65-70
    // Landing x from the camera's, by character; absent members are not made.
    std::vector<std::pair<uint32_t, float>> line;
};

void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.players << " players, " << c.joined.size() << " joined"; }

class cEvBoss11Party : public cEvBoss11Test, public testing::WithParamInterface<PartyCase> {};

TEST_P(cEvBoss11Party, TheLastAttack) {
    const PartyCase& c = GetParam();
    setPlayers(c.players);
    h.links.players = c.players;
    for (uint32_t flag : c.joined) {
        slot().setFlag(flag);
        h.links.slot.setFlag(flag);
    }
    slot().params().player.maxLife[0] = slot().params().player.maxLife[7] = 200.0f;
    player(0, 15600);
    if (c.players == 2) player(1, 15568);
    uint32_t* flags = cWorkLinks::gameManager().playFlags();
    if (flags != nullptr) *flags |= 4u;
    // Every order the event gives, seen on its way to the allies.
    cFakeFinalBattleAllies party(finalBattleAllies);
    const std::vector<cFakeFinalBattleAllies::Order>& orders = party.orders;
    fight->onPlayStart();
    toBossDown();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(fight->ally(EventBoss::kCharSwordUser), nullptr);
    setCurrentCharacterLife(0, 10.0f);
    setCurrentCharacterLife(7, 10.0f);

    // The boss is down: lives of 100, the players become the sword users and are hidden.
    fight->battleState = cBsWork::kStateLastAttack;
    ASSERT_GT(stepUntil([&] { return fight->ally(EventBoss::kCharSwordUser) != nullptr; }, 10), 0);
    EXPECT_EQ(getCurrentCharacterLife(0), 100.0f);
    EXPECT_EQ(getCurrentCharacterLife(7), c.players == 2 ? 100.0f : 10.0f);
    ASSERT_FALSE(bodies[0]->commands.empty());
    EXPECT_EQ(bodies[0]->commands.back().kind, kDemoChangeCharacter);
    EXPECT_EQ(bodies[0]->commands.back().words[0], 0);
    EXPECT_EQ(bodies[0]->visible, 0);
    if (c.players == 2) {
        EXPECT_EQ(bodies[1]->commands.back().words[0], 7);
        EXPECT_EQ(bodies[1]->visible, 0);
    }
    std::vector<bool> made(8, false);
    for (const auto& [character, x] : c.line) made[character] = true;
    for (uint32_t character = 0; character < 8; ++character)
        EXPECT_EQ(fight->ally(character) != nullptr, made[character]) << character;

    // The line-up around the camera's x, then the facings.
    const float cx = camera().getPosition().x;
    ASSERT_GT(stepUntil([&] { return fight->areAlliesIdle(); }, 200), 30);
    for (const auto& [character, x] : c.line) {
        ASSERT_NE(fight->ally(character), nullptr);
        EXPECT_EQ(fight->ally(character)->getPosition().x, cx + x) << character;
        EXPECT_NEAR(fight->ally(character)->getPosition().y, kFloorY, 0.5f) << character;
    }
    step(12);
    for (const auto& [character, x] : c.line) {
        const bool right = character == 1 || character == 3 || character == 6;
        EXPECT_EQ(fight->ally(character)->movement().directionFlags, right ? 0u : 1u) << character;
    }
    // The supporters pose, their auras rise 64 over them and fly to the first sword user.
    ASSERT_GT(stepUntil([&] { return actionOf(EventBoss::kCharExorcist) == cGmkCharacter_Base::kActionHandOverPose; },
                        30),
              0);
    ASSERT_GT(stepUntil([&] {
                  cHitWork* e = fight->ally(EventBoss::kCharExorcist);
                  return EventBoss::getAllyAura(*e) != nullptr;
              },
              200),
              0);
    cHitWork* exorcist = fight->ally(EventBoss::kCharExorcist);
    const FinalEffects::cEff_MagicalPower_Aura::WPtr aura(EventBoss::getAllyAura(*exorcist));
    QorVec3 centre;
    exorcist->getCenter(centre);
    step(60 + 60);
    ASSERT_TRUE(aura);
    EXPECT_NEAR(aura.get()->getPosition().x, centre.x, 0.5f);
    EXPECT_NEAR(aura.get()->getPosition().y, centre.y + 64.0f, 0.5f);
    step(20 + 60);
    QorVec3 lead;
    fight->ally(EventBoss::kCharSwordUser)->getCenter(lead);
    ASSERT_TRUE(aura);
    EXPECT_NEAR(aura.get()->getPosition().x, lead.x, 0.5f);
    EXPECT_NEAR(aura.get()->getPosition().y, lead.y, 0.5f);
    // The sword users take their own auras and charge.
    ASSERT_GT(stepUntil([&] { return actionOf(EventBoss::kCharSwordUser) == cGmkCharacter_Kessrin::kActionCharging; },
                        40),
              0);
    EXPECT_FALSE(aura);
    EXPECT_NE(EventBoss::getAllyAura(*fight->ally(EventBoss::kCharSwordUser)), nullptr);
    const uint32_t second = c.players == 2 ? EventBoss::kCharSwordUser2 : EventBoss::kCharSwordUser;
    // Player 1 walks while player 2 charges: the second is full first and the first is made to
    // release with it.
    if (c.players == 2) {
        h.links.input[0].axis[0] = 1.0f;
        h.links.input[0].axisActiveBits |= 1u;
    }
    ASSERT_GT(stepUntil([&] { return actionOf(second) == cGmkCharacter_Kessrin::kActionFullCharge; }, 400), 300);
    h.links.input[0].axisActiveBits = 0;
    h.links.input[0].axis[0] = 0.0f;
    step();
    FinalEffects::cEff_ScreenFade::SPtr flashed;
    FinalEffects::cEff_ScreenFade::getCurrent(flashed);
    ASSERT_TRUE(flashed);
    EXPECT_EQ(passOf(*flashed), 26);
    // The flash covers the view wherever the camera is.
    ASSERT_NE(flashed->getObjSeq(0), nullptr);
    EXPECT_EQ(flashed->getObjSeq(0)->QorObjParams::parent, camera().getScreenFixedParams());
    EXPECT_EQ(actionOf(EventBoss::kCharSwordUser), cGmkCharacter_Kessrin::kActionFullCharge);
    // The release: the rush, then state 10.
    h.links.input[second == EventBoss::kCharSwordUser ? 0 : 1].actionHeldBits |= kReleaseBit;
    step(2);
    h.links.input[second == EventBoss::kCharSwordUser ? 0 : 1].actionHeldBits &= ~kReleaseBit;
    ASSERT_GT(stepUntil([&] { return actionOf(EventBoss::kCharSwordUser) == cGmkCharacter_Kessrin::kActionRushSlash; },
                        10),
              0);
    if (c.players == 2) {
        EXPECT_EQ(actionOf(EventBoss::kCharSwordUser2), cGmkCharacter_Kessrin::kActionRushSlash);
    }
    FinalEffects::cEff_ScreenFade::getCurrent(flashed);
    ASSERT_TRUE(flashed);
    EXPECT_EQ(passOf(*flashed), 6);
    const int rush = stepUntilState(cEvBoss11::kStateRushOver, 200);
    EXPECT_NEAR(rush, 120, 3);
    const size_t ordersBefore = orders.size();

    // The leap: the boss is the first sword user's target, the second has none.
    ASSERT_GT(stepUntil([&] { return orders.size() > ordersBefore; }, 30), 15);
    ASSERT_EQ(orders.size(), ordersBefore + c.players);
    EXPECT_EQ(orders[ordersBefore].ally, fight->ally(EventBoss::kCharSwordUser));
    EXPECT_EQ(orders[ordersBefore].order, EventBoss::AllyOrder::kBs11JumpLastSlash);
    EXPECT_EQ(orders[ordersBefore].target, fight->boss.get());
    if (c.players == 2) {
        EXPECT_EQ(orders[ordersBefore + 1].ally, fight->ally(EventBoss::kCharSwordUser2));
        EXPECT_EQ(orders[ordersBefore + 1].target, nullptr);
    }
    ASSERT_GT(stepUntil([&] { return actionOf(EventBoss::kCharSwordUser) ==
                                     cGmkCharacter_Kessrin::kActionJumpLastSlash; }, 3), 0);
    // Once it stands again: slow motion, the white wipe, greys a step apart and black.
    ASSERT_GT(stepUntil([&] { return scene->params().slowRequests.count(0) != 0; }, 200), 50);
    EXPECT_EQ(scene->params().slowRequests[0].rate, 0.1f);
    EXPECT_LE(scene->params().slowRequests[0].remaining, 60.0f);
    EXPECT_GT(scene->params().slowRequests[0].remaining, 55.0f);
    std::vector<std::pair<int, int32_t>> greys;
    int frame = 0;
    bool wiped = false;
    const int end = stepUntil(
        [&] {
            ++frame;
            wiped = wiped || !h.manager().params().fadeCommands.empty();
            FinalEffects::cEff_ScreenFade::SPtr now;
            FinalEffects::cEff_ScreenFade::getCurrent(now);
            if (now && passOf(*now) == 63 && (greys.empty() || greys.back().second != now->colourIndex))
                greys.emplace_back(frame, now->colourIndex);
            return fight->battleState == cBsWork::kStateDead;
        },
        1000);
    ASSERT_GT(end, 0);
    EXPECT_TRUE(wiped);
    ASSERT_EQ(greys.size(), 5u);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(greys[i].second, i);
    for (int32_t i = 2; i < 5; ++i) EXPECT_NEAR(greys[i].first - greys[i - 1].first, 30, 1) << i;
    EXPECT_EQ(scene->params().slowRequests.count(0) == 0 || scene->params().slowRequests[0].remaining == 0.0f, true);
    FinalEffects::cEff_ScreenFade::SPtr last;
    FinalEffects::cEff_ScreenFade::getCurrent(last);
    EXPECT_FALSE(last);
    EXPECT_EQ(h.manager().params().targetColor, (QorColor4{0.0f, 0.0f, 0.0f, 1.0f}));
    ASSERT_GT(stepUntil([&] { return fight->concluded; }, 5), 0);
    if (flags != nullptr) {
        EXPECT_EQ(*flags & 4u, 0u);
    }
    EXPECT_FALSE(fight->isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Players, cEvBoss11Party,
    testing::Values(
        // One player with the whole party: exorcist +32, gunner +64, alchemist +96, whip -32,
        // bat -64, dog -96.
        PartyCase{1,
                  {65, 66, 67, 68, 69, 70},
                  {{0, 0}, {4, 32}, {5, 64}, {2, 96}, {1, -32}, {3, -64}, {6, -96}}},
        // Two players, without the whip user and the gunner: the right side shifts by 32 and the
        // places of the absent stay empty.
        PartyCase{2, {66, 67, 68, 70}, {{0, 0}, {7, 32}, {4, 64}, {2, 128}, {3, -64}, {6, -96}}}));

// A sheet entry of the boss's byte lists, set for the test and put back at its end.
class cRates {
public:
    cRates(uint32_t sheet, const char* name) : name_(name) {
        entry_ = const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), hashName(name)));
        EXPECT_NE(entry_, nullptr) << name;
        if (entry_ != nullptr) saved_ = *entry_;
    }
    ~cRates() {
        if (entry_ != nullptr) *entry_ = saved_;
    }
    void set(std::vector<uint8_t> rates) {
        if (entry_ != nullptr) cParamEntry::initBytes(*entry_, name_, std::move(rates));
    }

private:
    const char* name_;
    cParamEntry* entry_ = nullptr;
    cParamEntry saved_;
};

// Two players against the real boss, from the boss line's start to the black screen: its heads
// come out and roar, it flies its moons, its crescents and its satellites (the heads' turns
// left out), a head that the players killed revives as the boss falls, the party hands its power
// to the sword users, player 2 releases first on the pad and player 1 is made to release with
// him, and the last slash splits the boss before the screen goes black.
TEST_F(cEvBoss11Test, TwoPlayersFightTheRealBossToTheBlackScreen) {
    for (const char* file : {"Bs_21_1", "Bs_21_2", "bs21_ef"})
        h.loadSequence((std::string(file) + ".osb").c_str(), sampleBossSprite((std::string(file) + ".json").c_str()));
    setPlayers(2);
    h.links.players = 2;
    for (uint32_t flag = 65; flag <= 70; ++flag) {
        slot().setFlag(flag);
        h.links.slot.setFlag(flag);
    }
    cTestBody& p1 = player(0, 15600);
    cTestBody& p2 = player(1, 15568);
    cScriptedPad pads[2] = {cScriptedPad(h.links.input[0]), cScriptedPad(h.links.input[1])};
    const auto frame = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            for (cScriptedPad& pad : pads) pad.apply();
            step();
        }
    };
    const auto frameUntil = [&](const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (done()) return i;
        }
        return -1;
    };
    const uint32_t sheet = hashName("BS11_堕天使ネフィラス:cBs11_Params.h");
    cRates rightHead(sheet, "0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]");
    cRates bodyA(sheet, "1_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]");
    cRates leftHead(sheet, "2_左頭：行動選択率[火炎放射:エネルギー:衝撃波:噛みつき]");
    cRates bodyB(sheet, "3_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]");
    rightHead.set({0, 0, 0, 0});
    leftHead.set({0, 0, 0, 0});
    bodyA.set({1, 0, 0, 0});
    bodyB.set({0, 1, 0, 0});

    // The boss line starts the fight.
    fight->onPlayStart();
    fight->startBossEvent(cEvBoss11::kSlot);
    auto* boss = dynamic_cast<cBs11*>(fight->boss.get());
    ASSERT_NE(boss, nullptr);
    std::vector<int32_t> states = {fight->battleState};
    const auto noteState = [&] {
        if (states.back() != fight->battleState) states.push_back(fight->battleState);
        return fight->battleState == cBsWork::kStateBattle;
    };
    ASSERT_GT(frameUntil(noteState, 2000), 0) << fight->battleState;
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 3, 1, 6, 7}));
    EXPECT_EQ(p1.getPosition().x, cEvBoss11::kWalkTargetX);
    EXPECT_EQ(p2.getPosition().x, cEvBoss11::kWalkTargetX - 32.0f);
    cEmBs11::SPtr right(boss->rightHead.get());
    cEmBs11::SPtr left(boss->leftHead.get());
    ASSERT_TRUE(right);
    ASSERT_TRUE(left);
    EXPECT_TRUE(isBroken(986, 101));

    // The players bring the left head down; it waits to revive.
    DamageInfo hit;
    hit.damage = 1000.0f;
    left->onDamage(hit);
    ASSERT_GT(frameUntil([&] { return left->stateWord == cEmBs11::kStateRevivalWait; }, 400), 0);

    // One attack of each body kind.
    std::vector<int32_t> kinds;
    const auto noteKind = [&] {
        const int32_t kind = boss->nextAction ? boss->nextAction->kind : 1;
        if (kind >= 2 && kind <= 4 && (kinds.empty() || kinds.back() != kind)) kinds.push_back(kind);
    };
    ASSERT_GT(frameUntil(
                  [&] {
                      noteKind();
                      if (kinds.size() == 2) bodyA.set({0, 0, 1, 0});
                      return kinds.size() == 3;
                  },
                  6000),
              0);
    EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3, 4}));
    ASSERT_GT(frameUntil([&] { return boss->nextAction && boss->nextAction->kind != 4; }, 3000), 0);

    // The players' last blow: the boss shudders, the dead head revives and both watch.
    DamageInfo blow;
    blow.damage = 100000.0f;
    boss->onDamage(blow);
    ASSERT_GT(frameUntil([&] { return left->stateWord == cEmBs11::kStateRevival; }, 10), 0);
    ASSERT_GT(frameUntil([&] { return fight->battleState == cBsWork::kStateLastAttack; }, 1000), 60);
    EXPECT_GT(left->getHitParams()->life, 0.0f);

    // The party, the auras, the charge: player 1 walks a while, so player 2 is full first.
    ASSERT_GT(frameUntil([&] { return swordUser(EventBoss::kCharSwordUser2) != nullptr; }, 10), 0);
    for (uint32_t character = 0; character < 8; ++character) EXPECT_NE(fight->ally(character), nullptr) << character;
    ASSERT_GT(frameUntil([&] { return actionOf(EventBoss::kCharSwordUser) == cGmkCharacter_Kessrin::kActionCharging; },
                         800),
              0);
    pads[0].hold(0, 1.0f);
    frame(60);
    pads[0].release();
    ASSERT_GT(frameUntil([&] { return actionOf(EventBoss::kCharSwordUser2) == cGmkCharacter_Kessrin::kActionFullCharge; },
                         400),
              0);
    frame();
    EXPECT_EQ(actionOf(EventBoss::kCharSwordUser), cGmkCharacter_Kessrin::kActionFullCharge);
    pads[1].hold(kReleaseBit);
    frame(3);
    pads[1].release();
    ASSERT_GT(frameUntil([&] { return fight->battleState == cEvBoss11::kStateRushOver; }, 300), 100);
    // The leap lands the last slash: the boss stops sinking and splits, then fades at 16.
    ASSERT_GT(frameUntil([&] { return (boss->eventFlags & cBs11::kEventLastSlash) != 0; }, 200), 20);
    frame();
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartBody), hashName("body_dead1_split2p"));
    ASSERT_GT(frameUntil([&] { return fight->battleState == cBsWork::kStateDead; }, 1500), 0);
    frame();
    EXPECT_EQ(boss->getObjSeqLabel(cBs11_Base::kPartBody), hashName("body_dead1_split2p_fade"));
    ASSERT_GT(frameUntil([&] { return fight->concluded; }, 10), 0);
    EXPECT_EQ(h.manager().params().targetColor, (QorColor4{0.0f, 0.0f, 0.0f, 1.0f}));
    ASSERT_GT(frameUntil([&] { return boss->endRequested != 0; }, 200), 0);
    for (const cEmBs11::SPtr& head : {right, left}) head->requestAction(17);
    frame(2);
}

}  // namespace
