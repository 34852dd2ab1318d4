#pragma once
// A loaded scroll map (".scb"): the scroll data (header, chip definitions and attributes, blocks,
// layers, room and trigger grids, scenery events, chip sequences and animations, palette
// animations) and the texture set of its chip texture, normal map and palette rows. parse checks
// what the loader itself uses before anything is built: the header, the chip and block sizes and
// that every picture lies inside the file. The run time reads the rest through bounds-checked
// views, so a table that leads outside the data reads as absent.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorTextureSet.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <optional>
#include <span>

class QorResScroll : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResScroll>;

    // The header ends here; before version 140 it ends at the room-table fields.
    static constexpr uint32_t kHeaderSize = 140;
    static constexpr uint32_t kOldHeaderSize = 132;
    static constexpr uint32_t kPaletteRowBytes = 1024;
    static constexpr uint32_t kMaxTextureSide = 4096;
    // Versions that switch optional parts on.
    static constexpr uint32_t kVersionChipAnimes = 108;
    static constexpr uint32_t kVersionPalette = 132;
    static constexpr uint32_t kVersionAreaTable = 140;

    // One picture of the file: its format, size and where its texels lie.
    struct Picture {
        uint32_t format = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Contents {
        uint32_t version = 0;
        // The size of the scroll data: everything before the chip texture's texels.
        uint32_t dataSize = 0;
        Picture diffuse;
        bool hasNormal = false;
        Picture normal;
        // Rows of 256 colours; 0 without a palette.
        uint32_t paletteRows = 0;
        uint32_t paletteOffset = 0;
    };

    explicit QorResScroll(const char* nameText);
    explicit QorResScroll(uint32_t nameHash);
    ~QorResScroll() override;

    // Nothing when the header is short, a chip or block size is 0, a chip size in world units is
    // not a power of two, a picture's format is unknown or its texels (at the format's size) do
    // not lie inside the file, or the palette rows do not.
    static std::optional<Contents> parse(std::span<const uint8_t> file);

    // Builds from a file parse accepted: the scroll data and the texture set, recording the
    // textures' creation and writes into the frame's command list.
    void build(std::span<const uint8_t> file, const Contents& contents);

    QorSharedBuffer::SPtr data;
    QorSGraEng::QorTextureSet::SPtr textures;
};
