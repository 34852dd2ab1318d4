// Feeds bytes to both shooting tables, then walks what they hold the way the script runner does:
// every command's set id is looked up and its chain followed until an id is missing.
#include "game/shooting/ShootingCommandSetDB.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingCommandManager.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    ShootingCommandManager::cEnemySetDB sets;
    sets.loadBytes(bytes);
    ShootingCommandManager::cCommandSetDB commands;
    commands.loadBytes(bytes);
    for (const ShootingCommandManager::CommandRecord& command : commands.records) {
        int32_t id = 0;
        if (!shootingCommandSetId(command, id)) continue;
        // A chain is never longer than the table.
        for (int32_t steps = 0; steps <= sets.count; ++steps) {
            const ShootingCommandManager::EnemySetRecord* record = sets.find(id);
            if (record == nullptr) break;
            (void)makeShootingEnemyParam(*record, &command);
            if (record->id == INT_MAX) break;
            id = record->id + 1;
        }
    }
    return 0;
}
