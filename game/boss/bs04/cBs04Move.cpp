// Boss 04's move: from its resting point it swings out to one side and back across in a loop of
// constant accelerations, splashing as it goes, loops once more on normal difficulty and glides
// home.
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs04 {

namespace {
using namespace Bs04Label;
constexpr uint32_t kMoveCue = 0xf719b7f4u;
enum MovePose { kStart, kFirstTurn, kCrossing, kSecondTurn, kSecondLoop, kWayHome };
}  // namespace

QorCo cBs04::coActMove(QorTask::QorCoArgs&) {
    const bool second = secondForm != 0;
    const bool hard = isHardBossDifficulty();
    // An even draw gives +1. The first X speed carries -dir, so the swing then starts toward
    // smaller x, and side picks the matching poses.
    const float dir = randomInt(0) % 2 == 0 ? 1.0f : -1.0f;
    const int side = dir > 0.0f ? 0 : 1;
    const auto pose = [&](MovePose moment) {
        if (second) playPose2(kMove2[moment][side]);
        else playPose1(kMove1[moment][side]);
    };
    pose(kStart);
    const float ax = second ? 0.08f : 0.06f;
    const float ay = second ? 0.06f : 0.04f;
    // T is the length of one leg in frames and ties the speeds to the accelerations: a Y speed of
    // T * ay under -ay reaches zero just as the leg ends. In the first form that is 24 * 0.04 =
    // 0.96, a rise of about 11.5.
    const float T = second ? 18.0f : 24.0f;
    const float yOff = second ? -48.0f : 0.0f;
    const uint32_t steps = static_cast<uint32_t>(T);
    // Redrawn only while hardPairToggle is zero; otherwise the earlier choice stands.
    if (second && hard && hardPairToggle == 0) filthRainFirst = randomInt(0) % 2 == 0 ? 1 : 0;

    const auto splash = [this](float x, float y) { spawnShell(QorVec3(x, y, center().z), cEshBs04::kEffect, 4); };
    constexpr int32_t X = QorObjMotion::kPositionX;
    constexpr int32_t Y = QorObjMotion::kPositionY;
    constexpr float kEver = QorObjMotion::kNeverEnds;
    SePlayer se;
    for (int32_t swings = 0;; ++swings) {
        // Out.
        setSpeedAccel(Y, T * ay, -ay, kEver);
        setSpeedAccel(X, -2.0f * T * ax * dir, 1.1f * ax * dir, kEver);
        playSe(se, kMoveCue, 0x8001, 0.0f);
        // With 24 steps the splashes come at counts 0, 4 and so on to 24, seven in all; with 18
        // steps there are five.
        for (uint32_t count = 0; count <= steps; ++count) {
            if (count % 4 == 0)
                splash(center().x - static_cast<float>(3 * count / 2 + 82) * dir,
                       homePos.y - 96.0f - 2.0f * static_cast<float>(count) + yOff);
            co_await qorNextFrame();
        }
        pose(kFirstTurn);
        setSpeedAccel(Y, -T * ay, ay, kEver);
        setSpeedAccel(X, 0.55f * T * ax * dir, -0.25f * ax * dir, kEver);
        co_await qorCall<&cBsWork::coWaitProc>(this, T);

        // Across the resting point.
        setSpeedAccel(X, 0.55f * T * ax * dir, 2.5f * ax * dir, kEver);
        // Y is not set again here: the upward pull from the turn has just used up the downward
        // speed and now lifts the boss through the crossing, up to T * ay, the speed the next leg
        // starts with.
        pose(kCrossing);
        playSe(se, kMoveCue, 0x8001, 0.0f);
        for (uint32_t count = 0; count <= steps; ++count) {
            if (count % 4 == 0)
                splash(center().x + static_cast<float>(3 * count + 32) * dir,
                       homePos.y - 96.0f + static_cast<float>(count / 2) + yOff);
            co_await qorNextFrame();
        }
        setSpeedAccel(Y, T * ay, -ay, kEver);
        setSpeedAccel(X, 2.0f * T * ax * dir, -ax * dir, kEver);
        for (uint32_t count = 0; count <= steps; ++count) {
            if (count % 4 == 0)
                splash(center().x + static_cast<float>(3 * count / 2 + 82) * dir,
                       homePos.y - 96.0f - 2.0f * static_cast<float>(count) + yOff);
            co_await qorNextFrame();
        }
        pose(kSecondTurn);
        setSpeedAccel(Y, -T * ay, ay, kEver);
        setSpeedAccel(X, -0.5f * T * ax * dir, 0.25f * ax * dir, kEver);
        co_await qorCall<&cBsWork::coWaitProc>(this, T);

        // Hard leaves after one swing. Otherwise swings is 0 the first time, so the second loop
        // runs and leads into one more swing, which ends here.
        if (hard || swings >= 1) break;
        // A second loop: its pose goes on through the next outward swing.
        setSpeedAccel(X, -0.5f * T * ax * dir, -2.5f * ax * dir, kEver);
        pose(kSecondLoop);
        for (uint32_t count = 0; count <= steps; ++count) {
            if (count % 4 == 0)
                splash(center().x - static_cast<float>(3 * count + 32) * dir,
                       homePos.y - 96.0f + static_cast<float>(count / 2) + yOff);
            co_await qorNextFrame();
        }
    }

    pose(kWayHome);
    const QorVec3 p = getPosition();
    // The legs do not add up to zero, so the way home is measured from where the boss really is:
    // 100 units to the right gives -2 a frame for 50 frames.
    setSpeed(X, -(p.x - homePos.x) / 50.0f, kEver);
    setSpeed(Y, -(p.y - homePos.y) / 50.0f, kEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);
    // The speeds never run out by themselves, so without this the boss would glide on past its
    // resting point.
    motion.stopPositionMoves();
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);
    playStayPose();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(10));

    if (second) {
        nextActionIs(kActionPoison);
    } else if (skipWaterShot != 0) {
        // The skip counts for one move, so it is cleared as it is used.
        skipWaterShot = 0;
        nextActionIs(kActionHowling);
    } else {
        nextActionIs(kActionWaterShot);
    }
    co_return;
}

}  // namespace Bs04
