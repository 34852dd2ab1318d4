// The gunner on a small map: muzzle offsets, the rapid trigger, grenades, the cannon's recoil,
// the crawl and the wall slide and kick.
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/work/cPshWork.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

constexpr uint32_t kJump = cScriptedPad::bit(cBody::kJump);
constexpr uint32_t kOrvickAttack = cScriptedPad::bit(cBody::kAttack);

// Tests the body rather than its shells: the factory link is replaced by a recorder, and each test
// drives the pad or changeAction and then reads the recorded shells, the body's speeds, its state
// bits and the weapon points.
class Orvick : public testing::Test {
public:
    Orvick() {
        t.slot.join({5}).setWeaponPoints(50, 50);
        t.h.loadMap(walledFloorMap());
        // Notes where, as what kind and with which record a shell was asked for, then hands back a
        // plain cPshWork. The body needs a live shell in return, since the grenade limit is judged
        // by which shells are still alive.
        t.h.links.playerShellFactory = [this](cPlWork&, const QorVec3& at, uint32_t, uint32_t, int32_t kind,
                                              int32_t record, int32_t) -> cPshWork* {
            shells.push_back({at, kind, record});
            return new cPshWork(5, kind, 0, 0, true, 1);
        };
    }
    // Two frames settle a body that starts on the floor at y 16. Tests in the air start at y 150
    // and pass 1, so the body is still falling when they act.
    cBody& make(const QorVec3& at = QorVec3(200.0f, 16.0f, 0.0f), int settle = 2) {
        cBody& body = t.make(0, at);
        t.step(settle);
        return body;
    }
    // A body at rest may have no speed set on an axis, so this reads as 0 then instead of asking
    // for a speed that is not there.
    float vx(const cBody& b) const { return b.hasSpeed(0) ? b.getSpeed(0) : 0.0f; }
    float vy(const cBody& b) const { return b.hasSpeed(1) ? b.getSpeed(1) : 0.0f; }
    struct Shell {
        QorVec3 at;
        int32_t kind;
        int32_t record;
    };

    PlayerBodyHarness t;
    std::vector<Shell> shells;
};

TEST_F(Orvick, TheShotLeavesTheMuzzleOfThePosture) {
    struct Case {
        float stickY;
        float startY;
        float dx;
        float dy;
    };
    // Standing, crawling, in the air; facing left mirrors x.
    for (const Case& c : {Case{0.0f, 16.0f, 28.0f, 24.0f}, Case{-1.0f, 16.0f, 28.0f, 4.0f},
                          Case{0.0f, 150.0f, 27.0f, 24.0f}}) {
        for (float facing : {1.0f, -1.0f}) {
            // Emptied for each posture and facing, so that the first entry is this case's own
            // shot.
            shells.clear();
            cBody& body = make(QorVec3(200.0f, c.startY, 0.0f), c.startY > 16.0f ? 1 : 2);
            // Bit 0 of the direction flags means facing left.
            body.movement().directionFlags = facing < 0.0f ? 1u : 0u;
            // The stick goes down before the attack and is held for two frames, so the body is
            // already crawling when it fires.
            t.pad[0].hold(0, 0.0f, c.stickY);
            t.step(2);
            ASSERT_TRUE(body.changeAction(cBody::kActionAttack));
            QorVec3 at;
            for (int i = 0; i < 20 && shells.empty(); ++i) {
                // Taken before the step that may fire, because the body in the air moves during
                // that step. The tolerance of 3 below covers what is left of that movement.
                at = body.getPosition();
                t.step();
            }
            ASSERT_EQ(shells.size(), 1u);
            EXPECT_EQ(shells[0].kind, 33);
            EXPECT_EQ(shells[0].record, 0);
            EXPECT_NEAR(shells[0].at.x - at.x, c.dx * facing, 3.0f) << c.stickY << c.startY;
            EXPECT_NEAR(shells[0].at.y - at.y, c.dy, 3.0f) << c.stickY << c.startY;
            // The flash sits at the muzzle in the body's own (mirrored) frame.
            const QorMatrix* flash = body.getObjSeqParams(40);
            ASSERT_NE(flash, nullptr);
            // The fourth row of the matrix holds the translation. Facing left while standing, the
            // shell starts at -28 from the body, yet the flash still reads +28.
            EXPECT_NEAR(flash->m[3][0], c.dx, 3.0f);
            EXPECT_NEAR(flash->m[3][1], c.dy, 3.0f);
            t.pad[0].release();
            t.h.clearLayers();
        }
    }
}

TEST_F(Orvick, TheRapidTriggerStartsOnTheFloorPaysEveryThirtyFramesAndGoesOffFree) {
    t.slot.setSubWeapon(5, 4);
    cBody& air = make(QorVec3(200.0f, 150.0f, 0.0f), 1);
    // Read once and used for both halves: the refused start in the air must cost nothing, so the
    // second body begins from the same balance.
    const uint32_t before = getCurrentWeaponPoints();
    EXPECT_FALSE(air.changeAction(15));
    EXPECT_EQ(getCurrentWeaponPoints(), before);
    t.h.clearLayers();

    cBody& body = make();
    const uint32_t cost = body.getSelectedSubWeaponCost();
    ASSERT_TRUE(body.changeAction(15));
    t.step();
    EXPECT_NE(body.stateFlags & 0x200u, 0u);
    EXPECT_EQ(getCurrentWeaponPoints(), before - cost);
    t.step(30);
    // One frame and then 30 more have passed, so one point of upkeep has gone on top of the
    // starting cost.
    EXPECT_EQ(getCurrentWeaponPoints(), before - cost - 1);
    // The same action switches the trigger off. It returns false although it takes effect, so the
    // cleared 0x200 bit is the proof.
    EXPECT_FALSE(body.changeAction(15));
    EXPECT_EQ(body.stateFlags & 0x200u, 0u);
    EXPECT_EQ(getCurrentWeaponPoints(), before - cost - 1);
}

TEST_F(Orvick, RapidShotsAlternateGunsAndComeFasterWhenPressedThanHeld) {
    t.slot.setSubWeapon(5, 4);
    cBody& body = make();
    ASSERT_TRUE(body.changeAction(15));
    t.step(60);
    // Gives the frames between the second and third shots; the first gap is left out, as it may
    // still depend on how the firing began. With fewer than three shots it returns 0, after the
    // expectation above has already failed.
    auto interval = [&](bool pressAgain) {
        shells.clear();
        std::vector<uint32_t> frames;
        t.pad[0].hold(kOrvickAttack);
        for (int i = 0; i < 40 && frames.size() < 3; ++i) {
            const size_t n = shells.size();
            // Down for two frames and up for the third, so the button is pressed anew every three
            // frames.
            if (pressAgain) t.pad[0].hold(i % 3 == 2 ? 0u : kOrvickAttack);
            t.step();
            if (shells.size() != n) frames.push_back(t.h.framesStepped());
        }
        t.pad[0].release();
        // Thirty idle frames let one measurement die away before the next begins.
        t.step(30);
        EXPECT_EQ(frames.size(), 3u);
        return frames.size() >= 3 ? frames[2] - frames[1] : 0u;
    };
    const uint32_t held = interval(false);
    const uint32_t pressed = interval(true);
    EXPECT_LT(pressed, held) << held << " " << pressed;
    // interval empties the list when it starts, so these are the shots of the pressed run.
    EXPECT_EQ(shells.size(), 3u);
    // Two guns by turns: their muzzles differ.
    EXPECT_NE(shells[0].at.x, shells[1].at.x);
    // The body stands still, so the first and third shots, from the same gun, agree exactly.
    EXPECT_EQ(shells[0].at.x, shells[2].at.x);
    EXPECT_EQ(shells[0].record, 2);
}

TEST_F(Orvick, WithBothGrenadesAliveTheThrowDoesNothingAndCostsNothing) {
    t.slot.setSubWeapon(5, 2);
    cBody& body = make();
    // Takes up keys 25 and 26. The 40 frames let each throw finish, so a later refusal is due to
    // the live grenades and not to an action still running.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(body.changeAction(13));
        t.step(40);
    }
    const uint32_t before = getCurrentWeaponPoints();
    EXPECT_FALSE(body.changeAction(13));
    EXPECT_EQ(getCurrentWeaponPoints(), before);
    // Frees key 25 alone, and the next throw must take that same key again.
    body.getShell(25)->requestEnd();
    t.step();
    ASSERT_TRUE(body.changeAction(13));
    t.step(40);
    EXPECT_TRUE(body.isShellAlive(25));
    // Two throws before and one after; the refused one never reached the factory.
    EXPECT_EQ(shells.size(), 3u);
}

TEST_F(Orvick, TheCannonRecoilsBackOnTheFloorAndBackAndUpInTheAir) {
    t.slot.setSubWeapon(5, 3);
    cBody& body = make();
    ASSERT_TRUE(body.changeAction(14));
    for (int i = 0; i < 20 && shells.empty(); ++i) t.step();
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].kind, 39);
    // Braking takes 4.5 / 8 = 0.5625 a frame, so the tolerance of 0.6 allows for one frame of it.
    EXPECT_NEAR(vx(body), -4.5f, 0.6f);  // facing right, pushed left
    const float startX = body.getPosition().x;
    // The push is used up in 8 frames; 12 leave some to spare.
    t.step(12);
    EXPECT_FALSE(body.hasSpeed(0) && vx(body) != 0.0f);
    // Half of 4.5 over 8 frames.
    EXPECT_NEAR(body.getPosition().x - startX, -18.0f, 5.0f);
    t.h.clearLayers();
    shells.clear();

    cBody& air = make(QorVec3(200.0f, 150.0f, 0.0f), 1);
    ASSERT_TRUE(air.changeAction(14));
    for (int i = 0; i < 20 && shells.empty(); ++i) t.step();
    ASSERT_EQ(shells.size(), 1u);
    // The sideways push is a third of the one on the floor, 1.5 against 4.5, and the rest of the
    // recoil shows as the upward speed. That is checked more loosely, as gravity works on it.
    EXPECT_NEAR(vx(air), -1.5f, 0.01f);
    EXPECT_NEAR(vy(air), 3.0f, 0.3f);
    EXPECT_NE(air.stateFlags & 0x2000u, 0u);
}

TEST_F(Orvick, ARecoilOffALedgeBrakesTwiceAsHardInTheAir) {
    // A ledge two chips high over columns 10 to 14 (x 160 to 240, top at y 48).
    cTextMap map = walledFloorMap();
    for (size_t row : {9u, 10u}) map.rows[row].replace(10, 5, "#####");
    t.h.loadMap(map);
    t.slot.setSubWeapon(5, 3);
    // Three in from the ledge's left edge at 160 and facing right, so the recoil carries the body
    // off to the left.
    cBody& body = make(QorVec3(163.0f, 48.0f, 0.0f));
    ASSERT_TRUE(body.changeAction(14));
    for (int i = 0; i < 20 && shells.empty(); ++i) t.step();
    ASSERT_EQ(shells.size(), 1u);
    // Positive, against a leftward speed: 4.5 / 8 = 0.5625. In the air it doubles to 1.125.
    EXPECT_NEAR(body.getAccel(0), 4.5f / 8.0f, 0.01f) << "the floor's braking";
    for (int i = 0; i < 10 && body.isOnFloor(); ++i) t.step();
    ASSERT_FALSE(body.isOnFloor());
    t.step();
    // The braking can be judged only while the recoil lasts, so the body must still have sideways
    // speed here.
    ASSERT_TRUE(body.hasSpeed(0));
    EXPECT_NEAR(body.getAccel(0), 2.0f * 4.5f / 8.0f, 0.01f);
}

TEST_F(Orvick, TheCrawlMovesAtSevenTenthsOfTheWalk) {
    cBody& body = make();
    t.pad[0].hold(0, 1.0f, 0.0f);
    // Twenty frames bring the walk to a steady speed, and the crawl is compared with that measured
    // value.
    t.step(20);
    const float walk = vx(body);
    t.pad[0].hold(0, 1.0f, -1.0f);
    t.step(20);
    EXPECT_NE(body.stateFlags & cBody::kStateSquat, 0u);
    EXPECT_NEAR(vx(body), walk * 0.7f, 0.01f);
}

TEST_F(Orvick, AFallingBodyClingsToAWallSlidesAndKicksOff) {
    // Eight from the face of the left wall at x 16, high enough to be falling when it gets there.
    cBody& body = make(QorVec3(24.0f, 150.0f, 0.0f), 1);
    t.pad[0].hold(0, -1.0f, 0.0f);
    // Bit 0x80 is set while the body clings to the wall.
    for (int i = 0; i < 30 && (body.stateFlags & 0x80u) == 0; ++i) t.step();
    ASSERT_NE(body.stateFlags & 0x80u, 0u);
    t.step();
    // The slide runs at a steady half texel a frame instead of the speed of the fall.
    EXPECT_NEAR(vy(body), -0.5f, 0.01f);
    // Jump is added with the stick still held into the wall; the kick nevertheless sends the body
    // right and turns it that way.
    t.pad[0].hold(kJump, -1.0f, 0.0f);
    t.step();
    EXPECT_NEAR(vx(body), 1.333333f, 0.01f);
    EXPECT_NEAR(vy(body), 3.3f, 0.3f);
    EXPECT_NE(body.stateFlags & 0x100u, 0u);
    EXPECT_EQ(body.movement().directionFlags & 1u, 0u);
}

TEST_F(Orvick, NoWallKickAtOrAboveTheTopOfTheScreen) {
    // With the camera this low, a body falling from y 150 is above the top of the screen.
    t.h.setCamera(QorVec3(216.0f, 20.0f, 0.0f));
    cBody& body = make(QorVec3(24.0f, 150.0f, 0.0f), 1);
    t.pad[0].hold(0, -1.0f, 0.0f);
    for (int i = 0; i < 30 && (body.stateFlags & 0x80u) == 0; ++i) t.step();
    // Clinging still works up there. The kick alone is refused, and the body goes on downwards.
    ASSERT_NE(body.stateFlags & 0x80u, 0u);
    t.pad[0].hold(kJump, -1.0f, 0.0f);
    t.step();
    EXPECT_EQ(body.stateFlags & 0x100u, 0u);
    EXPECT_LT(vy(body), 0.0f);
}

}  // namespace
