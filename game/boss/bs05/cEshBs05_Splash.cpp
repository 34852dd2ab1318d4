/*
 * Runs one splash from flags that its owner sets from outside. coAction waits for isActive, then
 * each frame follows isSplashing and spawnBalls, and plays the end animation once isActive is
 * cleared. coActionImmediate ignores those flags, plays a wave and ends. Both throw balls through
 * spawnBall, which hands on the splash's direction, material, side and landing level.
 */
#include "game/boss/bs05/cEshBs05_Splash.h"

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/Bs05ShellLabels.h"
#include "game/boss/bs05/cEshBs05_Magma.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs05 {

namespace {
// The row is the difficulty; the column advances with each ball and wraps after four.
constexpr int32_t kBallPatterns[2][4] = {{0, 1, 0, 1}, {2, 1, 0, 3}};
// Time between balls, by difficulty and then by side: 30 on the normal upper line, 15 elsewhere.
constexpr float kBallInterval[2][2] = {{15.0f, 30.0f}, {15.0f, 15.0f}};
constexpr uint32_t kWaveSounds[3] = {0x87c1c2a3u, 0xbe7809edu, 0xbde3acd9u};
}  // namespace

cEshBs05_Splash::cEshBs05_Splash(const QorVec3& position, bool hard, int32_t side, float land, bool immediate,
                                 uint8_t dropBall)
    : cEshWork(0, 0, 0, 0, 0), landLevel(land), isHard(hard ? 1 : 0) {
    subKind = kShellSubKind;
    setPosition(position);
    works[2] = side;
    // Balls inherit these flags. The value 2 leaves bit 0 clear, so it does not mirror their
    // launch.
    if (side == 1) movement().directionFlags = 2;
    createObjSeq(kShellOsb, 20, 0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    if (immediate) switchAction<&cEshBs05_Splash::coActionImmediate>(this, dropBall);
    else switchAction<&cEshBs05_Splash::coAction>(this);
}

cEshBs05_Splash::~cEshBs05_Splash() = default;

void cEshBs05_Splash::playAnim(uint32_t animation, uint32_t m) {
    playObjSeq(getBs05ShellLabel(animation, m), 0);
    currentAnim = static_cast<int32_t>(animation);
}

void cEshBs05_Splash::spawnBall(int32_t pattern, float speedScale) {
    // Counted before the layer check, so the number rises even when no ball can be added.
    ++ballsThrown;
    if (!BossShared::hasSceneLayer(kShellLayer)) return;
    cEshBs05_Magma::SPtr ball(
        new cEshBs05_Magma(getPosition(), movement().directionFlags, material, pattern, works[2], landLevel, speedScale));
    addToSceneLayer(ball.get(), kShellLayer, nullptr);
}

QorCo cEshBs05_Splash::coAction(QorTask::QorCoArgs&) {
    bool boiled = false;
    float timer = 0.0f;
    int32_t c = 0;
    while (isActive == 0) {
        // Tested on every waiting frame, so boilFirst may also be set after construction; boiled
        // keeps the animation and sound to one start.
        if (boilFirst != 0 && !boiled) {
            playAnim(kAnimBoiling, static_cast<uint32_t>(material));
            SePlayer handle;
            playSe(handle, 0xa5502b3bu, 0x8003, 0.0f);
            boiled = true;
        }
        co_await qorNextFrame();
    }
    timer = 0.0f;
    while (isActive != 0) {
        if (isSplashing != 0) {
            // currentAnim lets the animation and the vibration start once per splashing phase
            // instead of every frame.
            if (currentAnim != kAnimSplash) {
                playAnim(kAnimSplash, static_cast<uint32_t>(material));
                requestVibration({0.5f, 10.0f, 1, hashName("cEshBs05_Splash 溶岩しぶき"), kAlivePlayers});
            }
            if (spawnBalls != 0) {
                timer -= getDeltaTime();
                if (timer <= 0.0f) {
                    spawnBall(kBallPatterns[isHard != 0 ? 1 : 0][c], ballSpeedScale);
                    c = (c + 1) % 4;
                    // Adding the interval keeps the overshoot: a timer at -0.5 becomes 14.5, so
                    // the average rate holds.
                    timer += kBallInterval[isHard != 0 ? 1 : 0][works[2] != 0 ? 1 : 0];
                }
            }
        } else {
            // A zero timer makes the next splashing phase throw on its first frame with spawnBalls
            // set. The pattern index c is kept and goes on from where it stopped.
            timer = 0.0f;
            if (currentAnim != kAnimBoiling) playAnim(kAnimBoiling, static_cast<uint32_t>(material));
        }
        co_await qorNextFrame();
    }
    playAnim(kAnimSplashEnd, static_cast<uint32_t>(material));
    co_await qorCall<&QorWorkBase::waitProc>(this, restOfAnimation(*this));
    requestEnd();
    co_return;
}

QorCo cEshBs05_Splash::coActionImmediate(QorCoArgscoActionImmediate& args) {
    // Pattern 4 has no launch speed, so the ball just falls and the 0.5 changes nothing.
    if (args.dropBall != 0) spawnBall(4, 0.5f);
    playAnim(kAnimWave, static_cast<uint32_t>(material));
    SePlayer handle;
    playSe(handle, kWaveSounds[material >= 0 && material < 3 ? material : 0], 0x8001, 0.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, restOfAnimation(*this));
    requestEnd();
    co_return;
}

}  // namespace Bs05
