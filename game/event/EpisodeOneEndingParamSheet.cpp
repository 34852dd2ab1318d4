#include "game/event/EpisodeOneEndingParamSheet.h"

void registerEpisodeOneEndingEventParamSheet() {}
