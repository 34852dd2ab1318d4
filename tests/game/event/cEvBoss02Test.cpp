// The mushroom's fight from the event's side, the boss's states written by the script: the
// arrival on the ivy (cell clearing, walk, break, landing, stand-back), the fog, the music, the
// battle's camera limit and ceiling, both last attacks with the gunner's jump and shot, and the
// room objects on their own.
#include "game/event/EventLinks.h"
#include "game/event/cEvBoss02.h"

#include <gtest/gtest.h>
#include <optional>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/sApplication.h"
#include "game/boss/bs02/cBs02.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss02AssistOrvick.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/event/EventFixture.h"

namespace {

using EventBoss::cEvBoss02;
using eventtest::cEventFixture;
using eventtest::cTestBody;

constexpr float kIvyTop = 2528.0f;
constexpr int kStartFrames = 40;
constexpr int kFogOutFrames = 20;

// A mushroom that only stands at its start and shows its sprite: the script writes its states.
class cStandIn : public cGmkWork {
public:
    cStandIn() : cGmkWork(0, 0, 0, 0, 0, 3) {
        setPosition(QorVec3(Bs02::cBs02::kStartX, Bs02::cBs02::kStartY, 0));
        createObjSeq("Bs_12.osb", 14, 0);
    }
};

// The camera held on the room; the rest of the scene stays the application's.
struct cHeldCamera final : cSceneLinks {
    bool cameraPosition(QorVec3& out) const override {
        out = QorVec3(20088, 600, 0);
        return true;
    }
    QorObjParams* cameraParams() override { return below.cameraParams(); }
    void setCameraFollow(uint32_t id, bool enabled) override { below.setCameraFollow(id, enabled); }
    float pictureScale() const override { return below.pictureScale(); }
    cSceneLinks& below = cWorkLinks::scene();
    cLinkInstall<cSceneLinks> install{*this};
};

class cEvBoss02Test : public testing::Test, public cEventFixture {
protected:
    cEvBoss02Test() {
        // The gunner falls by the common gravity.
        clearParamSheets();
        registerCommonParamSheets();
        installGimmicks();
        gimmickLinks.emplace();
        h.loadSequence("Bs_12.osb", cSceneHarness::describeLabels({{"start", kStartFrames},
                                                                   {"ivy", 1000},
                                                                   {"ivy_break", 10},
                                                                   {"Hahen01", 100},
                                                                   {"Hahen02", 100},
                                                                   {"Hahen03", 100}}));
        h.loadSequence("Set38_01.osb", cSceneHarness::describeLabels({{"Kiri_Front_Wait", 60},
                                                                      {"Kiri_Front_Out", kFogOutFrames}}));
        h.loadSequence("PlOrvick.osb", cSceneHarness::describeLabels({{"trianglejump1", 1000},
                                                                      {"weapon3_jump1", 12},
                                                                      {"demo_bs02_landing", 20},
                                                                      {"pose3", 1000}}));
        h.loadSequence("PshWeapon.osb", cSceneHarness::describeLabels({{"Orvick_W3_shell", 1000}}));
        manager = add(new Event::cManager());
        step();
        eventLinks.emplace();
        manager->setupStage(2);
        fight = dynamic_cast<cEvBoss02*>(manager->getBossEvent(0));
        h.links.slot.episode = 1;
        camera().params().position = QorVec3(20088, 600, 0);
        h.links.setCamera(QorVec3(20088, 600, 0));
        // The shaft's map: empty but for the ivy's five chips, one of them not the expected one.
        scrolltest::json map = scrolltest::baseMap();
        map["block"] = {{"width", 8}, {"height", 8}};
        map["layers"] = scrolltest::json::array(
            {{{"rows", std::vector<std::string>(160, std::string(1264, '0'))}}});
        scroll = scrolltest::scrollOf(map);
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = scroll;
        for (int32_t c = 1253; c <= 1257; ++c) scroll->setChip(0, c, 157, static_cast<uint16_t>(843 + c - 1253));
        scroll->setChip(0, 1255, 157, 7);
    }
    ~cEvBoss02Test() override {
        clearParamSheets();
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
    }
    // The fight started with the stand-in in the real mushroom's place.
    void start() {
        fight->startBossEvent(1);
        ASSERT_NE(dynamic_cast<Bs02::cBs02*>(fight->boss.get()), nullptr);
        ASSERT_NE(fight->ivy.get(), nullptr);
        ASSERT_NE(fight->gas.get(), nullptr);
        fight->boss->requestEnd();
        standIn = new cStandIn();
        QorWorkBase::addToSceneLayer(standIn.get(), cEvBoss02::kBossLayer, nullptr);
        fight->boss = standIn;
        fight->bossWork = standIn.get();
        fight->ivy.get()->boss = standIn.get();
    }
    int stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    int stepUntilState(int32_t state, int limit) {
        return stepUntil([&] { return fight->battleState == state; }, limit);
    }
    int32_t music() const {
        sApplication* application = sApplication::instance();
        return application != nullptr && application->localParams ? application->localParams->currentMusicId : -2;
    }
    bool hasLimit(int32_t key) const {
        auto it = fight->actors.find(key);
        return it != fight->actors.end() && it->second.limit;
    }
    static bool queuedStandBack(const cTestBody& body) {
        for (const cPlWork::DemoCommand& c : body.commands) {
            if (c.kind == kDemoPlayLabel && static_cast<uint32_t>(c.words[0]) == hashName("demo_stand_back")) {
                return true;
            }
        }
        return false;
    }
    // The players stand on the ivy until it breaks, then land in the room at once.
    void landWhenBroken(std::initializer_list<cTestBody*> bodies) {
        for (cTestBody* b : bodies) b->movement().flags |= cHitWork::kMoveOnGround;
        ASSERT_GT(stepUntil([&] { return fight->ivy.get() != nullptr && fight->ivy.get()->broken != 0; }, 400), 0);
        for (cTestBody* b : bodies) b->setPosition(QorVec3(b->getPosition().x, 400, 0));
    }
    // Arrival, fog and the boss's entrance through to the battle.
    void runToBattle(std::initializer_list<cTestBody*> bodies) {
        landWhenBroken(bodies);
        ASSERT_GT(stepUntilState(cEvBoss02::kStateAppear, 400), 0);
        fight->battleState = cEvBoss02::kStateMusicOff;
        step();
        fight->battleState = EventBoss::cManager::kStateAppeared;
        ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 60), 0);
    }
    bool runUntilOver(int limit = 3000) {
        for (int i = 0; i < limit && fight->isRunning(); ++i) step();
        return !fight->isRunning();
    }

    Event::cManager* manager = nullptr;
    cEvBoss02* fight = nullptr;
    QorScroll::SPtr scroll;
    QorTSharedPointer<cStandIn> standIn;
    std::optional<Event::cLinks> eventLinks;
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
    std::optional<cHeldCamera> heldCamera;
};

TEST_F(cEvBoss02Test, StageTwoHasTheMushroomFightWithItsFiles) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_12.osb/Set38_01.osb/PshWeapon.osb/PlOrvick.osb");
    fight->dismissAssistAlly();
    EXPECT_FALSE(fight->ally);
}

TEST_F(cEvBoss02Test, TheArrivalClearsTheIvyWalksBothPlayersBreaksTheIvyAndClearsTheFog) {
    cTestBody& p1 = addPlayer(0, QorVec3(20050, kIvyTop, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(20130, kIvyTop, 0));
    start();
    step();
    EXPECT_EQ(music(), cEvBoss02::kEntranceMusic);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    EventBoss::Ivy* ivy = fight->ivy.get();
    ASSERT_NE(ivy, nullptr);
    EXPECT_EQ(ivy->solids().boxes.count(EventBoss::Ivy::kBoxKey), 1u);
    EXPECT_EQ(ivy->getObjSeqLabel(0), hashName("ivy"));

    // Standing still: the cells go 30 frames later, the mismatched chip stays.
    p1.movement().flags |= cHitWork::kMoveOnGround;
    p2.movement().flags |= cHitWork::kMoveOnGround;
    step(2);
    step(28);
    EXPECT_EQ(scroll->getChip(0, 1253, 157), 843);
    step();
    for (int32_t c : {1253, 1254, 1256, 1257}) EXPECT_EQ(scroll->getChip(0, c, 157), 0) << c;
    EXPECT_EQ(scroll->getChip(0, 1255, 157), 7);

    // Both walk to the middle, 40 apart; then the ivy breaks once and throws its debris in the
    // same frame, with its two cues.
    size_t soundsBefore = 0;
    ASSERT_GT(stepUntil([&] {
        if (ivy->broken == 0) soundsBefore = h.links.sounds.size();
        return ivy->broken != 0;
    }, 200), 0);
    EXPECT_EQ(h.links.sounds.size(), soundsBefore + 2);
    EXPECT_EQ(p1.getPosition().x, 20108.0f);
    EXPECT_EQ(p2.getPosition().x, 20068.0f);
    EXPECT_EQ(ivy->solids().boxes.count(EventBoss::Ivy::kBoxKey), 0u);
    EXPECT_EQ(ivy->getObjSeqLabel(0), hashName("ivy_break"));
    // A body notices the missing box only at its next move step: for one more frame it still
    // reads as standing, which is no landing.
    ivy->breakRequested = 1;
    step();
    EXPECT_EQ(h.links.sounds.size(), soundsBefore + 2) << "broken once";
    p1.movement().flags &= ~static_cast<uint32_t>(cHitWork::kMoveOnGround);

    // Still in the air: no stand-back. Landed: 30 frames later both stand back.
    step(40);
    EXPECT_FALSE(queuedStandBack(p1));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    step(30);
    EXPECT_FALSE(queuedStandBack(p1));
    step(2);
    EXPECT_TRUE(queuedStandBack(p1));
    EXPECT_TRUE(queuedStandBack(p2));

    // The fog clears 30 frames on while the mushroom holds the first frame of "start".
    EventBoss::StageGasBase* fog = fight->gas.get();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getObjSeqLabel(0), hashName("Kiri_Front_Wait"));
    int told = 0;
    while (fog->outRequested == 0 && told < 40) {
        h.links.sounds.clear();
        step();
        ++told;
    }
    ASSERT_GT(told, 25);
    ASSERT_EQ(h.links.sounds.size(), 4u) << "the clearing cues, in the frame it is told";
    EXPECT_EQ(h.links.sounds[0].cue, 0x724fd878u);
    EXPECT_EQ(h.links.sounds[3].cue, 0x724f4fe0u);
    EXPECT_EQ(fog->getObjSeqLabel(0), hashName("Kiri_Front_Out"));
    EXPECT_EQ(standIn->getObjSeqLabel(0), hashName("start"));
    step(kFogOutFrames / 2);
    EXPECT_LE(standIn->getObjSeqPlayer(0)->time, 1.0f) << "held at its first frame";
    EXPECT_EQ(fight->battleState, EventBoss::cManager::kStateIdle);
    // Then "start" plays out, and only then may the mushroom appear.
    const int appeared = stepUntilState(cEvBoss02::kStateAppear, 200);
    EXPECT_GT(appeared, kStartFrames);
    EXPECT_EQ(fight->gas.get(), nullptr);
}

// 0: one player; 1: the second player dead; 2: the second player in the gourd.
class cEvBoss02WalkTest : public cEvBoss02Test, public testing::WithParamInterface<int> {};

TEST_P(cEvBoss02WalkTest, OnePlayerWhoCanMoveWalksToTheMiddleAlone) {
    cTestBody& p1 = addPlayer(0, QorVec3(20000, kIvyTop, 0));
    cTestBody* p2 = nullptr;
    if (GetParam() > 0) {
        p2 = &addPlayer(1, QorVec3(20140, kIvyTop, 0));
        p2->movement().flags |= cHitWork::kMoveOnGround;
        if (GetParam() == 1) setAlive(1, false);
        else setHyoutan(1, true);
    }
    start();
    landWhenBroken({&p1});
    EXPECT_EQ(p1.getPosition().x, 20087.0f);
    step(35);
    EXPECT_TRUE(queuedStandBack(p1));
    if (p2 != nullptr) {
        EXPECT_FALSE(queuedStandBack(*p2));
        EXPECT_EQ(p2->getPosition().x, 20140.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, cEvBoss02WalkTest, testing::Values(0, 1, 2));

TEST_F(cEvBoss02Test, TheBattleHoldsTheCameraAndTheCeilingAndTheDefaultEndingStopsTheMusicAt15) {
    cTestBody& p1 = addPlayer(0, QorVec3(20087, kIvyTop, 0));
    start();
    step();
    fight->battleState = EventBoss::cManager::kStateIdle;
    const int toBattle = [&] {
        landWhenBroken({&p1});
        const int appear = stepUntilState(cEvBoss02::kStateAppear, 400);
        if (appear < 0) return -1;
        EXPECT_EQ(music(), cEvBoss02::kEntranceMusic);
        fight->battleState = cEvBoss02::kStateMusicOff;
        step();
        EXPECT_EQ(music(), -1);
        fight->battleState = EventBoss::cManager::kStateAppeared;
        // The players are told to stand, the gauge opens, then the battle music starts.
        step();
        EXPECT_FALSE(p1.commands.empty());
        EXPECT_EQ(p1.commands.back().kind, kDemoStand);
        return stepUntilState(EventBoss::cManager::kStateBattle, 60);
    }();
    ASSERT_GT(toBattle, 0);
    EXPECT_EQ(music(), cEvBoss02::kBattleMusic);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    // Left in the demo mode the fight's start took it into, the body took no harm from anything
    // of the battle: a player stood in the floor's poison gas at full life.
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_FALSE(fight->started);
    ASSERT_TRUE(hasLimit(0));
    const auto& limit = *fight->actors[0].limit;
    EXPECT_EQ(limit.left, 19872.0f);
    EXPECT_EQ(limit.top, 672.0f);
    EXPECT_EQ(limit.right, 20304.0f);
    EXPECT_EQ(limit.bottom, 672.0f);
    EventBoss::CeilingAdjustTemporary* ceiling = fight->ceiling.get();
    ASSERT_NE(ceiling, nullptr);
    ASSERT_EQ(ceiling->solids().boxes.count(0), 1u);
    EXPECT_EQ(ceiling->getPosition().y, 728.0f);

    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step(10);
    EXPECT_EQ(music(), cEvBoss02::kBattleMusic);
    fight->battleState = EventBoss::cManager::kStateLastAttackEnd;
    step();
    EXPECT_EQ(music(), -1);
    fight->battleState = EventBoss::cManager::kStateDead;
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(p1.executed.back(), kDemoOutro);
    // The ceiling and the ivy stand until the boss has gone.
    EXPECT_NE(fight->ceiling.get(), nullptr);
    standIn->requestEnd();
    step(3);
    EXPECT_EQ(fight->ceiling.get(), nullptr);
    EXPECT_EQ(fight->ivy.get(), nullptr);
}

TEST_F(cEvBoss02Test, TheGunnerJumpsInFiresOnceBelowTheBossAndTheMusicStops) {
    h.links.slot.episode = 0;
    h.links.slot.stage = 2;
    cEvBoss02::allyStartPoint().reset();
    cTestBody& p1 = addPlayer(0, QorVec3(20087, kIvyTop, 0));
    start();
    runToBattle({&p1});
    // The camera held on the room.
    heldCamera.emplace();
    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step();
    fight->battleState = EventBoss::cManager::kStateLastAttack;
    step();
    EXPECT_EQ(fight->battleState, cEvBoss02::kStateAllyCalled);
    auto* gunner = dynamic_cast<EventBoss::AssistOrvick*>(fight->ally.get());
    ASSERT_NE(gunner, nullptr);
    // Made at the boss + (248, 16), he has taken his first step of the jump in the same frame.
    EXPECT_EQ(gunner->getPosition().x, 20088.0f + 248.0f - 4.0f);
    EXPECT_EQ(gunner->getPosition().y, 552.0f + 16.0f + 4.0f);
    EXPECT_EQ(gunner->target.y, 552.0f);

    // He rises, falls, and fires in the first frame that starts with him below the boss.
    float beforeY = 0.0f;
    float lastY = gunner->getPosition().y;
    const int fired = stepUntil([&] {
        if (gunner->shotFired == 0) {
            beforeY = lastY;
            lastY = gunner->getPosition().y;
        }
        return gunner->shotFired != 0;
    }, 200);
    ASSERT_GT(fired, 20);
    EXPECT_GE(beforeY, 552.0f);
    EXPECT_LT(lastY, 552.0f);
    EXPECT_LT(gunner->getPosition().x, 20336.0f);
    EXPECT_EQ(gunner->getObjSeqLabel(0), hashName("weapon3_jump1"));
    EventBoss::AssistShell* shot = gunner->shell.get();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->subKind, 51u);
    EXPECT_EQ(shot->hits().attackMask, 0xcu);
    // Both have taken their first step: the recoil 2 to the right, the shot 8 to the left.
    EXPECT_FLOAT_EQ(shot->getPosition().x, gunner->getPosition().x - 2.0f - 10.0f - 8.0f);
    EXPECT_FLOAT_EQ(shot->getPosition().y, lastY);
    step();
    sApplication* application = sApplication::instance();
    EXPECT_FALSE(application->isBGMPlaying());

    // The shot flies left 8 a frame and ends off screen; he recoils to the right.
    const float shotX = shot->getPosition().x;
    step();
    ASSERT_NE(gunner->shell.get(), nullptr);
    EXPECT_FLOAT_EQ(gunner->shell.get()->getPosition().x, shotX - 8.0f);
    // It ends in the first frame that starts 216 or more to the left of the camera.
    float seenX = shotX;
    ASSERT_GT(stepUntil([&] {
        EventBoss::AssistShell* flying = gunner->shell.get();
        if (flying == nullptr) return true;
        seenX = flying->getPosition().x;
        return false;
    }, 60), 0);
    EXPECT_LE(seenX, 20088.0f - 216.0f);
    EXPECT_GT(seenX, 20088.0f - 216.0f - 16.0f);

    // Dismissed: the closing pose, even before he has landed.
    fight->battleState = EventBoss::cManager::kStateLastAttackEnd;
    step();
    fight->battleState = EventBoss::cManager::kStateDead;
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(gunner->getObjSeqLabel(0), hashName("pose3"));
    EXPECT_FALSE(gunner->hasEnded());

    // A second call in the same run reuses the first start point wherever the boss is.
    standIn->setPosition(QorVec3(100, 100, 0));
    fight->createAssistAlly();
    auto* again = dynamic_cast<EventBoss::AssistOrvick*>(fight->ally.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPosition().x, 20336.0f);
    EXPECT_EQ(again->target.x, 100.0f);
}

TEST_F(cEvBoss02Test, AnUnbrokenIvyEndsWithItsBossAndTheFogWaitsUntilTold) {
    QorTSharedPointer<cStandIn> mushroom(new cStandIn());
    QorWorkBase::addToSceneLayer(mushroom.get(), cEvBoss02::kBossLayer, nullptr);
    EventBoss::Ivy::SPtr ivy(new EventBoss::Ivy(mushroom.get(), QorVec3(20088, 2520, 0)));
    QorWorkBase::addToSceneLayer(ivy.get(), cEvBoss02::kRoomLayer, nullptr);
    EventBoss::StageGasFront::SPtr fog(new EventBoss::StageGasFront());
    QorWorkBase::addToSceneLayer(fog.get(), cEvBoss02::kRoomLayer, nullptr);
    step(200);
    EXPECT_FALSE(ivy->hasEnded());
    EXPECT_EQ(ivy->broken, 0);
    EXPECT_FALSE(fog->hasEnded()) << "the fog never clears by itself";
    EXPECT_EQ(fog->getObjSeqLabel(0), hashName("Kiri_Front_Wait"));
    mushroom->requestEnd();
    step(3);
    EXPECT_TRUE(ivy->hasEnded());
    EXPECT_FALSE(fog->hasEnded());
    fog->requestEnd();
    step();
}

TEST_F(cEvBoss02Test, DestroyingTheFightDuringTheArrivalReturnsThePlayers) {
    cTestBody& p1 = addPlayer(0, QorVec3(20087, kIvyTop, 0));
    start();
    p1.movement().flags |= cHitWork::kMoveOnGround;
    step(40);
    ASSERT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    fight->stopCoroutines(EventBoss::cManager::kScriptGroup);
    step();
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
}

}  // namespace
