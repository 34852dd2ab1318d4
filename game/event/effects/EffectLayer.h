#pragma once
// Where the final battle's effects live: scene-context layer 16, below that layer's parameters.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"

class QorWorkBase;

namespace FinalEffects {

inline constexpr int32_t kEffectLayer = 16;

// Hands a new effect to the layer; false when there is no current scene context with that
// layer (the caller's reference is then the only one, so the effect goes with it).
bool joinEffectLayer(QorWorkBase* effect);

// The create functions' common tail: null when the layer is missing, else the effect, which
// the scene's task tree now owns.
template <class T>
T* handToEffectLayer(const QorTSharedPointer<T>& made) {
    return made.get() != nullptr && joinEffectLayer(made.get()) ? made.get() : nullptr;
}

}  // namespace FinalEffects
