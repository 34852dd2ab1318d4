// Stage 12, the final episode's base: the camp fire once per slot, the entry, leaving on foot
// past the right edge and the craft's take-off after a departure talk.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/sApplication.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage12.h"
#include "game/framework/work/cWork.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/event/EventFixture.h"
#include "tests/support/game/cFakeTalkLinks.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using EventStage::cStage12;
using eventtest::cEventFixture;
using eventtest::cTestBody;

// The craft's sequence: its camera, its figures and a take-off longer than its last step.
nlohmann::json scrambleDescription() {
    // The label is 700 frames long, enough to run past the last animation time the take-off test
    // waits for, 241.
    nlohmann::json d = cSceneHarness::describeLabels({{"Scramble", 700}}, 32, 32, 0xff808080u);
    nlohmann::json& parts = d["labels"][0]["parts"];
    const std::pair<const char*, const char*> nodes[] = {{"CameraRoot", ""}, {"Camera", "CameraRoot"}, {"ObjRoot", ""},
                                                         {"Smoke", "ObjRoot"}, {"1PBase", "ObjRoot"}, {"2PBase", "ObjRoot"},
                                                         {"1P", "1PBase"},     {"2P", "2PBase"}};
    // Tracks stay empty because the tests only look nodes up by name and read whether they are
    // visible. Each parent stands before its children in the table.
    for (const auto& [name, parent] : nodes) {
        parts.push_back({{"name", name}, {"parent", parent}, {"blend", 1}, {"tracks", nlohmann::json::array()}});
    }
    return d;
}

class FinalEpisodeBaseTest : public testing::Test, public cEventFixture {
protected:
    // The defaults suit most tests: a slot in use, in episode 3. The talk window is replaced by a
    // bare work, and the three callbacks stand in for opening it, its lines and its answer.
    FinalEpisodeBaseTest() {
        manager = add(new Event::cManager());
        step();
        h.links.hasGameManager = true;
        h.links.hasSlot = true;
        h.links.slot.episode = 3;
        talkLinks.createWindow = [](uint32_t, uint32_t) -> QorWorkBase* { return new cWork(0, 0, 0, 0); };
        talkLinks.openLines = [this](QorWorkBase&, const std::vector<TalkLine>& lines,
                                     const std::map<int32_t, std::vector<TalkLine>>&, bool, bool) {
            // Each talk starts counting again. The number of its lines is kept, so talkLines has
            // one entry per talk opened, in order.
            talkFrames = 0;
            talkLines.push_back(lines.size());
        };
        talkLinks.windowState = [this](QorWorkBase&, int32_t& line, int32_t& answer) {
            // Every poll moves one line on, and the fifth reports the talk as finished, with the
            // answer the test has set in talkAnswer.
            line = ++talkFrames;
            answer = talkAnswer;
            return talkFrames > 4;
        };
        h.loadSequence("Scramble.osb", scrambleDescription());
    }
    // The stage's event is ended while the map is still in its slot. The slot is emptied
    // afterwards because the scene context is shared and would carry the map over into the next
    // test.
    ~FinalEpisodeBaseTest() override {
        manager->endStageEvent();
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
    }

    // The current scene's map, holding both play-start sequences, long enough to stay listed.
    QorScroll* useMap() {
        scrolltest::json map = scrolltest::baseMap();
        map["sequences"] = scrolltest::json::array({{{"id", hashName("1P")}, {"frames", {{2, 60}}}},
                                                    {{"id", hashName("2P")}, {"frames", {{3, 60}}}}});
        QorScroll::SPtr scroll = scrolltest::scrollOf(map);
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = scroll;
        // The local pointer ends here; the context's slot keeps the map alive, so the raw pointer
        // is good until that slot is emptied or replaced.
        return scroll.get();
    }
    static int32_t music() { return sApplication::instance()->localParams->currentMusicId; }

    // Replaces the stage event and steps once before reading it back. The result is null if the
    // manager's event is not a cStage12, and the pointer must not be used after endStageEvent.
    cStage12* setup() {
        manager->setupStage(12);
        step();
        return dynamic_cast<cStage12*>(manager->getStageEvent());
    }
    // True once the event has stopped within the limit. It is also true at once for an event that
    // is not running, so it does not show that one had started.
    bool runWhileRunning(cStage12* stage, int limit = 2000) {
        for (int i = 0; i < limit && stage->isRunning(); ++i) step();
        return !stage->isRunning();
    }
    // 32 flags to a word: flag 33 is word 1, bit 1, the very bit the tests set by hand to mark the
    // camp fire as already seen.
    bool slotFlag(uint32_t n) const { return (h.links.slot.flags[n / 32] >> (n % 32) & 1u) != 0; }
    static uint32_t playOptions() { return sGameManager::instance()->localParams->flags; }
    static void setPlayers(uint32_t count) { sGameManager::instance()->localParams->playerCount = count; }
    size_t soundsOf(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }

    Event::cManager* manager = nullptr;
    int talkFrames = 0;
    int32_t talkAnswer = 0;
    std::vector<size_t> talkLines;
    cFakeTalkLinks talkLinks;
};

TEST_F(FinalEpisodeBaseTest, TheCampFirePlaysOncePerSlotInTheFinalEpisodeBeforeTheEntry) {
    struct Case {
        uint32_t episode;
        bool flagSet;
        bool campFire;
    };
    // Only an unset flag in episode 3 gives the talk. In episode 0 the flag is unset too, but
    // nothing plays and the flag must stay unset.
    for (const Case& c : {Case{3, false, true}, Case{3, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.episode << " " << c.flagSet);
        h.links.slot.episode = c.episode;
        h.links.slot.flags[1] = c.flagSet ? 1u << 1 : 0u;
        talkLines.clear();
        cStage12* stage = setup();
        ASSERT_NE(stage, nullptr);
        stage->onPlayStart();
        ASSERT_TRUE(runWhileRunning(stage));
        // One talk of 11 lines, or none at all; a second talk would add another entry and fail.
        EXPECT_EQ(talkLines, c.campFire ? std::vector<size_t>{11} : std::vector<size_t>{});
        EXPECT_EQ(slotFlag(cStage12::kCampFireFlag), c.campFire || c.flagSet);
        // The entry has run: the character change stays off until the event goes.
        EXPECT_EQ(playOptions() & cStage12::kCharacterChangeOption, 0u);
        EXPECT_EQ(gPlayerInputBlock & 2u, 0u) << "the players have control again";
        manager->endStageEvent();
        step();
        // Ending the event, not the end of the entry, is what gives the option back.
        EXPECT_NE(playOptions() & cStage12::kCharacterChangeOption, 0u);
    }
}

TEST_F(FinalEpisodeBaseTest, PlayStartPlaysTheSequenceOfThePlayerCountBeforeTheCampFireOrTheEntry) {
    QorScroll* scroll = useMap();
    ASSERT_NE(scroll, nullptr);
    struct Case {
        uint32_t players;
        bool flagSet;
        const char* played;
        const char* other;
        int32_t mode;
    };
    // The flag also picks the mode: unset it starts with the camp fire, set it goes straight to
    // the entry. The two cases change the player count along with it.
    for (const Case& c : {Case{1, false, "1P", "2P", cStage12::kModeStartEpFinal},
                          Case{2, true, "2P", "1P", cStage12::kModeIntroEpFinal}}) {
        SCOPED_TRACE(c.players);
        setPlayers(c.players);
        h.links.slot.flags[1] = c.flagSet ? 1u << 1 : 0u;
        // Both cases share one map, so whatever the first has listed is cleared, or it could be
        // counted as the wrong sequence in the second.
        scroll->sequencePlayers.clear();
        cStage12* stage = setup();
        stage->onPlayStart();
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(c.played)), 1u);
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(c.other)), 0u);
        // Read before any step, so onPlayStart itself must have made the handle and chosen its
        // mode.
        ASSERT_TRUE(stage->mainHandle);
        EXPECT_EQ(stage->mainHandle->mode, c.mode);
        ASSERT_TRUE(runWhileRunning(stage));
        manager->endStageEvent();
        step();
    }
}

TEST_F(FinalEpisodeBaseTest, EveryActivePlayerPastTheLineIsWalkedOutAndNobodyActiveIsNobodyLeaving) {
    cTestBody& first = addPlayer(0, QorVec3(1000.0f, 272.0f, 0.0f));
    cTestBody& second = addPlayer(1, QorVec3(1000.0f, 272.0f, 0.0f));
    // The camp fire counts as seen, so only the entry runs before the exit is watched.
    h.links.slot.flags[1] = 1u << 1;
    cStage12* stage = setup();
    stage->onPlayStart();
    ASSERT_TRUE(runWhileRunning(stage));
    // Every player dead or in the gourd: the stage is not left.
    setAlive(0, false);
    setHyoutan(1, true);
    // With one player dead and the other in the gourd nobody is active, and a plain check that no
    // active player is short of the line would hold. 30 frames without a change show that this
    // case is excluded.
    step(30);
    EXPECT_EQ(stage->stateWord, 0);
    setAlive(0, true);
    setHyoutan(1, false);
    // The line is met at 2112 and not yet at 2111, so one unit keeps the whole party in the stage.
    first.setPosition(QorVec3(2112.0f, 272.0f, 0.0f));
    second.setPosition(QorVec3(2111.0f, 272.0f, 0.0f));
    step(30);
    EXPECT_EQ(stage->stateWord, 0) << "player 2 is still short of the line";
    second.setPosition(QorVec3(2112.0f, 272.0f, 0.0f));
    // The state changes only after the walk out, which still has 2208 - 2112 = 96 units to go,
    // hence the loop.
    for (int i = 0; i < 400 && stage->stateWord == 0; ++i) step();
    EXPECT_EQ(stage->stateWord, cStage12::kStateFinished);
    EXPECT_EQ(first.getPosition().x, 2208.0f);
    // A stage left on foot has no take-off.
    stage->onStageEnd();
    EXPECT_FALSE(stage->isRunning());
}

TEST_F(FinalEpisodeBaseTest, ARestartRunsOnlyTheRestartIntroAndTheExitIsStillWatched) {
    cTestBody& first = addPlayer(0, QorVec3(1000.0f, 272.0f, 0.0f));
    h.links.slot.flags[1] = 1u << 1;
    cStage12* stage = setup();
    stage->onPlayStart();
    ASSERT_TRUE(runWhileRunning(stage));
    stage->onPlayRestart();
    ASSERT_TRUE(runWhileRunning(stage));
    // No talk may have opened in the start or in the restart.
    EXPECT_TRUE(talkLines.empty());
    // Well past the 2112 line, so the exit must be noticed by the event as it stands after the
    // restart.
    first.setPosition(QorVec3(2200.0f, 272.0f, 0.0f));
    for (int i = 0; i < 200 && stage->stateWord == 0; ++i) step();
    EXPECT_EQ(stage->stateWord, cStage12::kStateFinished);
}

TEST_F(FinalEpisodeBaseTest, OnlyADepartureTalkAnsweredYesMarksTheStageLeavingAndStopsTheMusic) {
    struct Case {
        int32_t id;
        int32_t answer;
        int32_t state;
    };
    h.links.slot.flags[1] = 1u << 1;
    // Ids 7, 9 and 15 leave when the answer is 1. The same id 15 with 0, and id 8 with 1, must
    // leave the state at 0, so both the talk and its answer count.
    for (const Case& c : {Case{7, 1, 1}, Case{9, 1, 1}, Case{15, 1, 1}, Case{15, 0, 0}, Case{8, 1, 0}}) {
        SCOPED_TRACE(c.id);
        cStage12* stage = setup();
        // The music has to be playing first, or its absence after the talk would prove nothing.
        stage->playStageBGM();
        step();
        ASSERT_EQ(music(), cStage12::kMusic);
        // Set before the talk starts, since the window callback hands it out on every poll.
        talkAnswer = c.answer;
        ASSERT_TRUE(stage->startEventTalk(c.id, nullptr, 0, 0));
        ASSERT_TRUE(runWhileRunning(stage));
        EXPECT_EQ(stage->stateWord, c.state);
        step(40);  // the music's fade
        EXPECT_EQ(music(), c.state == 1 ? -1 : cStage12::kMusic) << "a departure stops the music";
        manager->endStageEvent();
        step();
    }
}

TEST_F(FinalEpisodeBaseTest, TheTakeOffClipsTheMapFollowsTheCraftsAnimationAndHidesTheSecondBaseWithOnePlayer) {
    QorScroll* scroll = useMap();
    ASSERT_NE(scroll, nullptr);
    for (uint32_t players : {1u, 2u}) {
        SCOPED_TRACE(players);
        setPlayers(players);
        // Sounds pile up in the harness; the counts below are for one take-off only.
        h.links.sounds.clear();
        // The take-off leaves the map clipped to nothing, so the full rectangle is put back for
        // the second round. Otherwise its check would pass without the event doing anything.
        scroll->setLayerClipRect(0.0f, 0.0f, 432.0f, 240.0f);
        cStage12* stage = setup();
        stage->onStageEnd();
        step(61);
        // Holding the craft keeps its sequence, and with it the smoke node read below, valid while
        // the event runs on.
        QorTSharedPointer<cDemoWork> craft;
        QorSSceneContext* contexts = QorSSceneContext::instance();
        for (const auto& child : contexts->getLayerRoot(cDemoWork::kLayer)->childList()) {
            if (auto* actor = dynamic_cast<cDemoWork*>(child.get())) craft = actor;
        }
        ASSERT_TRUE(craft);
        ASSERT_NE(craft->seq, nullptr);
        ASSERT_TRUE(craft->currentPlayer);
        QorObjSeq::QorNode* smoke = craft->seq->findNode(hashName("Smoke"));
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->visible, 0);
        EXPECT_EQ(soundsOf(0xf6cc6ae0), 1u);
        for (const auto& layer : scroll->layers) {
            const float* clip = layer->chipObject->clipRect;
            // The product is 0 as soon as either side of the rectangle is.
            EXPECT_EQ(clip[2] * clip[3], 0.0f) << "the map is clipped away";
        }
        while (craft->currentPlayer->time < 119.0f) step();
        EXPECT_EQ(soundsOf(0x71c72bc9), 0u);
        // Just before time 120 the cue has not played. It may take up to three steps to come, so
        // the exact frame is left open, but it must come only once and with the smoke already
        // shown.
        for (int i = 0; i < 3 && soundsOf(0x71c72bc9) == 0; ++i) step();
        EXPECT_EQ(smoke->visible, 1);
        EXPECT_EQ(soundsOf(0x71c72bc9), 1u);
        // The second base is hidden for one player and shown for two.
        EXPECT_EQ(craft->seq->findNode(hashName("2PBase"))->visible, players == 2 ? 1 : 0);
        while (craft->currentPlayer->time < 241.0f) step();
        EXPECT_EQ(soundsOf(0x25a12424), 1u);
        // The animation still has some 460 frames to run here, which the limit of 1500 leaves
        // ample room for.
        ASSERT_TRUE(runWhileRunning(stage, 1500));
        EXPECT_EQ(gPlayerInputBlock & 2u, 0u);
        manager->endStageEvent();
        step();
    }
}

TEST_F(FinalEpisodeBaseTest, TheTakeOffEndsWhenItsAnimationIsMissingOrShort) {
    // Takes the place of the fixture's sequence: 100 frames, so the times around 120 and 240 are
    // never reached, and none of the extra nodes such as Smoke.
    h.loadSequence("Scramble.osb", cSceneHarness::describeLabels({{"Scramble", 100}}));
    cStage12* stage = setup();
    stage->onStageEnd();
    // A take-off that waited for a time its animation cannot reach would still be running after
    // 800 frames.
    ASSERT_TRUE(runWhileRunning(stage, 800));
}

}  // namespace
