// The flyer's fight in the real program on the sample stage 7, from the corridor before its
// room: the player walks into the boss line on the keyboard, the event walks him to his place
// and steps him back, the camera flies to the silhouette and back, the flyer comes down and the
// battle is given to the player. The script then empties the flyer's life, so that its fall, the
// moon and the pillar come soon, and the fight runs to its end.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs07/cBs07.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss07.h"
#include "game/framework/work/cPlWork.h"
#include "platform/gpu/Surface.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace programrun;

namespace boss07fightruntest {

using EventBoss::cEvBoss07;

constexpr float kBoss07CorridorX = 4896.0f;
constexpr float kBoss07RoomFloor = 1072.0f;
// The centre of the floor's camera cell, where a following camera stays.
constexpr float kCameraBandY = 1152.0f;
// The picture is looked at this long into the battle, in the room's sky: as high again as the
// HUD's band, under it.
constexpr unsigned kIntoTheBattle = 30;
constexpr uint32_t kSkyBands = 2;

// The folder's tree rebuilt from a copy of the sample data whose stage 7 starts in the corridor
// before the flyer's room.
void startInTheCorridor(const ProgramFolder& folder) {
    moveStageStart(folder, "stage07/map07.json", kBoss07CorridorX, kBoss07RoomFloor);
}

cEvBoss07* fight() { return bossFight<cEvBoss07>(); }

TEST(Boss07FightRun, ThePlayerWalksIntoTheRoomAndTheFlyerFightRunsToItsEnd) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    startInTheCorridor(folder);
    if (HasFatalFailure()) return;
    writeStageSlot(folder, 7);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    EXPECT_NEAR(body->getPosition().y, kBoss07RoomFloor, 1.0f);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << body->getPosition().x;
    EXPECT_LT(body->getPosition().x, cEvBoss07::kGatherX);

    std::map<int32_t, unsigned> stateFrame;
    std::set<uint32_t> lights;
    const auto note = [&] {
        if (fight() != nullptr) stateFrame.emplace(fight()->battleState, run.frames());
        const QorSScrollEng* scrolls = QorSScrollEng::instance();
        if (const QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr)
            for (const auto& [id, player] : scroll->sequencePlayers) lights.insert(id);
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight()->battleState == cEvBoss07::kStateBattle;
        },
        4000))
        << "the entrance; state " << fight()->battleState;
    EXPECT_NEAR(body->getPosition().x, cEvBoss07::kStandX, 4.0f);
    EXPECT_NEAR(body->getPosition().y, kBoss07RoomFloor, 1.0f);
    for (int32_t s : {1, 2, 3, 6}) EXPECT_EQ(stateFrame.count(s), 1u) << s;
    // The camera follows the player again, held in the floor's band.
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_NEAR(camera->getPosition().y, kCameraBandY, 1.0f);
    auto* flyer = dynamic_cast<Bs07::cBs07*>(fight()->boss.get());
    ASSERT_NE(flyer, nullptr);
    EXPECT_GT(flyer->homeY, kBoss07RoomFloor);

    // The battle runs a while, the backdrop drawn across the whole play area where the moon's
    // parallax has moved it off the view's centre; then the flyer's life is emptied and its fall
    // follows.
    run.runToPicture(run.frames() + kIntoTheBattle);
    const gpu::Surface* picture = run.picture();
    ASSERT_NE(picture, nullptr);
    const uint32_t hudBand = picture->height() / kHudBandParts;
    EXPECT_EQ(blackColumnsIn(picture, hudBand, hudBand * kSkyBands), 0u) << "a band the backdrop leaves black";
    run.runTo(run.frames() + 120 - kIntoTheBattle);
    flyer->getHitParams()->life = 0.0f;
    flyer->onDead();
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return !fight()->isRunning();
        },
        12000))
        << "the fight ends; state " << fight()->battleState;
    for (int32_t s : {8, 9, 10, 11, 12, 16}) EXPECT_EQ(stateFrame.count(s), 1u) << s;
    // The lights came back on and went out through the stage's map sequences.
    for (const char* id : {"Boss_Light_In", "Boss_Light_Out"}) EXPECT_EQ(lights.count(hashName(id)), 1u) << id;
}

}  // namespace
