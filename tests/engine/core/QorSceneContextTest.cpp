/*
 * Drives a scene context through real task trees and checks what ends up where: the order in which
 * layers are stepped, which tagged subtrees are cut loose, how named set layers are kept, and
 * which placements a watch hears. Each context test hangs the context's layers under a root task
 * with setupLayers before it uses them. Tests that go through QorSSceneContext also aim its
 * current pointer at a local context, and set it back to null before that context goes out of
 * scope. Trees are emptied by hand at the end of a test.
 */
#include "engine/core/QorSceneContext.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Appends its id to a borrowed log on each step, so the log must outlive the stepping. Returning
// false means it is not finished and stays in the tree.
class Recorder : public QorTask {
public:
    Recorder(std::vector<int>* log, int id) : log_(log), id_(id) {}
    bool step() override {
        log_->push_back(id_);
        return false;
    }
    std::vector<int>* log_;
    int id_;
};

TEST(QorSceneContextTest, LayersRunInIndexOrderBelowTheCamera) {
    QorTaskNode::SPtr root(new QorTask());
    QorObjParams camera;
    QorSceneContext context;
    EXPECT_EQ(context.word0, 0xf0000000u);
    ASSERT_TRUE(context.values);
    context.setupLayers(root.get(), nullptr, &camera, 432.0f, 240.0f);
    EXPECT_EQ(context.cameraParams, &camera);
    EXPECT_EQ(context.cameraParamsCopy, &camera);
    EXPECT_FLOAT_EQ(context.viewWidth, 432.0f);
    std::vector<int> log;
    // Recorders go in from layer 31 down to 0, so a walk in order of insertion would log 31 first.
    // The ascending log checked below can only come from the order of the layers.
    for (int i = 31; i >= 0; --i) context.layerRoots[i]->addChild(new Recorder(&log, i));
    stepTaskTree(root.get());
    ASSERT_EQ(log.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(log[i], i);
    EXPECT_EQ(context.layerRoots[3]->QorObjParams::parent, &camera);
    EXPECT_TRUE(root->validateSubtree());
    root->removeAllChildren();
}

TEST(QorSceneContextTest, DetachTaggedRemovesMatchingSubtreesOnly) {
    QorTask::SPtr layer(new QorTask());
    int tagA = 0;
    int tagB = 0;
    // These references keep detached children alive, so that their parent pointers can still be
    // read after the cut.
    std::vector<QorTask::SPtr> kids;
    for (int i = 0; i < 5; ++i) {
        kids.emplace_back(new QorTask());
        layer->addChild(kids.back().get());
    }
    kids[1]->inheritedWord = &tagA;
    kids[3]->inheritedWord = &tagA;
    kids[2]->inheritedWord = &tagB;
    QorTask::SPtr grandchild(new QorTask());
    grandchild->inheritedWord = &tagA;  // goes with its tagged parent
    kids[1]->addChild(grandchild.get());
    QorTask::SPtr deep(new QorTask());
    deep->inheritedWord = &tagA;  // below an untagged parent: found by the walk
    kids[4]->addChild(deep.get());

    layer->detachTagged(&tagA);
    std::vector<QorTaskNode*> left;
    for (const auto& c : layer->childList()) left.push_back(c.get());
    // Children 1 and 3 carried tagA and are gone. Child 2 has another tag, and child 4, untagged
    // itself, stays and loses only the tagged node below it.
    EXPECT_EQ(left, (std::vector<QorTaskNode*>{kids[0].get(), kids[2].get(), kids[4].get()}));
    EXPECT_EQ(kids[1]->parentNode(), nullptr);
    // The cut is made at the topmost match, so a removed subtree stays whole below it.
    EXPECT_EQ(grandchild->parentNode(), kids[1].get());
    EXPECT_TRUE(kids[4]->childList().empty());
    EXPECT_TRUE(layer->validateSubtree());
    // The root itself is never cut loose when it heads its own tree.
    layer->inheritedWord = &tagB;
    layer->detachTagged(&tagB);
    // Child 2 carries tagB and leaves, which takes the count from 3 to 2; the layer has the same
    // tag and keeps children 0 and 4.
    EXPECT_EQ(layer->childList().size(), 2u);
    layer->removeAllChildren();
    kids[1]->removeAllChildren();
}

class FakeSets : public QorSceneContext::QorSetSource {
public:
    QorTask::SPtr createSetLayer(const char* name, float, float, float, float, QorObjParams*) override {
        // Only one set name is known. Any other yields a null layer, which the caller has to pass
        // on as null without storing an entry.
        if (std::string(name) != "COMMON") return QorTask::SPtr();
        return QorTask::SPtr(new QorTask());
    }
};

TEST(QorSceneContextTest, SetLayersReplaceByNameAndStayBelowRoot31) {
    QorSSceneContext contexts;
    EXPECT_EQ(contexts.createSetLayer(0, 0, "COMMON"), nullptr);
    QorTaskNode::SPtr root(new QorTask());
    QorSceneContext context;
    context.setupLayers(root.get(), nullptr, nullptr, 432.0f, 240.0f);
    contexts.current = &context;
    EXPECT_EQ(contexts.createSetLayer(0, 0, "COMMON"), nullptr);  // no set data
    context.setDataOwner = new FakeSets();
    QorTask* first = contexts.createSetLayer(0, 0, "COMMON");
    QorTask* second = contexts.createSetLayer(0, 0, "COMMON");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(contexts.createSetLayer(0, 0, "EPISODE_1"), nullptr);
    EXPECT_EQ(context.setLayers.size(), 1u);
    // The map is keyed by the hash of the name, so the second COMMON takes over the entry of the
    // first and the size stays 1.
    EXPECT_EQ(context.setLayers[hashName("COMMON")].get(), second);
    EXPECT_EQ(context.layerRoots[31]->childList().size(), 2u);
    // The context is declared after contexts and is destroyed first, so the pointer to it is
    // cleared while it is still valid.
    contexts.current = nullptr;
    root->removeAllChildren();
}

class PlacementLog : public QorSSceneContext::QorPlacementWatch {
public:
    void onPlaced(QorTaskNode& task, int32_t index) override { heard.emplace_back(&task, index); }
    std::vector<std::pair<QorTaskNode*, int32_t>> heard;
};

// Both ways into a layer are heard, a work's too; a task that lands nowhere is not.
TEST(QorSceneContextTest, APlacementWatchHearsWhatLandsInALayer) {
    QorSSceneContext contexts;
    PlacementLog log;
    contexts.placementWatch = &log;
    QorTaskNode::SPtr task(new QorTask());
    QorWorkBase::SPtr work(new QorWorkBase());
    EXPECT_FALSE(contexts.addToLayer(task.get(), 3));
    QorTaskNode::SPtr root(new QorTask());
    QorSceneContext context;
    context.setupLayers(root.get(), nullptr, nullptr, 432.0f, 240.0f);
    contexts.current = &context;
    // kLayerCount is one past the last valid index, the smallest index that must be refused even
    // with a context in place.
    EXPECT_FALSE(contexts.addToLayer(task.get(), QorSceneContext::kLayerCount));
    EXPECT_TRUE(contexts.addToLayer(task.get(), 3));
    QorWorkBase::addToSceneLayer(work.get(), 5, nullptr);
    EXPECT_EQ(log.heard, (std::vector<std::pair<QorTaskNode*, int32_t>>{{task.get(), 3}, {work.get(), 5}}));
    contexts.current = nullptr;
    root->removeAllChildren();
}

} // namespace
