#pragma once
// The collectable of the shooting mode: an animation of its kind that sinks down the screen and
// goes to the nearest living ship within 24 pixels, which takes its effect. The items a dying
// ship scatters first fly up to a point above the camera and cannot be taken in flight.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/shooting/cShootingWork.h"

struct cShootingItemParam {
    uint32_t kind = 0;
    uint32_t scatterMode = 0;  // 0 plain drop, 1 towards the item's side of the screen, 2 towards the centre
    QorVec3 position;          // the item's centre
    uint32_t playerIndex = 0;  // the ship a kind 2 is resolved for
    uint32_t flags = 0;
};

class cShootingItem : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<cShootingItem>;

    static constexpr uint32_t kWorkKind = 115;
    static constexpr int32_t kSceneLayer = 7;
    static constexpr uint32_t kFlagStarted = 0x1;
    static constexpr uint32_t kFlagCollectable = 0x2;
    static constexpr uint32_t kKindCount = 16;

    cShootingItem();
    ~cShootingItem() override;

    static cShootingItem* create(const cShootingItemParam& param);
    static void addResources(std::vector<QorKEMString>& sequences);

    void startInitialize();
    cShootingItemParam& param() { return *param_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateMove(QorTask::QorCoArgs& args);
    QorCo co_updateHitCheck(QorTask::QorCoArgs& args);

private:
    void startFall(float v);
    std::unique_ptr<cShootingItemParam> param_;
};
