/*
 * Runs the spore attack as two layers of coroutine tasks. The controller waits while the boss is
 * frozen, creates the two movements, then polls them every frame, passing on a landed press and
 * ending itself once both are gone. Each movement creates a spore, watches it until it lands, puts
 * a mushroom in its place and ends with that mushroom. The links from controller to movement, from
 * movement to spore and mushroom, and back to the boss are weak, so a null pointer is the sign
 * that the other side has gone.
 */
#include "game/boss/bs02/cEshBs02HoushiControl.h"

namespace EshBs02 {

namespace {
// The spores start here above the boss, whatever the sheet's offsets say.
constexpr float kLaunchX = 20.0f;
constexpr float kLaunchY = 50.0f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// The controller

cEshBs02HoushiControl::cEshBs02HoushiControl(QorTWeakPointer<Bs02::cBs02> boss, bool isHard)
    : cEshBs02ControlBase(0, 0, 0, 0, 0, boss, isHard) {}

cEshBs02HoushiControl::~cEshBs02HoushiControl() = default;

QorCo cEshBs02HoushiControl::coControlBootShell(QorTask::QorCoArgs&) {
    if (master.get() != nullptr) {
        while (master.get() != nullptr && master->isFrozen()) co_await qorNextFrame();
        // The boss is fetched again because it may have gone during the frames spent waiting
        // above.
        Bs02::cBs02* boss = master.get();
        if (boss != nullptr && boss->actionState == Bs02::cBs02::kActionLast) co_return;
        if (boss != nullptr) {
            cEshBs02CreateParam p{param, QorVec3(), 0, hard, master};
            for (int32_t i = 0; i < 2; ++i) {
                // With the boss at x 100 and y 0, movement 0 starts at (120, 50) and movement 1 at
                // (80, 50).
                p.pos = boss->getPosition() + QorVec3(i == 0 ? kLaunchX : -kLaunchX, kLaunchY, 0.0f);
                p.index = i;
                cEshBs02HoushiMovement::SPtr movement(new cEshBs02HoushiMovement(p));
                movements[i] = movement;
                addToSceneLayer(movement.get(), Bs02::cBs02::kControlLayer, nullptr);
            }
        }
    }
    // This is reached without a boss too; coCheck then ends the controller at once.
    switchAction<&cEshBs02HoushiControl::coCheck>(this);
    co_return;
}

QorCo cEshBs02HoushiControl::coCheck(QorTask::QorCoArgs&) {
    if (master.get() == nullptr) {
        requestEnd();
        co_return;
    }
    for (;;) {
        if (movements[0].get() == nullptr && movements[1].get() == nullptr) {
            requestEnd();
            co_return;
        }
        const Bs02::cBs02* boss = master.get();
        if (boss != nullptr && boss->pressLanded != 0) {
            for (auto& movement : movements)
                if (cEshBs02HoushiMovement* m = movement.get()) m->startCoMasterPress();
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02HoushiControl::coControlMasterDead(QorTask::QorCoArgs&) {
    // Setting a flag is enough: each movement polls it in coHoushiControlMain and removes its own
    // spore and mushroom, so the controller can end without waiting for them.
    for (auto& movement : movements)
        if (cEshBs02HoushiMovement* m = movement.get()) m->masterDead = true;
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// A movement

cEshBs02HoushiMovement::cEshBs02HoushiMovement(const cEshBs02CreateParam& p)
    : cEshWork(0, 0, 0, 0, 0), index(p.index), param(p.param), hard(p.hard), master(p.master) {
    setPosition(p.pos);
    // Group 96 keeps this watcher apart from the actions, so it goes on polling masterDead while
    // coApp, coHoushi and coMushRoom replace one another.
    startCo<&cEshBs02HoushiMovement::coHoushiControlMain>(this, 96);
}

cEshBs02HoushiMovement::~cEshBs02HoushiMovement() = default;

void cEshBs02HoushiMovement::startCoMasterPress() {
    startCo<&cEshBs02HoushiMovement::coMasterPress>(this, kGroupAction);
}

QorCo cEshBs02HoushiMovement::coHoushiControlMain(QorTask::QorCoArgs&) {
    switchAction<&cEshBs02HoushiMovement::coApp>(this);
    for (;;) {
        if (masterDead) {
            co_await qorCall<&cEshBs02HoushiMovement::coMasterDead>(this);
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02HoushiMovement::coApp(QorTask::QorCoArgs&) {
    switchAction<&cEshBs02HoushiMovement::coHoushi>(this);
    co_return;
}

QorCo cEshBs02HoushiMovement::coHoushi(QorTask::QorCoArgs&) {
    Bs02::cBs02* boss = master.get();
    if (boss == nullptr) {
        requestEnd();
        co_return;
    }
    const cEshBs02HoushiParam hp{getPosition(), index, param, hard, boss->getPosition(), boss->findFloorY()};
    cEshBs02Houshi::SPtr spore(new cEshBs02Houshi(hp));
    houshi = spore;
    addToSceneLayer(spore.get(), Bs02::cBs02::kControlLayer, nullptr);
    if (spore->hasEnded() || spore->endRequested != 0) {
        requestEnd();
        co_return;
    }
    // Drops the strong pointer held by this coroutine. Kept through the loop, it would stop houshi
    // from turning null, and a spore that was hit in the air would go unnoticed.
    spore = nullptr;
    for (;;) {
        Bs02::cBs02* now = master.get();
        cEshBs02Houshi* s = houshi.get();
        // A spore whose boss has gone grows nothing.
        if (now == nullptr || s == nullptr) {
            requestEnd();
            co_return;
        }
        if (s->landed) {
            // The mushroom takes x and z from the spore but its height from the boss's floor, so
            // it stands on that floor wherever exactly the spore stopped.
            const QorVec3 at(s->getPosition().x, now->findFloorY(), s->getPosition().z);
            s->visible = 0;
            switchAction<&cEshBs02HoushiMovement::coMushRoom>(this, at);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEshBs02HoushiMovement::coMushRoom(QorCoArgscoMushRoom& args) {
    const cEshBs02MushRoomParam mp{args.landing,        param.soldierInterval, param.soldierSpeedX,
                                   param.soldierOffsetX, hard,                 param.soldierCount,
                                   param.soldierBootWait, master};
    {
        // The inner scope releases this strong pointer before the wait below, which ends only when
        // the weak mushRoom turns null.
        cEshBs02MushRoom::SPtr made(new cEshBs02MushRoom(mp));
        mushRoom = made;
        addToSceneLayer(made.get(), Bs02::cBs02::kControlLayer, nullptr);
    }
    while (mushRoom.get() != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs02HoushiMovement::coMasterDead(QorTask::QorCoArgs&) {
    if (cEshBs02Houshi* s = houshi.get()) s->startCoMasterDead();
    if (cEshBs02MushRoom* m = mushRoom.get()) m->startCoMasterDead();
    co_return;
}

// Only the mushroom is cleared. A spore still in the air is left alone and can grow a mushroom
// after the press.
QorCo cEshBs02HoushiMovement::coMasterPress(QorTask::QorCoArgs&) {
    if (cEshBs02MushRoom* m = mushRoom.get()) m->startCoMasterDead();
    co_return;
}

}  // namespace EshBs02
