/*
 * Loads a file as plain bytes; building only hands the buffer over to the resource.
 */
#include "engine/storage/QorResBin.h"

QorResBin::~QorResBin() { data.reset(); }

QorResUpdaterLoadBin::QorResUpdaterLoadBin(const char* filePath, bool attach) {
    begin(filePath, kLocation, 0, "", attach);
}

QorResUpdaterLoadBin::QorResUpdaterLoadBin(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer) {
    QorResBin* res = new QorResBin(nameHash);
    // Stays not ready until coLoad has built it, which with attach false happens before
    // beginFromMemory returns.
    res->ready = 0;
    beginFromMemory(res, buffer, false);
}

QorResUpdaterLoadBin::~QorResUpdaterLoadBin() = default;

void QorResUpdaterLoadBin::build(const QorSharedBuffer::SPtr& bytes) { resource->setBytes(bytes.get()); }
