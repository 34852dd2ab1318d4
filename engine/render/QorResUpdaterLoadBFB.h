#pragma once
// The loader of ".bfb" bitmap fonts. It reads the file scrambled and compressed from the data
// tree, or takes the stored bytes from memory, and completes inside its constructor: the font is
// whole (or failed: ready and empty) when the constructor returns. It never joins the task tree.
#include "engine/render/QorResBMPFont.h"
#include "engine/storage/QorResUpdater.h"

#include <cstdint>

class QorResUpdaterLoadBFB : public QorTResFileLoader<QorResBMPFont> {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadBFB>;
    // Bitmap fonts live in the data tree of the platform, unscrambled and inflated.
    static constexpr DataLocation kLocation = kDataLocationPlatformData;
    static constexpr ReaderFlags kFlags = kReaderScrambled | kReaderCompressed;

    // Loads the file at path; a font already pooled under the file name is only shared.
    explicit QorResUpdaterLoadBFB(const char* filePath);
    // The stored bytes of a file already in memory (scrambled, then a size word and a zlib
    // stream), named by the hash ("%08x"). The caller's bytes are left as they are.
    QorResUpdaterLoadBFB(uint32_t nameHash, const uint8_t* bytes, uint32_t length);
    ~QorResUpdaterLoadBFB() override;

    // Builds a font from the bytes of a whole file (unscrambled, inflated): the font data, and
    // the texture set with the texture's create and write commands recorded into the frame's
    // command list. False, with the font left empty, when the bytes are not a sound ".bfb".
    static bool buildFont(QorResBMPFont& font, const uint8_t* bytes, uint32_t size);

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
};
