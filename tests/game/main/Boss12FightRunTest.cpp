// The fifth battle with the final boss in the real program on the sample stage 11, one player on
// the keyboard in the final episode with no companion joined. The play starts on the approach to
// boss 12's room (a player alone comes there by the stairs at the stage's start); the player walks
// into its boss line, up to the boss's standing figure while the stairs break, and the boss comes
// out with its five heads. The script ends each head's life; the head makes its death assault while
// its helper braces, and the player is put on the block it pushes out and then on the floor it
// lays, so the camera climbs floor by floor. The body then flies its moon fall, crescents and
// satellite force, which brings the exorcist in; after the last blow the party is revived and the
// mech dog carries the player off, the support shells rain on the boss in space, the attack key
// releases the sword user's charge and the last slash cuts to black.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneManager.h"
#include "game/app/sApplication.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs12/cBs12.h"
#include "game/event/EventStage.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/cEvBoss12.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/work/cPlWork.h"
#include "game/gimmick/bossroom/bs11/cGmkBs12_RabbitHead_Footing.h"
#include "game/player/registry/PlayerGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace programrun;

namespace boss12fightruntest {

using EventBoss::cEvBoss12;

constexpr float kApproachX = 16760.0f;
constexpr float kBoss12RoomFloor = 1232.0f;

cEvBoss12* fight() { return bossFight<cEvBoss12>(cEvBoss12::kSlot); }

cBs12* boss() {
    cEvBoss12* f = fight();
    return f != nullptr ? dynamic_cast<cBs12*>(f->boss.get()) : nullptr;
}

TEST(Boss12FightRun, FromTheBossLineToTheBlackScreen) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageStart(folder, "stage11/map11.json", kApproachX, kBoss12RoomFloor);
    // The final episode with the sword user alone.
    writeFinalStageSlot(folder, 0x01);
    ProgramRun run(folder);
    cPlWork* body = playStageElevenFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    ASSERT_NE(fight()->getBossStandEffect(), nullptr);
    const auto keepAlive = [body] {
        const float most = getCurrentCharacterMaxLife(0);
        setCurrentCharacterLife(0, most);
        if (HitParam::cHitParams* params = body->getHitParams()) params->life = most;
    };

    const std::optional<FightEntrance> entrance = walkIntoBossFight(run, cEvBoss12::kSlot, 3000);
    ASSERT_TRUE(entrance) << body->getPosition().x;
    EXPECT_EQ(entrance->states, (std::vector<int32_t>{0, 1, 3, 1, 6, 7}));
    EXPECT_EQ(entrance->music[1], cEvBoss12::kEntranceMusic);
    EXPECT_EQ(entrance->music[3], -1);
    ASSERT_TRUE(run.runUntil([] { return music() == cEvBoss12::kBattleMusic; }, 3));
    EXPECT_NEAR(body->getPosition().x, cEvBoss12::kWalkTargetX, 4.0f);
    ASSERT_NE(boss(), nullptr);
    const float baseY = boss()->headBaseY;
    EXPECT_EQ(baseY, kBoss12RoomFloor);

    // Head by head up the tower.
    const uint32_t helpers[5] = {EventBoss::kCharMechDog, EventBoss::kCharBatUser, EventBoss::kCharGunner,
                                 EventBoss::kCharAlchemist, EventBoss::kCharWhipUser};
    for (int32_t i = 0; i < cBs12::kHeadCount; ++i) {
        ASSERT_TRUE(run.runUntil(
            [&] {
                keepAlive();
                return boss()->liveHead(i) != nullptr && boss()->activeHeadIndex == i;
            },
            3000))
            << i;
        DamageInfo blow;
        blow.damage = 100000.0f;
        boss()->liveHead(i)->onDamage(blow);
        ASSERT_TRUE(run.runUntil(
            [&] {
                keepAlive();
                return EventBoss::getFinalBattleAlly(helpers[i]) != nullptr;
            },
            3000))
            << i;
        // The arrow shows the player where to stand: on the helper, braced against the head.
        ASSERT_TRUE(run.runUntil(
            [&] {
                keepAlive();
                cHitWork* helper = EventBoss::getFinalBattleAlly(helpers[i]);
                return helper != nullptr && helper->getObjSeq(1) != nullptr;
            },
            3000))
            << i;
        // The player stands on the block the dying head pushes out beside itself.
        const auto onFooting = [&] {
            for (const auto& child : QorSSceneContext::instance()->getLayerRoot(4)->childList()) {
                auto* footing = dynamic_cast<cGmkBs12_RabbitHead_Footing*>(child.get());
                if (footing == nullptr || footing->endRequested != 0 || footing->createWord0 == 1) continue;
                const auto& box = cGmkBs12_RabbitHead_Footing::selectBox(footing->createWord0,
                                                                        static_cast<uint32_t>(footing->createWord1));
                const QorVec3 at = footing->getPosition();
                const float left = at.x + box.x - box.width * 0.5f + 16.0f;
                const float right = at.x + box.x + box.width * 0.5f - 16.0f;
                const float top = at.y + box.y + box.height * 0.5f;
                const float x = std::clamp(cEvBoss12::kWalkTargetX, left, std::max(left, right));
                if (body->getPosition().y < top - 4.0f) body->setPosition(QorVec3(x, top + 4.0f, 0.0f));
                return;
            }
        };
        ASSERT_TRUE(run.runUntil(
            [&] {
                keepAlive();
                cEmBs11* head = boss()->liveHead(i);
                if (head == nullptr || (boss()->eventFlags & cBs12::kEventPlayersAtNextHead) != 0) return true;
                onFooting();
                return false;
            },
            3000))
            << i;
        // The player climbs onto the floor the head lays, as soon as it is there.
        const float next = baseY + 64.0f * static_cast<float>(i + 1);
        ASSERT_TRUE(run.runUntil(
            [&] {
                keepAlive();
                if (body->getPosition().y < next - 8.0f)
                    body->setPosition(QorVec3(cEvBoss12::kWalkTargetX, next + 8.0f, 0.0f));
                return (boss()->eventFlags & cBs12::kEventCameraMove) != 0;
            },
            3000))
            << i << " y " << body->getPosition().y;
        ASSERT_TRUE(run.runUntil(
            [&] {
                keepAlive();
                return (boss()->eventFlags & cBs12::kEventCameraMove) == 0;
            },
            3000))
            << i << " y " << body->getPosition().y;
    }
    EXPECT_EQ(boss()->activeHeadIndex, cBs12::kBodyIndex);

    // The body alone: its moon fall, its crescents and its satellite force, which brings the
    // exorcist in.
    std::vector<int32_t> kinds;
    ASSERT_TRUE(run.runUntil(
        [&] {
            keepAlive();
            const int32_t kind = boss()->nextAction ? boss()->nextAction->kind : 1;
            if (kind >= 2 && kind <= 4 && (kinds.empty() || kinds.back() != kind)) kinds.push_back(kind);
            return kinds.size() == 3 && EventBoss::getFinalBattleAlly(EventBoss::kCharExorcist) != nullptr;
        },
        8000));
    EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3, 4}));

    DamageInfo last;
    last.damage = 100000.0f;
    boss()->onDamage(last);
    ASSERT_TRUE(run.runUntil(
        [&] {
            keepAlive();
            return fight()->battleState == cBsWork::kStateLastAttack;
        },
        3000));
    // The party in the room: the rite, the boarding of the mech dog on its arrow, the flight.
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == cEvBoss12::kStateRoomDemoOver; }, 4000));
    EXPECT_EQ(body->sleeping, 1);

    // Space: the support shells rain on the boss; the attack key releases the charge.
    ASSERT_TRUE(run.runUntil([] { return fight()->supportShellFlag == 1; }, 2000));
    ASSERT_TRUE(run.runUntil(
        [] {
            cHitWork* sword = EventBoss::getFinalBattleAlly(EventBoss::kCharSwordUser);
            return sword != nullptr && sword->getObjSeqLabel(0) == hashName("demo_Bs11jumpchargefull");
        },
        1500));
    run.runTo(run.frames() + 10);
    run.press(kAttackCode);
    ASSERT_TRUE(run.runUntil([] { return fight()->supportShellFlag == 0; }, 600));
    EXPECT_EQ(boss()->getObjSeqLabel(cBs11_Base::kPartBody), hashName("body_dead2_split1p"));
    ASSERT_TRUE(run.runUntil([] { return fight()->concluded; }, 600));
    EXPECT_EQ(boss()->getObjSeqLabel(cBs11_Base::kPartBody), hashName("body_dead3_split1p"));
    const cSceneManager* manager = sApplication::instance()->getSceneManager(0);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->params().targetColor, (QorColor4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_NE(EventBoss::getFinalBattleAlly(EventBoss::kCharSwordUser), nullptr);
}

}  // namespace
