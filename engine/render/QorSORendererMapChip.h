#pragma once
// The map-chip renderer (kind 3): each chip object is one indexed draw of its quads, transformed
// on the graphics processor with the object's world matrix, through the built-in chip shader or
// the custom shaders of the object's shader set.
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSOMapChip.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorVertexElement.h"

#include <vector>

class QorSOMapChip::QorSORendererMapChip : public QorSceneGraph::QorSORenderer {
public:
    using SPtr = QorTSharedPointer<QorSORendererMapChip>;

    // "position" (three floats) and "uv" (two floats, texture coordinate 0).
    static const std::vector<QorVertexElement>& vertexElements();

    // Records the creation of the built-in shader.
    QorSORendererMapChip();
    ~QorSORendererMapChip() override;

    // Switches face culling off for the run of chip objects.
    void beginObjects(QorSceneGraph::QorPassContext* pass) override;
    void drawObject(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO& object) override;

    QorSGraEng::QorResShader::SPtr shader;
};
