/*
 * Holds a font's bytes, parsed header and texture set, and answers section and glyph lookups on
 * those bytes. A caller gets a section address from findLanguageSection and passes it to
 * findGlyph, which turns it back into an offset for QorBfbFile.
 */
#include "engine/render/QorResBMPFont.h"

#include "engine/core/QorHashName.h"

QorResBMPFont::~QorResBMPFont() {
    textureSet.reset();
    data.reset();
}

void QorResBMPFont::setFontData(QorSharedBuffer* buffer, const QorBfbHeader& parsed) {
    QorScopedLock lock(sharedReferenceLock());
    setData(data, buffer);
    // A null buffer also zeroes the header, so the metrics do not outlive the bytes they came
    // from.
    header_ = buffer != nullptr ? parsed : QorBfbHeader{};
}

void QorResBMPFont::setTextureSet(QorSGraEng::QorTextureSet* set) {
    QorScopedLock lock(sharedReferenceLock());
    textureSet = set;
}

const uint8_t* QorResBMPFont::findLanguageSection(uint32_t languageHash) const {
    if (!data) return nullptr;
    const std::optional<uint32_t> offset = QorBfbFile::findLanguageSection(data->data, data->size, languageHash);
    return offset ? data->data + *offset : nullptr;
}

std::optional<QorBfbGlyph> QorResBMPFont::findGlyph(const uint8_t* section, uint32_t glyphHash) const {
    // The section must be one of this font's: an address inside its data.
    if (!data || section == nullptr || section < data->data || section >= data->data + data->size)
        return std::nullopt;
    // QorBfbFile counts from the start of the data: a section 64 bytes past data->data is passed
    // as 64.
    return QorBfbFile::findGlyph(data->data, data->size, static_cast<uint32_t>(section - data->data), glyphHash);
}

std::optional<QorBfbGlyph> QorResBMPFont::findGlyph(const uint8_t* section, const char* glyphName) const {
    return findGlyph(section, hashName(glyphName != nullptr ? glyphName : ""));
}

std::optional<QorBfbGlyph> QorResBMPFont::findGlyphOrInvalid(const uint8_t* section, const char* glyphName) const {
    std::optional<QorBfbGlyph> glyph = findGlyph(section, glyphName);
    // The fallback can come back empty too, when the section has no "Invalid" entry.
    return glyph ? glyph : findGlyph(section, "Invalid");
}
