#pragma once
// The loader of ".ttb" text tables: reads the file from the data root as it lies (scrambled, a
// size word and a zlib stream), unscrambles and inflates it itself, and gives the table to its
// cResStringTable. A table already pooled under the file name is only shared. A missing file, or
// one that does not inflate whole to a table, leaves the table ready and empty.
#include "engine/storage/QorResUpdater.h"
#include "game/app/cResStringTable.h"

class cResUpdaterLoadTTB : public QorTResFileLoader<cResStringTable> {
public:
    using SPtr = QorTSharedPointer<cResUpdaterLoadTTB>;
    static constexpr DataLocation kLocation = kDataLocationData;

    // The loader of the file at path (its name is the part after the last "/" or ":"). Attached,
    // it completes over the next frames; otherwise the table is loaded when this returns.
    cResUpdaterLoadTTB(const char* filePath, bool attach);
    ~cResUpdaterLoadTTB() override;

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
};
