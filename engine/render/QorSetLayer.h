#pragma once
// One layer of a placed-object set, run as a task while its stage lives. It first preloads the
// sprite files of the layer's object types; then, every frame, it creates the objects whose
// placements come within range of the camera through the factories of the object-type table and
// lets go of those that leave the range, remembering which may not come back. Only records in
// the x-window around the camera are examined, so a frame costs time in proportion to the
// objects near the camera, not to the size of the layer.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorResObjSeq.h"
#include "engine/render/QorResSSBPI.h"
#include "engine/render/QorResSetData.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class QorObjParams;
struct ObjectTypeRecord;

class QorSetLayer : public QorTask {
public:
    using SPtr = QorTSharedPointer<QorSetLayer>;
    using Placement = QorResSetData::Placement;

    // The stages at which the owner's callback is asked.
    enum Stage : int32_t {
        kStageSpawned = 0,
        kStageInRange = 1,
        // false keeps the object
        kStageRelease = 2,
        // false skips the spawn this frame
        kStageSpawn = 3,
    };
    // (stage, user, work or null, layer, object index, record, and for stages 1 and 2 the
    // distances from the camera); only stages 2 and 3 use the answer.
    using Callback = bool (*)(int32_t stage, void* user, QorWorkBase* work, QorSetLayer& layer, int32_t index,
                              const Placement& record, float dx, float dy);

    struct PlacedEntry {
        QorWorkBase::SPtr work;
        const ObjectTypeRecord* row = nullptr;
    };

    class QorCoArgsload : public QorTask::QorCoArgs {};

    // A layer for the first layer record of the name, or null when the data has none.
    static SPtr create(const QorResSetData::SPtr& setData, float viewWidth, float viewHeight, const char* layerName,
                       float spawnMargin, float releaseMargin, QorObjParams* cameraParams);
    ~QorSetLayer() override;

    bool main(QorContext& context, Stack& entry) override;

    // Tells every placed work still in the tree that the layer lets it go, requests its end and
    // forgets every placement.
    void clearPlacedObjects();

    std::list<QorResObjSeq::SPtr> sequenceResources;
    std::list<QorResSSBPI::SPtr> animationResources;
    QorResSetData::SPtr setData;
    const QorResSetData::Layer* layerRecord = nullptr;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float spawnMargin = 0.0f;
    float releaseMargin = 0.0f;
    QorObjParams* cameraParams = nullptr;  // the camera's, not owned
    int32_t firstInRange = 0;
    int32_t lastInRange = 0;
    std::map<uint32_t, PlacedEntry> placed;
    // Clear at i: object i never comes back.
    std::vector<bool> mayAppear;
    Callback callback = nullptr;
    void* callbackUser = nullptr;
    int32_t spawningIndex = -1;
    uint32_t layerIndex = 0;
    uint8_t started = 0;

private:
    QorSetLayer(const QorResSetData::SPtr& data, const QorResSetData::Layer& layer, float width, float height,
                float spawn, float release, QorObjParams* camera);

    QorCo coMain(QorCoArgs& args);
    QorCo load(QorCoArgsload& args);
    void runFrame();
    QorVec3 cameraPosition() const;
    void releasePass(const QorVec3& camera, float halfW, float halfH);
    void moveWindow(const QorVec3& camera, float halfW);
    void spawnPass(const QorVec3& camera, float halfW, float halfH);
    static void tellReleased(QorWorkBase& work);
};
