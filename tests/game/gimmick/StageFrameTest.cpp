// The stage exit, the backdrop and the boss line.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sApplication.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/gimmick/stage/Gmk39.h"
#include "game/gimmick/stage/Gmk40.h"
#include "game/gimmick/stage/GmkBossLine.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

using gimmicktest::cGimmickFixture;

// Joins the gtest fixture to the shared gimmick fixture, whose manager, players and step() the
// tests drive. The end of play is observed only as a bit in the event manager's flags.
class StageExitTest : public testing::Test, public cGimmickFixture {
protected:
    Gmk39::cBody* exit(const QorVec3& at) { return place(new Gmk39::cBody(at, 0, 0, 0, 0, 0)); }
    bool playEndRequested() const { return (manager->eventFlags & Event::cManager::kPlayEndRequest) != 0; }
};

// The exit's check is asked directly while the second player changes state, so each rule is seen
// alone with the first player already in place.
TEST_F(StageExitTest, BothActivePlayersMustStandAtTheExit) {
    addFreePlayer(0, QorVec3(500, 0, 0));
    addFreePlayer(1, QorVec3(300, 0, 0));
    Gmk39::cBody* e = exit(QorVec3(504, 0, 0));
    step(3);
    EXPECT_FALSE(e->areAllPlayersAtExit());
    // This bit shows that the exit has taken control of the players. With one of them 204 units
    // away, three steps must leave it clear.
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    // A dead partner neither counts nor blocks; nor does one in the Hyoutan action.
    setAlive(1, false);
    EXPECT_TRUE(e->areAllPlayersAtExit());
    setAlive(1, true);
    setHyoutan(1, true);
    EXPECT_TRUE(e->areAllPlayersAtExit());
    setHyoutan(1, false);
    // The limit above the exit is inclusive: a height of 16 still counts and 17 does not, while x
    // stays 8 units to the right of the spot.
    movePlayer(1, QorVec3(512, 16, 0));
    EXPECT_TRUE(e->areAllPlayersAtExit());
    movePlayer(1, QorVec3(512, 17, 0));
    EXPECT_FALSE(e->areAllPlayersAtExit());
}

TEST_F(StageExitTest, PlayersWalkOntoTheSpotThenTheWipeAndThePlayEndRequest) {
    auto& left = addFreePlayer(0, QorVec3(496, 0, 0));
    auto& right = addFreePlayer(1, QorVec3(506, 0, 0));
    exit(QorVec3(500, 0, 0));
    // Both players start close enough to count at once, so two steps are enough for the exit to
    // raise the demo bit.
    step(2);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    step(10);
    // The left one walks right until it passes the spot; the right one walks left.
    ASSERT_FALSE(left.walks.empty());
    // Each walk entry begins with the direction, 1 for right and -1 for left. The left player
    // starts 4 units short of the spot and the right one 6 units past it.
    EXPECT_EQ(left.walks.front().first, 1.0f);
    ASSERT_FALSE(right.walks.empty());
    EXPECT_EQ(right.walks.front().first, -1.0f);
    EXPECT_GE(left.getPosition().x, 500.0f);
    EXPECT_LE(right.getPosition().x, 500.0f);
    EXPECT_FALSE(playEndRequested());
    // The bound turns a request that never comes into a failed expectation instead of an endless
    // loop.
    for (int i = 0; i < 400 && !playEndRequested(); ++i) step();
    EXPECT_TRUE(playEndRequested());
}

// From the frame the last player is on the spot: the music stops and the jingle's two cues play
// together, the vertical wipe-out starts 30 frames later, and 30 frames after the wipe has
// ended the play's end is asked for.
TEST_F(StageExitTest, TheMusicStopTheJingleTheWipeAndThePlayEndEachAtItsFrame) {
    constexpr int kMusic = 5;
    playBGM(kMusic, 0.0f);
    // The music asked for becomes the current one only after a step, which is also why the stop is
    // seen one frame after the jingle.
    step();
    const auto music = [] { return sApplication::instance()->localParams->currentMusicId; };
    ASSERT_EQ(music(), kMusic);
    addFreePlayer(0, QorVec3(500, 0, 0));
    exit(QorVec3(500, 0, 0));
    const cSceneManager& scenes = h.manager();
    // -1 means not seen yet. Each value is set only while it is negative, so it keeps the first
    // frame of its event.
    int stopped = -1, wipeStart = -1, wipeEnd = -1, ended = -1;
    std::vector<std::tuple<int, uint32_t, uint32_t>> cues;  // frame, cue, bank
    for (int frame = 0; frame < 300 && ended < 0; ++frame) {
        // The count before the step separates the cues of this frame from older ones, so each is
        // stored once with its own frame.
        const size_t before = h.links.sounds.size();
        step();
        for (size_t i = before; i < h.links.sounds.size(); ++i)
            cues.emplace_back(frame, h.links.sounds[i].cue, h.links.sounds[i].bank);
        if (stopped < 0 && music() != kMusic) stopped = frame;
        if (wipeStart < 0 && scenes.isFading()) {
            wipeStart = frame;
            const cSceneManager::FadeCommand& wipe = scenes.params().fadeCommands.front();
            EXPECT_EQ(wipe.kind, cSceneManager::FadeCommand::kWipe);
            EXPECT_EQ(wipe.label, hashName("Tate_Out"));
            EXPECT_EQ(wipe.words[3], 1.0f) << "not the flipped wipe";
        }
        // isFading() is also false before the wipe begins, so without the wipeStart test the first
        // frame would be taken for the wipe's end.
        if (wipeStart >= 0 && wipeEnd < 0 && !scenes.isFading()) wipeEnd = frame;
        if (playEndRequested()) ended = frame;
    }
    // Stops the test here if a cue is missing, because the first entry is read next.
    ASSERT_EQ(cues.size(), 2u);
    const int jingle = std::get<0>(cues[0]);
    EXPECT_EQ(cues, (std::vector<std::tuple<int, uint32_t, uint32_t>>{{jingle, 0x91d1c361u, 0x8002u},
                                                                      {jingle, 0x91d1c3eeu, 0x8003u}}));
    // The stop is asked with the jingle; the music task takes it at its next step.
    EXPECT_EQ(stopped, jingle + 1);
    // If the jingle plays on frame 10, the music has changed on frame 11 and the wipe starts on
    // frame 40.
    EXPECT_EQ(wipeStart - jingle, 30);
    // This also rejects a wipeEnd still at -1, which would make the next difference meaningless.
    ASSERT_GT(wipeEnd, wipeStart);
    EXPECT_EQ(ended - wipeEnd, 30);
}

TEST_F(StageExitTest, APlayerWhoOvershootsArrivesAtOnce) {
    auto& one = addFreePlayer(0, QorVec3(499, 0, 0));
    Gmk39::cBody* e = exit(QorVec3(500, 0, 0));
    // One step of 1.5 crosses the spot; it is not walked back.
    step(8);
    EXPECT_EQ(e->arrived, 1u);
    // The single walk goes from 499 to 500.5. A second entry would mean that the player was sent
    // back towards 500.
    EXPECT_EQ(one.walks.size(), 1u);
    EXPECT_EQ(one.getPosition().x, 500.5f);
}

TEST(Backdrop, LabelsByEpisodeAndStage) {
    struct Case {
        uint32_t episode, stage;
        bool space;
        const char* label;
    };
    // Episodes count from zero, so {3, 7} gives Episode04_Map07. An episode beyond the known ones,
    // as in {5, 3}, gets the first episode's label. The space flag picks between the two labels of
    // stage 11.
    const Case cases[] = {
        {0, 1, false, "Episode01_Map01"}, {0, 8, false, "Episode01_Map08"}, {1, 8, false, nullptr},
        {1, 9, false, "Episode02_Map09"}, {3, 7, false, "Episode04_Map07"}, {2, 10, false, "Episode04_Map10"},
        {0, 0, false, nullptr},           {0, 9, false, nullptr},           {5, 3, false, "Episode01_Map03"},
        {0, 11, false, "Bs12_Space01"},   {0, 11, true, "Bs11_Space01"},    {0, 12, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.episode << "/" << c.stage);
        const char* label = Gmk40::backdropLabel(c.episode, c.stage, c.space);
        // A null label stands for a pair of episode and stage that has no backdrop.
        if (c.label == nullptr) {
            EXPECT_EQ(label, nullptr);
        } else {
            EXPECT_STREQ(label, c.label);
        }
    }
}

class BackdropTest : public testing::Test, public cGimmickFixture {};

// The label is chosen when the stage number changes and then kept. The test therefore sets the
// flag during stage 11, sees no effect, and goes through stage 10 and back to see it count.
TEST_F(BackdropTest, TheSpaceFlagsCountOnlyWhenTheStageChanges) {
    h.loadSequence("Set40_01.osb", cSceneHarness::describeLabels(
                                       {{"Bs12_Space01", 1}, {"Bs11_Space01", 1}, {"Episode04_Map10", 1}}));
    // This pair has no label, so the backdrop starts hidden.
    h.links.slot.episode = 1;
    h.links.slot.stage = 8;
    Gmk40::cBody* b = place(new Gmk40::cBody(0, 0, 0, 0, 0));
    step();
    EXPECT_FALSE(b->isObjSeqVisible(0));
    h.links.slot.stage = 11;
    step();
    EXPECT_TRUE(b->isObjSeqVisible(0));
    EXPECT_EQ(b->getObjSeqLabel(0), hashName("Bs12_Space01"));
    h.links.slot.setFlag(67);
    step();
    EXPECT_EQ(b->getObjSeqLabel(0), hashName("Bs12_Space01"));
    h.links.slot.stage = 10;
    step();
    EXPECT_EQ(b->getObjSeqLabel(0), hashName("Episode04_Map10"));
    // The render pass changes with the label: 3 for this map, 1 for the space backdrop below.
    EXPECT_EQ(b->getObjSeq(0)->renderPass, 3u);
    h.links.slot.stage = 11;
    step();
    EXPECT_EQ(b->getObjSeqLabel(0), hashName("Bs11_Space01"));
    EXPECT_EQ(b->getObjSeq(0)->renderPass, 1u);
}

TEST(BossLineArea, ShapesGiveTheirAreas) {
    cSceneHarness h;
    struct Case {
        uint32_t shape;
        int32_t c;
        GmkBossLine::Area area;
    };
    // The area is centred on (100, 50) with cells of 16 units. Three cells are 48 wide, so shape 2
    // reaches 24 each way, from 76 to 124. Shape 3 takes its width from the upper half of c and
    // its height from the lower: 4 cells give 68 to 132, and 1 cell gives 42 to 58.
    const Case cases[] = {
        {2, 0, {76.0f, 26.0f, 124.0f, 74.0f}},          // 3 by 3 cells
        {3, 0x00040001, {68.0f, 42.0f, 132.0f, 58.0f}}, // 4 wide, 1 high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        GmkBossLine::cBody::SPtr line(new GmkBossLine::cBody(QorVec3(100, 50, 0), c.shape, 0, c.c, 0, 0));
        const GmkBossLine::Area a = line->area();
        EXPECT_EQ(a.left, c.area.left);
        EXPECT_EQ(a.bottom, c.area.bottom);
        EXPECT_EQ(a.right, c.area.right);
        EXPECT_EQ(a.top, c.area.top);
        EXPECT_EQ(line->subKind, GmkBossLine::kSubKind);
        line = nullptr;
    }
}

}  // namespace
