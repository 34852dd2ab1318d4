#pragma once
// The shooting stage's two data files: the enemy-set database (formations as chains of
// consecutive ids, one file for all stages) and the command script of a stage row. Both are plain
// little-endian files of the data root: a signed record count, then the records.
//
// A file is never trusted: the count is cut to the whole records the file holds (no record is
// made up), and a float that is not finite reads 0, so that no time, speed, point or wait from a
// file can stall or run away. Only a command's parameter A keeps its bits, since an enemy-set
// command must tell a bad id from id 0 (it skips the command).
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/core/QorVec3.h"

namespace ShootingCommandManager {

constexpr const char* kEnemySetFile = "shootingEnemySetDB.sesdb";
constexpr uint32_t kEnemySetRecordSize = 56;
constexpr uint32_t kCommandRecordSize = 48;

struct EnemySetRecord {
    int32_t id = 0;
    int32_t type = 0;
    uint32_t word = 0;
    QorVec3 entry;
    QorVec3 exit;
    float speed = 0.0f;
    float firstShot = 0.0f;
    float shotSpeed = 0.0f;
    int32_t itemKind = 0;
    float delay = 0.0f;
};

struct CommandRecord {
    uint32_t unused = 0;
    float time = 0.0f;
    int32_t kind = 0;
    float a = 0.0f;  // as stored, possibly not finite
    float b = 0.0f;
    float c = 0.0f;
    QorVec3 d;
    QorVec3 e;
};

class cEnemySetDB {
public:
    virtual ~cEnemySetDB();
    // Reads "shootingEnemySetDB.sesdb" from the data root; a missing file leaves it empty.
    void load();
    void loadBytes(std::span<const uint8_t> bytes);
    void clear();
    // The record of that id (the last of the file with it), or null.
    const EnemySetRecord* find(int32_t id) const;

    int32_t count = 0;
    std::vector<EnemySetRecord> records;
    std::map<int32_t, const EnemySetRecord*> byId;
};

class cCommandSetDB {
public:
    virtual ~cCommandSetDB();
    // Reads the command script of the current stage row (row 0's without such a row).
    void load();
    void loadBytes(std::span<const uint8_t> bytes);
    void clear();

    int32_t count = 0;
    std::vector<CommandRecord> records;
};

// The whole bytes of a data-root file by logical name; empty when it cannot be read.
std::vector<uint8_t> readShootingDataFile(const char* logicalName);

} // namespace ShootingCommandManager
