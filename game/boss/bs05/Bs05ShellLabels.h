#pragma once
// What the boss-05 shells share: their sprite file, sub-kind and layer, the animation names of
// the splash and its balls by material, and the wait for the rest of an animation.
#include <cstdint>

class cWork;

namespace Bs05 {

inline constexpr const char* kShellOsb = "Bs_15.osb";
inline constexpr uint32_t kShellSubKind = 48;
inline constexpr int32_t kShellLayer = 14;

enum ShellAnim : uint32_t { kAnimBall = 0, kAnimBallEnd, kAnimWave, kAnimBoiling, kAnimSplash, kAnimSplashEnd };

// The label of an animation (0-5) of a material (0 magma, 1 ice, 2 stone); 0 out of the table.
uint32_t getBs05ShellLabel(uint32_t animation, uint32_t material);
// Frames left of part 0's animation; 0 without one.
float restOfAnimation(const cWork& work);

}  // namespace Bs05
