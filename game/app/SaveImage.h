#pragma once
// The 4096-byte save image around the system record and the game record: a 16-byte header (magic,
// version, size, two checksums) and a block scrambled twice, and every check a damaged, foreign or
// newer image can fail. Pure functions over bytes, so that the save task, the tools' fixtures and
// the fuzzer see the same checks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace GameData {
class cGameData;
}
namespace SystemData {
class cSystemData;
}

namespace SaveImage {

constexpr std::size_t kImageSize = 4096;
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kBlockSize = kImageSize - kHeaderSize;

constexpr uint32_t kSystemVersion = 1;
constexpr uint32_t kSystemSize = 316;
constexpr uint32_t kSystemCovered = 300;
constexpr uint32_t kGameVersion = 2;
// Block byte of a version-2 game image that holds the entry's boss difficulty.
constexpr std::size_t kBossDifficultyOffset = 1464;

// The status words a load or a save ends with.
enum Status : uint32_t {
    kDone = 1,
    kMissing = 2,
    kInputOutputError = 3,
    kWrongMagic = 4,
    kChecksumMismatch = 5,
    kNewerVersion = 6,
    kWrongSize = 8,
    kUnknownGameVersion = 9,
};

enum class Kind { kSystem, kGame };

using Image = std::array<uint8_t, kImageSize>;
using Block = std::array<uint8_t, kBlockSize>;

// The 16-bit sum of the bytes, the carry out of bit 15 folded into bit 0 after every byte.
uint16_t calcSaveChecksum(std::span<const uint8_t> bytes);

// The images the save task writes.
Image buildSystemImage(const SystemData::cSystemData& data);
Image buildGameImage(const GameData::cGameData& entry);

// The result of checking a file's bytes: a status and, when it is kDone, the clear block and the
// image's version.
struct Checked {
    uint32_t status = kInputOutputError;
    uint32_t version = 0;
    Block block{};
};
// Checks in the loader's order, stopping at the first failure. A file shorter than an image is
// an input/output error; bytes beyond the image are not looked at.
Checked checkImage(Kind kind, std::span<const uint8_t> file);

} // namespace SaveImage
