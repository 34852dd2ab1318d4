// What nodes carry besides their sprite: particle emitters and their particles, trails and
// scroll maps.
#include "engine/core/QorMatrix.h"
#include "engine/core/QorRand.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorScroll.h"
#include "tests/engine/render/QorObjSeqTestSupport.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace seqtest;

namespace {

// With no fades and a hold of 1000 frames, particles outlast the short runs here, so the counts in
// these tests only grow. The cone, box and speed values come back as literals in the seeded test,
// which must change along with them. Flags 2 gives a local emitter and flags 1 a world one.
json emitter(const char* resource, const char* labelName, double rate, int flags = 2) {
    return {{"resource", resource}, {"label", labelName}, {"rate", rate}, {"fadeIn", 0}, {"hold", 1000},
            {"fadeOut", 0}, {"cone", 0.5}, {"box", {4, 2, 0}}, {"minSpeed", 1}, {"extraSpeed", 2},
            {"acceleration", {0, -0.5, 0}}, {"flags", flags}};
}
json emitting(const char* name, json e, json tracks = json::array()) {
    json p = part(name, std::move(tracks));
    p["emitter"] = std::move(e);
    return p;
}

// Fixes the state of the shared game generator for each test and puts the old state back
// afterwards, so that spawning is repeatable and other tests are unaffected. It also loads
// "fx.osb", whose "spark" label is the particle most of the emitters refer to.
class QorObjSeqEffectsTest : public SeqFixture {
protected:
    void SetUp() override {
        saved = QorRand::game();
        QorRand::game().setState(11, 22, 33, 44);
        load("fx.osb", file(json::array({label("spark", 1, json::array({part("dot")}))})));
    }
    void TearDown() override { QorRand::game() = saved; }
    // Particle sequences anywhere below node.
    static void collectParticles(QorTaskNode* node, std::vector<QorObjSeq*>& out) {
        // The walk descends through every child, particle or not, because local particles hang
        // below their owning sequence and may own particles themselves. The starting node itself
        // is not collected.
        for (const QorTaskNode::SPtr& child : node->childList()) {
            auto* seq = dynamic_cast<QorObjSeq*>(child.get());
            if (seq != nullptr && seq->isParticle) out.push_back(seq);
            collectParticles(child.get(), out);
        }
    }
    size_t particleCount() {
        std::vector<QorObjSeq*> all;
        collectParticles(tasks.get(), all);
        return all.size();
    }

    QorRand saved;
};

TEST_F(QorObjSeqEffectsTest, RatesSpawnByTheFrameAndBadRatesSpawnABoundedNumberOrNone) {
    struct Case {
        const char* name;
        double rate;
        std::vector<size_t> counts;  // particles alive after each frame
    };
    // Frames run at 60 a second, so rate 60 yields one particle a frame and rate 30 one every
    // second frame. Nothing appears on the first frame in any case. At rate 30 the particles
    // arrive on frames three and five, giving 0, 0, 1, 1, 2, 2. The length of each list also sets
    // how many frames its case runs.
    const std::vector<Case> cases = {
        {"every-frame", 60, {0, 1, 2, 3, 4, 5}},
        {"every-second-frame", 30, {0, 0, 1, 1, 2, 2}},
        {"zero", 0, {0, 0, 0, 0, 0, 0}},
        {"negative", -30, {0, 0, 0, 0, 0, 0}},
        // One update never spawns more than the bound, and the backlog does not carry over.
        {"enormous", 1e30, {0, QorObjSeq::kMaxParticlesPerUpdate, 2 * QorObjSeq::kMaxParticlesPerUpdate}},
    };
    json labels = json::array();
    for (const Case& c : cases) labels.push_back(label(c.name, 1, json::array({emitting("n", emitter("fx.osb", "spark", c.rate))})));
    load("rates.osb", file(labels));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorObjSeq::SPtr seq = make("rates.osb", c.name);
        std::vector<size_t> counts;
        for (size_t f = 0; f < c.counts.size(); ++f) {
            frames(1);
            counts.push_back(particleCount());
        }
        EXPECT_EQ(counts, c.counts);
        // The count covers the whole task tree, so the sequence and the particles below it have to
        // be gone before the next case starts.
        seq->requestEnd();
        frames(1);
    }
}

TEST_F(QorObjSeqEffectsTest, ANodeAtTimeScaleZeroSpawnsNothingWhileItsClockRuns) {
    load("still.osb", file(json::array({label("go", 1, json::array({emitting("n", emitter("fx.osb", "spark", 30))}))})));
    QorObjSeq::SPtr moving = make("still.osb", "go");
    QorObjSeq::SPtr still = make("still.osb", "go");
    // Only the node's own time scale is zero; the sequence goes on stepping. Its emitter clock
    // must therefore match the moving one exactly, while no particle comes out.
    still->nodeMap[hashName("n")]->timeScale = 0.0f;
    std::vector<float> clocks[2];
    for (int f = 0; f < 5; ++f) {
        frames(1);
        clocks[0].push_back(moving->nodeMap[hashName("n")]->emitterClock);
        clocks[1].push_back(still->nodeMap[hashName("n")]->emitterClock);
    }
    EXPECT_EQ(clocks[1], clocks[0]);
    // At rate 30 a particle costs two frames of clock. The clock reads 2 after the second frame
    // and 1 after the third, when a particle has been paid for, and the same happens on the fifth.
    EXPECT_EQ(clocks[0], (std::vector<float>{1, 2, 1, 2, 1}));
    size_t stillParticles = 0;
    for (const QorTaskNode::SPtr& child : still->childList()) stillParticles += dynamic_cast<QorObjSeq*>(child.get()) != nullptr;
    EXPECT_EQ(stillParticles, 0u);
    // Both particles belong to the moving sequence, from frames three and five.
    EXPECT_EQ(particleCount(), 2u);
}

// The six draws of one particle, as the emitter turns them into unit values.
std::vector<float> drawsFrom(QorRand generator) {
    std::vector<float> r;
    // Dropping the low 8 bits of a 32-bit draw leaves 24, and dividing by 2^24 - 1 maps them onto
    // 0 to 1 with both ends included. The generator is passed by value, so looking ahead does not
    // advance the caller's copy.
    for (int i = 0; i < 6; ++i) r.push_back(static_cast<float>(static_cast<double>(generator.next() >> 8) / 16777215.0));
    return r;
}

TEST_F(QorObjSeqEffectsTest, ASeededGeneratorGivesExactParticlesForLocalAndWorldEmitters) {
    // Both labels emit the same particle and differ in flags and in the node's pose. The world
    // node is turned a quarter about z by track 6 and moved to (10, 20) by tracks 7 and 8, so a
    // missing transform shows up in the results.
    load("aim.osb", file(json::array({
        label("local", 1, json::array({emitting("n", emitter("fx.osb", "spark", 60, 2))})),
        label("world", 1, json::array({emitting("n", emitter("fx.osb", "spark", 60, 1),
                                                json::array({track(6, json::array({key(0, 1.5707964)})),
                                                             track(7, json::array({key(0, 10)})),
                                                             track(8, json::array({key(0, 20)}))}))})),
    })));
    for (const char* which : {"local", "world"}) {
        SCOPED_TRACE(which);
        const bool local = std::string(which) == "local";
        QorObjSeq::SPtr seq = make("aim.osb", which);
        QorObjSeq::QorNode& n = *seq->findNode(hashName("n"));
        // At rate 60 a clock of 1 makes exactly one particle due in the update below. The node is
        // updated directly rather than through frames(), so the new particle is inspected at its
        // birth values, before it has moved.
        n.emitterClock = 1.0f;
        // This copy has to be taken before the update, which advances the shared generator. It
        // first predicts the draws and later shows how many were consumed.
        QorRand before = QorRand::game();
        const std::vector<float> r = drawsFrom(before);
        ++applicationFrameCounter;
        n.update(1.0f);

        std::vector<QorObjSeq*> spawned;
        collectParticles(tasks.get(), spawned);
        ASSERT_EQ(spawned.size(), 1u);
        QorObjSeq& p = *spawned[0];
        // The particle hangs from the node's parameters (local) or the root's (world), and its
        // task from the owner (local) or the owner's parent (world).
        EXPECT_EQ(p.QorObjParams::parent, local ? static_cast<QorObjParams*>(&n) : &root);
        EXPECT_EQ(p.parentNode(), local ? static_cast<QorTaskNode*>(seq.get()) : tasks.get());

        // The angle a spans half the cone of 0.5 to either side of the x axis, and b is a full
        // turn around that axis. The box of 4 by 2 by 0 is centred on the node, and speed runs
        // from 1 to 3. Draws of 0.5 throughout give offset 0, direction (1, 0, 0) and speed 2.
        // Draw r[4] goes to the box's z extent, which is 0 here, so it has no effect on the result
        // but still counts among the six.
        const float a = r[0] * 0.5f - 0.25f, b = r[1] * 6.2831855f;
        const QorVec3 offset{r[2] * 4 - 2, r[3] * 2 - 1, 0};
        const float speed = r[5] * 2 + 1;
        QorVec3 position = offset;
        QorVec3 direction{std::cos(a), std::sin(b) * std::sin(a), std::cos(b) * std::sin(a)};
        if (!local) {
            // Turned a quarter about z and moved to (10, 20): the rows of the node's matrix.
            const QorMatrix m = n.getWorldMatrix();
            // The offset is added along the world axes without being turned, whereas the direction
            // does go through the node's rotation. With the quarter turn, a particle aimed along
            // local x flies along world y.
            position = QorVec3{10, 20, 0} + offset;
            direction = QorVec3{m.m[0][0], m.m[0][1], m.m[0][2]} * direction.x +
                        QorVec3{m.m[1][0], m.m[1][1], m.m[1][2]} * direction.y +
                        QorVec3{m.m[2][0], m.m[2][1], m.m[2][2]} * direction.z;
            // Oriented: the particle keeps the node's turn.
            EXPECT_NEAR(p.localMatrix.m[0][1], 1.0f, 1e-6f);
        }
        EXPECT_NEAR(p.particlePosition.x, position.x, 1e-4f);
        EXPECT_NEAR(p.particlePosition.y, position.y, 1e-4f);
        EXPECT_NEAR(p.particlePosition.z, position.z, 1e-4f);
        EXPECT_NEAR(p.particleVelocity.x, direction.x * speed, 1e-5f);
        EXPECT_NEAR(p.particleVelocity.y, direction.y * speed, 1e-5f);
        EXPECT_NEAR(p.particleVelocity.z, direction.z * speed, 1e-5f);
        // Acceleration is the same for both emitters: the node's turn is not applied to it.
        EXPECT_EQ(p.particleAcceleration, (QorVec3{0, -0.5f, 0}));
        // Six draws, no more.
        for (int i = 0; i < 6; ++i) before.next();
        EXPECT_EQ(QorRand::game().getW(), before.getW());
        EXPECT_EQ(QorRand::game().getX(), before.getX());
        // A world particle hangs beside the sequence rather than below it, so it is ended on its
        // own.
        p.requestEnd();
        seq->requestEnd();
        frames(1);
    }
}

TEST_F(QorObjSeqEffectsTest, AParticleFadesInHoldsFadesOutAndMoves) {
    struct Case {
        float fadeIn, hold, fadeOut;
        std::vector<float> alphas;
    };
    // Each alpha belongs to the age before that update's step, so the first is 0. In the second
    // case ages 0 and 1 give 0 and 0.5, the hold at ages 2 to 4 leaves the last value in place,
    // and the fade-out starts from 1 at age 5. At age 7 the particle ends. With all times at zero
    // the very first update ends it, so no alpha is collected.
    const Case cases[] = {
        {10, 0, 10, {0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f, .9f, 1, .9f, .8f, .7f, .6f, .5f, .4f, .3f, .2f, .1f}},
        {2, 3, 2, {0, .5f, .5f, .5f, .5f, 1, .5f}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        QorObjSeq p(nullptr, nullptr);
        p.isParticle = true;
        p.particleEmitter.fadeIn = c.fadeIn;
        p.particleEmitter.hold = c.hold;
        p.particleEmitter.fadeOut = c.fadeOut;
        p.particleVelocity = {1, 0, 0};
        p.particleAcceleration = {0, -2, 0};
        p.frameStep = 1.0f;
        std::vector<float> alphas;
        while (!p.updateParticle() && alphas.size() < 100) alphas.push_back(p.modColor.a);
        ASSERT_EQ(alphas.size(), c.alphas.size());
        for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], c.alphas[i], 1e-5f) << i;
        // x = t, y = -t^2 after t whole frames.
        const float t = static_cast<float>(alphas.size() + 1);
        EXPECT_FLOAT_EQ(p.particlePosition.x, t);
        EXPECT_FLOAT_EQ(p.particlePosition.y, -t * t);
        EXPECT_FLOAT_EQ(p.localMatrix.m[3][0], t);
    }
}

// A particle whose label emits its own kind, directly or through a second kind, spawns nothing:
// only the sequence that started it emits, one particle a frame.
TEST_F(QorObjSeqEffectsTest, AParticleNeverSpawnsItsOwnKind) {
    load("chain.osb", file(json::array({
        label("boom", 1, json::array({emitting("n", emitter("chain.osb", "boom", 60))})),
        label("ping", 1, json::array({emitting("n", emitter("chain.osb", "pong", 60))})),
        label("pong", 1, json::array({emitting("n", emitter("chain.osb", "ping", 60))})),
    })));
    QorObjSeq::SPtr direct = make("chain.osb", "boom");
    frames(10);
    // One particle a frame from the second frame on makes nine. Any particle that emitted in turn
    // would raise the count.
    EXPECT_EQ(particleCount(), 9u);
    direct->requestEnd();
    frames(1);

    QorObjSeq::SPtr chain = make("chain.osb", "ping");
    frames(10);
    // Each "pong" particle may emit "ping" particles once; those never emit again.
    std::vector<QorObjSeq*> all;
    collectParticles(chain.get(), all);
    size_t pings = 0;
    for (QorObjSeq* p : all) {
        if (p->currentLabel == hashName("ping")) {
            ++pings;
            EXPECT_EQ(p->childList().size(), 0u);
        }
    }
    EXPECT_GT(pings, 0u);
    // Nine "pong" particles, each giving one "ping" in every frame after its birth, would add 8 +
    // 7 + ... + 1 = 36, or 45 in all. The bound leaves some room above that but not for another
    // generation.
    EXPECT_LT(all.size(), 60u);
}

TEST_F(QorObjSeqEffectsTest, TrailsStartAtTheNodeFollowItAndTakeTheirCellsCoordinates) {
    // "swing" moves the tip one unit a frame from x = 5, so each trail point's x tells which frame
    // it came from. "long" asks for 5000 points to run into the limit on trail length.
    json d = file(json::array({
        label("swing", 20, json::array({{{"name", "tip"}, {"trailPoints", 4}, {"trailWidth", 2.0},
                                         {"tracks", json::array({track(0, json::array({key(0, 0)})),
                                                                 track(7, json::array({key(0, 5, 1), key(10, 15, 1), key(20, 0)}))})}}})),
        label("long", 20, json::array({{{"name", "tip"}, {"trailPoints", 5000}, {"trailWidth", 1.0},
                                        {"tracks", json::array({track(7, json::array({key(0, 0, 1), key(2000, 2000, 1), key(3000, 0)}))})}}})),
    }));
    d["cells"] = json::array({{{"quad", {0, 0, 4, 4}}, {"uv", {0.1, 0.2, 0.5, 0.6}}}});
    load("trail.osb", d);
    QorObjSeq::SPtr seq = make("trail.osb", "swing");
    QorObjSeq::QorNode& tip = *seq->nodeMap[hashName("tip")];
    // Four segments need five points.
    ASSERT_EQ(tip.trailPoints.size(), 5u);
    // The trail sprite hangs from the root and not from the node; otherwise points already laid
    // down would move along with the tip.
    EXPECT_EQ(tip.sprite->QorObjParams::parent, &root);

    auto xs = [&] {
        std::vector<float> out;
        for (const auto& p : tip.trailPoints) out.push_back(p.position.x);
        return out;
    };
    frames(1);
    // On the first frame every point is placed at the node, so no streak is drawn from the origin
    // to the starting position.
    EXPECT_EQ(xs(), (std::vector<float>{5, 5, 5, 5, 5}));
    ASSERT_TRUE(tip.sprite->geometry);
    frames(2);
    // The newest position is at index 0 and older ones shift towards the end. After three frames
    // the tip has been at 5, 6 and 7, and the remaining points still hold the start.
    EXPECT_EQ(xs(), (std::vector<float>{7, 6, 5, 5, 5}));
    for (size_t i = 0; i < 5; ++i) {
        // The cell's u range of 0.1 to 0.5 is spread over four segments, 0.1 each, from the newest
        // point to the oldest. The two edges of the strip take the cell's v limits, 0.6 and 0.2.
        const float u = 0.1f + 0.1f * static_cast<float>(i);
        const auto& p = tip.trailPoints[i];
        EXPECT_NEAR(p.uv0[0], u, 1e-6f);
        EXPECT_FLOAT_EQ(p.uv0[1], 0.6f);
        EXPECT_NEAR(p.uv1[0], u, 1e-6f);
        EXPECT_FLOAT_EQ(p.uv1[1], 0.2f);
        EXPECT_EQ(p.up, (QorVec3{0, 0, -1}));
    }

    seq->play(hashName("long"), nullptr, 1, 1.0f);
    // Longer than the trail's capacity, so every starting point has been pushed out. The tip is at
    // 0 on the first frame and 1199 on the last, and index 1024 lies 1024 frames back, at 175.
    frames(1200);
    ASSERT_EQ(tip.trailPoints.size(), QorObjSeq::kMaxTrailPoints + 1);
    QorSOSprite::QorSectionView view;
    ASSERT_TRUE(QorSOSprite::readSection(tip.sprite->geometry.get(), tip.sprite->section, view));
    // One quad per segment between neighbouring points.
    EXPECT_EQ(view.vertexCount, 4 * QorObjSeq::kMaxTrailPoints);
    EXPECT_FLOAT_EQ(tip.trailPoints[0].position.x, 1199.0f);
    EXPECT_FLOAT_EQ(tip.trailPoints[1024].position.x, 175.0f);
}

// A part "mast" at x = 40 whose child is a scroll map from the resource.
json scrollCarrier(const char* labelName, const char* resource) {
    return label(labelName, 10,
                 json::array({{{"name", "mast"},
                               {"tracks", json::array({track(7, json::array({key(0, 40)}))})},
                               {"child", {{"kind", 1}, {"resource", resource}, {"label", "map"}}}}}));
}

TEST_F(QorObjSeqEffectsTest, AKindOneChildHangsAScrollMapFromItsNodeUntilReplaced) {
    QorResUpdaterLoadSCB::SPtr map = scrolltest::loadBlock(scrolltest::scbBlock(scrolltest::baseMap()), hashName("map.scb"));
    const json mapless = label("mapless", 10, json::array({{{"name", "mast"},
                                                           {"child", {{"kind", 1}, {"resource", "map.scb"}, {"label", ""}}}}}));
    load("mast.osb", file(json::array({scrollCarrier("carry", "map.scb"), label("bare", 10, json::array({part("mast")})),
                                       label("elsewhere", 10, json::array({part("other")})), mapless})));
    QorObjSeq::SPtr seq = make("mast.osb", "carry");
    QorObjSeq::QorNode& mast = *seq->nodeMap[hashName("mast")];
    ASSERT_TRUE(mast.scroll);
    QorScroll& scroll = *mast.scroll;
    EXPECT_EQ(scroll.viewSize, 512);
    EXPECT_EQ(scroll.scrollData, map->resource->data);
    EXPECT_EQ(scroll.QorObjParams::parent, &mast);
    EXPECT_EQ(scroll.sceneGraph, &graph);
    EXPECT_EQ(scroll.parentNode(), seq.get());
    frames(1);
    // The 40 comes from the mast's track, so the map follows its node through the parameter
    // parent, while its task hangs from the sequence.
    EXPECT_FLOAT_EQ(scroll.QorObjParams::parent->getWorldMatrix().m[3][0], 40.0f);
    EXPECT_EQ(graph.head(QorScroll::kOwnRenderPass)->next, scroll.layers[0]->chipObject.get());

    // Whatever replaces it, the old map has left the task tree by the owner's next step and
    // has taken its chips out of the scene graph before the frame is drawn.
    struct Case {
        const char* what;
        std::function<void()> replace;
        bool attached;
    };
    // Each case starts again from "carry" with a live map, replaces it in one way and says whether
    // a map should be present afterwards.
    const Case cases[] = {
        {"a second attach", [&] { mast.attachScroll(hashName("map.scb")); }, true},
        {"a label with the part but no child", [&] { seq->play(hashName("bare"), nullptr, 1, 1.0f); }, false},
        {"a label without the part", [&] { seq->play(hashName("elsewhere"), nullptr, 1, 1.0f); }, false},
    };
    for (const Case& c : cases) {
        seq->play(hashName("carry"), nullptr, 1, 1.0f);
        frames(1);
        ASSERT_TRUE(mast.scroll) << c.what;
        // The weak pointer lets the test watch the old map without keeping it alive. The chip's
        // raw pointer is only compared before the replacement, since the chip may be gone after
        // it.
        QorTWeakPointer<QorScroll> old(mast.scroll);
        QorSceneGraph::QorSO* oldChip = old.get()->layers[0]->chipObject.get();
        EXPECT_EQ(graph.head(QorScroll::kOwnRenderPass)->next, oldChip) << c.what;
        c.replace();
        frames(1);
        EXPECT_EQ(old.get(), nullptr) << c.what;
        EXPECT_EQ(mast.scroll != nullptr, c.attached) << c.what;
        // The pass is a ring closed by its head: an empty one points back to the head at once, and
        // one with a single chip does so after one step. The checks below thus also catch an old
        // chip left beside the new one.
        QorSceneGraph::QorSO* head = graph.head(QorScroll::kOwnRenderPass);
        if (c.attached) {
            ASSERT_TRUE(mast.scroll) << c.what;
            EXPECT_EQ(head->next, mast.scroll->layers[0]->chipObject.get()) << c.what;
            EXPECT_EQ(head->next->next, head) << c.what;
        } else {
            EXPECT_EQ(head->next, head) << c.what;
        }
        size_t scrolls = 0;
        // Counting the owner's children catches a replaced map that is no longer the node's but
        // still sits in the task tree.
        for (const QorTaskNode::SPtr& child : seq->childList()) scrolls += dynamic_cast<QorScroll*>(child.get()) != nullptr;
        EXPECT_EQ(scrolls, c.attached ? 1u : 0u) << c.what;
    }

    // A map part whose record names no map keeps the map the node has.
    seq->play(hashName("carry"), nullptr, 1, 1.0f);
    frames(1);
    QorTWeakPointer<QorScroll> kept(mast.scroll);
    // Without this check the comparison below would also pass if both pointers were null.
    ASSERT_NE(kept.get(), nullptr);
    seq->play(hashName("mapless"), nullptr, 1, 1.0f);
    frames(1);
    EXPECT_EQ(mast.scroll.get(), kept.get());
    EXPECT_EQ(graph.head(QorScroll::kOwnRenderPass)->next, kept.get()->layers[0]->chipObject.get());
}

TEST_F(QorObjSeqEffectsTest, AScrollChildOfAMissingFailedOrForeignResourceAttachesNothing) {
    // The three labels stand for three ways to fail: a name that was never loaded, a block whose
    // bytes cannot be parsed as a map, and a loaded resource of another type, the sequence file
    // from SetUp.
    const std::vector<uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8};
    QorResUpdaterLoadSCB::SPtr bad = scrolltest::loadBlock(garbage, hashName("bad.scb"));
    load("mast.osb", file(json::array({scrollCarrier("missing", "none.scb"), scrollCarrier("failed", "bad.scb"),
                                       scrollCarrier("foreign", "fx.osb")})));
    for (const char* labelName : {"missing", "failed", "foreign"}) {
        QorObjSeq::SPtr seq = make("mast.osb", labelName);
        frames(1);
        EXPECT_FALSE(seq->nodeMap[hashName("mast")]->scroll) << labelName;
        // The child list must be empty as well, so a failed attach leaves no partly built map
        // under the sequence.
        EXPECT_TRUE(seq->childList().empty()) << labelName;
        seq->requestEnd();
        frames(1);
    }
}

} // namespace
