/*
 * Shapes draws of the shared game generator into integers and floats.
 */
#include "game/framework/helpers/GameRandom.h"

#include "engine/core/QorRand.h"

namespace {

constexpr float kTwoToMinus32 = 1.0f / 4294967296.0f;

// The drawn word rounded to single precision, then scaled into [0, 1].
float unitDraw() {
    const double exact = static_cast<double>(QorRand::game().next());
    return static_cast<float>(exact) * kTwoToMinus32;
}

} // namespace

uint32_t randomInt(uint32_t n) {
    // Drawn before n is tested, so n 0 and n 1 also advance the generator.
    const uint32_t r = QorRand::game().next();
    return n == 0 ? r : r % n;
}

uint32_t randomRange(uint32_t lo, uint32_t hi) {
    const uint32_t span = hi - lo + 1u;
    const uint32_t r = QorRand::game().next();
    // 3 to 5 has span 3, so a draw of 7 gives 3 + 1 = 4. The full 32-bit range wraps the span to
    // 0, which must not reach the modulo.
    return lo + (span == 0 ? r : r % span);
}

float randomFloat(float max) { return unitDraw() * max; }

float randomFloatRange(float lo, float hi) { return lo + unitDraw() * (hi - lo); }
