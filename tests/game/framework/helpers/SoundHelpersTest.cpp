/*
 * Checks when the sound helpers refuse to play and how they split a bank word. The engine is never
 * passed to them, so a test decides the outcome by having one alive or not.
 */
#include "game/framework/helpers/SoundHelpers.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "platform/audio/ManualAudioSink.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundHelpers, NothingPlaysWithoutTheSoundEngine) {
    QorSSoundEng::PlayerPtr player;
    EXPECT_FALSE(playSound(player, hashName("se_jump"), 0x0203));
    // Starting the output without an engine has to return quietly too.
    startSoundOutput(std::make_unique<audio::ManualAudioSink>());
}

TEST(SoundHelpers, TheBankWordNamesGroupAndChannelAndAllOnesPlaysNothing) {
    QorSSoundEng engine;
    startSoundOutput(std::make_unique<audio::ManualAudioSink>());
    for (uint32_t bus = 0; bus < QorSSoundEng::kBusCount; ++bus) {
        EXPECT_EQ(engine.buses[bus].limit, bus < 8 ? 1u : 0xFFFFFFFFu) << "bus " << bus;
    }

    QorSSoundEng::PlayerPtr player;
    ASSERT_TRUE(playSound(player, hashName("se_jump"), 0x0203));
    // 0x0203 splits into its low byte 3, the bus, and its high byte 2, the priority.
    EXPECT_EQ(player->bus, 3);
    EXPECT_EQ(player->priority, 2);

    QorSSoundEng::PlayerPtr same;
    ASSERT_TRUE(playSoundEx(same, 1.0f, 1.0f, hashName("se_jump"), 0x0203));
    EXPECT_EQ(same->bus, player->bus);
    EXPECT_EQ(same->priority, player->priority);

    QorSSoundEng::PlayerPtr none = player;
    EXPECT_FALSE(playSound(none, hashName("se_jump"), kNoSoundBank));
}

} // namespace
