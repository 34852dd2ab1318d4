/*
 * Records the graphics commands that draw meshes, one indexed triangle strip per object. The
 * constructor records the built-in shader, beginObjects sets the culling for a run, and drawObject
 * picks between custom shaders fed by object constants and the built-in shader fed by commands.
 * Both routes then meet in the same blend, buffer and draw commands. The three hash methods name
 * the object constants, and other renderers can use them too.
 */
#include "engine/render/QorSORendererMesh.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorBuiltinShader.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSSceneGraphEng.h"

#include <string>

namespace {
// Face-culling mode 2 culls counter-clockwise faces.
constexpr uint32_t kCullCounterClockwise = 2;
} // namespace

// Position alone makes a vertex of 12 bytes. The built-in shader is created with this list, so
// mesh vertex buffers have to be laid out to match it.
const std::vector<QorVertexElement>& QorSOMesh::QorSORendererMesh::vertexElements() {
    static const std::vector<QorVertexElement> elements = {
        {QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position"},
    };
    return elements;
}

// The name is hashed on the first call only; later calls return the stored number. A custom shader
// receives the matrix under exactly this name.
uint32_t QorSOMesh::QorSORendererMesh::modelMatrixHash() {
    static const uint32_t h = hashName("MODEL_MATRIX");
    return h;
}
uint32_t QorSOMesh::QorSORendererMesh::modColorHash() {
    static const uint32_t h = hashName("MOD_COLOR");
    return h;
}
uint32_t QorSOMesh::QorSORendererMesh::addColorHash() {
    static const uint32_t h = hashName("ADD_COLOR");
    return h;
}

QorSOMesh::QorSORendererMesh::QorSORendererMesh()
    : QorSORenderer(QorSceneGraph::kKindMesh), shader(new QorSGraEng::QorResShader()) {
    qorRecordBuiltinShader(*shader, gpu::shaders::kMeshVertex, gpu::shaders::kMeshPixel, vertexElements());
}

QorSOMesh::QorSORendererMesh::~QorSORendererMesh() {
    // Releasing the shader here keeps the change of reference under the lock, which is no longer
    // held when the members are destroyed.
    QorScopedLock guard(sharedReferenceLock());
    shader.reset();
}

void QorSOMesh::QorSORendererMesh::beginObjects(QorSceneGraph::QorPassContext* pass) {
    (void)pass;
    QorSGraEng::recordCmd<QorSGraEng::CmdSetFaceCullingMode>(kCullCounterClockwise);
}

void QorSOMesh::QorSORendererMesh::drawObject(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO& object) {
    auto* meshObject = dynamic_cast<QorSOMesh*>(&object);
    // An object without a mesh is skipped before anything is recorded, so it leaves the state of
    // the run untouched.
    if (meshObject == nullptr || !meshObject->mesh) return;
    // The local reference keeps the mesh alive until its draw is recorded, even if the object is
    // given another one meanwhile.
    const QorMesh::SPtr mesh = meshObject->mesh;
    const QorMatrix world = object.getWorldMatrix();
    const QorColor4 mod = object.getWorldModColor();
    const QorColor4 add = object.getWorldAddColor();

    QorSSceneGraphEng* scenes = QorSSceneGraphEng::instance();
    // Custom shaders need a pass that names a vertex shader and a living scene engine; if either
    // is absent, the built-in shader draws the mesh.
    if (pass != nullptr && pass->vertexShader && scenes != nullptr) {
        const float modValues[4] = {mod.r, mod.g, mod.b, mod.a};
        const float addValues[4] = {add.r, add.g, add.b, add.a};
        // Sixteen floats of matrix and four of each colour are stored for the object first,
        // because bindShaders is handed the object as the source of its constants.
        scenes->setObjectConstant(object, modelMatrixHash(), &world.m[0][0], 16);
        scenes->setObjectConstant(object, modColorHash(), modValues, 4);
        scenes->setObjectConstant(object, addColorHash(), addValues, 4);
        scenes->bindShaders(pass, &object, nullptr);
    } else {
        QorSGraEng::recordCmd<QorSGraEng::CmdSetRenderState>(QorGraCode::kDepthTest, 1u);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentShader>(shader->handle);
        // Without a pass there is no camera, and identity matrices leave the mesh placed by its
        // world matrix alone.
        const QorMatrix identity;
        QorSGraEng::recordCmd<QorSGraEng::CmdSetViewProjMat>(*shader, pass != nullptr ? pass->view : identity,
                                                             pass != nullptr ? pass->getViewProj() : identity);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetModelMat>(*shader, world);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetModColor>(mod.r, mod.g, mod.b, mod.a);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetAddColor>(add.r, add.g, add.b, add.a);
    }
    QorSGraEng::recordCmd<QorSGraEng::CmdSetBlendMode>(0u, 0u);
    if (mesh->vertexBuffer) QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentVB>(mesh->vertexBuffer->handle);
    if (mesh->indexBuffer) QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentIB>(mesh->indexBuffer->handle);
    QorSGraEng::recordCmd<QorSGraEng::CmdDrawIndexed>(QorGraCode::kTriangleStrip, 0u, mesh->indexCount);
}
