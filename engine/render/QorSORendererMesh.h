#pragma once
// The mesh renderer (kind 6): each mesh is one indexed triangle-strip draw, with the built-in
// lit shader or with the custom shaders of the object's shader set.
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSOMesh.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorVertexElement.h"

#include <cstdint>
#include <vector>

class QorSOMesh::QorSORendererMesh : public QorSceneGraph::QorSORenderer {
public:
    using SPtr = QorTSharedPointer<QorSORendererMesh>;

    // The element list of mesh vertices: "position" (three floats) alone.
    static const std::vector<QorVertexElement>& vertexElements();
    // Names of the constants a custom shader receives from the object.
    static uint32_t modelMatrixHash();
    static uint32_t modColorHash();
    static uint32_t addColorHash();

    // Records the creation of the built-in shader.
    QorSORendererMesh();
    ~QorSORendererMesh() override;

    // Culls counter-clockwise faces for the run of meshes.
    void beginObjects(QorSceneGraph::QorPassContext* pass) override;
    void drawObject(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO& object) override;

    QorSGraEng::QorResShader::SPtr shader;
};
