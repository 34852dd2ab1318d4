/*
 * Keeps its own copy of the type rows with an index of pointers into it, and hands each set data
 * loader to the scene context, which keeps it from then on.
 */
#include "engine/render/QorSSetEng.h"

#include "engine/core/QorSceneContext.h"
#include "engine/render/QorResUpdaterLoadSTB.h"

QorSSetEng::QorSSetEng() = default;

QorSSetEng::~QorSSetEng() {
    rowsById.clear();
    rows.clear();
}

void QorSSetEng::initTypeTable(const ObjectTypeRecord* table, std::size_t rowCount) {
    rowsById.clear();
    rows.assign(table, table != nullptr ? table + rowCount : table);
    // Indexed only after the copy is complete, since the pointers would dangle if the vector grew
    // again.
    for (const ObjectTypeRecord& row : rows) rowsById[row.typeId] = &row;
}

const ObjectTypeRecord* QorSSetEng::findType(uint32_t typeId) const {
    auto found = rowsById.find(typeId);
    return found != rowsById.end() ? found->second : nullptr;
}

QorResUpdaterLoadSTB* QorSSetEng::loadSet(const char* fileName) {
    if (setState == nullptr || fileName == nullptr) return nullptr;
    QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB(fileName));
    setState->setDataOwner = new QorResUpdaterLoadSTB::QorSetOwner(loader);
    return loader.get();
}
