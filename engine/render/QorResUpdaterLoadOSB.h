#pragma once
// The loader of sprite sequences (".osb"): reads the file from the data tree, unscrambled with
// the sequence key and inflated, checks the whole block and builds a QorResObjSeq from it. A
// block that fails the checks leaves the resource ready and empty and the loader failed, as a
// failed read does.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResObjSeq.h"
#include "engine/storage/QorResUpdater.h"

#include <cstdint>

class QorResUpdaterLoadOSB : public QorTResFileLoader<QorResObjSeq> {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadOSB>;
    static constexpr DataLocation kLocation = kDataLocationPlatformData;
    static constexpr ReaderFlags kFlags = kReaderScrambled | kReaderCompressed;

    // Loads a file; an attached loader completes over the next frames, otherwise the resource
    // is complete on return.
    QorResUpdaterLoadOSB(const char* filePath, bool attach);
    // A block already in memory (unscrambled and inflated): no read, complete on return.
    QorResUpdaterLoadOSB(const char* nameText, const QorSharedBuffer::SPtr& block);
    ~QorResUpdaterLoadOSB() override;

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
};
