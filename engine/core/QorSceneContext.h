#pragma once
// The frame of one full-screen mode: 32 numbered layer tasks under which every object of the mode
// hangs, the camera parameters above them, the scene graph the mode draws, its named set layers
// and two named-value trees. What each numbered layer holds is the game's choice.
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorTask.h"

#include <cstdint>
#include <map>

class QorSceneGraph;

// A layer task: no behaviour of its own (it lives until its scene's root task goes); its
// parameters hang below the camera's, so everything attached inherits the camera transform.
class QorSceneTaskRoot : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorSceneTaskRoot>;
    QorSceneTaskRoot();
    ~QorSceneTaskRoot() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override;
};

class QorSceneContext {
public:
    static constexpr int32_t kLayerCount = 32;
    // The layer that set layers join.
    static constexpr int32_t kSetLayerRoot = 31;

    // Where the mode's placed-object set data comes from: the set engine provides the concrete
    // source, which builds a set layer for a set name or answers null when it has no such set.
    class QorSetSource : public QorTSharedInstance<QorSetSource> {
    public:
        using SPtr = QorTSharedPointer<QorSetSource>;
        virtual ~QorSetSource() = default;
        virtual QorTask::SPtr createSetLayer(const char* name, float viewWidth, float viewHeight, float x,
                                             float y, QorObjParams* cameraParams) = 0;
    };

    QorSceneContext();
    virtual ~QorSceneContext();
    QorSceneContext(const QorSceneContext&) = delete;
    QorSceneContext& operator=(const QorSceneContext&) = delete;

    // Creates the 32 layer roots as the last children of parent, in index order, so that they run
    // in index order; each replaces the root that was at its index.
    void setupLayers(QorTaskNode* parent, QorSceneGraph* graph, QorObjParams* camera, float width, float height);

    // The layer root at index, or null (out of range, or layers not set up).
    QorSceneTaskRoot* getLayerRoot(int32_t index) const;

    std::map<uint32_t, uint64_t> valueMapA;
    std::map<uint32_t, uint64_t> valueMapB;
    QorObjParams* cameraParamsCopy = nullptr;
    uint32_t word0 = 0xf0000000u;
    uint32_t word1 = 0xf0000000u;
    // Engine objects of the stage, kept for the scene code; the last is the stage's solid-adjust
    // root (a QorObjAdjustRoot), which works ask through the current context. Released third first.
    static constexpr int32_t kStageAdjustRootSlot = 2;
    QorObject::SPtr stageRefs[3];
    QorSetSource::SPtr setDataOwner;
    // While not 0, works spawned by this context's set layers take their first step at once.
    uint8_t flagByte = 0;
    QorSceneGraph* sceneGraph = nullptr;  // owned by the scene
    int32_t defaultLayer = 0;
    QorObjParams* cameraParams = nullptr;  // owned by the camera task
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    QorSceneTaskRoot::SPtr layerRoots[kLayerCount];
    std::map<uint32_t, QorTask::SPtr> setLayers;
    QorJSONValue::SPtr values;
    QorJSONValue::SPtr valueTemplate;
    // The mode's hit world; the scene points the hit engine at it while the mode runs.
    QorSHitEng::QorHitWorld hitWorld;
};
