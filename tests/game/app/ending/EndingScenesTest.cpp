// The opening demo and the four scenes of the ending sequence in the scene harness: the tables
// that pick their texts, pictures and labels, the skips and the fast-forward, the waits on
// pictures that lack their labels, the epilogue over a stage that failed to load, and what the
// announce scene records and saves.
#include "engine/core/QorHashName.h"
#include "engine/storage/QorDataPaths.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneAnnounce.h"
#include "game/app/cSceneCredit.h"
#include "game/app/cSceneEndingDemo.h"
#include "game/app/cSceneEpilogue.h"
#include "game/app/cSceneManager.h"
#include "game/app/cSceneOpeningDemo.h"
#include "game/app/cTaskBackup.h"
#include "game/app/sApplication.h"
#include "game/event/cEventEpilogue.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/talk/cTextScrollPart.h"
#include "game/hud/HudTextLinks.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/ParamsFadeFactory.h"
#include "game/hud/cTextScroll.h"
#include "game/hud/cTextSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cSceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The bit number is also the index into actionTimer: the skip is action 0 and its age is in
// actionTimer[0].
constexpr uint32_t kSkip = 1u << 0;
constexpr uint32_t kFastForward = 1u << 8;

// The harness with player 1's input and the text scrolls, fades and epilogue event installed.
struct EndingRig {
    // The harness comes first because the members after it are installed over it and must be gone
    // before it is destroyed.
    cSceneHarness h;
    cHudTextLinks text;
    cParamsFadeFactory fades;
    cEventEpilogue::cLink epilogue;
    EndingRig() {
        // The input manager has to be there before the first step, so that the scenes pushed later
        // find player 1's record.
        h.links.hasInputManager = true;
        h.step();
    }
    std::string topName() const { return h.top() != nullptr ? h.top()->getSceneName() : "(none)"; }
    // Player 1 holds the actions this frame: a fresh hold has its timers at 0, a continued one
    // counts on.
    void hold(uint32_t actions, bool fresh) {
        Input::cPlayerRecord& record = h.links.input[0];
        record.actionHeldBits = actions;
        // Timers of actions that are not held are changed as well. Nothing is stepped here; the
        // scene sees the hold in the caller's next step.
        for (float& timer : record.actionTimer) timer = fresh ? 0.0f : timer + 1.0f;
    }
    // Clears only the held bits. The timers keep their values until the next hold sets them.
    void release() { h.links.input[0].actionHeldBits = 0; }
    // The condition is checked before each step, so one that already holds costs no frame, and
    // once more after the last step. A condition with side effects thus runs once per frame
    // stepped, plus the final check.
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            h.step();
        }
        return done();
    }
    bool stepUntilTop(const char* name, int limit = 3000) {
        return stepUntil([&] { return topName() == name; }, limit);
    }
    void setFlag(uint32_t flag) { h.links.slot.setFlag(flag); }
    // Flags are packed 32 to a word: flag 33 is bit 1 of word 1, and flag 71 is bit 7 of word 2.
    bool slotFlag(uint32_t flag) const { return (h.links.slot.flags[flag / 32] & (1u << (flag % 32))) != 0; }
};

// The system data answers the links in the harness.
uint32_t& systemFlags() { return SystemData::cSystemData::instance()->params().flags; }

// Word 4 belongs to character 4. A value of 1 selects the labels with "Backer" in them, 0 the
// plain ones.
void useBackerCostume(uint32_t word) { SystemData::cSystemData::instance()->params().costume[4] = word; }

// A picture with the given labels, each of one opaque cell and the given length.
nlohmann::json picture(const std::vector<std::pair<std::string, float>>& labels) {
    return cSceneHarness::describeLabels(labels, 32, 32, 0xff4080c0u);
}

TEST(OpeningDemo, EpisodesZeroToThreeHaveTheirOpeningTextAndMusic) {
    EndingRig rig;
    // Episodes count from 0 while the keys count from 1, so episode 2 takes OPENING_DEMO_EP3.
    // Episodes 4 and 5 have no entry and must report that there is no text.
    const std::map<uint32_t, const char*> keys = {
        {0, "OPENING_DEMO_EP1"}, {1, "OPENING_DEMO_EP2"}, {2, "OPENING_DEMO_EP3"}, {3, "OPENING_DEMO_EP4"}};
    for (uint32_t episode : {0u, 1u, 2u, 3u, 4u, 5u}) {
        rig.h.links.slot.episode = episode;
        QorTSharedPointer<cSceneOpeningDemo> scene(new cSceneOpeningDemo());
        const bool has = scene->setupOpeningDemoText();
        EXPECT_EQ(has, keys.count(episode) != 0) << episode;
        EXPECT_EQ(scene->episode, episode);
        if (!has) continue;
        EXPECT_STREQ(scene->textKey.getCStr(), keys.at(episode));
        EXPECT_STREQ(scene->textTable.getCStr(), "OpDemo.ttb");
        EXPECT_EQ(scene->music, 19);
    }
    rig.h.links.hasSlot = false;
    QorTSharedPointer<cSceneOpeningDemo> noSlot(new cSceneOpeningDemo());
    EXPECT_FALSE(noSlot->setupOpeningDemoText());
    // Without a slot the episode reads as 5, one of those without an opening, and the music keeps
    // its value of -1.
    EXPECT_EQ(noSlot->episode, 5u);
    EXPECT_EQ(noSlot->music, -1);
}

TEST(OpeningDemo, TheTextFollowsSixtyBlackFramesRunsFastWhileHeldAndASkipSetsFlag33) {
    EndingRig rig;
    rig.h.links.slot.episode = 0;
    pushScene(new cSceneOpeningDemo(), false);
    auto* scene = dynamic_cast<cSceneOpeningDemo*>(rig.h.top());
    ASSERT_NE(scene, nullptr);
    // Loading ends within a few frames; the text comes 60 frame steps later.
    rig.h.step(10);
    EXPECT_EQ(scene->textScroll, nullptr);
    ASSERT_TRUE(rig.stepUntil([&] { return scene->textScroll != nullptr; }, 200));
    // The count also covers the rig's own first step and the loading, so 60 is only a lower bound
    // for the wait.
    EXPECT_GE(rig.h.framesStepped(), 60u);
    cTextScrollPart* scroll = scene->textScroll;
    rig.h.step(2);
    EXPECT_TRUE(scroll->isScrolling());
    QorObjParams& params = scroll->textPart().textParams();

    rig.hold(kFastForward, true);
    rig.h.step(2);
    // Fast-forward works by raising the text's own time scale, and only for as long as the action
    // is held.
    EXPECT_EQ(params.timeScale, 12.0f);
    rig.release();
    rig.h.step(2);
    EXPECT_EQ(params.timeScale, 1.0f);

    // Held on, the skip does nothing; only its first frame counts.
    rig.hold(kSkip, false);
    // A timer above 0 marks a press that began in an earlier frame, for example in the scene
    // before this one.
    rig.h.links.input[0].actionTimer[0] = 5.0f;
    rig.h.step(3);
    EXPECT_FALSE(rig.slotFlag(33));
    EXPECT_EQ(rig.topName(), "cSceneOpeningDemo");
    rig.hold(kSkip, true);
    rig.h.step();
    rig.release();
    // The flag is set in the very frame of the press, while the change to the main game may take
    // up to 300 frames more.
    EXPECT_TRUE(rig.slotFlag(33));
    EXPECT_TRUE(rig.stepUntilTop("cSceneMainGame", 300));
}

TEST(EndingDemo, TheEndingTableFollowsTheKindThePartyAndTheCostume) {
    EndingRig rig;
    struct Case {
        int32_t kind;
        bool secondPlayer;
        uint32_t costume;
        const char* key;
        int32_t music;
        const char* picture;
        const char* prefix;
        float mainWait, tailWait, preDelay;
    };
    // The costume counts only for some kinds: with the word at 1, kinds 2 and 4 get "Backer_" in
    // their prefix, but kinds 1 and 6 do not. Kind 6 also ignores the second player and borrows
    // the one-player labels of episode 1.
    const Case cases[] = {
        {0, false, 0, "ENDING_DEMO_EP1", 16, "Ending_Earth.osb", "Episode01_1P_", 300, 120, 0},
        {1, true, 1, "ENDING_DEMO_EP2_BAD", 13, "Ending_Earth.osb", "Episode02_Bad_2P_", 300, 120, 0},
        {2, true, 1, "ENDING_DEMO_EP2_GOOD", 12, "Ending_Earth.osb", "Episode02_Good_2P_Backer_", 416, 30, 300},
        {3, false, 0, "ENDING_DEMO_EPEX", 12, "Ending_Earth.osb", "EpisodeEX_1P_", 416, 30, 300},
        {4, false, 1, "ENDING_DEMO_EPFINAL_HAPPY", 7, "Ending_Moon.osb", "EpisodeFinal_Happy_1P_Backer_", 300, 120, 0},
        {6, true, 1, "ENDING_DEMO_SINGLE_KESSRIN", 16, "Ending_Earth.osb", "Episode01_1P_", 300, 120, 0},
    };
    for (const Case& c : cases) {
        // Assigning the whole word clears the other flags 64 to 95 too, so no case inherits a
        // party from the one before.
        rig.h.links.slot.flags[2] = c.secondPlayer ? 1u << (71 - 64) : 0;
        useBackerCostume(c.costume);
        QorTSharedPointer<cSceneEndingDemo> scene(new cSceneEndingDemo(c.kind));
        // setupEnding is called on a scene that was never pushed, so the table is checked without
        // loading or stepping anything.
        ASSERT_TRUE(scene->setupEnding()) << c.kind;
        EXPECT_STREQ(scene->textTable.getCStr(), "EdDemo.ttb");
        EXPECT_STREQ(scene->textKey.getCStr(), c.key) << c.kind;
        EXPECT_EQ(scene->music, c.music) << c.kind;
        EXPECT_STREQ(scene->picture.getCStr(), c.picture) << c.kind;
        EXPECT_STREQ(scene->labelPrefix.getCStr(), c.prefix) << c.kind;
        EXPECT_EQ(scene->mainWait, c.mainWait);
        EXPECT_EQ(scene->tailWait, c.tailWait);
        EXPECT_EQ(scene->preDelay, c.preDelay);
        // Label 0 starts the picture and label 1 ends it: the first case gives the hashes of
        // "Episode01_1P_In" and "Episode01_1P_Out".
        EXPECT_EQ(scene->makeLabel(0), hashName((std::string(c.prefix) + "In").c_str()));
        EXPECT_EQ(scene->makeLabel(1), hashName((std::string(c.prefix) + "Out").c_str()));
    }
    // Kinds 5 and 7 are still handled by the announce scene; they merely have no ending demo.
    for (int32_t kind : {5, 7, 8, -1}) {
        QorTSharedPointer<cSceneEndingDemo> scene(new cSceneEndingDemo(kind));
        EXPECT_FALSE(scene->setupEnding()) << kind;
    }
}

TEST(EndingDemo, TheSingleCharacterIsTheFirstWhoJoinedAndCharacterFourMayWearTheBackerCostume) {
    EndingRig rig;
    rig.h.links.slot.flags[2] = 0;
    // With no flag of a joined character set, the answer falls back to 0.
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacter(), 0u);
    // Flag 64 + n says that character n has joined. With 3 and 5 both set the lower number wins,
    // whatever the order in which they were set.
    rig.setFlag(64 + 3);
    rig.setFlag(64 + 5);
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacter(), 3u);
    QorTSharedPointer<cSceneEndingDemo> scene(new cSceneEndingDemo(6));
    ASSERT_TRUE(scene->setupEnding());
    EXPECT_STREQ(scene->textKey.getCStr(), "ENDING_DEMO_SINGLE_DREVAN");
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacterLabel(3, 0), hashName("Drevan"));
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacterLabel(3, 1), hashName("Drevan_Out"));
    // The costume goes before the "_Out" ending, so label 1 becomes "Palvena_Backer_Out" and not
    // "Palvena_Out_Backer".
    useBackerCostume(1);
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacterLabel(4, 0), hashName("Palvena_Backer"));
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacterLabel(4, 1), hashName("Palvena_Backer_Out"));
    useBackerCostume(0);
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacterLabel(4, 1), hashName("Palvena_Out"));
    // The flags for 3 and 5 are still set in the slot, so the 0 comes from the missing slot alone.
    rig.h.links.hasSlot = false;
    EXPECT_EQ(cSceneEndingDemo::getSingleCharacter(), 0u);
}

TEST(EndingDemo, KindsWithoutADemoGoStraightToTheCreditsWithoutLoading) {
    // Kind 7 has no credits and no epilogue either: it passes them in the same frame.
    for (const auto& [kind, next] : std::vector<std::pair<int32_t, std::string>>{{5, "cSceneCredit"},
                                                                                {7, "cSceneAnnounce"}}) {
        EndingRig rig;
        pushScene(new cSceneEndingDemo(kind), false);
        // Five frames leave no room for loading a picture or for a wipe, so the scene has to hand
        // over at once.
        ASSERT_TRUE(rig.stepUntil([&] { return rig.topName() != "cSceneEndingDemo"; }, 5)) << kind;
        EXPECT_EQ(rig.topName(), next) << kind;
    }
}

TEST(EndingDemo, TheGoodEndingRumblesAndLoopsItsSoundAndOnlyAFreshPressSkips) {
    EndingRig rig;
    // Flag 71 is not set in this rig, which makes it a one-player ending and decides the "1P" in
    // both labels.
    rig.h.writeSequenceFile("Ending_Earth.osb", picture({{"Episode02_Good_1P_In", 30}, {"Episode02_Good_1P_Out", 30}}));
    // A window three times the picture's size, as the program's is.
    sApplication::instance()->localParams->pictureScale = 3.0f;
    pushScene(new cSceneEndingDemo(2), false);
    auto* scene = dynamic_cast<cSceneEndingDemo*>(rig.h.top());
    ASSERT_NE(scene, nullptr);
    // The picture starts once the wipe has opened; 300 frames later the rumble of 416 frames.
    const uint32_t rumble = hashName("城崩れる");
    ASSERT_TRUE(rig.stepUntil([&] { return scene->getObjSeq(0) != nullptr && scene->getObjSeq(0)->timeScale == 1.0f; },
                              200));
    // It shows only through the window above the scrolling text, which the drawing cuts in
    // target pixels.
    const float window[4] = {-600.0f, -48.0f, 1200.0f, 360.0f};
    // Divided by the picture scale of 3, the window is -200, -16, 400 and 120.
    EXPECT_TRUE(std::equal(window, window + 4, scene->getObjSeq(0)->clipRect));
    // Emptied here so that the count further down holds only sounds played since the picture began
    // to move.
    rig.h.links.sounds.clear();
    // The stones' delay is 300 frames, so one frame earlier there must be no rumble yet. count is
    // used for the check because [] would add the missing entry.
    rig.h.step(299);
    EXPECT_EQ(scene->params().vibrations.count(int32_t(rumble)), 0u);
    ASSERT_TRUE(rig.stepUntil([&] { return scene->params().vibrations.count(int32_t(rumble)) != 0; }, 3));
    EXPECT_NE(scene->context().updateFlags & cSceneContext::kUpdateVibration, 0u);
    // The search above may have stepped a frame or two into the rumble, hence the tolerance of 2.
    EXPECT_NEAR(scene->params().vibrations[int32_t(rumble)].remaining, 416.0f, 2.0f);
    // The sound repeats about every 28 frames. Over 84 frames that gives plays near 0, 28 and 56,
    // and a fourth if the one at 84 still falls inside.
    rig.h.step(28 * 3);
    const auto loops = std::count_if(rig.h.links.sounds.begin(), rig.h.links.sounds.end(), [](const auto& s) {
        return s.cue == cSceneEndingDemo::kRumbleCue && s.bank == cSceneEndingDemo::kRumbleBank;
    });
    EXPECT_GE(loops, 3);
    EXPECT_LE(loops, 4);

    rig.hold(kSkip, false);
    rig.h.links.input[0].actionTimer[0] = 3.0f;
    rig.h.step(5);
    EXPECT_EQ(rig.topName(), "cSceneEndingDemo");
    rig.hold(kSkip, true);
    rig.h.step();
    rig.release();
    EXPECT_TRUE(rig.stepUntilTop("cSceneCredit", 200));
}

// The ending text waits for the main wait (after the stones' delay, where they fall) and then
// another 120 frames, whether or not stones fell.
TEST(EndingDemo, TheTextShowsAHundredAndTwentyFramesAfterTheMainWaitWithOrWithoutStones) {
    struct Case {
        int32_t kind;
        const char* labelPrefix;
        int framesToText;  // from the frame the picture starts moving
    };
    // Kind 0 waits 300 + 120 = 420 frames. Kind 2 first waits out the delay of 300, then its main
    // wait of 416, which makes 836 with the last 120.
    for (const Case& c : {Case{0, "Episode01_1P_", 300 + 120}, Case{2, "Episode02_Good_1P_", 300 + 416 + 120}}) {
        EndingRig rig;
        const std::string prefix = c.labelPrefix;
        rig.h.writeSequenceFile("Ending_Earth.osb", picture({{prefix + "In", 30}, {prefix + "Out", 30}}));
        pushScene(new cSceneEndingDemo(c.kind), false);
        auto* scene = dynamic_cast<cSceneEndingDemo*>(rig.h.top());
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(rig.stepUntil(
            [&] { return scene->getObjSeq(0) != nullptr && scene->getObjSeq(0)->timeScale == 1.0f; }, 200))
            << c.kind;
        // The text shows as its scroll begins.
        const auto shown = [&] { return scene->textScroll != nullptr && scene->textScroll->textPart().textParams().visible != 0; };
        // Checks hidden at three frames before the due time and shown at most three after it: for
        // kind 0 that means 417 and 423.
        rig.h.step(c.framesToText - 3);
        EXPECT_FALSE(shown()) << c.kind;
        EXPECT_TRUE(rig.stepUntil(shown, 6)) << c.kind;
    }
}

TEST(EndingDemo, APictureWithoutItsLabelsStillReachesTheCredits) {
    EndingRig rig;
    // Never released, so the texts run fast all the way. The test writes no picture file, so a
    // wait for the end of a label must finish without one.
    rig.hold(kFastForward, true);
    pushScene(new cSceneEndingDemo(0), false);
    EXPECT_TRUE(rig.stepUntilTop("cSceneCredit", 2000));
}

TEST(Credits, TheCreditsTableFollowsTheKindThePartyAndTheLanguage) {
    EndingRig rig;
    struct Case {
        int32_t kind;
        bool secondPlayer;
        uint32_t costume;
        int32_t language;
        const char* picture;
        const char* prefix;
        const char* logo;
    };
    // Language 0 takes the Japanese logo, 1 and 2 the English one. Kinds 0, 3 and 6 share the
    // prefix "StaffRoll" whatever the party; kind 4 adds both the party and the costume, and kind
    // 5 the party only.
    const Case cases[] = {
        {0, true, 1, 0, "Ending_Earth.osb", "StaffRoll", "StaffRoll_Logo_Jp.osb"},
        {3, false, 0, 1, "Ending_Earth.osb", "StaffRoll", "StaffRoll_Logo_En.osb"},
        {6, false, 0, 0, "Ending_Earth.osb", "StaffRoll", "StaffRoll_Logo_Jp.osb"},
        {4, true, 1, 2, "Ending_Moon.osb", "StaffRoll_EpisodeFinal_Happy_2P_Backer", "StaffRoll_Logo_En.osb"},
        {5, true, 1, 0, "StaffRoll.osb", "StaffRoll_EpisodeFinal_True_2P", "StaffRoll_Logo_Jp.osb"},
    };
    for (const Case& c : cases) {
        rig.h.links.slot.flags[2] = c.secondPlayer ? 1u << (71 - 64) : 0;
        useBackerCostume(c.costume);
        sApplication::instance()->localParams->languageKind = c.language;
        QorTSharedPointer<cSceneCredit> scene(new cSceneCredit(c.kind));
        ASSERT_TRUE(scene->setupCredits()) << c.kind;
        EXPECT_STREQ(scene->picture.getCStr(), c.picture) << c.kind;
        EXPECT_STREQ(scene->labelPrefix.getCStr(), c.prefix) << c.kind;
        EXPECT_STREQ(scene->logo.getCStr(), c.logo) << c.kind;
        EXPECT_EQ(scene->music, 15);
        EXPECT_STREQ(scene->textTable.getCStr(), "StaffRoll.ttb");
        const std::string prefix = c.prefix;
        // Unlike in the ending demo, label 0 is the bare prefix and the endings start at label 1.
        EXPECT_EQ(scene->makeLabel(0), hashName(prefix.c_str()));
        EXPECT_EQ(scene->makeLabel(1), hashName((prefix + "_In").c_str()));
        EXPECT_EQ(scene->makeLabel(2), hashName((prefix + "_Out").c_str()));
        EXPECT_EQ(scene->makeLabel(3), hashName((prefix + "_Demo").c_str()));
    }
    // Puts the language back to 0 after the table has changed it.
    sApplication::instance()->localParams->languageKind = 0;
    for (int32_t kind : {7, 9}) {
        QorTSharedPointer<cSceneCredit> scene(new cSceneCredit(kind));
        EXPECT_FALSE(scene->setupCredits()) << kind;
    }
}

// A scroll whose table holds some of the staff keys.
class cTableOnlyScroll : public cTextScrollPart {
public:
    std::map<std::string, std::string> texts;
    // Joining the texts may use nothing but lookupTableText. A call to this function ends the
    // whole test program instead of passing unnoticed.
    cTextPart& textPart() override { std::abort(); }
    void setupScroll(float, float, float, bool) override {}
    bool isScrolling() const override { return false; }
    void placeText(const QorVec3&) override {}
    void setTextClip(float, float, float, float) override {}
    QorKEMString& lookupTableText(QorKEMString& out, const char* key) const override {
        auto it = texts.find(key);
        // A missing key yields an empty text, so out is overwritten in that case too.
        out = QorKEMString(it != texts.end() ? it->second.c_str() : "");
        return out;
    }
};

TEST(Credits, TheStaffTextsJoinTheTwentySevenKeysInOrderAndMissingOnesAddNothing) {
    cTableOnlyScroll scroll;
    // The keys run from CREDIT_00 to CREDIT_26 with two digits each. CREDIT_27 lies one past the
    // last and CREDIT_1 lacks its zero, so neither may show up. The line breaks belong to the
    // texts; joining adds none.
    scroll.texts = {{"CREDIT_00", "A\n"}, {"CREDIT_09", "B\n"}, {"CREDIT_10", "C\n"}, {"CREDIT_26", "D"},
                    {"CREDIT_27", "never"}, {"CREDIT_1", "never"}};
    EXPECT_STREQ(cSceneCredit::joinCreditTexts(scroll).getCStr(), "A\nB\nC\nD");
}

TEST(Credits, TheLoneFinalEpisodePlaysItsDemoSoundsInOrderAndASkipWaitsForTheMusic) {
    EndingRig rig;
    rig.h.writeSequenceFile("StaffRoll.osb", picture({{"StaffRoll_EpisodeFinal_True_1P_In", 20},
                                                       {"StaffRoll_EpisodeFinal_True_1P_Demo", 40},
                                                       {"StaffRoll_EpisodeFinal_True_1P_Out", 20}}));
    // With no flag in this word there is no second player, which selects the "1P" labels written
    // above.
    rig.h.links.slot.flags[2] = 0;
    pushScene(new cSceneCredit(5), false);
    auto* scene = dynamic_cast<cSceneCredit*>(rig.h.top());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(rig.stepUntil([&] { return scene->getObjSeq(0) != nullptr && scene->getObjSeq(0)->timeScale == 1.0f; },
                              200));
    rig.h.links.sounds.clear();
    // Before the music starts a press does nothing.
    rig.hold(kSkip, true);
    rig.h.step();
    rig.release();
    // The demo sounds must all have come within these frames. The whole list is compared, so a
    // sound that is missing, extra or out of order fails.
    rig.h.step(30);
    std::vector<uint32_t> cues;
    for (const auto& sound : rig.h.links.sounds) cues.push_back(sound.cue);
    std::vector<uint32_t> expected;
    for (const cSceneCredit::DemoSound& sound : cSceneCredit::kDemoSounds) expected.push_back(sound.nameHash);
    EXPECT_EQ(cues, expected);
    EXPECT_EQ(rig.topName(), "cSceneCredit");
    // skipAllowed is what opens the skip. The same fresh press that was ignored before now ends
    // the scene.
    ASSERT_TRUE(rig.stepUntil([&] { return scene->skipAllowed != 0; }, 200));
    rig.hold(kSkip, true);
    rig.h.step();
    rig.release();
    // The skip closes with the wipe, then the epilogue (nothing for kind 5) and the announce.
    rig.h.step(2);
    EXPECT_TRUE(isFading());
    EXPECT_TRUE(rig.stepUntilTop("cSceneAnnounce", 300));
}

TEST(Credits, UnskippedTheLogoRisesIntoPlaceAndTheRightsNoticeFadesBeforeTheEpilogue) {
    EndingRig rig;
    rig.h.writeSequenceFile("Ending_Earth.osb",
                            picture({{"StaffRoll_In", 20}, {"StaffRoll", 1}, {"StaffRoll_Out", 20}}));
    rig.h.writeSequenceFile("StaffRoll_Logo_Jp.osb", picture({{"StaffRoll_Logo_Brisel", 1}, {"StaffRoll_Logo_Brisel_Out", 10}}));
    pushScene(new cSceneCredit(0), false);
    auto* scene = dynamic_cast<cSceneCredit*>(rig.h.top());
    ASSERT_NE(scene, nullptr);
    // Held until the logo is in place, to shorten the long credits.
    rig.hold(kFastForward, true);
    ASSERT_TRUE(rig.stepUntil([&] {
        QorObjSeq* logo = scene->getObjSeq(1);
        return logo != nullptr && logo->visible != 0;
    }, 1500));
    QorObjSeq* logo = scene->getObjSeq(1);
    // The logo starts 184 below its place and rises 0.15 a frame, or 1.8 while fast-forwarding.
    // That takes about 102 frames, and the limit below allows 1300 / 12 + 10 = 118. Testing for
    // exactly 0 also requires that it stops there without overshooting.
    EXPECT_LT(logo->localMatrix.m[3][1], -150.0f);
    // 184 / 0.15 frames at normal speed, twelve times as fast while held.
    ASSERT_TRUE(rig.stepUntil([&] { return logo->localMatrix.m[3][1] == 0.0f; }, 1300 / 12 + 10));
    rig.release();
    // The red part of the text's colour drops below 1 once the notice begins to fade. From here on
    // the scene runs at normal speed.
    ASSERT_TRUE(rig.stepUntil([&] { return scene->textScroll != nullptr && scene->textScroll->textPart().textParams().modColor.r < 1.0f; }, 600));
    // The skip is closed again by now, so the fresh press that follows must leave the credits on
    // top.
    EXPECT_EQ(scene->skipAllowed, 0);
    rig.hold(kSkip, true);
    rig.h.step();
    rig.release();
    EXPECT_EQ(rig.topName(), "cSceneCredit");
    EXPECT_TRUE(rig.stepUntilTop("cSceneAnnounce", 800));
}

TEST(Epilogue, OnlyKindsTwoAndThreeMakeTheEventAndAFailedStageStillRunsIt) {
    {
        // This rig lives in a block of its own so that it is destroyed before the next one is
        // made.
        EndingRig rig;
        pushScene(new cSceneEpilogue(0), false);
        rig.h.step(2);
        EXPECT_EQ(rig.topName(), "cSceneAnnounce");
    }
    EndingRig rig;
    // No "map12.stb" in the data root: no scroll map is asked for and no scroll made.
    pushScene(new cSceneEpilogue(2), false);
    auto* scene = dynamic_cast<cSceneEpilogue*>(rig.h.top());
    ASSERT_NE(scene, nullptr);
    rig.h.step(2);
    // The event is created within two frames, but it starts running only later, once the attempt
    // to load the stage has ended.
    ASSERT_NE(scene->event, nullptr);
    EXPECT_EQ(scene->root(cSceneEpilogue::kEventRoot)->children.size(), 1u);
    ASSERT_TRUE(rig.stepUntil([&] { return scene->event->isRunning(); }, 200));
    EXPECT_EQ(scene->scroll, nullptr);
    EXPECT_TRUE(scene->root(cSceneEpilogue::kScrollRoot)->children.empty());
    // The closing text waits for player 1's fresh press of decide.
    bool pressed = false;
    // The condition switches between press and release each time it is asked, once per step. Each
    // press is therefore fresh, which a steady hold would not be.
    EXPECT_TRUE(rig.stepUntil([&] {
        pressed = !pressed;
        if (pressed) rig.hold(1u << 8, true);
        else rig.release();
        return rig.topName() == "cSceneAnnounce";
    }, 5000));
}

TEST(EndingSequence, TheFirstEpisodesClearRunsEverySceneBackToTheTitleAndRecordsWhatItOpened) {
    EndingRig rig;
    rig.h.writeSequenceFile("Ending_Earth.osb", picture({{"Episode01_1P_In", 20}, {"Episode01_1P_Out", 20},
                                                         {"StaffRoll_In", 20}, {"StaffRoll", 1},
                                                         {"StaffRoll_Out", 20}}));
    // With all bits clear, the opening for this clear is new and gets announced.
    systemFlags() = 0;
    std::vector<std::string> log;
    // The title lies at the bottom of the scene stack. The ending replaces its own scenes above it
    // and pops back to it at the end.
    pushScene(new cLoggingScene("Title", 0, &log), false);
    rig.h.step(2);
    pushScene(new cSceneEndingDemo(0), false);
    std::vector<std::string> seen;
    rig.hold(kFastForward, true);
    ASSERT_TRUE(rig.stepUntil([&] {
        // Notes a name only when the top scene has changed since the last frame. A scene that
        // comes and goes within one step leaves no entry, which is why the epilogue is missing
        // from the list.
        if (seen.empty() || seen.back() != rig.topName()) seen.push_back(rig.topName());
        return rig.topName() == "Title";
    }, 8000));
    // The epilogue has nothing for this kind and hands over within its first frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"cSceneEndingDemo", "cSceneCredit", "cSceneAnnounce", "Title"}));
    // This is 1 + 4 + 64 = 69, the same word as in the first case of the announce table below.
    EXPECT_EQ(systemFlags(), (1u << 0) | (1u << 2) | (1u << 6));
    EXPECT_TRUE(rig.slotFlag(0));
}

TEST(Announce, TheClearedStoryIsRecordedAndEachOpeningAnnouncedOnce) {
    struct Case {
        int32_t kind;
        uint32_t before;
        uint32_t after;
        const char* key;
    };
    // Turns bit numbers into a word: 0, 6 and 2 give 1 + 64 + 4 = 69.
    const auto bits = [](std::initializer_list<uint32_t> list) {
        uint32_t word = 0;
        for (uint32_t b : list) word |= 1u << b;
        return word;
    };
    // Bit 0 is set for each kind, and kinds 0 to 6 add one of bits 6 to 10. The remaining bits are
    // openings, and a key appears only if its opening was still closed. Kind 4 with bit 11 already
    // set adds bit 12 without announcing anything.
    const Case cases[] = {
        {0, 0, bits({0, 6, 2}), "ANNOUNCE_OPEN_EP2"},
        {0, bits({0, 6, 2}), bits({0, 6, 2}), nullptr},
        {1, 0, bits({0, 7, 3}), "ANNOUNCE_OPEN_EPEX"},
        {2, 0, bits({0, 7, 4}), "ANNOUNCE_OPEN_EPFINAL"},
        {3, bits({4}), bits({0, 8, 4}), nullptr},
        {4, 0, bits({0, 9, 11, 12}), "ANNOUNCE_OPEN_KESSRIN_MODE_SELECT"},
        {4, bits({11}), bits({0, 9, 11, 12}), nullptr},
        {5, 0, bits({0, 9, 5, 22}), "ANNOUNCE_OPEN_SINGLE_MODE"},
        {6, 0, bits({0, 10}), nullptr},
        {7, 0, bits({0}), nullptr},
    };
    EndingRig rig;
    for (const Case& c : cases) {
        systemFlags() = c.before;
        // Cleared for each case, so that flag 0 below must have been set by this very scene.
        rig.h.links.slot.flags[0] = 0;
        QorTSharedPointer<cSceneAnnounce> scene(new cSceneAnnounce(c.kind));
        // The call both records the clear and builds the list. Its result says only whether there
        // is something to announce; the flags are written either way.
        EXPECT_EQ(scene->buildAnnounceList(), c.key != nullptr) << c.kind;
        EXPECT_EQ(systemFlags(), c.after) << c.kind;
        EXPECT_TRUE(rig.slotFlag(0)) << c.kind;
        // An ASSERT rather than an EXPECT, because keys[0] must not be read from an empty list.
        ASSERT_EQ(scene->keys.size(), c.key != nullptr ? 1u : 0u) << c.kind;
        if (c.key != nullptr) {
            EXPECT_STREQ(scene->keys[0].getCStr(), c.key);
        }
    }
}

TEST(Announce, ItSavesTheSystemDataAndOnlyASelectedSlotStaysAtLeast120FramesAndPops) {
    // Slots 1 and 32 get a game file of their own, while 33 and 40 lie beyond the last slot and
    // get none.
    for (uint32_t slot : {1u, 32u, 33u, 40u}) {
        EndingRig rig;
        SystemData::cSystemData::instance()->params().currentSlot = slot;
        systemFlags() = 1u << 2;  // nothing new to announce
        std::vector<std::string> log;
        pushScene(new cLoggingScene("Title", 0, &log), false);
        rig.h.step(2);
        pushScene(new cSceneAnnounce(0), false);
        // One frame short of the minimum of 120, the scene must still be there even though it has
        // nothing to show.
        rig.h.step(119);
        EXPECT_EQ(rig.topName(), "cSceneAnnounce") << slot;
        EXPECT_TRUE(rig.stepUntilTop("Title", 600)) << slot << " " << rig.topName();
        const std::filesystem::path bin(getExecutableFolderPath());
        // The system file is written for all four slot numbers, including those without a game
        // file.
        EXPECT_TRUE(std::filesystem::exists(bin / cTaskBackup::systemFileName())) << slot;
        for (uint32_t entry : {1u, 32u}) {
            // When slot 32 is tried, the file of slot 1 must not exist. The check therefore relies
            // on each new rig starting without the files saved in the pass before.
            EXPECT_EQ(std::filesystem::exists(bin / cTaskBackup::gameFileName(entry)), entry == slot) << slot;
        }
    }
}

} // namespace
