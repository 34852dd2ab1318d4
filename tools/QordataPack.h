#pragma once
// Packing data files the way the engine's loaders read them: deflated in the stored form when
// asked, then scrambled with the key of the file's kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qordata {

struct DataKind {
    const char* extension; // the kind's file extension, without the dot
    const char* key;       // the scrambler key of the kind
    const char* description;
};

// Every kind the tool packs: osb, scb, stb, bfb, bisar and ttb.
const std::vector<DataKind>& dataKinds();
// The kind of an extension (without the dot), or null.
const DataKind* findDataKind(std::string_view extension);

// A 32-bit little-endian size, then the zlib stream of the bytes. Nothing when the bytes are too
// many for the size word.
std::optional<std::vector<uint8_t>> deflateStored(const std::vector<uint8_t>& bytes);

// Deflates (when compress is set) and scrambles.
std::optional<std::vector<uint8_t>> packData(const std::vector<uint8_t>& bytes, const DataKind& kind, bool compress);

// Unscrambles and (when compress is set) inflates; on failure says why in error.
std::optional<std::vector<uint8_t>> unpackData(std::vector<uint8_t> bytes, const DataKind& kind, bool compress,
                                               std::string& error);

} // namespace qordata
