/*
 * Loads scroll maps from a file or from bytes in memory through the base loader's begin and
 * beginFromMemory. In build, parse decides first; on missing or refused bytes the loader is marked
 * failed and the resource's build is not called.
 */
#include "engine/render/QorResUpdaterLoadSCB.h"

#include "qor_build_settings.h"

#include <span>

QorResUpdaterLoadSCB::QorResUpdaterLoadSCB(const char* filePath, bool attach) {
    begin(filePath, kLocation, kFlags, qor_build::kKeyScrollMap, attach);
}

QorResUpdaterLoadSCB::QorResUpdaterLoadSCB(uint32_t nameHash, const QorSharedBuffer::SPtr& file) {
    QorResScroll* res = new QorResScroll(nameHash);
    res->ready = 0;
    beginFromMemory(res, file, false);
}

QorResUpdaterLoadSCB::~QorResUpdaterLoadSCB() = default;

void QorResUpdaterLoadSCB::build(const QorSharedBuffer::SPtr& bytes) {
    if (!bytes) {
        failed = 1;
        return;
    }
    const std::span<const uint8_t> file(bytes->data, bytes->size);
    std::optional<QorResScroll::Contents> contents = QorResScroll::parse(file);
    if (!contents) {
        failed = 1;
        return;
    }
    resource->build(file, *contents);
}
