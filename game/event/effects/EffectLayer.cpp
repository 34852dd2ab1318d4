#include "game/event/effects/EffectLayer.h"

#include "game/framework/SceneLayer.h"

namespace FinalEffects {

bool joinEffectLayer(QorWorkBase* effect) { return joinSceneLayer(effect, kEffectLayer); }

}  // namespace FinalEffects
