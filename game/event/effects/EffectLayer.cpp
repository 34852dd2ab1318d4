#include "game/event/effects/EffectLayer.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"

namespace FinalEffects {

bool joinEffectLayer(QorWorkBase* effect) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (effect == nullptr || contexts == nullptr || contexts->getLayerRoot(kEffectLayer) == nullptr) return false;
    QorWorkBase::addToSceneLayer(effect, kEffectLayer, nullptr);
    return true;
}

}  // namespace FinalEffects
