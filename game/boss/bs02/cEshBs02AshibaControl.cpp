/*
 * The main coroutine sets the timetable: the boss's opening animation, the butterflies, three
 * waves of mushrooms, the bomb, then the wait for the slots to empty. The butterflies run beside
 * it, in coBootAimPlShell and then coShotShell, so their shots keep their own clock. What has been
 * raised is held through weak pointers, and an empty slot means that the object is gone or was let
 * go. The boss can vanish or freeze during a wait, so master is read again after a wait before the
 * boss is used.
 */
#include "game/boss/bs02/cEshBs02AshibaControl.h"

#include <cmath>
#include <numbers>

#include "game/boss/bs02/cEshBs02MushRoomBoom.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossShared.h"

namespace EshBs02 {

namespace {

constexpr cLabelWord kButterflyAction{"butterfly_action"};
constexpr cLabelWord kButterflyCharge{"butterfly_charge"};
constexpr cLabelWord kButterflyShot{"butterfly_shot"};
constexpr cLabelWord kFootingShot{"mushfooting_shot"};
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
// Where each mushroom of a wave starts from the boss: the right-hand one, then the left.
constexpr float kFootingOffsetX = 24.0f;
constexpr float kFootingOffsetY = -24.0f;

}  // namespace

cEshBs02AshibaControl::cEshBs02AshibaControl(QorTWeakPointer<Bs02::cBs02> boss, bool isHard)
    : cEshBs02ControlBase(0, 0, 0, 0, 0, boss, isHard) {}

cEshBs02AshibaControl::~cEshBs02AshibaControl() = default;

// A missing boss counts as not frozen, so the loops that wait on this end when the boss goes. The
// caller must therefore check master again afterwards.
bool cEshBs02AshibaControl::bossFrozen() const {
    const Bs02::cBs02* boss = master.get();
    return boss != nullptr && boss->isFrozen();
}

QorCo cEshBs02AshibaControl::coControlBootShell(QorTask::QorCoArgs&) {
    startCo<&cEshBs02AshibaControl::coAshibaControlMain>(this, kGroupMain);
    co_return;
}

// The waits between the waves run on even if the boss disappears; the boot coroutines then find no
// master and raise nothing.
QorCo cEshBs02AshibaControl::coAshibaControlMain(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) {
        requestEnd();
        co_return;
    }
    while (bossFrozen()) co_await qorNextFrame();
    if (Bs02::cBs02* boss = master.get(); boss != nullptr && boss->getObjSeq(0) != nullptr) {
        boss->playObjSeq(kButterflyAction, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, BossShared::labelLength(*boss, 0, kButterflyAction));
    }
    // Started, not awaited: the butterflies hover and fire while the waves below are being raised.
    startCo<&cEshBs02AshibaControl::coBootAimPlShell>(this, kGroupAction);
    co_await qorCall<&QorWorkBase::waitProc>(this, kFirstWaveDelay);
    co_await qorCall<&cEshBs02AshibaControl::coBootAshiba>(this, uint8_t{0});
    // Must follow wave 0, because coCheckNearWall ends at once when it finds both of that wave's
    // slots empty.
    startCo<&cEshBs02AshibaControl::coCheckNearWall>(this, kGroupAction);
    co_await qorCall<&QorWorkBase::waitProc>(this, param.ashibaInterval1);
    co_await qorCall<&cEshBs02AshibaControl::coBootAshiba>(this, uint8_t{1});
    co_await qorCall<&QorWorkBase::waitProc>(this, param.ashibaInterval2);
    co_await qorCall<&cEshBs02AshibaControl::coBootAshiba>(this, uint8_t{2});
    co_await qorCall<&QorWorkBase::waitProc>(this, param.ashibaBombTime);
    co_await qorCall<&cEshBs02AshibaControl::coBootMushRoomBomb>(this);

    // The last wave first; a frozen mushroom is let go and stays as a platform.
    while (ashibaShells[4].get() != nullptr || ashibaShells[5].get() != nullptr) {
        // Only slots 4 and 5, the last wave, are looked at here. Clearing a slot drops the weak
        // reference and does not end the mushroom.
        for (uint32_t i = 4; i < kFootingCount; ++i)
            if (cEshBs02AshibaShell* m = ashibaShells[i].get(); m != nullptr && m->isFrozen()) ashibaShells[i] = nullptr;
        co_await qorNextFrame();
    }
    // Now all six slots must empty. The request is repeated each frame, which does no harm as it
    // only sets a flag; a mushroom of wave 0 acts on it once it clings, while those of the other
    // waves end through their own sinking.
    while (!isWeakRangeEmpty(ashibaShells, kFootingCount, 0)) {
        for (auto& slot : ashibaShells) {
            cEshBs02AshibaShell* m = slot.get();
            if (m == nullptr) continue;
            if (m->isFrozen()) slot = nullptr;
            else m->finishRequest = true;
        }
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

QorCo cEshBs02AshibaControl::coBootAimPlShell(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) co_return;
    while (bossFrozen()) co_await qorNextFrame();
    Bs02::cBs02* boss = master.get();
    // Nothing is raised once the boss is in kActionLast; the wave and bomb coroutines keep the
    // same rule.
    if (boss == nullptr || boss->actionState == Bs02::cBs02::kActionLast) co_return;
    for (uint32_t i = 0; i < kAimCount; ++i) {
        const float a = kAimAngles[i] * kDegree;
        // Each butterfly starts on a circle round the boss and rises further along the same ray.
        // With a reach of 40, the angle 90 puts it 40 straight above, and 50 puts it about 25.7
        // right and 30.6 up.
        const QorVec3 dir(std::cos(a), std::sin(a), 0.0f);
        const float reach = param.ashibaAimBootDistance;
        const cEshBs02AimPlShellParam p{boss->getPosition() + QorVec3(dir.x * reach, dir.y * reach, 0.0f),
                                        dir,
                                        param.ashibaAimRiseHeight,
                                        param.ashibaAimRiseTime,
                                        param.ashibaAimMoveTime,
                                        param.ashibaAimTargetOffsetY,
                                        false};
        cEshBs02AimPlShell::SPtr shell(new cEshBs02AimPlShell(p));
        // The slot is weak, so a butterfly destroyed before the shots simply reads as null in
        // coShotShell.
        aimPlShells[i] = shell;
        addToSceneLayer(shell.get(), Bs02::cBs02::kControlLayer, nullptr);
    }
    // The sign plays only when it is due before the shot.
    float timer = 0.0f;
    for (;;) {
        boss = master.get();
        if (timer >= param.ashibaAimShotTime) {
            // boss may be null here; coShotShell then ends at its first check.
            startCo<&cEshBs02AshibaControl::coShotShell>(this, kGroupAction, boss);
            co_return;
        }
        // The label test keeps the charge from restarting every frame between sign and shot. With
        // a sign time of 60 and a shot time of 90, the charge starts at 60 and the shots follow at
        // 90; a freeze met at the sign holds the timer still.
        if (timer >= param.ashibaAimSignTime && boss != nullptr && boss->getObjSeq(0) != nullptr &&
            boss->getObjSeqLabel(0) != kButterflyCharge) {
            while (bossFrozen()) co_await qorNextFrame();
            if (Bs02::cBs02* now = master.get()) now->playObjSeq(kButterflyCharge, 0);
        }
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
}

QorCo cEshBs02AshibaControl::coShotShell(QorCoArgscoShotShell& args) {
    // The boss handed over is used only while master still leads to it.
    auto boss = [this, &args]() { return master.get() == args.boss ? args.boss : nullptr; };
    if (boss() == nullptr) co_return;
    while (bossFrozen()) co_await qorNextFrame();
    if (Bs02::cBs02* b = boss()) {
        b->playObjSeq(kButterflyShot, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, BossShared::labelLength(*b, 0, kButterflyShot));
    }
    // An empty slot still takes its pause, so the rhythm holds: with no freeze the slots fire at
    // 0, 30 and 60, and the footing animation follows at 90.
    for (auto& slot : aimPlShells) {
        while (bossFrozen()) co_await qorNextFrame();
        if (cEshBs02AimPlShell* shell = slot.get()) shell->fire = true;
        co_await qorCall<&QorWorkBase::waitProc>(this, kShotPause);
    }
    while (bossFrozen()) co_await qorNextFrame();
    if (Bs02::cBs02* b = boss()) b->playObjSeq(kFootingShot, 0);
    co_return;
}

QorCo cEshBs02AshibaControl::coBootAshiba(QorCoArgscoBootAshiba& args) {
    if (master.get() == nullptr) co_return;
    while (bossFrozen()) co_await qorNextFrame();
    // No wait follows this read, so the pointer stays good for both mushrooms.
    const Bs02::cBs02* boss = master.get();
    if (boss == nullptr || boss->actionState == Bs02::cBs02::kActionLast) co_return;
    const uint32_t w = args.wave;
    const float speeds[3][2] = {{param.ashiba01SpeedX, param.ashiba01SpeedY},
                                {param.ashiba02SpeedX, param.ashiba02SpeedY},
                                {param.ashiba03SpeedX, param.ashiba03SpeedY}};
    // Guards both the speeds row and the slot index; wave 2 uses slots 4 and 5, the last ones.
    if (w >= 3) co_return;
    for (uint32_t k = 0; k < 2; ++k) {
        QorTWeakPointer<cEshBs02AshibaShell>& slot = ashibaShells[2 * w + k];
        // A slot still in use is skipped, so its mushroom is not lost from the controller's sight.
        if (slot.get() != nullptr) continue;
        const float offsetX = k == 0 ? kFootingOffsetX : -kFootingOffsetX;
        // The side is k + 1, so 1 is right and 2 is left. A boss at (200, 100) gets mushrooms at
        // (224, 76) and (176, 76). Only wave 0 is given a life time, as only its move starts the
        // timer that reads it.
        const cEshBs02AshibaShellParam p{static_cast<int32_t>(w),
                                         static_cast<int32_t>(k + 1),
                                         boss->getPosition() + QorVec3(offsetX, kFootingOffsetY, 0.0f),
                                         speeds[w][0],
                                         speeds[w][1],
                                         w == 0 ? param.ashiba01LifeTime : 0.0f};
        cEshBs02AshibaShell::SPtr mushroom(new cEshBs02AshibaShell(p));
        slot = mushroom;
        addToSceneLayer(mushroom.get(), Bs02::cBs02::kControlLayer, nullptr);
    }
    co_return;
}

QorCo cEshBs02AshibaControl::coBootMushRoomBomb(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) co_return;
    while (bossFrozen()) co_await qorNextFrame();
    const Bs02::cBs02* boss = master.get();
    if (boss == nullptr || boss->actionState == Bs02::cBs02::kActionLast) co_return;
    // At most one bomb at a time, started 10 below the boss.
    if (mushRoomBomb.get() == nullptr) {
        const cEshBs02MushRoomBoomParam p{boss->getPosition() + QorVec3(0.0f, -10.0f, 0.0f), param.gasBombFallAccel,
                                          param.poisonGasTime};
        mushRoomBomb = cEshBs02MushRoomBoom::create(p).get();
    }
    co_return;
}

QorCo cEshBs02AshibaControl::coCheckNearWall(QorTask::QorCoArgs&) {
    // Only the first of wave 0 to near its wall rests lower.
    for (;;) {
        if (ashibaShells[0].get() == nullptr && ashibaShells[1].get() == nullptr) co_return;
        // At most one mushroom is marked, and if both near their walls in the same frame the
        // right-hand one wins. The mark has to arrive before coMoveType01 works out its resting
        // height.
        for (uint32_t i = 0; i < 2; ++i) {
            if (cEshBs02AshibaShell* m = ashibaShells[i].get(); m != nullptr && m->nearWall) {
                m->firstAtWall = true;
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02AshibaControl::coControlMasterDead(QorTask::QorCoArgs&) {
    // Reaches only what the slots still hold, so a frozen mushroom that was let go earlier is left
    // alone.
    for (auto& slot : aimPlShells)
        if (cEshBs02AimPlShell* shell = slot.get()) shell->startCoDead();
    for (auto& slot : ashibaShells)
        if (cEshBs02AshibaShell* mushroom = slot.get()) mushroom->startCoDead();
    // The slot has the base type, and the cast holds because coBootMushRoomBomb is the one place
    // that fills it.
    if (cEshWork* bomb = mushRoomBomb.get()) static_cast<cEshBs02MushRoomBoom*>(bomb)->startCoDisappear();
    co_return;
}

}  // namespace EshBs02
