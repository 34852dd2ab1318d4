#include "engine/render/QorResUpdaterLoadBFB.h"

#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraResource.h"
#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "qor_build_settings.h"

#include <cstring>
#include <vector>

QorResUpdaterLoadBFB::QorResUpdaterLoadBFB(const char* filePath) {
    begin(filePath, kLocation, kFlags, qor_build::kKeyBitmapFont, false);
}

QorResUpdaterLoadBFB::QorResUpdaterLoadBFB(uint32_t nameHash, const uint8_t* bytes, uint32_t length) {
    QorResBMPFont* font = new QorResBMPFont(nameHash);
    font->ready = 0;
    // The caller's bytes are unscrambled in a copy: the same stored bytes may make more than one
    // font (a linked entry of a file list), and unscrambling them twice would spoil the second.
    std::vector<uint8_t> stored(bytes != nullptr ? bytes : nullptr, bytes != nullptr ? bytes + length : nullptr);
    decipherBuffer(qor_build::kKeyBitmapFont, stored.data(), stored.size());
    QorSharedBuffer::SPtr inflated;
    const bool whole = inflateStored(inflated, stored.data(), static_cast<uint32_t>(stored.size()));
    if (!whole) {
        // Stored bytes that do not inflate whole make a failed, ready and empty font.
        inflated.reset();
        failed = 1;
        font->ready = 1;
    }
    beginFromMemory(font, inflated, false);
}

QorResUpdaterLoadBFB::~QorResUpdaterLoadBFB() = default;

void QorResUpdaterLoadBFB::build(const QorSharedBuffer::SPtr& bytes) {
    if (!buildFont(*resource, bytes->data, bytes->size)) failed = 1;
}

bool QorResUpdaterLoadBFB::buildFont(QorResBMPFont& font, const uint8_t* bytes, uint32_t size) {
    const std::optional<QorBfbHeader> header = QorBfbFile::parse(bytes, size);
    if (!header) return false;

    QorSharedBuffer::SPtr fontData(new QorSharedBuffer(header->dataSize));
    if (header->dataSize != 0) std::memcpy(fontData->data, bytes, header->dataSize);
    font.setFontData(fontData.get(), *header);

    if (header->textureWidth != 0 && header->textureHeight != 0) {
        QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
        QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet());
        set->setTexture(hashName("diffuse"), texture);
        QorSharedBuffer::SPtr pixels(new QorSharedBuffer(header->pixelSize));
        if (header->pixelSize != 0) std::memcpy(pixels->data, bytes + header->dataSize, header->pixelSize);
        // A full command list drops both commands; the texture then has no device object.
        QorSGraEng::recordCmd<QorSGraEng::CmdCreateTex>(*texture, 0u, uint32_t(header->textureFormat),
                                                        header->textureWidth, header->textureHeight, 0u);
        QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(*texture, QorSharedBufferRange(pixels, 0, pixels->size),
                                                       uint32_t(header->textureFormat), 0, 0,
                                                       int32_t(header->textureWidth), int32_t(header->textureHeight));
        font.setTextureSet(set.get());
    }
    return true;
}
