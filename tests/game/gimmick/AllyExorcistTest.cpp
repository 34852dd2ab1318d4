// The exorcist ally on a floor: hit like a player, cursed only by a cursing boss shell, her
// appearance with the healing seed, the launch pad at each satellite force, the posts she hops
// between, and the sheet entries the allies read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QorHashName.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEsh_Base.h"
#include "game/boss/bs11/cEshBs11_SatelliteForce.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/event/effects/cEff_AllySupportc_Palvena.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using namespace GmkAlly;

constexpr float kExorcistFloorTop = 64.0f;
constexpr float kCameraX = 300.0f;

// A boss shell that answers the curse query as told.
class cCurseShell : public cEshBs11_Base {
public:
    explicit cCurseShell(bool curses) : cEshBs11_Base(cCreateParam()), curses_(curses) { subKind = kSubKind; }
    bool checkVariant() override { return curses_; }

private:
    bool curses_;
};

// The final boss's shared base without its room: only its shell manager matters here.
class cStandInBs11 : public cBs11_Base {
public:
    using cBs11_Base::cBs11_Base;
};

// Sets the exorcist on a floor with the boss's parameter sheets registered, and holds a plain work
// to pass as the boss. That work has no satellite force, which the test of her appearance relies
// on.
class AllyExorcistTest : public testing::Test, public gimmicktest::cLiftsHarness {
protected:
    AllyExorcistTest() {
        registerBossParamSheets();
        labels("PlPalvena.osb", {"stay0", "jump0", "jump1", "damage", "demo_Bs011_down", "demo_Bs011_down_curse", "Impact0",
                                 "Impact1"},
               1000.0f);
        labels("PlPalvena.osb", {"weapon_stand0", "weapon_stand1", "Impact2", "demo_Bs011_standup"}, 10.0f);
        labels("bs21_ef.osb", {"arrow", "palvena_curseeff", "ef_satellite"}, 1000.0f);
        labels("PshWeapon.osb", {"palvena_hearingplant_circle", "palvena_hearingplant_seed", "palvena_impactlance_eff"},
               1000.0f);
        cTextMap map;
        map.legend = {{'#', {16, 0x10}}};
        map.rows.assign(30, std::string(60, ' '));
        // 64 / 16 - 1 = 3 counted from the bottom gives rows[26] of the 30, whose top is y 64; the
        // constant has to stay a multiple of 16.
        map.rows[30 - 1 - static_cast<int>(kExorcistFloorTop / 16.0f - 1.0f)] = std::string(60, '#');
        h.loadMap(map);
        // The appearance lands 88 below the camera, on the floor.
        h.setCamera(QorVec3(kCameraX, kExorcistFloorTop + 88.0f, 0));
        boss = new cGmkWork(0, 0, 0, 0, 0, 3);
    }
    ~AllyExorcistTest() override {
        cGmkCharacter_Palvena::destroyInstance();
        h.step(3);
    }
    // With snap off she keeps the given height, which her appearance needs because it starts below
    // the floor's top.
    cGmkCharacter_Palvena* make(const QorVec3& at, bool snap = true) {
        cGmkCharacter_Base::cCreateParam p;
        p.position = at;
        p.hitParamWord = 1;
        p.snapToFloor = snap;
        return cGmkCharacter_Palvena::create(&p);
    }
    // Asks the exorcist's own static isIdle(), not the base's. The two are different questions:
    // hers is already true at a launch, with the leap still ahead, so a result here does not show
    // that she is back on the floor.
    int stepUntilIdle(int limit) {
        for (int i = 1; i <= limit; ++i) {
            h.step();
            if (cGmkCharacter_Palvena::isIdle()) return i;
        }
        return -1;
    }
    size_t soundsOf(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }

    cGmkWork::SPtr boss;
};

TEST_F(AllyExorcistTest, EverySheetEntryTheAlliesReadIsRegistered) {
    const char* const helper = "BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h";
    // Titles and entry names are found by hash, so a single changed character, the file name
    // inside the title included, gives null at run time and no compile error.
    const std::pair<const char*, const char*> reads[] = {
        {helper, "サテライトフォース：登場00_ジャンプ移動時間"},
        {helper, "サテライトフォース：登場00_移動オフセット位置X"},
        {helper, "サテライトフォース：登場01_定位置Xジャンプ移動時間"},
        {helper, "サテライトフォース：協力_定位置X"},
        {helper, "サテライトフォース：協力_定位置ジャンプ移動時間"},
        {helper, "サテライトフォース：協力_ジャンプ時間"},
        {helper, "サテライトフォース：協力_ジャンプの高さ（セル数）"},
        {"PL:パルヴェナ", "ヒーリング:シェル横速度"},
        {"PL:パルヴェナ", "ヒーリング:シェル跳躍速度"},
    };
    EXPECT_EQ(cGmkCharacter_Palvena::helperSheet(), hashName(helper));
    for (const auto& [title, name] : reads) {
        EXPECT_NE(findParamByHash(paramSheetByHash(hashName(title)), hashName(name)), nullptr) << title << " / " << name;
    }
}

TEST_F(AllyExorcistTest, OnlyACursingBossShellCursesHerAndTheBossLiftsIt) {
    cGmkCharacter_Palvena* exorcist = make(QorVec3(200, 100, 0));
    ASSERT_NE(exorcist, nullptr);
    h.step();
    EXPECT_EQ(exorcist->getHitParams()->life, 9999.0f);
    EXPECT_EQ(exorcist->hits().attackMask, 0xeu);
    // Of the low three bits only the active one is set before the curse; once it is lifted all
    // three are, so the two checks are meant to differ.
    EXPECT_EQ(exorcist->hits().flags & 0x7, cHitWork::kHitActive);
    struct Case {
        bool bossShell;
        bool curses;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    // The cursing shell comes last, since the curse stays on and the steps after the loop go on
    // from it. Damage is taken in all three cases, from 9999 down to 9969 in the end.
    for (const Case& c : cases) {
        cHitWork* attacker = c.bossShell ? static_cast<cHitWork*>(place(new cCurseShell(c.curses), 14))
                                         : place(new cGmkWork(0, 0, 0, 0, 0, 3), 14);
        const float before = exorcist->getHitParams()->life;
        DamageInfo info;
        info.other = attacker;
        info.damage = 10.0f;
        exorcist->onDamage(info);
        EXPECT_EQ(exorcist->getHitParams()->life, before - 10.0f);
        EXPECT_EQ(exorcist->cursed, c.bossShell && c.curses);
    }
    // The curse clears all three bits within onDamage() itself, before any step runs.
    EXPECT_EQ(exorcist->hits().flags & 0x7, 0);
    EXPECT_EQ(soundsOf(0xdff98836), 1u);
    // Cursed: she hops 32 towards the centre and lies under the curse.
    h.step();
    EXPECT_EQ(exorcist->actionNumber, cGmkCharacter_Palvena::kActionAssist);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("damage"));
    h.step(32);
    EXPECT_NEAR(exorcist->getPosition().x, 232.0f, 0.01f);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("demo_Bs011_down_curse"));
    EXPECT_EQ(exorcist->getObjSeqLabel(3), hashName("palvena_curseeff"));
    // The curse does not wear off: 100 frames later she is still busy, until the flag is cleared
    // from outside.
    h.step(100);
    EXPECT_FALSE(exorcist->cGmkCharacter_Base::isIdle());
    exorcist->cursed = false;
    ASSERT_GT(stepUntilIdle(30), 0);
    EXPECT_EQ(exorcist->getObjSeq(3), nullptr);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("stay0"));
    EXPECT_EQ(exorcist->hits().flags & 0x7, 0x7);
    // Watched again.
    exorcist->cursed = true;
    // The flag alone is enough, set without a hit: she looks at it while standing and goes down
    // again.
    h.step(2);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("damage"));
}

TEST_F(AllyExorcistTest, SheAppearsPlantsTheSeedLaunchesThePlayersAndHopsBetweenHerPosts) {
    // 300 + 184 = 484 across and 64 + 88 - 152 = 0 up: she starts to the right of the camera and
    // below the floor's top, so snapping is turned off.
    cGmkCharacter_Palvena* exorcist = make(QorVec3(kCameraX + 184.0f, kExorcistFloorTop + 88.0f - 152.0f, 0), false);
    h.step();
    exorcist->queueBs12AppCommand(boss.get());
    EXPECT_FALSE(cGmkCharacter_Palvena::isIdle());
    // The curve sets her place outright, yet her leap shows its falling picture on the way down.
    bool falling = false;
    for (int i = 0; i < 62; ++i) {
        h.step();
        falling = falling || exorcist->getObjSeqLabel(0) == hashName("jump1");
    }
    EXPECT_TRUE(falling);
    // The leap ends left of the centre at x 172, 312 from her start; once the seed is planted she
    // goes on to her right post at 348.
    EXPECT_NEAR(exorcist->getPosition().x, kCameraX - 128.0f, 0.01f);
    EXPECT_NEAR(exorcist->getPosition().y, kExorcistFloorTop, 0.01f);
    h.step(20);
    EXPECT_EQ(worksOf<FinalEffects::cEff_AllySupportc_Palvena>(16).size(), 1u);
    EXPECT_EQ(exorcist->getObjSeqLabel(2), hashName("palvena_hearingplant_circle"));
    ASSERT_GT(stepUntilIdle(120), 0);
    EXPECT_NEAR(exorcist->getPosition().x, kCameraX + 48.0f, 0.01f);
    EXPECT_EQ(exorcist->movement().directionFlags, 1u);
    EXPECT_EQ(exorcist->hits().flags & 0x7, 0x7);

    // Nobody listed: the board test passes at once and she launches 208 high.
    exorcist->queueBs12SatelliteForceAttackCommand(boss.get(), false);
    h.step();
    EXPECT_EQ(exorcist->getObjSeq(1), nullptr);
    // Her own isIdle() is true from the launch on, with the whole leap still ahead, so a caller
    // need not wait for the landing.
    EXPECT_TRUE(cGmkCharacter_Palvena::isIdle());
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("Impact1"));
    EXPECT_EQ(exorcist->hits().flags & cHitWork::kHitDamage, 0);
    // The highest point is collected over 90 frames, since only the height of 64 + 208 = 272
    // matters and not its exact frame.
    float top = 0.0f;
    for (int i = 0; i < 90; ++i) {
        h.step();
        top = std::max(top, exorcist->getPosition().y);
    }
    EXPECT_NEAR(top, kExorcistFloorTop + 208.0f, 1.0f);
    EXPECT_NEAR(exorcist->getObjAdj()->getPosition().y, 26.0f, 0.01f);
    int fall = 0;
    // The lying picture marks the landing, because her isIdle() has been true since the launch and
    // cannot.
    while (exorcist->getObjSeqLabel(0) != hashName("demo_Bs011_down") && fall < 200) {
        h.step();
        ++fall;
    }
    EXPECT_LT(fall, 200);
    // The platform rode 26 above her during the leap and has to be back at exactly 0 when she lies
    // down.
    EXPECT_EQ(exorcist->getObjAdj()->getPosition().y, 0.0f);
    EXPECT_EQ(exorcist->hits().flags & cHitWork::kHitDamage, cHitWork::kHitDamage);

    // With a player who does not board, the force's missing record makes her give up.
    player(0, QorVec3(100, kExorcistFloorTop, 0));
    // Passing true asks for the hop to the other post as well: from 300 + 48 to 300 - 48, with
    // side telling which one she is at. The player at x 100 is far from her and never boards.
    exorcist->queueBs12SatelliteForceAttackCommand(boss.get(), true);
    h.step();
    EXPECT_EQ(exorcist->movement().directionFlags, 1u);
    ASSERT_GT(stepUntilIdle(120), 0);
    EXPECT_NEAR(exorcist->getPosition().x, kCameraX - 48.0f, 0.01f);
    EXPECT_EQ(exorcist->movement().directionFlags, 0u);
    EXPECT_TRUE(exorcist->side);
    EXPECT_EQ(exorcist->getObjSeq(1), nullptr);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("stay0"));

    // Both players on top of her: she launches with them instead.
    player(0, QorVec3(kCameraX - 48.0f, kExorcistFloorTop + 10.0f, 0));
    // x 252 and 260 are both over her left post at 252, which she keeps because this command
    // passes false.
    player(1, QorVec3(kCameraX - 40.0f, kExorcistFloorTop + 10.0f, 0));
    exorcist->queueBs12SatelliteForceAttackCommand(boss.get(), false);
    h.step();
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("Impact1"));
    EXPECT_TRUE(cGmkCharacter_Palvena::isIdle());
    // With isIdle() true since the launch this does not wait for the landing; the loop after it
    // does, by the lying picture.
    ASSERT_GT(stepUntilIdle(300), 0);
    for (int i = 0; i < 300 && exorcist->getObjSeqLabel(0) != hashName("demo_Bs011_down"); ++i) h.step();
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("demo_Bs011_down"));
    EXPECT_NEAR(exorcist->getPosition().y, kExorcistFloorTop, 0.5f);
    removePlayer(0);
    removePlayer(1);

    // A boss that is gone when the command starts: she stands at once.
    boss = nullptr;
    exorcist->queueBs12SatelliteForceAttackCommand(nullptr, true);
    h.step(2);
    EXPECT_TRUE(cGmkCharacter_Palvena::isIdle());
    // The hop was asked for, but without a boss it is not made, so she is still at the left post.
    EXPECT_TRUE(exorcist->side);
}

// A final boss whose satellite force runs with one live ball: she waits for the players
// while it runs, launches them when they board, and gives up once it ends or is released.
TEST_F(AllyExorcistTest, SheWaitsForThePlayersOnlyWhileTheSatelliteForceRuns) {
    cBs11_Base::cCreateParam bossParam;
    bossParam.position = QorVec3(kCameraX, kExorcistFloorTop + 200.0f, 0);
    cBs11_Base::SPtr finalBoss(new cStandInBs11(bossParam));
    finalBoss->getHitParams()->life = 100.0f;  // alive, so its balls stay
    // isSatelliteForceOver() is asked through the boss, so the records made in the loop have to go
    // into the manager that hangs on this boss.
    auto* manager = new cEshBs11_ShellManager(finalBoss.get());
    finalBoss->shellManager = manager;
    cGmkCharacter_Palvena* exorcist = make(QorVec3(kCameraX, 100, 0));
    h.step();
    const QorVec3 away(kCameraX - 120.0f, kExorcistFloorTop, 0);
    const QorVec3 onHer(kCameraX, kExorcistFloorTop + 10.0f, 0);

    // The force's lifetime: running (a ball not yet ending), ended (its ball ending) and
    // released (no record).
    enum Ending { kBallEnds, kReleased, kBoards };
    // Boarding has to be the last pass: it sends her into the air, while the other two leave her
    // standing on the floor, ready for the next command.
    for (Ending ending : {kBallEnds, kReleased, kBoards}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // Each pass needs a fresh record, since the one before left its ball ending or released
        // the record altogether.
        manager->satelliteForceInfo = new cEshBs11_ShellManager::cSatelliteForce_Info();
        cEshBs11_SatelliteForce_BallLight::cCreateParam ballParam;
        ballParam.master = finalBoss.get();
        ballParam.boss = finalBoss.get();
        ballParam.endTimer = -1.0f;
        auto* ball = place(new cEshBs11_SatelliteForce_BallLight(ballParam), 14);
        manager->satelliteForceInfo->ballLights[0] = ball;
        EXPECT_FALSE(isSatelliteForceOver(*finalBoss));
        player(0, away);
        exorcist->queueBs12SatelliteForceAttackCommand(finalBoss.get(), false);
        h.step(60);
        EXPECT_FALSE(exorcist->cGmkCharacter_Base::isIdle());
        EXPECT_NE(exorcist->getObjSeq(cGmkCharacter_Base::kMarkerPart), nullptr);
        EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("Impact0"));
        // Just one thing changes in each pass, and a single step must be enough for her to answer
        // it.
        if (ending == kBallEnds) ball->ending = 1;
        if (ending == kReleased) manager->releaseSatelliteForce();
        if (ending == kBoards) player(0, onHer);
        h.step();
        EXPECT_EQ(exorcist->getObjSeq(cGmkCharacter_Base::kMarkerPart), nullptr);
        if (ending == kBoards) {
            EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("Impact1"));
            EXPECT_TRUE(cGmkCharacter_Palvena::isIdle());
            h.step(60);
            EXPECT_GT(exorcist->getPosition().y, kExorcistFloorTop + 100.0f);
            EXPECT_NEAR(exorcist->getObjAdj()->getPosition().y, 26.0f, 0.01f);
        } else {
            // An ending ball and a missing record count the same: the force is over.
            EXPECT_TRUE(isSatelliteForceOver(*finalBoss));
            EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("stay0"));
            // The base's isIdle() is asked because a finished action is meant here; hers would
            // also be true at a launch.
            EXPECT_TRUE(exorcist->cGmkCharacter_Base::isIdle());
            EXPECT_NEAR(exorcist->getPosition().y, kExorcistFloorTop, 0.01f);
        }
        removePlayer(0);
    }
}

// The boss's side finds her through the room links, and sees her curse.
TEST_F(AllyExorcistTest, TheFinalBossFindsHerAndHerCurseThroughTheRoomLinks) {
    // Made before her, so that the links are first asked with no exorcist there and must answer
    // null.
    cBs11RoomGimmicks room;
    EXPECT_EQ(bs11RoomLinks().exorcistAlly(), nullptr);
    cGmkCharacter_Palvena* exorcist = make(QorVec3(200, 100, 0));
    h.step();
    EXPECT_EQ(bs11RoomLinks().exorcistAlly(), exorcist);
    EXPECT_FALSE(bs11RoomLinks().isAllyCursed(*exorcist));
    exorcist->cursed = true;
    EXPECT_TRUE(bs11RoomLinks().isAllyCursed(*exorcist));
    // The question takes any work; one that is no ally gets false.
    EXPECT_FALSE(bs11RoomLinks().isAllyCursed(*boss));
}

}  // namespace
