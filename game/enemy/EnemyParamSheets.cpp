/*
 * Walks the enemy catalogue by index and calls the sheet registration of each entry that has one.
 */
#include "game/enemy/EnemyParamSheets.h"

#include "game/enemy/EnemyCatalogue.h"

void registerEnemyParamSheets() {
    for (uint32_t index = 0; index < kEnemyCatalogueSize; ++index) {
        const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(static_cast<int32_t>(index));
        if (entry->registerSheet != nullptr) entry->registerSheet();
    }
}
