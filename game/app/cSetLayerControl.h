#pragma once
// The owner of one set layer of the current stage: it answers the layer when the layer places or
// lets go of an object, and keeps one record per placement that remembers, across the times the
// object comes and goes, whether it was defeated and whether it is to come back fresh. A stairs
// warp marks every placement of the layer for a fresh start, once per warp.
//
// The set data need not have a layer of every name the main game asks for (difficulty and
// generator layers are often missing): a control without a layer does nothing.
#include <cstdint>
#include <map>

#include "engine/core/QorTask.h"
#include "engine/render/QorSetLayer.h"
#include "game/framework/work/cSetLayerCtrlData.h"

class QorWorkBase;

class cSetLayerControl : public QorTask {
public:
    using SPtr = QorTSharedPointer<cSetLayerControl>;

    // The messages of the layer.
    static constexpr int32_t kPlaced = QorSetLayer::kStageSpawned;
    static constexpr int32_t kInRange = QorSetLayer::kStageInRange;
    static constexpr int32_t kLeftRange = QorSetLayer::kStageRelease;
    static constexpr int32_t kBeforePlacing = QorSetLayer::kStageSpawn;

    // Creates the layer of the name in the current scene context with the two ranges.
    cSetLayerControl(float spawnRange, float releaseRange, const char* name);
    ~cSetLayerControl() override;

    // Replaces the layer by a new one for the name.
    virtual void setLayer(const char* name, float spawnRange, float releaseRange);
    // Once per frame of play: on the first frame of a stairs warp every placement is marked.
    virtual void updateWarpReset();
    // Sleeps the layer, lets go of its objects, forgets every placement and the warp.
    void clearForRestart();

    static bool onSetLayerMessage(int32_t message, void* control, QorWorkBase* object, QorSetLayer& layer,
                                  int32_t placementIndex, const QorSetLayer::Placement& placement, float dx, float dy);

    QorSetLayer* getLayer() const { return setLayer_.get(); }
    const std::map<uint32_t, cSetLayerCtrlData::SPtr>& placements() const { return placements_; }
    bool isWarpLocked() const { return warpLocked_ != 0; }

private:
    bool answer(int32_t message, QorWorkBase* object, int32_t placementIndex);
    void releaseLayer();

    QorSetLayer::SPtr setLayer_;
    std::map<uint32_t, cSetLayerCtrlData::SPtr> placements_;
    uint8_t warpLocked_ = 0;
};
