#pragma once
// The base of every loaded asset. A resource is named by the hash of its name, counted by the
// strong pointers of its holders, and known to the resource pool from the end of its construction
// to the start of its destruction, so that a second request for a name finds it and so that a
// device reset reaches it.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorRes : public QorTSharedInstanceAtomic<QorRes> {
public:
    using SPtr = QorTSharedPointer<QorRes>;

    // Named by its text; an empty text makes an unnamed resource, which the pool never maps.
    explicit QorRes(const char* nameText);
    // Named by a hash alone; the name is the hash as eight lower-case hexadecimal digits.
    explicit QorRes(uint32_t nameHash);
    ~QorRes() override;

    QorRes(const QorRes&) = delete;
    QorRes& operator=(const QorRes&) = delete;

    // Graphics resources drop and rebuild their device objects around a device reset.
    virtual void releaseDeviceObjects();
    virtual void restoreDeviceObjects();

    // Changes the name and key while keeping the pool consistent: the resource leaves the pool
    // under its old key and joins it under the new one.
    void rename(const char* nameText);

    const char* getName() const { return name.getCStr(); }

    QorKEMString name;
    uint32_t nameKey = 0;
    uint32_t serial = 0;
    uint8_t ready = 1;

protected:
    // Replaces a resource's loaded-file buffer under the shared-reference lock, so that a reader
    // on another thread never sees a half-replaced pointer.
    static void setData(QorSharedBuffer::SPtr& field, QorSharedBuffer* buffer);

private:
    static uint32_t drawSerial();
};
