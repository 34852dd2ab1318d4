/*
 * Drives a chandelier holder and the body it hangs through arming, dropping, landing and release,
 * in a scene with a floor, a camera and linked players. The holder watches the first player's
 * centre and its body's damage, and the body falls and shatters on its own, even after the holder
 * has ended. The tests act by moving a player's centre, hitting the body, or calling the set-layer
 * hooks, then step the scene and read the flags, rumbles, sounds and pieces. A holder needs one
 * step after placing before its body can be fetched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/QorHashName.h"

#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/stage/Gmk09.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/gimmick/HazardHits.h"

namespace {

using namespace gimmicktest;

constexpr float kHangY = 100.0f;

// A chandelier hanging 100 above a floor whose top is at y 0, with the camera on it.
class ChandelierTest : public testing::Test, public cGimmickFixture {
protected:
    ChandelierTest() {
        floor = place(new cGmkWork(0, 0, 0, 0, 0, 3));
        // The box is a centre and a size: centre y -16 with height 32 puts the top at 0, and width
        // 800 reaches from -400 to 400.
        static const float box[4] = {0.0f, -16.0f, 800.0f, 32.0f};
        floor->addObjAdjust(box, cHitWork::kCellSolid, 0);
        moveCamera(QorVec3(0, 50, 0));
        h.links.hasScene = true;
        addFreePlayer(0, QorVec3(300, 0, 0));
            // At x 300 the player is far outside the trigger zone, so a holder stays up until a
            // test moves this centre.
            setCentre(0, QorVec3(300, 0, 0));
    }
    Gmk09::cGmk09* holder(uint32_t a, const cSetLayerCtrlData::SPtr& record = nullptr) {
        auto* g = place(new Gmk09::cGmk09(QorVec3(0, kHangY, 0), a, 0, 0, 0, 0));
        if (record) {
            // The record has to be attached before the spawn call, which reads its mark, and both
            // come before the first step.
            g->setSetLayerCtrl(record);
            g->onSpawnFromSet(false, 0);
        }
        step();
        return g;
    }
    void moveCamera(const QorVec3& p) {
        camera().setFocus(p);
        camera().params().position = p;
    }
    void setCentre(uint32_t player, const QorVec3& centre) { h.links.player[player].center = centre; }
    // Adds up the pieces of all the bursts in the scene, not just those of one chandelier.
    size_t piecesMade() const {
        size_t n = 0;
        for (auto* burst : tasksBelow<EffBrokenPiece::cManager>(scene->root(14))) n += burst->pieces.size();
        return n;
    }
    cGmkWork* floor = nullptr;
};

TEST_F(ChandelierTest, OnlyTheFirstPlayerUnderItSetsItOffWithinTheZone) {
    addFreePlayer(1, QorVec3(300, 0, 0));
    struct Case {
        uint32_t player;
        float dx, dy;
        // The edges belong to the zone: 8 to either side and from 120 below the holder up to its
        // own height. Half a unit further out does nothing, and neither does the second player
        // standing in the middle.
        bool drops;
    } cases[] = {
        {0, 8.0f, -120.0f, true}, {0, -8.0f, 0.0f, true},  {0, 8.5f, -60.0f, false},
        {0, 0.0f, -120.5f, false}, {0, 0.0f, 0.5f, false}, {1, 0.0f, -60.0f, false},
    };
    for (const Case& c : cases) {
        // Both players leave the zone before the next holder is placed, or the last case's
        // position would drop it during its first step.
        setCentre(0, QorVec3(300, 0, 0));
        setCentre(1, QorVec3(300, 0, 0));
        Gmk09::cGmk09* g = holder(2);
        ASSERT_EQ(g->dropped, 0);
        setCentre(c.player, QorVec3(c.dx, kHangY + c.dy, 0));
        step();
        EXPECT_EQ(g->dropped != 0, c.drops) << c.player << " " << c.dx << " " << c.dy;
        g->requestEnd();
        step();
    }
}

TEST_F(ChandelierTest, AFreezingHitDoesNothingAnotherDropsItWithTheSparkAndARumble) {
    Gmk09::cGmk09* g = holder(2);
    Gmk09::cGmk09Body* body = g->getBody();
    ASSERT_NE(body, nullptr);
    cAttacker(kFreezingAttack, QorVec3(0, kHangY + 16, 0)).hit(*body);
    // Three frames give a wrongly accepted hit time to show as a drop.
    step(3);
    EXPECT_EQ(g->dropped, 0);
    EXPECT_FALSE(body->isFrozen());
    EXPECT_TRUE(h.links.vibrationCalls.empty());

    cAttacker(kPlainAttack, QorVec3(-20, kHangY + 16, 0)).hit(*body);
    EXPECT_EQ(body->damaged, 1);
    EXPECT_NE(body->findCommonEffect(hashName("Damage Effect")), nullptr);
    // The body notes the damage at once, but the holder's flag is checked after its next update.
    step();
    EXPECT_EQ(g->dropped, 1);
    ASSERT_FALSE(h.links.vibrationCalls.empty());
    EXPECT_FLOAT_EQ(h.links.vibrationCalls[0].request.power, 0.25f);
    EXPECT_FLOAT_EQ(h.links.vibrationCalls[0].request.frames, 15.0f);
}

TEST_F(ChandelierTest, ItFallsAccelerating012AndLandsWithShakeRumbleSoundsAndFragments) {
    Gmk09::cGmk09* g = holder(2);
    // Holding a reference keeps the body readable after it has ended, when its resting place is
    // checked.
    QorTSharedPointer<Gmk09::cGmk09Body> body(g->getBody());
    setCentre(0, QorVec3(0, 40, 0));
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        step();
        ys.push_back(body->getPosition().y);
    }
    // The difference between two successive moves is the acceleration: moves of -0.24 and then
    // -0.36 give -0.12. Starting at index 3 leaves out the first sample, where the fall may only
    // be beginning.
    for (size_t i = 3; i < ys.size(); ++i) EXPECT_NEAR((ys[i] - ys[i - 1]) - (ys[i - 1] - ys[i - 2]), -0.12f, 1e-3f);
    // From rest, the 84 units down to y 16 take about 37 frames at this acceleration, so the limit
    // of 120 only stops a body that never lands from looping forever.
    for (int i = 0; i < 120 && !gone(*body); ++i) step();
    ASSERT_TRUE(gone(*body));
    // The box is centred on the position: it rests with the position half its height up.
    EXPECT_NEAR(body->getPosition().y, 16.0f, 0.01f);
    bool shook = false;
    // The remaining time is a range because the shake may already have counted down by a frame.
    for (const auto& shake : camera().params().shakes) shook = shook || (shake.amplitude.x == 4.0f && shake.remaining >= 17.0f && shake.remaining <= 18.0f);
    EXPECT_TRUE(shook);
    ASSERT_FALSE(h.links.vibrationCalls.empty());
    EXPECT_FLOAT_EQ(h.links.vibrationCalls.back().request.power, 0.5f);
    EXPECT_FLOAT_EQ(h.links.vibrationCalls.back().request.frames, 30.0f);
    std::vector<uint32_t> cues;
    for (const auto& s : h.links.sounds) cues.push_back(s.cue);
    EXPECT_NE(std::find(cues.begin(), cues.end(), 0x67c3bf9eu), cues.end());
    EXPECT_NE(std::find(cues.begin(), cues.end(), 0x67c448c3u), cues.end());
    EXPECT_EQ(piecesMade(), 10u);
}

TEST_F(ChandelierTest, OneStillFallingWhenItsHolderEndsLandsAndShatters) {
    Gmk09::cGmk09* g = holder(2);
    QorTSharedPointer<Gmk09::cGmk09Body> body(g->getBody());
    setCentre(0, QorVec3(0, 40, 0));
    step(5);
    ASSERT_EQ(g->dropped, 1);
    g->requestEnd();
    step();
    // Ending the holder must not take a falling body with it.
    ASSERT_FALSE(gone(*body));
    for (int i = 0; i < 120 && !gone(*body); ++i) step();
    ASSERT_TRUE(gone(*body));
    EXPECT_NEAR(body->getPosition().y, 16.0f, 0.01f);
    EXPECT_EQ(piecesMade(), 10u);
}

TEST_F(ChandelierTest, NoFragmentCountStillThrowsOne) {
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], "水平方向索敵範囲", 16.0f);
    cParamEntry::initInteger(entries[1], "破片数", 0);
    // The sheet is replaced before the holder is made, so the fall runs with a fragment count of
    // 0, which still has to throw one piece.
    registerParamSheet(std::move(entries), Gmk09::kSheetTitle);
    setCentre(0, QorVec3(0, 40, 0));
    Gmk09::cGmk09* g = holder(2);
    QorTSharedPointer<Gmk09::cGmk09Body> body(g->getBody());
    for (int i = 0; i < 120 && !gone(*body); ++i) step();
    EXPECT_EQ(piecesMade(), 1u);
}

// The placement's killed mark decides whether a holder hangs a chandelier again.
TEST_F(ChandelierTest, APlacedHolderArmsByItsModeTheMarkTheResetAndTheDifficulty) {
    // Mode 0 hangs a chandelier unless the placement is marked, and a reset or difficulty 0
    // overrides the mark. Mode 1 hangs none even when unmarked, and mode 2 hangs one despite the
    // mark.
    struct Case {
        uint32_t a;
        bool killed, reset;
        uint32_t difficulty;
        bool armed;
    } cases[] = {
        {0, false, false, 1, true}, {1, false, false, 1, false}, {0, true, false, 1, false},
        {0, true, true, 1, true},   {0, true, false, 0, true},   {2, true, false, 1, true},
    };
    for (const Case& c : cases) {
        h.links.slot.difficulty = c.difficulty;
        cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData());
        record->defeated = c.killed ? 1 : 0;
        auto* g = place(new Gmk09::cGmk09(QorVec3(0, kHangY, 0), c.a, 0, 0, 0, 0));
        g->setSetLayerCtrl(record);
        g->onSpawnFromSet(c.reset, 0);
        step();
        EXPECT_EQ(g->getBody() != nullptr, c.armed) << c.a << c.killed << c.reset << c.difficulty;
        g->requestEnd();
        step();
    }
}

TEST_F(ChandelierTest, LeavingBeforeTheDropClearsTheMarkAndAFallenOneIsMarkedOffScreen) {
    cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData());
    Gmk09::cGmk09* g = holder(0, record);
    QorTSharedPointer<Gmk09::cGmk09Body> body(g->getBody());
    // The mark is set by hand after the spawn, so the 0 read below can only come from the release.
    record->defeated = 1;
    EXPECT_TRUE(g->onReleaseFromSet(false, 0));
    EXPECT_EQ(record->defeated, 0);
    step();
    EXPECT_TRUE(gone(*body));

    // The same record serves again: its mark was just cleared, so this mode 0 holder hangs a new
    // body.
    QorTSharedPointer<Gmk09::cGmk09> fallen(holder(0, record));
    setCentre(0, QorVec3(0, 40, 0));
    step(2);
    // After the drop the release is refused, and the holder stays until the camera has moved away.
    EXPECT_FALSE(fallen->onReleaseFromSet(false, 0));
    moveCamera(QorVec3(1000, 50, 0));
    step(3);
    EXPECT_TRUE(gone(*fallen));
    EXPECT_NE(fallen->workFlags & 1u, 0u);  // the placement is marked when the holder goes
}

}  // namespace
