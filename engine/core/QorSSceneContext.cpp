/*
 * Forwards layer requests to the current scene context and answers null or false when a link on
 * the way is missing.
 */
#include "engine/core/QorSSceneContext.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSceneContext.h"

QorSSceneContext::QorSSceneContext() = default;
QorSSceneContext::~QorSSceneContext() = default;

QorSceneTaskRoot* QorSSceneContext::getLayerRoot(int32_t index) const {
    return current != nullptr ? current->getLayerRoot(index) : nullptr;
}

QorObjParams* QorSSceneContext::getLayerParams(int32_t index) const {
    QorSceneTaskRoot* root = getLayerRoot(index);
    return root != nullptr ? static_cast<QorObjParams*>(root) : nullptr;
}

bool QorSSceneContext::addToLayer(QorTaskNode* task, int32_t index) {
    QorSceneTaskRoot* root = getLayerRoot(index);
    if (root == nullptr || task == nullptr) return false;
    root->addChild(task);
    // Told after addChild, so the watch sees the task already in its place.
    if (placementWatch != nullptr) placementWatch->onPlaced(*task, index);
    return true;
}

QorTask* QorSSceneContext::createSetLayer(float x, float y, const char* name) {
    if (current == nullptr || !current->setDataOwner || name == nullptr) return nullptr;
    QorSceneTaskRoot* root = current->getLayerRoot(QorSceneContext::kSetLayerRoot);
    QorTask::SPtr layer = current->setDataOwner->createSetLayer(name, current->viewWidth, current->viewHeight, x, y,
                                                                current->cameraParams);
    if (!layer) return nullptr;
    // setLayers holds the strong reference behind the raw pointer returned below, even when there
    // is no layer root to attach to. The layer goes to addChild directly, so placementWatch does
    // not hear of it.
    current->setLayers[hashName(name)] = layer;
    if (root != nullptr) root->addChild(layer.get());
    return layer.get();
}
