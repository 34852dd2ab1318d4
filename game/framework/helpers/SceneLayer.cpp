/*
 * Adds a work to a layer only after checking the work, the scene context and the layer's root, in
 * that order.
 */
#include "game/framework/helpers/SceneLayer.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"

bool joinSceneLayer(QorWorkBase* work, int32_t layer) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (work == nullptr || contexts == nullptr || contexts->getLayerRoot(layer) == nullptr) return false;
    QorWorkBase::addToSceneLayer(work, layer, nullptr);
    return true;
}
