/*
 * Builds sprite sequences from a file or from a block in memory, both constructors handing over to
 * the base loader. The build override receives the bytes and passes them to the resource only
 * after parse accepts them.
 */
#include "engine/render/QorResUpdaterLoadOSB.h"

#include "qor_build_settings.h"

#include <span>

QorResUpdaterLoadOSB::QorResUpdaterLoadOSB(const char* filePath, bool attach) {
    begin(filePath, kLocation, kFlags, qor_build::kKeySpriteSequence, attach);
}

QorResUpdaterLoadOSB::QorResUpdaterLoadOSB(const char* nameText, const QorSharedBuffer::SPtr& block) {
    QorResObjSeq* res = new QorResObjSeq(nameText != nullptr ? nameText : "");
    // Marked not ready before loading starts, as the resource is still empty.
    res->ready = 0;
    beginFromMemory(res, block, false);
}

QorResUpdaterLoadOSB::~QorResUpdaterLoadOSB() = default;

void QorResUpdaterLoadOSB::build(const QorSharedBuffer::SPtr& bytes) {
    if (!bytes) {
        failed = 1;
        return;
    }
    const std::span<const uint8_t> block(bytes->data, bytes->size);
    std::optional<QorResObjSeq::Contents> contents = QorResObjSeq::parse(block);
    if (!contents) {
        failed = 1;
        return;
    }
    resource->build(block, *contents);
}
