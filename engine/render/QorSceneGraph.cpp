/*
 * Links scene objects into circular rings by their own next and prev pointers. A layer's head is
 * itself a scene object that stays in its ring, so inserting and unlinking need no case for an
 * empty ring. The layers own nothing but their heads: an object takes itself out when it is
 * destroyed.
 */
#include "engine/render/QorSceneGraph.h"

#include "engine/render/QorSSceneGraphEng.h"

QorSceneGraph::QorSceneGraph() {
    for (auto& layer : layers) layer = new QorSO(kKindLayerHead);
}

QorSceneGraph::~QorSceneGraph() {
    for (auto& layer : layers) {
        // Objects still in a ring lose their neighbour with the head; they become free.
        QorSO* headObject = layer.get();
        while (headObject->next != headObject) headObject->next->unlink();
        layer.reset();
    }
}

QorSceneGraph::QorSO* QorSceneGraph::head(int32_t index) const {
    if (index < 0 || index >= kLayerCount) return nullptr;
    return layers[index].get();
}

QorSceneGraph::QorSO* QorSceneGraph::moveToLayer(QorSO* object, int32_t index) {
    QorSO* h = head(index);
    if (h == nullptr || object == nullptr || object == h) return nullptr;
    object->unlink();
    QorSO* former = h->next;
    object->next = former;
    object->prev = h;
    former->prev = object;
    h->next = object;
    return former;
}

QorSceneGraph::QorSO::QorSO(int32_t objectKind) : kind(objectKind) {}

QorSceneGraph::QorSO::~QorSO() {
    unlink();
    QorSSceneGraphEng* engine = QorSSceneGraphEng::instance();
    for (auto& entry : uniforms) {
        if (engine != nullptr) engine->releaseUniform(entry.second);
    }
    uniforms.clear();
    shaderSet.reset();
}

void QorSceneGraph::QorSO::unlink() {
    // On a free object both neighbours are the object itself, so a second call changes nothing.
    prev->next = next;
    next->prev = prev;
    next = this;
    prev = this;
}
