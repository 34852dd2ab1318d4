/*
 * Builds and checks save images: a header with magic, version, block size and two checksums, then
 * a block enciphered twice. Building fills the block of a zeroed image and seals it; checking
 * tests the header, then takes the two layers off in reverse. Both directions share the checksum
 * and the keys, so a change on one side must be matched on the other.
 */
#include "game/app/SaveImage.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/storage/QorStreamCipher.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/SlotQueries.h"
#include "qor_build_settings.h"

#include <cstring>

namespace SaveImage {
namespace {

constexpr char kSystemMagic[4] = {'S', 'Y', 'S', ' '};
constexpr char kGameMagic[4] = {'G', 'A', 'M', 'E'};

void putU32(uint8_t* at, uint32_t value) {
    // Lowest byte first on every machine: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void putU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// The header and the twice-scrambled block around a block already written in the clear.
void seal(Image& image, const char (&magic)[4], uint32_t version, uint32_t size, std::size_t covered) {
    uint8_t* block = image.data() + kHeaderSize;
    // The clear checksum has to be taken before the first pass and the scrambled one after the
    // second, because the passes rewrite the block in place.
    const uint16_t clear = calcSaveChecksum({block, covered});
    encipherSaveBlock(qor_build::kKeySaveFirst, block);
    encipherSaveBlock(qor_build::kKeySaveSecond, block);
    const uint16_t scrambled = calcSaveChecksum({block, covered});
    std::memcpy(image.data(), magic, 4);
    putU32(image.data() + 4, version);
    putU32(image.data() + 8, size);
    putU16(image.data() + 12, clear);
    putU16(image.data() + 14, scrambled);
}

} // namespace

uint16_t calcSaveChecksum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    for (uint8_t b : bytes) {
        sum += b;
        // A carry out of bit 15 is ORed into bit 0: 0xffff plus 1 is 0x10000, which becomes 1. An
        // empty span gives 0.
        sum = (sum | (sum >> 16)) & 0xffffu;
    }
    return static_cast<uint16_t>(sum);
}

Image buildSystemImage(const SystemData::cSystemData& data) {
    Image image{};
    data.writeSystemRecord({image.data() + kHeaderSize, kBlockSize});
    seal(image, kSystemMagic, kSystemVersion, kSystemSize, kSystemCovered);
    return image;
}

Image buildGameImage(const GameData::cGameData& entry) {
    Image image{};
    uint8_t* block = image.data() + kHeaderSize;
    entry.writeSaveRecord({block, kBlockSize});
    // Must come before seal: a byte stored in the clear afterwards would be garbled by the
    // deciphering in checkImage.
    block[kBossDifficultyOffset] = static_cast<uint8_t>(entry.params().bossDifficulty);
    seal(image, kGameMagic, kGameVersion, getGameSaveBlockSize(kGameVersion), getGameSaveChecksumLength(kGameVersion));
    return image;
}

Checked checkImage(Kind kind, std::span<const uint8_t> file) {
    Checked result;
    // A longer file is accepted and its tail ignored.
    if (file.size() < kImageSize) return result;
    const uint8_t* header = file.data();
    const bool system = kind == Kind::kSystem;
    if (std::memcmp(header, system ? kSystemMagic : kGameMagic, 4) != 0) {
        result.status = kWrongMagic;
        return result;
    }
    const uint32_t version = qorLoadU32(header + 4);
    const uint32_t size = qorLoadU32(header + 8);
    std::size_t covered = 0;
    if (system) {
        if (version > kSystemVersion) {
            result.status = kNewerVersion;
            return result;
        }
        if (size != kSystemSize) {
            result.status = kWrongSize;
            return result;
        }
        // An older system version covers 0 bytes, so it passes only if both stored checksums are
        // 0.
        covered = version == kSystemVersion ? kSystemCovered : 0;
    } else {
        if (version > kGameVersion) {
            result.status = kNewerVersion;
            return result;
        }
        const uint32_t expected = getGameSaveBlockSize(version);
        // A size of 0 marks a version with no known layout.
        if (expected == 0) {
            result.status = kUnknownGameVersion;
            return result;
        }
        if (size != expected) {
            result.status = kWrongSize;
            return result;
        }
        covered = getGameSaveChecksumLength(version);
    }
    // Deciphering works on this copy and leaves the caller's file as it was. After a mismatch the
    // block still holds bytes, so only kDone makes it usable.
    std::memcpy(result.block.data(), file.data() + kHeaderSize, kBlockSize);
    if (calcSaveChecksum({result.block.data(), covered}) != qorLoadU16(header + 14)) {
        result.status = kChecksumMismatch;
        return result;
    }
    // The key applied last comes off first.
    decipherBuffer(qor_build::kKeySaveSecond, result.block.data(), kBlockSize);
    decipherBuffer(qor_build::kKeySaveFirst, result.block.data(), kBlockSize);
    if (calcSaveChecksum({result.block.data(), covered}) != qorLoadU16(header + 12)) {
        result.status = kChecksumMismatch;
        return result;
    }
    result.status = kDone;
    result.version = version;
    return result;
}

} // namespace SaveImage
