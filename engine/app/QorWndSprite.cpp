#include "engine/app/QorWndSprite.h"

#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorTextureSet.h"

QorWndQuad QorWndQuad::make(QorRectAllocator::QorRect* part, float x, float y, float width, float height,
                            const QorColor4& colour) {
    QorWndQuad quad;
    quad.part = part;
    quad.x = x;
    quad.y = y;
    quad.width = width;
    quad.height = height;
    for (QorColor4& corner : quad.colours) corner = colour;
    return quad;
}

QorWndSprite::QorWndSprite(QorObjParams* owner) : params(owner) {}

QorWndSprite::~QorWndSprite() = default;

void QorWndSprite::setQuads(const std::vector<QorWndQuad>& list, QorSGraEng::QorTextureSet* set) {
    if (set == nullptr) return;
    quads = list;
    textureSet = set;
}

void QorWndSprite::moveToLayer(QorSceneGraph* target, int32_t index) {
    if (target == nullptr || index < 0 || index >= QorSceneGraph::kLayerCount) return;
    graph = target;
    layer = index;
}
