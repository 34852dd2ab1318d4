#pragma once
// The drawable quads of one window part (its face, a frame's shadow and bars, a button's image):
// the quads last built, readable by their owner, and the sprite scene object that draws them,
// which the window moves into the render layer of the scene graph it draws into.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorRectAllocator.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>
#include <vector>

class QorSceneGraph;

// One quad: an atlas part stretched over a rectangle centred at (x, y), with the colours of its
// corners in the order bottom-left, top-left, top-right, bottom-right.
struct QorWndQuad {
    QorRectAllocator::QorRect* part = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    QorColor4 colours[4];

    static QorWndQuad make(QorRectAllocator::QorRect* part, float x, float y, float width, float height,
                           const QorColor4& colour);
};

class QorWndSprite : public QorTSharedInstance<QorWndSprite> {
public:
    using SPtr = QorTSharedPointer<QorWndSprite>;

    // The sprite draws with the placement and colours of params (the owner's object parameters).
    explicit QorWndSprite(QorObjParams* params);
    ~QorWndSprite() override;
    QorWndSprite(const QorWndSprite&) = delete;
    QorWndSprite& operator=(const QorWndSprite&) = delete;

    // Replaces the quads; without a texture set nothing changes.
    void setQuads(const std::vector<QorWndQuad>& list, QorSGraEng::QorTextureSet* set);
    // Puts the sprite into a layer of the graph it is drawn with (the newest place of that layer).
    void moveToLayer(QorSceneGraph* graph, int32_t index);
    // Takes the sprite out of the graph it was put into: nothing of it is drawn.
    void unlink();

    QorObjParams* params;
    // The scene object that draws the quads; its parameters hang under the owner's.
    QorSOSprite::SPtr object;
    std::vector<QorWndQuad> quads;
    QorSGraEng::QorTextureSet::SPtr textureSet;
    // Where the sprite was last put; null before the first frame.
    QorSceneGraph* graph = nullptr;
    int32_t layer = -1;
};
