// Boss 04's entrance: a trail of splashes races past the ship, the creature jumps out of the sea,
// drops back, climbs beside the deck and roars, while the icicles and the tentacles appear.
#include <cmath>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs04 {

namespace {

using namespace Bs04Label;
constexpr uint32_t kBank1 = 0x8001, kBank2 = 0x8002, kBank3 = 0x8003, kBank4 = 0x8004;

// Gives null when the scroll engine has no instance, and passes on whatever getScroll returns
// otherwise, so callers test the result before touching a sequence.
QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

}  // namespace

// Fills the icicle slots in mirrored pairs that move outward with the slot number: slots 2 and 3
// hang at cx + 16 and cx - 16, slots 4 and 5 at cx + 32 and cx - 32. coActHowling relies on this
// order when it lets them fall from the highest slot down. It needs arenaRect, so it can't run
// before coAppArrive has set that.
void cBs04::hangIcicles(uint32_t variant) {
    const float cx = arenaRect[0];
    const float y = arenaRect[1] + 88.0f;
    const float z = center().z;
    for (uint32_t i = 0; i < kIcicleCount; ++i) {
        const float x = i % 2 == 0 ? cx + 8.0f * static_cast<float>(i) : cx - 8.0f * static_cast<float>(i - 1);
        cEshBs04* icicle = spawnShell(QorVec3(x, y, z), cEshBs04::kIcicle, variant);
        // A failed spawn leaves an empty pointer in the slot, which the howl and the death skip
        // through their get() tests.
        icicles[i] = icicle != nullptr ? QorTWeakPointer<cEshBs04>(icicle) : QorTWeakPointer<cEshBs04>();
    }
}

// Each step is awaited to its end and leaves state for the next one: coAppArrive sets arenaRect
// for all that follow, coAppTsunami leaves the boss moving for coAppQuake to stop, and coAppRise
// leaves it in mid jump for coAppSplashClimb. They can't be reordered on their own.
QorCo cBs04::coActApp(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs04::coAppArrive>(this);
    co_await qorCall<&cBs04::coAppTsunami>(this);
    co_await qorCall<&cBs04::coAppQuake>(this);
    co_await qorCall<&cBs04::coAppRise>(this);
    co_await qorCall<&cBs04::coAppSplashClimb>(this);
    co_await qorCall<&cBs04::coAppRoar>(this);
    co_return;
}

QorCo cBs04::coAppArrive(QorTask::QorCoArgs&) {
    // Stays set until coFirstDeathSecondForm clears it for the second form.
    skipWaterShot = 1;
    secondForm = 0;
    motion.stopPositionMoves();
    // A nonzero value makes coActPoison go on to kActionPoisonHit. It keeps this value until a
    // wave on hard difficulty flips it.
    filthRainFirst = 1;
    while (!isBattleStateAppear()) co_await qorNextFrame();

    QorVec3 camera;
    getCameraPosition(camera);
    // The camera position is taken once, after the appear state has begun, and serves as the
    // middle of the arena for the rest of the fight. Later camera movement therefore doesn't shift
    // the icicles, larvae or splashes.
    arenaRect = {camera.x, camera.y, kSceneViewWidth, kSceneViewHeight};
    const float cx = arenaRect[0];
    const float cy = arenaRect[1];
    hangIcicles(1);
    setPosition(QorVec3(cx - 172.0f, cy - 62.0f, center().z));
    for (int count = 0; count <= 200; ++count) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 80.0f);
    co_return;
}

// The boss's own movement draws the trail, since each splash is spawned 45 below its centre as it
// travels; coAppRise sets visible only later. The path starts at cx - 172, runs about 240 to the
// right in the first stretch, turns in the second and comes back to cx in the third.
QorCo cBs04::coAppTsunami(QorTask::QorCoArgs&) {
    const float cx = arenaRect[0];
    SePlayer se;
    playSe(se, 0x9b09add2u, kBank4, 0.0f);
    playSe(se, 0x9b07dc69u, kBank1, 0.0f);
    setSpeed(QorObjMotion::kPositionX, 2.4f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, -0.2f, QorObjMotion::kNeverEnds);
    requestVibration({0.25f, 100.0f, 1, kVibAppSmall, kAlivePlayers});
    for (int count = 0; count <= 100; ++count) {
        // One splash every sixth frame: counts 0 to 48 give nine of variant 0, counts 54 to 96
        // give eight of variant 1.
        if (count % 6 == 0) spawnSplash(count <= 50 ? 0 : 1, center().x, center().y - 45.0f);
        co_await qorNextFrame();
    }

    playSe(se, 0x6f0b91c5u, kBank4, 0.0f);
    playSe(se, 0x6f09c05cu, kBank1, 0.0f);
    shakeCamera(1.0f, 130.0f);
    // The speed reaches zero after 2.4 / 0.032 = 75 frames and is negative from then on, so the
    // trail slows, turns and starts back within this stretch.
    setSpeedAccel(QorObjMotion::kPositionX, 2.4f, -0.032f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, -0.2f, QorObjMotion::kNeverEnds);
    requestVibration({0.5f, 300.0f, 1, kVibAppMedium, kAlivePlayers});
    for (int count = 0; count <= 130; ++count) {
        if (count % 6 == 0) spawnSplash(2, center().x, center().y - 45.0f);
        co_await qorNextFrame();
    }

    shakeCamera(2.0f, 140.0f);
    // Worked out from the position actually reached, so the trail ends close to cx however far the
    // first two stretches carried it.
    setSpeed(QorObjMotion::kPositionX, (cx - getPosition().x) / 140.0f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, -0.2f, QorObjMotion::kNeverEnds);
    for (int count = 0; count <= 140; ++count) {
        if (count % 6 == 0) spawnSplash(3, center().x, center().y - 45.0f);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs04::coAppQuake(QorTask::QorCoArgs&) {
    SePlayer se;
    shakeCamera(2.0f, 20.0f);
    // coAppTsunami set speeds that never end, so without this the boss would drift on through the
    // quake and the jump would start off centre.
    motion.stopPositionMoves();
    co_await qorCall<&cBsWork::coWaitProc>(this, 80.0f);
    shakeCamera(3.0f, 50.0f);
    for (int i = 0; i < 2; ++i) {
        playSe(se, 0xe5141689u, kBank3, 0.0f);
        playSe(se, 0xe5155ecdu, kBank4, 0.0f);
        co_await qorCall<&cBsWork::coWaitProc>(this, 24.0f);
    }
    // Two rounds of 24 and these 2 fill the 50 of the shake, so the stronger one follows without a
    // gap.
    co_await qorCall<&cBsWork::coWaitProc>(this, 2.0f);

    shakeCamera(5.0f, 70.0f);
    startVibration(kVibApp, 1.0f);
    playSe(se, 0x599dfddcu, kBank1, 0.0f);
    for (int count = 0; count <= 70; ++count) {
        if (count % 6 == 0) {
            const QorVec3 c = center();
            // Pairs open outward in steps of 30 up to 120, then start again, while the height
            // alternates by 36 and sinks by one a frame. At count 42 the spread is 5 * 12 = 60 and
            // y is c.y - 95 + 36 - 42 = c.y - 101.
            const float spread = 5.0f * static_cast<float>(count % 30);
            const float y = c.y - 95.0f + 6.0f * static_cast<float>(count % 12) - static_cast<float>(count);
            spawnSplash(4, c.x - spread, y);
            spawnSplash(4, c.x + spread, y);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs04::coAppRise(QorTask::QorCoArgs&) {
    SePlayer se;
    const float cx = arenaRect[0];
    const float cy = arenaRect[1];
    cEshBs04* arms = spawnShell(QorVec3(cx, cy - 48.0f, center().z), cEshBs04::kTentacles, 1);
    tentacles = arms != nullptr ? QorTWeakPointer<cEshBs04>(arms) : QorTWeakPointer<cEshBs04>();
    if (QorScroll* scroll = currentScroll()) {
        scroll->stopSequence(kSeqShip);
        scroll->stopSequence(kSeqShipShadow);
        scroll->playSequence(kSeqShipOff);
    }
    const QorVec3 p = getPosition();
    // The shift by getParam(0) and visible are set with no frame between them, so the boss isn't
    // shown at the place where the trail ended.
    setPosition(QorVec3(p.x, p.y - getParam(0), p.z));
    visible = 1;
    playSe(se, 0xa5efd1e2u, kBank2, 0.0f);
    playSe(se, 0xa5efd26fu, kBank3, 0.0f);
    playSe(se, 0xa5f11ab3u, kBank4, 0.0f);
    playSe(se, 0xa5ef494au, kBank1, 0.0f);
    playPose1(kDemoUp);

    // The jump.
    setSpeedAccel(QorObjMotion::kPositionY, getParam(1), getParam(2), QorObjMotion::kNeverEnds);
    const float riseTime = getParam(3);
    // The shake stops a tenth before the rise does: a riseTime of 60 gives 54.
    shakeCamera(5.0f, riseTime - riseTime / 10.0f);
    // The vertical movement is not stopped afterwards. It carries on into coAppSplashClimb until
    // the count there reaches hover.
    co_await qorCall<&cBsWork::coWaitProc>(this, riseTime);
    co_return;
}

// One frame counter drives four phases in the order hover, drop, settle, climb, while the splashes
// run over the whole length. The phase changes compare the count for equality, so getParam(4), (5)
// and (7) have to be whole numbers; with a fraction the matching change would never happen.
QorCo cBs04::coAppSplashClimb(QorTask::QorCoArgs&) {
    SePlayer se;
    const float cy = arenaRect[1];
    // The drop and the climb, with splashes rising and falling around the boss.
    const float hover = getParam(4);
    const float drop = getParam(5);
    const float settle = getParam(7);
    const float climb = getParam(8);
    const float total = drop + hover + settle + climb;
    shakeCamera(5.0f, total);
    float h = 0.0f;
    bool climbSounded = false;
    for (uint32_t count = 0; static_cast<float>(count) <= total; ++count) {
        const float n = static_cast<float>(count);
        if (n == hover) {
            playPose1(kDemoDown);
            setSpeed(QorObjMotion::kPositionY, getParam(6), QorObjMotion::kNeverEnds);
        }
        if (n == hover + drop) {
            setBattleState(kStateSplash);
            motion.stopPositionMoves();
        }
        if (n == hover + drop + settle) {
            const float y = getPosition().y;
            setSpeed(QorObjMotion::kPositionY, climb != 0.0f ? (y - (cy - 148.0f)) / climb : 0.0f,
                     QorObjMotion::kNeverEnds);
        }
        if (count % 6 == 1) {
            // The four cues sound once, with the first splashes at count 1.
            if (!climbSounded) {
                climbSounded = true;
                playSe(se, 0xc90e9462u, kBank2, 0.0f);
                playSe(se, 0xc90e94efu, kBank3, 0.0f);
                playSe(se, 0xc90fdd33u, kBank4, 0.0f);
                playSe(se, 0xc90e0bcau, kBank1, 0.0f);
            }
            const float cxNow = center().x;
            for (uint32_t j = 0; j < 4; ++j) {
                const float fj = static_cast<float>(j);
                // Makes two mirrored pairs that spread as n grows. At n = 7 they stand at 23 and
                // 69 on either side of the boss.
                const float x = j % 2 == 0 ? cxNow - ((fj + 1.0f) * n + 16.0f * fj + 16.0f) : cxNow + (n + 16.0f) * fj;
                spawnSplash(4, x, cy - 200.0f + h / 1.5f);
            }
        }
        // The splash height climbs by 3 a frame up to 55% of the time, falls by 2 up to 75% and
        // then by 4. With a total of 200, h peaks at about 333 and ends near 53; the spawn height
        // uses two thirds of it.
        if (n > 0.55f * total) h += n > 0.75f * total ? -4.0f : -2.0f;
        else h += 3.0f;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs04::coAppRoar(QorTask::QorCoArgs&) {
    SePlayer se;
    motion.stopPositionMoves();
    vibrationOn = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);
    // Taken once the boss is at rest. coActWave and the first death steer back to this point, so
    // recording it while the boss still moved would shift its resting place.
    homePos = getPosition();
    setBattleState(kStatePlayersReady);
    playPose1(kDemoStart);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);

    playSe(se, 0x8e52cde7u, kBank2, 0.0f);
    playSe(se, 0x8e52ce74u, kBank3, 0.0f);
    playSe(se, 0x8e5416b8u, kBank4, 0.0f);
    playSe(se, 0x8e52454fu, kBank1, 0.0f);
    startVibration(kVibAppRoar, 1.0f);
    shakeCamera(2.0f, 140.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);
    vibrationOn = 0;
    playPose1(kDemoEnd);
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);
    playPose1(kStay1);
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);

    // Hands over and then waits until isBattleState7 holds. This coroutine doesn't set that state
    // and has no time limit, so the first action starts only when it is set elsewhere.
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();
    getOffsetPoint(0) = {movement().centerOffset.x, movement().centerOffset.y, 0};
    nextActionIs(kActionMove);
    co_return;
}

// Keeps no pointer to the splash, so a failed spawn just means one splash fewer. The depth comes
// from the boss's centre.
void cBs04::spawnSplash(uint32_t variant, float x, float y) {
    spawnShell(QorVec3(x, y, center().z), cEshBs04::kEffect, variant);
}

}  // namespace Bs04
