// The stage-start, stage-end and cut-scene actions, and the events' demo commands.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "engine/core/QorHashName.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

// 27 columns; the floor's top at y 16; a solid column 17 chips high at column 20.
cTextMap stageMap() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows.assign(19, "#" + std::string(25, ' ') + "#");
    // Column 20 spans x 320 to 336, so a body at x 328 stands in the middle of solid chips.
    for (std::string& row : map.rows) row[20] = '#';
    map.rows.push_back(std::string(27, '#'));
    return map;
}

class DemoActions : public testing::Test {
public:
    DemoActions() {
        t.h.links.hasGameManager = true;
        t.slot.join({0, 4});
        for (const char* file : {"PlKessrin.osb", "PlPalvena.osb"}) {
            // The poses are given different lengths, so the frame counts in the tests depend on
            // these numbers and change with them.
            t.h.loadSequenceDescription(file, timedLabels({{"stay0", 30.0}, {"pose1", 40.0}, {"pose2", 20.0}, {"pose3", 50.0}}));
        }
        t.h.loadMap(stageMap());
        body = &t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
        t.step(2);
    }
    cBody& b() { return *body; }
    static cPlWork::DemoCommand command(uint32_t kind, int32_t w0 = 0, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0) {
        return cPlWork::DemoCommand{kind, {w0, w1, w2, w3}};
    }
    // A command carries whole numbers only, so a float travels as its bit pattern: 1.0f goes in as
    // 1065353216, not as 1.
    static int32_t bits(float f) { return std::bit_cast<int32_t>(f); }

    PlayerBodyHarness t;
    cBody* body = nullptr;
};

TEST_F(DemoActions, IntroStaySnapsToTheFirstRowThatIsNotPlainSolid) {
    struct Case {
        const char* what;
        QorVec3 from;
        float y;
    };
    // Rows are 16 high. From y 40, in the empty row from 32 to 48, the body goes down to 32. From
    // y 8, inside the floor, it goes up to 16.
    const Case cases[] = {
        {"an empty chip puts the body at its row's bottom", QorVec3(100.0f, 40.0f, 0.0f), 32.0f},
        {"inside the floor it rises onto it", QorVec3(100.0f, 8.0f, 0.0f), 16.0f},
        {"sixteen solid rows leave it where it is", QorVec3(328.0f, 24.0f, 0.0f), 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b().movement().flags &= ~0x2003u;  // nothing but the snap moves it
        b().clearSpeeds();
        b().setPosition(c.from);
        ASSERT_TRUE(b().requestIntroStay(true));
        t.step();
        EXPECT_EQ(b().actionId, cBody::kActionIntroStay);
        EXPECT_EQ(b().getPosition().y, c.y);
        // Given back before the stay action, so that the next row starts from a body that moves
        // normally again.
        b().movement().flags |= 0x2003u;
        b().changeAction(cBody::kActionStay);
        t.step();
    }
}

TEST_F(DemoActions, IntroAndOutroMarkTheirEndsInTheBodyFlags) {
    ASSERT_TRUE(b().requestIntroStay(false));
    t.step(31);
    EXPECT_EQ(b().actionId, cBody::kActionIntro) << "30 frames of the pose, then the entrance";
    EXPECT_EQ(b().bodyFlags & cBody::kBodyIntro, 0u);
    // The flag comes with the end of the entrance, not with its start, as the check before this
    // step shows.
    t.step(45);
    EXPECT_EQ(b().actionId, cBody::kActionStay);
    EXPECT_NE(b().bodyFlags & cBody::kBodyIntro, 0u);

    ASSERT_TRUE(b().changeAction(cBody::kActionOutro));
    // The end mark must come after frame 60 and no later than frame 90.
    t.step(60);
    EXPECT_EQ(b().bodyFlags & cBody::kBodyOutro, 0u) << "the pose, then 30 frames more";
    t.step(30);
    EXPECT_NE(b().bodyFlags & cBody::kBodyOutro, 0u);
    EXPECT_EQ(b().actionId, cBody::kActionOutro) << "the body keeps its last pose";
}

TEST_F(DemoActions, BlowAwayWaitsItsDistanceAndBrakesAgainstItsSpeed) {
    struct Case {
        const char* what;
        float speed;
        float distance;
        float decel;
        int framesUntilOver;
    };
    // The wait is distance over speed, 20 / 2 = 10 frames, and one more step ends it, which gives
    // 11. A speed of 0 must not be divided by, and ends on the first step.
    const Case cases[] = {
        {"no braking: over after the wait", 2.0f, 20.0f, 0.0f, 11},
        {"a negative speed brakes with a positive acceleration", -2.0f, 10.0f, 0.5f, 10},
        {"no speed: no wait at all", 0.0f, 50.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(b().requestBlowAway(c.speed < 0.0f ? 1u : 0u, c.speed, c.distance, c.decel));
        if (c.decel != 0.0f) {
            // The acceleration is read while the body still brakes, since the end at frame 10
            // stops the motion. The seven steps are then added to the count below.
            t.step(7);
            EXPECT_GT(b().getAccel(0), 0.0f);
        }
        int frames = c.decel != 0.0f ? 7 : 0;
        while ((b().stateFlags & cBody::kStateBlownAway) != 0 && frames < 200) {
            t.step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilOver);
        EXPECT_FALSE(b().hasSpeed(0)) << "its end stops the x motion";
        b().changeAction(cBody::kActionStay);
        t.step(2);
    }
}

TEST_F(DemoActions, CommandsRunOneAtATimeEachUntilItsWaitIsOver) {
    struct Case {
        const char* what;
        cPlWork::DemoCommand command;
        int frames;  // until the list is empty
    };
    // One body runs the whole table, so the order of rows matters: 4 lets go the pose that 3
    // began, and 6 with 4 changes the character for the rows after it.
    const Case cases[] = {
        {"9 sets the direction", command(9, 1), 1},
        {"3 holds the intro pose", command(3), 1},
        {"4 lets it go and waits for the entrance", command(4), 43},
        {"6 with the own character does not wait", command(6, 0), 1},
        {"6 waits for the change", command(6, 4), 23},
        {"5 waits for the outro", command(5), 83},
        {"1 goes back to the stay", command(1), 1},
        {"8 waits for the blow-away", command(8, 0, bits(1.0f), bits(5.0f), bits(0.0f)), 7},
        {"10 plays a label", command(10, static_cast<int32_t>(hashName("pose2"))), 1},
        {"11 asks for damage", command(11), 1},
    };
    b().setDemoMode(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b().pushDemoCommand(c.command);
        int frames = 0;
        while (b().hasDemoCommand() && frames < 300) {
            t.step();
            ++frames;
        }
        // The step that empties the list is counted too, so a command without a wait takes 1 frame
        // and never 0.
        EXPECT_EQ(frames, c.frames);
        if (c.command.kind == 9) { EXPECT_EQ(b().movement().directionFlags, 1u); }
        if (c.command.kind == 10) { EXPECT_EQ(b().getObjSeqLabel(4), hashName("pose2")); }
    }

    // Stopped from outside, the commands still waiting go with it.
    b().pushDemoCommand(command(2));
    b().pushDemoCommand(command(9, 0));
    t.step();
    // After one step the second command is still queued behind the first, and the stop has to drop
    // both. Otherwise the leftover would run later.
    b().stopCoroutines(96);
    EXPECT_FALSE(b().hasDemoCommand());
}

} // namespace
