// The sprite renderer as recorded commands: batching, its splits, forced blend modes, ribbons,
// batch-list records, full-screen shader quads and the built-in shader binding.
#include "engine/render/QorSORendererSprite.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include "tests/engine/render/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Renderer = QorSOSprite::QorSORendererSprite;

// The floats of uploaded batch vertex i (21 a vertex).
std::vector<float> uploadedVertex(const RecordedCmd& write, uint32_t i) {
    // The 21 floats are position at 0, uv at 3, modColor at 5, addColor at 9, color2 at 13 and
    // color3 at 17, or 84 bytes. If the upload is too short the test is marked as failed and zeros
    // come back, so nothing is read past the end.
    std::vector<float> out(21);
    EXPECT_GE(write.bytes.size(), (i + 1) * 84u);
    if (write.bytes.size() >= (i + 1) * 84u) std::memcpy(out.data(), write.bytes.data() + 84 * i, 84);
    return out;
}

// Owns one scene engine, graph and pass. A test adds sprites, changes them and calls draw or
// draws, which record one fresh frame; of then reads that same frame by command type. Sprites are
// drawn in the order they were added, and the expected batches depend on that order.
class SpriteRendererTest : public testing::Test {
protected:
    // Setup records the creation of buffers and shaders, so it runs inside its own list, and the
    // recorder is cleared afterwards to keep those commands out of the tests. The pass name is the
    // key under which a shader set's entry is found.
    SpriteRendererTest() {
        gfx.begin();
        scenes.setup();
        gfx.submit();
        gfx.backEnd().clear();
        pass.passName = hashName("Diffuse");
        set = textureSetOf(256, 256);
    }
    // The frame counter is global and each draw raises it, so the value from before the test is
    // put back for the tests that follow.
    ~SpriteRendererTest() override { applicationFrameCounter = savedFrame; }

    // A sprite of quads unit quads, in layer 0 of the graph.
    QorSOSprite::SPtr addSprite(uint32_t quads = 1, QorSGraEng::QorTextureSet* textures = nullptr) {
        QorSOSprite::SPtr sprite(new QorSOSprite());
        std::vector<QorSOSprite::QorQuad> list(quads);
        for (uint32_t i = 0; i < quads; ++i) {
            // All quads point at the fixture's one part, which stays alive longer than this local
            // list.
            list[i].part = &part;
            list[i].width = list[i].height = 2.0f;
            list[i].x = static_cast<float>(i);
        }
        sprite->setQuads(list.data(), quads, textures != nullptr ? textures : set.get());
        graph.moveToLayer(sprite.get(), 0);
        // The fixture keeps its own reference, so a test may ignore the returned pointer. When a
        // test starts over it unlinks the sprites from the graph before it clears this list.
        sprites.push_back(sprite);
        return sprite;
    }

    // Draws the graph in the pass and returns the list's commands as text.
    std::vector<std::string> draw() {
        // A new frame, so that world values are computed afresh.
        ++applicationFrameCounter;
        // Removes the previous frame and whatever was recorded while the test prepared its
        // sprites. Pointers to commands taken earlier must not be used after this.
        gfx.backEnd().clear();
        gfx.begin();
        scenes.drawGraph(&graph, &pass);
        gfx.submit();
        return gfx.backEnd().stream();
    }
    // The primitive counts of the draws.
    std::vector<int64_t> draws() {
        // Each call draws a whole new frame, so a later of or last call sees the commands of this
        // one.
        draw();
        std::vector<int64_t> out;
        // In "Draw 2 0 2" the third number is the count of triangles, so one quad counts as 2.
        for (const RecordedCmd& c : gfx.backEnd().commands())
            if (c.type == QorGraCmd::kDraw) out.push_back(c.words[2]);
        return out;
    }
    std::vector<std::string> of(uint32_t type) { return gfx.backEnd().streamOf(type); }
    // The cast is unchecked and relies on setup having registered this type for the sprite kind.
    Renderer& renderer() { return *static_cast<Renderer*>(scenes.getRenderer(QorSceneGraph::kKindSprite)); }

    // Initialised before the constructor body runs and so before a draw can raise the counter.
    uint32_t savedFrame = applicationFrameCounter;
    RecordingGraphics gfx;
    QorSSceneGraphEng scenes;
    QorSceneGraph graph;
    QorSceneGraph::QorPassContext pass;
    QorSGraEng::QorTextureSet::SPtr set;
    QorSOSprite::QorAtlasPart part{0, 0, 16, 16};
    // Declared last and so destroyed first: these references go while the graph, the scene engine
    // and the recorder still exist.
    std::vector<QorSOSprite::SPtr> sprites;
};

TEST_F(SpriteRendererTest, SetupCreatesTheVertexBufferAndTheBuiltInShaderFromSource) {
    // The fixture has already thrown away its own setup commands, so a second recorder and engine
    // are set up here to look at them.
    RecordingGraphics other;
    QorSSceneGraphEng engine;
    other.begin();
    engine.setup();
    other.submit();
    const RecordedCmd* vb = other.backEnd().last(QorGraCmd::kCreateVB);
    ASSERT_NE(vb, nullptr);
    // Dynamic, the six elements, 1020 vertices, keep a copy.
    EXPECT_EQ(vb->text.substr(vb->text.find(' ', vb->text.find('#'))),
              " 1 {2:0:0,1:4:0,3:5:0,3:5:1,3:5:2,3:5:3} 1020 1");
    EXPECT_EQ(vb->strings, (std::vector<std::string>{"position", "uv", "modColor", "addColor", "color2", "color3"}));
    const RecordedCmd* shader = other.backEnd().last(QorGraCmd::kCreateShader);
    ASSERT_NE(shader, nullptr);
    // Fatal, because the next lines index into the strings: 0 and 1 are the vertex shader's source
    // and profile, 2 and 3 the pixel shader's.
    ASSERT_GE(shader->strings.size(), 4u);
    EXPECT_EQ(shader->strings[1], "vs_2_0");
    EXPECT_EQ(shader->strings[3], "ps_2_0");
    EXPECT_NE(shader->strings[0].find("view_proj_mat"), std::string::npos);
    EXPECT_NE(shader->strings[2].find("texSampler"), std::string::npos);
}

TEST_F(SpriteRendererTest, TwoHundredQuadsDrawInBatchesOf170And30) {
    for (int i = 0; i < 200; ++i) addSprite();
    // The buffer holds 1020 vertices and a quad uses 6, so a batch is full at 170 quads, or 340
    // triangles. The other 30 quads give 60.
    EXPECT_EQ(draws(), (std::vector<int64_t>{340, 60}));
    // One sprite holding all 200 quads is split across the flushes in the same way.
    for (auto& s : sprites) s->unlink();
    sprites.clear();
    // The flush has to be possible in the middle of a sprite, not only between sprites.
    addSprite(200);
    EXPECT_EQ(draws(), (std::vector<int64_t>{340, 60}));
}

TEST_F(SpriteRendererTest, ABatchBindsTheBuiltInShaderTextureAndStates) {
    addSprite();
    const auto stream = draw();
    const uint32_t vbId = renderer().vertexBuffer->handle->impl->id;
    const uint32_t shaderId = renderer().shader->handle->impl->id;
    const uint32_t texId = set->diffuse()->handle->impl->id;
    // The whole stream is compared, so a state added, dropped or moved fails here. SetViewProjMat
    // carries the view matrix and then the projection, both identity in this pass. The upload is 6
    // * 84 = 504 bytes, one quad written out as a triangle list.
    const std::vector<std::string> expected = {
        "SetFaceCullingMode 0",
        "SetViewProjMat #" + std::to_string(shaderId) + " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
        "SetCurrentShader #" + std::to_string(shaderId),
        "SetCurrentTex #" + std::to_string(texId) + " 0",
        "SetSamplerState 0 0 1",
        "SetSamplerState 0 1 1",
        "SetSamplerState 0 2 1",
        "SetSamplerState 0 3 1",
        "SetCissorRect 0 0 256 256",
        "SetBlendMode 1 0",
        "SetColorMask 1 1 1 1",
        "SetRenderState 0 0",
        "SetStencilFunc 7 0 255",
        "SetStencilOp 0 0 0",
        "SetCurrentVB #" + std::to_string(vbId),
        "WriteVB #" + std::to_string(vbId) + " [504]",
        "Draw 2 0 2",
    };
    EXPECT_EQ(stream, expected);
}

TEST_F(SpriteRendererTest, BatchesSplitOnEveryStateThatDiffers) {
    struct Case {
        const char* what;
        std::function<void(QorSOSprite&)> change;
    };
    // The same size as the fixture's set, so the two differ only in being separate objects.
    QorSGraEng::QorTextureSet::SPtr otherSet = textureSetOf(256, 256);
    const Case cases[] = {
        {"texture set", [&](QorSOSprite& s) { s.setTextureSet(otherSet.get()); }},
        {"min filter", [](QorSOSprite& s) { s.minFilter = 0; }},
        {"mag filter", [](QorSOSprite& s) { s.magFilter = 0; }},
        {"blend mode", [](QorSOSprite& s) { s.blendMode = 3; }},
        {"alpha blend mode", [](QorSOSprite& s) { s.alphaBlendMode = 1; }},
        {"stencil function", [](QorSOSprite& s) { s.stencilFunc = 3; }},
        {"stencil reference", [](QorSOSprite& s) { s.stencilRef = 1; }},
        {"stencil mask", [](QorSOSprite& s) { s.stencilMask = 15; }},
        {"stencil fail op", [](QorSOSprite& s) { s.stencilFailOp = 2; }},
        {"stencil depth-fail op", [](QorSOSprite& s) { s.stencilDepthFailOp = 2; }},
        {"stencil pass op", [](QorSOSprite& s) { s.stencilPassOp = 2; }},
        {"stencil enable", [](QorSOSprite& s) { s.stencilEnable = 1; }},
        {"colour mask", [](QorSOSprite& s) { s.colorMask = 7; }},
        {"clip rectangle", [](QorSOSprite& s) { s.clipRect[2] = 10.0f; }},
        {"constants", [&](QorSOSprite& s) {
             // No shader in use here declares constant 77. Carrying a constant is enough to keep a
             // sprite out of other batches.
             const float v[4] = {1, 2, 3, 4};
             scenes.setObjectConstant(s, 77, v, 4);
         }},
        {"clear-stencil flag", [](QorSOSprite& s) { s.clearStencilFirst = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& s : sprites) s->unlink();
        sprites.clear();
        addSprite();
        addSprite();
        addSprite();
        // The baseline: with equal states the three sprites share one draw of 6 triangles, so a
        // split seen below comes from the change.
        EXPECT_EQ(draws(), (std::vector<int64_t>{6}));
        // The second and third sprites get the same change, which tests both that a difference
        // ends a batch and that equal states join again.
        c.change(*sprites[1]);
        c.change(*sprites[2]);
        // The second starts a batch; the third joins it unless it carries constants or clears
        // the stencil first.
        const bool alone = std::string(c.what) == "constants" || std::string(c.what) == "clear-stencil flag";
        EXPECT_EQ(draws(), alone ? (std::vector<int64_t>{2, 2, 2}) : (std::vector<int64_t>{2, 4}));
    }
}

TEST_F(SpriteRendererTest, ClearStencilFirstClearsOnlyTheStencilBeforeItsBatch) {
    addSprite();
    // The flag is on the second sprite, so the batch holding the first must be drawn before the
    // clear is recorded. The clear would otherwise come ahead of a sprite that still needs the old
    // stencil.
    addSprite()->clearStencilFirst = 1;
    const auto stream = draw();
    std::vector<std::string> order;
    for (const std::string& line : stream)
        if (line.rfind("Clear", 0) == 0 || line.rfind("Draw", 0) == 0) order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"Draw 2 0 2", "Clear 0 0 0 0 1 0 4", "Draw 2 0 2"}));
}

TEST_F(SpriteRendererTest, ForcedBlendModesReplaceTheSpritesOwnAndLetThemShareABatch) {
    struct Case {
        uint32_t flags;
        std::vector<int64_t> draws;
        std::vector<std::string> blends;
    };
    // The second sprite differs from the first in its colour mode only, the third in both.
    const Case cases[] = {
        {0, {2, 2, 2}, {"SetBlendMode 1 0", "SetBlendMode 5 0", "SetBlendMode 0 2"}},
        {0x20, {4, 2}, {"SetBlendMode 3 0", "SetBlendMode 3 2"}},
        {0x40, {2, 2, 2}, {"SetBlendMode 1 4", "SetBlendMode 5 4", "SetBlendMode 0 4"}},
        {0x60, {6}, {"SetBlendMode 3 4"}},
    };
    addSprite();
    auto b = addSprite();
    b->blendMode = 5;
    auto c = addSprite();
    c->blendMode = 0;
    c->alphaBlendMode = 2;
    // Both forced values are set for all cases, so the case without flags also shows that they are
    // ignored until their flag is present.
    pass.forceColorBlendMode = 3;  // "Add"
    pass.forceAlphaBlendMode = 4;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        pass.flags = 3 | k.flags;
        EXPECT_EQ(draws(), k.draws);
        EXPECT_EQ(of(QorGraCmd::kSetBlendMode), k.blends);
    }
}

TEST_F(SpriteRendererTest, VerticesAreTransformedAndColouredOnTheProcessor) {
    QorObjParams parent;
    parent.modColor = {0.5f, 0.5f, 0.5f, 1.0f};
    parent.addColor = {0.25f, 0, 0, 0};
    auto sprite = addSprite();
    QorSOSprite::QorQuad quad;
    quad.part = &part;
    quad.width = 2.0f;
    quad.height = 4.0f;
    quad.colors[0] = {1, 0, 0, 1};
    quad.colors[1] = {0, 1, 0, 1};
    quad.colors[2] = {0, 0, 1, 1};
    quad.colors[3] = {1, 1, 1, 0.5f};
    sprite->setQuads(&quad, 1, set.get());
    // The sprite is given the address of a local, which has to stay alive through both draws
    // below.
    sprite->parent = &parent;
    sprite->localMatrix.translate({10.75f, -3.5f, 0});
    sprite->color2 = {1, 2, 3, 4};
    sprite->color3 = {5, 6, 7, 8};
    draw();
    const RecordedCmd* write = gfx.backEnd().last(QorGraCmd::kWriteVB);
    ASSERT_NE(write, nullptr);
    // One quad becomes six full vertices, because the batch is drawn without an index buffer.
    ASSERT_EQ(write->bytes.size(), 6u * 84);
    // Triangle list in index order 0, 1, 2, 0, 2, 3: the third entry is the top-right corner.
    EXPECT_EQ(uploadedVertex(*write, 2),
              (std::vector<float>{11.75f, -1.5f, 0, 15.0f / 256, 1.0f / 256, 0, 0, 0.5f, 1, 0.25f, 0, 0, 0, 1, 2, 3, 4, 5,
                                  6, 7, 8}));
    // Entry 5 is index 3, the bottom-right corner: its green of 1 times the parent's 0.5.
    EXPECT_EQ(uploadedVertex(*write, 5)[6], 0.5f);   // bottom-right: white times the parent's grey
    EXPECT_EQ(uploadedVertex(*write, 5)[8], 0.5f);   // its alpha
    // Snapping truncates the world translation towards zero before the vertices move.
    sprite->snapToPixels = 1;
    draw();
    write = gfx.backEnd().last(QorGraCmd::kWriteVB);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(uploadedVertex(*write, 2)[0], 11.0f);
    // The translation (10.75, -3.5) becomes (10, -3), and the corner at (1, 2) lands on (11, -1).
    // Rounding down instead would take -3.5 to -4 and give -2 here.
    EXPECT_EQ(uploadedVertex(*write, 2)[1], -1.0f);
}

TEST_F(SpriteRendererTest, RibbonsDrawWithTheWorldColourAsTheirVertexColour) {
    auto sprite = addSprite();
    sprite->modColor = {0.25f, 0.5f, 0.75f, 1.0f};
    QorSOSprite::QorRibbonPoint points[3];
    points[1].position = {8, 0, 0};
    points[2].position = {16, 0, 0};
    for (auto& p : points) p.up = {0, 0, 1};
    // Replaces the quad's geometry but leaves the texture set from addSprite in place. The ribbon
    // needs it, since a sprite without a texture set draws nothing.
    sprite->setRibbon(points, 3, 2.0f);
    // Three points make two segments of two triangles each.
    EXPECT_EQ(draws(), (std::vector<int64_t>{4}));
    const RecordedCmd* write = gfx.backEnd().last(QorGraCmd::kWriteVB);
    ASSERT_NE(write, nullptr);
    const auto v = uploadedVertex(*write, 1);
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 3), (std::vector<float>{8, -1, 0}));
    // Ribbon vertices store no colour of their own, so the sprite's world colour is written into
    // each uploaded vertex.
    EXPECT_EQ(std::vector<float>(v.begin() + 5, v.begin() + 9), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(SpriteRendererTest, BatchRecordsDrawBeforeTheSpriteWithTheirOwnValues) {
    QorObjParams parent;
    parent.modColor = {0.5f, 1, 1, 1};
    auto sprite = addSprite();
    sprite->parent = &parent;
    QorSGraEng::QorTextureSet::SPtr page = textureSetOf(64, 64);
    QorSOSprite::QorBatchRecord record;
    // The section points into the geometry buffer, so a record must take the two together and hold
    // the buffer for as long as it uses the section.
    record.geometry = sprite->geometry;
    record.section = sprite->section;
    record.textureSet = page;
    record.modColor = {1, 0, 0, 1};
    record.blendMode = 3;
    sprite->batchList.push_back(record);
    EXPECT_EQ(draws(), (std::vector<int64_t>{2, 2}));
    EXPECT_EQ(of(QorGraCmd::kSetBlendMode), (std::vector<std::string>{"SetBlendMode 3 0", "SetBlendMode 1 0"}));
    // These point into the recorder's own list and are good only until the next draw clears it, so
    // they are read before the last draws call.
    std::vector<const RecordedCmd*> writes;
    for (const RecordedCmd& c : gfx.backEnd().commands())
        if (c.type == QorGraCmd::kWriteVB) writes.push_back(&c);
    ASSERT_EQ(writes.size(), 2u);
    const auto recordVertex = uploadedVertex(*writes[0], 0);
    const auto ownVertex = uploadedVertex(*writes[1], 0);
    // The record's colour is multiplied by the parent's: (1, 0, 0, 1) times (0.5, 1, 1, 1) is
    // (0.5, 0, 0, 1). The sprite's own white gives (0.5, 1, 1, 1).
    EXPECT_EQ(std::vector<float>(recordVertex.begin() + 5, recordVertex.begin() + 9), (std::vector<float>{0.5f, 0, 0, 1}));
    EXPECT_EQ(std::vector<float>(ownVertex.begin() + 5, ownVertex.begin() + 9), (std::vector<float>{0.5f, 1, 1, 1}));
    // The first texture bound is the record's page, which confirms that records come ahead of the
    // sprite's own quad.
    EXPECT_EQ(of(QorGraCmd::kSetCurrentTex).front(), "SetCurrentTex #" + std::to_string(page->diffuse()->handle->impl->id) + " 0");
    // A sprite without geometry still draws its records.
    sprite->setGeometry(nullptr, 0);
    EXPECT_EQ(draws(), (std::vector<int64_t>{2}));
}

TEST_F(SpriteRendererTest, WithoutTextureSetNothingIsDrawnAndWithoutDiffuseNoTextureIsBound) {
    auto sprite = addSprite();
    // A null set and an empty set are different cases. Null skips the sprite altogether, while a
    // set without a diffuse texture still draws its quad and only leaves out the texture command.
    sprite->setTextureSet(nullptr);
    EXPECT_TRUE(draws().empty());
    QorSGraEng::QorTextureSet::SPtr empty(new QorSGraEng::QorTextureSet());
    sprite->setTextureSet(empty.get());
    EXPECT_EQ(draws(), (std::vector<int64_t>{2}));
    EXPECT_TRUE(of(QorGraCmd::kSetCurrentTex).empty());
}

TEST_F(SpriteRendererTest, BrokenSectionsDrawNothingAndStrayIndicesAreLeftOut) {
    struct Case {
        const char* what;
        uint32_t at;  // byte offset of a 32-bit word of the blob
        uint32_t value;
        std::vector<int64_t> draws;
    };
    // The counts include 2 triangles from the intact second sprite. Five indices hold one whole
    // triangle and two strays, giving 1 + 2 = 3. In the second case the index data starts at 28 +
    // 4 * 36 = 172, and an index of 9 among four vertices rejects the whole section, as does
    // vertex data past the end, which leaves 2.
    const Case cases[] = {
        {"two stray indices", 4 + 20, 5, {3}},
        {"an index past the vertices", 28 + 4 * 36, 9, {2}},
        {"vertex data past the blob", 4 + 8, 4000, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& s : sprites) s->unlink();
        sprites.clear();
        auto broken = addSprite();
        addSprite();
        const QorSharedBuffer& good = *broken->geometry;
        // The bytes are copied into a new blob and patched there. The reference good belongs to
        // the geometry that setGeometry replaces, so it must not be used after that call.
        QorSharedBuffer::SPtr blob(new QorSharedBuffer(good.size));
        std::memcpy(blob->data, good.data, good.size);
        for (int i = 0; i < 4; ++i) blob->data[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
        broken->setGeometry(blob, 0);
        // A ragged section keeps its whole triangle and the second sprite joins its batch.
        EXPECT_EQ(draws(), c.draws);
    }
}

// A shader set whose "Diffuse" entry uses its own vertex and pixel shaders.
struct CustomShaders {
    // The first argument is the stage, 0 for vertex and 1 for pixel. The null argument means the
    // shader has no layout and so declares no constants.
    QorSGraEng::QorResSeparateShader::SPtr vertex{new QorSGraEng::QorResSeparateShader(0, nullptr)};
    QorSGraEng::QorResSeparateShader::SPtr pixel{new QorSGraEng::QorResSeparateShader(1, nullptr)};
    QorSceneGraph::QorShaderSet::SPtr set{new QorSceneGraph::QorShaderSet()};
    explicit CustomShaders(uint32_t flags) {
        // The key has to match the fixture's pass name, or the pass would not find this entry.
        set->entries[hashName("Diffuse")] = {vertex, pixel, flags};
    }
    std::string bind() const {
        return "SetCurrentSeparateShader #" + std::to_string(vertex->handle->impl->id);
    }
};

TEST_F(SpriteRendererTest, CustomShadersBindTheirOwnPairAndTheNextBuiltInBatchResendsItsMatrices) {
    CustomShaders custom(0);
    auto a = addSprite();
    a->shaderSet = custom.set;
    addSprite();
    addSprite()->shaderSet = custom.set;
    EXPECT_EQ(draws(), (std::vector<int64_t>{2, 2, 2}));
    std::vector<std::string> order;
    // Keeps only the binds, the view-projection and the draws, each cut after its second word, so
    // that "Draw 2 0 2" becomes "Draw 2" and the matrix values drop out.
    for (const std::string& line : gfx.backEnd().stream()) {
        if (line.rfind("SetCurrentSeparateShader", 0) == 0 || line.rfind("SetViewProjMat", 0) == 0 ||
            line.rfind("Draw", 0) == 0)
            order.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    }
    const std::string vs = custom.bind();
    const std::string ps = "SetCurrentSeparateShader #" + std::to_string(custom.pixel->handle->impl->id);
    const std::string vp = "SetViewProjMat #" + std::to_string(renderer().shader->handle->impl->id);
    // The custom pair replaces the built-in shader, so the built-in batch in the middle has to
    // send its matrices again. The third batch likewise binds both custom shaders anew, although
    // the first used the same pair.
    EXPECT_EQ(order, (std::vector<std::string>{vs, ps, "Draw 2", vp, "Draw 2", vs, ps, "Draw 2"}));
}

// A vertex-stage layout that declares one constant.
QorSharedBuffer::SPtr layoutDeclaring(uint32_t nameHash) {
    // Fifteen little-endian words make 60 bytes. The constants offset is in bytes: 36 / 4 = 9, so
    // the one constant's record starts at word 9 with its name hash, and its other fields stay
    // zero.
    uint32_t words[15] = {};
    words[4] = 1;   // constant count
    words[6] = 36;  // constants offset
    words[9] = nameHash;
    QorSharedBuffer::SPtr blob(new QorSharedBuffer(sizeof words));
    for (uint32_t i = 0; i < 15; ++i)
        for (int b = 0; b < 4; ++b) blob->data[4 * i + b] = static_cast<uint8_t>(words[i] >> (8 * b));
    return blob;
}

TEST_F(SpriteRendererTest, ASpriteWithConstantsSendsThemAloneAndTheNextSpriteDoesNotInheritThem) {
    const uint32_t tint = hashName("TINT");
    CustomShaders custom(0);
    custom.vertex = new QorSGraEng::QorResSeparateShader(0, layoutDeclaring(tint));
    // The entry took its own reference when the set was built, so changing custom.vertex alone
    // would leave the old shader, which declares no constant, in use.
    custom.set->entries[hashName("Diffuse")].vertexShader = custom.vertex;
    auto a = addSprite();
    a->shaderSet = custom.set;
    const float values[4] = {0.5f, 0.25f, 1, 1};
    ASSERT_TRUE(scenes.setObjectConstant(*a, tint, values, 4));
    addSprite()->shaderSet = custom.set;
    addSprite()->shaderSet = custom.set;
    // The first sprite stands alone because of its constants. The other two carry none and share a
    // batch of 4 triangles.
    EXPECT_EQ(draws(), (std::vector<int64_t>{2, 4}));
    const auto uniforms = of(QorGraCmd::kSetUniformData);
    // A single upload for the whole frame: the second batch uses the same shader but sends no
    // constant of its own.
    ASSERT_EQ(uniforms.size(), 1u);
    // Compares only the beginning: the stage, the constant's hash, the four values and a zero
    // after them.
    EXPECT_EQ(uniforms[0].rfind("SetUniformData 0 " + std::to_string(tint) + " 0.5 0.25 1 1 0", 0), 0u);
}

TEST_F(SpriteRendererTest, FullScreenShadersCoverTheScissorRectangleOneQuadEach) {
    CustomShaders custom(QorSceneGraph::QorShaderSet::kFullScreen);
    auto a = addSprite();
    a->shaderSet = custom.set;
    // Set on the first sprite only, which is why the check below looks for the first upload.
    a->color3 = {9, 8, 7, 6};
    addSprite()->shaderSet = custom.set;
    // The display is 1280 by 720; the scissor covers its right half and its upper half.
    const float scissor[4] = {0, 0, 640, 360};
    std::memcpy(pass.scissorRect, scissor, sizeof scissor);
    // Both sprites use the same shader set and equal states, yet each full-screen quad is drawn by
    // itself.
    EXPECT_EQ(draws(), (std::vector<int64_t>{2, 2}));
    const RecordedCmd* write = nullptr;
    for (const RecordedCmd& c : gfx.backEnd().commands())
        if (c.type == QorGraCmd::kWriteVB) {
            // Stops at the first write, because last would return the second sprite's quad.
            write = &c;
            break;
        }
    ASSERT_NE(write, nullptr);
    ASSERT_EQ(write->bytes.size(), 6u * 84);
    // Corners (x0, y0), (x0, y1), (x1, y1), (x0, y0), (x1, y1), (x1, y0); uv with no half texel
    // on the display; color2 the corner's signs, color3 the sprite's.
    const float expected[6][4] = {{0, 0, 0.5f, 0.5f}, {0, 1, 0.5f, 0}, {1, 1, 1, 0},
                                  {0, 0, 0.5f, 0.5f}, {1, 1, 1, 0},    {1, 0, 1, 0.5f}};
    for (uint32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto v = uploadedVertex(*write, i);
        EXPECT_EQ(v[0], expected[i][0]);
        EXPECT_EQ(v[1], expected[i][1]);
        EXPECT_EQ(v[2], 0.0f);
        EXPECT_EQ(v[3], expected[i][2]);
        EXPECT_EQ(v[4], expected[i][3]);
        // color2 tells which edge a corner is on, not the sign of its position: the left edge lies
        // at x = 0 here and still gets -1.
        EXPECT_EQ(v[13], expected[i][0] == 0 ? -1.0f : 1.0f);
        EXPECT_EQ(v[14], expected[i][1] == 0 ? -1.0f : 1.0f);
        EXPECT_EQ(std::vector<float>(v.begin() + 17, v.end()), (std::vector<float>{9, 8, 7, 6}));
    }
}

TEST_F(SpriteRendererTest, AFullScreenQuadOfTheBuiltInShaderUsesTheIdentityViewProjection) {
    QorSceneGraph::QorShaderSet::SPtr fullScreen(new QorSceneGraph::QorShaderSet());
    // Null shaders keep the built-in pair, so the entry changes nothing except the full-screen
    // flag.
    fullScreen->entries[hashName("Diffuse")] = {nullptr, nullptr, QorSceneGraph::QorShaderSet::kFullScreen};
    addSprite()->shaderSet = fullScreen;
    // The next sprite shares every state but the full-screen flag: it must not join that batch.
    addSprite();
    // A scale of 2 makes the pass's projection differ from identity, so the two batches' matrices
    // can be told apart.
    pass.projection = QorMatrix::scaling({2, 2, 1});
    pass.projectionDirty = 1;
    EXPECT_EQ(draws(), (std::vector<int64_t>{2, 2}));
    const auto matrices = of(QorGraCmd::kSetViewProjMat);
    ASSERT_EQ(matrices.size(), 2u);
    const std::string identity = " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    const std::string prefix = "SetViewProjMat #" + std::to_string(renderer().shader->handle->impl->id);
    // Full-screen corners are already in clip space, so both matrices must be identity. The next
    // batch has to send the pass's own projection again, or its sprite would be drawn unscaled.
    EXPECT_EQ(matrices[0], prefix + identity + identity);
    EXPECT_EQ(matrices[1], prefix + identity + " 2 0 0 0 0 2 0 0 0 0 1 0 0 0 0 1");
}

TEST_F(SpriteRendererTest, FullScreenQuadsIntoATargetAddHalfATexel) {
    CustomShaders custom(QorSceneGraph::QorShaderSet::kFullScreen);
    addSprite()->shaderSet = custom.set;
    QorSGraEng::QorResRTarget::SPtr target(new QorSGraEng::QorResRTarget());
    target->width = 128;
    target->height = 64;
    pass.renderTarget = target;
    // Left, bottom, width and height measured from the target's centre, so this covers all of the
    // 128 by 64 target.
    const float scissor[4] = {-64, -32, 128, 64};
    std::memcpy(pass.scissorRect, scissor, sizeof scissor);
    EXPECT_EQ(draws(), (std::vector<int64_t>{2}));
    const RecordedCmd* write = gfx.backEnd().last(QorGraCmd::kWriteVB);
    ASSERT_NE(write, nullptr);
    const auto v = uploadedVertex(*write, 0);
    // The bottom-left corner is (-1, -1) with uv (0, 1), plus half a texel in each direction: 0.5
    // / 128 and 0.5 / 64. The offset comes from the target's size and applies only when the pass
    // has a render target.
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 5),
              (std::vector<float>{-1, -1, 0, 0.5f / 128, 1.0f + 0.5f / 64}));
}

} // namespace
