/*
 * Drives the stage events frame by frame through Event::cManager and checks the flags, sounds,
 * cast, camera and player state they leave behind. StageEventsTest installs a wide save slot, a
 * fake talk window and gimmick links; setupStage() makes a stage's event current, the tests call
 * its hooks such as onPlayStart() and onStageEnd(), and step() advances the frames. Story flags
 * live in the wide slot's words, while player characters and life go through slot(), so a test
 * that resets state has to treat the two separately. Stopping the main coroutine group midway is
 * used repeatedly to show that a script's clean-up still leaves its outcome in place.
 * StageFourTest adds the stage-4 item that the talker links hand to the script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/QorSAchievement.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage01.h"
#include "game/event/EventStage03.h"
#include "game/event/EventStage04.h"
#include "game/event/EventStageShort.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cDemoWork.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/stage/GmkFreezeCellManager.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/PlayerSheetGetters.h"
#include "tests/game/event/EventFixture.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/support/RecordingSteamClient.h"
#include "tests/support/game/cFakePlayerCountLinks.h"
#include "tests/support/game/cFakeStageTitleLinks.h"
#include "tests/support/game/cFakeTalkLinks.h"

namespace {

using eventtest::cEventFixture;
using eventtest::cTestBody;
using EventStage::cScriptBase;

// A slot with room for every story flag the stage events read.
struct WideSlot : cFakeWorkLinks::Slot {
    // Sixteen words hold flags 0 to 511. The highest one used here is 353, which is bit 1 of word
    // 11.
    uint32_t words[16] = {};
    uint32_t getFlagWordCount() const override { return 16; }
    // Reads past the last word give 0 and writes there are dropped, so a flag number that is too
    // high looks unset instead of touching other memory.
    uint32_t getFlagWord(uint32_t word) const override { return word < 16 ? words[word] : 0; }
    void setFlagWord(uint32_t word, uint32_t value) override {
        if (word < 16) words[word] = value;
    }
};

// The wide slot as the current one.
struct cWideSlotLinks final : cGameDataLinks {
    // Keeps a reference, not a copy: tests change the wide slot directly and the events see the
    // change at once. The slot must therefore outlive this object.
    explicit cWideSlotLinks(WideSlot& wide) : slot(wide) {}
    cGameSlotLink* currentSlot() override { return &slot; }
    WideSlot& slot;
    // Declared last, so the slot reference is bound before the installer receives this object, and
    // the installer is destroyed before the rest of it.
    cLinkInstall<cGameDataLinks> install{*this};
};

// The stage events' gimmicks: the real freezing-cell manager, and the stage-4 talker a test sets.
struct cStageGimmicks final : cNullGimmickLinks {
    cWork* createFreezeCellManager(uint32_t variant, uint32_t label) override {
        return new GmkFreezeCell::cManager(variant, label);
    }
    // Gives null until a test sets talker, so stages other than the fourth need no set-up for it.
    cWork* createEventTalker(const QorVec3& spawn) override { return talker ? talker(spawn) : nullptr; }
    // A test that sets no talkerState gets the null links' answer; otherwise its callback fills in
    // both results.
    void eventTalkerState(cWork& work, bool& talkable, bool& taken) const override {
        if (talkerState) talkerState(work, talkable, taken);
        else cNullGimmickLinks::eventTalkerState(work, talkable, taken);
    }
    std::function<cWork*(const QorVec3& spawn)> talker;
    std::function<void(cWork& work, bool& talkable, bool& taken)> talkerState;
    cLinkInstall<cGimmickLinks> install{*this};
};

// Shared set-up for the stage tests. The members are built before the constructor body runs, so
// the callbacks set there can use the talk counters and lists through this.
class StageEventsTest : public testing::Test, public cEventFixture {
protected:
    StageEventsTest() {
        manager = add(new Event::cManager());
        step();
        h.links.hasGameManager = true;
        // The script gets a plain work object as its window. The style it asked for is recorded,
        // which lets a test check whose window was opened.
        talk.createWindow = [this](uint32_t, uint32_t style) -> QorWorkBase* {
            styles.push_back(style);
            return new cWork(0, 0, 0, 0);
        };
        talk.openLines = [this](QorWorkBase&, const std::vector<TalkLine>& lines,
                                const std::map<int32_t, std::vector<TalkLine>>&, bool, bool) {
            // The count restarts with each conversation. Without this a second conversation would
            // open already past closeAfter and report itself closed at its first poll.
            talkFrames = 0;
            talkLines.push_back(lines.size());
        };
        // Line n in the window's n-th frame; closed after closeAfter frames.
        talk.windowState = [this](QorWorkBase&, int32_t& line, int32_t&) {
            line = ++talkFrames;
            return talkFrames > closeAfter;
        };
    }
    // Runs before the members are destroyed, so the event ends while the slot, talk and gimmick
    // links it may use still exist.
    ~StageEventsTest() override { manager->endStageEvent(); }

    // Makes the stage's event current and lets one frame pass before fetching it. The result is
    // null when the event is not a T, and the manager keeps hold of the event, so the pointer is
    // of no use after the next setupStage().
    template <class T = EventStage::cBase>
    T* setupStage(uint32_t stageNo) {
        manager->setupStage(stageNo);
        step();
        return dynamic_cast<T*>(manager->getStageEvent());
    }
    // Steps until the event's scripts have finished and returns false if they still run after
    // limit frames, so a stuck script fails a test instead of hanging it. The event is fetched
    // once and must stay the current one throughout.
    bool runWhileRunning(int limit = 3000) {
        EventStage::cBase* stage = manager->getStageEvent();
        for (int i = 0; i < limit && stage->isRunning(); ++i) step();
        return !stage->isRunning();
    }
    // Word n / 32, bit n % 32: flag 33 is bit 1 of words[1], flag 68 is bit 4 of words[2]. This
    // indexes the array directly without the range check of getFlagWord(), so n must be below 512.
    bool flag(uint32_t n) const { return (slotLink.words[n / 32] >> (n % 32) & 1u) != 0; }
    void setFlag(uint32_t n) { slotLink.words[n / 32] |= 1u << (n % 32); }
    static uint32_t playOptions() { return sGameManager::instance()->localParams->flags; }
    static void setPlayers(uint32_t count) { sGameManager::instance()->localParams->playerCount = count; }
    // The visible cut-scene actors standing now.
    std::vector<QorVec3> visibleActors() const {
        std::vector<QorVec3> out;
        QorSSceneContext* contexts = QorSSceneContext::instance();
        QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(cDemoWork::kLayer) : nullptr;
        if (root == nullptr) return out;
        for (const auto& child : root->childList()) {
            auto* actor = dynamic_cast<cDemoWork*>(child.get());
            if (actor != nullptr && actor->visible != 0) out.push_back(actor->getPosition());
        }
        return out;
    }
    // Counts how often a cue has been requested since the test began. The list is not cleared
    // between cases, so comparisons within a test have to allow for earlier sounds.
    size_t soundsOf(uint32_t cue) const {
        return static_cast<size_t>(std::count_if(h.links.sounds.begin(), h.links.sounds.end(),
                                                 [cue](const auto& s) { return s.cue == cue; }));
    }

    Event::cManager* manager = nullptr;
    WideSlot slotLink;
    // Polls of the current window so far, which doubles as the line number reported to the script.
    int talkFrames = 0;
    // Polls for which a window stays open. A test lowers it to close the window before the script
    // has seen its last line.
    int closeAfter = 8;
    // One entry per opened conversation, holding its number of lines.
    std::vector<size_t> talkLines;
    std::vector<uint32_t> styles;
    // Must come after slotLink, because it takes a reference to it and installs itself while being
    // constructed.
    cWideSlotLinks slotLinks{slotLink};
    cFakeTalkLinks talk;
    cStageGimmicks gimmicks;
};

TEST_F(StageEventsTest, StageOneOpensByEpisodeOncePerSlot) {
    struct Case {
        uint32_t episode;
        bool shown;
        int32_t mode;
    };
    // Episode 0 opens in mode 4 and episode 2 in mode 5, each while flag 33 is unset. Once shown,
    // and in episodes 1 and 3, the start falls to mode 0.
    const Case cases[] = {{0, false, 4}, {0, true, 0}, {2, false, 5}, {2, true, 0}, {1, false, 0}, {3, false, 0}};
    for (const Case& c : cases) {
        auto* stage = setupStage(1);
        slotLink.episode = c.episode;
        // Bit 1 of words[1] is flag 33. Assigning the whole word also removes what the previous
        // case left there.
        slotLink.words[1] = c.shown ? 1u << 1 : 0u;
        stage->onPlayStart();
        ASSERT_TRUE(stage->mainHandle);
        EXPECT_EQ(stage->mainHandle->mode, c.mode) << c.episode << c.shown;
        step(5);
        // Five frames are far from the end of the opening, so the flag checked next has to come
        // from the clean-up that runs when the group is stopped. For episode 1 unshown, mode 0
        // leaves the flag unset.
        stage->stopCoroutines(EventStage::cBase::kMainGroup);
        EXPECT_EQ(flag(33), c.shown || c.mode != 0) << "a cut-short opening counts as shown";
    }
}

// Whether the opening runs out, was seen before or was skipped with its text, or the episode has
// none, the stage is handed over with the camera following the players inside its walls.
TEST_F(StageEventsTest, StageOneHandsThePlayOverWithTheCamerasWallsOnWhetherOrNotItsOpeningPlays) {
    struct Case {
        uint32_t episode;
        bool shown;
    };
    const Case cases[] = {{0, false}, {0, true}, {2, false}, {2, true}, {1, false}, {3, false}};
    addPlayer(0, QorVec3());
    for (const Case& c : cases) {
        auto* stage = setupStage(1);
        slotLink.episode = c.episode;
        slotLink.words[1] = c.shown ? 1u << 1 : 0u;
        camera().params().focusMode = cTaskCamera::kFocusFollow;
        // Switched off before the start, so finding the limits on at the end proves that the
        // script enabled them and not that they were on all along.
        camera().params().limitsEnabled = false;
        stage->onPlayStart();
        ASSERT_TRUE(runWhileRunning()) << c.episode << c.shown;
        EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow) << c.episode << c.shown;
        EXPECT_TRUE(camera().params().limitsEnabled) << c.episode << c.shown;
    }
}

TEST_F(StageEventsTest, TheOpeningWithoutItsSequenceFiresEachCueOnceAndGoesOnToTheTitledIntro) {
    addPlayer(0, QorVec3());
    int titles = 0;
    cFakeStageTitleLinks titleLinks;
    // Counts the titles the intro asks for; the single one expected below shows that the opening
    // leads into the intro once and not twice.
    titleLinks.create = [&titles]() -> QorWorkBase* {
        ++titles;
        return new cWork(0, 0, 0, 0);
    };
    auto* stage = setupStage(1);
    stage->onPlayStart();
    ASSERT_TRUE(runWhileRunning());
    for (uint32_t cue : {0x8997a1afu, 0x8997a23cu, 0x89971917u, 0x46808fb4u, 0xdf0d1d1bu}) {
        EXPECT_EQ(soundsOf(cue), 1u) << std::hex << cue;
    }
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(flag(33));
    // Flag 33 is now set, so the same event started again picks mode 0 in place of the opening's
    // mode 4.
    stage->onPlayStart();
    EXPECT_EQ(stage->mainHandle->mode, 0) << "the next start shows only the intro";
    ASSERT_TRUE(runWhileRunning());
}

TEST_F(StageEventsTest, AnAnimationWaitEndsInTheFrameItsTimeIsReachedOrWhenTheAnimationHasEnded) {
    auto* stage = setupStage<cScriptBase>(1);
    QorObjSeq::QorPlayer::SPtr anim(new QorObjSeq::QorPlayer());
    anim->length = 500.0f;
    auto reach = stage->startCo<&cScriptBase::coWaitAnimTime>(stage, 5, anim, 110.0f);
    // The wait must still be pending for every whole time from 100 to 109 and end in the very step
    // in which 110 is set, so reaching the time counts and no extra frame is spent.
    for (float t = 100.0f; t < 110.0f; t += 1.0f) {
        anim->time = t;
        step();
        ASSERT_EQ(reach->isEnd, 0) << t;
    }
    anim->time = 110.0f;
    step();
    EXPECT_NE(reach->isEnd, 0);
    // An animation that ended short of the time, or none at all, has reached every time.
    auto shortAnim = stage->startCo<&cScriptBase::coWaitAnimTime>(stage, 5, anim, 900.0f);
    // The time still stands at 110 and 900 lies beyond the length of 500, so a wait on time alone
    // would hang here. The ended mark has to release it.
    anim->ended = 1;
    step();
    EXPECT_NE(shortAnim->isEnd, 0);
    // A null player must end the wait too, so a script carries on when its animation could not be
    // made.
    auto none = stage->startCo<&cScriptBase::coWaitAnimTime>(stage, 5, QorObjSeq::QorPlayer::SPtr(), 50.0f);
    step();
    EXPECT_NE(none->isEnd, 0);
}

TEST_F(StageEventsTest, TheSecondPlayersCopyShowsOnlyWithTwoPlayersAndStands32UnitsBehind) {
    for (uint32_t players : {1u, 2u}) {
        setPlayers(players);
        auto* stage = setupStage(1);
        slotLink.episode = 0;
        stage->onStageEnd();
        step(3);
        std::vector<QorVec3> actors = visibleActors();
        // Sorting by x makes the check independent of the order of the layer's children. With two
        // players the copy is then actors[0] and the sword user actors[1].
        std::sort(actors.begin(), actors.end(), [](const QorVec3& a, const QorVec3& b) { return a.x < b.x; });
        // The exorcist, the sword user, and with two players his copy 32 units behind him.
        ASSERT_EQ(actors.size(), players + 1) << players;
        if (players == 2) {
            EXPECT_EQ(actors[1].x - actors[0].x, 32.0f);
        }
        // Ends the unfinished ending before the next player count sets the stage up again, so that
        // its cast is not still running.
        stage->stopCoroutines(EventStage::cBase::kMainGroup);
    }
}

TEST_F(StageEventsTest, AnEndingGoesOnWhenItsWindowClosesBeforeTheLastLine) {
    closeAfter = 1;
    auto* stage = setupStage(1);
    slotLink.episode = 0;
    stage->onStageEnd();
    // The ending runs into the tutorial, which ends at once without an active player.
    ASSERT_TRUE(runWhileRunning());
    EXPECT_EQ(talkLines.front(), 6u);
    EXPECT_TRUE(flag(68));
}

TEST_F(StageEventsTest, TheTutorialWaitsForEveryActivePlayerPastItsLine) {
    struct Case {
        uint32_t stage;
        uint32_t character;
        // The player's start, the line he has to reach and where he is walked to afterwards. In
        // each row the walk ends 96 units past the line: 13776 + 96 = 13872 for stage 1.
        float placeX, placeY, lineX, walkOutX;
    };
    const Case cases[] = {{1, 4, 13488, 2448, 13776, 13872},
                          {2, 5, 18672, 512, 18960, 19056},
                          {3, 6, 5712, 272, 6000, 6096},
                          {4, 0, 14312, 1712, 14640, 14736}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        cTestBody& first = addPlayer(0, QorVec3());
        cTestBody& second = addPlayer(1, QorVec3());
        slot().setPlayerCharacter(0, 0);
        // Player 2 already holds the character the tutorial is about to give to player 1. This is
        // the clash that must move him to character 7.
        slot().setPlayerCharacter(1, c.character);
        auto* stage = setupStage<cScriptBase>(c.stage);
        auto tutorial = stage->startCo<&cScriptBase::coEventTutorialEp1>(stage, 1, static_cast<int32_t>(c.stage));
        step();
        EXPECT_EQ(first.getPosition(), QorVec3(c.placeX, c.placeY, 0));
        EXPECT_EQ(second.getPosition().x, c.placeX - 32.0f);
        EXPECT_EQ(slot().getPlayerCharacter(0), c.character);
        EXPECT_EQ(slot().getPlayerCharacter(1), 7u) << "player 2 already on the new character becomes the copy";
        EXPECT_NE(playOptions() & cScriptBase::kNoCostOption, 0u);
        step(120);
        // Standing exactly on the line is enough for player 1, while player 2 one unit short of it
        // below still holds the tutorial.
        first.setPosition(QorVec3(c.lineX, c.placeY, 0));
        step(10);
        EXPECT_EQ(tutorial->isEnd, 0) << "player 2 has not passed yet";
        second.setPosition(QorVec3(c.lineX - 1.0f, c.placeY, 0));
        step(10);
        EXPECT_EQ(tutorial->isEnd, 0);
        // Nothing but his death changes here: player 2 is still a unit short of the line, so the
        // end that follows can only come from no longer counting him.
        setAlive(1, false);
        for (int i = 0; i < 600 && tutorial->isEnd == 0; ++i) step();
        EXPECT_NE(tutorial->isEnd, 0) << "a dead player is not waited for";
        EXPECT_EQ(first.getPosition().x, c.walkOutX);
        // The option that was on during the tutorial has to be off again once it ends, and so has
        // the player's demo state.
        EXPECT_EQ(playOptions() & cScriptBase::kNoCostOption, 0u);
        EXPECT_FALSE(first.demo);
        // Undoes the death and removes both bodies, so the next case adds fresh players at their
        // starting state.
        setAlive(1, true);
        first.requestEnd();
        second.requestEnd();
        step();
    }
}

TEST_F(StageEventsTest, TheTutorialEndsAtOnceWithoutAnActivePlayerAndAHyoutanPlayerIsNotWaitedFor) {
    cTestBody& first = addPlayer(0, QorVec3());
    addPlayer(1, QorVec3());
    auto* stage = setupStage<cScriptBase>(1);
    // Set before the tutorial starts, so player 1 alone has to reach x 13776.
    setHyoutan(1, true);
    auto tutorial = stage->startCo<&cScriptBase::coEventTutorialEp1>(stage, 1, 1);
    step(200);
    first.setPosition(QorVec3(13776, 2448, 0));
    for (int i = 0; i < 600 && tutorial->isEnd == 0; ++i) step();
    EXPECT_NE(tutorial->isEnd, 0);
    // Now both players are in this state and nobody counts as active. The second tutorial must end
    // although no one is moved to the line.
    setHyoutan(0, true);
    auto empty = stage->startCo<&cScriptBase::coEventTutorialEp1>(stage, 1, 1);
    for (int i = 0; i < 600 && empty->isEnd == 0; ++i) step();
    EXPECT_NE(empty->isEnd, 0);
}

TEST_F(StageEventsTest, TheEndingsCleanUpsSetTheJoinedFlagsEvenWhenEndedEarly) {
    struct Case {
        uint32_t stage;
        uint32_t joined;
    };
    for (const Case& c : {Case{1, 68}, Case{2, 69}, Case{3, 70}}) {
        auto* stage = setupStage(c.stage);
        slotLink.episode = 0;
        stage->onStageEnd();
        // Thirty frames put the ending well under way, and the running check makes sure that the
        // stop below really cuts it short.
        step(30);
        EXPECT_TRUE(stage->isRunning()) << c.stage;
        stage->stopCoroutines(EventStage::cBase::kMainGroup);
        EXPECT_TRUE(flag(c.joined)) << c.stage;
        // A stopped script must also give back what it took: the demo bit of the input block and
        // the HUD mask. Either one left behind would carry over into play.
        EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u) << c.stage;
        EXPECT_EQ(manager->hudHideMask, 0u) << c.stage;
    }
}

TEST_F(StageEventsTest, TheFinalEpisodesCardsRunUnlessTheirStagesFlagIsSet) {
    struct Case {
        uint32_t stage;
        uint32_t flag;
    };
    // Stage s uses bit 1 of word s + 4: 161 is 5 * 32 + 1 for stage 1, and 353 is 11 * 32 + 1 for
    // stage 7.
    const Case cases[] = {{1, 161}, {2, 193}, {3, 225}, {4, 257}, {5, 289}, {6, 321}, {7, 353}};
    for (const Case& c : cases) {
        for (bool suppressed : {false, true}) {
            auto* stage = setupStage(c.stage);
            slotLink.episode = 3;
            // Clears what the previous round set, so the one flag that can hold the card back is
            // the one set on the next line.
            std::fill(std::begin(slotLink.words), std::end(slotLink.words), 0u);
            if (suppressed) setFlag(c.flag);
            stage->onStageEnd();
            // Checked without a step, since onStageEnd() decides during the call whether a script
            // starts.
            EXPECT_EQ(stage->isRunning(), !suppressed) << c.stage << " " << suppressed;
            stage->stopCoroutines(EventStage::cBase::kMainGroup);
        }
    }
    // Nothing on stage clear in the episodes without an ending there.
    for (uint32_t episode : {1u, 2u}) {
        auto* stage = setupStage(1);
        slotLink.episode = episode;
        stage->onStageEnd();
        EXPECT_FALSE(stage->isRunning()) << episode;
    }
}

TEST_F(StageEventsTest, StageThreesFreezingCellsLiveInLayerFourAsLongAsTheEvent) {
    setupStage(3);
    auto* stage = dynamic_cast<EventStage::cStage03*>(manager->getStageEvent());
    ASSERT_NE(stage, nullptr);
    // A shared pointer of the test's own, so the manager can still be looked at after the event
    // has let go of it.
    QorTSharedPointer<cWork> cells = stage->freezeCells;
    ASSERT_TRUE(cells);
    auto* freeze = dynamic_cast<GmkFreezeCell::cManager*>(cells.get());
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->variant(), 0u);
    EXPECT_EQ(cells->parentNode(), QorSSceneContext::instance()->getLayerRoot(4));
    // Moving to another stage ends stage 3's event. The missing parent afterwards shows that its
    // cells left the scene with it.
    setupStage(9);
    step(2);
    EXPECT_EQ(cells->parentNode(), nullptr) << "it ends with the event";
    auto* five = setupStage<EventStage::cStage05>(5);
    ASSERT_NE(five, nullptr);
    ASSERT_TRUE(five->freezeCells[0] && five->freezeCells[1]);
    EXPECT_EQ(dynamic_cast<GmkFreezeCell::cManager*>(five->freezeCells[0].get())->variant(), 1u);
    EXPECT_EQ(dynamic_cast<GmkFreezeCell::cManager*>(five->freezeCells[1].get())->variant(), 2u);
}

TEST_F(StageEventsTest, StageThreesLoopCueSoundsEvery52FramesAndStopsWithTheScript) {
    auto* stage = setupStage(3);
    slotLink.episode = 0;
    stage->onStageEnd();
    // The first cue falls in frame 120 or 121: none after 119 frames, one after 121. The 52 frames
    // that follow then hold exactly one more.
    step(119);
    EXPECT_EQ(soundsOf(0x5b068302), 0u);
    step(2);
    EXPECT_EQ(soundsOf(0x5b068302), 1u) << "at the start of the loop";
    step(52);
    EXPECT_EQ(soundsOf(0x5b068302), 2u);
    stage->stopCoroutines(EventStage::cBase::kMainGroup);
    const size_t atStop = soundsOf(0x5b068302);
    // More than two periods of 52 frames, so a loop that had survived the stop would be heard
    // here.
    step(120);
    EXPECT_EQ(soundsOf(0x5b068302), atStop) << "ended early, the loop stops";
}

// The gunner steps out behind the sword user as the sword user passes x 5744, while he is still
// walking (the script looks at him once a frame, before he moves in that frame).
TEST_F(StageEventsTest, StageThreesGunnerAppearsAsTheSwordUserPassesHisSpot) {
    clearParamSheets();
    // The walking speed comes from these sheets. Without them it is 0 and the sword user would
    // never pass the spot.
    registerPlayerParamSheets();
    ASSERT_GT(getCharacterWalkSpeed(0), 0.0f);
    auto* stage = setupStage(3);
    slotLink.episode = 0;
    stage->onStageEnd();
    step();
    // The actors are told apart by their order in the layer, so a change in the order in which the
    // script creates them breaks the indices below. Unlike visibleActors() this includes the
    // hidden ones.
    std::vector<cDemoWork*> cast;
    for (const auto& child : QorSSceneContext::instance()->getLayerRoot(cDemoWork::kLayer)->childList()) {
        if (auto* actor = dynamic_cast<cDemoWork*>(child.get())) cast.push_back(actor);
    }
    ASSERT_EQ(cast.size(), 4u);  // the mech dog, the gunner, the sword user and his copy
    cDemoWork* gunner = cast[1];
    cDemoWork* sword = cast[2];
    const float spot = EventStage::cStage03::kGunnerX;
    int passed = -1;
    int frame = 0;
    for (; frame < 1000 && gunner->visible == 0; ++frame) {
        // The position is read before the step, as the script sees it. If he is first past the
        // spot at frame n, that step shows the gunner and the loop leaves with frame at n + 1.
        if (passed < 0 && sword->getPosition().x > spot) passed = frame;
        step();
    }
    ASSERT_NE(gunner->visible, 0);
    ASSERT_GE(passed, 0) << "shown before the sword user got there";
    EXPECT_EQ(frame, passed + 1);
    EXPECT_TRUE(sword->walkRequest && sword->walkRequest->isEnd == 0) << "not at the end of his walk";
    EXPECT_EQ(gunner->getPosition().x, spot);
    EXPECT_EQ(gunner->getPosition().y, sword->getPosition().y);
    EXPECT_EQ(gunner->directionFlags, 0u);
    // The event ends first, because its actors walk by the sheets that are removed right after.
    // The sheets are registered outside the fixture, so the test has to remove them itself.
    manager->endStageEvent();
    step();
    clearParamSheets();
}

// A walk with no speed ends where it began: the gunner still steps out and the ending goes on.
TEST_F(StageEventsTest, StageThreesEndingGoesOnWhenTheSwordUserCannotWalk) {
    clearParamSheets();
    ASSERT_EQ(getCharacterWalkSpeed(0), 0.0f);
    auto* stage = setupStage(3);
    slotLink.episode = 0;
    stage->onStageEnd();
    ASSERT_TRUE(runWhileRunning());
    EXPECT_TRUE(flag(70));
}

TEST_F(StageEventsTest, StageZeroRunsNothingAndHoldsNoPlay) {
    addPlayer(0, QorVec3());
    auto* stage = setupStage(0);
    stage->onPlayStart();
    step();
    EXPECT_FALSE(stage->isRunning());
    EXPECT_FALSE(manager->isEventPending());
    EXPECT_EQ(gPlayerInputBlock, 0u);
    stage->onPlayRestart();
    step();
    EXPECT_FALSE(stage->isRunning());
}

TEST_F(StageEventsTest, StageSevensBackdropFollowsTheCameraInsideTheMoonArea) {
    // The three heights are 1136, 1112 and 1088, 24 units apart. The first is the one that the
    // expected y further down is worked out from.
    EXPECT_EQ(EventStage::cStage07::moonBaseHeight(2) - 1098.0f, 38.0f);
    EXPECT_EQ(EventStage::cStage07::moonBaseHeight(1) - 1098.0f, 14.0f);
    EXPECT_EQ(EventStage::cStage07::moonBaseHeight(0) - 1098.0f, -10.0f);
    QorTSharedPointer<cWork> moon(new cWork(0, 0, 0, 0));
    manager->setBackdrop(moon.get());
    slotLink.episode = 2;
    auto* stage = setupStage(7);
    // One unit left of the area's edge: at 5183 the backdrop must not be in layer 4 yet, at 5184
    // it must.
    camera().params().position = QorVec3(5183.0f, 600.0f, 0.0f);
    stage->onPlayStart();
    step();
    EXPECT_NE(moon->QorObjParams::parent, scene->root(4));
    camera().params().position = QorVec3(5184.0f, 600.0f, 0.0f);
    step();
    ASSERT_EQ(moon->QorObjParams::parent, scene->root(4)) << "x 5184 is inside";
    // The backdrop covers three quarters of the camera's distance from its base. Here y is 1136 -
    // 498 * 0.75 = 762.5, and x is 5400 - 216 * 0.75 = 5238.
    const float y = 1136.0f + (600.0f + 38.0f - 1136.0f) * 0.75f;
    EXPECT_FLOAT_EQ(moon->getPosition().x, 5400.0f + (5184.0f - 5400.0f) * 0.75f);
    EXPECT_FLOAT_EQ(moon->getPosition().y, y);
    camera().params().position = QorVec3(5617.0f, 600.0f, 0.0f);
    step();
    EXPECT_EQ(moon->QorObjParams::parent, camera().getScreenFixedParams()) << "back in the frame it leaves";
    // Back under the camera it keeps its place on the screen wherever the camera looks: hung
    // from the camera's own transform it stood at the world's origin, and a climb left it behind.
    camera().setFocus(QorVec3(5617.0f, 900.0f, 0.0f));
    // Brings the camera to the new focus without the usual travel, so a single step is enough to
    // compare positions.
    camera().snapToTarget();
    step();
    const QorMatrix& onScreen = moon->getWorldMatrix();
    EXPECT_FLOAT_EQ(onScreen.m[3][0], camera().getScreenFixedParams()->getWorldMatrix().m[3][0]);
    EXPECT_FLOAT_EQ(onScreen.m[3][1], camera().getScreenFixedParams()->getWorldMatrix().m[3][1]);
    // Makes sure the two transforms really differ here. If they were equal, the checks above would
    // also pass with the backdrop hung from the camera itself.
    EXPECT_NE(onScreen.m[3][1], camera().getWorldMatrix().m[3][1]);
}

TEST_F(StageEventsTest, StageElevenPlaysTheSequenceOfItsPlayerCountAtEachPlayStartButNotOnARestart) {
    // The current scene's map holds both sequences, long enough to stay listed while it plays.
    scrolltest::json map = scrolltest::baseMap();
    map["sequences"] = scrolltest::json::array({{{"id", hashName("1P")}, {"frames", {{2, 60}}}},
                                                {{"id", hashName("2P")}, {"frames", {{3, 60}}}}});
    QorScroll::SPtr scroll = scrolltest::scrollOf(map);
    ASSERT_TRUE(scroll);
    // Puts the map where the stage looks for the current scroll. The slot is emptied at the end of
    // the test, so the scene does not keep the map.
    QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = scroll;
    cFakePlayerCountLinks counted;
    uint32_t& players = counted.players;
    auto* stage = setupStage(11);
    for (const auto& [count, played, other] : {std::tuple{1u, "1P", "2P"}, std::tuple{2u, "2P", "1P"}}) {
        SCOPED_TRACE(count);
        players = count;
        // Emptied before each start and restart, so what is listed afterwards was begun by that
        // one call.
        scroll->sequencePlayers.clear();
        stage->onPlayStart();
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(played)), 1u);
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(other)), 0u);
        EXPECT_EQ(stage->mainHandle->mode, 0) << "then the stage intro";
        stage->stopCoroutines(EventStage::cBase::kMainGroup);
        scroll->sequencePlayers.clear();
        stage->onPlayRestart();
        EXPECT_TRUE(scroll->sequencePlayers.empty()) << "a restart plays neither";
        stage->stopCoroutines(EventStage::cBase::kMainGroup);
    }
    QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
}

TEST_F(StageEventsTest, StageThirteenWallsTheCameraOnlyInBossRush) {
    auto* stage = setupStage<EventStage::cStage13>(13);
    stage->onPlayStart();
    EXPECT_FALSE(stage->walls[0]);
    stage->stopCoroutines(EventStage::cBase::kMainGroup);
    // Nothing but the slot's index changes between the two starts, so index 32 is what brings the
    // walls in.
    slotLink.index = 32;
    stage->onPlayStart();
    ASSERT_TRUE(stage->walls[0] && stage->walls[1]);
    EXPECT_NE(stage->walls[0]->flags & cTaskCamera::cLimit::kActive, 0u);
    EXPECT_EQ(stage->walls[0]->bottom - stage->walls[0]->top, 240.0f);
    EXPECT_EQ(stage->mainHandle->mode, 0) << "the stage intro, not the boss-rush one";
    // Without their labels both walls stand at the origin: the camera lists that rectangle once.
    EXPECT_EQ(camera().params().limits.size(), 1u);
    stage->stopCoroutines(EventStage::cBase::kMainGroup);
    slotLink.index = 0;
}

// Stage 4.

class StageFourTest : public StageEventsTest {
protected:
    StageFourTest() {
        stage = setupStage<EventStage::cStage04>(4);
        // The script gets the raw pointer while item shares ownership, so the tests can check
        // where it was placed and which parent it was given. Nothing is created until the scene
        // asks for it.
        gimmicks.talker = [this](const QorVec3& spawn) -> cWork* {
            item = new cWork(0, 0, 0, 0);
            item->setPosition(spawn);
            return item.get();
        };
        gimmicks.talkerState = [this](cWork&, bool& talkable, bool& taken) {
            // The item can be talked to from the first frame; the test decides when it is taken by
            // setting itemTaken.
            talkable = true;
            taken = itemTaken;
        };
    }
    // Lets go of the item before the base destructor ends the stage event.
    ~StageFourTest() override { item = nullptr; }
    // Marks each character as joined, flag 64 + c (character 4 is flag 68), and gives him 100
    // life. The flag goes through slot(), whereas setFlag() writes to the wide slot's words.
    void joinAndLive(std::initializer_list<uint32_t> characters) {
        for (uint32_t c : characters) {
            slot().setFlag(64 + c);
            slot().params().player.maxLife[c] = 100.0f;
            slot().setCharacterLife(100.0f, c);
        }
    }
    // Sets up episode 1 with flags 98, 99 and 100, which are bits 2, 3 and 4 of words[3].
    void giveKeyItems() {
        slotLink.episode = 1;
        for (uint32_t f : {98u, 99u, 100u}) setFlag(f);
    }

    EventStage::cStage04* stage = nullptr;
    QorTSharedPointer<cWork> item;
    bool itemTaken = false;
};

TEST_F(StageFourTest, TheForgeAreaIsTheRectangleAboveItsLowerEdgeAndWaitsForTheFirstIntro) {
    const auto& area = stage->triggerAreas().at(4);
    EXPECT_EQ(area.minX, 432.0f);
    EXPECT_EQ(area.minY, 960.0f);
    EXPECT_EQ(area.maxX, 864.0f);
    EXPECT_EQ(area.maxY, 1200.0f);
    EXPECT_TRUE(area.contains(648.0f, 1000.0f));
    // Still off although the rectangle is already in place, and still off five frames into the
    // intro. It comes on when the intro has run, so the forge cannot be triggered during it.
    EXPECT_EQ(area.flags & Event::cEventBase::kAreaEnabled, 0u);
    stage->onPlayStart();
    step(5);
    EXPECT_EQ(stage->triggerAreas().at(4).flags & Event::cEventBase::kAreaEnabled, 0u);
    ASSERT_TRUE(runWhileRunning());
    EXPECT_NE(stage->triggerAreas().at(4).flags & Event::cEventBase::kAreaEnabled, 0u);
}

TEST_F(StageFourTest, TheExorcistTurnsBackPlayersFacingRightPastTheLine) {
    cTestBody& first = addPlayer(0, QorVec3());
    cTestBody& second = addPlayer(1, QorVec3());
    setPlayers(2);
    stage->onStageEnd();
    // The item appears while the players are still held, so both conditions are waited for. The
    // bound of 400 frames keeps a missing item from hanging the test.
    for (int i = 0; i < 400 && (first.demo || !item); ++i) step();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parentNode(), scene->root(4));
    EXPECT_EQ(item->QorObjParams::parent, static_cast<QorObjParams*>(scene->root(4))) << "drawn where the camera looks";
    ASSERT_FALSE(first.demo) << "the players move freely once the item is there";
    first.setPosition(QorVec3(14650, 1712, 0));
    // A direction flag of 1 is facing left and 0 facing right. At x 14650 he is past the line, so
    // his direction is the one thing that keeps him from being stopped.
    first.movement().directionFlags = 1;
    step(5);
    EXPECT_FALSE(first.demo) << "facing left, he is not stopped";
    first.movement().directionFlags = 0;
    // Both players are now past the line and facing right in the same frame. Player 1 is taken as
    // the stopped one, but both have to be walked back.
    second.setPosition(QorVec3(14700, 1712, 0));
    second.movement().directionFlags = 0;
    step();
    EXPECT_TRUE(first.demo);
    for (int i = 0; i < 600 && first.demo; ++i) step();
    EXPECT_EQ(first.getPosition().x, 14624.0f);
    EXPECT_EQ(second.getPosition().x, 14624.0f) << "both past the line walk back";
    EXPECT_EQ(stage->stoppedPlayer, 0);
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles.back(), 0u) << "the window takes the first stopped player's index";
    itemTaken = true;
    for (int i = 0; i < 600 && !flag(96); ++i) step();
    EXPECT_TRUE(flag(96)) << "taking the item ends the scene";
    EXPECT_NE(playOptions() & cScriptBase::kCharacterChangeOption, 0u);
    EXPECT_EQ(slot().getPlayerCharacter(0), 0u);
    EXPECT_NE(talkLines.size(), 0u);
    // The tutorial follows; past its line both players leave the stretch.
    step(200);
    // Beyond 14640, the line of the stage-4 tutorial, so it can finish and the event stops
    // running.
    first.setPosition(QorVec3(14700, 1712, 0));
    second.setPosition(QorVec3(14700, 1712, 0));
    ASSERT_TRUE(runWhileRunning());
}

TEST_F(StageFourTest, TheForgeSceneNeedsEveryKeyItemNoSwordAndTheSwordUserAlive) {
    struct Case {
        bool allItems;
        bool swordSet;
        bool swordUserAlive;
        bool starts;
    };
    const Case cases[] = {{true, false, true, true}, {false, false, true, false}, {true, true, true, false},
                          {true, false, false, false}};
    for (const Case& c : cases) {
        std::fill(std::begin(slotLink.words), std::end(slotLink.words), 0u);
        // Flag 64 is not in the wide slot's words and has to be cleared on its own. His life of
        // 100 stays from the earlier cases, so in the fourth case it is the missing flag that
        // refuses the scene.
        slot().clearFlag(64);
        giveKeyItems();
        // Removes bit 3 of words[3], flag 99, leaving 98 and 100 set: two items out of three are
        // not enough.
        if (!c.allItems) slotLink.words[3] &= ~(1u << 3);
        if (c.swordSet) setFlag(97);
        if (c.swordUserAlive) joinAndLive({0});
        EXPECT_EQ(EventStage::cStage04::canForgeSword(), c.starts) << c.allItems << c.swordSet << c.swordUserAlive;
    }
}

TEST_F(StageFourTest, TheReceiverTakesTheSwordUserAndTheOtherPlayerSwapsWithHim) {
    struct Case {
        bool firstAlive;
        uint32_t characters[2];
        int32_t receiver;
        uint32_t changed[2];
    };
    const Case cases[] = {
        {true, {4, 1}, 0, {0, 1}},   // the receiver becomes the sword user
        {true, {7, 0}, 0, {7, 0}},   // a receiver on the copy keeps it
        {true, {4, 0}, 0, {0, 4}},   // the other player had him: they swap
        {false, {4, 5}, 1, {4, 0}},  // only player 2 alive: player 2 receives
    };
    // Outlives the loop, so its call list covers all four cases; the achievement is looked for
    // once at the end.
    RecordingSteamClient client;
    for (const Case& c : cases) {
        cTestBody& first = addPlayer(0, QorVec3(600, 992, 0));
        cTestBody& second = addPlayer(1, QorVec3(700, 992, 0));
        joinAndLive({0, 1, 4, 5, 7});
        slot().setPlayerCharacter(0, c.characters[0]);
        slot().setPlayerCharacter(1, c.characters[1]);
        setAlive(0, c.firstAlive);
        // Flag 97 left from the previous case would let the check after the run pass without this
        // case having set it.
        std::fill(std::begin(slotLink.words), std::end(slotLink.words), 0u);
        giveKeyItems();
        stage->startEventMain(EventStage::cStage04::kModeGetZanmatouEp2);
        step(3);
        EXPECT_EQ(stage->receiver, c.receiver);
        for (int p = 0; p < 2; ++p) {
            const cTestBody& body = p == 0 ? first : second;
            std::vector<uint32_t> changes;
            for (const auto& command : body.commands) {
                if (command.kind == kDemoChangeCharacter) changes.push_back(static_cast<uint32_t>(command.words[0]));
            }
            // Comparing whole lists demands exactly one change command per player, even for one
            // who keeps his character or is dead: the second case sends 7 and 0, the fourth sends
            // 4 to the dead player 1.
            EXPECT_EQ(changes, std::vector<uint32_t>{c.changed[p]}) << "player " << p << " of case " << c.receiver;
        }
        ASSERT_TRUE(runWhileRunning());
        EXPECT_TRUE(flag(97));
        // Forging sets flag 97 and uses up flag 96 along with the three key items.
        EXPECT_FALSE(flag(96) || flag(98) || flag(99) || flag(100));
        setAlive(0, true);
        first.requestEnd();
        second.requestEnd();
        step();
    }
    EXPECT_NE(std::find(client.calls.begin(), client.calls.end(), "set " + std::string(QorSAchievement::name(10))),
              client.calls.end());
}

TEST_F(StageFourTest, TheForgeOutcomeStandsWhenTheSceneIsEndedEarly) {
    addPlayer(0, QorVec3(600, 992, 0));
    joinAndLive({0});
    giveKeyItems();
    // Set beforehand so that its clearing can be seen; giveKeyItems() does not set it.
    setFlag(96);
    stage->startEventMain(EventStage::cStage04::kModeGetZanmatouEp2);
    step(10);
    // Ten frames in, the scene has not run out. Sword and key items must still end up as after a
    // full run, or a scene cut short would leave the player with the items and no sword.
    stage->stopCoroutines(EventStage::cBase::kMainGroup);
    EXPECT_TRUE(flag(97));
    EXPECT_FALSE(flag(96) || flag(98) || flag(99) || flag(100));
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
}

}  // namespace
