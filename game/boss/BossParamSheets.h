#pragma once
// The tuning sheets of every boss, registered once by the game's start-up.
void registerBossParamSheets();
