/*
 * Checks the mesh renderer and the point light object by recording the graphics commands they
 * cause and comparing them with expected text. Commands reach the recorder only between begin and
 * submit on the recording object, so each drawing test clears the recorder, opens a list, draws,
 * submits and then reads the stream back. The built-in shader path sends matrix and colours as
 * commands, while the custom shader path stores them in the mesh's uniforms, and one test covers
 * each path. World values are cached by the global frame counter, which a test raises after
 * changing a transform.
 */
#include "engine/render/QorSORendererMesh.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSOPointLight.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Eng = QorSGraEng;
using testing::ElementsAre;

namespace {

// The buffers are empty handles with no vertex or index data. That is enough here, because the
// tests compare only the buffers' ids and the index count that reaches the draw command.
QorSOMesh::QorMesh::SPtr meshOf(uint32_t indices) {
    QorSOMesh::QorMesh::SPtr mesh(new QorSOMesh::QorMesh());
    mesh->vertexBuffer = new Eng::QorResVB();
    mesh->indexBuffer = new Eng::QorResIB();
    mesh->indexCount = indices;
    return mesh;
}

// Resources appear in the recorded text as a hash sign and their id, so 7 becomes "#7".
std::string id(uint32_t value) { return "#" + std::to_string(value); }

TEST(QorSORendererMesh, BuiltInShaderDrawsEachMeshAsOneDepthTestedStrip) {
    RecordingGraphics gfx;
    gfx.begin();
    // Constructing the renderer records the creation of its shader, so it has to happen between
    // begin and submit.
    QorSOMesh::QorSORendererMesh::SPtr renderer(new QorSOMesh::QorSORendererMesh());
    gfx.submit();
    EXPECT_EQ(renderer->kind, QorSceneGraph::kKindMesh);
    ASSERT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateShader).size(), 1u);
    const RecordedCmd* create = gfx.backEnd().last(QorGraCmd::kCreateShader);
    EXPECT_THAT(create->strings.back(), "position");

    QorSOMesh::SPtr mesh(new QorSOMesh(meshOf(14)));
    mesh->localMatrix.translate(QorVec3(3, 4, 5));
    // World values are cached per frame: a new frame takes the changes.
    ++applicationFrameCounter;
    mesh->modColor = {0.5f, 0.25f, 1.0f, 1.0f};
    mesh->addColor = {0.1f, 0.0f, 0.0f, 0.0f};
    QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext());
    // Drops the creation commands, so that stream[0] below is the first command of beginObjects.
    gfx.backEnd().clear();
    gfx.begin();
    renderer->beginObjects(pass.get());
    renderer->drawObject(pass.get(), *mesh);
    renderer->endObjects(pass.get());
    gfx.submit();
    const std::string shader = id(renderer->shader->handle->impl->id);
    const std::string vb = id(mesh->mesh->vertexBuffer->handle->impl->id);
    const std::string ib = id(mesh->mesh->indexBuffer->handle->impl->id);
    const std::vector<std::string> stream = gfx.backEnd().stream();
    // Entries 5, 6 and 10 are not checked by position. They hold the two colours and the draw,
    // which are looked up by type further down.
    ASSERT_EQ(stream.size(), 11u);
    EXPECT_EQ(stream[0], "SetFaceCullingMode 2");
    EXPECT_EQ(stream[1], "SetRenderState 1 1");
    EXPECT_EQ(stream[2], "SetCurrentShader " + shader);
    // rfind with position 0 is a starts-with test; the matrix values after the shader id are left
    // out of the comparison.
    EXPECT_EQ(stream[3].rfind("SetViewProjMat " + shader, 0), 0u);
    EXPECT_EQ(stream[4].rfind("SetModelMat " + shader, 0), 0u);
    EXPECT_EQ(stream[7], "SetBlendMode 0 0");
    EXPECT_EQ(stream[8], "SetCurrentVB " + vb);
    EXPECT_EQ(stream[9], "SetCurrentIB " + ib);
    // The last number is the index count itself, not a triangle count: a strip of 14 indices makes
    // 12 triangles.
    EXPECT_THAT(gfx.backEnd().streamOf(QorGraCmd::kDrawIndexed), ElementsAre("DrawIndexed 3 0 14"));
    EXPECT_THAT(gfx.backEnd().last(QorGraCmd::kSetModColor)->floats, ElementsAre(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_THAT(gfx.backEnd().last(QorGraCmd::kSetAddColor)->floats, ElementsAre(0.1f, 0.0f, 0.0f, 0.0f));
    // The translation sits in elements 12 to 14 of the 16 floats, so translating by (3, 4, 5) puts
    // 3 at 12 and 5 at 14.
    const std::vector<float>& model = gfx.backEnd().last(QorGraCmd::kSetModelMat)->floats;
    EXPECT_FLOAT_EQ(model[12], 3.0f);
    EXPECT_FLOAT_EQ(model[14], 5.0f);
}

TEST(QorSORendererMesh, CustomShadersReceiveTheObjectsMatrixAndColours) {
    RecordingGraphics gfx;
    QorSSceneGraphEng scenes;
    QorSOMesh::QorSORendererMesh::SPtr renderer(new QorSOMesh::QorSORendererMesh());
    QorSOMesh::SPtr mesh(new QorSOMesh(meshOf(4)));
    mesh->localMatrix.translate(QorVec3(7, 0, 0));
    ++applicationFrameCounter;
    QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext());
    // A vertex shader on the pass is what moves drawObject to the custom path. The shader gets a
    // null code buffer, since only its id is compared.
    pass->vertexShader = new Eng::QorResSeparateShader(0, QorSharedBuffer::SPtr());
    gfx.backEnd().clear();
    gfx.begin();
    renderer->drawObject(pass.get(), *mesh);
    gfx.submit();
    ASSERT_EQ(mesh->uniforms.count(QorSOMesh::QorSORendererMesh::modelMatrixHash()), 1u);
    EXPECT_FLOAT_EQ(mesh->uniforms.at(QorSOMesh::QorSORendererMesh::modelMatrixHash())->values[12], 7.0f);
    EXPECT_EQ(mesh->uniforms.at(QorSOMesh::QorSORendererMesh::modColorHash())->count, 4u);
    // The mesh's modColor was not touched, so this also pins its default of 1.
    EXPECT_FLOAT_EQ(mesh->uniforms.at(QorSOMesh::QorSORendererMesh::modColorHash())->values[0], 1.0f);
    EXPECT_EQ(mesh->uniforms.count(QorSOMesh::QorSORendererMesh::addColorHash()), 1u);
    const std::vector<std::string> stream = gfx.backEnd().stream();
    // These five commands are the whole stream: the matrix and the colours went into the uniforms
    // and do not show up as built-in shader commands.
    EXPECT_THAT(stream, ElementsAre("SetCurrentSeparateShader " + id(pass->vertexShader->handle->impl->id),
                                    "SetBlendMode 0 0",
                                    "SetCurrentVB " + id(mesh->mesh->vertexBuffer->handle->impl->id),
                                    "SetCurrentIB " + id(mesh->mesh->indexBuffer->handle->impl->id),
                                    "DrawIndexed 3 0 4"));
    // The uniform values are handed back to the scene engine while it is still alive, and the map
    // is then emptied so that the mesh keeps no entry for a released value.
    for (auto& [name, value] : mesh->uniforms) scenes.releaseUniform(value);
    mesh->uniforms.clear();
}

TEST(QorSOPointLight, IsAKindFourObjectThatNoRendererDraws) {
    RecordingGraphics gfx;
    QorSSceneGraphEng scenes;
    scenes.setup();
    EXPECT_NE(dynamic_cast<QorSOMesh::QorSORendererMesh*>(scenes.getRenderer(QorSceneGraph::kKindMesh)), nullptr);
    QorSOPointLight::SPtr light(new QorSOPointLight(24.0f));
    EXPECT_EQ(light->kind, QorSceneGraph::kKindPointLight);
    EXPECT_FLOAT_EQ(light->radius, 24.0f);
    EXPECT_EQ(light->reserved, 0u);
    // A kind without a renderer gives null and not some default renderer, so code that looks one
    // up by kind has to allow for null.
    EXPECT_EQ(scenes.getRenderer(QorSceneGraph::kKindPointLight), nullptr);
}

} // namespace
