/*
 * Fills the parameter registry with built-in defaults for physics, extra lives and the hazards of
 * 14 maps, and reads them back by name hash. A getter finds its entry only if it hashes the same
 * text the registration did, so a name changed on one side has to change on the other. Getters
 * keep name hashes in function statics but fetch the value anew, so a sheet registered again shows
 * at the next read.
 */
#include "game/framework/sheets/CommonParamSheets.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {

constexpr uint32_t kMapCount = 14;
constexpr uint32_t kHazardKinds = 4;

const char* const kPhysics = "Physics";
const char* const kLifeUpTable = "LifeUpTable";

// The position is the gravity type, and physicsEntries pairs the same position with its default:
// type 1 is the second name and reads -0.217687.
const char* const kGravityNames[] = {
    "重力 [通常]", "重力 [ハイジャンプ]", "重力 [PL落下]", "重力 [低重力]", "重力 [低重力:ハイジャンプ]", "重力 [低重力:PL落下]",
};
const char* const kFrictionNames[] = {"摩擦 [通常]", "摩擦 [氷上]", "摩擦 [氷上:匍匐]"};
const char* const kSinkSpeed = "沈み込み速さ";
const char* const kSinkWalkDeceleration = "沈み込み歩き減速";
// By difficulty word: the hardest difficulty is 0.
const char* const kOneUpNames[] = {"1UPスコア[レジェンドハンター]", "1UPスコア[ベテラン]", "1UPスコア[カジュアル]"};

const char* const kConveyorFormat = "コンベア移動量[%01d]";
const char* const kSpikeDamageFormat = "とげダメージ値[%01d]";
const char* const kSpikeFlagsFormat = "とげフラグ[%01d]";

uint32_t physicsHash() {
    static const uint32_t hash = hashName(kPhysics);
    return hash;
}

uint32_t lifeUpHash() {
    static const uint32_t hash = hashName(kLifeUpTable);
    return hash;
}

// Name hashes of a fixed list of names, computed once.
template <size_t N>
std::array<uint32_t, N> hashesOf(const char* const (&names)[N]) {
    std::array<uint32_t, N> out{};
    for (size_t k = 0; k < N; ++k) out[k] = hashName(names[k]);
    return out;
}

cParamEntry floatEntry(const char* name, float value) {
    cParamEntry entry;
    cParamEntry::initFloat(entry, name, value);
    return entry;
}

// Returns an owned string because the text buffer dies with this call. Callers use c_str() within
// the same expression, while the temporary still lives.
std::string formatted(const char* format, uint32_t number) {
    QorKEMString text;
    text.format(format, static_cast<int>(number));
    return text.getCStr();
}

// The map sheets' title and entry hashes, formatted and hashed once.
uint32_t mapTitleHash(uint32_t map) {
    // The lambda runs on the first call only; map 3 then reads the hash of "Map03". There is no
    // bounds check here: the getters call inMapRange first, and map 14 would read past the array.
    static const auto hashes = [] {
        std::array<uint32_t, kMapCount> out{};
        for (uint32_t k = 0; k < kMapCount; ++k) out[k] = hashName(formatted("Map%02d", k).c_str());
        return out;
    }();
    return hashes[map];
}

// Hashes of one hazard format for the four kinds. Each hazard getter holds its own static
// instance, so formatting and hashing happen once per format.
struct HazardNames {
    std::array<uint32_t, kHazardKinds> hashes{};
    explicit HazardNames(const char* format) {
        for (uint32_t k = 0; k < kHazardKinds; ++k) hashes[k] = hashName(formatted(format, k).c_str());
    }
};

std::vector<cParamEntry> physicsEntries() {
    // Both arrays run parallel to the name lists above; a new type needs a name, a value and a
    // higher literal loop bound together.
    const float gravities[] = {-0.2f, -0.217687f, -0.331852f, -0.1f, -0.11f, -0.15f};
    const float frictions[] = {1.0f, 0.05f, 0.05f};
    std::vector<cParamEntry> entries;
    for (size_t k = 0; k < 6; ++k) entries.push_back(floatEntry(kGravityNames[k], gravities[k]));
    for (size_t k = 0; k < 3; ++k) entries.push_back(floatEntry(kFrictionNames[k], frictions[k]));
    entries.push_back(floatEntry(kSinkSpeed, 0.05f));
    entries.push_back(floatEntry("沈み込み速さ最大", 0.15f));
    entries.push_back(floatEntry("沈み込み速さ加速度", 0.0016f));
    entries.push_back(floatEntry(kSinkWalkDeceleration, 0.6f));
    return entries;
}

std::vector<cParamEntry> lifeUpEntries() {
    std::vector<cParamEntry> entries;
    entries.push_back(floatEntry(kOneUpNames[2], 0.0f));
    entries.push_back(floatEntry(kOneUpNames[1], 20000.0f));
    entries.push_back(floatEntry(kOneUpNames[0], 50000.0f));
    // Indexed by lives left: 0 lives doubles a gain, 3 leaves it as it is, 5 cuts it to a fifth.
    const float factors[] = {2.0f, 1.5f, 1.25f, 1.0f, 0.5f, 0.2f};
    for (uint32_t n = 0; n < 6; ++n) entries.push_back(floatEntry(formatted("残機[%d]", n).c_str(), factors[n]));
    return entries;
}

std::vector<cParamEntry> mapEntries(uint32_t map) {
    // Defaults for a map without a branch below; each branch overwrites only what differs. Map 2
    // keeps kinds 0 and 1 at 1.0 and -1.0 and slows kinds 2 and 3 to 0.65 and -0.65.
    float conveyor[kHazardKinds] = {1.0f, -1.0f, 1.5f, -1.5f};
    float damage[kHazardKinds] = {1000.0f, 5.0f, 5.0f, 5.0f};
    uint32_t flags[kHazardKinds] = {8, 3, 4, 3};
    if (map == 0) {
        flags[0] = 1;
        flags[1] = flags[2] = flags[3] = 0;
    } else if (map == 2) {
        conveyor[2] = 0.65f;
        conveyor[3] = -0.65f;
    } else if (map == 3) {
        conveyor[0] = -0.4f;
        conveyor[1] = 0.4f;
    } else if (map == 4) {
        damage[1] = 4.0f;
    }
    std::vector<cParamEntry> entries;
    for (uint32_t k = 0; k < kHazardKinds; ++k) entries.push_back(floatEntry(formatted(kConveyorFormat, k).c_str(), conveyor[k]));
    for (uint32_t k = 0; k < kHazardKinds; ++k) entries.push_back(floatEntry(formatted(kSpikeDamageFormat, k).c_str(), damage[k]));
    for (uint32_t k = 0; k < kHazardKinds; ++k) {
        cParamEntry entry;
        cParamEntry::initFlags(entry, formatted(kSpikeFlagsFormat, k).c_str(), flags[k]);
        entries.push_back(entry);
    }
    return entries;
}

bool inMapRange(uint32_t map, uint32_t kind) { return map < kMapCount && kind < kHazardKinds; }

} // namespace

void registerCommonParamSheets() {
    registerParamSheet(physicsEntries(), kPhysics);
    registerParamSheet(lifeUpEntries(), kLifeUpTable);
    for (uint32_t map = 0; map < kMapCount; ++map) registerParamSheet(mapEntries(map), formatted("Map%02d", map).c_str());
}

float getGravityValue(uint32_t gravityType) {
    // Answered before the registry is read, so a bad type leaves no miss behind.
    if (gravityType >= std::size(kGravityNames)) return 0.0f;
    static const auto names = hashesOf(kGravityNames);
    return getParamValue(physicsHash(), names[gravityType]);
}

float getFrictionValue(uint32_t frictionType) {
    if (frictionType >= std::size(kFrictionNames)) return 0.0f;
    static const auto names = hashesOf(kFrictionNames);
    return getParamValue(physicsHash(), names[frictionType]);
}

float getSinkSpeed() {
    static const uint32_t name = hashName(kSinkSpeed);
    return getParamValue(physicsHash(), name);
}

float getSinkWalkDeceleration() {
    static const uint32_t name = hashName(kSinkWalkDeceleration);
    return getParamValue(physicsHash(), name);
}

float getConveyorSpeed(uint32_t map, uint32_t kind) {
    if (!inMapRange(map, kind)) return 0.0f;
    static const HazardNames names(kConveyorFormat);
    return getParamValue(mapTitleHash(map), names.hashes[kind]);
}

float getSpikeDamage(uint32_t map, uint32_t kind) {
    if (!inMapRange(map, kind)) return 0.0f;
    static const HazardNames names(kSpikeDamageFormat);
    return getParamValue(mapTitleHash(map), names.hashes[kind]);
}

uint32_t getSpikeFlags(uint32_t map, uint32_t kind) {
    if (!inMapRange(map, kind)) return 0;
    static const HazardNames names(kSpikeFlagsFormat);
    return getParamValueInt(mapTitleHash(map), names.hashes[kind]);
}

uint32_t getOneUpScore(uint32_t difficulty) {
    // Word 2 also gives 0 with the default sheet, so a 0 does not tell a bad difficulty from the
    // casual one.
    if (difficulty >= std::size(kOneUpNames)) return 0;
    static const auto names = hashesOf(kOneUpNames);
    const float score = getParamValue(lifeUpHash(), names[difficulty]);
    // Truncated; a value no 32-bit score can hold (negative, too large, not a number) gives 0.
    if (!(score >= 0.0f && score < 4294967296.0f)) return 0;
    // Converting a float outside the target's range is undefined in C++, hence the check first;
    // 4294967296 is 2^32. Written as a negated range, it also catches not-a-number, for which the
    // comparisons are false.
    return static_cast<uint32_t>(score);
}

float getLivesScoreFactor(uint32_t lives) {
    // The format string must stay the same as in lifeUpEntries, or the lookups miss and the factor
    // reads 0.
    static const auto names = [] {
        std::array<uint32_t, 6> out{};
        for (uint32_t n = 0; n < 6; ++n) out[n] = hashName(formatted("残機[%d]", n).c_str());
        return out;
    }();
    // With the defaults, 3 lives read entry 3, which is 1.0, and 7 lives read entry 5, which is
    // 0.2.
    return getParamValue(lifeUpHash(), names[lives < 5 ? lives : 5]);
}

void makeShootingLivesEntry(cParamEntry& entry, std::vector<uint8_t> bytes) {
    cParamEntry::initBytes(entry, "残機数[通常/ベテラン/レジェンダリー/増加量補正値]", std::move(bytes));
    // Set after initBytes so that this type is the one the entry ends with. The entry is not
    // registered here; it stays with the caller.
    entry.type = cParamEntry::kTypeByteArray;
}
