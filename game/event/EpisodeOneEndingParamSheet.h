#pragma once
// The timing sheet of the first episode's ending event, registered once by the game's start-up.
#include <cstdint>

// The sheet's title and the names of its entries, in registration order.
extern const char* const kEpisodeOneEndingSheetTitle;
enum EpisodeOneEndingEntry : uint32_t {
    kEp1FadeDelay,
    kEp1ShadowDelay,
    kEp1Whiteout1Delay,
    kEp1Whiteout2Delay,
    kEp1SphereWaitDelay,
    kEp1SphereActionDelay,
    kEp1ExorcistActionDelay,
    kEp1StruggleTime,
    kEp1BurstDelay,
    kEp1FinalFadeDelay,
    kEp1JumpHeight,
    kEp1JumpTime,
    kEp1ChargeTime,
    kEp1RushAdjust,
    kEp1BlowAwaySpeed,
    kEp1FloatEntryCount,
    kEp1VibrationBytes = kEp1FloatEntryCount,
    kEp1RubbleBytes,
    kEp1EntryCount,
};
const char* episodeOneEndingEntryName(uint32_t entry);

void registerEpisodeOneEndingEventParamSheet();
