#include "game/app/cResUpdaterLoadTTB.h"

cResUpdaterLoadTTB::cResUpdaterLoadTTB(const char* filePath, bool attach) {
    // The storage engine neither unscrambles nor inflates: the loader does both, so that it
    // alone decides whether the stored size word can be believed.
    begin(filePath, kLocation, 0, "", attach);
}

cResUpdaterLoadTTB::~cResUpdaterLoadTTB() = default;

void cResUpdaterLoadTTB::build(const QorSharedBuffer::SPtr& bytes) {
    QorSharedBuffer::SPtr table = cResStringTable::unpack(bytes->data, bytes->size);
    if (!table) failed = 1;
    resource->setTable(table.get());
}
