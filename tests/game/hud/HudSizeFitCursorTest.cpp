// The size-fit cursor: where its ends sit for a width, and its decide blinking.
#include "game/hud/popup/HudSizeFitCursor.h"

#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hudsizefitcursortest {

using HudSizeFitCursor::cBody;

// Checks where the cursor's two end parts sit for a given width and how their visibility blinks
// after a decide. The fixture builds the cursor at width 100 in layer 5 of the environment. The
// tests then resize it and read the end matrices, or step frames until busy drops and sample the
// left end.
class SizeFitCursorTest : public testing::Test {
protected:
    SizeFitCursorTest() {
        env.useSlot();
        cursor = new cBody(100.0f, 2, 1);
        env.h.addToLayer(cursor, 5);
    }
    const QorMatrix& end(uint32_t part) { return *cursor->getObjSeqParams(part); }

    hudtest::HudEnvironment env;
    cBody* cursor = nullptr;
};

TEST_F(SizeFitCursorTest, TheEndsFollowTheWidthAndTheSameWidthChangesNothing) {
    EXPECT_EQ(cursor->visible, 0);
    // The ends sit at half the width plus 16: 100 / 2 + 16 = 66, and for width 20 further down 10
    // + 16 = 26.
    EXPECT_FLOAT_EQ(end(cBody::kLeftPart).m[3][0], -66.0f);
    EXPECT_FLOAT_EQ(end(cBody::kLeftPart).m[3][1], -4.0f);
    EXPECT_FLOAT_EQ(end(cBody::kRightPart).m[3][0], 66.0f);
    EXPECT_FLOAT_EQ(end(cBody::kRightPart).m[3][1], -4.0f);
    EXPECT_FLOAT_EQ(end(cBody::kRightPart).m[0][0], -1.0f) << "the right end is mirrored";

    // Moved by hand so that a recalculation would show: x would jump back to -66 instead of
    // staying at 5.
    cursor->getObjSeqParams(cBody::kLeftPart)->setTranslation({5.0f, 5.0f, 0.0f});
    cursor->resize(100.0f);
    EXPECT_FLOAT_EQ(end(cBody::kLeftPart).m[3][0], 5.0f);
    cursor->resize(20.0f);
    EXPECT_FLOAT_EQ(end(cBody::kLeftPart).m[3][0], -26.0f);
    EXPECT_FLOAT_EQ(end(cBody::kRightPart).m[3][0], 26.0f);
}

TEST_F(SizeFitCursorTest, DecideBlinksEightSixFrameStepsThenHidesAndShowCutsItShort) {
    cursor->show();
    cursor->decide();
    std::vector<int> shown;
    int frames = 0;
    while (cursor->busy != 0 && frames < 100) {
        env.h.step();
        // Samples frames 0, 6, up to 42, one per blink step; the bound of 48 keeps out a ninth
        // sample if busy lasts 49 frames.
        if (frames % 6 == 0 && frames < 48) shown.push_back(cursor->isObjSeqVisible(cBody::kLeftPart) ? 1 : 0);
        ++frames;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_GE(frames, 48);
    EXPECT_LE(frames, 49);
    EXPECT_EQ(cursor->visible, 0);

    cursor->decide();
    // Seven steps reach the second, hidden blink step, so show interrupts while the ends are off.
    env.h.step(7);
    ASSERT_FALSE(cursor->isObjSeqVisible(cBody::kRightPart));
    cursor->show();
    EXPECT_EQ(cursor->busy, 0);
    env.h.step(20);
    EXPECT_FALSE(cursor->isObjSeqVisible(cBody::kRightPart)) << "the ends stay as the last blink left them";
    EXPECT_EQ(cursor->visible, 1);
}

} // namespace
