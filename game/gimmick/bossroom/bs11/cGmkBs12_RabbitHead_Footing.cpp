#include "game/gimmick/bossroom/bs11/cGmkBs12_RabbitHead_Footing.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "engine/core/QorWorkBase.h"
#include "game/boss/common/BossShared.h"

QOR_DEFINE_ABSTRACT_DTI(cGmkBs12_RabbitHead_Footing, QorTaskNode, "cGmkBs12_RabbitHead_Footing")

namespace {

using Box = cGmkBs12_RabbitHead_Footing::Box;

// The death assault's blocks reach 864 to one side; the frozen and dead platforms lie 20 above.
constexpr Box kAssaultBoxes[3] = {
    {-432.0f, 0.0f, 864.0f, 64.0f, 0x10},
    {432.0f, 0.0f, 864.0f, 64.0f, 0x10},
    {-32.0f, 20.0f, 144.0f, 16.0f, 0x10010},
};
constexpr Box kPlatformBoxes[2] = {
    {-32.0f, 20.0f, 144.0f, 16.0f, 0x10010},
    {32.0f, 20.0f, 144.0f, 16.0f, 0x10010},
};
// Nearer than this the footing stands on its target.
constexpr float kArrived = 0.5f;
constexpr uint32_t kHitSelector = 3;

}  // namespace

cGmkBs12_RabbitHead_Footing::cGmkBs12_RabbitHead_Footing(const RabbitHeadFootingParam& param)
    : cGmkWork(param.kind, static_cast<int32_t>(param.index), 0, 0, 0, kHitSelector) {
    targetPosition = param.position;
    setPosition(param.position);
    // It follows its target through walls and other boxes alike.
    movement().flags &= ~static_cast<uint32_t>(kMoveMap | kMoveSolidBoxes);
    const Box& b = selectBox(param.kind, param.index);
    const float box[4] = {b.x, b.y, b.width, b.height};
    addObjAdjust(box, b.flags, 0);
    setObjAdjustActive(true, 0);
    startCo<&cGmkBs12_RabbitHead_Footing::coMain>(this, 0);
}

cGmkBs12_RabbitHead_Footing* cGmkBs12_RabbitHead_Footing::create(const RabbitHeadFootingParam& param) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr footing(new cGmkBs12_RabbitHead_Footing(param));
    QorWorkBase::addToSceneLayer(footing.get(), kLayer, nullptr);
    return footing.get();
}

const Box& cGmkBs12_RabbitHead_Footing::selectBox(int32_t kind, uint32_t index) {
    if (index > 2) return kAssaultBoxes[0];
    if (kind == 1 && index < 2) return kPlatformBoxes[index];
    return kAssaultBoxes[index];
}

QorCo cGmkBs12_RabbitHead_Footing::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        const float d = targetPosition.x - getPosition().x;
        if (std::fabs(d) < kArrived) {
            motion.stopMove(QorObjMotion::kPositionX);
        } else if (QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kPositionX)) {
            // One track, its speed the whole distance: the footing arrives within the frame.
            track->speed = d;
            track->acceleration = 0.0f;
            track->elapsed = 0.0f;
            track->duration = QorObjMotion::kNeverEnds;
        }
        co_await qorNextFrame();
    }
    co_return;
}
