/*
 * Holds a solid block above the camera's view for as long as the boss exists. createBs09Ceil makes
 * it, and its one coroutine adds the box, then follows the camera frame by frame until the weak
 * link to the boss is empty.
 */
#include "game/gimmick/bossroom/bs09/cGmkBs09Ceil.h"

#include "game/boss/bs09/cBs09.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace GmkBs09 {

cGmkBs09Ceil::cGmkBs09Ceil(BS09::cBs09* owner) : cGmkWork(0, 0, 0, 0, 0, 3), boss(owner) {
    movement().flags &= ~static_cast<uint32_t>(kMoveMap | kMoveSolidBoxes);
    if (owner != nullptr) setPosition(owner->getPosition());
    startCo<&cGmkBs09Ceil::coActStay>(this, kGroupAction);
}

QorCo cGmkBs09Ceil::coActStay(QorTask::QorCoArgs&) {
    // The box's centre 120 above the position: its lower edge lies at the position.
    const float box[4] = {0.0f, kSceneViewHeight / 2.0f, kSceneViewWidth, kSceneViewHeight};
    addObjAdjust(box, 0x40010, 0);
    for (;;) {
        if (boss.get() == nullptr) {
            requestEnd();
            co_return;
        }
        QorVec3 camera;
        getCameraPosition(camera);
        // With the camera at y 0 the lower edge lies at kScreenRangeY + 32, and the box reaches a
        // full view height further up.
        setPosition(QorVec3(camera.x, camera.y + kScreenRangeY + 32.0f, camera.z));
        co_await qorNextFrame();
    }
}

cGmkBs09Ceil* createBs09Ceil(BS09::cBs09* boss) {
    if (!BossShared::hasSceneLayer(cGmkBs09Ceil::kLayer)) return nullptr;
    cGmkBs09Ceil::SPtr made(new cGmkBs09Ceil(boss));
    QorWorkBase::addToSceneLayer(made.get(), cGmkBs09Ceil::kLayer, nullptr);
    return made.get();
}

}  // namespace GmkBs09
