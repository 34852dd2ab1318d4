// The epilogue's bonfire scenes of endings 2 and 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/sApplication.h"
#include "game/event/cEventEpilogue.h"
#include "game/framework/work/cDemoWork.h"
#include "game/hud/cTextSprite.h"
#include "tests/game/event/EventFixture.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using eventtest::cEventFixture;

// Bit 8 of the held actions, which goes with entry 8 of the action timers in hold().
constexpr uint32_t kDecide = 1u << 8;

// A scene sequence with its camera, its figures' root and the figures' nodes.
nlohmann::json sceneDescription(const std::vector<std::pair<std::string, float>>& labels) {
    nlohmann::json d = cSceneHarness::describeLabels(labels, 32, 32, 0xff806040u);
    const std::pair<const char*, const char*> nodes[] = {
        {"CameraRoot", ""}, {"Camera", "CameraRoot"}, {"ObjRoot", ""},     {"Palvena", "ObjRoot"},
        {"Pumble", "ObjRoot"}, {"Kessrin", "ObjRoot"}, {"Kessrin2p", "ObjRoot"}, {"Orvick", "ObjRoot"}};
    for (auto& label : d["labels"]) {
        // Each node draws the cell, so that it shows unless it is hidden.
        const nlohmann::json cellTracks = label["parts"][0]["tracks"];
        for (const auto& [name, parent] : nodes) {
            // Appending can move the parts in memory, part 0 included. The tracks are therefore a
            // copy taken beforehand and not a reference into the array.
            label["parts"].push_back({{"name", name}, {"parent", parent}, {"blend", 1}, {"tracks", cellTracks}});
        }
    }
    return d;
}

class EpilogueEventTest : public testing::Test, public cEventFixture {
protected:
    EpilogueEventTest() {
        // The slot holds the flag that says whether the second sword user has joined, and the
        // input record is what hold() and release() write to.
        h.links.hasSlot = true;
        h.links.hasInputManager = true;
        h.loadSequence("EpilogueEp2Good.osb", sceneDescription({{"Demo01", 30}, {"Demo02", 30}, {"Demo03", 30}}));
        h.loadSequence("EpilogueEpEx.osb", sceneDescription({{"Demo01", 30}, {"Demo02", 40}}));
        h.loadSequence("Set54_01.osb", cSceneHarness::describeLabels({{"Bonfire1", 30}, {"Bonfire1_wane", 30},
                                                                      {"Bonfire_End", 50}, {"Bonfire2", 30}, {"Smoke", 30}}));
    }

    // The script's clean-up runs only while its event lives.
    void finish() {
        // Stopping the group first lets the clean-up run on a living event. Tests that loop over
        // several kinds call this before the next start, which overwrites the event pointer.
        event->stopCoroutines(cEventEpilogue::kMainGroup);
        event->requestEnd();
        step(2);
    }
    cEventEpilogue* start(int32_t kind) {
        event = add(new cEventEpilogue(kind));
        event->startEventMain();
        // After this one step the cast of the first scene is already there, and a kind without a
        // scene has already stopped running.
        step();
        return event;
    }
    // Player 1 holds decide; a fresh hold has its timer at 0.
    void hold(bool fresh) {
        Input::cPlayerRecord& record = h.links.input[0];
        record.actionHeldBits = kDecide;
        // The timer grows by 1 with each call, so a continued hold has to be repeated once before
        // every step. If hold(true) is followed by several steps, the timer stays at 0 for all of
        // them.
        record.actionTimer[8] = fresh ? 0.0f : record.actionTimer[8] + 1.0f;
    }
    void release() { h.links.input[0].actionHeldBits = 0; }
    cTextSprite* text() const {
        for (const auto& child : event->childList()) {
            if (auto* t = dynamic_cast<cTextSprite*>(child.get())) return t;
        }
        return nullptr;
    }
    // The text can exist while it is hidden, so both its presence and its visibility are asked.
    bool textShown() const { return text() != nullptr && text()->visible != 0; }
    std::vector<cDemoWork*> actors() const {
        std::vector<cDemoWork*> out;
        // Looks through the whole layer and not the event's children, so actors left over from an
        // earlier event would be found too.
        for (const auto& child : QorSSceneContext::instance()->getLayerRoot(cDemoWork::kLayer)->childList()) {
            if (auto* a = dynamic_cast<cDemoWork*>(child.get())) out.push_back(a);
        }
        return out;
    }
    cDemoWork* sceneActor(const char* file) const {
        for (cDemoWork* a : actors()) {
            // An actor is recognised by the file its sequence came from; one without a sequence is
            // passed over.
            if (a->seq != nullptr && a->seq->resourceHash == hashName(file)) return a;
        }
        return nullptr;
    }
    static int32_t music() { return sApplication::instance()->localParams->currentMusicId; }
    // Frames until the closing text shows, each one pressing nothing; false past the limit.
    bool untilText(int limit = 3000) {
        for (int i = 0; i < limit && !textShown(); ++i) step();
        return textShown();
    }
    // Steps to the end, pressing decide afresh whenever a closing text waits.
    bool runToEnd(std::vector<int32_t>* musics = nullptr) {
        for (int i = 0; i < 5000 && event->isRunning(); ++i) {
            // The timer is set back to 0 in every frame in which a text waits, so each of these
            // frames counts as a fresh press.
            if (textShown()) hold(true);
            else release();
            step();
            // An entry is added only when the music changes, so the list shows the order of the
            // changes and not their durations.
            if (musics != nullptr && (musics->empty() || musics->back() != music())) musics->push_back(music());
        }
        release();
        // False when the event still runs after 5000 frames, so a script that hangs fails the test
        // instead of blocking it.
        return !event->isRunning();
    }

    cEventEpilogue* event = nullptr;
};

TEST_F(EpilogueEventTest, KindsTwoAndThreePreloadTheirFilesAndOtherKindsNothing) {
    struct Case {
        int32_t kind;
        const char* files;
    };
    for (const Case& c : {Case{2, "EpilogueEp2Good.osb/Set54_01.osb/Warp_Eff.osb"}, Case{3, "EpilogueEpEx.osb/Set54_01.osb/"},
                          Case{0, nullptr}, Case{4, nullptr}}) {
        // The event is neither added to a layer nor started: its kind alone decides what it
        // preloads.
        cEventEpilogue e(c.kind);
        std::vector<QorKEMString> osb, ttb;
        e.addEpilogueOsbPreloads(osb);
        e.addEpilogueTextPreloads(ttb);
        if (c.files == nullptr) {
            EXPECT_TRUE(osb.empty() && ttb.empty()) << c.kind;
            continue;
        }
        ASSERT_GE(osb.size(), 2u) << c.kind;
        EXPECT_STREQ(osb[0].getCStr(), "Sub.osb");
        // All files of the scene stand in one entry, joined by slashes. The comparison is exact,
        // including the slash at the end for kind 3.
        EXPECT_STREQ(osb[1].getCStr(), c.files);
        ASSERT_EQ(ttb.size(), 1u);
        EXPECT_STREQ(ttb[0].getCStr(), "Demo.ttb");
    }
    // Kind 1 has no scene either: it is over after its first step and puts no actor on the layer.
    start(1);
    EXPECT_FALSE(event->isRunning());
    EXPECT_TRUE(actors().empty());
}

TEST_F(EpilogueEventTest, TheSecondSwordUserSitsAtTheFireOnlyWhenHeHasJoined) {
    for (int32_t kind : {2, 3}) {
        for (bool joined : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind << " " << joined);
            // Bit 7 of the third flag word is what tells that he has joined. It has to be set
            // before the start, as the figure is checked right after the first step.
            h.links.slot.flags[2] = joined ? 1u << 7 : 0u;
            start(kind);
            cDemoWork* actor = sceneActor(kind == 2 ? "EpilogueEp2Good.osb" : "EpilogueEpEx.osb");
            ASSERT_NE(actor, nullptr);
            // The node is found in both cases: the figure is hidden, not taken out of the
            // sequence.
            QorObjSeq::QorNode* node = actor->seq->findNode(hashName("Kessrin2p"));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->visible, joined ? 1 : 0);
            // Both cases of a kind use the same file, so a cast left behind would be found in
            // place of the new one.
            finish();
        }
    }
}

TEST_F(EpilogueEventTest, KindTwoTurnsMusic35To5AndStopsTwiceKindThreeStopsOnce) {
    // -1 is the state without music. Kind 2 goes to 35, stops, goes to 5 and stops again. Kind 3
    // also has to begin at -1, which it does because kind 2 ended with its music stopped.
    for (auto [kind, expected] : {std::pair{2, std::vector<int32_t>{-1, 35, -1, 5, -1}}, std::pair{3, std::vector<int32_t>{-1, 35, -1}}}) {
        SCOPED_TRACE(kind);
        std::vector<int32_t> musics;
        start(kind);
        ASSERT_TRUE(runToEnd(&musics));
        EXPECT_EQ(musics, expected);
        finish();
    }
}

TEST_F(EpilogueEventTest, AClosingTextWaitsForAFreshPressAndAHeldButtonDoesNotCount) {
    start(3);
    // Decide is already down when the text comes up and stays down.
    for (int i = 0; i < 3000 && !textShown(); ++i) {
        // Only the first frame is a fresh press. From then on the timer counts up, so it is far
        // from 0 when the text appears.
        hold(i == 0);
        step();
    }
    ASSERT_TRUE(textShown());
    for (int i = 0; i < 60; ++i) {
        hold(false);
        step();
    }
    EXPECT_TRUE(textShown()) << "a held button closes nothing";
    // The button has to be seen up for a frame before it is pressed again.
    release();
    step();
    hold(true);
    step(2);
    release();
    step();
    // The press closes this text but not the event: the fire's set is still there, and the script
    // goes on to its end below.
    EXPECT_FALSE(sceneActor("Set54_01.osb") == nullptr);
    EXPECT_TRUE(runToEnd());
}

TEST_F(EpilogueEventTest, TheCleanUpParksTheCameraOnTheScenePointAndRemovesTheCastAndText) {
    for (int32_t kind : {2, 3}) {
        SCOPED_TRACE(kind);
        start(kind);
        // Far enough into the script for both the cast and the text to exist, so that the clean-up
        // has something to remove.
        step(100);
        ASSERT_FALSE(actors().empty());
        ASSERT_NE(text(), nullptr);
        // Breaks the script off in the middle. The clean-up must give the same result here as it
        // would at the regular end, without relying on the steps that were not reached.
        event->stopCoroutines(cEventEpilogue::kMainGroup);
        step();
        EXPECT_FALSE(event->isRunning());
        EXPECT_TRUE(actors().empty());
        // The text must be gone from the event's children and not merely hidden.
        EXPECT_EQ(text(), nullptr);
        EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFixed);
        EXPECT_EQ(camera().getFocus(), cEventEpilogue::scenePoint());
        finish();
    }
}

}  // namespace
