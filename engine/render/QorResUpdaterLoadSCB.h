#pragma once
// The loader of scroll maps (".scb"): reads the file from the data tree, unscrambled with the
// scroll key and inflated, checks it and builds a QorResScroll. A file that fails the checks
// leaves the resource ready without data and the loader failed, as a failed read does; no scroll
// is ever built from such a resource.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResScroll.h"
#include "engine/storage/QorResUpdater.h"

#include <cstdint>

class QorResUpdaterLoadSCB : public QorTResFileLoader<QorResScroll> {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadSCB>;
    static constexpr DataLocation kLocation = kDataLocationPlatformData;
    static constexpr ReaderFlags kFlags = kReaderScrambled | kReaderCompressed;

    // Loads a file; an attached loader completes over the next frames, otherwise the resource
    // is complete on return.
    QorResUpdaterLoadSCB(const char* filePath, bool attach);
    // A file already in memory (unscrambled and inflated), pooled under nameHash: no read,
    // complete on return.
    QorResUpdaterLoadSCB(uint32_t nameHash, const QorSharedBuffer::SPtr& file);
    ~QorResUpdaterLoadSCB() override;

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
};
