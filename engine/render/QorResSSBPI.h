#pragma once
// A sprite-animation package (".ssbpi"): the animation data, registered with the runtime's
// resource manager for as long as it lives, the engine textures of its images and one extra
// block kept whole for its users.
//
// Package header (little-endian): 0 not read (u16), 2 texture record size (u16), 4 record table
// offset, 8 ".ssbp" offset, 12 ".ssbp" size, 16 record count (u8), 20 extra block offset, 24
// extra block size. Texture record: 0 pixel offset, 4 pixel size, 8 image-name hash, 12 key in
// the texture set, 16 width, 20 height, 24 texture format (u8).
#include "engine/core/QorSharedBuffer.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The animation data, registered under its name key.
class QorResSSBP : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSSBP>;
    explicit QorResSSBP(const char* nameText);
    // Unregisters the data from the runtime.
    ~QorResSSBP() override;

    QorSharedBuffer::SPtr data;
    // The runtime's registration serial; 0 while not registered.
    uint32_t registration = 0;
};

class QorResSSBPI : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSSBPI>;

    static constexpr uint32_t kHeaderSize = 28;
    // The last field of a texture record ends here.
    static constexpr uint32_t kMinTextureRecordSize = 25;

    struct Range {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Texture {
        Range pixels;
        uint32_t imageNameHash = 0;
        uint32_t key = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint8_t format = 0;
    };
    struct Contents {
        Range ssbp;
        Range extra;
        std::vector<Texture> textures;
    };

    explicit QorResSSBPI(const char* nameText);
    ~QorResSSBPI() override;

    // Nothing when the header, the ".ssbp" data, the extra block, the record table or any
    // record's pixels leave the file, when the record size is below what a record holds, or
    // when an image's format is unknown, its size 0 or beyond what a device takes, or its pixels
    // fewer than its size needs.
    static std::optional<Contents> parse(std::span<const uint8_t> package);

    QorResSSBP::SPtr animation;
    QorSharedBuffer::SPtr extra;
    // Set when the last load failed; the package then stays not ready.
    uint8_t failed = 0;
};
