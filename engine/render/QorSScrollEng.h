#pragma once
// The scroll engine: for the current scene, the stage's scroll map and its ring of solid adjust
// boxes. The scene points the engine at its stage record every frame; without one nothing is
// loaded, created, found or kept.
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorSingleton.h"
#include "engine/core/QorVec3.h"
#include "engine/core/QorObjAdjust.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorScroll.h"

#include <cstdint>

class QorSScrollEng : public QorTSingleton<QorSScrollEng> {
public:
    // Slots of a stage record (a scene context's stage references).
    static constexpr int32_t kScrollSlot = 0;
    static constexpr int32_t kLoaderSlot = 1;
    static constexpr int32_t kAdjustRootSlot = QorSceneContext::kStageAdjustRootSlot;
    static constexpr int32_t kRecordSlots = 3;
    // The push toward negative coordinates stops this far short of the solid's edge.
    static constexpr float kMargin = 1.0f / 256.0f;

    QorSScrollEng();
    ~QorSScrollEng() override;

    // record points at kRecordSlots references owned by the scene, or is null.
    void setStageRecord(QorObject::SPtr* record) { stageRecord = record; }
    QorObject::SPtr* getStageRecord() const { return stageRecord; }

    // Starts an attached loader for the file and keeps it, releasing the previous one.
    void loadScrollData(const char* fileName);
    // Ends the current scroll task; when the loader's resource has scroll data that a scroll can
    // be built from, creates the scroll (view 864) and keeps and returns it; otherwise keeps and
    // returns nothing. The caller adds the scroll to its task tree.
    QorScroll* createScroll(float zScale, float zBase);
    QorScroll* getScroll() const;
    // The chip attribute of the current scroll under the point; 0 without an engine or a scroll.
    static uint32_t chipAttrAt(const QorVec3& point);
    // The stage's ring, created on first use.
    QorObjAdjustRoot* adjustRoot();

    // The first box in ring order, not of owner, that overlaps the box of centre and size.
    QorObjAdjust* findAdjust(const QorObjectBase* owner, float x, float y, float width, float height);
    // The first box after start (or from the ring's start) that the moved box runs into, with
    // the push that takes it out in out; null when there is none. Boxes of owner and boxes whose
    // kind flags meet mask are passed.
    QorObjAdjust* pushOutOfAdjusts(const QorObjectBase* owner, const QorObjAdjust* start, float x, float y, float width,
                                   float height, float dx, float dy, uint32_t mask, QorVec3& out);

    QorObject::SPtr* stageRecord = nullptr;

private:
    QorObjAdjustRoot* existingRoot() const;
};
