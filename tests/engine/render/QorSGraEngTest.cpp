/*
 * The tests set up a stage by handing the engine a layout blob, write uniforms by name hash, and
 * read the staged bytes back as floats to see where each value landed. LayoutBuilder produces
 * those blobs in memory, so a test can describe both regular layouts and damaged ones. A layout
 * has to be set before a write can land, since the name lookup and the staged size both come from
 * it. Later tests follow a command list through the hand-over events, first on the test's own
 * thread and then on a render thread, and check the static blend mode mapping.
 */
#include "engine/render/QorSGraEng.h"

#include "engine/render/QorGraCmd.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using Eng = QorSGraEng;

namespace {

// Builds uniform layout blobs: the header, a lookup tree and the constant entries.
class LayoutBuilder {
public:
    struct Constant {
        uint32_t nameHash;
        uint32_t offset;
        uint32_t constantClass;
        uint32_t elementSize;
        uint32_t count;
    };
    // Nodes form a binary search tree on nameHash: smaller hashes lie to the left, larger ones to
    // the right. The children are indices in the order of the node() calls, -1 means no child, and
    // node 0 is the root.
    struct Node {
        uint32_t nameHash;
        int32_t left;
        int32_t right;
        uint32_t constantIndex;  // replaced by the entry's offset
    };

    LayoutBuilder& totalSize(uint32_t bytes) {
        total_ = bytes;
        return *this;
    }
    LayoutBuilder& constant(const Constant& c) {
        constants_.push_back(c);
        return *this;
    }
    LayoutBuilder& node(const Node& n) {
        nodes_.push_back(n);
        return *this;
    }
    LayoutBuilder& treeOffsetOverride(uint32_t offset) {
        treeOffsetOverride_ = offset;
        return *this;
    }

    // The blob is a 36-byte header, then 16 bytes per node, then 24 bytes per constant. With four
    // nodes and four constants the entries start at 36 + 64 = 100 and the blob is 196 bytes long.
    QorSharedBuffer::SPtr build() const {
        const uint32_t treeOffset = 36;
        const uint32_t constantsOffset = treeOffset + 16 * static_cast<uint32_t>(nodes_.size());
        std::vector<uint32_t> words(constantsOffset / 4 + 6 * constants_.size(), 0);
        words[3] = total_;
        words[4] = static_cast<uint32_t>(constants_.size());
        // Zero stands for no override, so a test that wants a bad tree offset has to pass a
        // nonzero one.
        words[5] = treeOffsetOverride_ != 0 ? treeOffsetOverride_ : treeOffset;
        words[6] = constantsOffset;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            uint32_t* n = &words[treeOffset / 4 + 4 * i];
            n[0] = nodes_[i].nameHash;
            n[1] = static_cast<uint32_t>(nodes_[i].left);
            n[2] = static_cast<uint32_t>(nodes_[i].right);
            // Nodes refer to entries by byte offset from the start of the blob: with four nodes,
            // constant 1 becomes 100 + 24 = 124.
            n[3] = constantsOffset + 24 * nodes_[i].constantIndex;
        }
        for (std::size_t i = 0; i < constants_.size(); ++i) {
            uint32_t* e = &words[constantsOffset / 4 + 6 * i];
            e[0] = constants_[i].nameHash;
            e[1] = constants_[i].offset;
            // The word after the class, e[3], is left at zero.
            e[2] = constants_[i].constantClass;
            e[4] = constants_[i].elementSize;
            e[5] = constants_[i].count;
        }
        QorSharedBuffer::SPtr blob(new QorSharedBuffer(static_cast<uint32_t>(words.size() * 4)));
        // Each word is stored low byte first by shifting, so 0x50 becomes the bytes 50 00 00 00
        // whatever the byte order of the host.
        for (std::size_t i = 0; i < words.size(); ++i)
            for (int b = 0; b < 4; ++b) blob->data[i * 4 + b] = static_cast<uint8_t>(words[i] >> (8 * b));
        return blob;
    }

private:
    uint32_t total_ = 0;
    uint32_t treeOffsetOverride_ = 0;
    std::vector<Constant> constants_;
    std::vector<Node> nodes_;
};

// The values matter for the tree: 0x30 < 0x50 < 0x60 < 0x70 is the order its left and right links
// depend on.
constexpr uint32_t kMatrix = 0x50;
constexpr uint32_t kMatrix3 = 0x30;
constexpr uint32_t kMatrix2 = 0x70;
constexpr uint32_t kColors = 0x60;

// A layout of 192 bytes: a 4x4 at 0, a 3x3 at 64, a 2x2 at 112, a float4 array of 2 at 144 (and a
// tree rooted at the 4x4 with the others below it).
QorSharedBuffer::SPtr standardLayout() {
    // The entries sit back to back: 0 + 64 = 64, 64 + 48 = 112, 112 + 32 = 144, and the two
    // colours end at 176, inside the declared 192. To find kColors the walk goes right from 0x50
    // to 0x70, then left to 0x60.
    return LayoutBuilder()
        .totalSize(192)
        .constant({kMatrix, 0, 0, 64, 1})
        .constant({kMatrix3, 64, 1, 48, 1})
        .constant({kMatrix2, 112, 2, 32, 1})
        .constant({kColors, 144, 9, 16, 2})
        .node({kMatrix, 1, 2, 0})
        .node({kMatrix3, -1, -1, 1})
        .node({kMatrix2, 3, -1, 2})
        .node({kColors, -1, -1, 3})
        .build();
}

// The sixteen numbers 1..16, row-major.
const float kSequence[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The offset is in bytes but the count is in floats. The range must lie within the stage's staging
// bytes, as the copy does not check it.
std::vector<float> stagedFloats(const Eng& engine, uint32_t stage, uint32_t offset, uint32_t count) {
    std::vector<float> values(count);
    std::memcpy(values.data(), engine.getStagingBytes(stage).data() + offset, count * sizeof(float));
    return values;
}

// gfx has to be declared before engine, because members are initialised in declaration order and
// the reference is taken from gfx.
struct EngineFixture : testing::Test {
    RecordingGraphics gfx;
    Eng& engine = gfx.engine();
};

} // namespace

// Sources have four floats to a row even for the smaller matrices, which is why the 3x3 takes 48
// bytes. Its first staged row gathers source elements 0, 4 and 8, giving 1, 5, 9; the fourth
// column (4, 8, 12) is dropped and the padding reads 0.
TEST_F(EngineFixture, MatrixClassesAreStagedTransposed) {
    engine.setStageLayout(standardLayout(), Eng::kPixelStage);
    engine.setUniform(Eng::kPixelStage, kMatrix, kSequence, 64, 0);
    engine.setUniform(Eng::kPixelStage, kMatrix3, kSequence, 48, 0);
    engine.setUniform(Eng::kPixelStage, kMatrix2, kSequence, 32, 0);
    EXPECT_THAT(stagedFloats(engine, 1, 0, 16), ElementsAre(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    EXPECT_THAT(stagedFloats(engine, 1, 64, 12), ElementsAre(1, 5, 9, 0, 2, 6, 10, 0, 3, 7, 11, 0));
    EXPECT_THAT(stagedFloats(engine, 1, 112, 8), ElementsAre(1, 5, 0, 0, 2, 6, 0, 0));
}

TEST_F(EngineFixture, RawDataGoesToItsArrayElementThroughTheCommand) {
    engine.setStageLayout(standardLayout(), Eng::kVertexStage);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    gfx.begin();
    // Element 1 of the array begins at 144 + 1 * 16 = 160, so element 0 at 144 must still be zero
    // afterwards. The write travels as a command, hence the check after submit.
    engine.record<Eng::CmdSetUniformData>(Eng::kVertexStage, kColors, color, 16u, 1u);
    gfx.submit();
    EXPECT_THAT(stagedFloats(engine, 0, 160, 4), ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_THAT(stagedFloats(engine, 0, 144, 4), ElementsAre(0, 0, 0, 0));
}

TEST_F(EngineFixture, IgnoredUniformWritesChangeNothing) {
    const std::vector<uint8_t> untouched(192, 0);
    // No layout at all.
    engine.setUniform(Eng::kPixelStage, kMatrix, kSequence, 64, 0);
    EXPECT_TRUE(engine.getStagingBytes(Eng::kPixelStage).empty());

    engine.setStageLayout(standardLayout(), Eng::kPixelStage);
    engine.setUniform(Eng::kPixelStage, 0x55, kSequence, 16, 0);       // name not in the tree
    // The array holds two elements, so index 2 is the first one out of range.
    engine.setUniform(Eng::kPixelStage, kColors, kSequence, 16, 2);    // index beyond the count
    engine.setUniform(Eng::kPixelStage, kColors, kSequence, 20, 0);    // more than one element
    engine.setUniform(2, kColors, kSequence, 16, 0);                   // no such stage
    EXPECT_EQ(engine.getStagingBytes(Eng::kPixelStage), untouched);

    // A null layout takes the lookup away but keeps the bytes, so kColors, valid a moment ago, is
    // no longer found.
    engine.setStageLayout(nullptr, Eng::kPixelStage);
    engine.setUniform(Eng::kPixelStage, kColors, kSequence, 16, 0);
    EXPECT_EQ(engine.getStagingBytes(Eng::kPixelStage), untouched);
    EXPECT_EQ(engine.getStagedSize(Eng::kPixelStage), 192u);  // a null layout leaves the staged size
}

TEST_F(EngineFixture, UniformCopyStaysInsideTheValueAndTheDeclaredSize) {
    // Offsets, sizes and counts that a damaged file could hold.
    const QorSharedBuffer::SPtr layout = LayoutBuilder()
                                             .totalSize(64)
                                             .constant({0x10, 48, 9, 32, 4})          // element 0 crosses the end
                                             .constant({0x20, 0, 9, 256, 1})          // bigger than the value
                                             .constant({0x30, 0xfffffff0u, 9, 16, 1}) // far outside
                                             .constant({0x40, 16, 9, 0x40000000u, 8}) // index times size overflows
                                             .node({0x20, 1, 2, 1})
                                             .node({0x10, -1, -1, 0})
                                             .node({0x30, -1, 3, 2})
                                             .node({0x40, -1, -1, 3})
                                             .build();
    // A larger earlier layout left more bytes than this one declares: they must stay untouched.
    engine.setStageLayout(LayoutBuilder().totalSize(256).build(), Eng::kPixelStage);
    // From here the declared size is 64 while the byte vector keeps its 256, which makes a write
    // past the declared size visible instead of running off the end.
    engine.setStageLayout(layout, Eng::kPixelStage);
    ASSERT_EQ(engine.getStagedSize(Eng::kPixelStage), 64u);

    // The entry claims 256 bytes, but the caller supplies 64, and that smaller size limits the
    // copy.
    engine.setUniform(Eng::kPixelStage, 0x20, kSequence, 64, 0);
    EXPECT_THAT(stagedFloats(engine, 1, 0, 16), ElementsAreArray(kSequence));

    std::vector<uint8_t> before = engine.getStagingBytes(Eng::kPixelStage);
    engine.setUniform(Eng::kPixelStage, 0x30, kSequence, 16, 0);
    // Index 7 is below the count of 8, so the count check alone does not stop it. 7 * 0x40000000
    // needs more than 32 bits, and the offset must not wrap round into the valid range.
    engine.setUniform(Eng::kPixelStage, 0x40, kSequence, 16, 7);
    EXPECT_EQ(engine.getStagingBytes(Eng::kPixelStage), before);

    float sevens[16];
    for (float& v : sevens) v = 7;
    // The element would run from 48 to 80, beyond the 64 declared bytes. The 16 bytes given fill
    // floats 12 to 15, and floats 16 to 19 must stay zero.
    engine.setUniform(Eng::kPixelStage, 0x10, sevens, 16, 0);
    EXPECT_THAT(stagedFloats(engine, 1, 0, 20),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 7, 7, 7, 0, 0, 0, 0));
    EXPECT_EQ(engine.getStagingBytes(Eng::kPixelStage).size(), 256u);
}

TEST_F(EngineFixture, BrokenTreesEndTheWalk) {
    // A node that points back at the root, and a tree offset beyond the blob.
    engine.setStageLayout(LayoutBuilder().totalSize(16).constant({1, 0, 9, 16, 1}).node({5, 0, 0, 0}).build(),
                          Eng::kVertexStage);
    // Hash 9 is larger than 5, so the walk goes right and arrives at the root again. Returning
    // from this call at all is half of the check; the other half is that nothing was written.
    engine.setUniform(Eng::kVertexStage, 9, kSequence, 16, 0);
    EXPECT_THAT(stagedFloats(engine, 0, 0, 4), ElementsAre(0, 0, 0, 0));

    // This blob is just the 36-byte header, so offset 4096 lies outside it. The tree is refused
    // while the total size from the header still counts.
    engine.setStageLayout(LayoutBuilder().totalSize(16).treeOffsetOverride(4096).build(), Eng::kVertexStage);
    EXPECT_FALSE(engine.hasLayoutTree(Eng::kVertexStage));
    EXPECT_EQ(engine.getStagedSize(Eng::kVertexStage), 16u);

    // The total size is at bytes 12 to 15, past the end of these 8 bytes, so the staged size must
    // come out as 0.
    QorSharedBuffer::SPtr stub(new QorSharedBuffer(8));
    std::memset(stub->data, 0xff, 8);
    engine.setStageLayout(stub, Eng::kVertexStage);
    EXPECT_FALSE(engine.hasLayoutTree(Eng::kVertexStage));
    EXPECT_EQ(engine.getStagedSize(Eng::kVertexStage), 0u);
}

TEST_F(EngineFixture, StagingBytesGrowButNeverShrink) {
    engine.setStageLayout(LayoutBuilder().totalSize(256).build(), Eng::kPixelStage);
    EXPECT_EQ(engine.getStagingBytes(Eng::kPixelStage).size(), 256u);
    // After a smaller layout the vector's size no longer tells how many bytes are in use;
    // getStagedSize does.
    engine.setStageLayout(LayoutBuilder().totalSize(64).build(), Eng::kPixelStage);
    EXPECT_EQ(engine.getStagingBytes(Eng::kPixelStage).size(), 256u);
    EXPECT_EQ(engine.getStagedSize(Eng::kPixelStage), 64u);
}

TEST_F(EngineFixture, ShaderWithoutLayoutSelectsTheFixedBlock) {
    Eng::QorResSeparateShader::SPtr vertex(new Eng::QorResSeparateShader(Eng::kVertexStage, nullptr));
    Eng::QorResSeparateShader::SPtr pixel(new Eng::QorResSeparateShader(Eng::kPixelStage, nullptr));
    // The pixel stage starts with 32 staged bytes so that the drop to 0 below can be seen.
    engine.setStageLayout(LayoutBuilder().totalSize(32).build(), Eng::kPixelStage);
    engine.selectStageLayout(*vertex->handle);
    engine.selectStageLayout(*pixel->handle);
    EXPECT_EQ(engine.getStagedSize(Eng::kVertexStage), Eng::kFixedBlockSize);
    EXPECT_EQ(engine.getStagingBytes(Eng::kVertexStage).size(), Eng::kFixedBlockSize);
    // Selecting a shader without a layout clears the pixel stage's size, unlike setStageLayout
    // with null, which keeps it.
    EXPECT_EQ(engine.getStagedSize(Eng::kPixelStage), 0u);
    EXPECT_FALSE(engine.hasLayoutTree(Eng::kPixelStage));

    const float color[4] = {1, 0.5f, 0.25f, 0};
    // Rows are 16 bytes wide, so row 8 starts at byte 128.
    engine.writeFixedBlockRow(8, color);
    EXPECT_THAT(stagedFloats(engine, 0, 128, 4), ElementsAre(1, 0.5f, 0.25f, 0));
}

TEST_F(EngineFixture, EmptyListStillSetsTheConsumedEvent) {
    gfx.begin();
    // Submitting on the engine directly leaves the list unexecuted, so the events can be checked
    // between hand-over and execution.
    engine.submitCommandList();
    EXPECT_FALSE(engine.getHandOver().consumedEvent.isSet());
    EXPECT_TRUE(engine.getHandOver().readyEvent.isSet());
    // False means the render loop should go on; true is the answer to a stop request.
    EXPECT_FALSE(gfx.backEnd().executeCommandList());
    EXPECT_TRUE(engine.getHandOver().consumedEvent.isSet());
    EXPECT_FALSE(engine.getHandOver().readyEvent.isSet());
    EXPECT_TRUE(gfx.backEnd().commands().empty());
    EXPECT_EQ(gfx.backEnd().listsExecuted(), 1u);
}

namespace {

// Counts how its render thread ended, in a counter that outlives the back end.
class WatchedBackEnd : public RecordingBackEnd {
public:
    WatchedBackEnd(Eng::QorCmdHandOver* handOver, std::atomic<int>& stops, std::atomic<int>& lists)
        : RecordingBackEnd(handOver), stops_(stops), lists_(lists) {}
    // The thread must end while this class is still whole, because it calls the virtual
    // executeCommandList and that uses the counter references.
    ~WatchedBackEnd() override { stopRenderThread(); }
    bool executeCommandList() override {
        const bool stopping = RecordingBackEnd::executeCommandList();
        ++(stopping ? stops_ : lists_);
        return stopping;
    }

private:
    std::atomic<int>& stops_;
    std::atomic<int>& lists_;
};

} // namespace

TEST(QorSGraEngRenderThread, ListsRunOnTheThreadAndTeardownEndsItsWait) {
    std::atomic<int> stops{0};
    std::atomic<int> lists{0};
    WatchedBackEnd* backEnd = nullptr;
    // The engine is created with plain new so the test decides when teardown happens. The factory
    // passes ownership to the engine, and backEnd is a borrowed pointer that is valid until the
    // delete.
    auto* engine = new Eng([&](Eng::QorCmdHandOver* handOver) {
        auto made = std::make_unique<WatchedBackEnd>(handOver, stops, lists);
        backEnd = made.get();
        return std::unique_ptr<Eng::QorImpl>(std::move(made));
    });
    backEnd->startRenderThread();
    engine->beginCommandList();
    engine->record<Eng::CmdDraw>(QorGraCode::kTriangles, 0u, 2u);
    engine->submitCommandList();
    // The render thread fills the stream, so it may be read only once the list has been consumed.
    engine->getHandOver().consumedEvent.wait();
    EXPECT_THAT(backEnd->stream(), ElementsAre("Draw 2 0 2"));

    // The thread now waits for the next hand-over; the engine's teardown must end that wait.
    delete engine;
    // Getting here shows that teardown did not hang. The counters live on the test's stack, so
    // they can be read after the back end is gone.
    EXPECT_EQ(stops.load(), 1);
    EXPECT_EQ(lists.load(), 1);
}

TEST(QorSGraEngBlend, ModesOneAndTwoDifferOnlyInDepthWrites) {
    Eng::QorBlendFactors alpha{}, alphaNoZ{}, sub{}, keep{};
    // The asserts matter because both structs start zeroed: two failed mappings would compare
    // equal below.
    ASSERT_TRUE(Eng::mapBlendMode(1, alpha));
    ASSERT_TRUE(Eng::mapBlendMode(2, alphaNoZ));
    EXPECT_EQ(alpha.operation, alphaNoZ.operation);
    EXPECT_EQ(alpha.source, alphaNoZ.source);
    EXPECT_EQ(alpha.destination, alphaNoZ.destination);
    EXPECT_TRUE(Eng::blendWritesDepth(1, 1));
    EXPECT_FALSE(Eng::blendWritesDepth(2, 2));
    EXPECT_TRUE(Eng::blendWritesDepth(0, 0));
    // Both arguments count: with the first at 0, changing the second from 0 to 3 turns depth
    // writes off.
    EXPECT_FALSE(Eng::blendWritesDepth(0, 3));
    EXPECT_FALSE(Eng::blendEnabled(0, 0));
    EXPECT_TRUE(Eng::blendEnabled(0, 1));

    ASSERT_TRUE(Eng::mapBlendMode(4, sub));
    EXPECT_EQ(sub.operation, Eng::kBlendOpReverseSubtract);
    // A source factor of zero and a destination factor of one leave the target's colour as it was.
    ASSERT_TRUE(Eng::mapBlendMode(10, keep));
    EXPECT_EQ(keep.source, Eng::kBlendZero);
    EXPECT_EQ(keep.destination, Eng::kBlendOne);
    // The sevens show that a rejected mode leaves the output alone.
    Eng::QorBlendFactors untouched{7, 7, 7};
    EXPECT_FALSE(Eng::mapBlendMode(11, untouched));
    EXPECT_EQ(untouched.operation, 7u);
}
