#pragma once
// A mesh scene object (kind 6): indexed triangle strips drawn with depth testing and a fixed
// light. The object refers to a mesh that several objects may share; its parameters give the
// model matrix and colours, its uniforms the constants of custom shaders.
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSceneGraph.h"

#include <cstdint>

class QorSOMesh : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOMesh>;
    class QorSORendererMesh;

    // The buffers of one mesh: vertices of the renderer's element list and 16-bit indices.
    class QorMesh : public QorTSharedInstance<QorMesh> {
    public:
        using SPtr = QorTSharedPointer<QorMesh>;
        virtual ~QorMesh() = default;
        QorSGraEng::QorResVB::SPtr vertexBuffer;
        QorSGraEng::QorResIB::SPtr indexBuffer;
        uint32_t indexCount = 0;
    };

    QorSOMesh();
    explicit QorSOMesh(const QorMesh::SPtr& meshData);
    ~QorSOMesh() override;

    QorMesh::SPtr mesh;
};
