/*
 * Drives one work through its sequence parts, motion, sounds, screen tests, vibrations, text parts
 * and input focus. The fixture loads two small sequences and puts the work into a layer, so that
 * stepping the harness also runs the work. A case then changes the work or the fake links and
 * reads the result back from the work's part maps or from what the links wrote down. Part maps
 * change at the call itself, while leaving the task tree, running a new coroutine or starting a
 * delayed sound takes a step. The focus cases build on the same fixture and add a second, older
 * work to the list of player 0.
 */
#include "game/framework/work/cWork.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/cTextPart.h"
#include "tests/support/game/cFakeTextLinks.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// A body with two nodes; the arm carries a hand sequence of its own.
const char* kBodySequence = R"({
    "cells": [{"size": [16, 16], "attack": [[0, 0, 8, 8, 1]]}],
    "labels": {"stand": {"length": 30, "nodes": {"body": {"cell": 0, "x": 4, "y": 8},
                                                 "arm": {"parent": "body", "child": ["Hand.osb", "wave"]},
                                                 "leg": {"parent": "body", "x": -2}}},
               "jump": 8}})";
// The arm of the body sequence names this file and its label wave as its child, so it has to be
// loaded under the name Hand.osb.
const char* kHandSequence = R"({"labels": {"wave": {"length": 10, "nodes": {"palm": {"y": 3}}}}})";

class cWorkTest : public testing::Test {
protected:
    cWorkTest() {
        h.loadSequence("Body.osb", kBodySequence);
        h.loadSequence("Hand.osb", kHandSequence);
        h.addToLayer(work.get(), 10);
    }
    // Declared before the work, so it is built first and destroyed last: the fixture lets go of
    // its work while the harness still stands.
    cGameHarness h;
    cWork::SPtr work{new cWork(0, 0, 0, 0)};
};

// Differs from a plain cWork in its clipping answer alone, so a different clip rectangle on its
// sequences can come from nothing else.
class cClippedWork : public cWork {
public:
    cClippedWork() : cWork(0, 0, 0, 0) {}
    bool isClipToPlayArea() override { return true; }
};

// A work that runs one endless coroutine per group and writes down which groups were stopped.
class cSwitchingWork : public cWork {
public:
    static constexpr uint32_t kOwnActionGroup = 129;
    cSwitchingWork() : cWork(0, 0, 0, 0) {}
    // The group travels in the arguments so that the coroutine can report where it was started.
    // The switch hands these arguments back, which lets the test read them too.
    class QorCoArgscoRun : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoRun(uint32_t runGroup) : group(runGroup) {}
        uint32_t group;
    };
    // The loop has no way out, so the cleanup runs when the coroutine is stopped from outside. It
    // holds args by reference, so the arguments must live at least as long as the coroutine.
    QorCo coRun(QorCoArgscoRun& args) {
        auto cleanup = co_await qorCleanup([this, &args] { stopped.push_back(args.group); });
        for (;;) co_await qorNextFrame();
        co_return;
    }
    void runInEveryGroup() {
        // The group is given twice: once as the group to start in and once as the argument that
        // ends up in the stopped list.
        for (uint32_t group : {kGroupAction, kGroupAction2, kOwnActionGroup, kGroupPost})
            startCo<&cSwitchingWork::coRun>(this, group, group);
    }
    // Kept in the order of stopping, which the switch test compares as well as the contents.
    std::vector<uint32_t> stopped;
};

// The switch stops the action group before the helpers, leaves every other group running, and
// starts the new action in the action group it stopped.
TEST_F(cWorkTest, SwitchingTheActionStopsItsGroupAndTheHelpersAndStartsInIt) {
    QorTSharedPointer<cSwitchingWork> w(new cSwitchingWork());
    h.addToLayer(w.get(), 10);
    struct Case {
        bool ownGroup;
        uint32_t group;
    };
    for (const Case& c : {Case{false, cWork::kGroupAction}, Case{true, cSwitchingWork::kOwnActionGroup}}) {
        SCOPED_TRACE(c.group);
        w->runInEveryGroup();
        // A coroutine has to run as far as its cleanup before a stop can leave an entry, hence a
        // step between starting and switching.
        h.step();
        // The first pass leaves the two switched groups, the 7 and the two groups stopped at its
        // end in the list. Without this the comparison in the second pass would see them.
        w->stopped.clear();
        // The 7 is a mark and not the group to run in; the group comes from the template argument,
        // or is kGroupAction when that is left out. An entry of 7 can therefore only be the new
        // action's.
        auto args = c.ownGroup ? w->switchAction<&cSwitchingWork::coRun, cSwitchingWork::kOwnActionGroup>(w.get(), 7u)
                               : w->switchAction<&cSwitchingWork::coRun>(w.get(), 7u);
        // The whole list is compared: an extra entry would mean that a group which should go on
        // was stopped, and a swapped pair that the helpers went first.
        EXPECT_EQ(w->stopped, (std::vector<uint32_t>{c.group, cWork::kGroupAction2}));
        ASSERT_TRUE(args);
        EXPECT_EQ(args->group, 7u);
        // The new action runs from the next step, in the group it was started in.
        h.step();
        // Stopping just the switched group must bring out the 7. Had the new action been started
        // in another group, the last entry would still be kGroupAction2.
        w->stopCoroutines(c.group);
        EXPECT_EQ(w->stopped.back(), 7u);
        // Empties the groups, so that the next case again starts with one coroutine in each.
        for (uint32_t group :
             {cWork::kGroupAction, cWork::kGroupAction2, cSwitchingWork::kOwnActionGroup, cWork::kGroupPost})
            w->stopCoroutines(group);
    }
}

TEST_F(cWorkTest, ASecondSequenceUnderOneKeyReplacesTheFirstWhichIsToldToGo) {
    QorObjSeq* first = work->createObjSeq("Body.osb", 2, 0);
    work->playObjSeq(hashName("stand"), 0);
    // Keeps the first sequence alive past its replacement, since its end request and its parent
    // are read afterwards.
    QorObjSeq::SPtr firstHold(first);
    QorObjSeq* second = work->createObjSeq("Body.osb", 4, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->endRequested, 1);
    EXPECT_EQ(work->objSeqParts.size(), 1u);
    EXPECT_EQ(work->getObjSeq(0), second);
    // The player goes with the old sequence. The new one has none until something is played on it,
    // so replacing a part also means playing its animation again.
    EXPECT_EQ(work->getObjSeqPlayer(0), nullptr);
    EXPECT_EQ(second->renderPass, 4u);
    EXPECT_EQ(second->QorObjParams::parent, &work->seqTransform);
    h.step();
    // The replaced sequence was only asked to end; it leaves the tree in the step. The new one
    // hangs under the work as a task, though its transform follows seqTransform.
    EXPECT_EQ(first->parentNode(), nullptr);
    EXPECT_EQ(second->parentNode(), work.get());
}

TEST_F(cWorkTest, TheResourceIsNamedByTheFilePartAndClippingGivesThePlayArea) {
    // Both a directory path and a prefix ending in a colon are dropped before hashing, so the two
    // calls name the same resource as the bare file name.
    EXPECT_EQ(work->createObjSeq("Stage/Sub/Body.osb", 0, 1)->resourceHash, hashName("Body.osb"));
    EXPECT_EQ(work->createObjSeq("Patch:Body.osb", 0, 2)->resourceHash, hashName("Body.osb"));
    EXPECT_TRUE(work->getObjSeq(2)->resource);
    // A null name still makes a sequence under its key, with resource hash 0; the result is
    // dereferenced here without a test for null.
    EXPECT_EQ(work->createObjSeq(nullptr, 0, 3)->resourceHash, 0u);
    const float none[4] = {0, 0, 0, 0};
    EXPECT_TRUE(std::equal(none, none + 4, work->getObjSeq(1)->clipRect));

    // The same file is used as above, so the change from a rectangle of zeros to the play area
    // follows from the work's answer to isClipToPlayArea.
    QorTSharedPointer<cClippedWork> clipped(new cClippedWork());
    h.addToLayer(clipped.get(), 10);
    QorObjSeq* seq = clipped->createObjSeq("Body.osb", 0, 0);
    const float area[4] = {-213.0f, -120.0f, 426.0f, 208.0f};
    EXPECT_TRUE(std::equal(area, area + 4, seq->clipRect));
}

TEST_F(cWorkTest, NodePositionsAndNodePartsComeFromTheCurrentAnimation) {
    work->createObjSeq("Body.osb", 0, 0);
    work->playObjSeq(hashName("stand"), 0);
    h.step();
    QorVec3 at;
    EXPECT_EQ(work->getObjSeqNodePosition(at, hashName("body"), 0), QorVec3(4.0f, 8.0f, 0.0f));
    // A node's position is relative to its parent node: the leg reads -2 and not 4 - 2 = 2,
    // although it hangs from the body at x 4.
    EXPECT_EQ(work->getObjSeqNodePosition(at, hashName("leg"), 0), QorVec3(-2.0f, 0.0f, 0.0f));
    // An unknown node and an unknown part key both answer zero, so a caller can't tell them from a
    // node that really lies at the origin.
    EXPECT_EQ(work->getObjSeqNodePosition(at, hashName("tail"), 0), QorVec3());
    EXPECT_EQ(work->getObjSeqNodePosition(at, hashName("body"), 9), QorVec3());

    QorObjSeq* hand = work->addObjSeqNodePart(0, hashName("arm"), 5);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(work->getObjSeq(5), hand);
    // The key finds the node part, but the work keeps no player for it. Its label therefore reads
    // 0, although the arm names wave.
    EXPECT_EQ(work->getObjSeqLabel(5), 0u);
    EXPECT_EQ(work->getObjSeqPlayer(5), nullptr);

    // A node without a child sequence, a node outside the animation or a missing part adds
    // nothing.
    EXPECT_EQ(work->addObjSeqNodePart(0, hashName("leg"), 6), nullptr);
    EXPECT_EQ(work->addObjSeqNodePart(0, hashName("tail"), 6), nullptr);
    EXPECT_EQ(work->addObjSeqNodePart(7, hashName("arm"), 6), nullptr);
    // A failed add must not leave an empty entry behind, or the key would count as taken.
    EXPECT_EQ(work->objSeqParts.count(6), 0u);
    // The label jump is a bare length without nodes. The arm is still in the file, under stand,
    // but the lookup goes by the animation now playing and finds nothing.
    work->playObjSeq(hashName("jump"), 0);
    EXPECT_EQ(work->addObjSeqNodePart(0, hashName("arm"), 6), nullptr);
    h.step(3);
}

TEST_F(cWorkTest, PlayingAndTheQueriesOfAMissingPart) {
    work->createObjSeq("Body.osb", 0, 0);
    EXPECT_FALSE(work->isObjSeqPlaying(0));
    QorObjSeq::QorPlayer* player = work->playObjSeq(hashName("jump"), 0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(work->getObjSeqPlayer(0), player);
    EXPECT_EQ(work->getObjSeqLabel(0), hashName("jump"));
    EXPECT_TRUE(work->isObjSeqPlaying(0));
    // The label jump lasts 8 frames, so 12 steps lie well past its end.
    h.step(12);
    EXPECT_FALSE(work->isObjSeqPlaying(0));
    work->setObjSeqVisible(false, 0);
    EXPECT_FALSE(work->isObjSeqVisible(0));

    // No part has key 3. Playing and the parameters answer null, visibility answers false and
    // removing does nothing, so callers need no check of their own.
    EXPECT_EQ(work->playObjSeq(hashName("jump"), 3), nullptr);
    EXPECT_EQ(work->getObjSeqParams(3), nullptr);
    EXPECT_FALSE(work->isObjSeqVisible(3));
    work->removeObjSeq(3);
    // Holds the sequence so that the end request can be read after the work has dropped it from
    // its map.
    QorObjSeq::SPtr seq(work->getObjSeq(0));
    work->removeObjSeq(0);
    EXPECT_EQ(seq->endRequested, 1);
    EXPECT_EQ(work->getObjSeq(0), nullptr);
}

TEST_F(cWorkTest, SetPositionMovesThePreviousPositionTooAndEndlessSpeedsNeverEnd) {
    work->setPosition({10.0f, 20.0f, 0.0f});
    // If only the current position moved, the next update would report the jump as a movement of
    // 10 and 20 in one frame.
    EXPECT_EQ(work->motion.previousPosition(), QorVec3(10.0f, 20.0f, 0.0f));
    work->motion.update();
    EXPECT_EQ(work->motion.displacement(), QorVec3());

    work->setSpeed(QorObjMotion::kPositionX, 1.5f, FLT_MAX);
    work->setSpeedAccel(QorObjMotion::kPositionY, 0.0f, 0.5f, 4.0f);
    EXPECT_EQ(work->getSpeed(QorObjMotion::kPositionX), 1.5f);
    EXPECT_EQ(work->getAccel(QorObjMotion::kPositionY), 0.5f);
    EXPECT_EQ(work->getSpeed(QorObjMotion::kPositionZ), 0.0f);
    // The X speed got FLT_MAX as its last argument and the Y speed 4. After this many updates Y
    // has run out and X still counts as a speed.
    for (int f = 0; f < 100000; ++f) work->motion.update();
    EXPECT_TRUE(work->hasSpeed(QorObjMotion::kPositionX));
    EXPECT_FALSE(work->hasSpeed(QorObjMotion::kPositionY));
    work->clearSpeeds();
    EXPECT_FALSE(work->hasSpeed(QorObjMotion::kPositionX));
}

// Sounds -------------------------------------------------------------------------------------

constexpr uint32_t kCue = 0x12345678u;

TEST_F(cWorkTest, TheNoSoundPairGivesNothingWithAnyDelay) {
    for (float delay : {0.0f, 3.0f}) {
        // Starts empty in each pass and must stay so. A default QueuedSe stands for no sound as
        // well, and neither form may enter the queue when a delay is given.
        cWork::SePlayer out;
        work->playSe(out, cWork::kNoSound, cWork::kNoSound, delay);
        EXPECT_FALSE(out);
        cWork::QueuedSe se;
        work->playQueuedSe(out, se, delay);
        EXPECT_FALSE(out);
    }
    EXPECT_TRUE(work->queuedSes.empty());
    // Five steps outlast the longer delay of 3, so a sound queued by mistake would have started by
    // now.
    h.step(5);
    EXPECT_TRUE(h.links.sounds.empty());
}

TEST_F(cWorkTest, ADelayedSoundStartsWhenItsWorkHasLivedTheDelay) {
    cWork::SePlayer out;
    work->playSe(out, kCue, 0x0102, 2.5f);
    EXPECT_FALSE(out);
    // After 2 steps the work has lived less than the 2.5 asked for; the third step passes it, and
    // the sound starts there. A fractional delay is in effect rounded up to the next step.
    h.step(2);
    EXPECT_TRUE(h.links.sounds.empty());
    h.step();
    ASSERT_EQ(h.links.sounds.size(), 1u);
    EXPECT_EQ(h.links.sounds[0].cue, kCue);
    EXPECT_EQ(h.links.sounds[0].bank, 0x0102);
    EXPECT_EQ(h.links.sounds[0].volume, 1.0f);
    EXPECT_TRUE(work->queuedSes.empty());

    // The delay counts the work's own time, which stands still at a time scale of 0, so 30 steps
    // don't bring the sound out. The call without a delay below doesn't wait on that time and
    // plays at once.
    work->timeScale = 0.0f;
    work->playSe(out, kCue, 0x0102, 2.5f);
    h.step(30);
    EXPECT_EQ(h.links.sounds.size(), 1u);

    cWork::SePlayer now;
    work->playSe(now, kCue, 0x0003, 0.0f);
    EXPECT_TRUE(now);
    EXPECT_EQ(h.links.sounds.size(), 2u);
}

TEST_F(cWorkTest, APositionalSoundPlaysAtTheListenersAttenuation) {
    cWork::QueuedSe se{kCue, 0x0001, 0.5f, 1.25f, 0, 0.0f};
    cWork::SePlayer out;
    h.links.hasListener = true;
    h.links.attenuation = 0.25f;
    work->playQueuedSe(out, se, 0.0f);
    h.links.hasListener = false;
    work->playQueuedSe(out, se, 0.0f);
    se.noAttenuation = 1;
    work->playQueuedSe(out, se, 0.0f);
    // The three volumes are 0.5 * 0.25 = 0.125 with a listener, 0 without one, and the full 0.5
    // once attenuation is switched off. The silent sound is still started and counts as one of the
    // three.
    ASSERT_EQ(h.links.sounds.size(), 3u);
    EXPECT_EQ(h.links.sounds[0].volume, 0.125f);
    EXPECT_EQ(h.links.sounds[0].pitch, 1.25f);
    EXPECT_EQ(h.links.sounds[1].volume, 0.0f);
    EXPECT_EQ(h.links.sounds[2].volume, 0.5f);
}

// Screen, vibration, set labels --------------------------------------------------------------

TEST_F(cWorkTest, ScreenTestsAtTheirEdges) {
    // The camera stands away from the origin, so a test that measured from the origin instead
    // would give wrong answers here.
    const QorVec3 c(100.0f, 40.0f, 0.0f);
    h.setCamera(c);
    struct Case {
        float dx, dy;
        bool inside;
    };
    // The screen reaches 216 to each side and 120 up and down, and the edge itself is outside: 215
    // is in, 216 is out.
    for (const Case& k : std::vector<Case>{{215, 0, true}, {216, 0, false}, {-215, 0, true}, {-216, 0, false},
                                           {0, 119, true}, {0, 120, false}, {0, -119, true}, {0, -120, false}}) {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
        const QorVec3 p(c.x + k.dx, c.y + k.dy, 0.0f);
        EXPECT_EQ(isInScreenRange(p), k.inside);
        // This rectangle is a centre and a size, while the one further down holds two opposite
        // corners. With a size of 0 it must agree with the point test.
        const float centred[4] = {p.x, p.y, 0.0f, 0.0f};
        EXPECT_EQ(isRectInScreenRange(centred), k.inside);
        // A box whose bottom centre is the position and whose height is 0.
        work->setPosition(p);
        const float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        EXPECT_EQ(work->isBoxInScreenRange(box), k.inside);
        // An edge rectangle that reaches from the point away from the camera.
        const float outward[4] = {k.dx >= 0 ? p.x : p.x - 50, k.dy >= 0 ? p.y : p.y - 50,
                                  k.dx >= 0 ? p.x + 50 : p.x, k.dy >= 0 ? p.y + 50 : p.y};
        // Touching is not overlapping. With dx 216 the rectangle starts at x 316, exactly the
        // right edge of 100 + 216, and counts as off the screen.
        EXPECT_EQ(isRectOverlappingScreen(outward), k.inside);
    }
    // The box stands on its bottom centre: 10 high, it reaches the screen from 125 below.
    const float tall[4] = {0.0f, 0.0f, 0.0f, 10.0f};
    // With its bottom 129 below the camera the box's top is 119 below it and inside. One lower,
    // the top lies on the edge at 120 and the box is out.
    work->setPosition({c.x, c.y - 129.0f, 0.0f});
    EXPECT_TRUE(work->isBoxInScreenRange(tall));
    work->setPosition({c.x, c.y - 130.0f, 0.0f});
    EXPECT_FALSE(work->isBoxInScreenRange(tall));
}

// What a thing reaches beyond its centre comes off its distance on each axis alone; a camera of
// the caller's own takes the scene's place.
TEST_F(cWorkTest, TheScreenTestTakesTheReachOffTheDistance) {
    const QorVec3 c(100.0f, 40.0f, 0.0f);
    h.setCamera(c);
    struct Case {
        float dx, dy, reachX, reachY;
        bool inside;
    };
    // The reach is taken off before the comparison with the edge: 250 - 35 = 215 is in, 250 - 34 =
    // 216 is out. In the last two rows one axis passes and the other doesn't, which is not enough.
    for (const Case& k : std::vector<Case>{{250, 0, 35, 0, true},
                                           {250, 0, 34, 0, false},
                                           {-250, 0, 35, 0, true},
                                           {0, 160, 0, 41, true},
                                           {0, -160, 0, 40, false},
                                           {250, 160, 35, 0, false},
                                           {250, 160, 0, 41, false}}) {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy << " reaching " << k.reachX << ", " << k.reachY);
        const QorVec3 p(c.x + k.dx, c.y + k.dy, 0.0f);
        EXPECT_EQ(isInScreenRange(p, k.reachX, k.reachY), k.inside);
        const QorVec3 elsewhere(-500.0f, 300.0f, 0.0f);
        const QorVec3 moved(elsewhere.x + k.dx, elsewhere.y + k.dy, 0.0f);
        EXPECT_EQ(isInScreenRangeOf(elsewhere, moved, k.reachX, k.reachY), k.inside);
        // The same point tested against the scene's camera must fail. Even the nearest is 350 away
        // on x, and less a reach of 35 that leaves 315, far beyond 216.
        EXPECT_FALSE(isInScreenRange(moved, k.reachX, k.reachY));
    }
}

TEST_F(cWorkTest, AVibrationForTheLivingPlayersReachesTheSceneWithTheirMask) {
    h.links.player[0].registered = true;
    requestVibration({1.0f, 60.0f, 1, 7, kAlivePlayers});
    ASSERT_EQ(h.links.vibrations.count(7), 1u);
    // Player 0 is the one registered here, so kAlivePlayers becomes bit 0. The explicit mask 2
    // below goes through unchanged, though player 1 was not registered.
    EXPECT_EQ(h.links.vibrations[7].playerMask, 1u);
    EXPECT_EQ(h.links.vibrations[7].frames, 60.0f);
    requestVibration({0.5f, 10.0f, 0, 8, 2});
    EXPECT_EQ(h.links.vibrations[8].playerMask, 2u);
    cancelVibration(7);
    EXPECT_EQ(h.links.vibrations.count(7), 0u);

    // Without a scene a request is dropped without an error, and the camera position reads zero
    // instead of keeping the caller's old values.
    h.links.hasScene = false;
    requestVibration({1.0f, 60.0f, 1, 9, kAlivePlayers});
    EXPECT_EQ(h.links.vibrations.count(9), 0u);
    QorVec3 c(1, 2, 3);
    EXPECT_EQ(getCameraPosition(c), QorVec3());
    h.links.hasScene = true;
}

TEST_F(cWorkTest, SetLabelsComeFromTheLoadedSetAndReadZeroWithoutIt) {
    QorVec3 at(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(getSetLabelPosition(at, "Start0"), QorVec3());
    h.loadSet({{"labels", {{{"name", "Start0"}, {"x", 120}, {"y", -48}, {"flags", 0}}}},
               {"layers", nlohmann::json::array()}});
    EXPECT_EQ(getSetLabelPosition(at, "Start0"), QorVec3(120.0f, -48.0f, 0.0f));
    // Filled again with values other than zero, so that the zero for the unknown label can't be
    // left over from before.
    at = QorVec3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(getSetLabelPosition(at, "Start1"), QorVec3());
}

// Text parts ---------------------------------------------------------------------------------

class cFakeText : public QorTaskNode, public cTextPart {
public:
    // Answers true once an end was requested, so the fake reports its end through the step and not
    // at the request itself.
    bool step() override { return ended; }
    QorTaskNode* textTask() override { return this; }
    QorObjParams& textParams() override { return params; }
    void setDrawPriority(uint32_t pass) override { priority = pass; }
    void setTextVisible(bool v) override { params.visible = v ? 1 : 0; }
    void requestTextEnd() override { ended = true; }
    bool setTextTable(uint32_t hash) override {
        table = hash;
        return true;
    }
    bool setText(int32_t x, int32_t y, const char* t) override {
        // Puts the position and the text into one string, so a single comparison checks both.
        text = std::to_string(x) + "," + std::to_string(y) + ":" + t;
        return true;
    }
    bool setTableText(int32_t, int32_t, const char* key) override {
        text = key;
        // Fails until a table was set, which lets the test see whether the work passes the part's
        // own answer on.
        return table != 0;
    }
    QorObjParams params;
    uint32_t priority = 0;
    uint32_t table = 0;
    bool ended = false;
    std::string text;
};

TEST_F(cWorkTest, TextPartsNeedTheFactoryAndReplaceLikeSequences) {
    EXPECT_EQ(work->createTextSprite("Font.bfb", 9, 0), nullptr);
    EXPECT_FALSE(work->setTextPlain("hello", 0));
    EXPECT_FALSE(work->setTextVisible(false, 0));
    EXPECT_EQ(work->getTextParams(0), nullptr);

    // The calls above fail because no factory is in place yet. From here on each created text part
    // is a cFakeText, which is what makes the static casts below valid.
    cFakeTextLinks textLinks([](const char*) -> cTextPart* { return new cFakeText(); });
    auto* first = static_cast<cFakeText*>(work->createTextSprite("Font.bfb", 9, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->priority, 9u);
    // A text part's transform hangs from the work itself, unlike a sequence, which follows the
    // work's seqTransform.
    EXPECT_EQ(first->params.parent, work.get());
    EXPECT_EQ(first->parentNode(), work.get());
    EXPECT_TRUE(work->setTextPlain("hello", 0));
    EXPECT_EQ(first->text, "0,1:hello");
    EXPECT_FALSE(work->setTableText(1, 1, "KEY", 0));
    EXPECT_TRUE(work->setTextTable("Texts.ttb", 0));
    EXPECT_TRUE(work->setTableText(1, 1, "KEY", 0));

    auto* second = static_cast<cFakeText*>(work->createTextSprite("Font.bfb", 2, 0));
    // Read before the next step, because the test holds no reference of its own that would keep
    // the first part alive once it ends.
    EXPECT_TRUE(first->ended);
    EXPECT_EQ(work->getTextSprite(0), second);
    h.step();
    EXPECT_EQ(work->textParts.size(), 1u);
}

// Input focus --------------------------------------------------------------------------------

class InputFocusTest : public cWorkTest {
protected:
    InputFocusTest() {
        h.links.hasInputManager = true;
        addWorkToList(older.get(), 0);
        // Added last, so this work is the newest entry and holds the focus; with the two calls
        // swapped, older would have it.
        addWorkToList(work.get(), 0);
    }
    Input::cPlayerRecord& input() { return h.links.input[0]; }
    cWork::SPtr older{new cWork(0, 0, 0, 0)};
};

TEST_F(InputFocusTest, RepeatFiresAtOnceAfterThirtyFramesAndEverySixAfter) {
    input().axis[0] = 1.0f;
    input().axisActiveBits = 1;
    for (int count = 0; count <= 48; ++count) {
        input().axisTimer[0] = static_cast<float>(count);
        // Repeats follow 0, then 30 and every 6 after it: 30, 36, 42, 48. The direction press
        // answers at 0 alone.
        const bool expected = count == 0 || count == 30 || count == 36 || count == 42 || count == 48;
        EXPECT_EQ(isButtonRepeatForWork(work.get(), 0, 0), expected) << "hold count " << count;
        EXPECT_EQ(isDirectionPressedForWork(work.get(), 0, 0), count == 0) << "hold count " << count;
    }
    input().axis[0] = 0.0f;
    // A timer of 0 marks a fresh press only while the axis is pushed. With the axis at rest the
    // same timer must not fire.
    input().axisTimer[0] = 0.0f;
    EXPECT_FALSE(isButtonRepeatForWork(work.get(), 0, 0));
}

TEST_F(InputFocusTest, AxesButtonsAndReadiness) {
    struct Case {
        float value;
        float expected;
    };
    // The stick is cut to -1, 0 or 1, and the size of the value has to exceed 0.5: exactly 0.5
    // still reads 0.
    for (const Case& k : std::vector<Case>{{0.5f, 0.0f}, {0.51f, 1.0f}, {-0.5f, 0.0f}, {-0.6f, -1.0f}, {1.0f, 1.0f}}) {
        input().axis[2] = k.value;
        EXPECT_EQ(getStickAxisForWork(work.get(), 2, 0), k.expected) << k.value;
    }
    input().actionHeldBits = 1u << 4;
    // A held button counts as triggered while its timer is 0, so one frame later it is held but no
    // longer triggered.
    input().actionTimer[4] = 0.0f;
    EXPECT_TRUE(isButtonHeldForWork(work.get(), 4, 0));
    EXPECT_TRUE(isButtonTriggeredForWork(work.get(), 4, 0));
    input().actionTimer[4] = 1.0f;
    EXPECT_FALSE(isButtonTriggeredForWork(work.get(), 4, 0));
    EXPECT_FALSE(isButtonHeldForWork(work.get(), 5, 0));
    // An action button is held at this point and the input still isn't ready; readiness turns with
    // the axis bits.
    EXPECT_FALSE(isInputReadyForWork(work.get(), 0));
    input().axisActiveBits = 1;
    EXPECT_TRUE(isInputReadyForWork(work.get(), 0));

    // Player 1's list is empty; without an input manager nothing reads.
    EXPECT_FALSE(isButtonHeldForWork(work.get(), 4, 1));
    h.links.hasInputManager = false;
    EXPECT_FALSE(isButtonHeldForWork(work.get(), 4, 0));
}

TEST_F(InputFocusTest, OnlyTheNewestLivingEntryReadsAndAnyBlockBitStopsAll) {
    input().actionHeldBits = 1;
    EXPECT_TRUE(isButtonHeldForWork(work.get(), 0, 0));
    EXPECT_FALSE(isButtonHeldForWork(older.get(), 0, 0));

    for (uint32_t bit : {0u, 7u, 31u}) {
        gPlayerInputBlock = 1u << bit;
        EXPECT_FALSE(isButtonHeldForWork(work.get(), 0, 0)) << "block bit " << bit;
    }
    // The block is a global that outlives the test; left set, it would silence the input reads of
    // later tests.
    gPlayerInputBlock = 0;

    // The newest entry dies: nobody holds the focus until the list is cleaned.
    h.clearLayers();
    // The layer and the fixture both hold the work, so both must let go before it dies and leaves
    // a dead entry in the list.
    work = nullptr;
    EXPECT_FALSE(isButtonHeldForWork(older.get(), 0, 0));
    // Called with null, the removal takes the dead entry out, and the focus falls to the next
    // living work.
    removeWorkFromList(nullptr, 0);
    EXPECT_TRUE(isButtonHeldForWork(older.get(), 0, 0));
    removeWorkFromList(older.get(), 0);
    EXPECT_FALSE(isButtonHeldForWork(older.get(), 0, 0));
}

}  // namespace
