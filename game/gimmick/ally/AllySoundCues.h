#pragma once
// The fixed sets of sound cues that the scripted allies, and the final battles' events beside
// them, play on a work: every cue of a set at once, in order, its handle dropped.
class cWork;

namespace GmkAlly {

void playSoundCueSet1A(cWork& work);
void playSoundCueSet1B(cWork& work);
void playSoundCueSet1C(cWork& work);
void playSoundCueSet1D(cWork& work);
void playSoundCueSet1E(cWork& work);
void playSoundCueSet2A(cWork& work);
void playSoundCueSet2B(cWork& work);
void playSoundCueSet2C(cWork& work);
void playSoundCueSet2D(cWork& work);
void playSoundCueSet3(cWork& work);
void playSoundCueSet3B(cWork& work);
void playSoundCueSet3C(cWork& work);
void playSoundCueSet3D(cWork& work);
void playSoundCueSet4A(cWork& work);
void playSoundCueSet4B(cWork& work);
void playSoundCueSet4C(cWork& work);
void playSoundCueSet4D(cWork& work);
void playSoundCueSet6(cWork& work);

}  // namespace GmkAlly
