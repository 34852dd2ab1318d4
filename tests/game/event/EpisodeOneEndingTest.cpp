// Stage 8's ending of the first episode: its sheet, its layout and timings, and the shake,
// rumble and rubble that run beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/event/EpisodeOneEndingParamSheet.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage08.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/event/EventFixture.h"
#include "tools/QordataStb.h"

namespace {

using EventStage::cStage08;
using eventtest::cEventFixture;

// Multiplying by it turns degrees into radians and dividing turns radians back, so angles taken
// from the stage can be checked against plain degree values.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class EpisodeOneEndingTest : public testing::Test, public cEventFixture {
protected:
    // The sheet is registered and the links are filled before setupStage(8), so the stage event
    // finds both when it is made. The cast gives null if the manager made another kind of event.
    EpisodeOneEndingTest() {
        clearParamSheets();
        registerEpisodeOneEndingEventParamSheet();
        manager = add(new Event::cManager());
        step();
        h.links.hasGameManager = true;
        h.links.hasSlot = true;
        h.links.slot.episode = 0;
        manager->setupStage(8);
        step();
        stage = dynamic_cast<cStage08*>(manager->getStageEvent());
    }
    // This body runs before the cEventFixture base is torn down, so the manager still exists, and
    // the stage event ends while its sheet is still registered.
    ~EpisodeOneEndingTest() override {
        manager->endStageEvent();
        clearParamSheets();
    }

    // Labels of the placed-object set of the current context.
    void loadLabels(const nlohmann::json& labels) {
        // A failed assertion in here returns from this helper and not from the calling test, which
        // would then go on without the new labels.
        std::string error;
        std::optional<std::vector<uint8_t>> block = qordata::buildStbBlock({{"labels", labels}}, error);
        ASSERT_TRUE(block.has_value()) << error;
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(block->size())));
        std::memcpy(buffer->data, block->data(), block->size());
        QorSSetEng* sets = QorSSetEng::instance();
        ASSERT_TRUE(sets != nullptr && sets->setState != nullptr);
        // The block is hung on the live set state straight from memory, so no set file has to be
        // read. Two frames then pass before a test looks at the labels.
        sets->setState->setDataOwner =
            new QorResUpdaterLoadSTB::QorSetOwner(QorResUpdaterLoadSTB::SPtr(new QorResUpdaterLoadSTB(hashName("Set.stb"), buffer)));
        step(2);
    }
    // Frames until the predicate holds, at most limit; -1 when it never did.
    template <class F>
    int stepUntil(F done, int limit = 4000) {
        // The predicate is tested before the first step, so 0 means it held already. Callers
        // therefore check for >= 0 and must not take the result as a bool.
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) return frame;
            step();
        }
        return -1;
    }
    // Flags are packed 32 to a word: flag 33 is bit 1 of word 1. The shift binds tighter than the
    // &, so the bit is moved down before it is masked.
    bool slotFlag(uint32_t n) const { return (h.links.slot.flags[n / 32] >> (n % 32) & 1u) != 0; }
    // Counts over the whole sound log, which these tests do not empty, so the result is a total
    // since the fixture was made and not a count for the last step.
    size_t soundsOf(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    // The map is keyed by the signed form of the name hash. A missing entry reads as 0, so the
    // result does not tell "no vibration" from one with zero power.
    float vibration() {
        auto it = scene->params().vibrations.find(static_cast<int32_t>(hashName("cEventBoss08：振動")));
        return it != scene->params().vibrations.end() ? it->second.power : 0.0f;
    }

    Event::cManager* manager = nullptr;
    cStage08* stage = nullptr;
};

TEST_F(EpisodeOneEndingTest, TheSheetGivesHalfPowerTenFrameRubbleAndA26FrameRush) {
    const cParamSheet& sheet = paramSheetByHash(hashName(kEpisodeOneEndingSheetTitle));
    ASSERT_EQ(sheet.entries.size(), 17u);
    // The stage looks entries up by index, so the order has to match the enum as well as the
    // names.
    for (uint32_t i = 0; i < kEp1EntryCount; ++i) EXPECT_EQ(sheet.entries[i].getNameHash(), hashName(episodeOneEndingEntryName(i))) << i;
    ASSERT_NE(stage, nullptr);
    stage->readParamSheet();
    EXPECT_FLOAT_EQ(stage->shakePower, 0.5f);
    EXPECT_FLOAT_EQ(stage->shakeTarget, 0.5f);
    EXPECT_EQ(stage->rubbleInterval, 10.0f);
    // The rush time is worked out from the sheet by a method and not stored in a field; the next
    // test pushes it to its lower limit through the rush adjust entry.
    EXPECT_EQ(stage->rushTime(), 26.0f);
}

TEST_F(EpisodeOneEndingTest, TimesThatDivideAMotionAreNeverBelowOneFrame) {
    // A rush of 0 or less, no charge and no jump would each divide by zero.
    const uint32_t title = hashName(kEpisodeOneEndingSheetTitle);
    // A copy is edited and registered again under the same title. The stage keeps the values it
    // has read, so readParamSheet has to run again before the edits count.
    std::vector<cParamEntry> entries = paramSheetByHash(title).entries;
    for (cParamEntry& e : entries) {
        const uint32_t name = e.getNameHash();
        if (name == hashName(episodeOneEndingEntryName(kEp1RushAdjust))) cParamEntry::initFloat(e, episodeOneEndingEntryName(kEp1RushAdjust), -500.0f);
        if (name == hashName(episodeOneEndingEntryName(kEp1ChargeTime))) cParamEntry::initFloat(e, episodeOneEndingEntryName(kEp1ChargeTime), 0.0f);
        if (name == hashName(episodeOneEndingEntryName(kEp1JumpTime))) cParamEntry::initFloat(e, episodeOneEndingEntryName(kEp1JumpTime), 0.0f);
    }
    registerParamSheet(entries, kEpisodeOneEndingSheetTitle);
    stage->readParamSheet();
    // An adjust of -500 would put the rush far below zero; the result is held at one frame.
    EXPECT_EQ(stage->rushTime(), 1.0f);
    // The coroutines get weak pointers, so these two shared pointers are what keeps the actors
    // alive until their positions have been read.
    QorTSharedPointer<cDemoWork> exorcist(new cDemoWork("", 19));
    QorTSharedPointer<cDemoWork> sphere(new cDemoWork("", 17));
    stage->startCo<&cStage08::coPalvenaAction>(stage, cStage08::kActionGroup, QorTWeakPointer<cDemoWork>(exorcist), 40.0f, 30.0f);
    stage->startCo<&cStage08::coBossAction>(stage, cStage08::kActionGroup, QorTWeakPointer<cDemoWork>(sphere), QorVec3(100.0f, 0.0f, 0.0f));
    // Both actions report in one word, bit 0 for the guard and bit 1 for the sphere, so 3 means
    // both are through.
    ASSERT_GE(stepUntil([&] { return stage->actionFlags == 3u; }, 1000), 0);
    // A division by a zero time would leave infinity or NaN in a position, and that would stay
    // there after the motion ended.
    for (const QorVec3& at : {exorcist->getPosition(), sphere->getPosition()}) {
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << " " << at.y;
    }
    exorcist->removeFromParent(true);
    sphere->removeFromParent(true);
}

TEST_F(EpisodeOneEndingTest, WithOnePlayerTheCopyIsLeftOutAndTheGapsWidenByAThirdOfItsWidth) {
    // Each pair is width and height; the expected positions below depend on the widths alone.
    const std::array<cStage08::Extent, 5> extents = {{{20, 40}, {30, 30}, {24, 40}, {18, 40}, {22, 40}}};
    const auto both = cStage08::layoutParty(extents, {true, true, true, true, true}, 4, 64.0f);
    // Left edges follow right edges by a quarter of the 64 units each.
    EXPECT_FLOAT_EQ(both[0], 24.0f + 10.0f);
    // Traced: the first spans 24 to 44, so the second starts at 60 with its centre at 75 and ends
    // at 90, and the third starts at 106. The last one ends at 202.
    for (int i = 1; i < 5; ++i) {
        EXPECT_FLOAT_EQ((both[i] - extents[i].width / 2) - (both[i - 1] + extents[i - 1].width / 2), 16.0f) << i;
    }
    // The missing copy's 18 units are added to the 64 and shared by three gaps, 82 / 3 or about
    // 27.33 each. The row still ends at 202: 24 + (20 + 30 + 24 + 22) + 82.
    const auto one = cStage08::layoutParty(extents, {true, true, true, false, true}, 3, 64.0f + 18.0f);
    // The hidden member keeps its place in the array with a position of 0, so the indices of the
    // others do not shift. The fifth then follows the third directly.
    EXPECT_EQ(one[3], 0.0f);
    const float gap = (64.0f + 18.0f) / 3.0f;
    EXPECT_FLOAT_EQ((one[4] - 11.0f) - (one[2] + 12.0f), gap);
    EXPECT_FLOAT_EQ((one[1] - 15.0f) - (one[0] + 10.0f), gap);
}

TEST_F(EpisodeOneEndingTest, ThePartyIsBlownAwayInAFanFrom15To60Degrees) {
    struct Case {
        std::array<bool, 5> shown;
        int gaps;
        // A negative value marks a member who gets no angle. The loop below starts at 1, so the -1
        // at index 0 is a filler that is not compared.
        std::array<float, 5> degrees;
    };
    // The 45 degrees between 15 and 60 are split by one less than the gaps: 45 / 3 = 15 for four,
    // and 45 / 2 = 22.5 for three, which gives 15, 37.5 and 60.
    for (const Case& c : {Case{{true, true, true, true, true}, 4, {-1, 15, 30, 45, 60}},
                          Case{{true, true, true, false, true}, 3, {-1, 15, 37.5f, -1, 60}}}) {
        const auto angles = cStage08::blowAwayAngles(c.shown, c.gaps);
        for (int i = 1; i < 5; ++i) {
            if (c.degrees[i] < 0) EXPECT_LT(angles[i], 0.0f) << i;
            else EXPECT_NEAR(angles[i] / kDegree, c.degrees[i], 1e-4) << c.gaps << " " << i;
        }
    }
}

// The widths come from the sprites the party actors really draw, read once their first cells are
// up: read in the frame they are made, every width would be 0 and the party would stand packed.
TEST_F(EpisodeOneEndingTest, ThePartyStandsApartByTheWidthsOfItsSprites) {
    const char* files[5] = {"PlPalvena.osb", "PlPumble.osb", "PlOrvick.osb", "PlKessrin2.osb", "PlKessrin.osb"};
    const float widths[5] = {20, 30, 24, 18, 22};
    for (int i = 0; i < 5; ++i) h.loadSequence(files[i], cSceneHarness::describeLabels({{"demo_down", 600}}, widths[i], 40));
    // Two players bring the copy into the party, so five members stand with four gaps of 64 / 4 =
    // 16.
    sGameManager::instance()->localParams->playerCount = 2;
    stage->onStageEnd();
    step(3);
    ASSERT_TRUE(stage->isRunning());
    // Edges are measured from landRoot. Starting at 0 makes the first gap the 24 unit margin, and
    // the later ones the space between neighbours.
    float rightEdge = 0.0f;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(stage->party[i]);
        const float left = stage->party[i]->getPosition().x - stage->landRoot.x - widths[i] / 2;
        EXPECT_FLOAT_EQ(left - rightEdge, i == 0 ? 24.0f : 16.0f) << i;
        rightEdge = left + widths[i];
    }
}

TEST_F(EpisodeOneEndingTest, TheScreenCentreAndLandRootComeFromTheirScreenCellsOrFromStart0) {
    // The values fit a grid of 432 by 240: 1000 lies in column 2 and 500 in row 2, so the centre
    // is 2 * 432 + 216 = 1080 and 2 * 240 + 120 = 600.
    EXPECT_EQ(cStage08::screenCellCentre(QorVec3(1000.0f, 500.0f, 0.0f)), QorVec3(1080.0f, 600.0f, 0.0f));
    // The column root snaps x to the column's left edge, 2 * 432 = 864, and leaves y as it was.
    EXPECT_EQ(cStage08::screenColumnRoot(QorVec3(1000.0f, 500.0f, 0.0f)), QorVec3(864.0f, 500.0f, 0.0f));
    loadLabels({{{"name", "cStage08_EventEndEp1_ScreenRoot"}, {"x", 900}, {"y", 250}, {"flags", 0}},
                {{"name", "Start0"}, {"x", 500}, {"y", 40}, {"flags", 0}}});
    stage->updateFixedPoints();
    // x 900 is in column 2 and y 250 in row 1, so the centre is 864 + 216 and 240 + 120.
    EXPECT_EQ(stage->screenCentre, QorVec3(1080.0f, 360.0f, 0.0f));
    // The land label is missing: its root stands in Start0's column.
    EXPECT_EQ(stage->landRoot, QorVec3(432.0f, 40.0f, 0.0f));
}

TEST_F(EpisodeOneEndingTest, TheEndingRunsThroughWithTheDefaultSheetAndSetsFlag33) {
    addPlayer(0, QorVec3(100.0f, 0.0f, 0.0f));
    addPlayer(1, QorVec3(140.0f, 0.0f, 0.0f));
    sGameManager::instance()->localParams->playerCount = 2;
    stage->onStageEnd();
    step();
    ASSERT_TRUE(stage->isRunning());
    EXPECT_EQ(stage->shakePower, 0.5f);
    // The shake starts with the fade-in, after the black screen's 150 frames.
    ASSERT_GE(stepUntil([&] { return stage->shakeActive != 0; }), 140);
    EXPECT_EQ(stage->demoPhase, cStage08::kPhaseCalm);
    // The coroutines beside the script need frames of their own before the pad and camera values
    // can be read.
    step(2);
    EXPECT_FLOAT_EQ(vibration(), 0.5f);
    ASSERT_FALSE(camera().params().shakes.empty());
    EXPECT_FLOAT_EQ(camera().params().shakes.back().amplitude.x, 0.5f);

    // The struggle waits for the guard and the sphere, then shakes at 5.0 settling to 0.3.
    ASSERT_GE(stepUntil([&] { return (stage->actionFlags & 1u) != 0; }), 0);
    const int arrival = stepUntil([&] { return (stage->actionFlags & 2u) != 0; });
    EXPECT_GE(arrival, 0);
    // The arrival bit goes up first; the phase, the power and the rubble interval are checked a
    // frame later.
    step();
    EXPECT_EQ(stage->demoPhase, cStage08::kPhaseStrong);
    EXPECT_FLOAT_EQ(stage->shakePower, 5.0f);
    EXPECT_EQ(stage->rubbleInterval, 2.0f);
    // 150 frames is the whole settle time, so the power has come down from 5.0 to its target here.
    step(150);
    EXPECT_FLOAT_EQ(stage->shakePower, 0.3f);

    // The burst: the party flies off at 15 to 60 degrees, 7 units a frame.
    ASSERT_GE(stepUntil([&] { return stage->party[1] && stage->party[1]->getSpeed(QorObjMotion::kPositionX) != 0.0f; }), 0);
    // Member 0 is not part of the fan. For i = 2 the angle is 30 degrees, so the speed is about
    // -6.06 in x and 3.5 in y: to the left and upwards.
    for (int i = 1; i < 5; ++i) {
        const float angle = (15.0f * static_cast<float>(i)) * kDegree;
        EXPECT_NEAR(stage->party[i]->getSpeed(QorObjMotion::kPositionX), -7.0f * std::cos(angle), 1e-4) << i;
        EXPECT_NEAR(stage->party[i]->getSpeed(QorObjMotion::kPositionY), 7.0f * std::sin(angle), 1e-4) << i;
    }
    EXPECT_EQ(stage->rubbleInterval, 15.0f);
    ASSERT_GE(stepUntil([&] { return !stage->isRunning(); }), 0);
    EXPECT_EQ(stage->shakeActive, 0);
    EXPECT_EQ(stage->demoPhase, cStage08::kPhaseOver);
    EXPECT_TRUE(slotFlag(cStage08::kEndFlag));
    for (const auto& actor : stage->party) EXPECT_FALSE(actor);
}

TEST_F(EpisodeOneEndingTest, FlagThirtyThreeIsSetAndTheCastRemovedWhenTheEndingIsCutShort) {
    stage->onStageEnd();
    // 200 frames is past the 150 of black screen, so the cast exists and the script is still under
    // way.
    step(200);
    ASSERT_TRUE(stage->isRunning());
    ASSERT_TRUE(stage->party[0]);
    // A weak pointer, so that the test does not itself keep the actor alive after the stage lets
    // go of it.
    QorTWeakPointer<cDemoWork> actor(stage->party[0]);
    // Stopping the group skips the rest of the script, so the flag and the removal must come from
    // clean-up that also runs on an abort.
    stage->stopCoroutines(EventStage::cBase::kMainGroup);
    step();
    EXPECT_TRUE(slotFlag(cStage08::kEndFlag));
    EXPECT_FALSE(stage->party[0]);
    EXPECT_FALSE(actor.lock() && actor.lock()->parentNode() != nullptr);
}

TEST_F(EpisodeOneEndingTest, TheScriptEndsOnlyOnceTheBurstSoundsHaveEnded) {
    stage->onStageEnd();
    ASSERT_GE(stepUntil([&] { return stage->shakeActive != 0; }), 0);
    ASSERT_GE(stepUntil([&] { return stage->demoPhase == cStage08::kPhaseOver; }), 0);
    QorSSoundEng* engine = QorSSoundEng::instance();
    ASSERT_NE(engine, nullptr);
    QorSSoundEng::PlayerPtr burst(new QorSSoundEng::QorPlayer(*engine, 0, 1));
    burst->setFlags(QorSSoundEng::QorPlayer::kFlagPlaying);
    // The player is made by hand and marked as playing, so the test decides when the burst sound
    // ends.
    stage->burstSounds[2] = burst;
    step(200);
    EXPECT_TRUE(stage->isRunning()) << "the screen is black, the burst still sounds";
    burst->clearFlags(QorSSoundEng::QorPlayer::kFlagPlaying);
    ASSERT_FALSE(burst->isPlaying());
    step(2);
    EXPECT_FALSE(stage->isRunning());
    // A new player holds itself until a bus lets it go; nothing here ever did.
    burst->self = nullptr;
}

// The four effect coroutines on their own.
TEST_F(EpisodeOneEndingTest, TheShakeRumblesEvery29thFrameAndEndsForGoodWithoutACamera) {
    stage->shakeActive = 1;
    stage->shakePower = 0.5f;
    auto shake = stage->startCo<&cStage08::coShake>(stage, cStage08::kEffectGroup);
    // Three periods of 29 frames, 87 in all, give three rumbles: the first comes at the end of a
    // period and not at the start.
    step(29 * 3);
    EXPECT_EQ(soundsOf(0x43223b18), 3u);
    scene->params().camera = nullptr;
    step();
    EXPECT_NE(shake->isEnd, 0);
}

TEST_F(EpisodeOneEndingTest, ThePowerSettlesOneStepAFrameAndASettleTimeOfZeroLeavesIt) {
    stage->shakePower = 5.0f;
    stage->shakeTarget = 0.3f;
    // With a time of 0 there is no step to divide the distance into, so the power stays at 5.0 and
    // does not jump to the target.
    stage->startCo<&cStage08::coShakePowerCheck>(stage, cStage08::kSettleGroup, 0.0f);
    step(3);
    EXPECT_EQ(stage->shakePower, 5.0f);
    auto settle = stage->startCo<&cStage08::coShakePowerCheck>(stage, cStage08::kSettleGroup, 150.0f);
    // One step is 4.7 / 150, about 0.0313. After 149 of them one is still to go, so the power is
    // about 0.3313.
    step(149);
    EXPECT_NEAR(stage->shakePower, 0.3f + 4.7f / 150.0f, 1e-4);
    EXPECT_EQ(settle->isEnd, 0);
    step();
    EXPECT_FLOAT_EQ(stage->shakePower, 0.3f);
    // The record ends only after the target has been reached, and the extra frames must not carry
    // the power past it.
    step(2);
    EXPECT_NE(settle->isEnd, 0);
    EXPECT_FLOAT_EQ(stage->shakePower, 0.3f);
}

TEST_F(EpisodeOneEndingTest, RubbleFallsAtTheIntervalFromAboveTheScreenAndEndsBelowIt) {
    stage->screenCentre = QorVec3(1000.0f, 500.0f, 0.0f);
    // The timer counts up to the interval and the piece comes on the frame after: one piece
    // every interval + 1 frames, every frame for an interval of 0.
    for (auto [interval, expected] : {std::pair{0.0f, 30u}, std::pair{2.0f, 10u}, std::pair{10.0f, 2u}}) {
        // In 30 frames an interval of 10 gives pieces on frames 11 and 22, and one of 2 gives them
        // on frames 3, 6 and so on up to 30.
        stage->rubbleInterval = interval;
        auto rubble = stage->startCo<&cStage08::coRubblesFall>(stage, cStage08::kEffectGroup);
        // Fewer frames than a piece takes to fall off the screen.
        step(30);
        EXPECT_EQ(stage->rubbles.size(), expected) << interval;
        // Ending the coroutine also clears its pieces, so each interval starts its count from an
        // empty list.
        stage->stopCoroutines(cStage08::kEffectGroup);
        step();
        EXPECT_TRUE(stage->rubbles.empty());
    }
    // The interval is dropped to 0 for a single frame and raised again, which lets exactly one
    // piece through to be followed.
    stage->rubbleInterval = 1000.0f;
    stage->startCo<&cStage08::coRubblesFall>(stage, cStage08::kEffectGroup);
    stage->rubbleInterval = 0.0f;
    step();
    stage->rubbleInterval = 1000.0f;
    ASSERT_EQ(stage->rubbles.size(), 1u);
    // The list holds weak pointers. This shared one keeps the piece readable after it has asked to
    // end.
    QorTSharedPointer<cDemoWork> piece = stage->rubbles.front().lock();
    ASSERT_TRUE(piece);
    // 636 is the upper edge at 500 + 120 plus 16 units above it, and x stays within 216 of the
    // centre. The fall to 380 is 256 units, about 32 frames at this acceleration, which is why the
    // 30 frames above lose no piece.
    EXPECT_NEAR(piece->getPosition().y, 636.0f, 0.5f);
    EXPECT_GE(piece->getPosition().x, 784.0f);
    EXPECT_LE(piece->getPosition().x, 1216.0f);
    // It falls at half a unit a frame squared until it passes the lower edge at 380.
    const int gone = stepUntil([&] { return piece->endRequested != 0 || piece->hasEnded(); }, 200);
    EXPECT_GT(gone, 0);
    EXPECT_LT(piece->getPosition().y, 390.0f);
    stage->stopCoroutines(cStage08::kEffectGroup);
}

TEST_F(EpisodeOneEndingTest, PadsRumbleByPhaseAndStopWhenTheDemoIsOver) {
    auto rumble = stage->startCo<&cStage08::coViblation>(stage, cStage08::kEffectGroup);
    for (auto [phase, power] : {std::pair{0, 0.5f}, std::pair{1, 1.0f}}) {
        // The phase is changed while the coroutine runs, so the new power shows that it is read
        // again after the start.
        stage->demoPhase = phase;
        step();
        EXPECT_FLOAT_EQ(vibration(), power) << phase;
    }
    stage->demoPhase = cStage08::kPhaseOver;
    step();
    EXPECT_NE(rumble->isEnd, 0);
}

}  // namespace
