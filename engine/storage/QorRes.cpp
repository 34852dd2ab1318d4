/*
 * Gives a resource its name, key and serial and keeps its pool entry in step with them, from
 * construction through renaming to destruction.
 */
#include "engine/storage/QorRes.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSResPool.h"

#include <cstdio>
#include <mutex>

QorRes::QorRes(const char* nameText)
    : name(nameText != nullptr ? nameText : ""),
      nameKey(name.getByteLength() == 0 ? 0 : hashName(name.getCStr())),
      serial(drawSerial()) {
    if (QorSResPool* pool = QorSResPool::instance()) pool->addResource(this);
}

QorRes::QorRes(uint32_t nameHash) : nameKey(nameHash), serial(drawSerial()) {
    char text[9];
    // Eight digits and the closing zero fill the nine bytes: 0x1a2b becomes "00001a2b". The key
    // stays the given hash and is not the hash of this text.
    std::snprintf(text, sizeof(text), "%08x", nameHash);
    name.setText(text);
    if (QorSResPool* pool = QorSResPool::instance()) pool->addResource(this);
}

QorRes::~QorRes() {
    // After the pool's teardown a dying resource has nobody to tell.
    if (QorSResPool* pool = QorSResPool::instance()) pool->removeResource(this);
}

void QorRes::releaseDeviceObjects() {}

void QorRes::restoreDeviceObjects() {}

void QorRes::rename(const char* nameText) {
    QorSResPool* pool = QorSResPool::instance();
    // Removal must come before the key changes, since the pool knows the resource by its old key.
    if (pool != nullptr) pool->removeResource(this);
    name.setText(nameText != nullptr ? nameText : "");
    nameKey = name.getByteLength() == 0 ? 0 : hashName(name.getCStr());
    if (pool != nullptr) pool->addResource(this);
}

void QorRes::setData(QorSharedBuffer::SPtr& field, QorSharedBuffer* buffer) {
    QorScopedLock lock(sharedReferenceLock());
    field = buffer;
}

uint32_t QorRes::drawSerial() {
    // Created on first use, so resources made during static initialisation find it.
    static std::mutex serialLock;
    static uint32_t lastSerial = 0;
    std::lock_guard<std::mutex> guard(serialLock);
    // Incremented before it is returned, so the first resource gets serial 1.
    return ++lastSerial;
}
