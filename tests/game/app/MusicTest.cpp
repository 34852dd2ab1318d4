// The music on the sound engine's players: requests wait in the music task, the application
// plays eight tracks on the groups 0 to 7 and fades them out one after the other. The table is
// the test's own; the sound groups hold looping tones under its cue names.
#include "engine/app/QorAppServices.h"
#include "engine/app/QorSApplication.h"
#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/GameBootstrap.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "platform/audio/ManualAudioSink.h"
#include "tests/engine/storage/SoundTestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using PlayerPtr = QorSSoundEng::PlayerPtr;

// Joins id and track with underscores: music 5, track 0 is "test_bgm_5_0". The table and the sound
// group both build their names here, so their hashes match.
std::string cueName(int32_t id, uint32_t track) { return "test_bgm_" + std::to_string(id) + "_" + std::to_string(track); }

// Fills in a cue for every id, though the fixture makes sounds just for 5, 7, 30 and 33. A test
// that expects tracks to play has to use one of those four.
cMusicTable testTable() {
    uint32_t cues[kMusicCount][kMusicTracks];
    for (int32_t id = 0; id < kMusicCount; ++id) {
        for (uint32_t k = 0; k < kMusicTracks; ++k) cues[id][k] = hashName(cueName(id, k).c_str());
    }
    return makeMusicTable(cues);
}

// Builds the sound engine, its output and its cues first, then the application and the music task
// that use them. Sound advances only when frame() pumps the sink, so each test decides how many
// frames pass.
class MusicTest : public testing::Test {
protected:
    static constexpr int32_t kShortMusic = 7;  // its tracks end after about three frames

    MusicTest() : table(testTable()) {
        frame_ = new QorSApplication();
        engine_ = new QorSSoundEng();
        auto sink = std::make_unique<audio::ManualAudioSink>(sound_test::kDeviceRate);
        // The raw pointer has to be taken before the move below, which gives the sink away. The
        // fixture does not delete it.
        sink_ = sink.get();
        startSoundOutput(std::move(sink));
        std::vector<qordata::SoundGroupCue> cues;
        // Three looping musics of eight tracks, which play until something stops them. With the
        // eight short cues the group holds 32.
        for (int32_t id : {5, 30, 33}) {
            for (uint32_t k = 0; k < kMusicTracks; ++k) cues.push_back(sound_test::loopingCue(cueName(id, k).c_str()));
        }
        for (uint32_t k = 0; k < kMusicTracks; ++k) {
            cues.push_back(sound_test::shortCue(cueName(kShortMusic, k).c_str(), 2 * sound_test::kFrameFrames));
        }
        group_ = sound_test::bufferOf(qordata::writeSoundGroup(cues));
        engine_->registerGroupCues(group_);
        application = new sApplication();
        // The task gets the whole table, so its requests name an id alone, while the application's
        // playBGM is handed the entry as well.
        task = new cTaskBGM(table);
    }
    // Takes things down in the reverse of the order in which the constructor made them, so the
    // task and the application go while the engine still exists.
    ~MusicTest() override {
        task.reset();
        delete application;
        delete engine_;
        delete frame_;
    }

    // One frame as the application makes it: the music task's step, the sound engine's update
    // and a sixtieth of a second of mix, then the game's music step.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The task steps before the engine, so music started in this frame is already part of
            // its mix. The application's step comes last and sees which tracks ended in that mix.
            task->step();
            engine_->update(1.0f);
            engine_->releaseQueuedGroups();
            sink_->pump(sound_test::kFrameFrames);
            application->updateGameMusic();
        }
    }
    // -1 means that no music is current.
    int32_t currentMusic() const { return application->localParams->currentMusicId; }
    const PlayerPtr& track(uint32_t k) const { return application->localParams->musicPlayers[k]; }
    // A requested stop is not yet silence: the track fades and isPlaying() can stay true for some
    // frames after the flag is set.
    static bool stopping(const PlayerPtr& player) {
        return (player->flags.load() & QorSSoundEng::QorPlayer::kFlagStopRequested) != 0;
    }
    // Whether the eight tracks play the cues of music id, track k on group k.
    void expectTracksOf(int32_t id) {
        for (uint32_t k = 0; k < kMusicTracks; ++k) {
            // The lines below dereference the player. An ASSERT in a helper leaves the helper
            // alone, so the calling test still goes on.
            ASSERT_TRUE(track(k)) << "track " << k;
            EXPECT_EQ(track(k)->cueHash, hashName(cueName(id, k).c_str())) << "track " << k;
            EXPECT_EQ(track(k)->bus, k);
            EXPECT_EQ(track(k)->priority, 0);
            EXPECT_TRUE(track(k)->isPlaying()) << "track " << k;
        }
    }

    cMusicTable table;
    sApplication* application = nullptr;
    cTaskBGM::SPtr task;

private:
    QorSApplication* frame_ = nullptr;
    QorSSoundEng* engine_ = nullptr;
    audio::ManualAudioSink* sink_ = nullptr;
    QorSharedBuffer::SPtr group_;
};

TEST_F(MusicTest, ALaterPlayInTheSameFrameWinsAndStartsAfterItsDelay) {
    // Both requests come before the task's next step, so the second replaces the first although
    // the first has no delay.
    task->playBGM(33, 0.0f);
    task->playBGM(5, 60.0f);
    // The delay of 60 takes up 60 steps without a sound, and the 61st starts the music.
    frame(60);
    EXPECT_EQ(currentMusic(), -1);
    EXPECT_FALSE(application->isBGMPlaying());
    EXPECT_FALSE(track(0));
    frame();
    EXPECT_EQ(currentMusic(), 5);
    expectTracksOf(5);
    EXPECT_EQ(task->liveContexts(), 1u) << "only the main coroutine is left";
}

// The play and the stop wait independently. The stop takes effect in the next frame, and the play
// starts when its own delay of 10 is over.
TEST_F(MusicTest, AStopDoesNotCancelAWaitingPlay) {
    task->playBGM(5, 0.0f);
    frame();
    // Copies the pointers, so the old players can still be checked after new ones take their
    // slots.
    const std::array<PlayerPtr, kMusicTracks> first = application->localParams->musicPlayers;

    task->playBGM(33, 10.0f);
    task->stopBGM(30.0f, 0.0f);
    frame();
    EXPECT_EQ(currentMusic(), -1);
    for (const PlayerPtr& player : first) EXPECT_TRUE(stopping(player));
    // With the frame above this makes ten steps, which is the whole delay. Music 33 starts in the
    // eleventh.
    frame(9);
    EXPECT_EQ(track(0), first[0]) << "33 is still waiting";
    frame();
    EXPECT_EQ(currentMusic(), 33);
    expectTracksOf(33);
}

// A stagger of 16 over eight tracks makes steps of 2 frames. Tracks 0, 5, 6 and 7 start to fade at
// 0, track 1 at 2, track 4 at 4, track 3 at 6 and track 2 at 8. With a fade of 2 frames the last
// one is silent at 10.
TEST_F(MusicTest, AStaggeredStopFadesTheTracksOneAfterTheOther) {
    application->playBGM(33, &table[33], false);
    frame();
    application->stopBGM(16.0f);
    // The id is dropped at once, while the tracks are still heard. isBGMPlaying() follows the
    // tracks and not the id.
    EXPECT_EQ(currentMusic(), -1);
    // Two eighths of the stagger apart, 0, 5, 6, 7 first, each then fading over 2 frames.
    const std::array<int, kMusicTracks> expectedSilentAt = {2, 4, 10, 8, 6, 2, 2, 2};
    // 0 means not silent yet, which works because the frames count from 1. Each track keeps the
    // first frame in which it was found silent.
    std::array<int, kMusicTracks> silentAt{};
    for (int n = 1; n <= 12; ++n) {
        frame();
        for (uint32_t k = 0; k < kMusicTracks; ++k) {
            if (silentAt[k] == 0 && !track(k)->isPlaying()) silentAt[k] = n;
        }
        EXPECT_EQ(application->isBGMPlaying(), n < 10) << "frame " << n;
    }
    EXPECT_EQ(silentAt, expectedSilentAt);

    // Without a stagger every track goes at once.
    application->playBGM(33, &table[33], false);
    application->stopBGM(0.0f);
    frame(2);
    EXPECT_FALSE(application->isBGMPlaying());
}

TEST_F(MusicTest, TheMusicIsForgottenOnceNoTrackPlays) {
    application->playBGM(kShortMusic, &table[kShortMusic], false);
    frame();
    EXPECT_EQ(currentMusic(), kShortMusic);
    // The bound of ten frames makes a track that does not end fail the test instead of hanging it.
    for (int n = 0; n < 10 && application->isBGMPlaying(); ++n) frame();
    EXPECT_FALSE(application->isBGMPlaying());
    EXPECT_EQ(currentMusic(), -1);

    // The frame's music step is the game's service.
    const QorAppServices::GameServices saved = QorAppServices::gameServices();
    // Replaces the services of the whole process, so they are saved before and put back at the end
    // for the tests that follow.
    GameBootstrap::install();
    // No track plays at this point, so the service has to put this id back to -1. That shows that
    // it reaches this application.
    application->localParams->currentMusicId = 12;
    QorAppServices::updateGameMusic();
    EXPECT_EQ(currentMusic(), -1);
    QorAppServices::gameServices() = saved;
}

// Comparing the player pointers tells a new start from music that simply goes on, which the id
// alone could not show.
TEST_F(MusicTest, TheCurrentMusicStartsAgainOnlyOnRestart) {
    application->playBGM(33, &table[33], false);
    const PlayerPtr first = track(0);
    application->playBGM(33, &table[33], false);
    EXPECT_EQ(track(0), first);
    EXPECT_FALSE(stopping(first));

    application->playBGM(33, &table[33], true);
    EXPECT_NE(track(0), first);
    expectTracksOf(33);
}

TEST_F(MusicTest, NewMusicTakesTheGroupsOverFromTheOld) {
    application->playBGM(5, &table[5], false);
    frame();
    const PlayerPtr old = track(0);
    // The new tracks use the same eight groups while the old ones are still fading. After two
    // frames the old track is gone and the new one must be audible.
    application->playBGM(33, &table[33], false);
    EXPECT_TRUE(stopping(old)) << "a replaced track would loop on unheard";
    frame(2);
    EXPECT_FALSE(old->isPlaying());
    EXPECT_FALSE(track(0)->impl->muted) << "the old track was first in its group";
    expectTracksOf(33);
}

TEST_F(MusicTest, AnIdOutsideTheTableReplacesTheWaitingPlayAndPlaysNothing) {
    task->playBGM(5, 0.0f);
    frame();
    // Ids from both sides of the table's range.
    for (int32_t bad : {-1, -100, 38, 1000}) {
        // Would start in the fourth step if it were still waiting, so the five frames below are
        // enough to notice it.
        task->playBGM(30, 3.0f);
        task->playBGM(bad, 0.0f);
        frame(5);
        EXPECT_EQ(currentMusic(), 5) << bad << ": the later request replaced the waiting one";
    }
    task->playBGM(30, 0.0f);
    frame();
    ASSERT_EQ(currentMusic(), 30);

    for (int32_t bad : {-1, 38}) {
        // The entry is valid and restart is set, so the id alone is the reason for the refusal.
        // The call further down has a good id and no entry, and is refused too.
        application->playBGM(bad, &table[0], true);
        EXPECT_EQ(currentMusic(), 30) << bad;
    }
    expectTracksOf(30);
    application->playBGM(5, nullptr, false);
    EXPECT_EQ(currentMusic(), 30);
}

TEST_F(MusicTest, TheFreeRequestsGoToThePrimaryMusicTask) {
    playBGM(5, 0.0f);
    frame();
    EXPECT_EQ(currentMusic(), -1) << "no primary task yet";

    application->localParams->primaryMusicTask = task.get();
    playBGM(5, 0.0f);
    frame();
    EXPECT_EQ(currentMusic(), 5);
    // The second argument is the delay: with 1 the first frame changes nothing and the second one
    // stops the music.
    stopBGM(0.0f, 1.0f);
    frame();
    EXPECT_EQ(currentMusic(), 5);
    frame();
    EXPECT_EQ(currentMusic(), -1);
}

// A set drops duplicates, so its size reaches ids times tracks only if no two tracks share a cue.
// Plain TEST, as reading the table needs no sound engine.
TEST(MusicTable, TheGamesTableGivesEveryTrackACueOfItsOwnInGroupK) {
    std::set<uint32_t> cues;
    for (const cMusicEntry& entry : gameMusicTable()) {
        for (uint32_t k = 0; k < kMusicTracks; ++k) {
            EXPECT_EQ(entry.tracks[k].bank, k);
            cues.insert(entry.tracks[k].cue);
        }
    }
    EXPECT_EQ(cues.size(), static_cast<size_t>(kMusicCount) * kMusicTracks);
}

} // namespace
