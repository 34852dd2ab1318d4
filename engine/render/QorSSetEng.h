#pragma once
// The set engine: the table of every kind of object a stage can place (its scene layer, the
// sprite files it needs, its factory and the distance from the camera within which it is
// active), and the current scene context's set data. Set layers look rows up by type id.
#include "engine/core/QorSingleton.h"
#include "engine/core/QorVec3.h"
#include "engine/core/QorWorkBase.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class QorResUpdaterLoadSTB;
class QorSceneContext;

// Creates one placed object, not yet in the task tree, or null: (position, type id, placement
// flags, param0, param1, param2, the set layer's name hash).
using QorObjectFactory = QorWorkBase::SPtr (*)(const QorVec3& position, uint32_t typeId, uint8_t placeFlags,
                                               int32_t param0, int32_t param1, int32_t param2,
                                               uint32_t layerNameHash);

struct ObjectTypeRecord {
    // Category in the high 16 bits, number in the low 16.
    uint32_t typeId = 0;
    // The scene-context layer its objects join.
    int32_t sceneLayer = 0;
    // The resource files to preload, separated by "/"; empty for none.
    const char* files = "";
    // Null: objects of the type never appear.
    QorObjectFactory factory = nullptr;
    // The distance beyond half the view within which an object is spawned and kept.
    float activationRange = 0.0f;
};

class QorSSetEng : public QorTSingleton<QorSSetEng> {
public:
    QorSSetEng();
    ~QorSSetEng() override;

    // Copies the rows and indexes the copies by type id; a later row of an id already present
    // replaces the earlier. A second call replaces the whole table.
    void initTypeTable(const ObjectTypeRecord* table, std::size_t rowCount);
    // The row of a type id, or null.
    const ObjectTypeRecord* findType(uint32_t typeId) const;

    // Starts loading a ".stb" file as the set data of the set state's context, releasing the
    // context's previous set data, and returns the loader. With no context there is nowhere to
    // keep it: nothing is loaded and null is returned.
    QorResUpdaterLoadSTB* loadSet(const char* fileName);

    // The context whose set fields (set data and flag byte) the engine uses; each scene points
    // it at its own context while it runs. Not owned.
    QorSceneContext* setState = nullptr;
    std::vector<ObjectTypeRecord> rows;
    std::map<uint32_t, const ObjectTypeRecord*> rowsById;
};
