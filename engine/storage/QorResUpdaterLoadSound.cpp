/*
 * Loads a sound group from a file or from memory; both ways end in build.
 */
#include "engine/storage/QorResUpdaterLoadSound.h"

#include <string>

QorResUpdaterLoadSound::QorResUpdaterLoadSound(const char* name, bool attach) {
    // The extension is always appended: "boom" reads "boom.bigrp".
    const std::string fileName = std::string(name != nullptr ? name : "") + ".bigrp";
    begin(fileName.c_str(), kLocation, 0, "", attach);
}

QorResUpdaterLoadSound::QorResUpdaterLoadSound(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer) {
    QorSSoundEng::QorResSound* res = new QorSSoundEng::QorResSound(nameHash);
    res->ready = 0;
    beginFromMemory(res, buffer, false);
}

QorResUpdaterLoadSound::~QorResUpdaterLoadSound() = default;

void QorResUpdaterLoadSound::build(const QorSharedBuffer::SPtr& bytes) {
    // Refused bytes set the loader's failed byte, yet coLoad still marks the resource ready
    // afterwards.
    if (!resource->setGroupBuffer(bytes)) failed = 1;
}

void QorResUpdaterLoadSound::readFailed() { resource->failed = 1; }
