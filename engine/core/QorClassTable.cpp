/*
 * Calls each row's accessors in table order, descriptor first, purely for their registering
 * effect.
 */
#include "engine/core/QorClassTable.h"

void qorRegisterClasses(QorClassTable table) {
    for (const QorClassRow& row : table) {
        if (row.descriptor != nullptr) row.descriptor();
        if (row.record != nullptr) row.record();
        if (row.pointerRecord != nullptr) row.pointerRecord();
    }
}
