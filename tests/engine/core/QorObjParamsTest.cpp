/*
 * Builds short chains of parent and child blocks and checks the world values worked out along
 * them: matrix, two colours, visibility and time scale. The fixture sets the two globals that
 * decide when a cached value is stale, the frame counter and the update flag, so a test enters a
 * new frame by raising the counter itself. buildPair supplies the blocks for the inherit flag
 * table and expectMatrix compares the matrices it yields. Later tests join local matrices along a
 * chain, copy blocks, and drive the script record that creates, copies and assigns them.
 */
#include "engine/core/QorObjParams.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorPlatformGlobals.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// As a float this is not exactly half of pi, so a turn by it leaves tiny residues where the tables
// expect 0; expectMatrix allows for them.
constexpr float kParamsHalfPi = std::numbers::pi_v<float> / 2.0f;

// Puts the frame counter and the update flag where a test needs them and restores them after.
class FrameGlobals : public testing::Test {
protected:
    void SetUp() override {
        savedCounter_ = applicationFrameCounter;
        savedRunning_ = applicationUpdateRunning;
        // 1 and not 0, because a new block's caches count as current in frame 0 (see
        // BeforeFirstUpdateNewBlockCachesCountAsCurrent) and the values a test sets would then not
        // be picked up.
        applicationFrameCounter = 1;
        applicationUpdateRunning = 0;
    }
    // GoogleTest runs this even when an ASSERT has left the test body early, so the changed
    // globals do not leak into the next test.
    void TearDown() override {
        applicationFrameCounter = savedCounter_;
        applicationUpdateRunning = savedRunning_;
    }

private:
    uint32_t savedCounter_ = 0;
    uint8_t savedRunning_ = 0;
};

using Rows = float[4][4];

// Uses EXPECT rather than ASSERT, so one run reports each wrong element with its label, row and
// column instead of stopping at the first.
void expectMatrix(const QorMatrix& actual, const Rows& expected, const char* label) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected[r][c], 1e-5f) << label << " row " << r << " col " << c;
}

// Parent: scaled by 2, turned 90 degrees about z, moved to (10, 20); child: stretched 3 in x and
// moved 5 along its own x.
void buildPair(QorObjParams& parent, QorObjParams& child) {
    // Each step applies after the ones before it. The translation comes last so that (10, 20) is
    // neither doubled nor turned.
    parent.localMatrix.setScaling({2.0f, 2.0f, 2.0f});
    parent.localMatrix.rotateZ(kParamsHalfPi);
    parent.localMatrix.translate({10.0f, 20.0f, 0.0f});
    // The colours and time scales of both blocks are powers of two or zero, so their products and
    // sums are exact in float and the table can compare them with EXPECT_EQ.
    parent.modColor = {0.5f, 0.5f, 0.25f, 1.0f};
    parent.addColor = {0.25f, 0.0f, 0.0f, 0.5f};
    parent.visible = 0;
    parent.timeScale = 0.5f;
    child.localMatrix.setScaling({3.0f, 1.0f, 1.0f});
    child.localMatrix.translate({5.0f, 0.0f, 0.0f});
    child.modColor = {0.5f, 1.0f, 1.0f, 1.0f};
    child.addColor = {0.0f, 0.25f, 0.0f, 0.0f};
    child.timeScale = 2.0f;
    // The child refers to the parent by address, so the parent has to outlive every read made
    // through the child.
    child.parent = &parent;
}

}  // namespace

using QorObjParamsTest = FrameGlobals;

TEST_F(QorObjParamsTest, InitialBlockAndRootValues) {
    QorObjParams block;
    EXPECT_EQ(block.parent, nullptr);
    EXPECT_EQ(block.inheritFlags, 0xffff);
    EXPECT_EQ(block.worldColorState(), 3);
    EXPECT_TRUE(block.getWorldMatrix().isIdentity());

    // Without a parent every world value is the block's own.
    block.localMatrix.setTranslation({7.0f, 8.0f, 0.0f});
    block.modColor = {0.5f, 0.5f, 0.5f, 0.5f};
    block.timeScale = 3.0f;
    block.visible = 0;
    // The matrix was already read in frame 1 above. Without a new frame that cached identity would
    // still be returned and the translation to 7 would not show.
    applicationFrameCounter = 2;
    EXPECT_EQ(block.getWorldMatrix().m[3][0], 7.0f);
    EXPECT_EQ(block.getWorldModColor(), (QorColor4{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(block.worldColorState() & QorObjParams::kModColorIsOne, 0);
    EXPECT_EQ(block.getTimeScale(), 3.0f);
    EXPECT_EQ(block.isVisible(), 0);
}

// Each inherit flag takes exactly its part of the parent's world values.
TEST_F(QorObjParamsTest, InheritFlagsTable) {
    // Translation sits in the fourth row and points multiply from the left. The child's 5 is not
    // tripled by its own stretch, because it was moved after being scaled.
    const Rows own = {{3, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 0, 0, 1}};
    // Child times parent: the child's x axis (3, 0, 0) is doubled and turned into (0, 6, 0). Its
    // position (5, 0, 0) becomes (0, 10, 0) and, with the parent's (10, 20) added, (10, 30, 0).
    const Rows full = {{0, 6, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {10, 30, 0, 1}};
    // Inheriting position alone still sends the child's origin through the whole parent matrix,
    // giving (10, 30), while the axes stay the child's own.
    const Rows placed = {{3, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 30, 0, 1}};
    const Rows turnedAndPlaced = {{0, 3, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 30, 0, 1}};
    // Without the position flag the origin remains at the child's own 5; only the axes are turned,
    // and the parent's doubling is left out.
    const Rows turned = {{0, 3, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 0, 0, 1}};
    const Rows stretchedAndPlaced = {{6, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {10, 30, 0, 1}};
    const Rows stretched = {{6, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {5, 0, 0, 1}};

    // Mod colours multiply and add colours sum: red is 0.5 * 0.5 = 0.25 in mixedMod and 0 + 0.25 =
    // 0.25 in mixedAdd.
    const QorColor4 ownMod{0.5f, 1.0f, 1.0f, 1.0f}, mixedMod{0.25f, 0.5f, 0.25f, 1.0f};
    const QorColor4 ownAdd{0.0f, 0.25f, 0.0f, 0.0f}, mixedAdd{0.25f, 0.25f, 0.0f, 0.5f};
    struct Row {
        uint16_t flags;
        const Rows* matrix;
        QorColor4 mod, add;
        uint8_t visible;
        float timeScale;
    };
    // Bit 0x01 takes the parent's scale, 0x02 its rotation and 0x04 its position. Scale and
    // rotation together bring the position too, so 0x03 gives the same matrix as 0x07. The
    // remaining bits are 0x08 for mod colour, 0x10 for add colour, 0x20 for visibility and 0x40
    // for time scale, where 2 * 0.5 gives 1.
    const Row rows[] = {
        {0x00, &own, ownMod, ownAdd, 1, 2.0f},
        {0x04, &placed, ownMod, ownAdd, 1, 2.0f},
        {0x07, &full, ownMod, ownAdd, 1, 2.0f},
        {0x03, &full, ownMod, ownAdd, 1, 2.0f},
        {0x06, &turnedAndPlaced, ownMod, ownAdd, 1, 2.0f},
        {0x02, &turned, ownMod, ownAdd, 1, 2.0f},
        {0x05, &stretchedAndPlaced, ownMod, ownAdd, 1, 2.0f},
        {0x01, &stretched, ownMod, ownAdd, 1, 2.0f},
        {0x08, &own, mixedMod, ownAdd, 1, 2.0f},
        {0x10, &own, ownMod, mixedAdd, 1, 2.0f},
        {0x20, &own, ownMod, ownAdd, 0, 2.0f},
        {0x40, &own, ownMod, ownAdd, 1, 1.0f},
        {0xffff, &full, mixedMod, mixedAdd, 0, 1.0f},
    };
    for (const Row& row : rows) {
        QorObjParams parent, child;
        buildPair(parent, child);
        child.inheritFlags = row.flags;
        ++applicationFrameCounter;
        const std::string label = "flags " + std::to_string(row.flags);
        expectMatrix(child.getWorldMatrix(), *row.matrix, label.c_str());
        EXPECT_EQ(child.getWorldModColor(), row.mod) << label;
        EXPECT_EQ(child.getWorldAddColor(), row.add) << label;
        EXPECT_EQ(child.isVisible(), row.visible) << label;
        EXPECT_EQ(child.getTimeScale(), row.timeScale) << label;
    }
}

TEST_F(QorObjParamsTest, WorldMatrixCachedOutsideUpdateRecomputedDuringIt) {
    QorObjParams parent, child;
    child.parent = &parent;
    parent.localMatrix.setTranslation({1.0f, 0.0f, 0.0f});
    applicationFrameCounter = 10;
    EXPECT_EQ(child.getWorldMatrix().m[3][0], 1.0f);

    // Same frame, outside the update: the cached matrix stands although the parent moved.
    parent.localMatrix.setTranslation({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(child.getWorldMatrix().m[3][0], 1.0f);

    // During the update every read sees where the parent is now.
    applicationUpdateRunning = 1;
    EXPECT_EQ(child.getWorldMatrix().m[3][0], 2.0f);
    parent.localMatrix.setTranslation({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(child.getWorldMatrix().m[3][0], 3.0f);
    applicationUpdateRunning = 0;

    // The update flag is off again, so it must be the new frame number that makes the child
    // recompute and find 4.
    ++applicationFrameCounter;
    parent.localMatrix.setTranslation({4.0f, 0.0f, 0.0f});
    EXPECT_EQ(child.getWorldMatrix().m[3][0], 4.0f);
}

TEST_F(QorObjParamsTest, ColoursAndTimeScaleCachedPerFrame) {
    QorObjParams parent, child;
    child.parent = &parent;
    parent.modColor = {0.5f, 0.5f, 0.5f, 0.5f};
    parent.timeScale = 0.5f;
    applicationFrameCounter = 4;
    // These first reads fill the child's caches for frame 4. The changes that follow, even the one
    // to the child's own time scale, stay unseen until the counter moves.
    EXPECT_EQ(child.getTimeScale(), 0.5f);
    EXPECT_EQ(child.getWorldModColor().r, 0.5f);

    parent.timeScale = 0.25f;
    child.timeScale = 3.0f;
    parent.modColor = {1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(child.getTimeScale(), 0.5f);
    EXPECT_EQ(child.getWorldModColor().r, 0.5f);

    ++applicationFrameCounter;
    // The new frame combines both changed values: 3 * 0.25 = 0.75.
    EXPECT_EQ(child.getTimeScale(), 0.75f);
    // A neutral parent is marked so and its colour is not multiplied in.
    EXPECT_EQ(child.getWorldModColor(), (QorColor4{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_NE(parent.worldColorState() & QorObjParams::kModColorIsOne, 0);
}

TEST_F(QorObjParamsTest, BeforeFirstUpdateNewBlockCachesCountAsCurrent) {
    applicationFrameCounter = 0;
    QorObjParams block;
    block.modColor = {0.0f, 0.0f, 0.0f, 0.0f};
    block.addColor = {1.0f, 1.0f, 1.0f, 1.0f};
    block.timeScale = 5.0f;
    block.localMatrix.setTranslation({9.0f, 0.0f, 0.0f});
    // The getters return what a new block starts with, not the black, 5 and 9 set above, because
    // the block's initial stamps match frame 0.
    EXPECT_EQ(block.getWorldModColor(), (QorColor4{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(block.getWorldAddColor(), QorColor4{});
    EXPECT_EQ(block.getTimeScale(), 1.0f);
    EXPECT_TRUE(block.getWorldMatrix().isIdentity());
}

TEST_F(QorObjParamsTest, VisibilityWalksUpAndStampsThePath) {
    QorObjParams grandparent, parent, child;
    parent.parent = &grandparent;
    child.parent = &parent;
    grandparent.visible = 0;
    applicationFrameCounter = 7;
    EXPECT_EQ(child.isVisible(), 0);
    // The blocks passed on the way share the answer for this frame.
    EXPECT_EQ(parent.visibilityFrame(), 7u);
    EXPECT_EQ(parent.cachedWorldVisible(), 0);
    EXPECT_EQ(grandparent.visibilityFrame(), 7u);

    // Within the frame a cached ancestor answers for the walk...
    grandparent.visible = 1;
    EXPECT_EQ(child.isVisible(), 0);
    // ...and the next frame walks again.
    ++applicationFrameCounter;
    EXPECT_EQ(child.isVisible(), 1);

    // A block that does not inherit visibility cuts the chain.
    ++applicationFrameCounter;
    // The parent no longer asks the grandparent, so its own visible value of 1 ends the walk and
    // the hidden grandparent has no effect on the child.
    grandparent.visible = 0;
    parent.inheritFlags = static_cast<uint16_t>(0xffff & ~QorObjParams::kInheritVisibility);
    EXPECT_EQ(child.isVisible(), 1);
    // No new frame is needed here: a block's own flag takes effect at once, unlike a change in an
    // ancestor that has already answered in this frame.
    child.visible = 0;
    EXPECT_EQ(child.isVisible(), 0);
}

TEST_F(QorObjParamsTest, ConcatLocalMatricesStopsBeforeTheStopBlock) {
    QorObjParams root, middle, leaf;
    middle.parent = &root;
    leaf.parent = &middle;
    root.localMatrix.setTranslation({100.0f, 0.0f, 0.0f});
    middle.localMatrix.setScaling({2.0f, 2.0f, 1.0f});
    leaf.localMatrix.setTranslation({1.0f, 1.0f, 0.0f});

    QorMatrix toRoot;
    // The leaf's origin goes to (1, 1) by its own matrix and to (2, 2) by the middle one. The
    // root's 100 is left out because the stop block itself is not applied.
    leaf.concatLocalMatrices(&root, toRoot);
    EXPECT_EQ(toRoot.transformCoord({0.0f, 0.0f, 0.0f}), QorVec3(2.0f, 2.0f, 0.0f));

    QorMatrix toWorld;
    // With a null stop block the walk runs to the top of the chain, so the root's translation adds
    // 100 to x.
    leaf.concatLocalMatrices(nullptr, toWorld);
    EXPECT_EQ(toWorld.transformCoord({0.0f, 0.0f, 0.0f}), QorVec3(102.0f, 2.0f, 0.0f));

    // Identity locals all the way leave the matrix marked as the identity.
    QorObjParams a, b;
    a.parent = &b;
    QorMatrix untouched;
    a.concatLocalMatrices(nullptr, untouched);
    EXPECT_TRUE(untouched.isIdentity());
}

TEST_F(QorObjParamsTest, CopyTakesValuesButNeverTheIdentityMark) {
    QorObjParams parent, source;
    source.parent = &parent;
    source.modColor = {0.5f, 0.5f, 0.5f, 0.5f};
    source.visible = 0;
    source.timeScale = 2.0f;
    source.inheritFlags = 0x24;
    applicationFrameCounter = 3;
    // Called for its effect, not its result: it fills the time scale cache in frame 3 before the
    // copy. Flags 0x24 lack 0x40, so the cached value is the source's own 2.
    source.getTimeScale();

    QorObjParams target;
    target = source;
    EXPECT_EQ(target.parent, &parent);
    EXPECT_EQ(target.modColor, source.modColor);
    EXPECT_EQ(target.visible, 0);
    EXPECT_EQ(target.inheritFlags, 0x24);
    EXPECT_EQ(target.getTimeScale(), 2.0f);  // the stamp came along
    // isIdentity reports a mark rather than comparing elements: the copied matrix still holds
    // identity values, as the m[0][0] check below shows, yet it is no longer marked.
    EXPECT_FALSE(target.localMatrix.isIdentity());
    EXPECT_FALSE(target.cachedWorldMatrix().isIdentity());
    EXPECT_EQ(target.localMatrix.m[0][0], 1.0f);

    const QorObjParams constructed(source);
    EXPECT_EQ(constructed.parent, &parent);
    EXPECT_FALSE(constructed.localMatrix.isIdentity());
}

// Scripts know a block by the record "QorObjParams": its instances start as new blocks, and the
// assignment handler copies one block onto another and pops the right operand.
TEST_F(QorObjParamsTest, ScriptRecordCreatesCopiesAndAssignsBlocks) {
    QorKEMTypeInfo& record = QorObjParams::MyKEMTypeInfo();
    EXPECT_EQ(QorKEMTypeInfo::findTypeRecord(hashName("QorObjParams")), &record);
    EXPECT_EQ(QorObjParams().getKEMTypeInfo(), &record);
    EXPECT_EQ(record.getSize(), sizeof(QorObjParams));
    EXPECT_EQ(record.getAlignedSize(), sizeof(QorObjParams));

    // The caller owns the new instance and deletes it through the typed pointer, so that the right
    // destructor runs.
    auto* created = static_cast<QorObjParams*>(record.newInstance());
    EXPECT_EQ(created->inheritFlags, 0xffff);
    EXPECT_EQ(created->modColor, (QorColor4{1.0f, 1.0f, 1.0f, 1.0f}));
    delete created;

    QorObjParams source, target;
    source.timeScale = 4.0f;
    source.visible = 0;
    // The destination comes first and the source second. The copy follows the same rule as plain
    // assignment and drops the identity mark.
    record.copyInstance(&target, &source);
    EXPECT_EQ(target.timeScale, 4.0f);
    EXPECT_FALSE(target.localMatrix.isIdentity());

    const QorKEMOperatorEntry* assign = record.findOperator(kKEMOpAssign, record.getNameHash());
    ASSERT_NE(assign, nullptr);
    EXPECT_NE(record.findOperator(kKEMOpConditional, 0), nullptr);
    QorObjParams left, right;
    right.inheritFlags = 0x24;
    QorKEMValueStack stack;
    // The left operand is pushed first and the right one on top. The handler pops the right, so
    // the one entry that remains is the assigned left block.
    stack.push({&record, 1, 0, &left, 1});
    stack.push({&record, 1, 0, &right, 1});
    EXPECT_TRUE(assign->handler(stack, nullptr));
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(left.inheritFlags, 0x24);

    // An entry without an element address takes part in nothing.
    QorObjParams untouched;
    stack.clear();
    // The third field is 1 here and 0 in the entries above. The handler still returns true but
    // copies nothing, so the flags stay 0xffff instead of becoming 0x24.
    stack.push({&record, 1, 1, &untouched, 1});
    stack.push({&record, 1, 0, &right, 1});
    EXPECT_TRUE(assign->handler(stack, nullptr));
    EXPECT_EQ(untouched.inheritFlags, 0xffff);

    // A block array is built and torn down in place.
    alignas(QorObjParams) unsigned char storage[sizeof(QorObjParams) * 2];
    record.constructArray(storage, 2);
    // Looks at the second element, which shows that construction went past the first and stepped
    // by the block's size.
    EXPECT_EQ(reinterpret_cast<QorObjParams*>(storage)[1].visible, 1);
    record.destroyArray(storage, 2);
}
