/*
 * Builds and tears down the frame of a mode. setupLayers creates the layer tasks and links each
 * one twice, by parameters to the camera and by task tree to the parent; getLayerRoot then hands
 * them out as borrowed pointers.
 */
#include "engine/core/QorSceneContext.h"

#include "engine/core/QorSSceneContext.h"

QorSceneTaskRoot::QorSceneTaskRoot() = default;
QorSceneTaskRoot::~QorSceneTaskRoot() = default;

const QorKEMTypeInfo* QorSceneTaskRoot::getKEMTypeInfo() const { return &QorTask::MyKEMTypeInfo(); }

QorSceneContext::QorSceneContext() : values(new QorJSONValue()), valueTemplate(new QorJSONValue()) {}

QorSceneContext::~QorSceneContext() {
    // A context that dies while current would leave the singleton pointing at freed memory.
    QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts != nullptr && contexts->current == this) contexts->current = nullptr;
    // The releases run in a fixed order while hitWorld still exists: set layers go before the
    // layer roots, roots from 31 down to 0, and the set source only after both.
    valueTemplate.reset();
    values.reset();
    setLayers.clear();
    for (int32_t i = kLayerCount - 1; i >= 0; --i) layerRoots[i].reset();
    setDataOwner.reset();
    for (int32_t i = 2; i >= 0; --i) stageRefs[i].reset();
    valueMapB.clear();
    valueMapA.clear();
}

void QorSceneContext::setupLayers(QorTaskNode* parent, QorSceneGraph* graph, QorObjParams* camera, float width,
                                  float height) {
    sceneGraph = graph;
    defaultLayer = 0;
    cameraParams = camera;
    cameraParamsCopy = camera;
    viewWidth = width;
    viewHeight = height;
    for (int32_t i = 0; i < kLayerCount; ++i) {
        QorSceneTaskRoot::SPtr root(new QorSceneTaskRoot());
        layerRoots[i] = root;
        // With a null parent this link is still made, but the root joins no task tree.
        root->QorObjParams::parent = camera;
        if (parent != nullptr) parent->addChild(root.get());
    }
}

QorSceneTaskRoot* QorSceneContext::getLayerRoot(int32_t index) const {
    if (index < 0 || index >= kLayerCount) return nullptr;
    return layerRoots[index].get();
}
