#include "engine/render/QorSceneGraph.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A renderer of an otherwise unused kind that logs its brackets and the objects it draws.
class LogRenderer : public QorSceneGraph::QorSORenderer {
public:
    LogRenderer(int32_t kind, std::string* log) : QorSORenderer(kind), log_(log) {}
    void beginObjects(QorSceneGraph::QorPassContext*) override { *log_ += "<"; }
    void drawObject(QorSceneGraph::QorPassContext*, QorSceneGraph::QorSO& o) override {
        *log_ += static_cast<char>('A' + static_cast<int>(o.timeScale));
    }
    void endObjects(QorSceneGraph::QorPassContext*) override { *log_ += ">"; }
    std::string* log_;
};

QorSceneGraph::QorSO::SPtr object(int32_t kind, int letter) {
    QorSceneGraph::QorSO::SPtr o(new QorSceneGraph::QorSO(kind));
    o->timeScale = static_cast<float>(letter);  // the letter the log renderer writes
    return o;
}

class SceneGraphTest : public testing::Test {
protected:
    SceneGraphTest() {
        engine.setup();
        engine.registerRenderer(new LogRenderer(5, &log));
        engine.registerRenderer(new LogRenderer(7, &log));
        pass.passName = hashName("Diffuse");
    }
    std::string drawn(QorSceneGraph& graph) {
        log.clear();
        engine.drawGraph(&graph, &pass);
        return log;
    }
    RecordingGraphics gfx;
    QorSSceneGraphEng engine;
    QorSceneGraph::QorPassContext pass;
    std::string log;
};

TEST_F(SceneGraphTest, InsertionOrderIsDrawOrderAndReinsertingMovesToTheEnd) {
    QorSceneGraph graph;
    auto a = object(5, 0), b = object(5, 1), c = object(5, 2);
    graph.moveToLayer(a.get(), 3);
    graph.moveToLayer(b.get(), 3);
    graph.moveToLayer(c.get(), 3);
    EXPECT_EQ(drawn(graph), "<ABC>");
    graph.moveToLayer(a.get(), 3);
    EXPECT_EQ(drawn(graph), "<BCA>");
    // Lower layers first; an object of another kind splits the bracket, an invisible one does not.
    auto d = object(5, 3), e = object(7, 4);
    graph.moveToLayer(d.get(), 0);
    EXPECT_EQ(drawn(graph), "<DBCA>");
    graph.moveToLayer(e.get(), 3);
    b->visible = 0;
    EXPECT_EQ(drawn(graph), "<DCA><E>");
    e->unlink();
    EXPECT_FALSE(e->isLinked());
    EXPECT_EQ(drawn(graph), "<DCA>");
    // A dying object leaves its ring; an index outside the 64 layers inserts nothing.
    c.reset();
    EXPECT_EQ(drawn(graph), "<DA>");
    EXPECT_EQ(graph.moveToLayer(d.get(), 64), nullptr);
    EXPECT_EQ(drawn(graph), "<DA>");
}

// A renderer whose objects leave their ring as they are drawn.
class LeavingRenderer : public LogRenderer {
public:
    using LogRenderer::LogRenderer;
    void drawObject(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO& o) override {
        LogRenderer::drawObject(pass, o);
        o.unlink();
    }
};

TEST_F(SceneGraphTest, RingsThatChangeUnderTheWalkOrOutliveTheirGraphEndCleanly) {
    // An object that leaves its ring while drawn has no successor to follow: its layer's walk
    // ends there (it would otherwise circle on the object for ever) and the next layer is drawn.
    engine.registerRenderer(new LeavingRenderer(9, &log));
    auto a = object(9, 0), b = object(9, 1), c = object(5, 2);
    {
        QorSceneGraph graph;
        graph.moveToLayer(a.get(), 2);
        graph.moveToLayer(b.get(), 2);
        graph.moveToLayer(c.get(), 3);
        EXPECT_EQ(drawn(graph), "<A><C>");
        EXPECT_EQ(drawn(graph), "<B><C>");
    }
    // A graph that goes before the objects in its rings leaves them free, not pointing at its
    // heads; they can join another graph and die later.
    EXPECT_FALSE(c->isLinked());
    QorSceneGraph other;
    other.moveToLayer(c.get(), 0);
    EXPECT_EQ(drawn(other), "<C>");
}

TEST_F(SceneGraphTest, ObjectsWithoutAnEntryForThePassAreNotDrawnButSwitchRenderers) {
    QorSceneGraph graph;
    QorSceneGraph::QorShaderSet::SPtr glowOnly(new QorSceneGraph::QorShaderSet());
    glowOnly->entries[hashName("Glow")] = {};
    auto a = object(5, 0), x = object(7, 23), b = object(5, 1);
    x->shaderSet = glowOnly;
    for (auto* o : {a.get(), x.get(), b.get()}) graph.moveToLayer(o, 0);
    EXPECT_EQ(drawn(graph), "<A><><B>");
}

TEST_F(SceneGraphTest, ObjectConstantsAreRewrittenInPlaceWhileTheirSizeHolds) {
    auto o = object(5, 0);
    const float four[4] = {1, 2, 3, 4};
    const float two[2] = {5, 6};
    ASSERT_TRUE(engine.setObjectConstant(*o, 42, four, 4));
    QorSceneGraph::QorUniformValue* first = o->uniforms[42];
    ASSERT_TRUE(engine.setObjectConstant(*o, 42, four, 4));
    EXPECT_EQ(o->uniforms[42], first);
    ASSERT_TRUE(engine.setObjectConstant(*o, 42, two, 2));
    EXPECT_EQ(o->uniforms[42]->count, 2u);
    EXPECT_FLOAT_EQ(o->uniforms[42]->values[1], 6.0f);
    const float tooMany[17] = {};
    EXPECT_FALSE(engine.setObjectConstant(*o, 43, tooMany, 17));
}

} // namespace
