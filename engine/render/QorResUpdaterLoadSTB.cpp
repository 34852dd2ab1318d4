/*
 * Builds the contents of a placed-object set from file bytes and hands out set layers over them.
 * Both constructors pass their source to the base loader, and build then either fills the resource
 * or raises failed.
 */
#include "engine/render/QorResUpdaterLoadSTB.h"

#include "engine/render/QorSetLayer.h"

#include "qor_build_settings.h"

#include <span>

QorResUpdaterLoadSTB::QorResUpdaterLoadSTB(const char* filePath) {
    begin(filePath, kLocation, kFlags, qor_build::kKeyObjectSet, true);
}

QorResUpdaterLoadSTB::QorResUpdaterLoadSTB(uint32_t nameHash, const QorSharedBuffer::SPtr& file) {
    QorResSetData* res = new QorResSetData(nameHash);
    // Cleared before the bytes are handed over, since createSetLayer takes a nonzero ready as
    // leave to use the data.
    res->ready = 0;
    beginFromMemory(res, file, false);
}

QorResUpdaterLoadSTB::~QorResUpdaterLoadSTB() = default;

void QorResUpdaterLoadSTB::build(const QorSharedBuffer::SPtr& bytes) {
    if (!bytes) {
        failed = 1;
        return;
    }
    // Parsing comes before the resource is touched, so rejected bytes leave none of their contents
    // in it.
    std::optional<QorResSetData::Contents> contents =
        QorResSetData::parse(std::span<const uint8_t>(bytes->data, bytes->size));
    if (!contents) {
        failed = 1;
        return;
    }
    resource->build(bytes, *contents);
}

QorTask::SPtr QorResUpdaterLoadSTB::QorSetOwner::createSetLayer(const char* name, float viewWidth, float viewHeight,
                                                                float spawnMargin, float releaseMargin,
                                                                QorObjParams* cameraParams) {
    if (!loader || !loader->resource || loader->resource->ready == 0) return QorTask::SPtr();
    return QorSetLayer::create(loader->resource, viewWidth, viewHeight, name, spawnMargin, releaseMargin,
                               cameraParams);
}
