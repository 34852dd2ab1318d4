// The fourth battle with the final boss in the real program on the sample stage 11, one player on
// the keyboard. The play starts beside boss 11's room; the player walks into the boss line, walks
// up to the boss's standing figure while the stairs break, the camera climbs and the boss comes
// out with its heads, to the entrance's music and then the battle's. The script kills the left
// head, takes the heads' turns out of the boss's cycle through their rates so that the body flies
// one attack of each kind, and ends the boss's life. The dead head revives as the boss falls, the
// party that has joined lines up and hands its power over (a picture of the auras flying to the
// sword user), the player releases the charge on the attack key, and the last slash splits the
// boss before the screen goes to black.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/sApplication.h"
#include "game/event/EventStage.h"
#include "game/boss/bs11/cBs11.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss11.h"
#include "game/hud/HudBossGauge.h"
#include "game/hud/HudMainGame.h"
#include "game/event/effects/cEff_MagicalPower_Aura.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/event/effects/cEff_ScreenFade.h"
#include "game/app/cSceneManager.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/framework/work/cPlWork.h"
#include "platform/gpu/Surface.h"
#include "game/player/registry/PlayerGameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace programrun;

namespace boss11fightruntest {

using EventBoss::cEvBoss11;


cEvBoss11* fight() { return bossFight<cEvBoss11>(cEvBoss11::kSlot); }

cBs11* boss() {
    cEvBoss11* f = fight();
    return f != nullptr ? dynamic_cast<cBs11*>(f->boss.get()) : nullptr;
}

int32_t kindNow() {
    cBs11* b = boss();
    return b != nullptr && b->nextAction ? b->nextAction->kind : -1;
}

void setRates(const char* name, std::vector<uint8_t> rates) {
    auto* entry = const_cast<cParamEntry*>(
        findParamByHash(paramSheetByHash(hashName("BS11_堕天使ネフィラス:cBs11_Params.h")), hashName(name)));
    ASSERT_NE(entry, nullptr) << name;
    cParamEntry::initBytes(*entry, name, std::move(rates));
}

constexpr const char* kRightHeadRates = "0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]";
constexpr const char* kBodyRatesA = "1_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]";
constexpr const char* kLeftHeadRates = "2_左頭：行動選択率[火炎放射:エネルギー:衝撃波:噛みつき]";
constexpr const char* kBodyRatesB = "3_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]";

TEST(Boss11FightRun, FromTheBossLineToTheBlackScreen) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    // The sword user and the exorcist, the gunner and the mech dog have joined.
    writeFinalStageSlot(folder, 0x71);
    ProgramRun run(folder);
    cPlWork* body = playStageElevenFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    // The standing figure waits in the room.
    ASSERT_NE(fight()->getBossStandEffect(), nullptr);
    EXPECT_EQ(fight()->getBossStandEffect()->getPosition().x, cEvBoss11::kBossX);
    setRates(kRightHeadRates, {0, 0, 0, 0});
    setRates(kLeftHeadRates, {0, 0, 0, 0});
    setRates(kBodyRatesA, {1, 0, 0, 0});
    setRates(kBodyRatesB, {0, 1, 0, 0});

    const std::optional<FightEntrance> entrance = walkIntoBossFight(run, cEvBoss11::kSlot, 2500);
    ASSERT_TRUE(entrance) << body->getPosition().x;
    EXPECT_EQ(entrance->states, (std::vector<int32_t>{0, 1, 3, 1, 6, 7}));
    // The entrance's music until the heads are out, the battle's once it runs.
    EXPECT_EQ(entrance->music[1], cEvBoss11::kEntranceMusic);
    EXPECT_EQ(entrance->music[3], -1);
    ASSERT_TRUE(run.runUntil([] { return music() == cEvBoss11::kBattleMusic; }, 3));
    // The boss's gauge is open on the main HUD.
    Event::cManager* events = Event::cManager::getInstance();
    QorTSharedPointer<HudMainGame::cHudMainGame> hud = events->mainHud.lock();
    ASSERT_TRUE(hud);
    HudBossGauge::cBody* gauge = hud->getBossGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->boss.get(), static_cast<cHitWork*>(boss()));
    EXPECT_EQ(body->getPosition().x, cEvBoss11::kWalkTargetX);
    EXPECT_EQ(fight()->getBossStandEffect()->visible, 0);
    ASSERT_NE(boss(), nullptr);
    cEmBs11::SPtr left(boss()->leftHead.get());
    ASSERT_TRUE(left);
    ASSERT_TRUE(boss()->rightHead);

    // The player stands through the body's attacks: his life is topped up every frame.
    const auto keepAlive = [body] {
        const float most = getCurrentCharacterMaxLife(0);
        setCurrentCharacterLife(0, most);
        if (HitParam::cHitParams* params = body->getHitParams()) params->life = most;
    };
    DamageInfo hit;
    hit.damage = 1000.0f;
    left->onDamage(hit);
    ASSERT_TRUE(run.runUntil([&] { return left->stateWord == cEmBs11::kStateRevivalWait; }, 400));

    std::vector<int32_t> kinds;
    ASSERT_TRUE(run.runUntil(
        [&] {
            keepAlive();
            const int32_t kind = kindNow();
            if (kind >= 2 && kind <= 4 && (kinds.empty() || kinds.back() != kind)) kinds.push_back(kind);
            if (kinds.size() == 2) setRates(kBodyRatesA, {0, 0, 1, 0});
            return kinds.size() == 3;
        },
        4000));
    EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3, 4}));
    // The satellites' balls come out; the boss falls before they fire and they vanish.
    ASSERT_TRUE(run.runUntil(
        [&] {
            keepAlive();
            return boss()->shellManager && boss()->shellManager->satelliteForceInfo;
        },
        60));

    DamageInfo blow;
    blow.damage = 100000.0f;
    boss()->onDamage(blow);
    ASSERT_TRUE(run.runUntil([&] { return left->stateWord == cEmBs11::kStateRevival; }, 10));
    ASSERT_TRUE(run.runUntil(
        [&] {
            keepAlive();
            return fight()->battleState == cBsWork::kStateLastAttack;
        },
        1000));
    EXPECT_EQ(music(), cEvBoss11::kBattleMusic);
    EXPECT_NE(events->hudHideMask & (1u << cEvBoss11::kHudReason), 0u);

    // The party that has joined: the exorcist, the gunner and the mech dog beside the sword user.
    ASSERT_TRUE(run.runUntil([] { return fight()->ally(EventBoss::kCharSwordUser) != nullptr; }, 60));
    for (uint32_t c : {EventBoss::kCharExorcist, EventBoss::kCharGunner, EventBoss::kCharMechDog})
        EXPECT_NE(fight()->ally(c), nullptr) << c;
    for (uint32_t c : {EventBoss::kCharWhipUser, EventBoss::kCharAlchemist, EventBoss::kCharBatUser,
                       EventBoss::kCharSwordUser2})
        EXPECT_EQ(fight()->ally(c), nullptr) << c;
    // The auras on their way to the sword user.
    cHitWork* exorcist = fight()->ally(EventBoss::kCharExorcist);
    ASSERT_NE(exorcist, nullptr);
    const auto flying = [&] {
        cHitWork* lead = fight()->ally(EventBoss::kCharSwordUser);
        FinalEffects::cEff_MagicalPower_Aura* aura = EventBoss::getAllyAura(*exorcist);
        if (lead == nullptr || aura == nullptr) return false;
        QorVec3 centre;
        lead->getCenter(centre);
        return std::fabs(aura->move.target.x - centre.x) < 0.5f && std::fabs(aura->move.target.y - centre.y) < 0.5f;
    };
    ASSERT_TRUE(run.runUntil(flying, 600));
    run.runToPicture(run.frames() + 30);
    EXPECT_TRUE(run.matches("boss11_auras_to_the_sword_user"));

    // The charge, released on the attack key once it is full.
    ASSERT_TRUE(run.runUntil(
        [] {
            cHitWork* lead = fight()->ally(EventBoss::kCharSwordUser);
            return lead != nullptr &&
                   EventBoss::finalBattleAllyLinks().actionNumber(*lead) == cEvBoss11::kActionFullCharge;
        },
        800));
    run.press(kAttackCode);
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == cEvBoss11::kStateRushOver; }, 300));
    ASSERT_TRUE(run.runUntil([] { return (boss()->eventFlags & cBs11::kEventLastSlash) != 0; }, 300));
    run.runTo(run.frames() + 1);
    EXPECT_EQ(boss()->getObjSeqLabel(cBs11_Base::kPartBody), hashName("body_dead1_split1p"));
    EXPECT_EQ(music(), -1);
    // White, then the greys a step apart down to black, which holds until the fight is over.
    const auto greyOnScreen = [&run] {
        const gpu::Surface* picture = run.picture();
        if (picture == nullptr) return -1;
        int grey = -1;
        for (uint32_t y = 0; y < picture->height(); y += 16)
            for (uint32_t x = 0; x < picture->width(); x += 16) {
                const uint8_t* texel = picture->row(y) + 4 * x;
                if (texel[0] != texel[1] || texel[1] != texel[2] || (grey >= 0 && texel[0] != grey)) return -1;
                grey = texel[0];
            }
        return grey;
    };
    const auto colourNow = [] {
        FinalEffects::cEff_ScreenFade::SPtr now;
        FinalEffects::cEff_ScreenFade::getCurrent(now);
        return now ? now->colourIndex : -1;
    };
    std::vector<int> greys;
    run.setDrawing(true);
    ASSERT_TRUE(run.runUntil(
        [&] {
            const int seen = greyOnScreen();
            if (seen >= 0 && (greys.empty() || greys.back() != seen)) greys.push_back(seen);
            return fight()->concluded;
        },
        1500));
    EXPECT_EQ(greys, (std::vector<int>{255, 191, 128, 64, 0})) << greys.size();
    EXPECT_EQ(colourNow(), -1);
    EXPECT_EQ(fight()->battleState, cBsWork::kStateDead);
    EXPECT_FALSE(boss()->shellManager->satelliteForceInfo);
    const cSceneManager* manager = sApplication::instance()->getSceneManager(0);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->params().targetColor, (QorColor4{0.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
