#pragma once
// The shooting mode's fifteen tuning sheets (286 entries), registered once by the game's start-up
// with their built-in defaults. Readers name a sheet by its slot in the title table, whose hashes
// are fixed before any game code runs, and an entry by the hash of its exact name.
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/QorHashName.h"

struct ShootingSheetTitle {
    const char* text;
    uint32_t hash;
};

// Slots of the title table, in registration order.
enum ShootingSheet : uint32_t {
    kShootingSheetWhole = 0,
    kShootingSheetPlayerPower,
    kShootingSheetEnemyLife,
    kShootingSheetPlayer1,
    kShootingSheetPlayer2,
    kShootingSheetPlayer3,
    kShootingSheetPlayer4,
    kShootingSheetEnemy01To09,
    kShootingSheetEnemy10To12,
    kShootingSheetEnemy13To14,
    kShootingSheetEnemy15To17,
    kShootingSheetEnemy18To20,
    kShootingSheetEnemy21To22,
    kShootingSheetEnemy24Page1,
    kShootingSheetEnemy24Page2,
    kShootingSheetCount,
};

const std::array<ShootingSheetTitle, kShootingSheetCount>& shootingSheetTitles();
inline uint32_t shootingSheetHash(ShootingSheet sheet) { return shootingSheetTitles()[sheet].hash; }

// One built-in entry: its type word (cParamEntry's), exact name and default.
struct cShootingSheetRow {
    int32_t type;
    const char* name;
    float floatValue;
    uint32_t word;        // integer and unsigned entries
    int8_t bytes[4];      // the lives entry
};

// The built-in rows of one sheet.
std::span<const cShootingSheetRow> shootingSheetRows(ShootingSheet sheet);

// Registers the fifteen sheets in order, each entry in row order.
void registerShootingParamSheets();

// The lives entry of the first sheet, by its exact name.
inline constexpr uint32_t kShootingLivesEntry = hashNameConst("残機数[通常/ベテラン/レジェンダリー/増加量補正値]");

// Reads of the mode's sheets: 0 for a missing entry.
float readShootingFloat(ShootingSheet sheet, const char* entryName);
uint32_t readShootingWord(ShootingSheet sheet, const char* entryName);
