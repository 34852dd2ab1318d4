/*
 * Creates a set layer, registers itself as its callback and answers the messages the layer sends
 * about its objects. The static onSetLayerMessage turns the user pointer back into the control and
 * passes the message to answer. placements_ holds one record per placement index, which the
 * spawned object is given too; a mark set there by updateWarpReset is used up when that placement
 * next spawns.
 */
#include "game/app/cSetLayerControl.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "game/framework/work/cActWork.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// What the control passes beside the reset and running flags; no receiver reads it.
constexpr uint32_t kUnusedWord = 0;

bool isStairsWarpRunning() {
    cStageEventLink* events = cWorkLinks::events().stageEvents();
    return events != nullptr && events->isStairsWarpRunning();
}

}  // namespace

cSetLayerControl::cSetLayerControl(float spawnRange, float releaseRange, const char* name) {
    setLayer(name, spawnRange, releaseRange);
}

cSetLayerControl::~cSetLayerControl() {
    releaseLayer();
    placements_.clear();
    warpLocked_ = 0;
}

void cSetLayerControl::releaseLayer() {
    if (!setLayer_) return;
    // The callback goes before the objects do, so that clearing them can't call into a control
    // that is being destroyed or is changing its layer.
    setLayer_->callback = nullptr;
    setLayer_->callbackUser = nullptr;
    setLayer_->clearPlacedObjects();
    setLayer_->requestEnd();
    setLayer_ = nullptr;
}

void cSetLayerControl::setLayer(const char* name, float spawnRange, float releaseRange) {
    releaseLayer();
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorTask* created = contexts != nullptr ? contexts->createSetLayer(spawnRange, releaseRange, name) : nullptr;
    // The cast gives null for a null task, so a missing context, a missing layer and a task of
    // another type all end in the return below.
    setLayer_ = dynamic_cast<QorSetLayer*>(created);
    // A layer the set data lacks: nothing to answer.
    if (!setLayer_) return;
    setLayer_->callback = &cSetLayerControl::onSetLayerMessage;
    setLayer_->callbackUser = this;
}

void cSetLayerControl::updateWarpReset() {
    if (isStairsWarpRunning()) {
        // Marks only on the first frame of a warp. Marking on each frame would set marks again
        // that spawns during the warp had already used up.
        if (warpLocked_ == 0) {
            for (auto& [id, record] : placements_) {
                if (record) record->resetMark = 1;
            }
        }
        warpLocked_ = 1;
    } else {
        warpLocked_ = 0;
    }
}

void cSetLayerControl::clearForRestart() {
    if (setLayer_) {
        setLayer_->sleeping = 1;
        setLayer_->clearPlacedObjects();
    }
    // Emptied after the objects are let go: the callback is still set here, and a message sent
    // during the clearing would create records again.
    placements_.clear();
    warpLocked_ = 0;
}

bool cSetLayerControl::onSetLayerMessage(int32_t message, void* control, QorWorkBase* object, QorSetLayer&,
                                         int32_t placementIndex, const QorSetLayer::Placement&, float, float) {
    if (control == nullptr) return false;
    return static_cast<cSetLayerControl*>(control)->answer(message, object, placementIndex);
}

bool cSetLayerControl::answer(int32_t message, QorWorkBase* object, int32_t placementIndex) {
    const auto id = static_cast<uint32_t>(placementIndex);
    // The first message of any kind for an index creates its entry, including kinds the switch
    // does nothing with.
    cSetLayerCtrlData::SPtr& record = placements_[id];
    if (!record) record = new cSetLayerCtrlData();

    switch (message) {
    case kPlaced: {
        // Without an object the mark is left alone and waits for the next spawn.
        if (object == nullptr) return true;
        auto* work = dynamic_cast<cActWork*>(object);
        if (work == nullptr) return false;
        record->placementId = id;
        work->setSetLayerCtrl(record);
        const bool reset = record->resetMark != 0;
        // Cleared as soon as it is read, so one mark gives at most one fresh start.
        record->resetMark = 0;
        return work->onSpawnFromSet(reset, kUnusedWord);
    }
    case kLeftRange: {
        if (object != nullptr) {
            auto* work = dynamic_cast<cActWork*>(object);
            // The layer keeps an object it was refused.
            if (work == nullptr) return false;
            work->onReleaseFromSet(isStairsWarpRunning(), kUnusedWord);
        }
        record->resetMark = 0;
        return true;
    }
    default:
        return true;
    }
}
