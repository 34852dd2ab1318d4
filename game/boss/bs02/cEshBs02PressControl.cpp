/*
 * Runs one press from landing to end as several coroutines that talk through flags.
 * coControlBootShell starts the main one, which waits for transformed, then starts the aim act and
 * the gas act side by side and requests the end when aimActDone and gasActDone are both set.
 * Nothing here sets transformed or rising: the acts wait to be told from outside. The boss is held
 * weakly and can go during a wait, so master is fetched again afterwards. coControlMasterDead is
 * the other way out.
 */
#include "game/boss/bs02/cEshBs02PressControl.h"

#include <cmath>
#include <utility>

#include "game/boss/bs02/cEshBs02AimPlShell.h"
#include "game/boss/cLabelWord.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EshBs02 {

namespace {

constexpr cLabelWord kPoisonMushbody{"poison_mushbody"};
constexpr cLabelWord kSmallRumble{"cEshBs02PressControl 毒ガス小"};
constexpr float kPi = 3.1415927f;
constexpr uint32_t kPressNoPlayer = 2;

float cameraX() {
    QorVec3 c;
    return getCameraPosition(c).x;
}

// Without a wall to the left the row starts at the screen's left edge: from the probe's -1 it
// would start at the stage's very beginning and lay gases all the way across it.
float leftWallOrEdge(float probe) { return probe < 0.0f ? cameraX() - kScreenRangeX : probe; }

}  // namespace

cEshBs02PressControl::cEshBs02PressControl(QorTWeakPointer<Bs02::cBs02> boss, bool isHard)
    : cEshBs02ControlBase(0, 0, 0, 0, 0, boss, isHard) {}

cEshBs02PressControl::~cEshBs02PressControl() = default;

// False when the boss is gone, so a wait on it cannot hang on a dead boss; callers test master
// again after the wait.
bool cEshBs02PressControl::bossFrozen() const { return master.get() != nullptr && master->isFrozen(); }

QorCo cEshBs02PressControl::coControlBootShell(QorTask::QorCoArgs&) {
    startCo<&cEshBs02PressControl::coPressControlMain>(this, kGroupMain);
    co_return;
}

QorCo cEshBs02PressControl::coPressControlMain(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) {
        requestEnd();
        co_return;
    }
    // The landing gas does not wait for the transformation, and it has no done flag: the wait at
    // the end counts the aim act and the gas act alone.
    if (hard) startCo<&cEshBs02PressControl::coBootPoisonGasLarge>(this, kGroupAction);
    while (!transformed) co_await qorNextFrame();
    while (bossFrozen()) co_await qorNextFrame();
    Bs02::cBs02* boss = master.get();
    if (boss == nullptr) co_return;
    if (boss->getObjSeq(0) != nullptr) boss->playObjSeq(kPoisonMushbody, 0);
    startCo<&cEshBs02PressControl::coPressControlActAimPlShell>(this, kGroupAction);
    startCo<&cEshBs02PressControl::coPressControlActGasSmall>(this, kGroupAction);
    while (!aimActDone || !gasActDone) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs02PressControl::coBootPoisonGasLarge(QorTask::QorCoArgs&) {
    Bs02::cBs02* boss = master.get();
    if (boss == nullptr) co_return;
    const float y = boss->findFloorY() + 0.0f;
    // Gases lie two half spacings apart, the first one half spacing in from the wall. With walls
    // at 100 and 148 they stand at 108, 124 and 140; x is then 148, no longer short of the right
    // wall, and the row ends.
    float x = leftWallOrEdge(boss->findWallLeftX()) + kLandingGasHalfSpacing;
    const auto lay = [this, y](float at) {
        cEshBs02PoisonGasLarge::SPtr gas(new cEshBs02PoisonGasLarge(at, y, 0.0f, param.pressGasLargeTime, true));
        // Overwritten by each gas, so it ends up on the last one laid. The wait below follows that
        // one; the whole row is laid in one go with the same spread time.
        largeGas = gas;
        addToSceneLayer(gas.get(), Bs02::cBs02::kControlLayer, nullptr);
    };
    lay(x);
    x += kLandingGasHalfSpacing;
    // Without a wall to the right the probe's -1 ends the row at its first gas.
    while (boss->findWallRightX() > x) {
        x += kLandingGasHalfSpacing;
        lay(x);
        x += kLandingGasHalfSpacing;
    }
    while (largeGas.get() != nullptr) co_await qorNextFrame();
    co_return;
}

QorCo cEshBs02PressControl::coPressControlActAimPlShell(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) {
        requestEnd();
        co_return;
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, param.pressAimBootTime);
    co_await qorCall<&cEshBs02PressControl::coBootAimPlSmall>(this);
    while (!rising) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, param.pressRiseShotTime);
    if (master.get() == nullptr) co_return;
    mirrorShellOrder();
    for (int32_t i = 0; i < kShellCount; ++i) {
        while (bossFrozen()) co_await qorNextFrame();
        if (master.get() == nullptr) co_return;
        // A shell that is already gone is skipped, but its interval is still waited out, so the
        // others keep their rhythm: nine steps of 10 frames.
        if (cEshWork* shell = aimPlShells[i].get()) static_cast<cEshBs02AimPlShell*>(shell)->fire = true;
        co_await qorCall<&QorWorkBase::waitProc>(this, kShotInterval);
    }
    while (!isWeakRangeEmpty(aimPlShells, kShellCount, 0)) co_await qorNextFrame();
    aimActDone = true;
    co_return;
}

QorCo cEshBs02PressControl::coBootAimPlSmall(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) co_return;
    while (bossFrozen()) co_await qorNextFrame();
    Bs02::cBs02* boss = master.get();
    // In this state no shells are made. The caller then finds its nine slots empty and runs
    // through its firing loop without a shot.
    if (boss == nullptr || boss->actionState == Bs02::cBs02::kActionLast) co_return;
    for (int32_t i = 0; i < kShellCount; ++i) {
        // Degrees to radians. An angle of 90 with a low offset of 50 puts an inner shell at (0, 50
        // + 64) = (0, 114) from the boss, facing straight up.
        const float a = param.pressAimAngle[i] * kPi / 180.0f;
        const float r = i < kInnerArc ? param.pressAimLowOffset : param.pressAimHighOffset;
        cEshBs02AimPlShellParam p;
        p.pos = boss->getPosition() + QorVec3(std::cos(a) * r, std::sin(a) * r + kArcHeight, 0.0f);
        p.dir = QorVec3(std::cos(a), std::sin(a), 0.0f);
        p.rise = param.pressAimDistance[i];
        p.riseTime = param.pressAimRiseTime;
        p.moveTime = param.pressAimMoveTime;
        p.targetOffsetY = param.pressAimTargetOffsetY;
        p.press = true;
        QorTSharedPointer<cEshBs02AimPlShell> shell(new cEshBs02AimPlShell(p));
        aimPlShells[i] = shell.get();
        addToSceneLayer(shell.get(), Bs02::cBs02::kControlLayer, nullptr);
    }
    co_return;
}

// Has to run before the firing loop, which walks the array in order. Slots 0 1 2 3 become 3 2 1 0
// and slots 4 5 6 7 8 become 8 7 6 5 4, so the arcs never mix and the middle shell of the outer
// one stays. A target straight above or below keeps the order.
void cEshBs02PressControl::mirrorShellOrder() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 target;
    // Without a living player the target is the place-holder 2, which stands at the origin.
    cWorkLinks::players().playerPosition(target, order.count > 0 ? order.player[0] : kPressNoPlayer);
    const Bs02::cBs02* boss = master.get();
    const float dx = boss != nullptr ? target.x - boss->getPosition().x : 0.0f;
    if (dx >= 0.0f) return;
    for (int32_t i = 0; i < kInnerArc / 2; ++i) std::swap(aimPlShells[i], aimPlShells[kInnerArc - 1 - i]);
    for (int32_t i = 0; i < (kShellCount - kInnerArc) / 2; ++i)
        std::swap(aimPlShells[kInnerArc + i], aimPlShells[kShellCount - 1 - i]);
}

void cEshBs02PressControl::playGasSe() {
    cWork::SePlayer handle;
    playSe(handle, 0x057b3210u, 0x8001, 0.0f);
}

QorCo cEshBs02PressControl::coPressControlActGasSmall(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, param.pressGasSmallBootTime);
    co_await qorCall<&cEshBs02PressControl::coBootPoisonGasSmall>(this);
    gasActDone = true;
    co_return;
}

QorCo cEshBs02PressControl::coBootPoisonGasSmall(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) {
        requestEnd();
        co_return;
    }
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= param.pressGasSmallTime) break;
        requestVibration({0.5f, 1.0f, 1, kSmallRumble, kAlivePlayers});
        while (bossFrozen()) co_await qorNextFrame();
        Bs02::cBs02* boss = master.get();
        if (boss == nullptr || boss->actionState == Bs02::cBs02::kActionLast) co_return;
        elapsed += getDeltaTime();
        // The tests use whole frames. With steps of 1 the sound comes at 25, 50, 75 and so on, and
        // an interval of 10.5 is cut to 10, which gives a pair of gases at 10, 20, 30.
        const float whole = std::floor(elapsed);
        if (std::fmod(whole, kSeEvery) <= 0.0f) playGasSe();
        // An interval below 1 has no whole frames: fmod by 0 is never at or below 0.
        if (std::fmod(whole, std::floor(param.pressGasSmallInterval)) <= 0.0f) {
            const QorVec3 b = boss->getPosition();
            for (int32_t e = 0; e < 2; ++e) {
                // e gives both the side and the direction flag: 0 starts to the right and swings
                // right, 1 starts to the left and swings left.
                const float dx = e == 0 ? param.pressGasSmallOffsetX : -param.pressGasSmallOffsetX;
                cEshBs02PoisonGasSmall::SPtr gas(new cEshBs02PoisonGasSmall(
                    b.x + dx, b.y + param.pressGasSmallOffsetY, b.z, e, master, param.pressGasSmallSpeed));
                // Keeps the latest gas only. If no pair was ever made it stays null, and the wait
                // after the loop ends at once.
                smallGas = gas;
                addToSceneLayer(gas.get(), Bs02::cBs02::kControlLayer, nullptr);
            }
        }
        co_await qorNextFrame();
    }
    while (smallGas.get() != nullptr) co_await qorNextFrame();
    co_return;
}

// Anything may have ended by itself before the boss died, hence the null tests. The cast holds
// because coBootAimPlSmall puts nothing but cEshBs02AimPlShell into the array.
QorCo cEshBs02PressControl::coControlMasterDead(QorTask::QorCoArgs&) {
    if (cEshBs02PoisonGasSmall* gas = smallGas.get()) gas->startCoDisappear();
    if (cEshBs02PoisonGasLarge* gas = largeGas.get()) gas->startCoDisappear();
    for (QorTWeakPointer<cEshWork>& shell : aimPlShells)
        if (cEshWork* s = shell.get()) static_cast<cEshBs02AimPlShell*>(s)->startCoDead();
    requestEnd();
    co_return;
}

}  // namespace EshBs02
