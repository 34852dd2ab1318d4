#pragma once
// A point light (kind 4): carried by sprite-sequence nodes whose light radius is positive and
// moved into the light scene graph each frame. No renderer draws it; the graph walk passes over
// it, and lighting code reads its radius and world position.
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorSceneGraph.h"

#include <cstdint>

class QorSOPointLight : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOPointLight>;
    explicit QorSOPointLight(float lightRadius = 0.0f);
    ~QorSOPointLight() override;

    float radius;
    uint32_t reserved = 0;
};
