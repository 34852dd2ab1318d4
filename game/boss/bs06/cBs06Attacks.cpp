// The pharaoh's saucer throw and its laser, whose bombs sweep the floor from one wall to the
// other and knock the missiles down.
#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cBs06EffOneShot.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEshBs06Bomb.h"
#include "game/boss/bs06/cEshBs06Saucer.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs06 {

namespace {

using Bs06Label::kTable;

constexpr uint32_t kLabelSaucerShot = 16, kLabelLaserStart = 53, kLabelLaserBodyStart = 54, kLabelLaser = 55,
                   kLabelLaserBody = 56, kLabelSaucerBody = 61;
// Less than the 48 wide strip each blast checks for missiles, so neighbouring strips overlap by 16
// and no column slips between two blasts.
constexpr float kBlastStep = 32.0f;
// Half the view's width: where a missing wall is taken to stand.

}  // namespace

// Fits whole steps of 32 between the walls and moves the start back by half of what is left over.
// With walls at 100 and 520 the width is 420, the count 13 and the remainder 4, so side 0 starts
// at 98 and side 1 at 522. The caller steps before each blast, so the start itself gets none: from
// side 0 the blasts run from 130 to 514.
cBs06::Sweep cBs06::laserSweep(float leftWall, float rightWall, uint32_t side, float screenLeft, float screenRight) {
    // The probes give -1 where they find no wall; the sweep then stops at the screen edge rather
    // than running across the whole stage.
    if (leftWall < 0.0f) leftWall = screenLeft;
    if (rightWall < 0.0f) rightWall = screenRight;
    const float width = rightWall - leftWall;
    // The cast drops the fraction and the division rounds down, so a gap under 32 gives count 0
    // and a laser without blasts.
    const int32_t count = static_cast<int32_t>(width) / static_cast<int32_t>(kBlastStep);
    const float remainder = width - kBlastStep * static_cast<float>(count);
    const float direction = side == 0 ? 1.0f : -1.0f;
    const float start = (side == 0 ? leftWall : rightWall) - remainder * 0.5f * direction;
    return {start, direction, count};
}

QorCo cBs06::coActSaucer(QorTask::QorCoArgs&) {
    playObjSeq(kTable[kLabelSaucerShot], 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamEntry(2));

    // Side is 1 when the boss stands right of the aim point, else -1, also when both share one x.
    // The saucer starts 45 out on the side away from the aim point, and its angle is that of the
    // vector (-400 * side, -32), which leads back across the boss.
    float side = getPosition().x - getAimPoint().x > 0.0f ? 1.0f : -1.0f;
    SePlayer se;
    playSe(se, 0x00db1547u, 0x8003, 0.0f);
    const int count = isHardBossDifficulty() ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        const QorVec3 p = getPosition();
        const QorVec3 at(p.x + 45.0f * side, p.y + 177.0f, p.z);
        const float angle = std::atan2(-32.0f, -400.0f * side);
        cEshBs06Saucer::create({this, at, getParamEntry(4), angle, getParamEntry(3)});
        // On hard the second saucer leaves in the same frame from the other side, with the angle
        // mirrored.
        side = -side;
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamEntry(3));
    playObjSeq(kTable[kLabelSaucerBody], 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamEntry(5));
    switchAction<&cBs06::coActStay>(this);
    co_return;
}

QorCo cBs06::coActPharaohLaser(QorTask::QorCoArgs&) {
    playObjSeq(kTable[kLabelLaserBodyStart], 0);
    Bs06EffArgs args;
    args.owner = QorTWeakPointer<cHitWork>(this);
    args.pos = getPosition();
    args.label = kTable[kLabelLaserStart];
    QorTWeakPointer<cBs06EffOneShot> start(cBs06EffOneShot::create(args));
    SePlayer se;
    playSe(se, 0x8eb4e0ceu, 0x8002, 0.0f);
    playSe(se, 0x8eb4e15bu, 0x8003, 0.0f);
    playSe(se, 0x8eb45836u, 0x8001, 0.0f);
    while (start.get() != nullptr) co_await qorNextFrame();

    playObjSeq(kTable[kLabelLaserBody], 0);
    // The bomb runs in a group of its own while this coroutine keeps the action open, so the boss
    // does not return to coActStay until the sweep is over.
    laserBomb = startCo<&cBs06::coActLaserBomb>(this, kGroupAction2);
    while (laserBomb && laserBomb->isEnd == 0) co_await qorNextFrame();
    laserBomb = nullptr;
    clearMissileSetReady();
    switchAction<&cBs06::coActStay>(this);
    co_return;
}

QorCo cBs06::coActLaserBomb(QorTask::QorCoArgs&) {
    // One random bit sets both the mirroring of the picture and the wall the sweep starts from, so
    // the two stay in step.
    const uint32_t sideBit = randomInt(0) & 1u;
    Bs06EffArgs args;
    args.owner = QorTWeakPointer<cHitWork>(this);
    args.pos = getPosition();
    args.label = kTable[kLabelLaser];
    args.directionFlags = sideBit;
    QorTWeakPointer<cBs06EffOneShot> laser(cBs06EffOneShot::create(args));
    SePlayer se;
    playSe(se, 0x526fa363u, 0x8002, 0.0f);
    playSe(se, 0x526fa3f0u, 0x8003, 0.0f);
    while (laser.get() != nullptr) co_await qorNextFrame();

    QorVec3 camera;
    getCameraPosition(camera);
    const Sweep sweep =
        laserSweep(findWallLeftX(), findWallRightX(), sideBit, camera.x - kPictureHalfWidth, camera.x + kPictureHalfWidth);
    // Without a floor below, the blasts run along the boss's own feet.
    float floorY = findFloorY();
    if (floorY < 0.0f) floorY = getPosition().y;
    const float interval = getParamEntry(6);
    const bool hard = isHardBossDifficulty();
    laserBlastXs.clear();
    float x = sweep.startX;
    for (int32_t i = 0; i < sweep.count; ++i) {
        x += kBlastStep * sweep.direction;
        laserBlastXs.push_back(x);
        cEshBs06Bomb::create({this, QorVec3(x, floorY, 0.0f), hard ? 1 : 0});
        // Looked up again for each blast, because the controller can go away during the waits
        // between them.
        if (cEmBs06MissileAllCtrl* ctrl = missileCtrl.get())
            ctrl->jumpMissilesInRect(x - 24.0f, floorY, x + 24.0f, floorY + 64.0f);
        vibrate(0.5f, 20.0f, "Bs06 レーザー爆発");
        co_await qorCall<&QorWorkBase::waitProc>(this, interval);
    }
    clearMissileSetReady();
    requestReliefWave();
    co_return;
}

}  // namespace Bs06
