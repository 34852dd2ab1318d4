/*
 * Compiles shaders through recorded commands against a recording back end and checks the state
 * left in the source and shader objects. A test first scripts the back end's answer, then records
 * a compile command and submits the list; the command runs during the submit, so results are read
 * only after it. Further commands issued while one is executing appear in the recording at a
 * greater depth, which is how the tests tell nested work from what they recorded themselves.
 */
#include "engine/render/QorResShaderSource.h"

#include "engine/render/QorGraCmd.h"
#include "engine/storage/QorSResPool.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::ElementsAre;
using Eng = QorSGraEng;

namespace {

// Members are destroyed in reverse order, so the source and its shader go while the graphics
// engine still exists.
struct ShaderFixture : testing::Test {
    // Compiles one source through a one-command list.
    void compile(const Eng::QorResShaderSource::SPtr& source) {
        gfx.begin();
        gfx.engine().record<Eng::CmdCompileShader>(source);
        gfx.submit();
    }
    RecordingGraphics gfx;
    // The last argument is the stage: 1 is the pixel stage and 0 the vertex stage, as the checks
    // on the created handles show.
    Eng::QorResShaderSource::SPtr source{new Eng::QorResShaderSource("float4 main() : COLOR { return 1; }", "ps_3_0", 1)};
};

} // namespace

TEST_F(ShaderFixture, NewSourceIsNeitherDoneNorFailed) {
    EXPECT_EQ(source->done, 0);
    EXPECT_EQ(source->failed, 0);
    EXPECT_STREQ(source->messages.getCStr(), "");
    EXPECT_FALSE(source->separateShader);
    EXPECT_FALSE(source->code);
    EXPECT_STREQ(source->profile.getCStr(), "ps_3_0");
}

TEST_F(ShaderFixture, SuccessfulCompilationKeepsCodeAndShaderAndDropsWarnings) {
    // The scripted text comes with a successful result, so messages must stay empty: text is kept
    // only when something failed.
    gfx.backEnd().succeedCompilation("warning X3206: implicit truncation");
    compile(source);
    EXPECT_EQ(source->done, 1);
    EXPECT_EQ(source->failed, 0);
    EXPECT_STREQ(source->messages.getCStr(), "");
    ASSERT_TRUE(source->code);
    // The recording back end returns the source text itself as the compiled code, without a
    // closing zero. That makes both the code and the bytes passed to shader creation easy to
    // compare.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(source->code->data), source->code->size),
              source->source.getCStr());
    ASSERT_TRUE(source->separateShader);
    EXPECT_EQ(source->separateShader->handle->impl->stage, 1u);
    const RecordedCmd* create = gfx.backEnd().last(QorGraCmd::kCreateSeparateShader);
    ASSERT_NE(create, nullptr);
    // Depth 1 means the create command ran inside the compile command; the test recorded only the
    // latter.
    EXPECT_EQ(create->depth, 1u);
    EXPECT_EQ(create->bytes.size(), std::string(source->source.getCStr()).size());
}

TEST_F(ShaderFixture, FailedCompilationKeepsTheMessagesAndAShaderWithoutCode) {
    gfx.backEnd().failCompilation("error X3000: syntax error");
    compile(source);
    EXPECT_EQ(source->done, 1);
    EXPECT_EQ(source->failed, 1);
    EXPECT_STREQ(source->messages.getCStr(), "error X3000: syntax error");
    // The shader object exists even after a failure, but no create command was issued for it. A
    // non-null separateShader therefore doesn't mean the shader can be used; failed has to be
    // checked.
    EXPECT_TRUE(source->separateShader);
    EXPECT_FALSE(source->code);
    EXPECT_EQ(gfx.backEnd().last(QorGraCmd::kCreateSeparateShader), nullptr);

    // A compiler that gives no text leaves the earlier messages in place.
    gfx.backEnd().failCompilation("");
    compile(source);
    EXPECT_STREQ(source->messages.getCStr(), "error X3000: syntax error");
    // A source that is already done is compiled again when asked; done is a result and doesn't
    // block another run.
    EXPECT_EQ(gfx.backEnd().compilations(), 2u);
}

TEST_F(ShaderFixture, FailedShaderCreationMarksTheSourceFailed) {
    // Here compilation itself succeeds and the next step fails. The same failed flag and messages
    // report both kinds of failure, and the code that was compiled stays.
    gfx.backEnd().failShaderCreation("invalid code");
    compile(source);
    EXPECT_EQ(source->done, 1);
    EXPECT_EQ(source->failed, 1);
    EXPECT_STREQ(source->messages.getCStr(), "invalid code");
    EXPECT_TRUE(source->code);
}

TEST_F(ShaderFixture, CompilingAgainReplacesTheSeparateShader) {
    compile(source);
    // Only the serial is copied. Holding a reference to the first shader would keep it alive, and
    // its delete command wouldn't appear.
    const uint32_t first = source->separateShader->serial;
    const std::string firstId = "#" + std::to_string(first);
    compile(source);
    EXPECT_NE(source->separateShader->serial, first);
    // The replaced shader recorded its delete into the list that was executing.
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kDeleteSeparateShader),
              std::vector<std::string>{"DeleteSeparateShader " + firstId});
}

// One create command compiles two texts, and each part must end up in its own stage. The vertex
// elements belong to the vertex part alone.
TEST(QorCreateShader, BothStagesAreCompiledIntoTheShaderHandle) {
    RecordingGraphics gfx;
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    std::vector<QorVertexElement> elements(1);
    elements[0] = QorVertexElement(QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position");
    gfx.begin();
    gfx.engine().record<Eng::CmdCreateShader>(*shader, "vertex text", "vs_3_0", "pixel text", "ps_3_0", nullptr, 0u,
                                              nullptr, 0u, elements);
    gfx.submit();
    const Eng::QorHandleShader::QorImpl& part = *shader->handle->impl;
    ASSERT_TRUE(part.vertex);
    ASSERT_TRUE(part.pixel);
    EXPECT_EQ(part.vertex->handle->impl->stage, 0u);
    EXPECT_EQ(part.pixel->handle->impl->stage, 1u);
    ASSERT_EQ(part.vertex->handle->impl->elements.size(), 1u);
    EXPECT_STREQ(part.vertex->handle->impl->elements[0].label.getCStr(), "position");
    EXPECT_TRUE(part.pixel->handle->impl->elements.empty());
    // The two sources went with the handler; the two separate shaders remain.
    EXPECT_EQ(gfx.pool().resourceCount(), 3u);
    const auto& commands = gfx.backEnd().commands();
    // The create command itself comes first, followed by a compile and a separate create for each
    // stage: 1 + 2 * 2 = 5. The first compile is therefore at index 1.
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ(commands[1].text.substr(0, 13), "CompileShader");
    EXPECT_EQ(commands[1].depth, 1u);
    EXPECT_EQ(commands[1].strings[0], "vertex text");

    // Making it current binds the fixed vertex block and no pixel constants (neither has a layout).
    gfx.begin();
    gfx.engine().record<Eng::CmdSetCurrentShader>(shader->handle);
    gfx.submit();
    // The vertex stage has its fixed block staged even without a layout, while the pixel stage
    // stages 0 bytes.
    EXPECT_EQ(gfx.engine().getStagedSize(Eng::kVertexStage), Eng::kFixedBlockSize);
    EXPECT_EQ(gfx.engine().getStagedSize(Eng::kPixelStage), 0u);
}
