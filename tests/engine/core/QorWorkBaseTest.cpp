#include "engine/core/QorWorkBase.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorObjAdjust.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorTNodeBase.h"

#include <gtest/gtest.h>

namespace {

class Waiter : public QorWorkBase {
public:
    explicit Waiter(float d) : duration(d) {}
    bool main(QorContext& c, Stack& s) override { return qorCoRun<&Waiter::coMain>(this, c, s); }
    QorCo coMain(QorCoArgs&) {
        co_await qorCall<&QorWorkBase::waitProc>(this, duration);
        doneAt = frame;
        co_return;
    }
    float duration;
    int frame = 0;
    int doneAt = -1;
};

int frameWaitReturns(float duration, float timeScale) {
    QorTaskNode::SPtr root(new QorTask());
    QorTSharedPointer<Waiter> w(new Waiter(duration));
    w->timeScale = timeScale;
    root->addChild(w.get());
    for (int f = 1; f <= 20 && w->doneAt < 0; ++f) {
        w->frame = f;
        stepTaskTree(root.get());
        ++applicationFrameCounter;
    }
    return w->doneAt;
}

TEST(QorWorkBaseTest, WaitProcReturnsAfterCeilOfDurationRuns) {
    // Step 1.0: 2.5 suspends on three runs (elapsed 0, 1, 2) and returns on the fourth.
    EXPECT_EQ(frameWaitReturns(2.5f, 1.0f), 4);
    EXPECT_EQ(frameWaitReturns(3.0f, 1.0f), 4);
    EXPECT_EQ(frameWaitReturns(0.0f, 1.0f), 1);
    EXPECT_EQ(frameWaitReturns(-1.0f, 1.0f), 1);
    // A slowed work waits longer.
    EXPECT_EQ(frameWaitReturns(2.0f, 0.5f), 5);
}

TEST(QorWorkBaseTest, DefaultWorkIsZeroed) {
    QorWorkBase::SPtr w(new QorWorkBase());
    EXPECT_EQ(w->createWord0 | w->createWord1 | w->createWord2 | w->createWord3, 0);
    EXPECT_EQ(w->workFlags, 0u);
    EXPECT_EQ(w->layerIndex, 0);
    EXPECT_TRUE(w->isWorkActive(0, 0, 0));
    EXPECT_FALSE(w->isBound());
}

TEST(QorWorkBaseTest, AddToSceneLayerWithAndWithoutContext) {
    QorSSceneContext contexts;
    QorWorkBase::SPtr lone(new QorWorkBase(1, 2, 3, 4));
    QorWorkBase::addToSceneLayer(lone.get(), 7, nullptr);
    EXPECT_EQ(lone->layerIndex, 7);
    EXPECT_EQ(lone->parentNode(), nullptr);
    EXPECT_EQ(lone->QorObjParams::parent, nullptr);
    QorObjParams given;
    QorWorkBase::addToSceneLayer(lone.get(), 8, &given);
    EXPECT_EQ(lone->QorObjParams::parent, &given);

    QorTaskNode::SPtr sceneRoot(new QorTask());
    QorObjParams camera;
    {
        QorSceneContext context;
        context.setupLayers(sceneRoot.get(), nullptr, &camera, 432.0f, 240.0f);
        contexts.current = &context;
        QorWorkBase::SPtr w(new QorWorkBase());
        QorWorkBase::addToSceneLayer(w.get(), 5, nullptr);
        EXPECT_EQ(w->parentNode(), context.layerRoots[5].get());
        EXPECT_EQ(w->QorObjParams::parent, contexts.getLayerParams(5));
        EXPECT_EQ(contexts.getLayerParams(5)->parent, &camera);
        // An index outside the 32 layers attaches nowhere.
        QorWorkBase::SPtr out(new QorWorkBase());
        QorWorkBase::addToSceneLayer(out.get(), 32, nullptr);
        EXPECT_EQ(out->parentNode(), nullptr);

        // A child work follows its parent's parameters and takes its tag and layer.
        int tag = 0;
        w->inheritedWord = &tag;
        QorWorkBase::SPtr child(new QorWorkBase());
        w->addChildWork(child.get(), nullptr);
        EXPECT_EQ(child->parentNode(), w.get());
        EXPECT_EQ(child->QorObjParams::parent, static_cast<QorObjParams*>(w.get()));
        EXPECT_EQ(child->layerIndex, 5);
        EXPECT_EQ(child->inheritedWord, &tag);
        w->timeScale = 0.5f;
        ++applicationFrameCounter;
        EXPECT_FLOAT_EQ(child->getDeltaTime(), 0.5f);
    }
    // The context left current died: the singleton no longer names it.
    EXPECT_EQ(contexts.current, nullptr);
    EXPECT_EQ(contexts.getLayerParams(0), nullptr);
    sceneRoot->removeAllChildren();
}

// The first box of the current stage's ring that covers the point and belongs to another work.
TEST(QorWorkBaseTest, AdjustFlagsAreThoseOfTheFirstOtherBoxCoveringThePoint) {
    QorSSceneContext contexts;
    QorWorkBase::SPtr asker(new QorWorkBase()), other(new QorWorkBase());
    EXPECT_EQ(asker->getAdjustFlagsAt(QorVec3(0.0f, 0.0f, 0.0f)), 0u);  // no context
    QorSceneContext context;
    contexts.current = &context;
    EXPECT_EQ(asker->getAdjustFlagsAt(QorVec3(0.0f, 0.0f, 0.0f)), 0u);  // no ring
    auto* root = new QorObjAdjustRoot();
    context.stageRefs[QorSceneContext::kStageAdjustRootSlot] = root;
    // Its own box comes first in the ring and is passed; two others overlap at (5, 5).
    QorObjAdjust own(asker.get(), 0.0f, 0.0f, 20.0f, 20.0f, 0x1u);
    QorObjAdjust first(other.get(), 0.0f, 0.0f, 10.0f, 10.0f, 0x10u);
    QorObjAdjust second(other.get(), 0.0f, 0.0f, 40.0f, 40.0f, 0x800000u);
    for (QorObjAdjust* box : {&own, &first, &second}) root->append(box);
    own.moveTo(QorVec3(0.0f, 0.0f, 0.0f));
    first.moveTo(QorVec3(5.0f, 5.0f, 0.0f));    // [0, 10) in x and y
    second.moveTo(QorVec3(0.0f, 0.0f, 0.0f));   // [-20, 20)
    struct Row {
        float x, y;
        uint32_t flags;
    } rows[] = {
        {5.0f, 5.0f, 0x10u},        // both others: the first in ring order
        {0.0f, 0.0f, 0x10u},        // the low edges belong to a box
        {10.0f, 5.0f, 0x800000u},   // its high edge does not
        {-5.0f, -5.0f, 0x800000u},  // only the second
        {25.0f, 0.0f, 0u},          // none
    };
    for (const Row& row : rows) {
        EXPECT_EQ(asker->getAdjustFlagsAt(QorVec3(row.x, row.y, 0.0f)), row.flags) << row.x << ", " << row.y;
    }
    // From the other work's side its own boxes are passed and the asker's counts.
    EXPECT_EQ(other->getAdjustFlagsAt(QorVec3(-5.0f, 5.0f, 0.0f)), 0x1u);
    contexts.current = nullptr;
}

TEST(QorWorkBaseTest, TaskRecordsChainToTheirParents) {
    QorKEMTypeInfo::registerPrimitiveTypeNames();
    const struct {
        const char* name;
        const char* parent;
    } rows[] = {
        {"QorTNodeBase", nullptr},        {"QorTNodeAtomicBase", nullptr},
        {"QorTaskNode", "QorTNodeBase"},  {"QorTaskNodeAtomic", "QorTNodeBase"},
        {"QorTask", "QorTaskNode"},       {"QorResTaskScript::QorTaskScript", "QorTask"},
        {"QorWorkBase", "QorTask"},       {"QorTask::QorCoArgs", nullptr},
        {"QorTaskNode::SPtr", nullptr},   {"QorTask::SPtr", nullptr},
        {"QorTaskNodeAtomic::SPtr", nullptr}, {"QorTask::QorCoArgs::SPtr", nullptr},
        {"QorWorkBase::SPtr", nullptr},
    };
    for (const auto& row : rows) {
        QorKEMTypeInfo* record = QorKEMTypeInfo::findTypeRecord(hashName(row.name));
        ASSERT_NE(record, nullptr) << row.name;
        if (row.parent == nullptr) {
            EXPECT_EQ(record->getParent(), nullptr) << row.name;
        } else {
            ASSERT_NE(record->getParent(), nullptr) << row.name;
            EXPECT_STREQ(record->getParent()->getNameText(), row.parent) << row.name;
        }
    }
    QorWorkBase::SPtr w(new QorWorkBase());
    EXPECT_EQ(w->getKEMTypeInfo(), &QorWorkBase::MyKEMTypeInfo());
    EXPECT_EQ(static_cast<QorObjParams*>(w.get())->getKEMTypeInfo(), &QorWorkBase::MyKEMTypeInfo());
    QorTaskNode::SPtr n(new QorTaskNode());
    EXPECT_EQ(n->getKEMTypeInfo(), &QorTaskNode::MyKEMTypeInfo());

    // The type word methods of the node base and the end flag of an argument record.
    const QorKEMTypeInfo* owner = nullptr;
    EXPECT_NE(QorTNodeBase::MyKEMTypeInfo().findMethod(hashName("getType"), owner), nullptr);
    EXPECT_NE(QorTNodeAtomicBase::MyKEMTypeInfo().findMethod(hashName("setType KEMUInt32"), owner), nullptr);
    const QorKEMMethodEntry* isEnd = QorTask::QorCoArgs::MyKEMTypeInfo().findMethod(hashName("isEnd"), owner);
    ASSERT_NE(isEnd, nullptr);
    QorTask::QorCoArgs args;
    args.isEnd = 1;
    uint8_t result = 0;
    isEnd->handler(&args, &result, nullptr);
    EXPECT_EQ(result, 1);
    // Creating and copying a task through its record takes its type word and leaves tree links
    // alone.
    void* made = QorTask::MyKEMTypeInfo().newInstance();
    ASSERT_NE(made, nullptr);
    QorTask::SPtr hold(static_cast<QorTask*>(made));
    QorTask::SPtr placed(new QorTask());
    n->addChild(placed.get());
    placed->reservedWord = 9;
    QorTask::MyKEMTypeInfo().copyInstance(made, placed.get());
    EXPECT_EQ(hold->parentNode(), nullptr);
    EXPECT_EQ(hold->reservedWord, 9u);

    // The assignment operator of a node record does the same from the top entry onto the one below.
    QorTNodeBase from, to;
    from.reservedWord = 0x1234;
    QorKEMValueStack stack;
    stack.push(QorKEMStackEntry{&QorTNodeBase::MyKEMTypeInfo(), 1, 0, &to, 1});
    stack.push(QorKEMStackEntry{&QorTNodeBase::MyKEMTypeInfo(), 1, 0, &from, 1});
    const QorKEMOperatorEntry* assign =
        QorTNodeBase::MyKEMTypeInfo().findOperator(kKEMOpAssign, QorTNodeBase::MyKEMTypeInfo().getNameHash());
    ASSERT_NE(assign, nullptr);
    assign->handler(stack, nullptr);
    EXPECT_EQ(to.reservedWord, 0x1234u);
    EXPECT_EQ(stack.size(), 1u);
}

} // namespace
