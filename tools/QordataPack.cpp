/*
 * Turns the bytes of a data file into the scrambled form kept on disk and back again. A single
 * table ties each extension to its key, and callers look a kind up there before they pack or
 * unpack. Packing deflates first and enciphers last, so unpacking has to decipher the whole buffer
 * before the size word and the zlib stream can be read.
 */
#include "tools/QordataPack.h"

#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "qor_build_settings.h"

#include <zlib.h>

#include <limits>

namespace qordata {

const std::vector<DataKind>& dataKinds() {
    static const std::vector<DataKind> kinds = {
        {"osb", qor_build::kKeySpriteSequence, "sprite sequences"},
        {"scb", qor_build::kKeyScrollMap, "scroll maps"},
        {"stb", qor_build::kKeyObjectSet, "object sets"},
        {"bfb", qor_build::kKeyBitmapFont, "bitmap fonts"},
        {"bisar", qor_build::kKeySoundBank, "the sound bank"},
        {"ttb", qor_build::kKeyTextTable, "text tables"},
    };
    return kinds;
}

// Matches the extension exactly, case included. The result points into the static table, so it
// stays valid until the program ends.
const DataKind* findDataKind(std::string_view extension) {
    for (const DataKind& kind : dataKinds())
        if (extension == kind.extension) return &kind;
    return nullptr;
}

std::optional<std::vector<uint8_t>> deflateStored(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    // The worst-case size serves as the capacity here; compress2 overwrites it with the length
    // really used, which the resize below relies on.
    uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> stored(kStoredSizeFieldBytes + bound);
    uint32_t size = static_cast<uint32_t>(bytes.size());
    // Lowest byte first: 300 bytes give 2C 01 00 00.
    for (size_t i = 0; i < kStoredSizeFieldBytes; ++i) stored[i] = static_cast<uint8_t>(size >> (8 * i));
    if (compress2(stored.data() + kStoredSizeFieldBytes, &bound, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    stored.resize(kStoredSizeFieldBytes + bound);
    return stored;
}

std::optional<std::vector<uint8_t>> packData(const std::vector<uint8_t>& bytes, const DataKind& kind, bool compress) {
    std::vector<uint8_t> packed;
    if (compress) {
        std::optional<std::vector<uint8_t>> stored = deflateStored(bytes);
        if (!stored) return std::nullopt;
        packed = std::move(*stored);
    } else {
        packed = bytes;
    }
    // The size word is enciphered together with the stream.
    encipherBuffer(kind.key, packed.data(), packed.size());
    return packed;
}

std::optional<std::vector<uint8_t>> unpackData(std::vector<uint8_t> bytes, const DataKind& kind, bool compress,
                                               std::string& error) {
    decipherBuffer(kind.key, bytes.data(), bytes.size());
    if (!compress) return bytes;
    std::optional<uint32_t> size = readStoredSize(bytes.data(), bytes.size());
    if (!size) {
        error = "the input is shorter than the 4-byte size of the stored form";
        return std::nullopt;
    }
    // Tested ahead of the allocation, because a wrong key or a damaged file can yield any 32-bit
    // size.
    if (!isPlausibleStoredSize(*size, bytes.size() - kStoredSizeFieldBytes)) {
        error = "the stored size of " + std::to_string(*size) + " bytes cannot come from a stream of " +
                std::to_string(bytes.size() - kStoredSizeFieldBytes) + " bytes";
        return std::nullopt;
    }
    std::vector<uint8_t> out(*size);
    if (!inflateStoredInto(bytes.data(), bytes.size(), out.data(), out.size())) {
        error = "the compressed stream is corrupt or does not inflate to the stored size of " +
                std::to_string(*size) + " bytes";
        return std::nullopt;
    }
    return out;
}

} // namespace qordata
