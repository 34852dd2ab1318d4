/*
 * Reads the two shooting tables the same way: the whole file is loaded into memory, wholeRecords
 * settles how many records can be decoded, and each is read field by field at fixed offsets. The
 * loadBytes methods replace the former contents, so a missing file, which arrives as no bytes,
 * leaves an empty table. The enemy sets also get an index by id that points into the record
 * vector.
 */
#include "game/shooting/ShootingCommandSetDB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/QorByteView.h"
#include "engine/storage/QorDataPaths.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shooting/cShootingManager.h"

namespace ShootingCommandManager {

namespace {

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

float readFloat(const QorByteView& view, uint64_t at) { return finiteOr0(view.f32or0(at)); }

QorVec3 readPoint(const QorByteView& view, uint64_t at) {
    return QorVec3(readFloat(view, at), readFloat(view, at + 4), readFloat(view, at + 8));
}

// The records the file really holds: never more than its count, never past its end.
uint64_t wholeRecords(const QorByteView& view, uint32_t recordSize) {
    int32_t count = 0;
    // This return also takes a file too short to hold the count, so the subtraction below cannot
    // wrap around.
    if (!view.i32(0, count) || count <= 0) return 0;
    // The division drops a partial last record: 130 bytes of 56-byte records hold (130 - 4) / 56 =
    // 2, so a count of 5 becomes 2.
    const uint64_t held = (view.size() - 4) / recordSize;
    return std::min<uint64_t>(static_cast<uint64_t>(count), held);
}

} // namespace

std::vector<uint8_t> readShootingDataFile(const char* logicalName) {
    std::vector<uint8_t> bytes;
    QorFileStream stream = openDataFile(logicalName, kDataLocationData, kDataFileModeRead);
    if (!stream) return bytes;
    uint8_t chunk[4096];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, stream.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means the end or an error, and what was read so far is kept. A file of
        // exactly 4096 bytes takes a second read that returns 0.
        if (got < sizeof chunk) break;
    }
    return bytes;
}

cEnemySetDB::~cEnemySetDB() = default;

void cEnemySetDB::clear() {
    count = 0;
    // The index holds pointers into `records`, so the two must be emptied together.
    byId.clear();
    records.clear();
}

void cEnemySetDB::load() { loadBytes(readShootingDataFile(kEnemySetFile)); }

void cEnemySetDB::loadBytes(std::span<const uint8_t> bytes) {
    clear();
    const QorByteView view(bytes);
    const uint64_t n = wholeRecords(view, kEnemySetRecordSize);
    records.reserve(n);
    for (uint64_t k = 0; k < n; ++k) {
        // The 4 skips the count: record 2 starts at 4 + 2 * 56 = 116.
        const uint64_t at = 4 + k * kEnemySetRecordSize;
        EnemySetRecord r;
        view.i32(at, r.id);
        view.i32(at + 4, r.type);
        r.word = view.u32or0(at + 8);
        r.entry = readPoint(view, at + 12);
        r.exit = readPoint(view, at + 24);
        r.speed = readFloat(view, at + 36);
        r.firstShot = readFloat(view, at + 40);
        r.shotSpeed = readFloat(view, at + 44);
        view.i32(at + 48, r.itemKind);
        r.delay = readFloat(view, at + 52);
        records.push_back(r);
    }
    // The index is built after the last push_back, since a vector that grows moves its elements
    // and would leave earlier pointers dangling.
    count = static_cast<int32_t>(records.size());
    // A later record of the same id wins.
    for (const EnemySetRecord& r : records) byId[r.id] = &r;
}

// The result points into `records` and is valid only until the next clear or load.
const EnemySetRecord* cEnemySetDB::find(int32_t id) const {
    auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
}

cCommandSetDB::~cCommandSetDB() = default;

void cCommandSetDB::clear() {
    count = 0;
    records.clear();
}

void cCommandSetDB::load() {
    // The stage index is read at the time of the call, so it must be set before the script is
    // loaded.
    const ShootingStageInfo* stage = getShootingStageInfo(cWorkLinks::shooting().shootingPlayInfo().stageIndex);
    loadBytes(readShootingDataFile(stage != nullptr ? stage->commandSetFile : "shootingCommandSet00.scsdb"));
}

void cCommandSetDB::loadBytes(std::span<const uint8_t> bytes) {
    clear();
    const QorByteView view(bytes);
    const uint64_t n = wholeRecords(view, kCommandRecordSize);
    records.reserve(n);
    for (uint64_t k = 0; k < n; ++k) {
        const uint64_t at = 4 + k * kCommandRecordSize;
        CommandRecord r;
        r.unused = view.u32or0(at);
        r.time = readFloat(view, at + 4);
        view.i32(at + 8, r.kind);
        r.a = view.f32or0(at + 12);
        r.b = readFloat(view, at + 16);
        r.c = readFloat(view, at + 20);
        r.d = readPoint(view, at + 24);
        r.e = readPoint(view, at + 36);
        records.push_back(r);
    }
    count = static_cast<int32_t>(records.size());
}

} // namespace ShootingCommandManager
