/*
 * Checks a single scene from its setup to the teardown of its context: the task roots, camera and
 * render passes it builds, its timed effects, its coroutines and its hit pass. Tests push a
 * logging scene through the harness, hang probe tasks below its roots to look at state in the
 * middle of a frame, and count h.step() calls to pin down timing. Coroutines start with startCo
 * and are stepped until their record's isEnd is set. The announcement tests replace the text
 * sprites with fakes that record what they are told, and the last test builds a context without a
 * harness to control when it is destroyed.
 */
#include "game/app/cScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/app/QorWndView.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorResObjSeq.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/storage/QorSResPool.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskAudioListener.h"
#include "game/app/cTaskCamera.h"
#include "game/app/cTaskSyncTimer.h"
#include "game/app/sApplication.h"
#include "game/framework/work/HitPass.h"
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/links/cWorkLinks.h"
#include "tests/support/game/cFakeTextLinks.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/game/KeyedHitBlocks.h"

namespace {

using Log = std::vector<std::string>;

// A task that runs a function at each of its steps.
class cProbe : public QorTaskNode {
public:
    explicit cProbe(std::function<void()> f) : f_(std::move(f)) {}
    bool step() override {
        // The function may be empty: addProbe is also given nullptr for tasks that matter only for
        // their label.
        if (f_) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

// The label is stored as a number in the pointer-sized inheritedWord, where removeStageTasks finds
// it. The local SPtr ends on return, so the result stays valid only while the parent, or another
// SPtr, holds the task.
QorTaskNode* addProbe(QorTaskNode* parent, std::function<void()> f, uint32_t label = 0) {
    QorTaskNode::SPtr probe(new cProbe(std::move(f)));
    probe->inheritedWord = reinterpret_cast<void*>(static_cast<uintptr_t>(label));
    parent->addChild(probe.get());
    return probe.get();
}

class SceneTest : public testing::Test {
protected:
    cScene* push(int32_t cameraRoot = cScene::kCameraRoot) {
        auto* scene = new cLoggingScene("S", 0, &log, cameraRoot);
        // Runs one frame before the push and none after it, so a test that needs the scene's
        // objects to have stepped must call h.step() itself.
        h.step();
        pushScene(scene, false);
        return scene;
    }
    // Steps until the record's coroutine has returned; the number of steps it took.
    int stepsUntilEnd(const QorTask::QorCoArgs& args, int limit = 600) {
        // Counting starts at 1, so a coroutine that returns on its first step gives 1, and -1
        // means it was still running at the limit.
        for (int steps = 1; steps <= limit; ++steps) {
            h.step();
            if (args.isEnd != 0) return steps;
        }
        return -1;
    }

    cSceneHarness h;
    Log log;
};

TEST_F(SceneTest, SetUpBuildsTheRootsTheCameraAndTheContext) {
    cScene* scene = push();
    cScene::LocalParams& p = scene->params();
    ASSERT_NE(p.rootTask, nullptr);
    EXPECT_EQ(p.rootTask->parent, scene);
    std::vector<QorTaskNode*> children;
    for (const auto& child : p.rootTask->childList()) children.push_back(child.get());
    ASSERT_EQ(children.size(), 32u);
    // The roots must be children in index order, since the position in this list is what the test
    // compares with root(i).
    for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(children[i], scene->root(i)) << "root " << i;
    ASSERT_NE(p.camera, nullptr);
    // The camera has two parents, one in the task tree and one in the chain of parameters, so each
    // is named by its base class. The first is root 26, the second the scene itself.
    EXPECT_EQ(p.camera->QorTaskNode::parent, scene->root(26));
    EXPECT_EQ(p.camera->QorObjParams::parent, scene);
    // Root 3 takes its parameters from the camera, while the camera takes its own from the scene.
    EXPECT_EQ(scene->root(3)->QorObjParams::parent, p.camera);
    // Listener and timer after the camera, below the scene's parameters.
    std::vector<QorTaskNode*> audio;
    for (const auto& child : scene->root(26)->childList()) audio.push_back(child.get());
    ASSERT_NE(p.audioListener, nullptr);
    ASSERT_NE(p.syncTimer, nullptr);
    EXPECT_EQ(audio, (std::vector<QorTaskNode*>{p.camera, p.audioListener.get(), p.syncTimer.get()}));
    EXPECT_EQ(p.audioListener->QorObjParams::parent, scene);
    EXPECT_EQ(p.syncTimer->QorObjParams::parent, scene);
    EXPECT_EQ(p.context.viewWidth, 432.0f);
    EXPECT_EQ(p.context.viewHeight, 240.0f);
    EXPECT_EQ(p.context.sceneGraph, p.sceneGraph.get());
    EXPECT_EQ(p.manager, &h.manager());
    // Everything the scene shows hangs below the view's record, which carries the picture scale.
    EXPECT_EQ(scene->QorObjParams::parent, h.manager().renderParams());
    // The harness has no "Shader.osb": no pass list, and the scene runs all the same.
    EXPECT_EQ(p.passList, nullptr);
    EXPECT_EQ(p.diffusePass, nullptr);
    h.step(3);
    EXPECT_EQ(sApplication::instance()->getCurrentScene(), scene);
    // Positional sounds ask the current scene's listener, which outlives its finished task.
    float attenuation = -1.0f;
    EXPECT_TRUE(cWorkLinks::listener().listenerAttenuation(QorVec3(), attenuation));
    EXPECT_EQ(attenuation, 0.0f);
}

// The first scene is set up while the resident files still load: once the shaders are there its
// passes appear, and they draw through the view's camera and clip, as the view moves.
TEST_F(SceneTest, PassesComeOnceTheShadersLoadAndFollowTheViewsCameraAndClip) {
    cScene* scene = push();
    h.step();
    // Setup has gone through without the shader file, which is the state the rest of the test
    // starts from.
    ASSERT_EQ(scene->params().passList, nullptr);
    QorSceneGraph::QorPassContext* camera = h.view().renderTarget.get();
    ASSERT_NE(camera, nullptr);

    QorResObjSeq::SPtr shaders(new QorResObjSeq("Shader.osb"));
    shaders->renderingPass = new QorSceneGraph::QorResRenderingPass("");
    QorSceneGraph::PassSettings onTheView;
    // The scene finds its diffuse pass by this name hash, so the one pass in the list is enough to
    // fill diffusePass.
    onTheView.passName = hashName("Diffuse");
    shaders->renderingPass->setPasses({onTheView});
    QorSResPool::instance()->addResource(shaders.get());
    h.step(2);
    ASSERT_NE(scene->params().passList, nullptr);
    QorSceneGraph::QorPassContext* pass = scene->params().diffusePass.get();
    ASSERT_NE(pass, nullptr);

    // What the view's own frame step works out when the view moves.
    camera->projection = QorSceneGraph::QorPassContext::perspectiveAt700(432.0f, 240.0f);
    camera->projection.translate(QorVec3(0.25f, -0.5f, 0.0f));
    // The projection was changed in place, so the flag has to be raised for the combined matrix to
    // be worked out again.
    camera->projectionDirty = 1;
    // A centred view would start at -216, -120. Moved by 16 and -8 it starts at -200, -128 and
    // keeps its size of 432 by 240.
    const float clip[4] = {16.0f - 216.0f, -8.0f - 120.0f, 432.0f, 240.0f};
    std::copy(std::begin(clip), std::end(clip), camera->scissorRect);
    h.step(2);
    // Index i runs through the matrix row by row, so i = 6 is row 1, column 2.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pass->getViewProj().m[i / 4][i % 4], camera->getViewProj().m[i / 4][i % 4]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pass->scissorRect[i], camera->scissorRect[i]) << i;
    // Two identity matrices would also pass the comparison above, so this shows that a real
    // projection arrived.
    EXPECT_NE(pass->getViewProj().m[0][0], 1.0f) << "not the identity of a pass nobody set";
    // The pool is a shared instance, so the resource is taken out again and later lookups of
    // "Shader.osb" do not find it.
    QorSResPool::instance()->removeResource(shaders.get());
}

TEST_F(SceneTest, TheShootingCoreKindOfSceneKeepsItsCameraUnderRootTwo) {
    // The argument replaces the default camera root, so the camera hangs below root 2 instead of
    // 26.
    cScene* scene = push(2);
    EXPECT_EQ(scene->params().camera->QorTaskNode::parent, scene->root(2));
    h.step();
}

TEST_F(SceneTest, TheSceneIsCurrentBeforeAnyOfItsObjectsSteps) {
    cScene* a = push();
    pushScene(new cLoggingScene("B", 0, &log), false);
    cScene* b = h.top();
    // Pushing B put A to sleep. Waking A by hand lets both scenes step in one frame, which is the
    // case where A's objects could see B's context.
    h.manager().params().stacks.begin()->second.front()->sleeping = 0;  // both run
    std::vector<std::pair<const QorSceneContext*, const cScene*>> seenInA;
    addProbe(a->root(4), [&] {
        seenInA.emplace_back(QorSSceneContext::instance()->current, sApplication::instance()->getCurrentScene());
    });
    h.step(2);
    ASSERT_EQ(seenInA.size(), 2u);
    for (const auto& [context, scene] : seenInA) {
        EXPECT_EQ(context, &a->context());
        EXPECT_EQ(scene, a);
    }
    // B steps after A, so once the frame is over the current context and the hit world are B's,
    // although A's probe saw its own.
    EXPECT_EQ(QorSSceneContext::instance()->current, &b->context());
    EXPECT_EQ(QorSHitEng::instance()->getHitWorld(), &b->context().hitWorld);
}

TEST_F(SceneTest, SlowMotionHoldsItsRateForItsFramesThenEnds) {
    cScene* scene = push();
    h.step();
    EXPECT_TRUE(scene->isSlowMotionOver());
    scene->setSlowMotion(0.5f, 3.0f);
    EXPECT_FALSE(scene->isSlowMotionOver());
    // Three frames at 0.5 and then back to 1. The time left drops by one per frame whatever the
    // rate: scaled by the rate, 3.0 would last six frames.
    const float expected[] = {0.5f, 0.5f, 0.5f, 1.0f, 1.0f};
    for (float rate : expected) {
        h.step();
        EXPECT_EQ(scene->timeScale, rate);
    }
    EXPECT_TRUE(scene->params().slowRequests.empty());

    scene->setSlowMotion(2.0f, 2.0f);
    h.step(2);
    // The request is already used up here, but the rate it set still holds for the frame just
    // stepped.
    EXPECT_EQ(scene->timeScale, 2.0f);
    EXPECT_EQ(scene->getFrameStep(), 2.0f);
    EXPECT_TRUE(scene->isSlowMotionOver());  // exactly 0.0 left: erased
    EXPECT_TRUE(scene->params().slowRequests.empty());
}

TEST_F(SceneTest, VibrationsCountDownOnlyWithTheirUpdateBit) {
    cScene* scene = push();
    scene->addVibration(3, 1, 0.75f, 3.0f);
    h.step(5);
    // Checked with count first, because indexing a missing key would create an entry and hide its
    // absence.
    ASSERT_EQ(scene->params().vibrations.count(3), 1u);
    EXPECT_EQ(scene->params().vibrations[3].remaining, 3.0f);
    EXPECT_EQ(scene->params().vibrations[3].power, 0.75f);
    scene->context().updateFlags |= cSceneContext::kUpdateVibration;
    h.step(3);
    // The entry is still there with nothing left and goes on the next step, unlike a slow motion
    // request, which is erased on the frame it reaches zero.
    EXPECT_EQ(scene->params().vibrations[3].remaining, 0.0f);
    h.step();
    EXPECT_TRUE(scene->params().vibrations.empty());
}

TEST_F(SceneTest, AWaitReturnsOnTheStepAfterItsTime) {
    cScene* scene = push();
    h.step();
    // The step count is the time rounded up, plus one: 2.5 becomes 3 + 1 = 4, the same as 3.0, and
    // a wait of 0 still takes one step.
    for (const auto& [time, steps] : std::vector<std::pair<float, int>>{{0.0f, 1}, {2.5f, 4}, {3.0f, 4}}) {
        auto args = scene->startCo<&cScene::coWaitProc>(scene, 1, time);
        EXPECT_EQ(stepsUntilEnd(*args), steps) << "wait " << time;
    }
}

TEST_F(SceneTest, LoadListsLoadEachPieceInTurnAndAMissingFileEndsItsWait) {
    h.writeSequenceFile("a.osb", cSceneHarness::describeLabels({{"x", 1}}));
    h.writeSequenceFile("b.osb", cSceneHarness::describeLabels({{"y", 1}}));
    cScene* scene = push();
    h.step();
    // One string can name several files, split at "//", and both land in group 2.
    auto both = scene->startCo<&cScene::coLoadOSBList>(scene, 1, 2, std::vector<QorKEMString>{QorKEMString("a.osb//b.osb")});
    EXPECT_GE(stepsUntilEnd(*both), 2);
    ASSERT_EQ(scene->params().sequenceResources[2].size(), 2u);
    for (const auto& resource : scene->params().sequenceResources[2]) EXPECT_NE(resource->ready, 0);

    auto missing = scene->startCo<&cScene::coLoadOSBList>(scene, 1, 1, std::vector<QorKEMString>{QorKEMString("none.osb")});
    // The point is that the wait ends at all: a file that cannot be found would otherwise hold the
    // coroutine forever and give -1.
    EXPECT_GE(stepsUntilEnd(*missing), 1);

    scene->releaseResourceList(7);  // always group 1
    EXPECT_EQ(scene->params().sequenceResources.count(1), 0u);
    EXPECT_EQ(scene->params().sequenceResources.count(2), 1u);
    scene->releaseSceneResources();
    EXPECT_TRUE(scene->params().sequenceResources.empty());
}

TEST_F(SceneTest, RemoveStageTasksDetachesOnlyTheStageLabelsBelowRootsFourToTwentyThree) {
    cScene* scene = push();
    const uint32_t common = hashName("COMMON");
    const uint32_t final = hashName("EPISODE_FINAL");
    const uint32_t other = hashName("OTHER");
    std::vector<std::pair<QorTaskNode*, bool>> probes;  // task, expected to stay
    // Takes the roots on both sides of each limit: 3 and 24 lie just outside the range, 4 and 23
    // just inside.
    for (int32_t root : {3, 4, 23, 24}) {
        const bool inRange = root >= 4 && root <= 23;
        probes.emplace_back(addProbe(scene->root(root), nullptr, common), !inRange);
        probes.emplace_back(addProbe(scene->root(root), nullptr, other), true);
        // The holder's own label keeps it in place while the labelled task below it must go, so
        // the search has to reach deeper than the direct children of a root.
        QorTaskNode* holder = addProbe(scene->root(root), nullptr, other);
        probes.emplace_back(holder, true);
        probes.emplace_back(addProbe(holder, nullptr, final), !inRange);
    }
    // Holds a reference to each probe, since a detached task could otherwise be freed before its
    // parent is read below.
    std::vector<QorTaskNode::SPtr> keep;
    for (const auto& [task, stays] : probes) keep.emplace_back(task);
    scene->removeStageTasks();
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i].first->parent != nullptr, probes[i].second) << "probe " << i;
    }
    EXPECT_EQ(cScene::stageTaskLabels().size(), 20u);
    keep.clear();
    h.step();
}

TEST_F(SceneTest, TheHitPassPairsOnlyWithItsUpdateBit) {
    cScene* scene = push();
    cKeyedHitBlocks keyed(scene->params().camera);
    const std::set<std::pair<uint32_t, uint32_t>>& seen = keyed.seen;
    // The blocks register as works do, each frame while the scene's objects step.
    addProbe(scene->root(6), [&] { keyed.registerAll(*QorSHitEng::instance()); });
    h.step(3);
    // The blocks were registered on each of the three frames, so an empty result is due to the
    // missing update bit and not to a lack of blocks.
    EXPECT_TRUE(seen.empty());
    scene->context().updateFlags |= cSceneContext::kUpdateHit;
    h.step(2);
    // Both sides are sets, so pairs reported again on the second frame do not upset the
    // comparison.
    std::set<std::pair<uint32_t, uint32_t>> expected;
    for (const cHitPairing& pair : kHitPairings) expected.insert({pair.attacker, pair.target});
    EXPECT_EQ(seen, expected);
    // The probe's function refers to keyed, a local that is destroyed before the fixture's
    // harness, so the probe is taken out while keyed still exists.
    scene->root(6)->removeAllChildren();
    h.step();
}

// A text sprite stand-in that remembers what it was told.
class cFakeText : public QorTaskNode, public cTextPart {
public:
    bool step() override { return false; }
    QorTaskNode* textTask() override { return this; }
    QorObjParams& textParams() override { return params; }
    void setDrawPriority(uint32_t pass) override { priority = pass; }
    void setTextVisible(bool on) override { visible = on; }
    void requestTextEnd() override {}
    bool setTextTable(uint32_t hash) override {
        table = hash;
        return true;
    }
    bool setText(int32_t, int32_t, const char* t) override {
        text = t;
        return true;
    }
    // Keeps the key itself without looking it up, in the same field as setText, so tests can
    // compare text with the key they passed in.
    bool setTableText(int32_t, int32_t, const char* key) override {
        text = key;
        return true;
    }
    QorObjParams params;
    uint32_t priority = 0;
    uint32_t table = 0;
    bool visible = false;
    std::string text;
};

class AnnounceTest : public SceneTest {
protected:
    AnnounceTest() {
        h.links.hasInputManager = true;
        // Each part the scene asks for is noted in order of creation: texts[0] carries the message
        // and texts[1] the button prompt. The pointers own nothing and are valid only as long as
        // the scene keeps the parts.
        textLinks.createPart = [this](const char*) {
            texts.push_back(new cFakeText());
            return texts.back();
        };
    }
    // The size is tested first, so this can be called before the parts exist and then gives false.
    bool shown() const { return texts.size() == 2 && texts[0]->visible && texts[1]->visible; }
    std::vector<cFakeText*> texts;  // held by the scene
    cFakeTextLinks textLinks;
};

TEST_F(AnnounceTest, AnEmptyListReturnsInTheSameStep) {
    cScene* scene = push();
    auto args = scene->startCo<&cScene::coAnnounce>(scene, 1, std::vector<QorKEMString>{}, 0u);
    // With nothing to show, neither the window nor the texts may be created, and the coroutine
    // must not wait for a press.
    EXPECT_EQ(stepsUntilEnd(*args), 1);
    EXPECT_EQ(scene->getObjSeq(0), nullptr);
    EXPECT_TRUE(texts.empty());
}

TEST_F(AnnounceTest, EachTextWaitsForDecideOrCancelThenTheWindowGoes) {
    cScene* scene = push();
    auto args = scene->startCo<&cScene::coAnnounce>(
        scene, 1, std::vector<QorKEMString>{QorKEMString("first"), QorKEMString("second")}, hashName("Tips"));
    h.step();
    ASSERT_NE(scene->getObjSeq(0), nullptr);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->table, hashName("Tips"));
    EXPECT_EQ(texts[1]->text, "<emoji/Decide>");
    // The first text is dismissed with one button bit and the second with the other, so both ways
    // out are covered in one run.
    for (auto [key, button] : std::vector<std::pair<std::string, uint32_t>>{{"first", 0x100}, {"second", 0x200}}) {
        int frames = 0;
        while (!shown() && frames++ < 100) h.step();
        // The texts may appear only once the window's animation has played, and this holds for the
        // second text as well as the first.
        EXPECT_GE(frames, static_cast<int>(cSceneHarness::kWindowLength) - 1);
        EXPECT_EQ(texts[0]->text, key);
        h.step(5);
        EXPECT_TRUE(shown()) << "waits for a press";
        // The bit is held for a single step and then released, so the press that ends the first
        // text cannot also end the second.
        h.links.input[0].actionHeldBits = button;
        h.step();
        h.links.input[0].actionHeldBits = 0;
        EXPECT_FALSE(texts[0]->visible);
    }
    // After the last press the window still needs more than one step to close, and only then does
    // the coroutine return.
    EXPECT_GT(stepsUntilEnd(*args), 1);
    EXPECT_EQ(scene->getObjSeq(0), nullptr);
    EXPECT_FALSE(texts[0]->visible || texts[1]->visible);
    // The parts stay children of the scene after the coroutine has ended, which is why their
    // pointers can still be read here.
    EXPECT_EQ(texts[0]->parent, scene);
}

TEST(cSceneWithoutData, AWindowWithoutItsAnimationsDoesNotWait) {
    cSceneHarness h(false);
    std::vector<cFakeText*> texts;
    h.links.hasInputManager = true;
    cFakeTextLinks textLinks([&texts](const char*) {
        texts.push_back(new cFakeText());
        return texts.back();
    });
    h.step();
    pushScene(new cScene(), false);
    cScene* scene = h.top();
    auto args = scene->startCo<&cScene::coAnnounce>(scene, 1, std::vector<QorKEMString>{QorKEMString("only")}, 0u);
    // With no opening animation to wait for, one step is enough for the text to show, and the
    // press below ends the coroutine within one more.
    h.step();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0]->visible);
    h.links.input[0].actionHeldBits = 0x100;
    h.step();
    EXPECT_NE(args->isEnd, 0);
}

// A task that reports its detach.
class cDetachProbe : public QorTaskNode {
public:
    explicit cDetachProbe(std::function<void()> f) : f_(std::move(f)) {}
    bool step() override { return false; }
    // Calls the function without testing it, so unlike cProbe this class must be given a non-empty
    // one.
    void onDetach() override { f_(); }

private:
    std::function<void()> f_;
};

// The game's context lets the tasks of its layers go before its engine part does: a task told of
// its detach still finds the context current, with its layer roots, though the scene's task keeps
// the roots a while longer.
TEST(cSceneContextTeardown, TheTasksOfItsLayersLeaveWhileTheContextIsWhole) {
    QorSSceneContext contexts;
    QorTask::SPtr sceneTask(new QorTask());
    QorObjParams camera;
    // The optional lets the test destroy the context at a chosen moment. The objects it is set up
    // with are declared before it, so they outlive it in any case.
    std::optional<cSceneContext> context;
    context.emplace();
    context->setupLayers(sceneTask.get(), nullptr, &camera, 432.0f, 240.0f);
    contexts.current = &*context;
    // The address is saved beforehand so that the probe can compare against it without touching
    // the optional while that is being reset.
    const QorSceneContext* const current = &*context;
    int detached = 0;
    bool whole = false;
    QorTaskNode::SPtr work(new cDetachProbe([&] {
        ++detached;
        // Evaluated inside the detach callback, in the middle of the reset: the context must still
        // be registered and its layer root still be reachable through it.
        whole = contexts.current == current && contexts.getLayerRoot(10) != nullptr;
    }));
    context->getLayerRoot(10)->addChild(work.get());
    // Detaches the work, which runs the probe. The work itself survives, because its SPtr still
    // holds it, and can be asked for its parent afterwards.
    context.reset();
    EXPECT_EQ(detached, 1);
    EXPECT_TRUE(whole);
    EXPECT_EQ(work->parentNode(), nullptr);
    // The context has removed itself as the current one by the end of its destruction, so no
    // pointer to it is left in contexts.
    EXPECT_EQ(contexts.current, nullptr);
    sceneTask->removeAllChildren();
}

}  // namespace
