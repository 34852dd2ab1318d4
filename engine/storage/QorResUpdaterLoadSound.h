#pragma once
// The loader of a sound group: "NAME.bigrp" from the data root, neither scrambled nor
// compressed. A group already in the pool is only shared.
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorSSoundEngResSound.h"

#include <cstdint>

class QorResUpdaterLoadSound : public QorTResFileLoader<QorSSoundEng::QorResSound> {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadSound>;
    static constexpr DataLocation kLocation = kDataLocationData;

    // Loads the group NAME.bigrp; attached loaders complete over the next frames.
    QorResUpdaterLoadSound(const char* name, bool attach);
    // A group already in memory under a hashed name ("%08x"): complete on return.
    QorResUpdaterLoadSound(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer);
    ~QorResUpdaterLoadSound() override;

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
    // A group whose file is missing or unreadable is failed as well as its loader.
    void readFailed() override;
};
