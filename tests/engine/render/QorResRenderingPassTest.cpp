/*
 * Checks how stored pass settings become a pass list and which commands drawing that list records.
 * Settings are given to a QorResRenderingPass, and createPassList resolves their target names
 * against pooled render targets and places the list, with a sprite where one is asked for, in an
 * outer graph. The frame test then draws nested lists through the scene graph engine and reads the
 * order of commands back from the recorder. Targets must therefore exist under their names before
 * a list is created.
 */
#include "engine/render/QorResRenderingPass.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/render/QorTextureSet.h"
#include "engine/storage/QorSResPool.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using Eng = QorSGraEng;
using SG = QorSceneGraph;

namespace {

// A null target name gives targetName 0, which stands for the display. The remaining fields keep
// their defaults.
SG::PassSettings settings(const char* name, const char* target, uint32_t flags) {
    SG::PassSettings s;
    s.passName = hashName(name);
    s.targetName = target != nullptr ? hashName(target) : 0;
    s.flags = flags;
    return s;
}

// The new name is what makes the target findable: the tests never hand the pointer to the pass
// resource. The caller must hold the returned pointer while lists are created. The texture's own
// size is not set here.
Eng::QorResRTarget::SPtr pooledTarget(const char* name, uint32_t w, uint32_t h) {
    Eng::QorResRTarget::SPtr t(new Eng::QorResRTarget());
    t->rename(name);
    t->width = w;
    t->height = h;
    return t;
}

// Four settings go in and three passes come out. "Lost" names a target that was not created, so it
// is dropped, while a pass with no target name is kept for the display.
TEST(QorResRenderingPass, PassListKeepsPassesWithTargetsAndSetsScissorAndProjection) {
    RecordingGraphics gfx;
    Eng::QorResRTarget::SPtr target = pooledTarget("RTargetGlow", 320, 180);
    SG::QorResRenderingPass::SPtr res(new SG::QorResRenderingPass("test.pass"));
    SG::PassSettings given = settings("Diffuse", nullptr, 0x80);
    const float rect[4] = {-10, -20, 30, 40};
    std::memcpy(given.scissorRect, rect, sizeof rect);
    res->setPasses({settings("Diffuse", nullptr, 0), settings("Lost", "RTargetMissing", 3),
                    settings("Glow", "RTargetGlow", 1), given});
    SG::SPtr graph(new SG());
    SG::SPtr outerHold(new SG());
    SG& outer = *outerHold;
    SG::QorSOPassList::SPtr list = res->createPassList(nullptr, &outer, graph.get());
    ASSERT_EQ(list->passList.size(), 3u);
    EXPECT_EQ(list->graph.get(), graph.get());
    EXPECT_EQ(list->renderingPass.get(), res.get());
    EXPECT_EQ(outer.head(0)->next, list.get());
    // Both passes named "Diffuse" are drawn; the map names the later one.
    EXPECT_EQ(list->findPass(hashName("Diffuse")), list->passList.back().get());
    EXPECT_EQ(list->findPass(hashName("Lost")), nullptr);

    // The list keeps the order of the settings with "Lost" taken out: display, glow, then the one
    // with its own scissor.
    auto it = list->passList.begin();
    const SG::QorPassContext& display = **it++;
    const SG::QorPassContext& glow = **it++;
    const SG::QorPassContext& scissored = **it;
    EXPECT_THAT(display.scissorRect, testing::ElementsAre(0, 0, 256, 256));
    EXPECT_TRUE(display.projection.isIdentity());
    // Without a given rectangle, a target pass gets one centred on the origin: for 320 by 180 it
    // starts at -160, -90 and has the full size.
    EXPECT_THAT(glow.scissorRect, testing::ElementsAre(-160, -90, 320, 180));
    EXPECT_THAT(scissored.scissorRect, testing::ElementsAreArray(rect));
    EXPECT_EQ(glow.renderTarget.get(), target.get());
    ASSERT_EQ(glow.projectionDirty, 1);
    // The view's corner at depth 0 lands on the corner of the picture, half a pixel over.
    QorVec3 corner = glow.projection.transformCoord(QorVec3(160, 90, 0));
    EXPECT_NEAR(corner.x, 1.0f - 0.5f / 320, 1e-4);
    EXPECT_NEAR(corner.y, 1.0f + 0.5f / 180, 1e-4);
    // Depth runs from 0 at z = -600 to 1 at z = 1200.
    EXPECT_NEAR(glow.projection.transformCoord(QorVec3(0, 0, -600)).z, 0.0f, 1e-5);
    EXPECT_NEAR(glow.projection.transformCoord(QorVec3(0, 0, 1200)).z, 1.0f, 1e-5);
}

TEST(QorResRenderingPass, ACompositionSpriteShowsTheTargetInTheOuterGraphAfterTheList) {
    RecordingGraphics gfx;
    Eng::QorResRTarget::SPtr target = pooledTarget("RTargetGlow", 64, 32);
    // The helper sets the target's size but not its texture's, so the texture gets the same 64 by
    // 32 here.
    target->texture->width = 64;
    target->texture->height = 32;
    SG::PassSettings glow = settings("Glow", "RTargetGlow", 0x11);
    glow.spriteBlendMode = 3;
    glow.spriteScale[0] = glow.spriteScale[1] = 2.0f;
    glow.spriteTranslate[0] = 5.0f;
    glow.spriteTranslate[1] = 6.0f;
    SG::QorResRenderingPass::SPtr res(new SG::QorResRenderingPass("test.pass"));
    res->setPasses({glow});
    SG::SPtr graph(new SG()), outer(new SG());
    QorObjParams owner;

    SG::QorSOPassList::SPtr list = res->createPassList(&owner, outer.get(), graph.get());
    ASSERT_EQ(list->passList.size(), 1u);
    auto* sprite = dynamic_cast<QorSOSprite*>(list->passList.front()->passSprite.get());
    ASSERT_NE(sprite, nullptr);
    // A layer draws from the object inserted longest ago: the list, then the sprite.
    EXPECT_EQ(outer->head(0)->prev, list.get());
    EXPECT_EQ(list->prev, sprite);
    EXPECT_EQ(sprite->parent, &owner);
    EXPECT_EQ(sprite->blendMode, 3u);
    EXPECT_EQ(sprite->textureSet.get(), target->getTextureSet().get());
    EXPECT_EQ(target->getTextureSet()->diffuse().get(), target->texture.get());
    // One white quad the size of the target, scaled before it is moved.
    QorSOSprite::QorSectionView view;
    ASSERT_TRUE(QorSOSprite::readSection(sprite->geometry.get(), sprite->section, view));
    EXPECT_EQ(view.vertexCount, 4u);
    // Scale comes before translation: 32 * 2 + 5 = 69 and 16 * 2 + 6 = 38. The other order would
    // give 74 and 44.
    QorVec3 corner = sprite->localMatrix.transformCoord(QorVec3(32, 16, 0));
    EXPECT_FLOAT_EQ(corner.x, 69.0f);
    EXPECT_FLOAT_EQ(corner.y, 38.0f);

    // Without an outer graph there is nothing to show the target in.
    SG::QorSOPassList::SPtr alone = res->createPassList(&owner, nullptr, graph.get());
    EXPECT_FALSE(alone->passList.front()->passSprite);
}

TEST(QorResRenderingPass, StoredRecordsReadFieldByFieldAndShortStridesKeepDefaults) {
    SG::PassSettings s = settings("Glow", "RTargetGlow", 0x97);
    // 300 does not fit in a byte and wraps to 300 - 256 = 44, the value expected after reading
    // back.
    s.clearStencil = static_cast<uint8_t>(300);
    s.spriteTranslate[2] = 9.0f;
    // Two records lie back to back, so the checks on passes[1] also prove that the reader advances
    // by the stride.
    uint8_t stored[2][SG::PassSettings::kStoredSize];
    s.write(stored[0]);
    s.write(stored[1]);
    SG::QorResRenderingPass res("");
    res.setPasses(&stored[0][0], sizeof stored, SG::PassSettings::kStoredSize, 2);
    ASSERT_EQ(res.passes.size(), 2u);
    EXPECT_EQ(res.passes[1].flags, 0x97u);
    EXPECT_EQ(res.passes[1].clearStencil, 44);
    EXPECT_FLOAT_EQ(res.passes[1].spriteTranslate[2], 9.0f);
    // A stride of 48 bytes stops before the flags; a count beyond the bytes leaves defaults.
    res.setPasses(&stored[0][0], sizeof stored, 48, 5);
    ASSERT_EQ(res.passes.size(), 5u);
    EXPECT_EQ(res.passes[0].flags, 0u);
    EXPECT_EQ(res.passes[0].targetName, hashName("RTargetGlow"));
    EXPECT_EQ(res.passes[4].passName, 0u);
    EXPECT_EQ(parseBlendMode("Screen"), 0u);
    EXPECT_EQ(parseBlendMode("Keep"), 10u);
    // A null name is accepted and gives the same 0 as "Screen".
    EXPECT_EQ(parseBlendMode(nullptr), 0u);
}

// A shader layout blob with the given constants and one sampler list.
QorSharedBuffer::SPtr layoutWith(const std::vector<uint32_t>& names) {
    const uint32_t size = 36 + 24 * static_cast<uint32_t>(names.size());
    QorSharedBuffer::SPtr blob(new QorSharedBuffer(size));
    // Only some words are written below, so the buffer is zeroed first to give the others a known
    // value.
    std::memset(blob->data, 0, size);
    auto put = [&](uint32_t at, uint32_t w) {
        for (int i = 0; i < 4; ++i) blob->data[at + i] = static_cast<uint8_t>(w >> (8 * i));
    };
    put(12, 64 * static_cast<uint32_t>(names.size()));
    put(16, static_cast<uint32_t>(names.size()));
    put(20, 36);
    put(24, 36);
    for (size_t i = 0; i < names.size(); ++i) put(36 + 24 * static_cast<uint32_t>(i), names[i]);
    return blob;
}

// Draws kind-5 objects with the shaders the pass hands over.
class ShaderRenderer : public SG::QorSORenderer {
public:
    ShaderRenderer() : QorSORenderer(5) {}
    void drawObject(SG::QorPassContext* pass, SG::QorSO& o) override {
        // The shader comes from the pass, so an object whose shader set has no entry for the
        // current pass binds nothing and sends no constants.
        if (pass->vertexShader) QorSSceneGraphEng::instance()->bindShaders(pass, &o, nullptr);
    }
};

// Draws one object on the display and one in a render target within a single frame, using the same
// shader, so differences in the constants come from the pass or the object.
TEST(QorSSceneGraphEng, FrameDrawClearsThroughTheDefaultPassAndSendsStandardConstants) {
    RecordingGraphics gfx;
    QorSSceneGraphEng engine;
    engine.setup();
    engine.registerRenderer(new ShaderRenderer());
    ASSERT_TRUE(engine.defaultPass);
    EXPECT_EQ(gfx.pool().find("RenderingPassQorDefault"), engine.defaultPass.get());
    ASSERT_TRUE(engine.defaultShaderSet);

    const uint32_t custom = hashName("CUSTOM");
    // The layout names four standard constants, one that a single object supplies and one that
    // nothing supplies.
    Eng::QorResSeparateShader::SPtr vs(new Eng::QorResSeparateShader(Eng::kVertexStage,
        layoutWith({QorSSceneGraphEng::viewProjMatrixHash(), QorSSceneGraphEng::invViewMatrixHash(),
                    QorSSceneGraphEng::viewSizeHash(), QorSSceneGraphEng::timerHash(), custom, hashName("ABSENT")})));
    SG::QorShaderSet::SPtr set(new SG::QorShaderSet());
    // Entries are keyed by pass name: "Diffuse" serves the default pass on the display and "Glow"
    // the nested one.
    set->entries[hashName("Diffuse")].vertexShader = vs;
    set->entries[hashName("Glow")].vertexShader = vs;

    // The view's graph holds an object drawn to the display and a nested pass list that draws
    // another graph into a render target.
    Eng::QorResRTarget::SPtr target = pooledTarget("RTargetGlow", 128, 64);
    SG::SPtr viewHold(new SG());
    SG::SPtr glowHold(new SG());
    SG& viewGraph = *viewHold;
    SG& glowGraph = *glowHold;
    SG::QorSOPassList::SPtr root = engine.defaultPass->createPassList(nullptr, nullptr, &viewGraph);
    SG::QorResRenderingPass::SPtr glowPass(new SG::QorResRenderingPass("glow.pass"));
    glowPass->setPasses({settings("Glow", "RTargetGlow", 0x1)});
    // The nested list is an object of the view's graph, so drawing the root reaches it, and
    // through it the second graph.
    SG::QorSOPassList::SPtr nested = glowPass->createPassList(nullptr, &viewGraph, &glowGraph);
    SG::QorSO::SPtr onDisplay(new SG::QorSO(5));
    SG::QorSO::SPtr inTarget(new SG::QorSO(5));
    onDisplay->shaderSet = set;
    inTarget->shaderSet = set;
    const float value[3] = {7, 8, 9};
    engine.setObjectConstant(*inTarget, custom, value, 3);
    // The nested list goes into layer 0 and this object into layer 1, so the target is drawn
    // first. The expectations on sizes[0] and sizes[1] depend on that order.
    viewGraph.moveToLayer(onDisplay.get(), 1);
    glowGraph.moveToLayer(inTarget.get(), 0);

    gfx.begin();
    engine.draw(root.get());
    gfx.submit();
    const std::string targetId = "#" + std::to_string(target->serial);
    std::vector<std::string> brackets;
    std::vector<const RecordedCmd*> sizes;
    std::vector<const RecordedCmd*> customs;
    // The saved pointers refer to the recorder's own commands, so nothing more may be recorded
    // until they have been read.
    for (const RecordedCmd& c : gfx.backEnd().commands()) {
        if (c.depth != 0) continue;
        if (c.type == 31 || c.type == 28 || c.type == 3 || c.type == 32) brackets.push_back(c.text);
        // In a type 44 command, word 1 is the constant's name hash and word 2 its size in bytes;
        // the values are in floats.
        if (c.type == 44 && c.words.at(1) == QorSSceneGraphEng::viewSizeHash()) sizes.push_back(&c);
        if (c.type == 44 && c.words.at(1) == custom) customs.push_back(&c);
    }
    // The "Diffuse" pass on the display clears colour and depth; the nested pass goes into its
    // target and then gives the display back to the enclosing pass.
    ASSERT_GE(brackets.size(), 9u);
    EXPECT_EQ(brackets[0], "SetCurrentDisplay 0");
    EXPECT_EQ(brackets[1], "SetCurrentRTarget null");
    EXPECT_THAT(brackets[2], testing::StartsWith("Clear"));
    // The last number is the mask of what is cleared: 3 for colour and depth here, 1 for the
    // nested pass, matching its flags.
    EXPECT_THAT(brackets[2], testing::EndsWith(" 3"));
    EXPECT_EQ(brackets[4], "SetCurrentRTarget " + targetId);
    EXPECT_THAT(brackets[5], testing::EndsWith(" 1"));
    EXPECT_EQ(brackets[6], "TransferBuffer");
    EXPECT_EQ(brackets[8], "SetCurrentRTarget null");
    EXPECT_EQ(brackets.back(), "TransferBuffer");

    // VIEW_SIZE: the target's size inside the target, the display's size on the display.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_THAT(std::vector<float>(sizes[0]->floats.begin(), sizes[0]->floats.begin() + 4),
                testing::ElementsAre(128, 64, 128, 64));
    // The first pair is the display's size; the second matches the 256 by 256 default scissor of a
    // display pass, as seen in the pass list test.
    EXPECT_THAT(std::vector<float>(sizes[1]->floats.begin(), sizes[1]->floats.begin() + 4),
                testing::ElementsAre(1280, 720, 256, 256));
    // Every standard constant is sent for both objects; the object's own constant only where it
    // has one, and a name nobody has is skipped.
    size_t standard = 0;
    for (const RecordedCmd& c : gfx.backEnd().commands()) {
        if (c.type != 44) continue;
        const uint32_t name = static_cast<uint32_t>(c.words.at(1));
        EXPECT_NE(name, hashName("ABSENT"));
        if (name == QorSSceneGraphEng::viewProjMatrixHash() || name == QorSSceneGraphEng::invViewMatrixHash()) {
            EXPECT_EQ(c.words.at(2), 64);
            ++standard;
        }
        if (name == QorSSceneGraphEng::timerHash()) {
            EXPECT_EQ(c.words.at(2), 16);
            ++standard;
        }
    }
    // Three counted names, two matrices and the timer, for two objects make 6. VIEW_SIZE was
    // checked separately above.
    EXPECT_EQ(standard, 6u);
    ASSERT_EQ(customs.size(), 1u);
    // Three floats take 12 bytes, so the object's constant is sent at its own length and not
    // padded to four floats.
    EXPECT_EQ(customs[0]->words.at(2), 12);
    EXPECT_THAT(std::vector<float>(customs[0]->floats.begin(), customs[0]->floats.begin() + 3),
                testing::ElementsAre(7, 8, 9));
}

} // namespace

namespace {

// Calls clear twice on one pass, first with no clear bits and then with the stencil bit. The exact
// count of five commands shows that the first call recorded no clear.
TEST(QorResRenderingPass, APassWithAScissorAndNoClearBitsRecordsNoClear) {
    RecordingGraphics gfx;
    SG::QorPassContext pass;
    pass.flags = SG::PassSettings::kScissorGiven;
    pass.scissorRect[0] = -5;
    gfx.begin();
    pass.begin();
    pass.clear();
    pass.flags |= SG::PassSettings::kClearStencil;
    pass.clearStencil = static_cast<uint8_t>(300);
    pass.clear();
    gfx.submit();
    const std::vector<std::string> stream = gfx.backEnd().stream();
    ASSERT_EQ(stream.size(), 5u);
    EXPECT_EQ(stream[0], "SetCurrentDisplay 0");
    EXPECT_EQ(stream[1], "SetCurrentRTarget null");
    EXPECT_THAT(stream[2], testing::StartsWith("SetCissorRect -5"));
    EXPECT_EQ(stream[3], "SetRenderState 1 0");
    // The ending gives the wrapped stencil value, 300 - 256 = 44, followed by the mask 4 for
    // stencil alone.
    EXPECT_THAT(stream[4], testing::EndsWith(" 44 4"));
}

} // namespace
