// Sequences played from files written by the data tool: labels, key tracks, node values, drawing
// into layer rings, boxes, palette rows and child sequences.
#include "engine/render/QorObjSeq.h"

#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSHitEng.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSceneGraph.h"
#include "tests/engine/render/QorObjSeqTestSupport.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace seqtest;

namespace {

// The number serves both as a track's target in the file and as the index into a node's values,
// which is why the tests write and read with the same constant.
constexpr uint32_t kPosX = 7;

class QorObjSeqTest : public SeqFixture {
protected:
    // The ring is circular and its head is not an object, so the walk starts behind the head and
    // stops on coming back to it; an empty ring gives an empty list. The order is kept because
    // tests compare the draw order.
    std::vector<QorSceneGraph::QorSO*> ring(int32_t layer) const {
        std::vector<QorSceneGraph::QorSO*> objects;
        QorSceneGraph::QorSO* head = graph.head(layer);
        for (QorSceneGraph::QorSO* o = head->next; o != head; o = o->next) objects.push_back(o);
        return objects;
    }
    // A missing name is recorded as a failure, and the first node in the map stands in so that the
    // reference can still be bound and the test runs on. The map must therefore hold at least one
    // node.
    QorObjSeq::QorNode& node(QorObjSeq& seq, const char* name) {
        QorObjSeq::QorNode* n = seq.findNode(hashName(name));
        EXPECT_NE(n, nullptr) << name;
        return n != nullptr ? *n : *seq.nodeMap.begin()->second;
    }
};

// Every case is a label whose part "n" has the track under test on position x, followed by a
// track of 999s on position y, so that a read past the track's own keys shows.
TEST_F(QorObjSeqTest, KeyTracksInterpolateHoldAndLoopByTheirKeys) {
    // Entry i of values is expected at entry i of times. The times need not rise: some lists jump
    // back, as from 15 to 5, so that the cursor has to move backwards too.
    struct Case {
        const char* name;
        json track;
        std::vector<float> times;
        std::vector<float> values;
    };
    // Two straight segments of different slope: 0 to 10 over times 0 to 10, then 10 to 30 over
    // times 10 to 20. Time 15 therefore gives 20 unlooped, but 5 once it has wrapped at time 10 to
    // time 5.
    const json keys3 = json::array({key(0, 0, 1), key(10, 10, 1), key(20, 30, 1)});
    // The hermite case scales a key's outgoing slope by the segment length: 2 * 10 = 20. A quarter
    // of the way, at 2.5, that adds 0.140625 * 20 = 2.8125 to 0.15625 * 10 = 1.5625, which makes
    // 4.375. In loop-from-key-1 the start key is also the end key, so there is no length to wrap
    // by and time 15 reads the second segment halfway, 20. A start index beyond the keys behaves
    // like key 0, and times before the first key take the first key's value.
    const std::vector<Case> cases = {
        {"step", track(kPosX, json::array({key(0, 1), key(10, 5), key(20, 9)})), {0, 5, 10, 15, 5}, {1, 1, 5, 5, 1}},
        {"linear", track(kPosX, keys3), {5, 10, 15, 2.5f, 0}, {5, 10, 20, 2.5f, 0}},
        {"hermite", track(kPosX, json::array({key(0, 0, 2, 0, 2), key(10, 10, 2, 0, 0), key(20, 10)})),
         {0, 2.5f, 5, 10}, {0, 4.375f, 7.5f, 10}},
        // The track ends at its second-to-last key and wraps there to the loop-start key.
        {"loop", track(kPosX, keys3, 1), {15, 25, 9}, {5, 5, 9}},
        {"loop-from-key-1", track(kPosX, keys3, 1, 1), {15}, {20}},
        {"loop-start-beyond-keys", track(kPosX, keys3, 1, 9), {15}, {5}},
        {"loop-without-length", track(kPosX, json::array({key(0, 1), key(0, 5), key(0, 7)}), 1, 1), {0, 3, 50}, {5, 5, 5}},
        {"single-key", track(kPosX, json::array({key(0, 3, 1)}), 0, 0, 4), {0, 2, 100}, {3, 3, 3}},
        {"first-key-late", track(kPosX, json::array({key(5, 2, 1), key(10, 4, 1), key(20, 4)})), {0, 7.5f, 2}, {2, 3, 2}},
        {"keys-out-of-order", track(kPosX, json::array({key(0, 1), key(5, 2), key(3, 3)})), {4, 100}, {1, 3}},
        {"no-keys", track(kPosX, json::array()), {0, 5}, {0, 0}},
    };
    json labels = json::array();
    for (const Case& c : cases) {
        labels.push_back(label(c.name, 30, json::array({part("n", json::array({c.track, track(8, json::array({key(0, 999), key(1, 999)}))}))})));
    }
    load("keys.osb", file(labels));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorObjSeq::SPtr seq = make("keys.osb", c.name);
        for (size_t i = 0; i < c.times.size(); ++i) {
            // Seeking evaluates the tracks at once, so the values can be read without stepping a
            // frame.
            seq->player->seek(c.times[i]);
            EXPECT_FLOAT_EQ(node(*seq, "n").values[kPosX], c.values[i]) << "at " << c.times[i];
        }
    }
}

TEST_F(QorObjSeqTest, AFrameShowsTheTimeReachedBeforeItAndALabelEndsWithItsTracksAndChildren) {
    // A track's end is its second-to-last key, whatever length its label has: "once" ends at time
    // 3 although the label is 4 long, "spin" wraps at 2, and the track of "parent" ends at its
    // very first key, at time 0.
    load("end.osb", file(json::array({
        label("once", 4, json::array({part("n", json::array({track(kPosX, json::array({key(0, 0, 1), key(3, 3, 1), key(4, 4)}))}))})),
        label("spin", 4, json::array({part("n", json::array({track(kPosX, json::array({key(0, 0, 1), key(2, 2, 1), key(3, 0)}), 1)}))})),
        label("late", 4, json::array({part("n", json::array({track(kPosX, json::array({key(0, 0, 1), key(3, 3, 1), key(4, 3)}))}))})),
        label("parent", 4, json::array({
            {{"name", "n"}, {"tracks", json::array({track(kPosX, json::array({key(0, 0), key(1, 1)}))})},
             {"child", {{"kind", 0}, {"resource", "end.osb"}, {"label", "spin"}}}}})),
    })));
    QorObjSeq::SPtr once = make("end.osb", "once");
    QorObjSeq::SPtr withChild = make("end.osb", "parent");
    QorObjSeq::QorPlayer::SPtr player = once->player;
    std::vector<float> shown;
    std::vector<int> ended;
    for (int f = 0; f < 5; ++f) {
        // Both sequences hang from the same task root, so this step moves them together.
        frames(1);
        shown.push_back(once->nodeMap[hashName("n")]->values[kPosX]);
        ended.push_back(player->ended);
    }
    // Frame 4 is the first to show time 3, the end key, and it is also the first to report the
    // end. Frame 5 still gives 3 and not the closing key's 4.
    EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 3, 3}));
    EXPECT_EQ(ended, (std::vector<int>{0, 0, 0, 1, 1}));
    // The child loops for ever, so its owner never ends although its own track has.
    EXPECT_EQ(withChild->player->ended, 0);
    ASSERT_EQ(withChild->childSequences.size(), 1u);

    // Seeking moves the owner's cursors and its children; the cursor walks back from where it is.
    withChild->player->seek(1.5f);
    QorObjSeq* child = withChild->childSequences[0];
    // The child loops over 2 units, so 1.5 lies within its first round and is reached without
    // wrapping.
    EXPECT_FLOAT_EQ(child->player->time, 1.5f);
    EXPECT_FLOAT_EQ(node(*child, "n").values[kPosX], 1.5f);
    player->seek(0.5f);
    EXPECT_EQ(player->keyPlayers[0].cursor, 0u);
    EXPECT_FLOAT_EQ(node(*once, "n").values[kPosX], 0.5f);
    frames(1);
    // The end flag is not final: after seeking back to 0.5 the next frame is again short of the
    // end at 3, and the flag is 0.
    EXPECT_EQ(player->ended, 0);

    // An end that falls between two frames: the frame past it shows the closing segment at that
    // time, never a value beyond the last key, and the track keeps it once it has ended.
    QorObjSeq::SPtr fast = make("end.osb", "late");
    // With 2.5 units a frame the times shown are 0, 2.5 and 5. The end at 3 falls between the
    // second and the third frame, and 5 lies beyond even the closing key at 4.
    fast->timeScale = 2.5f;
    std::vector<float> late;
    for (int f = 0; f < 4; ++f) {
        frames(1);
        late.push_back(fast->nodeMap[hashName("n")]->values[kPosX]);
    }
    EXPECT_EQ(late, (std::vector<float>{0, 2.5f, 3, 3}));
    EXPECT_EQ(fast->player->ended, 1);
}

TEST_F(QorObjSeqTest, PlayingKeepsNodesAndPlayersAsTheirArgumentsSay) {
    load("play.osb", file(json::array({
        label("walk", 10, json::array({part("a", json::array({track(0, json::array({key(0, 0)})), track(kPosX, json::array({key(0, 0, 1), key(10, 10, 1), key(20, 0)}))}))})),
        label("jump", 10, json::array({part("b", json::array({track(0, json::array({key(0, 1)}))}))})),
    })));
    QorObjSeq::SPtr seq = make("play.osb", "walk");
    // Five frames show times 0 to 4, and the value follows the time one to one on this segment,
    // hence 4 below.
    frames(5);
    QorObjSeq::QorNode* a = seq->findNode(hashName("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->values[kPosX], 4.0f);

    // An unknown label: no player, the old nodes draw on, but they are no longer found.
    EXPECT_FALSE(seq->play(hashName("nothing"), nullptr, 1, 1.0f));
    frames(1);
    EXPECT_EQ(seq->findNode(hashName("a")), nullptr);
    // The fixture sets no render pass, so the sprites are found in layer 0. The sprite still being
    // linked shows that the node outlived the failed call.
    EXPECT_EQ(ring(0), (std::vector<QorSceneGraph::QorSO*>{a->sprite.get()}));

    // The same label again with reset: the same node, its values back at the start.
    QorObjSeq::QorPlayer::SPtr held = seq->play(hashName("walk"), nullptr, 1, 0.0f);
    ASSERT_TRUE(held);
    EXPECT_EQ(seq->findNode(hashName("a")), a);
    EXPECT_FLOAT_EQ(a->values[kPosX], 0.0f);
    frames(3);
    // The player's time is already one step ahead of the values on show: after three frames it is
    // 3, while the last frame drew time 2.
    EXPECT_FLOAT_EQ(held->time, 3.0f);

    // Fresh-player value 0 restarts the held player in place; any other value replaces it and the
    // old one keeps its state for whoever holds it.
    EXPECT_EQ(seq->play(hashName("walk"), nullptr, 0, 0.0f), held);
    EXPECT_FLOAT_EQ(held->time, 0.0f);
    frames(2);
    QorObjSeq::QorPlayer::SPtr fresh = seq->play(hashName("walk"), nullptr, 0, 1.0f);
    EXPECT_NE(fresh, held);
    // The replaced player stands at the 2 it had reached in two frames, and its key players are
    // still there, because the new player shares no state with it.
    EXPECT_FLOAT_EQ(held->time, 2.0f);
    EXPECT_FALSE(held->keyPlayers.empty());
    EXPECT_FLOAT_EQ(fresh->time, 0.0f);
}

TEST_F(QorObjSeqTest, NodeValuesBuildTheMatrixAndTouchOnlyWrittenColours) {
    // Each target number picks one component: 2 is scale y, 4 rotation about x, 6 rotation about
    // z, 7 and 8 position x and y. Target 15 lands in the second component of addColor and 20 in
    // the third of color2.
    load("values.osb", file(json::array({label("pose", 1, json::array({part("n", json::array({
        track(2, json::array({key(0, 2)})), track(6, json::array({key(0, 0.5)})), track(4, json::array({key(0, 0.25)})),
        track(7, json::array({key(0, 3)})), track(8, json::array({key(0, 4)})),
        track(15, json::array({key(0, 0.5)})), track(20, json::array({key(0, 0.75)}))}))}))})));
    QorObjSeq::SPtr seq = make("values.osb", "pose");
    QorObjSeq::QorNode& n = *seq->nodeMap[hashName("n")];
    // No track of this label targets modColor or color3. They are given values other than their
    // neighbours' so that a stray write, or a reset of colours nobody animates, would show.
    n.modColor = {0.5f, 0.5f, 0.5f, 0.5f};
    n.sprite->color3 = {0.1f, 0.2f, 0.3f, 0.4f};
    frames(1);

    // Matrix products depend on their order, so this chain is part of what is tested: scale, x
    // rotation, z rotation, translation. The file lists the z rotation track before the x one, so
    // the order comes from the node and not from the tracks.
    QorMatrix expected = QorMatrix::scaling({1, 2, 1});
    expected = expected.multiply(QorMatrix::rotationX(0.25f));
    expected = expected.multiply(QorMatrix::rotationZ(0.5f));
    expected = expected.multiply(QorMatrix::translation({3, 4, 0}));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(n.localMatrix.m[r][c], expected.m[r][c], 1e-6f) << r << c;
    EXPECT_EQ(n.modColor, (QorColor4{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(n.addColor, (QorColor4{0, 0.5f, 0, 0}));
    EXPECT_EQ(n.sprite->color2, (QorColor4{0, 0, 0.75f, 0}));
    EXPECT_EQ(n.sprite->color3, (QorColor4{0.1f, 0.2f, 0.3f, 0.4f}));

    // Nothing written in a later frame leaves what the owner set.
    n.addColor = {1, 1, 1, 1};
    // The tracks have one key each and wrote it in the first frame. Were target 15 written again
    // here, the second component would drop back to 0.5.
    frames(1);
    EXPECT_EQ(n.addColor, (QorColor4{1, 1, 1, 1}));
}

TEST_F(QorObjSeqTest, VisibleNodesFillTheirRingInReversePartOrder) {
    load("draw.osb", file(json::array({
        label("three", 10, json::array({
            part("a", json::array({track(0, json::array({key(0, 0)})), track(kPosX, json::array({key(0, 0, 1), key(10, 10, 1), key(20, 0)}))})),
            part("b", json::array({track(0, json::array({key(0, 1)}))})),
            part("c", json::array({track(0, json::array({key(0, 0)}))}))})),
        label("other", 10, json::array({part("c", json::array({})), part("d", json::array({track(0, json::array({key(0, 1)}))}))})),
    })));
    QorObjSeq::SPtr seq = make("draw.osb", "three");
    seq->setRenderPass(4);
    frames(1);
    QorSOSprite* a = seq->nodeMap[hashName("a")]->sprite.get();
    QorSOSprite* b = seq->nodeMap[hashName("b")]->sprite.get();
    QorSOSprite* c = seq->nodeMap[hashName("c")]->sprite.get();
    EXPECT_EQ(ring(4), (std::vector<QorSceneGraph::QorSO*>{c, b, a}));
    ASSERT_NE(b->section, nullptr);

    // The ring holds what the latest frame drew, so hiding a node takes effect at the next frame,
    // and the order of the others does not change.
    seq->nodeMap[hashName("b")]->visible = 0;
    frames(1);
    EXPECT_EQ(ring(4), (std::vector<QorSceneGraph::QorSO*>{c, a}));
    seq->nodeMap[hashName("b")]->visible = 1;

    // Frozen: the first frozen frame still shows the time reached before it; after that the
    // nodes are drawn on with their values held.
    seq->clearPending();
    frames(1);
    // Two frames ran before the freeze, so the first frozen frame shows time 2. The reference
    // value has to be taken after that frame; taken earlier it would be 1 and the comparison would
    // fail.
    const float x = seq->nodeMap[hashName("a")]->values[kPosX];
    frames(3);
    EXPECT_FLOAT_EQ(seq->nodeMap[hashName("a")]->values[kPosX], x);
    EXPECT_EQ(ring(4).size(), 3u);
    // Stepping is switched on again before the next label is played, since the frames below rely
    // on it.
    seq->setPending();

    // Another label: the nodes it lacks leave the ring; its node without cell track draws nothing.
    seq->play(hashName("other"), nullptr, 1, 1.0f);
    frames(1);
    QorSOSprite* d = seq->nodeMap[hashName("d")]->sprite.get();
    // The node c belongs to both labels and is visible, so it is linked even though it has no cell
    // to show; d comes first as the later part.
    EXPECT_EQ(ring(4), (std::vector<QorSceneGraph::QorSO*>{d, c}));
    EXPECT_FALSE(a->isLinked());
    // Under the label before, c showed cell 0. The null pointers therefore prove that the old cell
    // was taken away, not merely that none was ever set.
    EXPECT_EQ(c->geometry, nullptr);
    EXPECT_EQ(c->section, nullptr);
    EXPECT_EQ(c->textureSet, nullptr);
}

TEST_F(QorObjSeqTest, ACellOutsideTheTablesDrawsNothingAndHasNoBoxes) {
    // The cell keys are one unit apart, so each of the four frames shows the next cell. The last
    // key repeats cell 1 only to close the track, as its end is the key at 3.
    load("cells.osb", file(json::array({label("run", 10, json::array({part("n", json::array({
        track(0, json::array({key(0, 0), key(1, 5), key(2, 0x10000), key(3, 1), key(4, 1)}))}))}))})));
    QorObjSeq::SPtr seq = make("cells.osb", "run");
    QorSHitEng::QorHitParams::SPtr hits(new QorSHitEng::QorHitParams());
    seq->hitParams = hits.get();
    std::vector<std::pair<bool, size_t>> seen;  // (a section drawn, attack entries + damage entries)
    for (int f = 0; f < 4; ++f) {
        // The lists are emptied before every frame so that the sizes read afterwards count the
        // boxes of that frame alone.
        hits->attackEntries.clear();
        hits->damageEntries.clear();
        frames(1);
        QorObjSeq::QorNode& n = *seq->nodeMap[hashName("n")];
        // Both counts are packed into one number, attack boxes as tens and damage boxes as units:
        // one attack box gives 10, one damage box gives 1, and none gives 0.
        seen.push_back({n.sprite->section != nullptr, hits->attackEntries.size() * 10 + hits->damageEntries.size()});
    }
    // Cell 0 has an attack box, 5 is beyond both tables, 0x10000 draws cell 0 but has no boxes of
    // its own, and cell 1 has a damage box.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, size_t>>{{true, 10}, {false, 0}, {true, 0}, {true, 1}}));
}

TEST_F(QorObjSeqTest, OverlappingBoxesOfTwoSequencesMakeAContactInTheSameFrame) {
    // The attack box spans 0 to 10 on x. The damage box spans 0 to 8 and is moved by 6 to 6 to 14,
    // so the two overlap between 6 and 10.
    load("hit.osb", file(json::array({
        label("strike", 10, json::array({part("n", json::array({track(0, json::array({key(0, 0)}))}))})),
        label("stand", 10, json::array({part("n", json::array({track(0, json::array({key(0, 1)})), track(kPosX, json::array({key(0, 6)}))}))})),
    })));
    QorSHitEng eng;
    QorSHitEng::QorHitWorld world;
    // The sequences made by the fixture use the same root, so the boxes and the hit world refer to
    // one space.
    world.rootParams = &root;
    eng.setHitWorld(&world);
    QorObject::SPtr attackerOwner(new QorObject()), targetOwner(new QorObject());
    QorSHitEng::QorHitParams::SPtr attacker(new QorSHitEng::QorHitParams(attackerOwner.get()));
    QorSHitEng::QorHitParams::SPtr target(new QorSHitEng::QorHitParams(targetOwner.get()));
    // These keys are the numbers the passes are opened, checked and closed with below: attackers
    // under 1, targets under 2.
    attacker->attackKey = 1;
    target->damageKey = 2;
    int contacts = 0;
    // Contacts arrive grouped by flags, so the lists of all groups are added up. The counter is
    // captured by reference and runs on over both rounds.
    attacker->callback = [&](QorSHitEng::QorHitParams&, QorSHitEng::ContactMap& map) {
        for (auto& [flags, list] : map) contacts += static_cast<int>(list.size());
    };
    QorObjSeq::SPtr strike = make("hit.osb", "strike");
    QorObjSeq::SPtr stand = make("hit.osb", "stand");
    strike->hitParams = attacker.get();
    stand->hitParams = target.get();
    for (int f = 0; f < 2; ++f) {
        // The lists must be emptied before the frame, because drawing the frame is what fills
        // them. Clearing after it would leave nothing to register.
        for (auto* block : {attacker.get(), target.get()}) {
            block->attackEntries.clear();
            block->damageEntries.clear();
        }
        frames(1);
        EXPECT_EQ(attacker->attackEntries.size(), 1u);
        EXPECT_EQ(target->damageEntries.size(), 1u);
        // The blocks are registered only once the frame has filled them, both passes are open
        // before they are checked against each other, and the registrations are dropped so that
        // the next round can register the same blocks anew.
        eng.registerParams(*attacker);
        eng.registerParams(*target);
        eng.beginPass(1);
        eng.beginPass(2);
        eng.checkHits(1, 2);
        eng.endPass(1);
        eng.endPass(2);
        eng.clearRegistrations();
    }
    // One contact for each of the two rounds: the first round already finds its contact, without a
    // frame of delay.
    EXPECT_EQ(contacts, 2);
    // The world is declared after the engine and so is destroyed before it; detaching leaves the
    // engine no pointer to a world that is gone.
    eng.setHitWorld(nullptr);
}

TEST_F(QorObjSeqTest, PalettePlayersWriteTheirRowsIntoThePaletteTexture) {
    json d = file(json::array({label("idle", 1, json::array({part("n")}))}));
    d["form"] = "long-palette";
    d["palette"] = json::array({json::array({1}), json::array({2})});
    d["paletteAnimes"] = json::array({{{"key", 7}, {"row", 1}, {"firstColumn", 2}, {"colors", 2},
                                       {"rows", json::array({json::array({0xff0000ffu, 0xff00ff00u}), json::array({1u, 2u})})},
                                       {"tracks", json::array({{{"key", 3}, {"frames", json::array({json::array({0, 2}), json::array({1, 2})})}}})}}});
    load("pal.osb", d);
    QorObjSeq::SPtr seq = make("pal.osb", "idle");
    ASSERT_TRUE(seq->paletteTexture);
    // A track key that the animation lacks is refused and adds no player, so the writes counted
    // below come from track 3 alone.
    EXPECT_FALSE(seq->addPaletteAnime(7, 99));
    ASSERT_TRUE(seq->addPaletteAnime(7, 3));
    // Recorded commands from loading and from making the sequence are dropped here, which leaves
    // only the writes of the frames that follow.
    gfx.backEnd().clear();
    // Two palette frames of 2 steps each last 4 steps and the fifth reports the end, so six frames
    // run safely past it.
    frames(6);
    // The id is read from the texture because it is not fixed. The rest of each entry gives 8
    // bytes for two colours at column 2, row 1, 2 wide and 1 high. Both entries read alike, as the
    // colours themselves are not part of the text.
    const std::string id = "#" + std::to_string(seq->paletteTexture->handle->impl->id);
    // Frame 0 shows at once, frame 1 after two steps; the track then ends and its player goes.
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kWriteTex),
              (std::vector<std::string>{"WriteTex " + id + " [8] 0 2 1 2 1", "WriteTex " + id + " [8] 0 2 1 2 1"}));
    EXPECT_TRUE(seq->palettePlayers.empty());
}

TEST_F(QorObjSeqTest, ChildrenTakeTheirOwnersSettingsButNotItsClipRectangle) {
    load("kid.osb", file(json::array({
        label("wave", 10, json::array({part("hand", json::array({track(0, json::array({key(0, 1)}))}))})),
    })));
    load("body.osb", file(json::array({
        label("walk", 10, json::array({
            {{"name", "arm"}, {"tracks", json::array({track(0, json::array({key(0, 0)}))})},
             {"child", {{"kind", 0}, {"resource", "kid.osb"}, {"label", "wave"}}}},
            // Its own file and label: one child, and no grandchild of the same pair.
            {{"name", "self"}, {"child", {{"kind", 0}, {"resource", "body.osb"}, {"label", "walk"}}}}})),
    })));
    QorSHitEng::QorHitParams::SPtr hits(new QorSHitEng::QorHitParams());
    // This sequence is built by hand instead of through make, because it needs a generate stack to
    // compare with its children's, and its settings have to be in place before play creates those
    // children.
    QorObjSeq::SPtr seq(new QorObjSeq(QorObjSeq::QorGenerateStack::SPtr(new QorObjSeq::QorGenerateStack()), nullptr));
    seq->sceneGraph = &graph;
    seq->hitParams = hits.get();
    seq->setRenderPass(6);
    seq->setSpriteSampler0(0);
    seq->setSpriteSampler1(2);
    // Writing the field directly changes this sequence only, which lets the test tell a value kept
    // by the owner from one handed on at creation.
    seq->clipRect[2] = 50.0f;
    ASSERT_TRUE(seq->bindResource(hashName("body.osb")));
    ASSERT_TRUE(seq->play(hashName("walk"), nullptr, 1, 1.0f));
    tasks->addChild(seq.get());

    ASSERT_EQ(seq->childSequences.size(), 2u);
    QorObjSeq* hand = seq->nodeMap[hashName("arm")]->child.get();
    QorObjSeq* self = seq->nodeMap[hashName("self")]->child.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(self, nullptr);
    // While the child is being made, its file and label are already in the making, so the part
    // "self" gets no child of its own. The other part does, which accounts for the single entry
    // below.
    EXPECT_EQ(self->nodeMap[hashName("self")]->child, nullptr);
    EXPECT_EQ(self->childSequences.size(), 1u);
    // The pairs only guard the time in which children are made; an entry left behind would keep a
    // later play from making that child.
    EXPECT_TRUE(seq->generateStack->pairs.empty());
    for (QorObjSeq* child : {hand, self}) {
        EXPECT_EQ(child->generateStack, seq->generateStack);
        EXPECT_EQ(child->setup, seq->setup);
        EXPECT_EQ(child->hitParams, hits.get());
        EXPECT_EQ(child->renderPass, 6u);
        EXPECT_EQ(child->filterValues[0], 0u);
        EXPECT_EQ(child->filterValues[1], 2u);
        EXPECT_EQ(child->clipRect[2], 0.0f);
        EXPECT_EQ(child->QorObjParams::parent, seq->nodeMap[child == hand ? hashName("arm") : hashName("self")].get());
    }
    frames(1);
    QorSOSprite* handSprite = hand->nodeMap[hashName("hand")]->sprite.get();
    EXPECT_EQ(handSprite->minFilter, 0u);
    EXPECT_EQ(handSprite->magFilter, 2u);
    EXPECT_EQ(handSprite->clipRect[2], 0.0f);
    EXPECT_EQ(seq->nodeMap[hashName("arm")]->sprite->clipRect[2], 50.0f);
    // The arm shows cell 0, which has the attack box, and the hand shows cell 1, which has the
    // damage box. Finding both in one block shows that owner and child write to the same one.
    EXPECT_FALSE(hits->attackEntries.empty());
    EXPECT_FALSE(hits->damageEntries.empty());

    // The clip rectangle and the pass reach the children, and every visible node's sprite
    // takes the rectangle at the next frame.
    const float clip[4] = {1, 2, 30, 40};
    seq->setClipRect(clip);
    seq->setRenderPass(9);
    frames(1);
    for (QorSOSprite* sprite : {handSprite, seq->nodeMap[hashName("arm")]->sprite.get()})
        EXPECT_TRUE(std::equal(clip, clip + 4, sprite->clipRect));
    const std::vector<QorSceneGraph::QorSO*> pass9 = ring(9);
    EXPECT_NE(std::find(pass9.begin(), pass9.end(), handSprite), pass9.end());

    // Ending the owner's use of the node ends the child.
    seq->play(hashName("walk"), nullptr, 1, 1.0f);
    // The old child's address is only compared here, not followed, since the node no longer holds
    // that child.
    EXPECT_NE(seq->nodeMap[hashName("arm")]->child.get(), hand);
}

TEST_F(QorObjSeqTest, ANodeNamedAsItsOwnAncestorHangsFromTheSequence) {
    // Label "one" hangs b from a and label "two" then hangs a from b, which would close a circle
    // across two plays. Label "same" names a part as its own parent.
    load("loop.osb", file(json::array({
        label("one", 1, json::array({part("a"), part("b", json::array(), "a")})),
        label("two", 1, json::array({part("a", json::array(), "b")})),
        label("same", 1, json::array({part("c", json::array(), "c")})),
    })));
    QorObjSeq::SPtr seq = make("loop.osb", "one");
    seq->play(hashName("two"), nullptr, 1, 1.0f);
    seq->play(hashName("same"), nullptr, 1, 1.0f);
    for (const char* name : {"a", "b", "c"}) {
        int depth = 0;
        // The walk gives up at 10, so a circle fails the check instead of looping for ever. A node
        // hung from the sequence has only the sequence and the fixture's root above it.
        for (QorObjParams* p = seq->nodeMap[hashName(name)].get(); p != nullptr && depth < 10; p = p->parent) ++depth;
        EXPECT_LT(depth, 10) << name;
    }
    // A frame is stepped as well, so that the drawing code also runs on the resulting parent
    // chains.
    frames(1);
}

TEST_F(QorObjSeqTest, LightsJoinTheLightGraphAndSwitchedOnBoxViewsDrawOutlines) {
    json lit = part("n", json::array({track(0, json::array({key(0, 0)}))}));
    lit["light"] = 12.0;
    load("lit.osb", file(json::array({label("glow", 1, json::array({lit})), label("dark", 1, json::array({part("n")}))})));
    QorSceneGraph lights;
    QorObjSeq::SPtr seq = make("lit.osb", "glow");
    seq->lightSceneGraph = &lights;
    seq->setRenderPass(3);
    QorObjSeq::QorNode& n = *seq->nodeMap[hashName("n")];
    ASSERT_TRUE(n.light);
    EXPECT_FLOAT_EQ(n.light->radius, 12.0f);
    EXPECT_EQ(n.light->QorObjParams::parent, &n);

    QorSGraEng::QorTextureSet::SPtr face(new QorSGraEng::QorTextureSet());
    QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
    texture->width = texture->height = 8;
    face->setTexture(hashName("diffuse"), texture);
    // The image is set on the class and not on one sequence, so it would stay for later tests; the
    // last line of this test takes it away again.
    QorObjSeq::setBoxDebugImage(face, {0, 0, 8, 8});
    QorSHitEng::QorHitParams::SPtr hits(new QorSHitEng::QorHitParams());
    seq->hitParams = hits.get();
    // Playing the same label again keeps its nodes, which is why the reference n may still be used
    // below.
    seq->play(hashName("glow"), nullptr, 1, 1.0f);
    // The switch is shared by all sequences. It is on for exactly one frame and is put back before
    // the checks, so a failing check cannot leave it on.
    QorObjSeq::boxDebugSwitch[0] = QorObjSeq::kBoxDebugOn;
    frames(1);
    QorObjSeq::boxDebugSwitch[0] = 0;
    EXPECT_EQ(lights.head(3)->next, n.light.get());
    // The outline goes to the debug layer and not to pass 3, which the light uses in its own
    // graph.
    EXPECT_EQ(graph.head(QorObjSeq::kDebugLayer)->next, n.debugSprite.get());
    QorSOSprite::QorSectionView view;
    ASSERT_TRUE(QorSOSprite::readSection(n.debugSprite->geometry.get(), n.debugSprite->section, view));
    EXPECT_EQ(view.vertexCount, 4u * 4u);  // four edges of the one attack box
    // With the switch off again, one more frame is enough to take the outline sprite out of its
    // ring.
    frames(1);
    EXPECT_FALSE(n.debugSprite->isLinked());

    // A label without a light takes it away.
    seq->play(hashName("dark"), nullptr, 1, 1.0f);
    EXPECT_FALSE(n.light);
    QorObjSeq::setBoxDebugImage(nullptr, {});
}

} // namespace
