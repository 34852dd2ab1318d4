// Boss 10's fight from its boss line to its end, headless and seeded, in the sample stage's room
// with the sample sprites: the stage event manager's real event and boss, player bodies under
// scripted pads, the sword users they turn into, the party of the episode and the ending the
// story chooses. The boss's life is lowered and a test attack lands the blows, so the battle is
// short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorScroll.h"
#include "game/app/GameDataLinks.h"
#include "game/app/cSceneContext.h"
#include "game/app/sGameManager.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/stage/GmkBossLine.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10CharBase.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Kessrin.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"
#include "game/player/PlayerLinkSet.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/game/boss/BossTestAttack.h"
#include "tests/game/event/BossEventFixture.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cScriptedPad.h"

namespace {

using EventBoss::cEvBoss10;
using GmkBs10::cGmkBs10Kessrin;

constexpr uint32_t kAttack = 2;
constexpr int32_t kBossLine = 0x60013;
constexpr int32_t kGimmickLayer = 4;
// A blow takes an eye's whole life; the heart (the body's life) is lowered to two.
constexpr float kBlow = 48.0f;
constexpr uint32_t kHum = 0x954448beu;
constexpr int32_t kReadyForParty = static_cast<int32_t>(Bs10::cBs10Body::kStateReadyForParty);
constexpr int32_t kClosing = static_cast<int32_t>(Bs10::cBs10Body::kStateFinaleClosing);

struct RunCase {
    uint32_t story;
    uint32_t players;
    // The player whose slash the pads release first.
    uint32_t first;
    // Player 2 falls as the battle ends.
    bool partnerFalls;
};

std::string caseName(const testing::TestParamInfo<RunCase>& info) {
    return "Story" + std::to_string(info.param.story) + "With" + std::to_string(info.param.players) + "Players" +
           (info.param.partnerFalls ? "OneFallen" : "");
}

template <class T>
std::vector<T*> worksIn(int32_t layer) {
    std::vector<T*> out;
    for (const auto& t : QorSSceneContext::instance()->current->getLayerRoot(layer)->childList())
        if (auto* w = dynamic_cast<T*>(t.get()); w != nullptr && w->endRequested == 0) out.push_back(w);
    return out;
}

class cEvBoss10Run : public eventtest::cBossEventFixture<cEvBoss10, Bs10::cBs10Body>,
                     public testing::WithParamInterface<RunCase> {
protected:
    cEvBoss10Run() : cBossEventFixture(9, QorVec3()) {
        // Seeded: the boss's draws (its eyes' order, its attacks) are the same in every run.
        QorRand::game().setState(10u, 362436069u, 521288629u, 88675123u);
        // The bodies walk, fall and stop by the common physics.
        clearParamSheets();
        registerCommonParamSheets();
        registerBossParamSheets();
        registerPlayerParamSheets();
        playerLinks.emplace();
        h.links.hasInputManager = true;
        for (const char* file : {"Bs_20.osb", "Bs_20_ef.osb", "FlashBack.osb", "PlKessrin.osb", "PlKessrin2.osb",
                                 "PlPalvena.osb", "PlOrvick.osb", "PlPumble.osb", "PlTemrick.osb", "PlLuvira.osb",
                                 "PlDrevan.osb", "PshWeapon.osb", "EffCmm.osb"}) {
            std::string error;
            const std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
            EXPECT_TRUE(block) << file << error;
            if (block) h.loadSequenceBlock(file, *block);
        }
        h.loadSequence(kBossTestAttackOsb, bossTestAttackSprite());
        stage = std::make_unique<cCurrentSampleStage>("map08.stb", true);
        // Hits and pad vibrations run, as in play.
        scene->context().updateFlags |= cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration;
    }
    ~cEvBoss10Run() override {
        eachFrame = nullptr;
        attack = nullptr;
        for (uint32_t p = 0; p < 2; ++p) setPlayerBody(nullptr, p);
        for (auto& b : bodies)
            if (b) b->requestEnd();
        step(2);
        for (auto& b : bodies) b = nullptr;
        clearWorkLists();
        clearParamSheets();
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            pads[0].apply();
            pads[1].apply();
            step();
            if (eachFrame) eachFrame();
        }
    }
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool atState(int32_t state, int limit) {
        return runUntil([this, state] { return fight->battleState == state; }, limit);
    }
    bool mapPlays(const char* name) const { return stage->scroll()->sequencePlayers.count(hashName(name)) == 1; }
    PlBase::cBody& body(uint32_t p) { return *bodies[p]; }
    cGmkBs10Kessrin* swordUser(uint32_t p) const { return dynamic_cast<cGmkBs10Kessrin*>(fight->swordUsers[p].get()); }
    Bs10::cBs10Body* boss() const { return dynamic_cast<Bs10::cBs10Body*>(fight->boss.get()); }
    GmkBs10::cGmkBs10Palvena* exorcist() const { return dynamic_cast<GmkBs10::cGmkBs10Palvena*>(fight->exorcist.get()); }

    // The story, the players and their bodies left of the room's boss line, which the set
    // places for the episode; the camera follows the bodies as the main game's does.
    void setUpPlay();
    // The players walk into the line; the appearance up to the battle.
    void walkInAndAppear();
    // The test's blows on each open eye and then the heart, while player 1 stands off beyond
    // the finale's reach.
    void battle();
    // The finale waits for player 1, then the players turn into sword users.
    void becomeSwordUsers();
    // State 10: the party, and the pads drive the figures to their release.
    void driveTheSlashes();
    void goodEnding();
    void badEnding();
    void extraEnding();
    // Called in the frame the event cues the party: the lead figure takes the cue at its act's
    // next test (the gunner's within one shot's wait), and 60 of its frames on it turns round.
    void partyTurnsOnItsCue();

    std::unique_ptr<cCurrentSampleStage> stage;
    PlBase::cBody::SPtr bodies[2];
    cScriptedPad pads[2] = {cScriptedPad(h.links.input[0]), cScriptedPad(h.links.input[1])};
    cBossTestAttack::SPtr attack;
    std::function<void()> eachFrame;
    QorVec3 label;
    float floorY = 0.0f;
    // Where the camera holds from the fight's start.
    QorVec3 view;
    cGmkBs10Kessrin* chosen = nullptr;
    std::vector<GmkBs10::cGmkBs10CharBase*> party;
    std::optional<GameData::cCurrentSlotLinks> slotLinks;
    std::optional<cPlayerLinkSet> playerLinks;
};

void cEvBoss10Run::setUpPlay() {
    const RunCase& c = GetParam();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(stage->scroll(), nullptr);
    const std::optional<QorResSetData::Label> at = stage->set()->findLabel("Bs10Appear0");
    ASSERT_TRUE(at.has_value());
    label = QorVec3(at->x, at->y, 0.0f);
    floorY = label.y - 56.0f;
    // Episode word 1 with story flag 97 is the good story, without it the bad one; the episode
    // word 2 plays the extra ending.
    slot().newGame(c.story == 3 ? 2 : 1, 1, 0, 0, 0);
    if (c.story == 2) slot().setFlag(97);
    if (c.story == 1) slot().clearFlag(97);
    if (c.players == 2) slot().params().player.character[1] = c.story == 3 ? 1u : 5u;
    slotLinks.emplace();
    ASSERT_EQ(getStoryState(), c.story);
    sGameManager::instance()->localParams->playerCount = c.players;

    const QorResSetData& set = *stage->set();
    const QorResSetData::Layer* layer = set.findLayer(hashName(c.story == 3 ? "EPISODE_EX" : "EPISODE_2"));
    ASSERT_NE(layer, nullptr);
    QorTWeakPointer<QorWorkBase> line;
    for (uint32_t i = 0; i < layer->objectCount; ++i) {
        const QorResSetData::Placement p = set.placementAt(*layer, i);
        if (p.typeId != kBossLine) continue;
        QorWorkBase::SPtr made = GmkBossLine::create(QorVec3(p.x, p.y, 0.0f), static_cast<uint32_t>(p.typeId),
                                                     static_cast<uint8_t>(p.param0), p.param1, p.param2, p.param3,
                                                     p.placeFlags);
        QorWorkBase::addToSceneLayer(made.get(), kGimmickLayer, nullptr);
        line = made.get();
    }
    ASSERT_TRUE(line);
    for (uint32_t p = 0; p < c.players; ++p) {
        bodies[p] = new PlBase::cBody(static_cast<int32_t>(p));
        bodies[p]->setPosition(QorVec3(label.x - 60.0f - 30.0f * static_cast<float>(p), floorY, 0.0f));
        bodies[p]->movement().flags |= cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes;
        scene->root(kPlayerRoot)->addChild(bodies[p].get());
        setPlayerBody(bodies[p].get(), p);
        bodies[p]->changeAction(PlBase::cBody::kActionStay);
        camera().setFollowTarget(hashName(p == 0 ? "player0" : "player1"), bodies[p].get(), QorVec3(0, 24, 0));
    }
    cTaskCamera& follow = camera();
    follow.params().focusMode = cTaskCamera::kFocusFollow;
    follow.params().position = follow.params().focusPoint = body(0).getPosition();
    follow.snapToTarget();

    // The play starts: the room is furnished around its label and its floor cleaned; the
    // stage's start lets go of the players.
    manager->onPlayStart();
    frame();
    ASSERT_TRUE(fight->standby);
    ASSERT_TRUE(fight->exorcist);
    EXPECT_EQ(fight->standby->getPosition(), label);
    EXPECT_EQ(fight->exorcist->getPosition(), label + QorVec3(0.0f, -56.0f, 0.0f));
    EXPECT_TRUE(fight->sofa);
    EXPECT_TRUE(fight->scaffolds[0] && fight->scaffolds[1]);
    EXPECT_TRUE(mapPlays("BossChangeClean"));
    ASSERT_TRUE(runUntil([&] { return gPlayerInputBlock == 0 && body(0).actionId == PlBase::cBody::kActionStay; }, 300));
    ASSERT_TRUE(line);
}

void cEvBoss10Run::walkInAndAppear() {
    pads[0].hold(0, 1.0f);
    pads[1].hold(0, 1.0f);
    ASSERT_TRUE(runUntil([&] { return fight->isRunning(); }, 600)) << body(0).getPosition().x;
    pads[0].release();
    pads[1].release();
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(boss()->getPosition(), label);
    // The camera holds where it stands: on the room, the boss in view.
    view = camera().getPosition();
    EXPECT_NEAR(view.x, label.x, 24.0f);

    // The players back away and the boss floats the exorcist up to 14 below its label, takes
    // her, and the battle begins with its own music.
    const float walkedFrom = body(0).getPosition().x;
    ASSERT_TRUE(atState(cEvBoss10::kStateAppear, 400));
    EXPECT_EQ(music(), cEvBoss10::kEntranceMusic);
    EXPECT_LT(body(0).getPosition().x, walkedFrom - 60.0f);
    EXPECT_FALSE(fight->standby);
    ASSERT_TRUE(atState(3, 800));
    EXPECT_NEAR(exorcist()->getPosition().y, label.y - 14.0f, 0.01f);
    ASSERT_TRUE(atState(cEvBoss10::kStateBattle, 800));
    EXPECT_EQ(music(), cEvBoss10::kBattleMusic);
    EXPECT_EQ(exorcist()->visible, 0);
    // The players are theirs again: standing, nothing left in their demo lists.
    frame(2);
    for (uint32_t p = 0; p < GetParam().players; ++p) {
        EXPECT_EQ(body(p).actionId, PlBase::cBody::kActionStay) << p;
        EXPECT_FALSE(body(p).hasDemoCommand()) << p;
    }
}

void cEvBoss10Run::battle() {
    const uint32_t players = GetParam().players;
    Bs10::cBs10Body* b = boss();
    ASSERT_NE(b, nullptr);
    b->getHitParams()->life = 2.0f * kBlow;
    for (uint32_t p = 0; p < players; ++p) setPlayerInvincibleTime(p, 100000.0f);
    // Lives the finale tops up.
    setCurrentCharacterLife(0, 1.0f);
    setCurrentCharacterLife(7, 1.0f);
    attack = new cBossTestAttack(kBlow);
    attack->setActive(false);
    QorWorkBase::addToSceneLayer(attack.get(), kPlayerRoot, nullptr);
    pads[0].hold(0, -1.0f);
    int frames = 0;
    const auto strike = [&] {
        if (body(0).getPosition().x < view.x - cEvBoss10::kReadyX - 20.0f) pads[0].release();
        const cHitWork* target = nullptr;
        QorVec3 aim;
        for (const auto& t : b->childList()) {
            auto* eye = dynamic_cast<Bs10::cBs10Eye*>(t.get());
            if (eye != nullptr && (eye->hits().flags & cHitWork::kHitActive) != 0 && eye->getHitParams()->life > 0.0f) {
                target = eye;
                aim = eye->getPosition();
                break;
            }
        }
        if (target == nullptr && b->heart && (b->heart->hits().flags & cHitWork::kHitActive) != 0) {
            target = b->heart.get();
            aim = b->getPosition() + QorVec3(0.0f, 24.0f, 0.0f);
        }
        if (target != nullptr) attack->setPosition(aim);
        attack->setActive(target != nullptr && ++frames % 6 < 2);
        return fight->battleState == cEvBoss10::kStateBattleOver;
    };
    ASSERT_TRUE(runUntil(strike, 3000)) << int(b->attackPhase) << " " << int(b->deadEyeCount);
    attack->setActive(false);
    pads[0].release();
    for (uint32_t p = 0; p < players; ++p) body(p).changeInvincibleTimer = 0.0f;
    EXPECT_EQ(b->deadEyeCount, 6u);
    // The heart went with the body, and the poisoned floor is clean again.
    EXPECT_TRUE(!b->heart || b->heart->endRequested != 0);
    const int32_t row = static_cast<int32_t>(floorY / 16.0f) - 1;
    EXPECT_EQ(stage->scroll()->getChip(0, static_cast<int32_t>(label.x / 16.0f), row), 782u);
}

void cEvBoss10Run::becomeSwordUsers() {
    const bool two = GetParam().players == 2;
    if (GetParam().partnerFalls) {
        // A blow beyond its life fells player 2; only the living are waited for.
        DamageInfo blow;
        blow.damage = 1000.0f;
        body(1).onDamage(blow);
        ASSERT_TRUE(runUntil([] { return cWorkLinks::players().isPlayerNotAlive(1); }, 120));
    }
    // Nobody turns into a sword user while player 1 stands beyond camera x - 136 ...
    ASSERT_LT(body(0).getPosition().x, view.x - cEvBoss10::kReadyX);
    frame(60);
    EXPECT_FALSE(fight->swordUsers[0]);
    EXPECT_EQ(fight->battleState, cEvBoss10::kStateBattleOver);
    EXPECT_EQ(manager->hudHideMask, 0u);
    // ... and once it walks back in the HUD goes and the lives are full.
    pads[0].hold(0, 1.0f);
    ASSERT_TRUE(runUntil([&] { return manager->hudHideMask != 0; }, 300));
    pads[0].release();
    EXPECT_GT(body(0).getPosition().x, view.x - cEvBoss10::kReadyX);
    // A fallen partner's body is brought to the living player (who walked on in that frame).
    if (GetParam().partnerFalls) {
        EXPECT_NEAR(body(1).getPosition().x, body(0).getPosition().x, 1.5f);
        EXPECT_NEAR(body(1).getPosition().y, body(0).getPosition().y, 0.01f);
    }
    EXPECT_EQ(getCurrentCharacterLife(0), getCurrentCharacterMaxLife(0));
    if (two) {
        EXPECT_EQ(getCurrentCharacterLife(7), getCurrentCharacterMaxLife(7));
    }
    // The bodies become the second pair of sword users and hide; the figures (player 2's
    // made first) land, walk to the middle of the view (player 2's 24 short of it) and stand by.
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(fight->swordUsers[0]); }, 200));
    EXPECT_EQ(body(0).visible, 0);
    EXPECT_EQ(body(0).getCharacter(), 0u);
    if (two) {
        // (A fallen body takes no character change; its figure is made all the same.)
        if (!GetParam().partnerFalls) {
            EXPECT_EQ(body(1).getCharacter(), 7u);
        }
        const std::vector<cGmkBs10Kessrin*> made = worksIn<cGmkBs10Kessrin>(cGmkBs10Kessrin::kLayer);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[0], swordUser(1));
    }
    ASSERT_TRUE(atState(cEvBoss10::kStateLastAttack, 600));
    for (uint32_t p = 0; p < GetParam().players; ++p) {
        EXPECT_EQ(swordUser(p)->busy, cGmkBs10Kessrin::kStandingBy) << p;
        EXPECT_NEAR(swordUser(p)->getPosition().x, view.x - 24.0f * static_cast<float>(p), 0.01f) << p;
        EXPECT_NEAR(swordUser(p)->getPosition().y, floorY, 0.01f) << p;
    }
}

void cEvBoss10Run::driveTheSlashes() {
    const RunCase& c = GetParam();
    const uint32_t second = 1 - c.first;
    // The party of the episode jumps in where player 1's figure stands.
    ASSERT_TRUE(atState(kReadyForParty, 600));
    const QorVec3 partyAt = swordUser(0)->getPosition();
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(fight->party[0]); }, 3));
    for (auto& f : fight->party)
        if (auto* figure = dynamic_cast<GmkBs10::cGmkBs10CharBase*>(f.get())) party.push_back(figure);
    ASSERT_EQ(party.size(), c.story == 3 ? 3u : 2u);
    if (c.story == 3) {
        EXPECT_NE(dynamic_cast<GmkBs10::cGmkBs10Temrick*>(party[0]), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<GmkBs10::cGmkBs10Orvick*>(party[0]), nullptr);
    }
    // (A frame into their jumps.)
    for (auto* figure : party) {
        EXPECT_NEAR(figure->getPosition().x, partyAt.x, 3.0f);
        EXPECT_NEAR(figure->getPosition().y, partyAt.y, 5.0f);
    }
    ASSERT_TRUE(fight->energy);
    for (uint32_t p = 0; p < c.players; ++p) {
        EXPECT_EQ(swordUser(p)->busy, cGmkBs10Kessrin::kCharging) << p;
        EXPECT_TRUE(holdsInputFocus(swordUser(p), p)) << p;
    }

    // Each player walks its figure, then stands to charge and holds Attack once the charge is
    // full: the first player's figure walks right for 30 frames, the other's left for 70.
    struct Drive {
        float stick;
        int walk;
    };
    Drive drive[2];
    drive[c.first] = {1.0f, 30};
    drive[second] = {-1.0f, 70};
    const uint32_t labels[4] = {hashName("demo_charge1"), hashName("demo_charge2"), hashName("demo_charge3"),
                                hashName("demo_chargefull")};
    int shown[4] = {-1, -1, -1, -1};
    int t = 0;
    float right = -1.0e9f, left = 1.0e9f;
    bool walkResets = true;
    const auto drivePads = [&] {
        for (uint32_t p = 0; p < c.players; ++p) {
            cGmkBs10Kessrin* k = swordUser(p);
            if (k == nullptr || k->busy != cGmkBs10Kessrin::kCharging) {
                pads[p].release();
                continue;
            }
            if (t < drive[p].walk) {
                pads[p].hold(0, drive[p].stick);
                if (t > 0 && k->charge != 0.0f) walkResets = false;
                right = std::max(right, k->getPosition().x + 7.0f);
                left = std::min(left, k->getPosition().x - 7.0f);
                continue;
            }
            pads[p].hold(k->getObjSeqLabel(0) == labels[3] ? cScriptedPad::bit(kAttack) : 0u);
            if (p != c.first) continue;
            for (int i = 0; i < 4; ++i)
                if (shown[i] < 0 && k->getObjSeqLabel(0) == labels[i]) shown[i] = t - drive[p].walk;
        }
        ++t;
        return fight->chosenIndex != cEvBoss10::kNone;
    };
    size_t soundsAtCharge = h.links.sounds.size();
    ASSERT_TRUE(runUntil(drivePads, 600));
    pads[0].release();
    pads[1].release();
    // The charge went through its four labels 60 frames apart; the first figure released is the
    // chosen one; the stick kept the figures' edges within camera x +- 40 and each of its frames
    // started the charge again.
    EXPECT_EQ(fight->chosenIndex, c.first);
    chosen = swordUser(c.first);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->busy, cGmkBs10Kessrin::kReleased);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], 60 * i, 2) << i;
    EXPECT_NEAR(t, drive[c.first].walk + 180, 3);
    EXPECT_LE(right, view.x + cGmkBs10Kessrin::kReach + 1.5f);
    if (c.players == 2) {
        EXPECT_GE(left, view.x - cGmkBs10Kessrin::kReach - 1.5f);
    }
    EXPECT_TRUE(walkResets);
    // The energy shell has hummed over the room meanwhile.
    int hums = 0;
    for (size_t i = soundsAtCharge; i < h.links.sounds.size(); ++i)
        if (h.links.sounds[i].cue == kHum) ++hums;
    EXPECT_GT(hums, 0);
    // Its entrance over, the gunner fires (and the bat user sends bats) until the cue.
    if (auto* gunner = dynamic_cast<GmkBs10::cGmkBs10Orvick*>(party[0])) {
        EXPECT_GT(gunner->shots, 10u);
    }
    if (auto* bats = dynamic_cast<GmkBs10::cGmkBs10Drevan*>(party.back())) {
        EXPECT_GT(bats->bats, 0u);
    }
}

void cEvBoss10Run::partyTurnsOnItsCue() {
    GmkBs10::cGmkBs10CharBase* lead = party.front();
    ASSERT_TRUE(runUntil([&] { return !lead->cue; }, 10));
    const uint32_t facing = lead->movement().directionFlags;
    // (Its frames are its own, which the finale's slow motion stretches.)
    float waited = 0.0f;
    ASSERT_TRUE(runUntil([&] {
        waited += lead->getDeltaTime();
        return lead->movement().directionFlags != facing;
    }, 400));
    EXPECT_NEAR(waited, 60.0f, 1.5f);
}

void cEvBoss10Run::goodEnding() {
    const RunCase& c = GetParam();
    // The shell vanishes, the other figure stands, the party is cued.
    ASSERT_TRUE(atState(0, 3));
    EXPECT_TRUE(mapPlays("bs10finish_EP02"));
    ASSERT_NO_FATAL_FAILURE(partyTurnsOnItsCue());
    EXPECT_FALSE(fight->energy);
    if (c.players == 2) {
        EXPECT_EQ(swordUser(1 - c.first)->getObjSeqLabel(0), hashName("demo_stand_naname"));
    }
    // At 11 the gunner leaps and catches the falling exorcist: carried 8 above him (keeping his
    // place of the frame before), set down 1 above where he lands, and she sits up.
    auto* gunner = dynamic_cast<GmkBs10::cGmkBs10Orvick*>(party[0]);
    ASSERT_NE(gunner, nullptr);
    GmkBs10::cGmkBs10Palvena* her = exorcist();
    ASSERT_TRUE(atState(kClosing, 400));
    ASSERT_TRUE(runUntil([&] { return mapPlays("bs10finishEnd_EP02"); }, 2));
    int carried = 0;
    ASSERT_TRUE(runUntil([&] {
        const QorVec3 d = her->getPosition() - gunner->getPosition();
        if (!gunner->isOnGround() && std::fabs(d.x) < 3.0f && std::fabs(d.y - 8.0f) < 3.0f) ++carried;
        return her->getObjSeqLabel(0) == hashName("stay1");
    }, 200));
    EXPECT_GT(carried, 10);
    EXPECT_EQ(her->getPosition(), gunner->getPosition() + QorVec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(gunner->getPosition().y, floorY, 0.01f);
}

void cEvBoss10Run::badEnding() {
    // The chosen figure is drawn over the screen effects: the screen fades out, then the
    // flash-back plays with the shell's hum muted while the slash is held.
    ASSERT_NE(chosen->getObjSeq(0), nullptr);
    EXPECT_EQ(chosen->getObjSeq(0)->renderPass, 28u);
    using EffBs10::cEffBs10ScreenEff;
    ASSERT_TRUE(runUntil([] { return worksIn<cEffBs10ScreenEff>(EffBs10::kEffectLayer).size() == 1; }, 3));
    EXPECT_EQ(worksIn<cEffBs10ScreenEff>(EffBs10::kEffectLayer)[0]->createWord0, 0);
    ASSERT_TRUE(runUntil([] { return worksIn<cEffBs10ScreenEff>(EffBs10::kEffectLayer).size() == 2; }, 60));
    EXPECT_EQ(worksIn<cEffBs10ScreenEff>(EffBs10::kEffectLayer)[1]->createWord0, 1);
    ASSERT_TRUE(fight->energy);
    EXPECT_EQ(fight->energy->loopSoundMuted, 1);
    EXPECT_EQ(chosen->busy, cGmkBs10Kessrin::kReleased);
    EXPECT_EQ(chosen->getObjSeqLabel(0), hashName("demo_chargefull"));
    const size_t soundsBefore = h.links.sounds.size();
    ASSERT_TRUE(runUntil([&] { return !chosen->chosen; }, 400));
    int hums = 0;
    for (size_t i = soundsBefore; i < h.links.sounds.size(); ++i)
        if (h.links.sounds[i].cue == kHum) ++hums;
    EXPECT_EQ(hums, 0);
    EXPECT_EQ(fight->energy->loopSoundMuted, 0);
    // Released, the slash comes; state 0 hands the act to the boss, whose arm falls away 160
    // (in 60 frames of its own, which the slow motion stretches).
    ASSERT_TRUE(atState(0, 2));
    EXPECT_TRUE(mapPlays("bs10finish_EP02"));
    QorTWeakPointer<cWork> arm;
    ASSERT_TRUE(runUntil([&] {
        for (auto* g : worksIn<GmkBs10::cGmkBs10>(GmkBs10::kLayer))
            if (g->createWord0 == GmkBs10::cGmkBs10::kArm) arm = g;
        return static_cast<bool>(arm);
    }, 3));
    EXPECT_EQ(chosen->getObjSeqLabel(0), hashName("demo_slash"));
    const float armFrom = arm->getPosition().y;
    float armAt = armFrom;
    eachFrame = [&] {
        if (arm) armAt = arm->getPosition().y;
    };
    ASSERT_TRUE(runUntil([&] { return mapPlays("bs10finishEnd_EP02"); }, 200));
    ASSERT_NO_FATAL_FAILURE(partyTurnsOnItsCue());
    ASSERT_TRUE(runUntil([&] { return !arm; }, 300));
    eachFrame = nullptr;
    EXPECT_NEAR(armAt, armFrom - 160.0f, 0.5f);
    // At 11 the energy shell falls to the floor and spreads there.
    ASSERT_TRUE(atState(kClosing, 600));
    frame();
    ASSERT_TRUE(fight->energy);
    EXPECT_EQ(fight->energy->shotRequest, 1);
    EXPECT_TRUE(runUntil([&] { return fight->energy && fight->energy->getObjSeqLabel(0) == hashName("dark_energy_wide"); }, 120));
}

void cEvBoss10Run::extraEnding() {
    const RunCase& c = GetParam();
    GmkBs10::cGmkBs10Palvena* her = exorcist();
    // The shell vanishes and the other figure stands; at 11 the party is cued, and 120 frames
    // on the chosen figure leaps (straight up, snapped to her, when she is closer than 8) and
    // carries the falling exorcist down.
    ASSERT_TRUE(atState(0, 3));
    EXPECT_TRUE(mapPlays("bs10finish_EP03"));
    ASSERT_TRUE(runUntil([&] { return mapPlays("bs10finishEnd_EP03"); }, 400));
    EXPECT_EQ(fight->battleState, kClosing);
    EXPECT_FALSE(fight->energy);
    ASSERT_NO_FATAL_FAILURE(partyTurnsOnItsCue());
    const uint32_t leap = hashName("demo_Bs10_catchjump");
    const uint32_t jump = hashName("jump0");
    ASSERT_TRUE(runUntil([&] { return chosen->getObjSeqLabel(0) == leap || chosen->getObjSeqLabel(0) == jump; }, 120));
    const float dx = her->getPosition().x - chosen->getPosition().x;
    EXPECT_EQ(chosen->getObjSeqLabel(0) == leap, std::fabs(dx) < 1.0f) << dx;
    ASSERT_TRUE(runUntil([&] { return chosen->getObjSeqLabel(0) == hashName("demo_Bs10_catchlanding"); }, 200));
    // She hangs from the figure that carries her.
    EXPECT_EQ(her->QorObjParams::parent, static_cast<QorObjParams*>(chosen));
    EXPECT_EQ(her->getPosition(), QorVec3());
    EXPECT_EQ(her->getWorldMatrix().m[3][0], chosen->getWorldMatrix().m[3][0]);
    EXPECT_EQ(her->getWorldMatrix().m[3][1], chosen->getWorldMatrix().m[3][1]);
    EXPECT_EQ(her->getObjSeqLabel(0), hashName("demo_Bs010_end_catch"));
    EXPECT_NEAR(chosen->getPosition().y, floorY, 0.01f);
    if (c.players == 2) {
        EXPECT_EQ(swordUser(1 - c.first)->getObjSeqLabel(0), hashName("stay0"));
    }
}

TEST_P(cEvBoss10Run, FromTheBossLineToTheWonFight) {
    const RunCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setUpPlay());
    ASSERT_NO_FATAL_FAILURE(walkInAndAppear());
    ASSERT_NO_FATAL_FAILURE(battle());
    ASSERT_NO_FATAL_FAILURE(becomeSwordUsers());
    ASSERT_NO_FATAL_FAILURE(driveTheSlashes());
    // Whatever set the boss-down flag meanwhile, the won fight clears it.
    uint32_t* playFlags = cWorkLinks::gameManager().playFlags();
    ASSERT_NE(playFlags, nullptr);
    *playFlags |= EventBoss::cManager::kPlayFlagBossDown;
    if (c.story == 2) {
        ASSERT_NO_FATAL_FAILURE(goodEnding());
    } else if (c.story == 1) {
        ASSERT_NO_FATAL_FAILURE(badEnding());
    } else {
        ASSERT_NO_FATAL_FAILURE(extraEnding());
    }
    // Every ending runs to 16, and the won fight ends with the flag clear and the fight won.
    ASSERT_TRUE(atState(cEvBoss10::kStateDead, 900));
    ASSERT_TRUE(runUntil([&] { return fight->concluded; }, 300));
    EXPECT_EQ(*playFlags & EventBoss::cManager::kPlayFlagBossDown, 0u);
    EXPECT_FALSE(fight->isRunning());
    // However each figure's slash ended, its player's focus went back.
    for (uint32_t p = 0; p < c.players; ++p) EXPECT_FALSE(holdsInputFocus(swordUser(p), p)) << p;
}

INSTANTIATE_TEST_SUITE_P(Boss10, cEvBoss10Run,
                         testing::Values(RunCase{1, 1, 0, false}, RunCase{2, 1, 0, false}, RunCase{3, 1, 0, false},
                                         RunCase{1, 2, 1, false}, RunCase{2, 2, 0, false}, RunCase{3, 2, 1, true}),
                         caseName);

}  // namespace
