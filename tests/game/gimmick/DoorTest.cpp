/*
 * Tests a stage door through its kinds, entry rules, queued commands, sounds and solid box. The
 * fixtures load door sequences in which every animation has the same length, place a door and
 * sometimes a free player, then step the game and read the door's label, box, command queue and
 * the manager's door event. Commands reach a door either directly through requestOpen and
 * requestClose or through the event that takes players through. Many tests run a table of cases in
 * one harness, so a case has to remove its door and players before the next one begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/event/EventDoor.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/stage/Gmk01.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using gimmicktest::cGimmickFixture;

// Length given to every door label, so waits can be written as multiples of it.
constexpr float kAnim = 6.0f;

class DoorTest : public testing::Test, public cGimmickFixture {
protected:
    DoorTest() {
        std::vector<std::pair<std::string, float>> labels;
        // Kinds 1 to 10 use the letters A to J in order, so kind 3 shows Door_Close_C. Ten letters
        // with four forms make 40 labels.
        for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}) {
            for (const char* form : {"Door_Close_", "Door_Open_Anime_", "Door_Open_", "Door_Close_Anime_"}) {
                labels.emplace_back(std::string(form) + letter, kAnim);
            }
        }
        h.loadSequence("Set01_01.osb", cSceneHarness::describeLabels(labels));
        // Kind 11 takes its labels from this set. They carry no letter, and Door_Open_Up is its
        // second sequence.
        h.loadSequence("Set11_01.osb", cSceneHarness::describeLabels({{"Door_Close", kAnim},
                                                                       {"Door_Open_Anime", kAnim},
                                                                       {"Door_Open_Under", kAnim},
                                                                       {"Door_Close_Anime", kAnim},
                                                                       {"Door_Open_Up", kAnim}}));
    }
    // The argument order differs from the constructor's, which takes the position first. Here a is
    // the entry side and c carries the music bit.
    Gmk01::cBody* door(uint32_t a, int32_t kind, const QorVec3& at, int32_t c = 0) {
        return place(new Gmk01::cBody(at, a, kind, c, 0, 0), 5);
    }
    // Steps while the condition holds and returns true once it has ended, false when the limit
    // runs out first. The condition is tested before each step and once more at the end, so one
    // that ends on the last step still counts as success, and one already false costs no step.
    bool runWhile(const std::function<bool()>& going, int limit = 3000) {
        for (int i = 0; i < limit && going(); ++i) step();
        return !going();
    }
};

TEST_F(DoorTest, KindsGiveTheirLabelsPassesAndBoxes) {
    struct Case {
        int32_t kind;
        const char* closed;
        uint32_t pass;
        float boxWidth;
        const char* upper;
    };
    const Case cases[] = {
        {0, nullptr, 0, 0.0f, nullptr},
        {1, "Door_Close_A", 11, 16.0f, nullptr},
        {3, "Door_Close_C", 11, 32.0f, nullptr},
        {9, "Door_Close_I", 11, 16.0f, nullptr},
        {10, "Door_Close_J", 11, 32.0f, nullptr},
        {11, "Door_Close", 11, 32.0f, "Door_Open_Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Gmk01::cBody* d = door(0, c.kind, QorVec3(100, 0, 0));
        EXPECT_EQ(d->subKind, Gmk01::kSubKind);
        EXPECT_FALSE(d->endRequested != 0);
        EXPECT_EQ(d->getObjSeqLabel(0), c.closed != nullptr ? hashName(c.closed) : 0u);
        // Kind 0 has label 0 and no closed sequence to look at, so the pass is checked for the
        // other kinds alone.
        if (c.closed != nullptr) {
            EXPECT_EQ(d->getObjSeq(0)->renderPass, c.pass);
        }
        EXPECT_EQ(d->getObjSeqLabel(1), c.upper != nullptr ? hashName(c.upper) : 0u);
        EXPECT_EQ(d->solidBox()[2], c.boxWidth);
        EXPECT_EQ(d->solidBox()[3], c.boxWidth > 0.0f ? 48.0f : 0.0f);
        // Even kind 0, which has neither picture nor box, sets a camera limit.
        EXPECT_TRUE(d->cameraLimit);
    }
    // One past the highest kind: the constructor itself requests the end and leaves the door
    // without limit or sequence, as no step has run yet.
    Gmk01::cBody* bad = door(0, 12, QorVec3(100, 0, 0));
    EXPECT_TRUE(bad->endRequested != 0);
    EXPECT_FALSE(bad->cameraLimit);
    EXPECT_EQ(bad->getObjSeq(0), nullptr);
}

TEST_F(DoorTest, TheCameraLimitCoversTheDoorsOwnBand) {
    Gmk01::cBody* d = door(0, 1, QorVec3(300, 450, 0));  // 30 below the border at 480
    ASSERT_TRUE(d->cameraLimit);
    // Left and right are equal, so the limit is a vertical line at the door's x. Its height is the
    // 240-unit band holding the door: 450 lies between 240 and 480.
    EXPECT_EQ(d->cameraLimit->left, 300.0f);
    EXPECT_EQ(d->cameraLimit->right, 300.0f);
    EXPECT_EQ(d->cameraLimit->top, 240.0f);
    EXPECT_EQ(d->cameraLimit->bottom, 480.0f);
    EXPECT_NE(d->cameraLimit->flags & cTaskCamera::cLimit::kActive, 0u);
}

TEST_F(DoorTest, TheEntrySideDecidesWhoIsHandedOver) {
    struct Case {
        uint32_t side;
        float playerX;
        bool enters;
    };
    // Side 0 takes a player standing left of the door, side 1 one standing right of it. Side 2
    // takes the player at 110, and at 79 he is 21 away, one beyond the reach.
    const Case cases[] = {
        {0, 90.0f, true}, {0, 110.0f, false}, {1, 110.0f, true}, {1, 90.0f, false}, {2, 110.0f, true},
        {2, 79.0f, false},  // the window of a 16-wide box reaches 20 from the door
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.playerX);
        addFreePlayer(0, QorVec3(c.playerX, 0, 0));
        Gmk01::cBody* d = door(c.side, 1, QorVec3(100, 0, 0));
        step(2);
        EXPECT_EQ(manager->isDoorEventRunning(), c.enters);
        // Restarting play clears a door event that this case may have begun. Otherwise the next
        // case, which may expect none, would still see it running.
        manager->onPlayEnd(false);
        manager->onPlayStart();
        d->requestEnd();
        bodies[0]->requestEnd();
        // The requested ends need a step to take effect before the next case fills player slot 0
        // again.
        step();
    }
}

// A passage where the view stops, as its own camera wall stops it: the camera clamp holds the
// walking player whole in the picture, 10 short of the passage, and the passage still takes him.
TEST_F(DoorTest, APassageAtTheViewsEdgeTakesThePlayerTheClampHoldsWholeInThePicture) {
    constexpr float kPassageX = 100.0f;
    constexpr float kViewHalfWidth = 216.0f;
    constexpr float kPictureHalfWidth = 213.0f;
    constexpr float kBodyWidth = 14.0f;
    camera().params().focusMode = cTaskCamera::kFocusFixed;
    // The view centre is at 100 - 216 = -116, which puts the view's right edge exactly on the
    // passage and the picture's right edge at -116 + 213 = 97.
    camera().params().focusPoint = camera().params().position = QorVec3(kPassageX - kViewHalfWidth, 0, 0);
    cFreeBody& body = addFreePlayer(0, QorVec3(kPassageX - 40.0f, 0, 0));
    body.movement().body.width = kBodyWidth;
    body.movement().flags |= cHitWork::kMoveCameraClamp;
    // From x 60 at 2 a frame he reaches the clamp in about 15 frames, well inside the limit of 60.
    body.setSpeed(QorObjMotion::kPositionX, 2.0f, QorObjMotion::kNeverEnds);
    door(0, 0, QorVec3(kPassageX, 0, 0));
    EXPECT_TRUE(runWhile([&] { return !manager->isDoorEventRunning(); }, 60)) << "held at " << body.getPosition().x;
    // Half the body is 7, so the clamp holds his centre at 90 or less. This check shows that he
    // was taken while still held, not after slipping past the clamp.
    EXPECT_LE(body.getPosition().x + kBodyWidth / 2.0f, kPassageX - kViewHalfWidth + kPictureHalfWidth);
}

TEST_F(DoorTest, CommandsQueuedWhileIdleRunNewestFirst) {
    Gmk01::cBody* d = door(0, 1, QorVec3(100, 0, 0));
    // One step leaves the door idle, so both requests below are waiting in the queue when the next
    // step picks one.
    step();
    d->requestOpen();
    d->requestClose();
    step();
    // The close runs to its end first, then the open, which leaves the door open.
    EXPECT_EQ(d->getObjSeqLabel(0), hashName("Door_Close_Anime_A"));
    ASSERT_TRUE(runWhile([&] { return !d->commands.empty(); }));
    EXPECT_TRUE(d->isOpen());
    EXPECT_EQ(d->getObjSeqLabel(0), hashName("Door_Open_A"));
}

TEST_F(DoorTest, ACloseArrivingDuringAnOpenRunsAfterItAndTheDoorEndsClosed) {
    Gmk01::cBody* d = door(0, 1, QorVec3(100, 0, 0));
    step();
    d->requestOpen();
    // After two steps the open has begun and isOpen is already true, though its 6-long animation
    // has not ended. The close therefore arrives while a command is running, unlike the idle case
    // above.
    step(2);
    ASSERT_TRUE(d->isOpen());
    d->requestClose();
    ASSERT_TRUE(runWhile([&] { return !d->commands.empty(); }));
    EXPECT_FALSE(d->isOpen());
    // A finished close keeps the closing animation's label instead of going back to Door_Close_A,
    // whereas a finished open changes to Door_Open_A.
    EXPECT_EQ(d->getObjSeqLabel(0), hashName("Door_Close_Anime_A"));
    EXPECT_EQ(d->getObjSeq(0)->renderPass, 11u);
}

TEST_F(DoorTest, TheDoorEventTakesOneOrTwoPlayersThrough) {
    for (uint32_t players : {1u, 2u}) {
        SCOPED_TRACE(players);
        camera().params().position = QorVec3(0, 0, 0);
        addFreePlayer(0, QorVec3(90, 0, 0));
        if (players == 2) addFreePlayer(1, QorVec3(60, 0, 0));
        Gmk01::cBody* d = door(0, 1, QorVec3(100, 0, 0));
        step(2);
        ASSERT_TRUE(manager->isDoorEventRunning());
        ASSERT_TRUE(runWhile([&] { return manager->isDoorEventRunning(); }));
        // The event can end before the door has finished closing, so 12 more steps let the close
        // run out and the queue empty.
        step(kAnim * 2);
        EXPECT_FALSE(d->isOpen());
        EXPECT_TRUE(d->commands.empty());
        EXPECT_GT(bodies[0]->getPosition().x, 100.0f);
        if (players == 2) {
            EXPECT_GT(bodies[1]->getPosition().x, 100.0f);
        }
        d->requestEnd();
        for (auto& body : bodies) {
            // Slot 1 is empty in the pass with one player.
            if (body) body->requestEnd();
        }
        step();
        // Takes back the second player's registration, so the harness is left in its one-player
        // state.
        h.links.player[1].registered = false;
        h.links.players = 1;
    }
}

// A door cue with the frame it came in, counted from the first frame of the command.
struct DoorCue {
    uint32_t cue;
    uint32_t bank;
    int frame;
    // Needed to compare whole vectors of cues, so a missing, extra or reordered cue fails as well
    // as a wrong frame.
    bool operator==(const DoorCue&) const = default;
};
// Lets a failed comparison print readable cues, such as 6806fcd8/8001 at 32. The switch back to
// decimal keeps the frame, and whatever is printed later, out of hex.
std::ostream& operator<<(std::ostream& out, const DoorCue& h) {
    return out << std::hex << h.cue << "/" << h.bank << std::dec << " at " << h.frame;
}

class DoorSoundTest : public DoorTest {
protected:
    static constexpr int kMusic = 5;
    // Long enough for the latest expected cue, at frame 38, and for the command to finish before
    // the next one is requested.
    static constexpr int kCommandFrames = 60;

    static int32_t music() { return sApplication::instance()->localParams->currentMusicId; }
    // The door's cues over the frames of one command, and the first frame without music (-1
    // while it plays on).
    std::vector<DoorCue> run(Gmk01::cBody& d, uint32_t command, int& musicStop) {
        // Any command other than open is run as a close.
        if (command == Gmk01::kCommandOpen) d.requestOpen();
        else d.requestClose();
        std::vector<DoorCue> heard;
        musicStop = -1;
        for (int frame = 0; frame < kCommandFrames; ++frame) {
            // The harness's sound list keeps growing, so only entries added by this step belong to
            // this frame. Sounds from before the command are skipped in the same way.
            const size_t before = h.links.sounds.size();
            step();
            for (size_t i = before; i < h.links.sounds.size(); ++i)
                heard.push_back({h.links.sounds[i].cue, h.links.sounds[i].bank, frame});
            if (musicStop < 0 && music() != kMusic) musicStop = frame;
        }
        return heard;
    }
};

TEST_F(DoorSoundTest, EachKindsCuesAndARealDoorStopsTheMusicWhenItStartsClosing) {
    const std::vector<DoorCue> doorOpen = {{0x3a638dc3, 0x8003, 0}, {0x3a64d607, 0x8004, 0}};
    const std::vector<DoorCue> doorClose = {{0xd9c0f0ab, 0x8003, 0}, {0xd9c238ef, 0x8004, 0}};
    struct Case {
        int32_t kind;
        int32_t c;
        std::vector<DoorCue> open;
        std::vector<DoorCue> close;
    };
    // The two rows for kind 1 differ in c alone: the cues stay the same and just the music stop
    // changes. Kind 11 plays its pair of cues late when opening and first when closing.
    const Case cases[] = {
        {0, 1, {}, {}},
        {1, 1, doorOpen, doorClose},
        {1, 0, doorOpen, doorClose},
        {9, 1, doorOpen, doorClose},
        {10, 1, doorOpen, {{0xd9c0f0ab, 0x8003, 0}, {0xd9c238ef, 0x8004, 0}, {0x6806fcd8, 0x8001, 32}}},
        {11, 1,
         {{0x06f9575f, 0x8003, 0}, {0xee508585, 0x8001, 38}, {0xee5256ee, 0x8004, 38}},
         {{0xee508585, 0x8001, 0}, {0xee5256ee, 0x8004, 0}, {0x06f9575f, 0x8003, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", c " << c.c);
        playBGM(kMusic, 0.0f);
        step();
        ASSERT_EQ(music(), kMusic);
        Gmk01::cBody* d = door(0, c.kind, QorVec3(100, 0, 0), c.c);
        // Stepping before the command keeps anything the door plays on being placed out of the
        // recorded cues.
        step();
        int musicStop = 0;
        EXPECT_EQ(run(*d, Gmk01::kCommandOpen, musicStop), c.open);
        EXPECT_EQ(musicStop, -1) << "opening never stops the music";
        EXPECT_EQ(run(*d, Gmk01::kCommandClose, musicStop), c.close);
        // Asked in the close's first frame, the stop is the music task's next step. A passage
        // stops the music when a player enters it, never by a command.
        EXPECT_EQ(musicStop, c.kind != 0 && c.c == 1 ? 1 : -1);
        d->requestEnd();
        step();
    }
}

// A doorless passage with bit 0 of c stops the music as a player enters it; a real door leaves
// it playing until it starts closing behind the players.
TEST_F(DoorSoundTest, APassageStopsTheMusicAsAPlayerEntersAndADoorOnlyAsItCloses) {
    for (int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        playBGM(kMusic, 0.0f);
        step();
        ASSERT_EQ(music(), kMusic);
        camera().params().position = QorVec3(0, 0, 0);
        // Inside the entry windows of both: a passage's reaches 4 to the left.
        addFreePlayer(0, QorVec3(98, 0, 0));
        Gmk01::cBody* d = door(0, kind, QorVec3(100, 0, 0), 1);
        int entered = -1, closing = -1, stopped = -1;
        // Runs on after the music stops until the event has ended as well, so the next kind does
        // not start inside a running event.
        for (int frame = 0; frame < 1000 && (stopped < 0 || manager->isDoorEventRunning()); ++frame) {
            step();
            if (entered < 0 && manager->isDoorEventRunning()) entered = frame;
            if (closing < 0 && kind != 0 && d->getObjSeqLabel(0) == hashName("Door_Close_Anime_A")) closing = frame;
            if (stopped < 0 && music() != kMusic) stopped = frame;
        }
        ASSERT_GE(entered, 0);
        if (kind != 0) {
            ASSERT_GE(closing, 0);
            // The gap also gives the last check its force: a door that stopped the music on entry
            // would stop it at entered + 1, which cannot equal closing + 1.
            EXPECT_GT(closing, entered + 1) << "the door closes well after the entry";
        }
        // The music task takes the stop at its next step.
        EXPECT_EQ(stopped, (kind == 0 ? entered : closing) + 1);
        d->requestEnd();
        bodies[0]->requestEnd();
        step();
    }
}

// The box grows through the solid cells stacked on the door, at most 16 above its 48 units.
TEST(DoorBox, TheBoxReachesThroughStackedSolidCells) {
    struct Case {
        int stacked;
        float height;
    };
    // Two cells give 48 + 2 * 16 = 80. Twenty are cut to 16, giving 48 + 256 = 304.
    for (const Case& c : {Case{0, 48.0f}, Case{2, 80.0f}, Case{20, 48.0f + 16.0f * 16.0f}}) {
        SCOPED_TRACE(c.stacked);
        cGameHarness h;
        cTextMap map;
        // Rows from the top; the door stands at the bottom-left cell (x 8, y 0).
        const int rows = 3 + c.stacked + 2;
        map.rows.assign(static_cast<size_t>(rows), std::string(4, ' '));
        // The stack starts directly on top of the door. With 2 cells there are 7 rows: rows 4 to 6
        // are the door's, and the cells go into rows 3 and 2.
        for (int i = 0; i < c.stacked; ++i) map.rows[static_cast<size_t>(rows - 4 - i)][0] = '#';
        map.legend['#'] = cMapChip{0x10, 0x8000};  // attribute 0x800010: solid
        h.loadMap(map);
        // The constructor measures the box, so the map has to be loaded before this line; no step
        // runs before the checks.
        Gmk01::cBody::SPtr d(new Gmk01::cBody(QorVec3(8, 0, 0), 0, 1, 0, 0, 0));
        EXPECT_EQ(d->solidBox()[3], c.height);
        // The box's centre is half its height up, so it stands on the door's position however tall
        // it grows.
        EXPECT_EQ(d->solidBox()[1], c.height / 2.0f);
        d = nullptr;
    }
}

}  // namespace
