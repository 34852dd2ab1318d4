/*
 * The tests create chip objects, draw them through their renderer into a recorded command list,
 * and compare the recorded commands with the expected text, words and floats. Creating an object
 * records its vertex and index buffers; drawing records the state, the vertex data and one indexed
 * draw per object. The Fixture holds the shared renderer, texture and pass, and its draw method
 * runs the required sequence of beginObjects, drawObject and endObjects inside one list. Changing
 * the pass or the object between draws shows which of the two decides each piece of state.
 */
#include "engine/render/QorSORendererMapChip.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSORendererMesh.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Eng = QorSGraEng;
using Mesh = QorSOMesh::QorSORendererMesh;
using testing::ElementsAre;

namespace {

// Gives the form in which the recorded stream prints a resource, so expected lines can be put
// together from ids assigned at run time.
std::string id(const Eng::QorResVB& r) { return "#" + std::to_string(r.handle->impl->id); }
std::string id(const Eng::QorResIB& r) { return "#" + std::to_string(r.handle->impl->id); }

TEST(QorSOMapChip, CreationRecordsBothBuffersAndTheFixedIndicesOfEveryQuad) {
    RecordingGraphics gfx;
    gfx.begin();
    // The constructor records the buffer commands, so it has to run while a list is open.
    QorSOMapChip::SPtr chip(new QorSOMapChip(3));
    gfx.submit();
    EXPECT_EQ(chip->kind, QorSceneGraph::kKindMapChip);
    // A chip takes 80 bytes: four vertices of 20 bytes each.
    EXPECT_EQ(chip->getVertexData()->size, 3u * 80);
    EXPECT_EQ(chip->indexCount, 18u);
    const RecordedCmd* vb = gfx.backEnd().last(QorGraCmd::kCreateVB);
    ASSERT_NE(vb, nullptr);
    EXPECT_THAT(vb->strings, ElementsAre("position", "uv"));
    EXPECT_EQ(vb->words[1], 1);                        // dynamic
    EXPECT_EQ(vb->words[vb->words.size() - 2], 12);   // four vertices a chip
    EXPECT_EQ(vb->words.back(), 1);                    // flags
    const RecordedCmd* ib = gfx.backEnd().last(QorGraCmd::kCreateIB);
    // The first word is compared with itself because the buffer's id is not known in advance; 18
    // is the index count, six for each of three chips.
    EXPECT_THAT(ib->words, ElementsAre(ib->words[0], 0, 0, 18, 0));
    std::vector<uint16_t> indices;
    const std::vector<uint8_t>& bytes = gfx.backEnd().last(QorGraCmd::kWriteIB)->bytes;
    // Joins byte pairs, low byte first, into 16-bit indices. Quad q uses vertices 4q to 4q + 3 as
    // two triangles sharing a diagonal, so quad 1 gives 4, 5, 6 and 4, 6, 7.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) indices.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11));
}

// The renderer and two chip objects with a texture set, drawn into a fresh list.
struct Fixture {
    // Declared first so that it is built before the renderer, the texture and the pass, and
    // destroyed after them.
    RecordingGraphics gfx;
    QorSSceneGraphEng scenes;
    QorSOMapChip::QorSORendererMapChip::SPtr renderer{new QorSOMapChip::QorSORendererMapChip()};
    Eng::QorTextureSet::SPtr set{new Eng::QorTextureSet()};
    Eng::QorResTexture::SPtr texture{new Eng::QorResTexture()};
    QorSceneGraph::QorPassContext::SPtr pass{new QorSceneGraph::QorPassContext()};

    Fixture() { set->setTexture(hashName("diffuse"), texture); }
    QorSOMapChip::SPtr chip(uint32_t n) {
        QorSOMapChip::SPtr c(new QorSOMapChip(n));
        c->textureSet = set;
        return c;
    }
    std::vector<std::string> draw(std::initializer_list<QorSOMapChip*> chips) {
        // Each call counts as a new frame.
        ++applicationFrameCounter;
        // Drops what was recorded earlier, so that index 0 of the returned stream is the first
        // command of this draw.
        gfx.backEnd().clear();
        gfx.begin();
        renderer->beginObjects(pass.get());
        for (QorSOMapChip* c : chips) renderer->drawObject(pass.get(), *c);
        renderer->endObjects(pass.get());
        gfx.submit();
        return gfx.backEnd().stream();
    }
};

TEST(QorSORendererMapChip, BuiltInShaderDrawsEachChipObjectAsOneIndexedDraw) {
    Fixture f;
    QorSOMapChip::SPtr a = f.chip(5), b = f.chip(2);
    a->localMatrix.translate(QorVec3(3.75f, -2.5f, 4.0f));
    a->modColor = {0.5f, 0.25f, 1.0f, 1.0f};
    // This shows up as the last number of the first sampler command, while the other three
    // commands carry 1.
    a->minFilter = 0;
    const std::vector<std::string> stream = f.draw({a.get(), b.get()});
    const std::string shader = "#" + std::to_string(f.renderer->shader->handle->impl->id);
    const std::string tex = "#" + std::to_string(f.texture->handle->impl->id);
    // One culling command for the whole batch, then 16 commands per object: the first object fills
    // indices 1 to 16, the second 17 to 32.
    ASSERT_EQ(stream.size(), 1u + 2 * 16);
    EXPECT_EQ(stream[0], "SetFaceCullingMode 0");
    EXPECT_EQ(stream[1], "SetCurrentShader " + shader);
    // rfind with position 0 tests for a prefix, which leaves the matrix values out of the
    // comparison.
    EXPECT_EQ(stream[2].rfind("SetViewProjMat " + shader, 0), 0u);
    EXPECT_EQ(stream[3], "SetCurrentTex " + tex + " 0");
    EXPECT_EQ(stream[4], "SetSamplerState 0 0 0");
    EXPECT_EQ(stream[5], "SetSamplerState 0 1 1");
    EXPECT_EQ(stream[6], "SetSamplerState 0 2 1");
    EXPECT_EQ(stream[7], "SetSamplerState 0 3 1");
    EXPECT_EQ(stream[8].rfind("SetModelMat " + shader, 0), 0u);
    EXPECT_EQ(stream[9].rfind("SetModColor", 0), 0u);
    EXPECT_EQ(stream[10].rfind("SetAddColor", 0), 0u);
    EXPECT_EQ(stream[11].rfind("SetCissorRect", 0), 0u);
    EXPECT_EQ(stream[12], "SetBlendMode 1 0");
    EXPECT_EQ(stream[13], "SetCurrentVB " + id(*a->vertexBuffer));
    EXPECT_EQ(stream[14].rfind("WriteVB " + id(*a->vertexBuffer), 0), 0u);
    EXPECT_EQ(stream[15], "SetCurrentIB " + id(*a->indexBuffer));
    // Five chips at six indices each.
    EXPECT_EQ(stream[16], "DrawIndexed 2 0 30");
    // The second object repeats its whole state: nothing is shared between draws.
    EXPECT_EQ(stream[17], "SetCurrentShader " + shader);
    EXPECT_EQ(stream[32], "DrawIndexed 2 0 12");
    // Commands and stream lines share their indices, so 14 is the WriteVB checked above, carrying
    // the data of five chips.
    EXPECT_EQ(f.gfx.backEnd().commands()[14].bytes.size(), 5u * 80);
    const RecordedCmd* model = nullptr;
    // Stops at the first model matrix, which belongs to a because a is drawn first. Its
    // translation is in elements 12 to 14.
    for (const RecordedCmd& c : f.gfx.backEnd().commands())
        if (c.type == QorGraCmd::kSetModelMat && model == nullptr) model = &c;
    EXPECT_FLOAT_EQ(model->floats[12], 3.75f);
    EXPECT_FLOAT_EQ(model->floats[14], 4.0f);
    EXPECT_THAT(f.gfx.backEnd().commands()[9].floats, ElementsAre(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST(QorSORendererMapChip, PassShadersGetTheObjectsMatrixAndColoursAsConstants) {
    Fixture f;
    QorSOMapChip::SPtr a = f.chip(1);
    a->localMatrix.translate(QorVec3(7, 0, 0));
    a->addColor = {0.25f, 0.0f, 0.0f, 0.0f};
    // A vertex shader on the pass replaces the renderer's built-in one, and the matrix and colours
    // then travel in the object's uniforms map.
    f.pass->vertexShader = new Eng::QorResSeparateShader(0, QorSharedBuffer::SPtr());
    const std::vector<std::string> stream = f.draw({a.get()});
    // Asserted first because at() throws when the name is missing.
    ASSERT_EQ(a->uniforms.count(Mesh::modelMatrixHash()), 1u);
    EXPECT_EQ(a->uniforms.at(Mesh::modelMatrixHash())->count, 16u);
    EXPECT_FLOAT_EQ(a->uniforms.at(Mesh::modelMatrixHash())->values[12], 7.0f);
    // modColor was not set here, so this is its default alpha.
    EXPECT_FLOAT_EQ(a->uniforms.at(Mesh::modColorHash())->values[3], 1.0f);
    EXPECT_FLOAT_EQ(a->uniforms.at(Mesh::addColorHash())->values[0], 0.25f);
    EXPECT_EQ(stream[1], "SetCurrentSeparateShader #" + std::to_string(f.pass->vertexShader->handle->impl->id));
    EXPECT_EQ(stream.back(), "DrawIndexed 2 0 6");
    // The values go back to the scene graph, and the map is cleared afterwards so that the object
    // keeps no pointers to released values.
    for (auto& [name, value] : a->uniforms) f.scenes.releaseUniform(value);
    a->uniforms.clear();
}

TEST(QorSORendererMapChip, ForcedBlendModesClipRectanglesAndPixelSnapping) {
    Fixture f;
    f.pass->scissorRect[0] = -10.0f;
    f.pass->scissorRect[1] = -20.0f;
    f.pass->scissorRect[2] = 30.0f;
    f.pass->scissorRect[3] = 40.0f;
    // Only the second object gets a clip rectangle of its own; the first should fall back to the
    // pass's scissor rectangle.
    QorSOMapChip::SPtr plain = f.chip(1), clipped = f.chip(1);
    plain->blendMode = 3;
    plain->alphaBlendMode = 2;
    plain->localMatrix.translate(QorVec3(-2.75f, 5.5f, 0.5f));
    plain->snapToPixels = 1;
    const float rect[4] = {-213.0f, -120.0f, 426.0f, 240.0f};
    std::copy(rect, rect + 4, clipped->clipRect);
    f.draw({plain.get(), clipped.get()});
    // These pointers refer to the current recording, which the next draw clears, so they must not
    // be used after it.
    std::vector<const RecordedCmd*> scissors, blends, models;
    for (const RecordedCmd& c : f.gfx.backEnd().commands()) {
        if (c.type == QorGraCmd::kSetCissorRect) scissors.push_back(&c);
        if (c.type == QorGraCmd::kSetBlendMode) blends.push_back(&c);
        if (c.type == QorGraCmd::kSetModelMat) models.push_back(&c);
    }
    ASSERT_EQ(scissors.size(), 2u);
    EXPECT_THAT(scissors[0]->floats, ElementsAre(-10.0f, -20.0f, 30.0f, 40.0f));
    EXPECT_THAT(scissors[1]->floats, ElementsAre(-213.0f, -120.0f, 426.0f, 240.0f));
    EXPECT_THAT(blends[0]->words, ElementsAre(3, 2));
    // Truncated towards zero, z untouched.
    EXPECT_FLOAT_EQ(models[0]->floats[12], -2.0f);
    // 5.5 becomes 5. The x value above tells truncation from rounding down: -2.75 gives -2, where
    // flooring would give -3.
    EXPECT_FLOAT_EQ(models[0]->floats[13], 5.0f);
    EXPECT_FLOAT_EQ(models[0]->floats[14], 0.5f);

    // Forcing alpha replaces just the second word; the object's own colour mode 3 stays.
    f.pass->flags |= QorSceneGraph::PassSettings::kForceAlphaBlend;
    f.pass->forceAlphaBlendMode = 7;
    f.draw({plain.get()});
    EXPECT_THAT(f.gfx.backEnd().last(QorGraCmd::kSetBlendMode)->words, ElementsAre(3, 7));
    // The flags add up, so the alpha mode is still forced to 7 while the colour mode changes from
    // 3 to 5.
    f.pass->flags |= QorSceneGraph::PassSettings::kForceColorBlend;
    f.pass->forceColorBlendMode = 5;
    f.draw({plain.get()});
    EXPECT_THAT(f.gfx.backEnd().last(QorGraCmd::kSetBlendMode)->words, ElementsAre(5, 7));
}

TEST(QorSORendererMapChip, WithoutATextureTheDrawGoesAhead) {
    Fixture f;
    // Built directly and not through f.chip, which would attach the texture set.
    QorSOMapChip::SPtr bare(new QorSOMapChip(2));
    const std::vector<std::string> stream = f.draw({bare.get()});
    EXPECT_TRUE(f.gfx.backEnd().streamOf(QorGraCmd::kSetCurrentTex).empty());
    EXPECT_EQ(stream.back(), "DrawIndexed 2 0 12");
}

} // namespace
