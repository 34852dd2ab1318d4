/*
 * Stateless helpers that settle their own edge cases, so a caller gets a usable float even without
 * a scale pointer or with a non-finite timer.
 */
#include "game/gimmick/stage/GmkSync.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorWorkBase.h"
#include "game/framework/sheets/cParamSheet.h"

namespace GmkSync {

float frameStepScale() { return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f; }

float phaseWithin(float t, float period) {
    if (!(period > 0.0f) || !std::isfinite(t)) return 0.0f;
    float r = std::fmod(t, period);
    // The remainder takes the sign of t: -1 within 4 gives -1, then 3.
    if (r < 0.0f) r += period;
    // A tiny negative remainder plus the period can round to the period itself, which wraps to 0.
    return r < period ? r : 0.0f;
}

float sheetValue(const char* title, const char* entry) { return getParamValue(hashName(title), hashName(entry)); }

}  // namespace GmkSync
