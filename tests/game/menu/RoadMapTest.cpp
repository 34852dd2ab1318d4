// The road map between stages: which stage maps, small icons, roads and demo each stage shows,
// the flashing in step, the stage-8 background, the screen without a slot and the run's length.
#include "engine/core/QorHashName.h"
#include "game/menu/cSubRoadMap.h"
#include "tests/game/menu/RouteFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using menutest::MenuEnvironment;
using routetest::partPlace;
using routetest::partShown;

// Brings a road map up to the point where it is ready to fade in. The env member comes first, so
// it is destroyed last and outlives the screen. The keep pointer holds a share of the screen, so
// the raw pointer stays valid even if the scene lets go of it.
struct RoadMapRig {
    MenuEnvironment env;
    QorTaskNode::SPtr keep;
    cSubRoadMap* screen = nullptr;

    // The order matters: the sequences and texts must be loaded before the screen is created, and
    // the screen only advances once it is on a layer. The wait gives up at stepWhile's frame
    // limit, so a screen that never becomes ready fails the checks instead of hanging.
    RoadMapRig(int32_t episode, int32_t stage) {
        routetest::loadRouteData(env);
        screen = createRoadMap(episode, stage);
        keep = screen;
        env.place(screen);
        env.stepWhile([this] { return !screen->ready; });
    }
    // Gives the visible parts as offsets from first, so the tests can compare them with map or
    // icon numbers.
    std::vector<uint32_t> shownParts(uint32_t first, uint32_t count) {
        std::vector<uint32_t> out;
        for (uint32_t k = first; k < first + count; ++k) {
            if (partShown(*screen, k)) out.push_back(k - first);
        }
        return out;
    }
};

TEST(RoadMap, StageOneShowsOneFlashingMapTwoIconsAndFlashesRoadAndIconInStep) {
    RoadMapRig rig(0, 1);
    cSubRoadMap& s = *rig.screen;
    EXPECT_EQ(rig.shownParts(cSubRoadMapBase::kFirstMapPart, 8), std::vector<uint32_t>({0}));
    EXPECT_FLOAT_EQ(partPlace(s, cSubRoadMapBase::kFirstMapPart).x, -100.0f);
    EXPECT_EQ(s.mapFades[0].get()->loopLabel, hashName("Map01_Flash"));
    EXPECT_EQ(rig.shownParts(cSubRoadMapBase::kFirstSmallIconPart, 9), std::vector<uint32_t>({0, 1}));
    EXPECT_EQ(s.smallIconFades[0].get()->loopLabel, hashName("MapIcon_Small_Flash"));
    EXPECT_EQ(s.smallIconFades[1].get()->loopLabel, hashName("BossIcon_Small_Flash"));
    EXPECT_FALSE(partShown(s, cSubRoadMapBase::kDemoPart));
    EXPECT_EQ(s.getObjSeq(cSubRoadMapBase::kCharacterPart), nullptr);

    s.fadeIn();
    rig.env.stepWhile([&] { return s.isFading(); });
    // The extra frames move the map's loop on, so a road started at time 0 would differ from it.
    // Without them the comparison of times below could pass by chance.
    rig.env.idle(5);
    s.startRun();
    rig.env.idle();
    EXPECT_TRUE(s.running);
    EXPECT_TRUE(partShown(s, cSubRoadMapBase::kFirstRoadPart));
    EXPECT_EQ(s.getObjSeqLabel(cSubRoadMapBase::kFirstRoadPart), hashName("Road00_01_Flash"));
    EXPECT_EQ(s.getObjSeqLabel(cSubRoadMapBase::kFirstMapIconPart + 1), hashName("Boss_Flash"));
    const float mapTime = s.getObjSeq(cSubRoadMapBase::kFirstMapPart)->player->time;
    // The road and the boss icon start later than the map but must take over its time, or the
    // three would flash out of step.
    EXPECT_FLOAT_EQ(s.getObjSeqPlayer(cSubRoadMapBase::kFirstRoadPart)->time, mapTime);
    EXPECT_FLOAT_EQ(s.getObjSeqPlayer(cSubRoadMapBase::kFirstMapIconPart + 1)->time, mapTime);
    EXPECT_FALSE(partShown(s, cSubRoadMapBase::kFirstRoadPart + 1));
}

// Stage 9 is shown as stage 8, so both runs of the loop expect the same picture.
TEST(RoadMap, StagesEightAndNineShowTheLastFiveMapsAndTheEpisodeBackground) {
    for (int32_t stage : {8, 9}) {
        RoadMapRig rig(1, stage);
        cSubRoadMap& s = *rig.screen;
        EXPECT_EQ(s.stage, 8);
        EXPECT_EQ(rig.shownParts(cSubRoadMapBase::kFirstMapPart, 8), std::vector<uint32_t>({3, 4, 5, 6, 7}));
        for (uint32_t slot = 0; slot < 5; ++slot) {
            // The strip shifts so that the first visible map takes the leftmost place: map 3
            // stands at -100 and map 7 at -100 + 4 * 50 = 100.
            EXPECT_FLOAT_EQ(partPlace(s, cSubRoadMapBase::kFirstMapPart + 3 + slot).x,
                            -100.0f + routetest::kMapStep * float(slot));
        }
        EXPECT_EQ(rig.shownParts(cSubRoadMapBase::kFirstSmallIconPart, 9), std::vector<uint32_t>({3, 4, 5, 6, 7, 8}));
        // The episode argument counts from 0 and the label from 1, so episode 1 asks for
        // "Episode02".
        EXPECT_EQ(s.backgroundFade.get()->loopLabel, hashName("RoadMap_Episode02_Stage08"));
        EXPECT_EQ(s.backgroundFade.get()->inLabel, hashName("RoadMap_Episode02_Stage08_In"));
        EXPECT_TRUE(partShown(s, cSubRoadMapBase::kDemoPart));
        // The character clips are numbered one below the stage, so stage 8 plays "st07".
        EXPECT_EQ(s.characterIdle, hashName("st07"));
    }
}

TEST(RoadMap, WithoutASlotOnlyBackgroundLayoutAndBarShow) {
    // Episode 5 and stage 15 match no slot, and the screen falls back to stage 0.
    RoadMapRig rig(5, 15);
    cSubRoadMap& s = *rig.screen;
    EXPECT_EQ(s.stage, 0);
    EXPECT_TRUE(rig.shownParts(cSubRoadMapBase::kFirstMapPart, 8).empty());
    EXPECT_TRUE(rig.shownParts(cSubRoadMapBase::kFirstSmallIconPart, 9).empty());
    EXPECT_TRUE(rig.shownParts(cSubRoadMapBase::kFirstRoadPart, 8).empty());
    EXPECT_FALSE(partShown(s, cSubRoadMapBase::kDemoPart));
    for (uint32_t key : {uint32_t(cSubRoadMapBase::kBackgroundPart), uint32_t(cSubRoadMapBase::kLayoutPart),
                         uint32_t(cSubRoadMapBase::kBarPart)}) {
        EXPECT_TRUE(partShown(s, key)) << key;
    }
    EXPECT_EQ(s.getObjSeq(cSubRoadMapBase::kBarPart)->renderPass, 6u) << "the bar stands above the stage maps";
    s.startRun();
    // The run has to end by itself even with no road to flash, since a caller may be waiting for
    // running to drop.
    rig.env.stepWhile([&] { return s.running; });
    EXPECT_FALSE(s.running);
}

// The base length is 390 frames, 6.5 seconds at 60 frames a second. Stage 3 has a 30-frame clip
// and keeps it; stage 2 has the 400-frame clip and gets 400 + 60 = 460.
TEST(RoadMap, TheRunLastsSixAndAHalfSecondsOrSixtyFramesPastALongerWalkOn) {
    struct Case {
        int32_t stage;
        float frames;
    };
    // Stage 2 of the first episode walks on with a 400-frame animation; stage 3's is short.
    for (const Case& c : {Case{3, 390.0f}, Case{2, routetest::kLongWalkOn + 60.0f}}) {
        RoadMapRig rig(0, c.stage);
        rig.screen->fadeIn();
        rig.env.stepWhile([&] { return rig.screen->isFading(); });
        EXPECT_FLOAT_EQ(rig.screen->runFrames(), c.frames) << c.stage;
        rig.screen->startRun();
        const int frames = rig.env.stepWhile([&] { return rig.screen->running; });
        // The tolerance leaves room for the frames in which the run starts and ends.
        EXPECT_NEAR(float(frames), c.frames, 2.0f) << c.stage;
        EXPECT_FALSE(partShown(*rig.screen, cSubRoadMapBase::kFirstRoadPart)) << "roads hidden again";
    }
}

TEST(RoadMap, ARunStoppedFromOutsideStillClearsTheRunningByte) {
    RoadMapRig rig(0, 2);
    rig.screen->startRun();
    // Ten frames are far short of the 460 this stage runs for, so only the stop can clear the
    // byte. It is read with no step in between, so the clearing must happen within stopCoroutines
    // itself.
    rig.env.idle(10);
    ASSERT_TRUE(rig.screen->running);
    rig.screen->stopCoroutines(cSubRoadMapBase::kGroupScreen);
    EXPECT_FALSE(rig.screen->running) << "the scene waiting on it goes on";
}

} // namespace
