/*
 * Drives the command list from both ends: typed records are built in a list's own memory, walked
 * by offset, then executed by a back end that writes each command down as a line of text. The
 * tests lean on that text for order and field values, and on shared counts for ownership, since a
 * record holds references that must go exactly once whether it is executed or discarded. A
 * fixture's begin() opens a list, record() builds in place or push() copies a finished record, and
 * submit() runs the list, so expectations placed before submit() concern recording alone.
 */
#include "engine/render/QorGraCmd.h"

#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using Eng = QorSGraEng;

namespace {

// Two capacities one byte apart pin down the boundary: three draws that end exactly at the
// capacity do not fit, while one spare byte lets the third in.
struct PushCase {
    const char* name;
    uint32_t capacityExtra;  // bytes beyond three draw records
    bool thirdDrawFits;
};

class PushRule : public testing::TestWithParam<PushCase> {};

} // namespace

// A record must end strictly below the capacity. Refusal shows as a false result, and the refused
// record leaves no trace in the executed stream.
TEST_P(PushRule, RecordReachingTheCapacityIsDroppedAndSmallerOnesStillFit) {
    RecordingGraphics gfx;
    const uint32_t drawSize = QorGraCmd::recordSize<Eng::CmdDraw>();
    const uint32_t sceneSize = QorGraCmd::recordSize<Eng::CmdBeginScene>();
    // The premise of the test: only a scene record smaller than a draw can go into the gap that
    // refused the third draw.
    ASSERT_LT(sceneSize, drawSize);
    // Set before begin(), so that the list opened there already has this limit.
    gfx.engine().getHandOver().capacity = 3 * drawSize + GetParam().capacityExtra;
    gfx.begin();
    EXPECT_TRUE(gfx.engine().record<Eng::CmdDraw>(2u, 0u, 1u));
    EXPECT_TRUE(gfx.engine().record<Eng::CmdDraw>(2u, 0u, 2u));
    EXPECT_EQ(gfx.engine().record<Eng::CmdDraw>(2u, 0u, 3u), GetParam().thirdDrawFits);
    // After a dropped record a smaller one of the same list still goes in when it fits.
    const bool sceneFits = gfx.engine().push(Eng::CmdEndScene());
    // With no extra byte, two draws leave one draw's worth of room and the smaller record goes in.
    // With one extra byte, three draws leave a single byte and it is refused, so the two results
    // are opposites.
    EXPECT_EQ(sceneFits, !GetParam().thirdDrawFits);
    gfx.submit();
    if (GetParam().thirdDrawFits) {
        EXPECT_THAT(gfx.backEnd().stream(), ElementsAre("Draw 2 0 1", "Draw 2 0 2", "Draw 2 0 3"));
    } else {
        EXPECT_THAT(gfx.backEnd().stream(), ElementsAre("Draw 2 0 1", "Draw 2 0 2", "EndScene"));
    }
}

INSTANTIATE_TEST_SUITE_P(QorCmdBuffer, PushRule,
                         testing::Values(PushCase{"ExactlyAtCapacity", 0, false}, PushCase{"OneByteLess", 1, true}),
                         [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// Follows strings, a vertex layout and shared references from recording to execution, checking the
// list's layout while the records are still alive.
TEST(QorCmdBuffer, RecordsWithStringsAndReferencesLiveInPlaceAndDieOnce) {
    RecordingGraphics gfx;
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    // Each byte holds its own index, so a range at offset 4 with length 8 must arrive as 4 to 11
    // and a wrong offset shows at once.
    QorSharedBuffer::SPtr pixels(new QorSharedBuffer(16));
    for (uint8_t i = 0; i < 16; ++i) pixels->data[i] = i;
    // Texts longer than any in-object storage, so that they own heap memory.
    const std::string vertexText(200, 'v');
    const std::string pixelText(300, 'p');
    std::vector<QorVertexElement> elements(2);
    elements[0] = QorVertexElement(QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, std::string(64, 'x').c_str());
    elements[1] = QorVertexElement(QorVertexElement::kUByte4, QorVertexElement::kColor, 0, "color");

    gfx.begin();
    // Kept for the whole test: the list is still read after submit() to see how far execution
    // went.
    QorGraCmd::QorCmdBuffer* list = gfx.engine().getRecordingList();
    ASSERT_TRUE(gfx.engine().record<Eng::CmdBeginScene>());
    ASSERT_TRUE(gfx.engine().record<Eng::CmdCreateShader>(*shader, vertexText.c_str(), "vs_3_0", pixelText.c_str(),
                                                          "ps_3_0", nullptr, 0u, nullptr, 0u, elements));
    // The one record here that is pushed, that is copied from a temporary, where the others are
    // constructed directly in the list.
    ASSERT_TRUE(gfx.engine().push(Eng::CmdWriteTex(*texture, QorSharedBufferRange(pixels, 4, 8), 5, 0, 0, 8, 1)));
    ASSERT_TRUE(gfx.engine().record<Eng::CmdFlip>());

    // Every record starts aligned for its own type and at the end of the one before it.
    uint32_t offset = 0;
    std::vector<uint32_t> types;
    while (offset < list->used) {
        QorGraCmd::Cmd* cmd = list->recordAt(offset);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(cmd) % QorGraCmd::kRecordAlign, 0u);
        types.push_back(cmd->type);
        // The stored size leads to the next record, so the loop ends at the used mark only if the
        // sizes add up with no gap.
        offset += cmd->size;
    }
    EXPECT_THAT(types, ElementsAre(QorGraCmd::kBeginScene, QorGraCmd::kCreateShader, QorGraCmd::kWriteTex,
                                   QorGraCmd::kFlip));
    // The pushed copy took its own references; the temporary it was copied from let go of its own.
    EXPECT_EQ(shader->handle->sharedCount(), 2);
    // Two references each: the one the test can reach and the one in the record.
    EXPECT_EQ(texture->handle->sharedCount(), 2);
    EXPECT_EQ(pixels->sharedCount(), 2);

    gfx.submit();
    const RecordedCmd* create = gfx.backEnd().last(QorGraCmd::kCreateShader);
    ASSERT_NE(create, nullptr);
    EXPECT_THAT(create->strings, ElementsAre(vertexText, "vs_3_0", pixelText, "ps_3_0", std::string(64, 'x'), "color"));
    EXPECT_THAT(create->text, testing::EndsWith("{2:0:0,4:5:0}"));
    const RecordedCmd* write = gfx.backEnd().last(QorGraCmd::kWriteTex);
    ASSERT_NE(write, nullptr);
    EXPECT_THAT(write->bytes, ElementsAre(4, 5, 6, 7, 8, 9, 10, 11));
    // Executed records dropped their references exactly once.
    EXPECT_EQ(shader->handle->sharedCount(), 1);
    EXPECT_EQ(texture->handle->sharedCount(), 1);
    EXPECT_EQ(pixels->sharedCount(), 1);
    // Execution consumed the list up to its end, with no record left over.
    EXPECT_EQ(list->readPos, list->used);
}

// Opening a new list without submitting the old one discards its records unexecuted. Their
// destructors must still run, or the texture's handle would stay at two references for good.
TEST(QorCmdBuffer, ListReplacedBeforeItsHandOverStillDropsItsReferences) {
    RecordingGraphics gfx;
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    gfx.begin();
    ASSERT_TRUE(gfx.engine().record<Eng::CmdSetCurrentTex>(texture->handle, 0u));
    EXPECT_EQ(texture->handle->sharedCount(), 2);
    gfx.begin();
    EXPECT_EQ(texture->handle->sharedCount(), 1);
}

TEST(QorCmdBuffer, ExecutedRecordsReleaseWhatOnlyTheyHeld) {
    RecordingGraphics gfx;
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    // Read now, because the texture pointer is empty by the time the expected text is built.
    const uint32_t id = texture->serial;
    // A weak pointer watches the handle without keeping it alive, so the record alone decides how
    // long it lives.
    QorTWeakPointer<Eng::QorHandleTexture> handle(texture->handle);
    gfx.begin();
    ASSERT_TRUE(gfx.engine().record<Eng::CmdSetCurrentTex>(texture->handle, 0u));
    texture.reset();  // the resource goes; its delete follows the command that still names it
    EXPECT_TRUE(handle);
    gfx.submit();
    const std::string tex = "#" + std::to_string(id);
    EXPECT_THAT(gfx.backEnd().stream(), ElementsAre("SetCurrentTex " + tex + " 0", "DeleteTex " + tex));
    EXPECT_FALSE(handle);
}

// Blocks are reused only after their list is destroyed. Two live lists sharing bytes would
// overwrite each other's records.
TEST(QorCmdBuffer, APoolHandsAFinishedListsBytesToTheNextAndNeverToTwoLiveLists) {
    constexpr uint32_t kCapacity = 4096;
    auto pool = std::make_shared<QorGraCmd::QorCmdBlockPool>(kCapacity);
    std::vector<std::unique_ptr<QorGraCmd::QorCmdBuffer>> live;
    for (int i = 0; i < 5; ++i) live.push_back(std::make_unique<QorGraCmd::QorCmdBuffer>(kCapacity, pool));
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) EXPECT_NE(live[i]->data, live[j]->data);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(live[0]->data) % QorGraCmd::kRecordAlign, 0u);

    // Kept as an address to compare with, never read through, since its list is destroyed on the
    // next line.
    const uint8_t* finished = live.back()->data;
    live.pop_back();
    QorGraCmd::QorCmdBuffer next(kCapacity, pool);
    EXPECT_EQ(next.data, finished);
    EXPECT_EQ(next.used, 0u);
    // A list of another capacity does not take the pool's blocks.
    QorGraCmd::QorCmdBuffer other(kCapacity * 2, pool);
    EXPECT_EQ(other.size, kCapacity * 2);
    live.clear();  // more than the pool keeps: the rest are freed (the leak check holds it)
}

// Some records write sizes into their resource as they are recorded, so the caller can use them
// before the back end runs. The stream then shows that each argument reached its own field.
TEST(QorCmdRecords, RecordingSideEffectsAndFieldOrder) {
    RecordingGraphics gfx;
    Eng::QorResTexture::SPtr texture(new Eng::QorResTexture());
    Eng::QorResRTarget::SPtr target(new Eng::QorResRTarget());
    Eng::QorResIB::SPtr indices(new Eng::QorResIB());
    gfx.begin();
    gfx.engine().record<Eng::CmdInit>();
    gfx.engine().record<Eng::CmdCreateTex>(*texture, 1u, QorGraCode::kFormatA8, 64u, 32u, QorGraCode::kKeepCopy);
    gfx.engine().record<Eng::CmdCreateRTarget>(*target, QorGraCode::kFormatARGB8, 427u, 240u);
    gfx.engine().record<Eng::CmdCreateIB>(*indices, 0u, 1u, 6u, 0u);
    gfx.engine().record<Eng::CmdSetCurrentRTarget>(Eng::QorHandleRTarget::SPtr());
    gfx.engine().record<Eng::CmdDrawIndexed>(QorGraCode::kTriangles, 0u, 6u);
    gfx.engine().record<Eng::CmdClear>(1.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0u, QorGraCode::kClearColor);
    gfx.engine().record<Eng::CmdReset>(640u, 480u, uint8_t{1});
    // Still before submit(): these values can only come from recording.
    EXPECT_EQ(texture->width, 64u);
    EXPECT_EQ(texture->height, 32u);
    EXPECT_EQ(target->width, 427u);
    EXPECT_EQ(target->height, 240u);
    EXPECT_EQ(target->format, 0u);
    EXPECT_EQ(target->texture->width, 427u);
    EXPECT_EQ(target->texture->height, 240u);
    // The target's handle refers to the handle of its own texture, so both lead to one device
    // texture.
    EXPECT_EQ(target->handle->texture.get(), target->texture->handle.get());
    gfx.submit();
    const std::string tex = "#" + std::to_string(texture->serial);
    const std::string rt = "#" + std::to_string(target->serial);
    const std::string ib = "#" + std::to_string(indices->serial);
    EXPECT_THAT(gfx.backEnd().stream(),
                ElementsAre("Init 536870912", "CreateTex " + tex + " 1 5 64 32 1", "CreateRTarget " + rt + " 0 427 240",
                            "CreateIB " + ib + " 0 1 6 0", "SetCurrentRTarget null", "DrawIndexed 2 0 6",
                            "Clear 1 0 0 0.5 1 0 1", "Reset 640 480 1"));
}

TEST(QorCmdRecords, MatrixRecordsKeepStampsAndFillTheFixedBlock) {
    RecordingGraphics gfx;
    Eng::QorResShader::SPtr shader(new Eng::QorResShader());
    const QorMatrix view;  // the identity, recognised by its stamp
    const QorMatrix viewProj = QorMatrix::translation(QorVec3(10, 20, 30));
    gfx.begin();
    // A shader whose stages have no layout: binding it selects the fixed vertex block.
    gfx.engine().record<Eng::CmdCreateShader>(*shader, "v", "vs_3_0", "p", "ps_3_0", nullptr, 0u, nullptr, 0u,
                                              std::vector<QorVertexElement>());
    gfx.engine().record<Eng::CmdSetCurrentShader>(shader->handle);
    ASSERT_TRUE(gfx.engine().push(Eng::CmdSetViewProjMat(*shader, view, viewProj)));
    QorGraCmd::QorCmdBuffer* list = gfx.engine().getRecordingList();
    // Walks the list from the start to the matrix record; a null record ends the search, and the
    // assertion then fails.
    uint32_t offset = 0;
    QorGraCmd::Cmd* cmd = list->recordAt(offset);
    while (cmd != nullptr && cmd->type != QorGraCmd::kSetViewProjMat) cmd = list->recordAt(offset += cmd->size);
    ASSERT_NE(cmd, nullptr);
    const auto* stored = static_cast<Eng::CmdSetViewProjMat*>(cmd);
    EXPECT_TRUE(stored->view.isIdentity());
    EXPECT_FALSE(stored->viewProj.isIdentity());
    // The version stamp travels with the copied matrix, so equality can be told without comparing
    // elements.
    EXPECT_EQ(stored->viewProj.getVersion(), viewProj.getVersion());
    gfx.engine().record<Eng::CmdSetModColor>(0.5f, 0.25f, 1.0f, 1.0f);
    gfx.submit();

    const std::vector<uint8_t>& staging = gfx.engine().getStagingBytes(Eng::kVertexStage);
    // Checked before the copy below, which reads from the start of the staging bytes.
    ASSERT_GE(staging.size(), Eng::kFixedBlockSize);
    float block[40];
    std::memcpy(block, staging.data(), sizeof(block));
    // Rows 0-3 hold the transposed view-projection: the translation lands in the fourth column.
    EXPECT_EQ(block[3], 10.0f);
    // An element's index is its row times 4 plus its column, so 7 is row 1, column 3.
    EXPECT_EQ(block[7], 20.0f);
    EXPECT_EQ(block[11], 30.0f);
    EXPECT_EQ(block[16], 1.0f);  // the view's identity in rows 4-7
    EXPECT_EQ(block[32], 0.5f);  // modulate colour in row 8
    EXPECT_EQ(block[33], 0.25f);
}
