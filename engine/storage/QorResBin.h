#pragma once
// The bytes of a file that no other loader claims, and their loader.
#include "engine/storage/QorResUpdater.h"

#include <cstdint>

class QorResBin : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResBin>;
    explicit QorResBin(const char* nameText) : QorRes(nameText) {}
    explicit QorResBin(uint32_t nameHash) : QorRes(nameHash) {}
    ~QorResBin() override;

    void setBytes(QorSharedBuffer* buffer) { setData(data, buffer); }

    QorSharedBuffer::SPtr data;
};

class QorResUpdaterLoadBin : public QorTResFileLoader<QorResBin> {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadBin>;
    // Raw files are read unscrambled and uncompressed from the data root.
    static constexpr DataLocation kLocation = kDataLocationData;

    // Loads a file; attached loaders complete over the next frames.
    QorResUpdaterLoadBin(const char* filePath, bool attach);
    // Bytes already in memory under a hashed name ("%08x"): complete on return.
    QorResUpdaterLoadBin(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer);
    ~QorResUpdaterLoadBin() override;

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
};
