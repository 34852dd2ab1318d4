/*
 * Fixes kEffectLayer as the target, leaving the joining to joinSceneLayer.
 */
#include "game/event/effects/EffectLayer.h"

#include "game/framework/helpers/SceneLayer.h"

namespace FinalEffects {

bool joinEffectLayer(QorWorkBase* effect) { return joinSceneLayer(effect, kEffectLayer); }

}  // namespace FinalEffects
