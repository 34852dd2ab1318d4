/*
 * Turns a list of window quads into the geometry of one scene object and puts that object into a
 * layer of a scene graph. Building and placing are separate: setQuads changes what is drawn,
 * moveToLayer and unlink decide whether and where.
 */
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

QorWndSprite::QorWndSprite(QorObjParams* owner) : params(owner), object(new QorSOSprite()) {
    object->QorObjParams::parent = owner;
}

QorWndSprite::~QorWndSprite() {
    // The object is shared and may outlive this wrapper, so it leaves the graph and drops its
    // pointer to the owner's parameters.
    object->unlink();
    object->QorObjParams::parent = nullptr;
}

void QorWndSprite::setQuads(const std::vector<QorWndQuad>& list, QorSGraEng::QorTextureSet* set) {
    if (set == nullptr) return;
    quads = list;
    textureSet = set;
    // The sprite copies the quads into its geometry at once: the parts need live only this long.
    std::vector<QorSOSprite::QorAtlasPart> parts(list.size());
    std::vector<QorSOSprite::QorQuad> built(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const QorWndQuad& quad = list[i];
        if (quad.part != nullptr) {
            parts[i] = {static_cast<int32_t>(quad.part->x), static_cast<int32_t>(quad.part->y),
                        static_cast<int32_t>(quad.part->width), static_cast<int32_t>(quad.part->height)};
            // This pointer stays valid because parts got its full size up front and does not grow.
            built[i].part = &parts[i];
        }
        built[i].x = quad.x;
        built[i].y = quad.y;
        built[i].width = quad.width;
        built[i].height = quad.height;
        for (int corner = 0; corner < 4; ++corner) built[i].colors[corner] = quad.colours[corner];
    }
    object->setQuads(built.data(), static_cast<uint32_t>(built.size()), set);
}

void QorWndSprite::moveToLayer(QorSceneGraph* target, int32_t index) {
    // A null target or a layer out of range leaves the sprite where it was; unlink is what takes
    // it out.
    if (target == nullptr || index < 0 || index >= QorSceneGraph::kLayerCount) return;
    target->moveToLayer(object.get(), index);
    graph = target;
    layer = index;
}

void QorWndSprite::unlink() {
    object->unlink();
    graph = nullptr;
    layer = -1;
}
