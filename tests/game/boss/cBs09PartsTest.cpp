// Boss 09's body parts, neck and effects: the parts kept in step and held by the hit-stop, the
// debris bursts, the sky's phases, the priority cloud, the procession and the blood's scatter.
#include "game/boss/bs09/cBs09Parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/bs09/cEffBs09OneShot.h"
#include "game/boss/bs09/cEffBs09Sky.h"
#include "tests/game/boss/Bs09World.h"

namespace {

using BS09::cBs09;
using BS09::cBs09Parts;
using namespace Bs09Label;
using namespace EffBs09;

// The results are signed: a -5 read as an unsigned byte would come out as 251 and throw the piece
// far off. The cases also include the low values 0 and 1 and the high value 200.
TEST(cBs09Parts, DebrisOffsetsUseSignedBytes) {
    const struct {
        uint8_t c;
        int32_t a, b;
    } cases[] = {{0, -5, -5}, {1, -2, 1}, {10, -5, -5}, {42, 1, -9}, {43, -12, -3}, {200, 3, -5}};
    for (const auto& c : cases) {
        // No expected value is 0, so a call that left either output unwritten would fail here.
        int32_t a = 0, b = 0;
        cBs09Parts::debrisOffsets(c.c, a, b);
        EXPECT_EQ(a, c.a) << int(c.c);
        EXPECT_EQ(b, c.b) << int(c.c);
    }
}

// The pieces made in each frame of a run, by frame.
std::vector<int> piecesPerFrame(Bs09World& w, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        w.h.step();
        int made = 0;
        // A piece's unused third word marks it seen.
        for (cEffBs09Piece* p : w.live<cEffBs09Piece>(16))
            if (p->createWord2 == 0) {
                // The mark stays on the piece, so one that lives for many frames counts only in
                // the frame it appeared, and pieces left from an earlier run don't count in the
                // next.
                p->createWord2 = 1;
                ++made;
            }
        out.push_back(made);
    }
    return out;
}

TEST(cBs09Parts, DebrisOnlyWithTheFlagAndTheHand) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    cBs09Parts& parts = *boss->parts;
    boss->playPose(kPoseBasic);
    auto idle = piecesPerFrame(w, 30);
    EXPECT_EQ(std::count(idle.begin(), idle.end(), 0), 30);
    parts.debris = 1;
    // 18 frames hold exactly three bursts, at indices 5, 11 and 17. The run ends on a burst, so
    // the slow run below starts with a fresh timer.
    auto run = piecesPerFrame(w, 18);
    // Five frames of the timer, then a burst of four on the sixth.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(run[i], i % 6 == 5 ? 4 : 0) << i;
    parts.slowDebris = 1;
    // Slowed, 22 frames give 8 pieces, two bursts of four, where 18 frames at the normal rate gave
    // three.
    auto slow = piecesPerFrame(w, 22);
    EXPECT_EQ(std::accumulate(slow.begin(), slow.end(), 0), 8);
    // The upper left emitter rests while the hand breaks on that side.
    parts.slowDebris = 0;
    // Two bursts fit in 12 frames, and with one of the four emitters resting they make 3 + 3 = 6
    // pieces. The maximum of 3 rules out a full burst of four.
    parts.setPartAnim(hashName("hand_break_l"), kPartKeys[kHand]);
    auto broken = piecesPerFrame(w, 12);
    EXPECT_EQ(std::accumulate(broken.begin(), broken.end(), 0), 6);
    EXPECT_EQ(*std::max_element(broken.begin(), broken.end()), 3);
    // Label 0 hides the hand. The debris flag is still set, so the hidden hand alone stops the
    // bursts.
    parts.setPartAnim(0, kPartKeys[kHand]);
    auto hidden = piecesPerFrame(w, 12);
    EXPECT_EQ(std::accumulate(hidden.begin(), hidden.end(), 0), 0);
}

TEST(cBs09Parts, FollowTheAnchorAndTheHitStop) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    cBs09Parts& parts = *boss->parts;
    boss->playPose(kPoseStay);
    // The anchor is moved off the home position so that parts which merely stayed at home would
    // fail the comparison.
    boss->anchorPosition = boss->homePosition + QorVec3(5.0f, -7.0f, 0.0f);
    parts.syncTime = 6.0f;
    w.h.step();
    EXPECT_EQ(parts.getPosition().x, boss->anchorPosition.x);
    EXPECT_EQ(parts.getPosition().y, boss->anchorPosition.y);
    // "body_stay" keeps every part at the sync time.
    for (uint32_t c = kCrown; c < kColumnCount; ++c)
        EXPECT_FLOAT_EQ(parts.getObjSeqPlayer(kPartKeys[c])->time, 6.0f + 1.0f) << c;  // sought, then a frame on
    // In this pose the parts run on their own clock instead of being sought to the sync time,
    // which is what makes the hit-stop visible on them next.
    boss->playPose(kPoseFly);
    w.h.step(3);
    EXPECT_GT(parts.getObjSeqPlayer(kPartKeys[kCrown])->time, 1.0f);
    boss->hits().hitStopTimer = 10.0f;
    w.h.step();
    EXPECT_EQ(parts.getObjSeq(kPartKeys[kWing])->timeScale, 0.0f);
    boss->hits().hitStopTimer = 0.0f;
    w.h.step();
    EXPECT_EQ(parts.getObjSeq(kPartKeys[kWing])->timeScale, 1.0f);
    // Frozen, the boss leaves the scales as they are.
    cBossTestAttack::SPtr ice(new cBossTestAttack());
    // With the ice linked, the same timer of 10 that stopped the parts above must leave the scale
    // at the 1 it was just given back.
    boss->freezing().ice = ice.get();
    boss->hits().hitStopTimer = 10.0f;
    w.h.step();
    EXPECT_EQ(parts.getObjSeq(kPartKeys[kWing])->timeScale, 1.0f);
    boss->freezing().ice = nullptr;
    boss->hits().hitStopTimer = 0.0f;
    // The boss gone, the parts end.
    cBs09Parts::SPtr hold = boss->parts;
    // The extra pointer keeps the parts object alive after the boss, so its link can still be
    // read. That link must have gone null, neither keeping the boss alive nor dangling.
    boss->parts = nullptr;
    w.h.clearLayers();
    boss = nullptr;
    EXPECT_EQ(hold->boss.get(), nullptr);
}

TEST(cEffBs09Sky, CloudsFollowTheCameraAndWalkThePhases) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    cEffBs09BgCloud* cloud = cEffBs09BgCloud::create(boss.get());
    ASSERT_NE(cloud, nullptr);
    w.h.step(2);
    EXPECT_EQ(cloud->getPosition().y, w.camera.y - 16.0f);
    auto thunders = w.live<cEffBs09Thunder>(16);
    ASSERT_EQ(thunders.size(), 8u);
    // The first bolt stands near the left edge, 172.8 left of the camera's centre.
    EXPECT_NEAR(thunders[0]->getPosition().x, w.camera.x - 216.0f + 43.2f, 0.01f);
    // A request of 3 still walks through the white-out and the black-out.
    cloud->phaseRequest = 1;
    // One step is enough for request 1 to light the flash, hide the bolts and play its sound once.
    // The flash then holds, with no black screen, until another request comes.
    w.h.step();
    EXPECT_EQ(cloud->flashActive, 1);
    EXPECT_EQ(thunders[0]->visible, 0);
    EXPECT_EQ(w.soundsOf(0x54638cf9u), 1);
    EXPECT_TRUE(w.live<cEffectBs09BlackScreen>(16).empty());
    w.h.step(5);
    EXPECT_EQ(cloud->flashActive, 1);
    // A request of 3 still walks through the white-out and the black-out to the return.
    cloud->phaseRequest = 0;
    w.h.step(3);
    cloud->phaseRequest = 3;
    w.h.step();
    EXPECT_EQ(w.live<cEffectBs09BlackScreen>(16).size(), 1u);
    // The cloud clears the request itself once it has taken it, so a caller sets it once and need
    // not reset it.
    EXPECT_EQ(cloud->phaseRequest, 0);
    EXPECT_EQ(cloud->flashActive, 0);
    w.h.step(3);
    EXPECT_EQ(thunders[0]->visible, 1);
    // The return shows the first eight bolts again and adds eight more beside them.
    EXPECT_EQ(w.live<cEffBs09Thunder>(16).size(), 16u);
    w.h.step(12);
    EXPECT_TRUE(w.live<cEffectBs09BlackScreen>(16).empty());
    // The boss gone, the sky goes after it.
    boss->bgCloud = nullptr;
    // Nothing ends the cloud directly: the test only drops the boss and its parts, and the cloud
    // and its bolts must notice that and end within three frames.
    boss->parts->requestEnd();
    boss->requestEnd();
    boss = nullptr;
    w.h.step(3);
    EXPECT_TRUE(w.live<cEffBs09BgCloud>(16).empty());
    EXPECT_TRUE(w.live<cEffBs09Thunder>(16).empty());
}

TEST(cEffBs09Sky, BlackScreenDarkensInQuarters) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    cEffBs09BgCloud* cloud = cEffBs09BgCloud::create(boss.get());
    cEffectBs09BlackScreen* screen = cEffectBs09BlackScreen::create(cloud);
    std::vector<float> alpha;
    for (int i = 0; i < 42; ++i) {
        w.h.step();
        alpha.push_back(screen->motion.component(QorObjMotion::kModColorA));
    }
    EXPECT_EQ(screen->getPosition().y, w.camera.y - 240.0f);
    // Index i holds the alpha after step i + 1. The first quarter is there by the second step and
    // the later ones are checked ten frames apart, reaching 1 at index 31; index 41 shows that it
    // stays there.
    EXPECT_FLOAT_EQ(alpha[1], 0.25f);
    EXPECT_FLOAT_EQ(alpha[11], 0.5f);
    EXPECT_FLOAT_EQ(alpha[21], 0.75f);
    EXPECT_FLOAT_EQ(alpha[31], 1.0f);
    EXPECT_FLOAT_EQ(alpha[41], 1.0f);
    EXPECT_EQ(screen->motion.component(QorObjMotion::kModColorR), 0.0f);
}

TEST(cEffBs09Sky, PriorityCloudHoldsThenRises) {
    Bs09World w;
    cEffBs09PrioCloud* cloud = cEffBs09PrioCloud::create();
    ASSERT_NE(cloud, nullptr);
    w.h.step(60);
    EXPECT_EQ(cloud->getPosition().y, w.camera.y - 128.0f);
    // The rise starts from rest; the works' vertical limit of 8 a frame caps its last half.
    float last = cloud->getPosition().y;
    // The 60 frames of holding and these 59 leave the cloud one frame short of the end of its
    // rise, so it must still be moving up at each step and not yet have asked to end.
    for (int i = 0; i < 59; ++i) {
        w.h.step();
        EXPECT_GT(cloud->getPosition().y, last) << i;
        EXPECT_LE(cloud->getPosition().y - last, 8.0f) << i;
        last = cloud->getPosition().y;
    }
    EXPECT_FALSE(cloud->endRequested);
    // After these steps the work has left its layer, so the raw pointer is not used again.
    w.h.step(2);
    EXPECT_TRUE(w.live<cEffBs09PrioCloud>(16).empty());
}

TEST(cEffBs09OneShot, BloodScatter) {
    const struct {
        uint8_t i;
        float dx, dy;
    } cases[] = {{0, -48, -96}, {1, 0, -48}, {2, -48, 0}, {3, 0, 48}, {5, 32, -48}, {10, -48, 64}, {17, -32, 80},
                 {20, -48, -96}};
    for (const auto& c : cases) {
        const QorVec3 d = cEffBs09DieBlood::scatter(c.i);
        EXPECT_EQ(d.x, c.dx) << int(c.i);
        EXPECT_EQ(d.y, c.dy) << int(c.i);
    }
    Bs09World w;
    cEffBs09DieBlood* left = cEffBs09DieBlood::create(w.camera, 0);
    cEffBs09DieBlood* middle = cEffBs09DieBlood::create(w.camera, 1);
    // Index 0 scatters to x -48 and carries the direction flag; index 1 scatters to x 0 and
    // carries none.
    EXPECT_EQ(left->movement().directionFlags, 1u);
    EXPECT_EQ(middle->movement().directionFlags, 0u);
    w.h.step(16);
    EXPECT_TRUE(w.live<cEffBs09DieBlood>(16).empty());
}

TEST(cEffBs09OneShot, ProcessionFiguresStartThreeFramesApart) {
    Bs09World w;
    for (uint8_t variant : {0, 1}) {
        std::vector<cEffBs09Chase::SPtr> wave;
        // All nine are made in the same frame, so the index alone must delay each one. The smart
        // pointers keep figures that have ended readable for the checks after the loop.
        for (uint8_t i = 0; i < 9; ++i) wave.emplace_back(cEffBs09Chase::create(w.camera, i, variant));
        EXPECT_EQ(wave[0]->getPosition().y, w.camera.y + (variant == 0 ? -7.0f : -14.0f));
        std::vector<int> started(9, -1), ended(9, -1), pass7(9, -1);
        for (int frame = 1; frame <= 160; ++frame) {
            w.h.step();
            for (int i = 0; i < 9; ++i) {
                // A waiting figure stays at the camera's x, so the first change of x marks its
                // start.
                if (started[i] < 0 && wave[i]->getPosition().x != w.camera.x) started[i] = frame;
                if (ended[i] < 0 && wave[i]->endRequested) ended[i] = frame;
            }
        }
        EXPECT_EQ(wave[4]->getObjSeqLabel(0), hashName(variant == 0 ? "op_demo_s3" : "op_demo_b3"));
        const int span = variant == 0 ? 62 : 100;
        // The ninth figure starts 3 * 8 = 24 frames after the first and runs for at most 100,
        // which the loop of 160 frames covers.
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(started[i] - started[0], 3 * i) << i;
            EXPECT_EQ(ended[i] - started[i], span) << i;
        }
        EXPECT_EQ(wave[0]->getPosition().x, w.camera.x + (variant == 0 ? -128.0f : 160.0f));
    }
}

}  // namespace
