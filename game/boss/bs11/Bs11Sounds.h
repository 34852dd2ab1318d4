#pragma once
// The final boss's sound cues, each set played at once on the work with its handles let go.
class cWork;

void playBs11StairsBreakSound(cWork* work);
void playBs11QuakeSound(cWork* work);
void playBs11HeadStartSounds(cWork* work);
void playBs11MoonEyeSounds(cWork* work);
void playBs11MoonfallSounds(cWork* work);
void playBs11SatelliteSignSound(cWork* work);
void playBs11OutQuakeSound(cWork* work);
void playBs11BloodSplashSounds(cWork* work);
void playBs12DeadSoundsA(cWork* work);
void playBs12DeadSoundsB(cWork* work);
void playBs12DeadSoundsC(cWork* work);
