#pragma once
// The timing sheet of the first episode's ending event, registered once by the game's start-up.
void registerEpisodeOneEndingEventParamSheet();
