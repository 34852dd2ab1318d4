// The sea creature's room trigger: it waits for the leading player within 16 across while it is
// on screen, then flashes the lightning, passes the ship's shadow in variant 0 and ends.
#include "game/gimmick/bossroom/bs04/cGmkBs04.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/framework/helpers/CameraHelpers.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

using GmkBs04::cGmkBs04;

class cGmkBs04Test : public testing::Test, public gimmicktest::cGimmickFixture {
public:
    int thunderSounds() const {
        return static_cast<int>(std::count_if(h.links.sounds.begin(), h.links.sounds.end(),
                                              [](const auto& s) { return s.cue == 0x08db4f80u; }));
    }
};

// Fires only on screen with the leader within 16, and ends once the flash is over.
void checkTrigger(cGmkBs04Test& t, int32_t variant);

TEST_F(cGmkBs04Test, WithTheShipsShadow) { checkTrigger(*this, 0); }
TEST_F(cGmkBs04Test, WithoutTheShipsShadow) { checkTrigger(*this, 1); }

void checkTrigger(cGmkBs04Test& t, int32_t variant) {
    // Without a player in play the leader's centre is the zero vector, and so is this room's
    // camera: a trigger there is passed and on screen, one 16 across is not passed, one 130 up is
    // passed but off screen.
    auto* fires = t.place(new cGmkBs04(QorVec3(0, 0, 0), variant, 0, 0, 0, 0));
    auto* across = t.place(new cGmkBs04(QorVec3(16, 0, 0), variant, 0, 0, 0, 0));
    auto* above = t.place(new cGmkBs04(QorVec3(0, 130, 0), variant, 0, 0, 0, 0));
    t.step();
    EXPECT_EQ(t.thunderSounds(), 1);
    t.step(63);
    EXPECT_EQ(fires->endRequested, 0);
    t.step(2);
    EXPECT_NE(fires->endRequested, 0);
    EXPECT_EQ(across->endRequested, 0);
    EXPECT_EQ(above->endRequested, 0);
    EXPECT_EQ(t.thunderSounds(), 1);
}

}  // namespace
