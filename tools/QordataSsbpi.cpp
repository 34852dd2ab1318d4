/*
 * Builds a package in one growing Block: a 28-byte header, a table of 28-byte texture records, the
 * image-name data, then the texels and last the extra bytes. The header and the table are reserved
 * first, so each later append returns the offset that is written back into them. buildSsbpiFile is
 * the entry point and turns exceptions from the steps below it into an error text.
 */
#include "tools/QordataSsbpi.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorPathRules.h"
#include "platform/gpu/PngImage.h"
#include "tools/QordataDescription.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <stdexcept>

namespace qordata {
namespace {

using nlohmann::json;

constexpr uint32_t kSsbpiHeaderSize = 28;
constexpr uint32_t kSsbpiRecordSize = 28;
constexpr uint32_t kMaxRecords = 255;

struct Texels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bytes;  // ARGB words, little-endian
};

// Takes the size from the PNG when "png" is present, and "width", "height" and "pixels" are then
// not read. Otherwise the three fields must agree with each other.
Texels texelsOf(const json& t, const std::string& baseDir) {
    Texels texels;
    auto putArgb = [&](uint32_t argb) {
        // Lowest byte first: 0x80FF0000 is stored as 00 00 FF 80.
        for (int i = 0; i < 4; ++i) texels.bytes.push_back(static_cast<uint8_t>(argb >> (8 * i)));
    };
    if (t.contains("png")) {
        const std::string path = baseDir.empty() ? t["png"].get<std::string>() : baseDir + "/" + t["png"].get<std::string>();
        std::optional<gpu::PngImage> png = gpu::readPng(path);
        if (!png) throw DescriptionError("cannot read PNG \"" + path + "\"");
        texels.width = png->width;
        texels.height = png->height;
        for (uint32_t argb : png->argb) putArgb(argb);
        return texels;
    }
    texels.width = t.value("width", 0u);
    texels.height = t.value("height", 0u);
    for (const json& p : arrayField(t, "pixels")) putArgb(p.get<uint32_t>());
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and let an empty
    // pixel list pass.
    if (texels.bytes.size() != uint64_t(texels.width) * texels.height * 4)
        throw DescriptionError("\"pixels\" must hold width x height colours");
    return texels;
}

std::vector<uint8_t> buildSsbpi(const json& d, const std::string& baseDir) {
    const json& textures = arrayField(d, "textures");
    // The count goes into the single byte at offset 16, so 255 is the largest it can hold.
    if (textures.size() > kMaxRecords) throw DescriptionError("a package holds at most 255 textures");
    std::vector<std::string> images;
    for (const json& name : arrayField(d, "images")) images.push_back(name.get<std::string>());

    Block b;
    b.reserve(kSsbpiHeaderSize);
    b.u8(2, kSsbpiRecordSize);
    b.u8(16, static_cast<uint32_t>(textures.size()));
    // Reserved as one run before anything else is appended, so that record i lies at table + 28 *
    // i.
    const uint32_t table = b.reserve(uint64_t(kSsbpiRecordSize) * textures.size());
    b.u32(4, textures.empty() ? 0 : table);

    const uint32_t ssbp = b.append(buildSsbpData(images));
    b.u32(8, ssbp);
    // Must be read before the next append, while the animation data is still the last thing in the
    // block.
    b.u32(12, b.size() - ssbp);

    for (size_t i = 0; i < textures.size(); ++i) {
        const json& t = textures[i];
        const Texels texels = texelsOf(t, baseDir);
        const uint32_t pixels = b.append(texels.bytes);
        const uint32_t record = table + kSsbpiRecordSize * static_cast<uint32_t>(i);
        b.u32(record, pixels);
        b.u32(record + 4, static_cast<uint32_t>(texels.bytes.size()));
        // Slots are found by the hash of the image's file name, as the animation data names it.
        b.u32(record + 8, hashOf(getFileName(t.at("image").get<std::string>())));
        // A texture without a "key" is filed under the hash of "diffuse".
        b.u32(record + 12, t.contains("key") ? keyOf(t["key"]) : hashOf("diffuse"));
        b.u32(record + 16, texels.width);
        b.u32(record + 20, texels.height);
        b.u8(record + 24, 0);  // 32-bit ARGB
    }

    std::vector<uint8_t> extra;
    // A string gives its bytes as they are; otherwise each element gives one byte.
    if (auto it = d.find("extra"); it != d.end()) {
        if (it->is_string()) {
            const std::string text = it->get<std::string>();
            extra.assign(text.begin(), text.end());
        } else {
            for (const json& v : *it) extra.push_back(v.get<uint8_t>());
        }
    }
    const uint32_t extraAt = b.append(extra);
    b.u32(20, extraAt);
    b.u32(24, static_cast<uint32_t>(extra.size()));
    return b.bytes;
}

} // namespace

std::vector<uint8_t> buildSsbpData(const std::vector<std::string>& imageNames) {
    // Twelve fixed bytes come first; the last four are the image count, filled in below.
    std::vector<uint8_t> b = {'S', 'S', 'B', 'Q', 1, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t count = static_cast<uint32_t>(imageNames.size());
    for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<uint8_t>(count >> (8 * i));
    for (const std::string& name : imageNames) {
        // The length prefix is two bytes, so a longer name is cut to 65535 bytes to keep prefix
        // and bytes in step. "a.png" becomes 05 00 and its five letters.
        const size_t length = std::min<size_t>(name.size(), 0xffff);
        b.push_back(static_cast<uint8_t>(length));
        b.push_back(static_cast<uint8_t>(length >> 8));
        b.insert(b.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return b;
}

std::optional<std::vector<uint8_t>> buildSsbpiFile(const nlohmann::json& description, const std::string& baseDir,
                                                   std::string& error) {
    // The JSON library also reports a missing key or a wrong type by throwing, so those end up in
    // error too.
    try {
        return buildSsbpi(description, baseDir);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace qordata
